// Frame windows: CFrameWnd, the MDI frame with its client window, and the
// MDI child frames that the task windows of the main program are.
//
// Frames are made with `new` and delete themselves when their window goes
// (PostNcDestroy), as MFC frames do; a frame whose creation fails is gone
// as well. When the application's main window goes, m_pMainWnd is cleared
// and the message loop is told to quit.
// Commands: a frame routes a command it does not handle itself to the
// active MDI child first (an MDI frame) and then to the application. A menu
// or accelerator command whose update handler disables it is not carried
// out, as MFC frames do.
// Host: the first top-level frame made (the main window) is shown to the
// dialog host as a ui::FrameSession when LoadFrame has made it; its MDI
// children are told to the host when they are made.
#pragma once

#include <mfc/cstring.h>
#include <mfc/menu.h>
#include <mfc/wnd.h>
#include <win32/accelerator.h>
#include <win32/mdi.h>

// The frame takes a title part from its document (FWS_ADDTOTITLE), kept
// in the frame's style bits.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// The id of the first pane window (the MDI client of an MDI frame).
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// The help commands a frame's message map routes to OnHelpFinder.
inline constexpr UINT ID_HELP_FINDER = 0xE143;
inline constexpr UINT ID_DEFAULT_HELP = 0xE146;

class CCreateContext {};

class CFrameWnd : public CWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;

    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window: the title is string `resourceId` when the program
    // has it (its first line), the menu and accelerators those of the same
    // id when it has them. FALSE when the window could not be made (the
    // object is then gone).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // The CREATESTRUCT the window will be made with; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& create);
    // Sets the window text from the frame's title.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // The help finder: the application's help at its contents
    // (CWinApp::WinHelp with HELP_FINDER).
    void OnHelpFinder();
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual CFrameWnd* GetActiveFrame();
    void SetTitle(LPCSTR title);
    CString GetTitle() const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* update) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The state the update handlers give a command now: whether it is
    // enabled (true when none enabled or disabled it; `spoke` tells which),
    // and its check (-1 when no handler spoke of it).
    bool CommandEnabled(UINT id, int* check = nullptr, bool* spoke = nullptr);
    // Asks the update handlers about every command of the menu bar and
    // greys, enables, checks or unchecks the items as they say; an item
    // no handler enabled or disabled keeps its state.
    void UpdateMenuStates();

    // Docking (bars.cpp): the sides the frame lets bars dock on, and a bar
    // docked (no longer floating, its floating frame shown again).
    void EnableDocking(DWORD sides) { dockSides_ = sides; }
    DWORD GetDockingSides() const { return dockSides_; }
    void DockControlBar(class CControlBar* bar);

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Makes the window from the CREATESTRUCT; false when it could not be
    // made (`this` may be gone then).
    bool CreateFrameWindow(CREATESTRUCT& create, CWnd* parent);

private:
    friend class FrameSessionOfWnd;
    CString title_;
    bool isMainSession_ = false;
    DWORD dockSides_ = 0;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    HWND m_hWndMDIClient;

    // Makes the MDI client (the frame's first child window), after the
    // frame's own creation.
    int OnCreate(LPCREATESTRUCT create) override;
    virtual BOOL CreateClient(LPCREATESTRUCT create, CMenu* windowMenu);
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* update) override;
    // A child of the class made with the resource's title, menu and
    // accelerators; null when it cannot be made.
    CMDIChildWnd* CreateNewChild(CRuntimeClass* childClass, UINT resourceId, HMENU menu = HMENU(),
                                 HACCEL accelerators = HACCEL());
};

class CMDIChildWnd : public CFrameWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // Makes the window as a child of the frame's MDI client, active and
    // visible (unless the style hides it). FALSE when it could not be made.
    virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                        CCreateContext* context = nullptr);
    BOOL LoadFrame(UINT resourceId,
                   DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    void MDIActivate();
    void MDIDestroy();
    CMDIFrameWnd* GetMDIFrame() const;
    CFrameWnd* GetActiveFrame() override { return this; }

private:
    CMDIFrameWnd* frame_ = nullptr;
};
