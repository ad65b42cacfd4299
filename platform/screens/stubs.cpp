// The stand-in window and command of a screen class: their records, the
// text they show, and the two commands that do their work.
#include <screens/screen_classes.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>

#include <mfc/app.h>
#include <mfc/controls.h>
#include <mfc/resources.h>
#include <sharedground/base_wnd.h>
#include <sharedground/cmd_id_mgr.h>
#include <win32/format.h>
#include <win32/memory.h>

namespace screens {

// Declared here because the window's OnCreate, above its definition, falls back to it whenever
// BlockText finds no format.
std::string ExitBackupBlockText(int group, int task, const void* block);

namespace {

constexpr int kTextId = 1;
constexpr int kBlockTextId = 2;

// The parameter blocks a stand-in task shows: the int32 fields of each
// task's block (the in-house tasks' own formats) by byte offset.
struct BlockFormat {
    int group;
    int task;
    std::initializer_list<int> fields;
};

// Found by group and task, first match; each offset is read as an int32, so a block must hold at
// least the last offset plus 4 bytes, 72 for task 178.
const BlockFormat kBlockFormats[] = {
    // The simple transfer-voucher entry: kind, entry date, journal row
    // number, origin flag.
    {1, 178, {0, 8, 60, 68}},
    // The transfer-voucher entry: voucher number, entry date, 0, entry
    // origin, origin flag, 0, 0.
    {1, 177, {0, 4, 8, 12, 16, 20, 24}},
    // The journal-totals batch entry: voucher number, account code.
    {1, 48, {0, 4}},
};

// Identity and record share one heap object, so the record's name and context pointers into the
// identity stay valid; the map holds it by unique_ptr so inserts never move it.
struct Record {
    StubIdentity identity;
    CRuntimeClass record;
};

std::map<std::string, std::unique_ptr<Record>>& Records()
{
    // Allocated and never freed, so registered records outlive static destruction.
    static auto* records = new std::map<std::string, std::unique_ptr<Record>>();
    return *records;
}

std::mutex& RecordsLock()
{
    static auto* lock = new std::mutex();
    return *lock;
}

// The task's name as its window and message show it: the string of the
// task, else the class name.
std::string NameOf(const ClTask* task, const StubIdentity& identity)
{
    // Without a task the class name, such as "ClB120Wnd", stands in.
    if (!task) return identity.className;
    std::string name = TaskName(task->GetGroup(), task->GetTaskNo(), task->GetSubNo(), task->GetExtraNo(),
                                task->GetRow().resourceId);
    return name.empty() ? identity.className : name;
}

class StubWnd : public ClBaseWnd {
public:
    explicit StubWnd(const CRuntimeClass* record) : record_(record) {}

    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(record_); }

    // The caption is kept in a member because lpszName must outlive this call, and OnCreate reuses
    // it for the line; with no identity the window is untitled.
    BOOL PreCreateWindow(CREATESTRUCT& create) override
    {
        const StubIdentity* identity = IdentityOf(record_);
        caption_ = identity ? NameOf(GetTask(), *identity) : std::string();
        create.lpszName = caption_.c_str();
        return TRUE;
    }

    int OnCreate(LPCREATESTRUCT create) override
    {
        if (ClBaseWnd::OnCreate(create) == -1) return -1;
        const StubIdentity* identity = IdentityOf(record_);
        const ClTask* task = GetTask();
        // Without identity or task the window opens empty but creation still succeeds.
        if (!identity || !task) return 0;
        std::string text =
            StubText(caption_, identity->library, identity->className, task->GetGroup(), task->GetTaskNo());
        RECT area;
        GetClientRect(&area);
        if (!line_.Create(text.c_str(), WS_CHILD | WS_VISIBLE, area, this, kTextId)) return -1;
        // Known formats first, then the exit-backup format for group 1 tasks 14 and 19; a task
        // neither knows shows only the first line.
        std::string fields = BlockText(task->GetGroup(), task->GetTaskNo(), task->GetParam());
        if (fields.empty())
            fields = ExitBackupBlockText(task->GetGroup(), task->GetTaskNo(), task->GetParam());
        if (fields.empty()) return 0;
        return blockLine_.Create(fields.c_str(), WS_CHILD | WS_VISIBLE, area, this, kBlockTextId) ? 0 : -1;
    }

private:
    const CRuntimeClass* record_;
    std::string caption_;
    CStatic line_;
    CStatic blockLine_;
};

class StubProc : public ClBaseProc {
public:
    explicit StubProc(const CRuntimeClass* record) : record_(record) {}

    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(record_); }

    int32_t Execute() override
    {
        const StubIdentity* identity = IdentityOf(record_);
        ClTask* task = GetTask();
        if (!identity) return 1;
        // F140 and F130 are checked before the kind test, so they do their work whether or not
        // their task has a window.
        if (identity->code == "F140") {
            // Posted, so the close runs after Execute returns; the answer is 0 even with no main
            // window.
            if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
            return 0;
        }
        if (identity->code == "F130") {
            // A toggle: an open direct menu with a window is closed; otherwise, including a menu
            // task without a window, task (0, 1) is created.
            if (ClTask* menu = ClTaskMgr::FindTask(0, 1, 0); menu && menu->GetWnd())
                menu->GetWnd()->SendMessage(WM_CLOSE);
            else
                ClTaskMgr::CreateTask(0, 1, nullptr, 0, 0);
            return 0;
        }
        // A window task's window already says it all.
        if (task && task->GetRow().kind != 2) return 0;
        std::string name = NameOf(task, *identity);
        std::string text = StubText(name, identity->library, identity->className, task ? task->GetGroup() : 0,
                                    task ? task->GetTaskNo() : 0);
        // The box is modal under the main window when there is one, and Execute answers 1 only
        // after OK.
        CWnd* main = AfxGetMainWnd();
        ::MessageBoxA(main ? main->m_hWnd : HWND(), text.c_str(), AfxGetAppName(),
                      MB_OK | MB_ICONINFORMATION);
        return 1;
    }

private:
    const CRuntimeClass* record_;
};

