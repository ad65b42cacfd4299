// A dialog or property sheet of the program as a Qt window.
#include "dialog_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <win32/controls.h>

#include "host_state.h"
#include "template_layout.h"
#include "text.h"

namespace ui::qt {
namespace {

// A child window of the dialog class, such as a sheet's page, is held inside this dialog. A
// dialog-class window without WS_CHILD gets no widget here.
bool IsHolder(const layer::WindowState& state)
{
    return state.className == WC_DIALOG && (state.style & WS_CHILD);
}

// A sheet's pages start this far down in the layer's pixels.
constexpr int kSheetPageTop = 28;

}  // namespace

DialogWindow::DialogWindow(DialogSession& session, bool modal, QWidget* owner, bool aboveAll)
    : QDialog(owner), hwnd_(session.Window()), session_(&session)
{
    MarkWidget(this, hwnd_);
    auto state = layer::GetWindowState(hwnd_);
    // With no state the style is 0, so the window gets no close button.
    DWORD style = state ? state->style : 0;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowCloseButtonHint;
    if (aboveAll) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    setFont(DialogFont());
    if (session.IsSheet()) {
        tabs_ = new QTabBar(this);
        tabs_->setFocusPolicy(Qt::NoFocus);
        // Negative indexes, a closed session and the page already active are ignored, so a tab
        // change that only echoes the layer's own page is not sent back to it.
        QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int index) {
            if (!session_ || index < 0 || index == session_->ActivePage()) return;
            // The scope makes the host bring every window back to the layer's state once the page
            // switch has been handled.
            InputScope input;
            session_->SelectPage(index);
        });
    }
    // Build must come before Sync, because Sync only walks the windows that Build entered in
    // order_.
    Build(hwnd_, this);
    Sync();
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::Closed()
{
    // Without a session, Sync hides the window and closeEvent and the tab handler do nothing.
    session_ = nullptr;
    hide();
}

void DialogWindow::Build(HWND parent, QWidget* into)
{
    for (HWND child : layer::ChildWindows(parent)) {
        auto state = layer::GetWindowState(child);
        // Shows keeps a window that is already entered from being added a second time.
        if (state && !Shows(child)) Add(*state, into);
    }
}

void DialogWindow::Add(const layer::WindowState& state, QWidget* into)
{
    if (state.className == WC_DIALOG && !IsHolder(state)) return;  // a dialog of its own
    // A holder comes back only for a child dialog; its own children are then built into it, depth
    // first.
    if (QWidget* holder = PlaceWidget(state, into, IsHolder(state), order_, mirrors_, holders_))
        Build(state.hwnd, holder);
}

bool DialogWindow::Shows(HWND hwnd) const
{
    // order_ is checked as well because tool tips are entered there with neither a mirror nor a
    // holder.
    return hwnd == hwnd_ || mirrors_.count(hwnd.value) || holders_.count(hwnd.value) ||
           std::find(order_.begin(), order_.end(), hwnd) != order_.end();
}

bool DialogWindow::Adopt(HWND hwnd)
{
    auto state = layer::GetWindowState(hwnd);
    // Only a window whose parent this dialog already shows is taken. A parent that is a control
    // has no holder, so WidgetToPlaceIn returns null and the window is refused.
    if (!state || Shows(hwnd) || !Shows(state->parent)) return false;
    if (state->className == WC_DIALOG && !IsHolder(*state)) return false;
    QWidget* into = WidgetToPlaceIn(state->parent, hwnd_, this, holders_);
    if (!into) return false;
    Add(*state, into);
    return true;
}

QWidget* DialogWindow::Forget(HWND hwnd)
{
    tips_.erase(hwnd.value);
    return TakeWidget(hwnd, order_, mirrors_, holders_);
}

ControlMirror* DialogWindow::Mirror(HWND hwnd) const
{
    auto found = mirrors_.find(hwnd.value);
    return found == mirrors_.end() ? nullptr : found->second.get();
}

ControlMirror* DialogWindow::MirrorById(int id) const
{
    // Two pages may each have a control with id 1001. The one on the visible page wins; with none
    // visible, the first such control in creation order is returned.
    ControlMirror* hidden = nullptr;
    for (HWND hwnd : order_) {
        ControlMirror* mirror = Mirror(hwnd);
        if (!mirror || GetDlgCtrlID(hwnd) != id) continue;
        if (mirror->Widget()->isVisibleTo(const_cast<DialogWindow*>(this))) return mirror;
        if (!hidden) hidden = mirror;
    }
    return hidden;
}

std::vector<ControlMirror*> DialogWindow::Mirrors() const
{
    std::vector<ControlMirror*> all;
    for (HWND hwnd : order_)
        if (ControlMirror* mirror = Mirror(hwnd)) all.push_back(mirror);
    return all;
}

QWidget* DialogWindow::WidgetOf(HWND hwnd) const
{
    if (hwnd == hwnd_) return const_cast<DialogWindow*>(this);
    if (ControlMirror* mirror = Mirror(hwnd)) return mirror->Widget();
    auto holder = holders_.find(hwnd.value);
    return holder == holders_.end() ? nullptr : holder->second;
}

