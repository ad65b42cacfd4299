// The Qt host: the program's windows as Qt windows, kept in step with the
// layer's windows; the transcript kept by a scripted host that hears every
// event (and, when replaying, holds the script's steps).
#include <ui/qt_host.h>

#include <QApplication>
#include <QCursor>
#include <QtTest/QTest>

#include <win32/controls.h>

#include "dialog_window.h"
#include "frame_window.h"
#include "host_state.h"
#include "replay.h"
#include "splash_window.h"

namespace ui::qt {
namespace {

// The shortest interval between repaints that PaceRepaint forces.
constexpr auto kRepaintEvery = std::chrono::milliseconds(20);

// The one State that ActiveState and InputScope act on. The constructor sets it, and the
// destructor clears it only if it is still its own.
State*& Active()
{
    static State* state = nullptr;
    return state;
}

}  // namespace

State* ActiveState()
{
    return Active();
}

// Brackets the program's handling of input. While the depth is above 0, RunUntil keeps buried
// widgets alive and WindowChanged does not repaint.
InputScope::InputScope()
{
    if (State* state = Active()) ++state->inputDepth;
}

InputScope::~InputScope()
{
    State* state = Active();
    if (!state) return;
    --state->inputDepth;
    // Every scope's end syncs all windows, nested scopes included, so Qt shows the layer's result
    // of any routed key or focus change.
    state->SyncAll();
}

DialogWindow* State::WindowOf(HWND dialog) const
{
    auto found = windows.find(dialog.value);
    return found == windows.end() ? nullptr : found->second.get();
}

// A linear search over dialogs for the one that shows hwnd. A null hwnd gives null.
DialogWindow* State::Holder(HWND hwnd) const
{
    if (!hwnd) return nullptr;
    for (const auto& [key, window] : windows)
        if (window->Shows(hwnd)) return window.get();
    return nullptr;
}

// Walks up through parents while they are the program's own windows, for at most 64 steps. The
// first held window is the owner only when visible; otherwise the result is null and the box or
// menu is unowned.
QWidget* State::OwnerWidget(HWND owner) const
{
    for (int depth = 0; owner && layer::IsOwnWindow(owner) && depth < 64; ++depth) {
        if (DialogWindow* window = Holder(owner)) return window->isVisible() ? window : nullptr;
        owner = GetParent(owner);
    }
    return nullptr;
}

// Windows are synced before the frame and the focus, so the focus lands on widgets that already
// exist.
void State::SyncAll()
{
    if (closed) return;
    for (const auto& [key, window] : windows) window->Sync();
    if (frame) frame->Sync();
    SyncFocus();
}

// Copies the layer's focus into Qt. syncingFocus makes TakeFocus ignore the FocusIn this causes,
// so the layer's focus is not set back in turn.
void State::SyncFocus()
{
    HWND focus = GetFocus();
    DialogWindow* window = Holder(focus);
    QWidget* widget = window ? window->WidgetOf(focus) : nullptr;
    if (!widget || widget == window || window->focusWidget() == widget) return;
    syncingFocus = true;
    widget->setFocus(Qt::OtherFocusReason);
    syncingFocus = false;
}

// The widget is hidden now and deleted at the next SweepGraveyard.
void State::Bury(QWidget* widget)
{
    if (!widget) return;
    widget->hide();
    graveyard.emplace_back(widget);
}

// The list is swapped out first, so widgets buried during deletion go into a fresh list. A
// QPointer reads null for a widget Qt already deleted, and deleting null does nothing.
void State::SweepGraveyard()
{
    std::vector<QPointer<QWidget>> dead;
    dead.swap(graveyard);
    for (QPointer<QWidget>& widget : dead) delete widget.data();
}

// Does nothing when no window is shown. It paints at most once per kRepaintEvery, unless `painted`
// was cleared. User input and socket events are excluded, so a repaint starts no input or layer
// calls inside WindowChanged.
void State::PaceRepaint()
{
    if (closed || (windows.empty() && !frame && splashes.empty())) return;
    auto now = std::chrono::steady_clock::now();
    if (painted && now - lastPaint < kRepaintEvery) return;
    painted = true;
    lastPaint = now;
    SyncAll();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// done is checked before each wait. Buried widgets are deleted only outside input scopes.
void State::RunUntil(const std::function<bool()>& done)
{
    WatchLayer();
    while (!closed && !done()) {
        if (inputDepth == 0) SweepGraveyard();
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        SyncAll();
    }
}

// Notifiers are rebuilt only when the layer's descriptor list changes. Each callback runs in an
// InputScope, so the windows sync once the call is served.
void State::WatchLayer()
{
    std::vector<int> now = layer::WindowCallDescriptors();
    if (now == watched) return;
    watched = now;
    notifiers.clear();
    for (int fd : watched) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] {
            InputScope input;
            if (loopWaiting)
                layer::ServeWindowCalls(0);
            else
                layer::PumpPendingMessages();
        });
        notifiers.push_back(std::move(notifier));
    }
}

