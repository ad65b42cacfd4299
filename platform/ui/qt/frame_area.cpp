// The frame's MDI client: the task windows with the windows inside them,
// their activation and arrangement, and the background the program painted
// behind them (white, or the look's image tiled or centred).
#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <win32/controls.h>
#include <win32/mdi.h>
#include <win32/path_map.h>

#include "frame_window.h"
#include "host_state.h"
#include "text.h"

namespace ui::qt {
namespace {

// A task window's frame: its close box asks the program.
class ChildWindow : public QMdiSubWindow {
public:
    // The handle is kept so that the close box can send its close request to this task window.
    explicit ChildWindow(HWND child) : hwnd_(child) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        // A handle that layer::IsOwnWindow rejects gets no message; the ignored event leaves the
        // frame open either way.
        if (!layer::IsOwnWindow(hwnd_)) return;
        InputScope input;
        SendMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    HWND hwnd_;
};

// The size used when the layer gives the task window an empty or inverted rectangle.
constexpr QSize kDefaultChildSize(480, 320);

// The area's colour where the program paints nothing of its own.
const QColor kNoPaint(0xab, 0xab, 0xab);

// The classes that have mirrors, plus tool tips; ChildView::Add turns a window of any other class
// into a holder of windows.
bool IsControlClass(const std::string& name)
{
    for (const char* control : std::initializer_list<const char*>{
             WC_BUTTON, WC_EDIT, WC_STATIC, PROGRESS_CLASS, WC_LISTVIEW, TOOLTIPS_CLASS})
        if (name == control) return true;
    return false;
}

QPixmap LookImage(const std::string& windowsPath)
{
    QPixmap image;
    // The pixmap stays null when the path does not map or the load fails, and SyncBackground then
    // draws a placeholder instead.
    if (auto path = layer::ToLinuxPath(windowsPath)) image.load(QString::fromStdString(path->string()));
    return image;
}

}  // namespace

ChildView::ChildView(HWND child) : hwnd_(child)
{
    MarkWidget(this, hwnd_);
    Build(hwnd_, this);
    Sync();
}

void ChildView::Build(HWND parent, QWidget* into)
{
    for (HWND child : layer::ChildWindows(parent))
        if (auto state = layer::GetWindowState(child); state && !Shows(child)) Add(*state, into);
}

void ChildView::Add(const layer::WindowState& state, QWidget* into)
{
    // A window of the program's own class (a view, the direct-menu panel)
    // holds windows; the common controls are drawn by their mirrors.
    if (QWidget* holder =
            PlaceWidget(state, into, !IsControlClass(state.className), order_, mirrors_, holders_))
        Build(state.hwnd, holder);
}

bool ChildView::Shows(HWND hwnd) const
{
    // order_ alone is enough here, because PlaceWidget enters every mirror, holder and tool tip in
    // it.
    return hwnd == hwnd_ || std::find(order_.begin(), order_.end(), hwnd) != order_.end();
}

bool ChildView::Adopt(HWND hwnd)
{
    auto state = layer::GetWindowState(hwnd);
    if (!state || Shows(hwnd) || !Shows(state->parent)) return false;
    QWidget* into = WidgetToPlaceIn(state->parent, hwnd_, this, holders_);
    if (!into) return false;
    Add(*state, into);
    return true;
}

QWidget* ChildView::Forget(HWND hwnd)
{
    // Unlike the dialog, a view keeps no tool tip cache, so only the shared tables are touched.
    return TakeWidget(hwnd, order_, mirrors_, holders_);
}

void ChildView::Sync()
{
    for (HWND hwnd : order_) {
        auto state = layer::GetWindowState(hwnd);
        if (!state) continue;
        QWidget* widget = nullptr;
        if (auto mirror = mirrors_.find(hwnd.value); mirror != mirrors_.end()) {
            widget = mirror->second->Widget();
            mirror->second->Sync(*state);
        } else if (auto holder = holders_.find(hwnd.value); holder != holders_.end()) {
            widget = holder->second;
        }
        if (!widget) continue;
        const RECT& r = state->rect;
        // The layer's rectangle is used as pixels, with negative extents clamped to 0. For
        // example, left 10 and right 5 give a width of 0.
        QRect at(r.left, r.top, std::max<LONG>(r.right - r.left, 0), std::max<LONG>(r.bottom - r.top, 0));
        // A view made without a size fills its window.
        if (at.isEmpty() && holders_.count(hwnd.value) && widget->parentWidget())
            at = widget->parentWidget()->rect();
        if (widget->geometry() != at) widget->setGeometry(at);
        if (widget->isVisibleTo(this) != state->visible) widget->setVisible(state->visible);
        if (widget->isEnabled() != state->enabled) widget->setEnabled(state->enabled);
    }
}

ControlMirror* ChildView::MirrorById(int id) const
{
    // The first match in creation order is returned, with no preference for a visible control.
    for (HWND hwnd : order_)
        if (auto mirror = mirrors_.find(hwnd.value); mirror != mirrors_.end() && GetDlgCtrlID(hwnd) == id)
            return mirror->second.get();
    return nullptr;
}

void FrameWindow::ChildOpened(HWND child)
{
    // A second report for an open task window is ignored.
    if (children_.count(child.value)) return;
    auto* sub = new ChildWindow(child);
    auto* view = new ChildView(child);
    sub->setWidget(view);
    // Deleting on close stays off, so the sub-window lives until Forget hands it to its caller.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The task windows carry no icon of their own (Qt would show its logo).
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(noIcon));
    auto state = layer::GetWindowState(child);
    QSize size = kDefaultChildSize;
    // The rectangle's size is used only when both extents are positive; it becomes the view's
    // minimum size, not a fixed one.
    if (state && state->rect.right > state->rect.left && state->rect.bottom > state->rect.top)
        size = QSize(state->rect.right - state->rect.left, state->rect.bottom - state->rect.top);
    view->setMinimumSize(size);
    area_->addSubWindow(sub);
    children_[child.value] = sub;
    // syncing_ makes UserActivated ignore the activation that showing the window causes.
    syncing_ = true;
    sub->show();
    syncing_ = false;
}

