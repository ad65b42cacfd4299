// The scripted host and the main frame: frame steps taken while the frame
// waits for input, the frame's and its children's lines, the splash, and
// the bounded wait for a file.
#include <ui/scripted_host.h>

#include <cstdio>

#include <win32/clock.h>
#include <win32/file.h>
#include <win32/menu.h>
#include <win32/sjis.h>

#include "frame_menu.h"
#include "text_marks.h"
#include "transcript_lines.h"

namespace ui {
namespace {

// Formats a rectangle as left,top,right,bottom, so {0,0,640,480} becomes "0,0,640,480".
std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// True when the system menu's Close item is grayed or disabled; a frame with no system menu counts
// as not greyed.
bool CloseGreyed(HWND frame)
{
    HMENU system = GetSystemMenu(frame, FALSE);
    return system && (GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

// Gives a menu caption as it is seen: '&' marks are dropped and the text stops at the tab before
// the shortcut, so "&Open...\tCtrl+O" becomes "Open...". It steps by Shift JIS character length,
// so a second byte of a double-byte character is never taken for '&' or a tab.
std::string SeenMenuText(const std::string& text)
{
    std::string seen;
    for (size_t at = 0; at < text.size();) {
        size_t length = layer::SjisCharLength(text, at);
        if (length == 1 && text[at] == '\t') break;
        if (!(length == 1 && text[at] == '&')) seen.append(text, at, length);
        at += length;
    }
    return seen;
}

// The path is a chain of seen captions split by '>', such as "File>Save As". Each part before the
// last must name a popup, which is then entered, and the last part must name a command, whose id
// is returned.
UINT CommandOfMenuPath(HMENU bar, const std::string& path)
{
    HMENU menu = bar;
    size_t start = 0;
    while (menu) {
        size_t end = path.find('>', start);
        // The part runs from start up to the next '>', or to the end of the path when there is
        // none.
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        HMENU next;
        UINT found = 0;
        for (const layer::MenuItemState& item : layer::MenuItems(menu)) {
            if (SeenMenuText(item.text) != part) continue;
            if (item.popup)
                next = item.popup;
            else
                found = item.id;
            break;
        }
        // A last part that names a popup gives 0, because only a command id can be sent.
        if (end == std::string::npos) return next ? 0 : found;
        if (!next) return 0;
        menu = next;
        start = end + 1;
    }
    return 0;
}

std::string ScriptedHost::FrameTitle() const
{
    // Titles longer than the buffer are cut short, and the title is empty when there is no frame.
    char title[512] = "";
    if (frame_) GetWindowTextA(frame_->Window(), title, sizeof title);
    return title;
}

void ScriptedHost::FrameOpened(FrameSession& frame)
{
    frame_ = &frame;
    // Reset so that the steps Idle takes against an unanswered frame start over for each frame.
    frameCancel_ = 0;
    // The starting close box state and style are kept so that later MenuChanged and StyleChanged
    // events write only real changes.
    closeGreyed_ = CloseGreyed(frame.Window());
    auto state = layer::GetWindowState(frame.Window());
    frameStyle_ = state ? state->style : 0;
    Write("frame " + Quote(FrameTitle()) + " opened");
    WriteBars();
}

void ScriptedHost::FrameClosed(FrameSession& frame)
{
    // A close from a session other than the current frame changes nothing.
    if (frame_ != &frame) return;
    Write("frame closed");
    frame_ = nullptr;
    // Cleared so that a paint due for this frame does not carry over to the next one.
    paintDue_ = false;
}

void ScriptedHost::FrameChildOpened(FrameSession&, HWND child)
{
    auto state = layer::GetWindowState(child);
    if (!state) return;
    // The label, class name and quoted text, is kept so the later activated and closed lines can
    // name the child even after its window state is gone.
    std::string label = state->className + " " + Quote(state->text);
    children_[child.value] = label;
    Write("child " + label + " opened");
    WriteControls(child, "  ");
}

// The checks run in order: status bar progress, known splashes, new splashes, arrangement, frame
// children, then the frame window. A true result claims the event, and WindowChanged stops there.
bool ScriptedHost::FrameEvent(const layer::WindowEvent& e)
{
    using C = layer::WindowChange;
    if (FrameProgressEvent(e)) return true;
    if (auto splash = splashes_.find(e.window.value); splash != splashes_.end()) {
        if (e.change == C::Destroyed) {
            Write("splash closed");
            splashes_.erase(splash);
        }
        // Every event of a known splash is claimed, but only its destruction writes a line.
        return true;
    }
    if (e.change == C::Created) {
        auto state = layer::GetWindowState(e.window);
        // Windows of other classes created here are left to the handling that follows.
        if (!state || state->className != kSplashWindowClass) return false;
        splashes_[e.window.value] = state->text;
        Write("splash " + Quote(state->image) + " " + Quote(state->text) + " opened");
        return true;
    }
    if (e.change == C::Arranged) {
        if (!frame_) return false;
        Write("frame windows " + e.text);
        return true;
    }
    if (auto child = children_.find(e.window.value); child != children_.end()) {
        if (e.change == C::Activated) Write("child " + child->second + " activated");
        if (e.change == C::Destroyed) {
            Write("child " + child->second + " closed");
            children_.erase(child);
        }
        return true;
    }
    // Events of windows that are neither the frame nor one of its children are not claimed.
    if (!frame_ || e.window != frame_->Window()) return false;
    switch (e.change) {
        case C::TextChanged:
            Write("frame title " + Quote(e.text));
            break;
        case C::Shown:
        case C::Hidden:
        case C::Minimized:
            Write("frame " + layer::StateChangeWord(e.change));
            // Showing the frame makes a paint due, so its client area is first painted on the next
            // idle call.
            if (e.change == C::Shown) paintDue_ = true;
            break;
        case C::Moved:
            if (auto state = layer::GetWindowState(e.window)) Write("frame rect " + RectText(state->rect));
            break;
        case C::MenuChanged:
            if (bool greyed = CloseGreyed(e.window); greyed != closeGreyed_) {
                closeGreyed_ = greyed;
                Write(greyed ? "frame close box greyed" : "frame close box enabled");
            }
            break;
        case C::StyleChanged: {
            DWORD style = static_cast<DWORD>(e.value);
            // The XOR keeps only the bits that changed, so only a change in the minimize box is
            // written; other style changes are stored without a line.
            if ((style ^ frameStyle_) & WS_MINIMIZEBOX)
                Write(style & WS_MINIMIZEBOX ? "frame minimize box shown" : "frame minimize box removed");
            frameStyle_ = style;
            break;
        }
        default:
            break;
    }
    return true;
}

// Does at most one thing per call: a due paint, else the next frame or key step. With no such
// step, the first call asks the frame to close, the second forces it closed, and later calls
// return false.
bool ScriptedHost::Idle()
{
    if (!frame_) return false;
    if (PaintDue()) return true;
    const Step* step = Peek();
    // Steps of other kinds stay queued for whoever handles them.
    if (step && (IsFrameStep(*step) || step->kind == StepKind::Key)) {
        const Step& next = Take();
        WriteStep(next);
        ApplyToFrame(next);
        return true;
    }
    std::string why;
    // frameCancel_ counts these steps: 0 asks the frame to close, 1 forces it closed, 2 does
    // nothing more.
    if (frameCancel_ == 0) {
        frameCancel_ = 1;
        Write("frame unanswered: close");
        if (!frame_->Close(why)) Write("frame not closed: " + why);
        return true;
    }
    if (frameCancel_ == 1) {
        frameCancel_ = 2;
        Write("frame unanswered: ended");
        frame_->ForceClose();
        return true;
    }
    return false;
}

void ScriptedHost::ApplyToFrame(const Step& step)
{
    std::string why;
    switch (step.kind) {
        case StepKind::Command: {
            // A step that names the command by caption is resolved through the menu bar, and an id
            // of 0 means the menu has no such command.
            UINT id =
                step.byCaption ? CommandOfMenuPath(frame_->Menu(), step.text) : static_cast<UINT>(step.id);
            if (id == 0) return NotDone(step, "the menu has no command " + Quote(step.text));
            if (!frame_->Command(id, why)) NotDone(step, why);
            return;
        }
        case StepKind::Toolbar:
            if (!frame_->SendCommand(static_cast<UINT>(step.id), why)) NotDone(step, why);
            return;
        case StepKind::DirectMenu:
            if (!frame_->ClickDirectMenu(step.id, why)) NotDone(step, why);
            return;
        case StepKind::ToolButton:
            if (!frame_->ClickToolButton(step.id, step.byPosition, why)) NotDone(step, why);
            return;
        case StepKind::Close:
            if (!frame_->Close(why)) NotDone(step, why);
            return;
        case StepKind::Key:
            frame_->Key(step.key, step.shift, step.control, step.alt);
            return;
        case StepKind::Wait:
            WaitForFile(step);
            return;
        case StepKind::SessionEnd:
            EndSession();
            return;
        default:
            return;
    }
}

// The desktop ending the session: it asks the frame, then tells it whether
// the session ends (only a frame that is still there hears it). A session
// that ends takes the process with it, so a frame still open is destroyed.
void ScriptedHost::EndSession()
{
    HWND window = frame_->Window();
    // A nonzero answer means the frame agrees to let the session end, and the same answer is
    // passed on with WM_ENDSESSION.
    LRESULT answer = ::SendMessageA(window, WM_QUERYENDSESSION, 0, 0);
    Write("frame query end session -> " + std::to_string(answer));
    // The frame may have destroyed itself while it answered; then it hears nothing more.
    if (!::IsWindow(window)) return;
    ::SendMessageA(window, WM_ENDSESSION, answer != 0 ? TRUE : FALSE, 0);
    Write(std::string("frame end session ") + (answer != 0 ? "1" : "0"));
    if (answer != 0 && ::IsWindow(window)) {
        Write("frame ended with the session");
        ::DestroyWindow(window);
    }
}

// Waits, serving other processes' calls and the program's posted messages,
// until the file is there or the step's time is up.
void ScriptedHost::WaitForFile(const Step& step)
{
    DWORD start = GetTickCount();
    // The step's seconds are turned into milliseconds to compare with the GetTickCount difference.
    DWORD limit = static_cast<DWORD>(step.seconds) * 1000;
    while (GetFileAttributesA(step.text.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start >= limit)
            return NotDone(step,
                           "no file " + Quote(step.text) + " after " + std::to_string(step.seconds) + " s");
        // Messages and calls are served on each pass, so the program and other processes keep
        // running while the file is awaited.
        layer::PumpPendingMessages();
        layer::ServeWindowCalls(50);
    }
    // The line names the script line of the step that waited.
    Write("step " + std::to_string(step.line) + ": file " + Quote(step.text) + " found");
}

}  // namespace ui