void State::Note(const std::string& line)
{
    recorder->Note(line);
}

// The router filters every event of the application. This host becomes the active one last.
QtHost::QtHost(std::unique_ptr<ScriptedHost> recorder, bool replay) : state_(std::make_unique<State>())
{
    state_->recorder = std::move(recorder);
    state_->replay = replay;
    StartQt();
    state_->router = std::make_unique<KeyRouter>();
    qApp->installEventFilter(state_->router.get());
    Active() = state_.get();
}

QtHost::~QtHost()
{
    // A host made active later is not cleared here.
    Close();
    if (Active() == state_.get()) Active() = nullptr;
}

std::unique_ptr<QtHost> QtHost::ForSteps(std::vector<Step> steps, bool replay,
                                         const std::string& transcriptPath)
{
    return std::make_unique<QtHost>(std::make_unique<ScriptedHost>(std::move(steps), transcriptPath), replay);
}

const std::vector<std::string>& QtHost::Lines() const
{
    return state_->recorder->Lines();
}

void QtHost::Finish()
{
    state_->recorder->Finish();
}

// Returns at once if already closed. Notifiers are dropped first, so layer calls no longer arrive
// through Qt. Every window is buried and then deleted at once, and the frame hears Closed before
// it goes.
void QtHost::Close()
{
    State& s = *state_;
    if (s.closed) return;
    s.closed = true;
    s.notifiers.clear();
    for (auto& [key, window] : s.windows) s.Bury(window.release());
    s.windows.clear();
    for (auto& [key, splash] : s.splashes) s.Bury(splash.release());
    s.splashes.clear();
    if (s.frame) {
        s.frame->Closed();
        s.Bury(s.frame.release());
    }
    s.SweepGraveyard();
    if (qApp && s.router) qApp->removeEventFilter(s.router.get());
}

bool QtHost::Failed() const
{
    return state_->recorder->Failed();
}

