// The import file's writing thread: a queue of filled buffers written in
// order, with the first failure carried back to the writer.
#include "xml_writer_thread.h"

#include <signal.h>

#include <mfc/stop_request.h>

namespace {

// Blocks every signal on the calling thread while it lives, so that a
// thread started meanwhile inherits the mask and a stop signal is always
// handled by the run's own thread.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

XmlWriterThread::XmlWriterThread(CFile& file) : file_(file)
{
    SignalsBlocked blocked;
    thread_ = std::thread([this] { Run(); });
}

XmlWriterThread::~XmlWriterThread()
{
    {
        std::lock_guard guard(lock_);
        abandon_ = true;
    }
    changed_.notify_all();
    Join();
}

bool XmlWriterThread::Hand(XmlBuffer& buffer, size_t used)
{
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return ended_ || waiting_.size() < kWaiting; });
    if (ended_) return false;
    waiting_.push_back({std::move(buffer), used});
    if (written_.empty()) {
        buffer = XmlBuffer();
    } else {
        buffer = std::move(written_.back());
        written_.pop_back();
    }
    guard.unlock();
    changed_.notify_all();
    return true;
}

XmlWriterThread::Outcome XmlWriterThread::Finish()
{
    {
        std::lock_guard guard(lock_);
        noMore_ = true;
    }
    changed_.notify_all();
    Join();
    return outcome_;
}

void XmlWriterThread::Join()
{
    if (thread_.joinable()) thread_.join();
}

void XmlWriterThread::Run()
{
    for (;;) {
        Filled next;
        {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [this] { return abandon_ || noMore_ || !waiting_.empty(); });
            if (abandon_ || waiting_.empty()) break;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // A run asked to stop never completes its file.
        Outcome result;
        if (layer::StopRequested()) {
            result.written = false;
        } else {
            try {
                file_.Write(next.bytes.data(), static_cast<UINT>(next.used));
            } catch (const CFileException& error) {
                result = {false, static_cast<DWORD>(error.m_lOsError)};
            }
        }
        {
            std::lock_guard guard(lock_);
            written_.push_back(std::move(next.bytes));
            if (!result.written) {
                outcome_ = result;
                waiting_.clear();
                break;
            }
        }
        changed_.notify_all();
    }
    {
        std::lock_guard guard(lock_);
        ended_ = true;
    }
    changed_.notify_all();
}
