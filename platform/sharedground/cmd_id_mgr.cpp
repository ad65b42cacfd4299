// Command ids of tasks: by arithmetic, by rule, or handed out.
#include <sharedground/cmd_id_mgr.h>

#include <array>
#include <map>

#include <win32/call_record.h>

namespace {

// Computed manager ids are kFirstManagerId + group×256 + task, so (0,7) gives 32775.
constexpr uint32_t kFirstManagerId = 32768;
constexpr uint32_t kLastManagerId = 57343;
// Handed-out ids reuse the manager ids of groups 1–3 (33024–33791, 768 ids). Computed ids never
// take these, because those groups get low ids.
constexpr uint32_t kFirstHandedOut = kFirstManagerId + 1 * 256;
constexpr uint32_t kLastHandedOut = kFirstManagerId + 4 * 256 - 1;
// The highest group gives 32768 + 95×256 + 255 = 57343, which is the last manager id.
constexpr int32_t kLastGroup = 95;

using TaskKey = std::array<int32_t, 4>;

// byId and byTask mirror each other, and an id once handed out is never freed.
struct HandedOut {
    std::map<uint32_t, TaskKey> byId;
    std::map<TaskKey, uint32_t> byTask;
    uint32_t next = kFirstHandedOut;
};

HandedOut& Ids()
{
    static auto* ids = new HandedOut();
    return *ids;
}

bool ArithmeticGroup(int32_t group)
{
    return group >= 1 && group <= 3;
}

}  // namespace

ClCmdIDMgr* ClCmdIDMgr::Inst()
{
    static ClCmdIDMgr manager;
    return &manager;
}

void ClCmdIDMgr::Release()
{
    layer::RecordCall("ClCmdIDMgr::Release");
}

int32_t ClCmdIDMgr::CmdToTask(uint32_t id, int32_t* group, int32_t* task, int32_t* sub, int32_t* extra)
{
    TaskKey key{};
    // Groups 1–3 decode as group×256 + task, so 517 gives group 2, task 5. A low byte of 0 means
    // no task.
    if (id >= 100 && id <= 1000 && ArithmeticGroup(static_cast<int32_t>(id >> 8)) && (id & 0xFF) != 0) {
        key = {static_cast<int32_t>(id >> 8), static_cast<int32_t>(id & 0xFF), 0, 0};
    } else if (id >= kFirstHandedOut && id <= kLastHandedOut) {
        auto found = Ids().byId.find(id);
        // An id in the band that has not been handed out yet is unknown.
        if (found == Ids().byId.end()) return -1003;
        key = found->second;
    } else if (id >= kFirstManagerId && id <= kLastManagerId && ((id - kFirstManagerId) & 0xFF) != 0) {
        key = {static_cast<int32_t>((id - kFirstManagerId) >> 8),
               static_cast<int32_t>((id - kFirstManagerId) & 0xFF), 0, 0};
    } else {
        return -1003;
    }
    // Any out pointer may be null; only the ones given are written.
    if (group) *group = key[0];
    if (task) *task = key[1];
    if (sub) *sub = key[2];
    if (extra) *extra = key[3];
    return 0;
}

uint32_t ClCmdIDMgr::TaskToCmd(int32_t group, int32_t task, int32_t sub, int32_t extra)
{
    // Out-of-range keys get 0, a value no branch produces as a real id.
    if (group < 0 || group > kLastGroup || task < 1 || task > 255) return 0;
    if (sub == 0 && extra == 0) {
        if (ArithmeticGroup(group)) return static_cast<uint32_t>(group * 256 + task);
        return kFirstManagerId + static_cast<uint32_t>(group * 256 + task);
    }
    HandedOut& ids = Ids();
    TaskKey key{group, task, sub, extra};
    // A key seen before gets its earlier id back.
    if (auto found = ids.byTask.find(key); found != ids.byTask.end()) return found->second;
    // After 768 distinct keys no id is left, and 0 is returned.
    if (ids.next > kLastHandedOut) return 0;
    uint32_t id = ids.next++;
    ids.byId[id] = key;
    ids.byTask[key] = id;
    return id;
}