POINT QtHost::CursorPosition()
{
    QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

void QtHost::WindowChanged(const layer::WindowEvent& e)
{
    State& s = *state_;
    // The recorder hears every change, even after Close and for foreign windows. Only the Qt side
    // skips those changes.
    s.recorder->WindowChanged(e);
    if (s.closed || e.origin == layer::CallOrigin::ToForeign) return;
    switch (e.change) {
        case layer::WindowChange::Created: {
            // A splash-class window gets its own SplashWindow. Any other new window is offered to
            // each dialog in turn, then to the frame.
            if (auto state = layer::GetWindowState(e.window);
                state && state->className == kSplashWindowClass) {
                auto splash = std::make_unique<SplashWindow>(*state);
                if (state->visible) splash->show();
                s.splashes[e.window.value] = std::move(splash);
                break;
            }
            bool adopted = false;
            for (auto& [key, window] : s.windows)
                if ((adopted = window->Adopt(e.window))) break;
            if (!adopted && s.frame) s.frame->Adopt(e.window);
            break;
        }
        case layer::WindowChange::Destroyed:
            // The lookup order is splashes, then dialogs by their own handle, then a control held
            // by a dialog, else the frame's child. Each is buried rather than deleted at once.
            if (auto splash = s.splashes.find(e.window.value); splash != s.splashes.end()) {
                s.Bury(splash->second.release());
                s.splashes.erase(splash);
            } else if (auto found = s.windows.find(e.window.value); found != s.windows.end()) {
                s.Bury(found->second.release());
                s.windows.erase(found);
            } else if (DialogWindow* holder = s.Holder(e.window)) {
                s.Bury(holder->Forget(e.window));
            } else if (s.frame) {
                s.Bury(s.frame->Forget(e.window));
            }
            break;
        case layer::WindowChange::Arranged:
            if (s.frame) s.frame->Arrange(e.text);
            break;
        case layer::WindowChange::Shown:
            // Only the frame session's own window being shown sets paintDue.
            if (s.frame && s.frame->Session() && e.window == s.frame->Session()->Window()) s.paintDue = true;
            break;
        case layer::WindowChange::Reparented:
            // A window given to another process's window (the caller's) stays above it.
            if (DialogWindow* window = s.WindowOf(e.window);
                window && e.other && !layer::IsOwnWindow(e.other)) {
                bool shown = window->isVisible();
                window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                if (shown) window->Present();
            }
            break;
        default:
            break;
    }
    // Outside input scopes, each change may trigger a paced repaint.
    if (s.inputDepth == 0) s.PaceRepaint();
}

void QtHost::DialogOpened(DialogSession& dialog, bool modal)
{
    State& s = *state_;
    s.recorder->DialogOpened(dialog, modal);
    if (s.closed || !dialog.Window()) return;
    // The dialog is foreign-owned when its parent is not one of the program's windows. The window
    // is keyed by the dialog's handle, which WindowOf and Destroyed look up.
    HWND owner = GetParent(dialog.Window());
    bool foreign = owner && !layer::IsOwnWindow(owner);
    auto window = std::make_unique<DialogWindow>(dialog, modal, s.OwnerWidget(owner), foreign);
    DialogWindow* shown = window.get();
    s.windows[dialog.Window().value] = std::move(window);
    s.SyncAll();
    // A replayed step acts on a window that is really on the screen.
    if (s.replay && shown->isVisible()) static_cast<void>(QTest::qWaitForWindowExposed(shown));
    // Clearing painted makes the next PaceRepaint paint at once.
    s.painted = false;
}

void QtHost::DialogMissing(int templateId)
{
    state_->recorder->DialogMissing(templateId);
}

void QtHost::RunModal(DialogSession& dialog)
{
    State& s = *state_;
    // After Close, a modal dialog ends at once with IDCANCEL, so its caller does not wait.
    if (s.closed) {
        dialog.ForceEnd(IDCANCEL);
        return;
    }
    {
        // Pending messages are pumped inside a scope, so the windows are synced before the loop or
        // the replay starts.
        InputScope input;
        layer::PumpPendingMessages();
    }
    if (s.replay)
        ReplayModal(s, dialog);
    else
        s.RunUntil([&dialog] { return dialog.Ended(); });
}

void QtHost::DialogClosed(DialogSession& dialog, int result)
{
    State& s = *state_;
    s.recorder->DialogClosed(dialog, result);
    // The window stays in `windows` here. The Destroyed change buries it later.
    if (DialogWindow* window = s.WindowOf(dialog.Window())) window->Closed();
}

void QtHost::PageCreated(DialogSession& sheet, int index)
{
    state_->recorder->PageCreated(sheet, index);
}

void QtHost::PageActivated(DialogSession& sheet, int index)
{
    state_->recorder->PageActivated(sheet, index);
    // A page change alters which controls are visible, so every window is synced.
    state_->SyncAll();
}

}  // namespace ui::qt
