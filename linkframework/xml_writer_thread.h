// The thread that writes the filled buffers of one import file while the
// writer fills the next ones, so that copying a large file into the page
// cache overlaps the making of its lines. Shared by xml_writer.cpp and
// xml_writer_thread.cpp only.
//
// Sharing: the thread holds nothing but the buffers handed to it, and calls
// nothing on the file but Write; the caller leaves the file alone from the
// first Hand until Finish or the destructor has joined the thread.
// Order: buffers are written in the order they were handed over.
// Bounds: at most kWaiting buffers wait besides the one being written; Hand
// blocks while they are all taken, so memory stays a few buffers whatever
// the file's size. Written buffers come back to the caller through Hand to
// be filled again.
// Errors: the first failed write (its system error) or a stop request seen
// before a write ends the writing; the buffers after it are dropped. Hand
// answers false from then on and Finish says why. The thread never touches
// the run's signals: they stay with the thread that started it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <linkframework/xml_writer.h>
#include <mfc/file.h>

class XmlWriterThread {
public:
    // How the writing ended: every buffer written, a failed write with its
    // system error, or a stop request before a write.
    struct Outcome {
        bool written = true;
        DWORD error = 0;
    };

    // Starts the thread; throws std::system_error when it cannot.
    explicit XmlWriterThread(CFile& file);
    // Drops what was not written yet and joins the thread.
    ~XmlWriterThread();
    XmlWriterThread(const XmlWriterThread&) = delete;
    XmlWriterThread& operator=(const XmlWriterThread&) = delete;

    // Queues the first `used` bytes of `buffer` and leaves in `buffer` one
    // to fill next (a written one, or an empty one). False, with `buffer`
    // untouched, once the writing has ended.
    bool Hand(XmlBuffer& buffer, size_t used);
    // Waits until every queued buffer is written or the writing ended, and
    // joins the thread.
    Outcome Finish();

    static constexpr size_t kWaiting = 2;

private:
    struct Filled {
        XmlBuffer bytes;
        size_t used;
    };

    void Run();
    void Join();

    CFile& file_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Filled> waiting_;
    std::vector<XmlBuffer> written_;
    bool noMore_ = false;   // Finish: write what waits, then end
    bool abandon_ = false;  // destructor: end after the write in progress
    bool ended_ = false;
    Outcome outcome_;
    std::thread thread_;
};
