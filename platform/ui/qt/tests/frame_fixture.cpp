// The Qt host's frame tests' frame (texts in CP932, as the program's).
#include "frame_fixture.h"

#include <win32/accelerator.h>
#include <win32/menu.h>

namespace qttest {
namespace {

// One id names the frame's string, menu, accelerator table, toolbar and the child's resource.
constexpr UINT kFrameId = 700;

// OnCreate returns -1 when the base class or the static text fails, which makes the child's
// creation fail.
class Child : public CMDIChildWnd {
public:
    static CRuntimeClass* GetThisClass() { return layer::CreatableClass<Child, CMDIChildWnd>("TaskChild"); }
    CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    int OnCreate(LPCREATESTRUCT create) override
    {
        if (CMDIChildWnd::OnCreate(create) == -1) return -1;
        return text_.Create("仕訳日記帳", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), this, 5) ? 0 : -1;
    }

private:
    CStatic text_;
};

// The test expects the frame's title to be テスト, the part before the newline.
const layer::StringResource kStrings[] = {{kFrameId, "テスト\nタイトル"}};
const layer::MenuResourceItem kFile[] = {{"実行(&R)\tCtrl+R", 500}, {"使えない", 501}, {"終わる", 503}};
const layer::MenuResourceItem kBar[] = {{"ファイル(&F)", 0, 0, kFile}};
const layer::MenuResource kMenus[] = {{kFrameId, kBar}};
// Ctrl+R is bound to command 500, the one the menu text shows.
const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'R', 500}};
const layer::AcceleratorResource kAccelerators[] = {{kFrameId, kKeys}};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};

}  // namespace

struct FrameRun::Resources {
    Resources() : strings(kStrings)
    {
        layer::RegisterMenuTable(kMenus);
        layer::RegisterAcceleratorTable(kAccelerators);
        // The 0 is a separator, which gives the transcript line "toolbar 500 | 501 503".
        layer::RegisterToolBarResource(kFrameId, {500, 0, 501, 503});
    }
    // The tables are unregistered in reverse order of registration; the string table goes
    // afterwards, with the destructor of `strings`.
    ~Resources()
    {
        layer::UnregisterAcceleratorTable(kAccelerators);
        layer::UnregisterMenuTable(kMenus);
    }
    layer::StringTableRegistration strings;
};

// Each of the three commands appends its id when carried out; the update handlers disable 501 and
// check 503.
BarsFrame::BarsFrame(std::vector<int>& commands)
{
    for (UINT id : {500u, 501u, 503u})
        MapCommand(id, [&commands, id] { commands.push_back(static_cast<int>(id)); });
    MapUpdateCommandUI(501, [](CCmdUI* command) { command->Enable(FALSE); });
    MapUpdateCommandUI(503, [](CCmdUI* command) { command->SetCheck(1); });
}

int BarsFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1) return -1;
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT) || !toolBar.LoadToolBar(kFrameId)) return -1;
    // Two indicators: the text pane and CAP.
    if (!statusBar.Create(this) || !statusBar.SetIndicators(kIndicators, 2)) return -1;
    statusBar.SetPaneText(0, "準備完了");
    return 0;
}

FrameRun::FrameRun() : resources_(std::make_unique<Resources>()) {}

// The frame is destroyed if it still exists, then every queued message is drained.
FrameRun::~FrameRun()
{
    if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
    // The frame's end posted the loop's quit: no later test's loop takes it.
    MSG msg;
    while (::PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
}

BarsFrame* FrameRun::Open()
{
    // The frame deletes itself with its window, so it gets a reference to commands_ kept in
    // FrameRun.
    auto* frame = new BarsFrame(commands_);
    app_.m_pMainWnd = frame;
    if (!frame->LoadFrame(kFrameId)) return nullptr;
    frame->CreateNewChild(Child::GetThisClass(), kFrameId);
    frame->ShowWindow(SW_SHOW);
    return frame;
}

// The list is cleared for each run; if the frame does not open, the empty list is returned.
std::vector<int> FrameRun::Run(ui::DialogHost& host)
{
    ui::ScopedHost use(host);
    commands_.clear();
    if (!Open()) return commands_;
    app_.Run();
    return commands_;
}

}  // namespace qttest