CObject* MakeStub(const CRuntimeClass* record)
{
    const StubIdentity* identity = IdentityOf(record);
    if (!identity) return nullptr;
    if (identity->window) return new StubWnd(record);
    return new StubProc(record);
}

}  // namespace

// Example: ("ledgerbooks", "B120", true) finds the row, its window column names ledgerbooks, and
// the record "ClB120Wnd" is made; ("ledgerbooks", "I020", false) answers null because I020's
// command belongs to ledgerarchive. Records are keyed by class name alone, which is unique because
// the table gives each class to one library.
CRuntimeClass* StubClass(std::string_view library, std::string_view code, bool window)
{
    const ScreenClassRow* row = FindScreenClass(code);
    const char* owner = row ? (window ? row->windowLibrary : row->commandLibrary) : nullptr;
    if (!owner || library != owner) return nullptr;
    std::string className = "Cl" + std::string(code) + (window ? "Wnd" : "Proc");
    // Held across lookup, creation and registration, so a class is made and registered once even
    // when libraries ask at the same time.
    std::lock_guard guard(RecordsLock());
    auto& slot = Records()[className];
    if (!slot) {
        slot = std::make_unique<Record>();
        slot->identity = {std::string(library), std::string(code), className, window};
        CRuntimeClass& r = slot->record;
        r.m_lpszClassName = slot->identity.className.c_str();
        r.m_nObjectSize = static_cast<int>(window ? sizeof(StubWnd) : sizeof(StubProc));
        r.m_pfnCreateObject = &MakeStub;
        r.m_pBaseClass = window ? ClBaseWnd::GetThisClass() : ClBaseProc::GetThisClass();
        r.m_pContext = &slot->identity;
        layer::RegisterRuntimeClass(&r);
    }
    return &slot->record;
}

const StubIdentity* IdentityOf(const CRuntimeClass* record)
{
    // Only records whose factory is MakeStub carry a StubIdentity in m_pContext; any other record,
    // or null, gives null.
    if (!record || record->m_pfnCreateObject != &MakeStub) return nullptr;
    return static_cast<const StubIdentity*>(record->m_pContext);
}

std::string StubText(std::string_view name, std::string_view library, std::string_view className, int group,
                     int task)
{
    std::string n(name), l(library), c(className);
    return layer::FormatToString("「%s」（%s の %s、タスク %d-%d）はこの版には含まれていません。", n.c_str(),
                                 l.c_str(), c.c_str(), group, task)
        .value_or("");
}

// The backup tasks opened at exit get a 14-byte block: two int32, the
// int16 hidden flag at +8 and the cloud client's owned handle at +10. The
// stand-in takes the client (and, having no use for it, deletes it).
std::string ExitBackupBlockText(int group, int task, const void* block)
{
    // Only group 1 tasks 14 and 19 with a block; anything else gives empty so the window shows no
    // block line.
    if (!block || group != 1 || (task != 14 && task != 19)) return {};
    const char* bytes = static_cast<const char*>(block);
    int32_t first;
    int32_t second;
    int16_t hidden;
    uint32_t client;
    std::memcpy(&first, bytes, sizeof first);
    std::memcpy(&second, bytes + 4, sizeof second);
    std::memcpy(&hidden, bytes + 8, sizeof hidden);
    std::memcpy(&client, bytes + 10, sizeof client);
    // Resolved before the delete so the text still says whether a client came with the block.
    bool held = layer::ResolvePtr(client) != nullptr;
    layer::DeleteOwnedPtr(client);
    return layer::FormatToString("パラメータ +0=%d +4=%d +8=%d +10=%s", first, second, hidden,
                                 held ? "client" : "null")
        .value_or("");
}

std::string BlockText(int group, int task, const void* block)
{
    if (!block) return {};
    for (const BlockFormat& format : kBlockFormats) {
        if (format.group != group || format.task != task) continue;
        std::string text = "パラメータ";
        for (int offset : format.fields) {
            int32_t value;
            std::memcpy(&value, static_cast<const char*>(block) + offset, sizeof value);
            text += layer::FormatToString(" +%d=%d", offset, value).value_or("");
        }
        return text;
    }
    return {};
}

std::string TaskName(int group, int task, int sub, int extra, int resourceId)
{
    // From a string with parts separated by newlines, "x", "y" and "z" give "y", and one without a
    // newline is returned whole; a missing string gives empty.
    auto nameIn = [](UINT id) -> std::string {
        auto text = layer::FindStringResource(id);
        if (!text) return {};
        size_t first = text->find('\n');
        if (first == std::string::npos) return *text;
        size_t second = text->find('\n', first + 1);
        return text->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    };
    // A command id of 0 means none; a command string whose name comes out empty also falls through
    // to the resource id.
    if (uint32_t command = ClCmdIDMgr::TaskToCmd(group, task, sub, extra); command != 0)
        if (std::string name = nameIn(command); !name.empty()) return name;
    if (resourceId != 0) return nameIn(static_cast<UINT>(resourceId));
    return {};
}

}  // namespace screens
