// The in-memory record of stand-in calls.
#include <win32/call_record.h>

#include <mutex>

namespace {

struct Record {
    std::mutex lock;
    std::vector<std::string> calls;
};

Record& TheRecord()
{
    static auto* record = new Record();
    return *record;
}

}  // namespace

namespace layer {

void RecordCall(std::string call)
{
    Record& r = TheRecord();
    std::lock_guard guard(r.lock);
    // Bounded, so that a long run never grows it without end.
    if (r.calls.size() >= 100000) r.calls.erase(r.calls.begin(), r.calls.begin() + 50000);
    r.calls.push_back(std::move(call));
}

std::vector<std::string> RecordedCalls()
{
    Record& r = TheRecord();
    std::lock_guard guard(r.lock);
    return r.calls;
}

void ClearRecordedCalls()
{
    Record& r = TheRecord();
    std::lock_guard guard(r.lock);
    r.calls.clear();
}

}  // namespace layer
