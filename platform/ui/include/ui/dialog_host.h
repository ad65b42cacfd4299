// The dialog host: what shows the program's dialogs, message boxes, file
// dialogs and pop-up menus to someone (or something) who answers them. The
// MFC classes call it; the scripted host answers from a script and writes a
// transcript; a host with real windows can come later behind the same face.
//
// Texts handed to a host are CP932, as the program holds them.
#pragma once

#include <string>
#include <vector>

#include <win32/window_host.h>

namespace ui {

// The class of the splash window a program shows while it starts (its
// picture in WindowState::image, the program's name as its text): a host
// shows it apart from the dialogs and the frame, until it is destroyed.
inline constexpr char kSplashWindowClass[] = "Splash";

struct PageInfo {
    HWND window;  // null until the page was first activated
    int templateId = 0;
    std::string caption;  // the tab's text, also before the page has a window
};

// A dialog or property sheet while it is shown, as the host may drive it.
class DialogSession {
public:
    virtual ~DialogSession() = default;
    virtual HWND Window() const = 0;
    // The template id; 0 for a property sheet.
    virtual int TemplateId() const = 0;
    virtual bool IsSheet() const { return false; }
    virtual bool Ended() const = 0;
    // A key pressed where the focus is: the program's pre-translation chain
    // first, then the dialog's standard handling.
    virtual void Key(int virtualKey, bool shift, bool control, bool alt) = 0;
    // The same, saying whether the program or the dialog took the key; when
    // not, a host with real controls lets the focused one have it (a
    // character typed into an edit).
    virtual bool TryKey(int virtualKey, bool shift, bool control, bool alt)
    {
        Key(virtualKey, shift, control, alt);
        return true;
    }
    // Property sheets: the pages and the active one; SelectPage activates a
    // page as clicking its tab would (false when there is no such page).
    virtual std::vector<PageInfo> Pages() const { return {}; }
    virtual int ActivePage() const { return -1; }
    virtual bool SelectPage(int) { return false; }
    // Ends the dialog with `result` without any of its handlers running.
    virtual void ForceEnd(int result) = 0;
};

struct FileDialogRequest {
    bool open = false;  // false: a save dialog
    HWND owner;
    std::string title;
    std::string initialFolder;
    std::string fileName;
    std::string defaultExtension;
    std::string filter;  // "Xml Files (*.xml)|*.xml||"
    DWORD flags = 0;     // OFN_* values, recorded; none is enforced
};

struct FileDialogAnswer {
    bool ok = false;
    std::string path;
};

struct MenuItem {
    UINT id = 0;
    std::string text;
    UINT flags = 0;  // MF_* values
};

struct MenuRequest {
    HWND owner;
    POINT at;
    std::vector<MenuItem> items;
    UINT flags = 0;  // TPM_* values
};

// A button of the frame's toolbar as a host draws it: its command (0 for a
// separator), whether it can be clicked, whether it shows checked (held
// down, e.g. the direct-menu button while the menu is open) and whether
// the mouse holds it down right now.
struct ToolButtonState {
    UINT id = 0;
    bool enabled = true;
    bool checked = false;
    bool pressed = false;
};

// A pane of the frame's status bar: its id, SBPS_* style, width (in
// characters; 0 with SBPS_STRETCH takes the rest) and text (CP932).
struct StatusPaneState {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    std::string text;
};

// What the program painted behind the frame's task windows: nothing of its
// own, white, or the look's image at each rectangle of `at` (client
// coordinates, clipped by the host). The look it was decided from: design,
// position (0 tiled, 1 centred) and the image's name (a Windows path).
struct BackgroundState {
    enum class Kind { Nothing, White, Image };
    Kind kind = Kind::Nothing;
    int design = 0;
    int position = 0;
    std::string image;
    std::vector<RECT> at;
};

// The parts of a frame whose change a host hears of (DialogHost::FrameChanged).
enum class FramePart {
    ToolBar,     // a button's state
    StatusBar,   // a pane's text, style or width
    Background,  // the program painted the area behind the task windows
};

// The main window of a program (an MDI frame) while it is open, as the
// host may drive it: the user's picks of menu commands, keys and the close
// box enter the program here.
class FrameSession {
public:
    virtual ~FrameSession() = default;
    virtual HWND Window() const = 0;
    // The frame's menu bar (layer::MenuItems reads it); null when it has none.
    virtual HMENU Menu() const = 0;
    // Picks a command of the menu bar as the user would: the frame is told
    // the menu opens and updates the command's state first. False, with the
    // reason, when the bar has no such command or it is disabled.
    virtual bool Command(UINT id, std::string& why) = 0;
    // A command a toolbar button or the direct menu sends (WM_COMMAND by
    // id), which the menu bar need not hold. False, with the reason, when
    // the frame cannot take it.
    virtual bool SendCommand(UINT id, std::string& why)
    {
        why = "this frame takes no command " + std::to_string(id) + " from a button";
        return false;
    }
    // A click on the direct-menu panel's button `number` (group x 1000 +
    // task). False, with the reason, when no panel shows that button.
    virtual bool ClickDirectMenu(int number, std::string& why)
    {
        why = "this frame has no direct menu with button " + std::to_string(number);
        return false;
    }
    // A click on a toolbar button, by its command id or (byPosition) its
    // place on the bar counted from 0 with the separators: the press and
    // release reach the toolbar window as the mouse's would, and the bar
    // sends the command when the button is enabled. False, with the
    // reason, when there is no such button or it is disabled.
    virtual bool ClickToolButton(int which, bool byPosition, std::string& why)
    {
        (void)which;
        (void)byPosition;
        why = "this frame has no toolbar";
        return false;
    }
    // The frame's parts a host draws; empty or null when the frame has none.
    virtual HWND ToolBarWindow() const { return HWND(); }
    virtual std::vector<ToolButtonState> ToolButtons() const { return {}; }
    virtual HWND StatusBarWindow() const { return HWND(); }
    virtual std::vector<StatusPaneState> StatusPanes() const { return {}; }
    // The MDI client, the area behind the task windows.
    virtual HWND ClientWindow() const { return HWND(); }
    // What the program last painted there (Kind::Nothing before any paint).
    virtual BackgroundState Background() const { return {}; }
    // Asks the program to paint the client area now (WM_PAINT), as a
    // window system does once the area was invalidated.
    virtual void PaintClient() {}
    // A key pressed at the frame (its accelerators, then the window that has
    // the focus).
    virtual void Key(int virtualKey, bool shift, bool control, bool alt) = 0;
    // The close box: false, with the reason, when it is greyed.
    virtual bool Close(std::string& why) = 0;
    // Destroys the frame without asking it (a frame that would not close).
    virtual void ForceClose() = 0;
};

class DialogHost : public layer::WindowHost {
public:
    // A dialog was made from its template and initialised.
    virtual void DialogOpened(DialogSession& dialog, bool modal) = 0;
    // The template of a dialog could not be found (DoModal answers -1).
    virtual void DialogMissing(int templateId) = 0;
    // Runs the modal loop; returns once dialog.Ended(). Other processes'
    // calls and posted messages are served meanwhile.
    virtual void RunModal(DialogSession& dialog) = 0;
    virtual void DialogClosed(DialogSession& dialog, int result) = 0;
    // A property-sheet page got its window (first activation), or became active.
    virtual void PageCreated(DialogSession& sheet, int index) = 0;
    virtual void PageActivated(DialogSession& sheet, int index) = 0;
    virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
    // The chosen command id, 0 when the menu is closed without a choice.
    virtual UINT PopupMenu(const MenuRequest& request) = 0;
    // True when the host cannot do what the run asked of it (a script that
    // cannot be read): it still answers as if unattended, and the run ends
    // as failed.
    virtual bool Failed() const { return false; }
    // The main frame was made (still hidden; its title set) and is gone again.
    virtual void FrameOpened(FrameSession&) {}
    virtual void FrameClosed(FrameSession&) {}
    // A child window of the frame (an MDI child of its client) was made,
    // with its own controls.
    virtual void FrameChildOpened(FrameSession&, HWND) {}
    // A part of the open frame changed (read it from the session).
    virtual void FrameChanged(FramePart) {}
    // A window asked to be painted again (CWnd::Invalidate): a host paints
    // the frame's client area at its next chance (the message loop idle).
    virtual void WindowInvalidated(HWND) {}
};

// The program's paint of a frame's client area, kept for the frame's host
// (FrameSession::Background) and told to it (FrameChanged Background).
void ReportBackground(HWND client, const BackgroundState& paint);
BackgroundState ReportedBackground(HWND client);

// The installed host; without one, the scripted host that LEDGORA_UI_SCRIPT
// and LEDGORA_UI_TRANSCRIPT describe (made on first use, kept to the end).
DialogHost& CurrentHost();

// Installs a host (it also receives the window layer's events and message
// boxes); null goes back to the environment's host.
void InstallHost(DialogHost* host);

// A host that shows real windows, offered by a program that links one (the
// Qt host). The environment's host is that one when LEDGORA_UI is "qt", or
// when LEDGORA_UI is unset, a display is present (WAYLAND_DISPLAY or
// DISPLAY) and there is no LEDGORA_UI_SCRIPT; else the scripted host.
// `make` answers null when it cannot start (it says why on stderr): the
// scripted host answers then.
using WindowedHostMaker = DialogHost* (*)();
void OfferWindowedHost(WindowedHostMaker make);

class ScopedHost {
public:
    explicit ScopedHost(DialogHost& host) { InstallHost(&host); }
    ~ScopedHost() { InstallHost(nullptr); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;
};

}  // namespace ui
