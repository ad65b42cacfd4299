// CWnd: the MFC window object over a layer window, with the message
// handling the system's dialogs rely on.
//
// Objects: a CWnd that created, attached or subclassed its window is that
// window's permanent object and receives its messages; FromHandle answers it,
// or a temporary object of the window's class (CEdit for an edit, ...) for
// other windows, also another process's. A permanent object destroys its
// window when it is destroyed itself, and forgets it when the window goes.
// Handlers: there are no message-map macros. A class states its handlers in
// its constructor with MapCommand, MapControl, MapNotify and MapMessage; a
// handler mapped later (by a derived class) is found first, as a derived
// message map is searched before its base's. WM_CREATE, WM_DESTROY, WM_CLOSE,
// WM_COMMAND and WM_NOTIFY also reach the virtual functions of their name.
// Keys: PreTranslateMessage runs for the window with the focus and each of
// its parents up to the dialog (WalkPreTranslateTree) before the key is
// handled at all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <mfc/cstring.h>
#include <mfc/runtime_class.h>
#include <win32/controls.h>
#include <win32/window_host.h>

class CDataExchange;
class CWnd;
class CMenu;

class CObject {
public:
    virtual ~CObject() = default;
    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }
};

// The notification code of an update-command-UI request (OnCmdMsg).
inline constexpr int CN_UPDATE_COMMAND_UI = -1;
inline constexpr int CN_COMMAND = 0;

class CCmdUI;

// Command handlers of windows and of the application. A command reaches
// OnCmdMsg with its id and code: 0 for a menu, toolbar or button, 1 for an
// accelerator, a control's notification code, or CN_UPDATE_COMMAND_UI with
// a CCmdUI that the update handlers fill. A handler mapped later is found
// first. Frames route what they do not handle to the active child and the
// application (<mfc/frame.h>).
class CCmdTarget : public CObject {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // ON_COMMAND and ON_BN_CLICKED: a command (or button click) with that id.
    void MapCommand(UINT id, std::function<void()> handler);
    // ON_COMMAND_RANGE.
    void MapCommandRange(UINT firstId, UINT lastId, std::function<void(UINT)> handler);
    // ON_UPDATE_COMMAND_UI and ON_UPDATE_COMMAND_UI_RANGE.
    void MapUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler);
    void MapUpdateCommandUIRange(UINT firstId, UINT lastId, std::function<void(CCmdUI*)> handler);

    // TRUE when a handler of this object took the command (or, for
    // CN_UPDATE_COMMAND_UI, filled `update`).
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* update);

protected:
    // A command of a given notification code (0xFFFFFFFF: menu or accelerator).
    void MapCommandCode(UINT code, UINT firstId, UINT lastId, std::function<void(UINT)> handler);

private:
    struct CommandEntry {
        UINT code;
        UINT first;
        UINT last;
        std::function<void(UINT)> handler;
    };
    struct UpdateEntry {
        UINT first;
        UINT last;
        std::function<void(CCmdUI*)> handler;
    };
    std::vector<CommandEntry> commands_;
    std::vector<UpdateEntry> updates_;
};

// What an update handler sets for one command: whether it may be picked,
// whether it shows checked, its text. The frame applies the answer to the
// command's menu item (a toolbar button later).
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CWnd* m_pOther = nullptr;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCSTR text);

    // What the handlers asked for (for the one who applies it).
    bool EnableChanged() const { return enableChanged_; }
    bool Enabled() const { return enabled_; }
    bool CheckChanged() const { return checkChanged_; }
    int Check() const { return check_; }

private:
    bool enableChanged_ = false;
    bool enabled_ = true;
    bool checkChanged_ = false;
    int check_ = 0;
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x0, int y0)
    {
        x = x0;
        y = y0;
    }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};

// Fonts are not drawn; a window keeps the font object it was given.
class CFont : public CObject {};

class CWnd : public CCmdTarget, public layer::WindowHandler {
public:
    HWND m_hWnd;

    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The pre-translation chain from msg->hwnd up to `stop`: true when a
    // window's PreTranslateMessage took the message.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // A child or pop-up of `className` (a control class, or any name).
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    virtual BOOL DestroyWindow();

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL ShowWindow(int command);
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    void UpdateWindow();
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetParent() const;
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The window's system menu (its close item); `revert` is ignored.
    CMenu* GetSystemMenu(BOOL revert) const;

    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Owner this window; a null caption is the application's title.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The message being handled, passed on to the default handling.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual int OnCreate(LPCREATESTRUCT create);
    virtual void OnDestroy();
    virtual void OnClose();
    // After WM_NCDESTROY, once the object no longer names the window (and is
    // no longer the application's main window).
    virtual void PostNcDestroy() {}

    // ON_EN_CHANGE, ON_BN_CLICKED and the like: notification `code` of control `id`.
    void MapControl(UINT code, UINT id, std::function<void()> handler);
    // ON_NOTIFY.
    void MapNotify(UINT code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler);
    // ON_MESSAGE and ON_WM_*: any message by its id.
    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

protected:
    // Runs a mapped handler or a virtual one; false when none handles the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) final;

    struct NotifyEntry {
        UINT code;
        UINT id;
        std::function<void(NMHDR*, LRESULT*)> handler;
    };
    struct MessageEntry {
        UINT message;
        std::function<LRESULT(WPARAM, LPARAM)> handler;
    };
    std::vector<NotifyEntry> notifications_;
    std::vector<MessageEntry> messages_;
    std::vector<MSG> current_;
    // False once the object is gone: a handler may delete it (a frame when
    // its window goes), and the message being handled must not touch it then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    CFont* font_ = nullptr;
};