bool FrameWindow::Adopt(HWND hwnd)
{
    for (auto& [key, sub] : children_)
        if (auto* view = static_cast<ChildView*>(sub->widget()); view && view->Adopt(hwnd)) return true;
    return false;
}

QWidget* FrameWindow::Forget(HWND hwnd)
{
    // For a task window itself, the sub-window leaves the area under syncing_ and is returned for
    // deletion. Any other handle is looked for inside the views.
    if (auto found = children_.find(hwnd.value); found != children_.end()) {
        QMdiSubWindow* sub = found->second;
        children_.erase(found);
        syncing_ = true;
        area_->removeSubWindow(sub);
        syncing_ = false;
        return sub;
    }
    for (auto& [key, sub] : children_)
        if (auto* view = static_cast<ChildView*>(sub->widget()); view && view->Shows(hwnd))
            return view->Forget(hwnd);
    return nullptr;
}

ControlMirror* FrameWindow::ControlInChildren(int id) const
{
    for (const auto& [key, sub] : children_)
        if (auto* view = static_cast<ChildView*>(sub->widget()))
            if (ControlMirror* mirror = view->MirrorById(id)) return mirror;
    return nullptr;
}

void FrameWindow::Arrange(const std::string& how)
{
    // Only "cascade" and names starting with "tile" arrange the windows; any other string does
    // nothing.
    if (how == "cascade")
        area_->cascadeSubWindows();
    else if (how.starts_with("tile"))
        area_->tileSubWindows();
}

void FrameWindow::SyncChildren()
{
    HWND client = session_->ClientWindow();
    auto clientState = client ? layer::GetWindowState(client) : std::nullopt;
    for (auto& [key, sub] : children_) {
        HWND child(key);
        auto state = layer::GetWindowState(child);
        if (!state) continue;
        QString title = FromCp932(state->text);
        if (sub->windowTitle() != title) sub->setWindowTitle(title);
        if (auto* view = static_cast<ChildView*>(sub->widget())) view->Sync();
        if (sub->isVisible() != state->visible) sub->setVisible(state->visible);
    }
    // setActiveSubWindow runs outside syncing_. UserActivated then finds that the layer already
    // has this child active and sends nothing.
    if (clientState && clientState->activeChild) {
        auto active = children_.find(clientState->activeChild.value);
        if (active != children_.end() && area_->activeSubWindow() != active->second)
            area_->setActiveSubWindow(active->second);
    }
}

// A task window the user brought to the front becomes the active child.
void FrameWindow::UserActivated(QMdiSubWindow* sub)
{
    if (syncing_ || !sub || !session_) return;
    HWND client = session_->ClientWindow();
    for (const auto& [key, window] : children_) {
        if (window != sub) continue;
        auto state = client ? layer::GetWindowState(client) : std::nullopt;
        // No message is sent when the layer already has this child active, or when the client has
        // no state.
        if (!state || state->activeChild.value == key) return;
        InputScope input;
        // WM_MDIACTIVATE carries the child's handle value as wParam, so the program activates that
        // child itself.
        SendMessageA(client, WM_MDIACTIVATE, static_cast<WPARAM>(key), 0);
        return;
    }
}

void FrameWindow::SyncBackground()
{
    // The dirty flag is cleared first, so the painting below runs once per change to the
    // background.
    if (!backgroundDirty_) return;
    backgroundDirty_ = false;
    BackgroundState paint = session_->Background();
    if (paint.kind == BackgroundState::Kind::Nothing) {
        area_->setBackground(kNoPaint);
        return;
    }
    // White is used both when asked for and when there are no rectangles to place an image in.
    if (paint.kind == BackgroundState::Kind::White || paint.at.empty()) {
        area_->setBackground(Qt::white);
        return;
    }
    // The picture the program decided, over the client area it decided it for.
    HWND client = session_->ClientWindow();
    // The canvas is at least 1×1, even with no client or an empty client rectangle.
    QRect area(0, 0, 1, 1);
    if (auto state = client ? layer::GetWindowState(client) : std::nullopt)
        area.setSize(QSize(std::max<LONG>(state->rect.right - state->rect.left, 1),
                           std::max<LONG>(state->rect.bottom - state->rect.top, 1)));
    QPixmap canvas(area.size());
    canvas.fill(Qt::white);
    QPixmap image = LookImage(paint.image);
    QPainter painter(&canvas);
    for (const RECT& r : paint.at) {
        QRect at(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (!image.isNull()) {
            // The image is scaled into each rectangle. A tiled look gives many rectangles, and a
            // centred look one.
            painter.drawPixmap(at, image);
        } else {
            // An image that cannot be read shows where it would be.
            painter.fillRect(at, QColor(0xe8, 0xe8, 0xe8));
            painter.setPen(QColor(0x90, 0x90, 0x90));
            painter.drawRect(at.adjusted(0, 0, -1, -1));
        }
    }
    painter.end();
    // The canvas becomes a texture brush, which Qt repeats when the area is larger than the
    // canvas.
    area_->setBackground(QBrush(canvas));
}

}  // namespace ui::qt
