// The stop request: a signal handler that records the signal and nothing
// else, and the question the run's safe points ask.
#include <mfc/stop_request.h>

#include <signal.h>

#include <atomic>

namespace {

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free flag");

extern "C" void RecordStopSignal(int number)
{
    stopSignal.store(number, std::memory_order_relaxed);
}

}  // namespace

namespace layer {

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on; the handler is the default again
    // after its first call.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

bool StopRequested()
{
    return stopSignal.load(std::memory_order_relaxed) != 0;
}

int StopSignal()
{
    return stopSignal.load(std::memory_order_relaxed);
}

void ClearStopRequest()
{
    stopSignal.store(0, std::memory_order_relaxed);
}

}  // namespace layer