void DialogWindow::Place(HWND hwnd, const layer::WindowState& state, QWidget* widget)
{
    QRect at = ToScreen(state.rect);
    bool onSheet = tabs_ && state.parent == hwnd_;
    // Only direct children of a sheet whose top is at or below the page top move down. With a
    // shift of 8, a control at top 30 drops 8 pixels, while one at top 20 stays where it is.
    if (onSheet && state.rect.top >= kSheetPageTop) at.translate(0, sheetShift_);
    if (widget->geometry() != at) widget->setGeometry(at);
    bool visible = state.visible;
    // A page's visibility comes from the session's active page, not the layer's flag. An active
    // index outside the page list hides every page.
    if (onSheet && IsHolder(state) && session_) {
        auto pages = session_->Pages();
        int active = session_->ActivePage();
        visible = active >= 0 && active < static_cast<int>(pages.size()) &&
                  pages[static_cast<size_t>(active)].window == hwnd;
    }
    if (widget->isVisibleTo(this) != visible) widget->setVisible(visible);
    if (widget->isEnabled() != state.enabled) widget->setEnabled(state.enabled);
}

void DialogWindow::SyncTabs(int windowWidth)
{
    if (!tabs_ || !session_) return;
    auto pages = session_->Pages();
    // The blocker keeps removeTab, addTab and setCurrentIndex from firing currentChanged and
    // sending a page selection back to the layer.
    QSignalBlocker quiet(tabs_);
    while (tabs_->count() > static_cast<int>(pages.size())) tabs_->removeTab(tabs_->count() - 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        // A page with a window takes its tab caption from that window's text (read into 256
        // bytes); any other page uses its stored caption.
        QString caption = FromCp932(pages[i].window ? std::string() : pages[i].caption);
        if (pages[i].window) {
            char text[256] = "";
            GetWindowTextA(pages[i].window, text, sizeof text);
            caption = FromCp932(text);
        }
        if (static_cast<int>(i) >= tabs_->count()) tabs_->addTab(caption);
        if (tabs_->tabText(static_cast<int>(i)) != caption) tabs_->setTabText(static_cast<int>(i), caption);
    }
    if (session_->ActivePage() >= 0 && tabs_->currentIndex() != session_->ActivePage())
        tabs_->setCurrentIndex(session_->ActivePage());
    QRect top = ToScreen(RECT{7, 7, 7, kSheetPageTop});
    int height = tabs_->sizeHint().height();
    tabs_->setGeometry(top.left(), top.top(), windowWidth - 2 * top.left(), height);
    // The shift is how far the tab bar's bottom reaches past the converted page top, and 0 when it
    // fits. For example, a bar at top 10 with height 40 against a page top of 42 gives a shift of
    // 8.
    sheetShift_ = std::max(0, top.top() + height - ToScreen(RECT{0, kSheetPageTop, 0, kSheetPageTop}).top());
}

void DialogWindow::SyncTooltips(const layer::WindowState& tooltip)
{
    // tips_ caches each tool's text, so setToolTip runs only when the text changes; Forget drops
    // the cached entry.
    for (const auto& [tool, text] : tooltip.tools) {
        auto& known = tips_[tool.value];
        if (known == text) continue;
        known = text;
        if (QWidget* widget = WidgetOf(tool)) widget->setToolTip(FromCp932(text));
    }
}

void DialogWindow::Sync()
{
    auto state = layer::GetWindowState(hwnd_);
    if (!state) return;
    // The title is set only when the layer's text differs from the last text applied.
    if (state->text != caption_) {
        caption_ = state->text;
        setWindowTitle(FromCp932(caption_));
    }
    QSize size =
        ToScreen(RECT{0, 0, state->rect.right - state->rect.left, state->rect.bottom - state->rect.top})
            .size();
    SyncTabs(size.width());
    // The window grows by the shift so that pages pushed down by the tab bar still fit;
    // setFixedSize keeps the user from resizing it.
    size.rheight() += sheetShift_;
    if (this->size() != size) setFixedSize(size);
    for (HWND hwnd : order_) {
        auto child = layer::GetWindowState(hwnd);
        if (!child) continue;
        // A tool tip window has no widget to place, only texts to hand to its tools.
        if (child->className == TOOLTIPS_CLASS) {
            SyncTooltips(*child);
            continue;
        }
        QWidget* widget = WidgetOf(hwnd);
        if (!widget) continue;
        Place(hwnd, *child, widget);
        if (ControlMirror* mirror = Mirror(hwnd)) mirror->Sync(*child);
    }
    if (isEnabled() != state->enabled) setEnabled(state->enabled);
    // The window stays shown only while a session is open and the layer marks it visible.
    bool visible = session_ && state->visible;
    if (visible && !isVisible())
        Present();
    else if (!visible && isVisible())
        hide();
}

void DialogWindow::Present()
{
    // The window is centred only on its first showing; later calls keep the position the user left
    // it in. Without an owner or a screen, it centres on a 1024×768 area.
    if (!placed_) {
        placed_ = true;
        QWidget* owner = parentWidget();
        QRect around = owner && owner->isVisible() ? owner->frameGeometry()
                       : screen()                  ? screen()->availableGeometry()
                                                   : QRect(0, 0, 1024, 768);
        move(around.center() - rect().center());
    }
    // Qt hands the focus to a widget of its choice as the window appears:
    // the layer's focus is put back right after.
    State* state = ActiveState();
    // The previous flag is restored rather than cleared, so a Present called during an enclosing
    // focus sync leaves that sync's flag set.
    bool wasSyncing = state && state->syncingFocus;
    if (state) state->syncingFocus = true;
    show();
    raise();
    activateWindow();
    if (state) state->syncingFocus = wasSyncing;
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks the program, as the system menu's Close would.
    event->ignore();
    // The event is always ignored, so Qt never closes the window itself; the window goes away only
    // when the program ends the session.
    if (!session_ || session_->Ended()) return;
    InputScope input;
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace ui::qt
