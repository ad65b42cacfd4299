// The frame's control bars: the status bar with its panes and the toolbar
// with its buttons. Both are child windows of the frame whose state (panes:
// id, style, width, text; buttons: id, enabled, checked; docked or floating,
// shown) lives in the object, so a test or a host reads it from the window
// found by its id (the status bar is child 59393 of the frame).
#pragma once

#include <string>
#include <vector>

#include <mfc/cstring.h>
#include <mfc/wnd.h>
#include <win32/controls.h>

// The standard ids of the bars and of the four lock indicators.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT ID_INDICATOR_KANA = 0xE707;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE708;
inline constexpr UINT ID_INDICATOR_NUM = 0xE709;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE70A;

// Pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

// Bar styles (placement, docking sides, behaviour).
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

namespace layer {

// A toolbar resource: its buttons' command ids in order, 0 a separator.
void RegisterToolBarResource(UINT id, std::vector<UINT> buttons);

}  // namespace layer

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return barStyle_; }
    void EnableDocking(DWORD sides) { dockSides_ = sides; }
    DWORD GetDockingSides() const { return dockSides_; }
    BOOL IsFloating() const { return floating_; }
    // Docked at the frame's top, or floating in a frame of its own; the
    // floating frame is the parent of the bar's parent window.
    void SetFloating(BOOL floating) { floating_ = floating; }
    BOOL IsFloatingFrameShown() const { return floatingFrameShown_; }
    void ShowFloatingFrame(BOOL shown) { floatingFrameShown_ = shown; }

protected:
    BOOL CreateBar(const char* className, CWnd* parent, DWORD style, UINT id);

private:
    DWORD barStyle_ = 0;
    DWORD dockSides_ = 0;
    BOOL floating_ = FALSE;
    BOOL floatingFrameShown_ = TRUE;
};

class CStatusBar : public CControlBar {
public:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        std::string text;
    };

    // Answers SB_GETTEXTLENGTHA and SB_GETTEXTA, so that a caller holding
    // only the bar's window reads its panes.
    CStatusBar();

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id: a separator pane starts empty with width 0 (the first
    // one stretches); an id with a string resource takes that string's
    // length in characters as its width. FALSE when an id other than a
    // separator has no string.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(panes_.size()); }
    int CommandToIndex(UINT id) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    const std::vector<Pane>& Panes() const { return panes_; }

private:
    std::vector<Pane> panes_;
};

class CToolBar : public CControlBar {
public:
    struct Button {
        UINT id = 0;  // 0: a separator
        bool enabled = true;
        bool checked = false;
        bool pressed = false;  // the mouse holds it down
    };

    // The mouse on the bar: a press on an enabled button holds it down, the
    // release over it sends its command to the frame (WM_COMMAND by id).
    CToolBar();

    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the registered toolbar resource; FALSE without one.
    BOOL LoadToolBar(UINT resourceId);
    DWORD GetControlStyle() const { return controlStyle_; }
    // Asks the parent frame's update handlers for every button's state.
    void UpdateButtonStates();
    const std::vector<Button>& Buttons() const { return buttons_; }
    // Where button `index` (separators counted) lies on the bar; buttons
    // are 23 pixels wide, separators 8, in one row 22 high.
    RECT GetItemRect(int index) const;
    // The button under a point of the bar, -1 when none (or a separator).
    int HitTest(POINT at) const;

private:
    void Press(int index, bool down);

    DWORD controlStyle_ = 0;
    int held_ = -1;  // the button a press holds down
    std::vector<Button> buttons_;
};
