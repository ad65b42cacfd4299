// The MDI background: paint, erase, size and scroll by the look's design.
#include "back_ground.h"

#include <cstdint>
#include <string>

#include <sharedground/change_mgr.h>
#include <sharedground/look_mgr.h>
#include <ui/dialog_host.h>
#include <win32/call_record.h>

namespace {

// Designs that draw the look's image.
bool ImageDesign(int design)
{
    // Designs 2 and 3 are the only designs that draw the image.
    return design == 2 || design == 3;
}

// HIMETRIC (0.01 mm) to device units at 96 dots per inch, rounded.
LONG HimetricToDevice(LONG himetric)
{
    // 64-bit arithmetic avoids overflow, and adding 1270 rounds to the nearest unit. Example:
    // 26458 gives (2539968 + 1270) / 2540 = 1000.
    return static_cast<LONG>((static_cast<int64_t>(himetric) * 96 + 1270) / 2540);
}

// The frame's change subject 3 hears that the background took a click,
// changed size or scrolled (code 2, this window), so that floating windows
// follow as they do on the frame's own moves.
void NotifyBackGroundChange(ClBackGround* background)
{
    ClChangeMgr::GetSubject(3)->Notify(2, background);
}

std::string Describe(const BackGroundPaint& paint)
{
    switch (paint.kind) {
        case BackGroundPaint::Kind::Nothing:
            return "nothing";
        case BackGroundPaint::Kind::White:
            return "white";
        case BackGroundPaint::Kind::Image:
            break;
    }
    // An Image result always has at least one rectangle, because DecideBackGroundPaint turns an
    // empty list into White.
    const RECT& first = paint.images.front();
    return "image " + std::to_string(paint.images.size()) + " at " + std::to_string(first.left) + "," +
           std::to_string(first.top) + " size " + std::to_string(first.right - first.left) + "x" +
           std::to_string(first.bottom - first.top);
}

// The decision as the frame's host draws it.
void ShowPaint(HWND client, const BackGroundPaint& paint)
{
    ui::BackgroundState shown;
    shown.kind = paint.kind == BackGroundPaint::Kind::White   ? ui::BackgroundState::Kind::White
                 : paint.kind == BackGroundPaint::Kind::Image ? ui::BackgroundState::Kind::Image
                                                              : ui::BackgroundState::Kind::Nothing;
    // The design, position and image name are read from the look again, next to the rectangles
    // that were decided.
    shown.design = ClLookMgr::GetBackGroundDesign();
    shown.position = ClLookMgr::GetBackGroundDispPosition();
    if (const IPicture* image = ClLookMgr::GetBackGroundImage()) shown.image = image->Name();
    shown.at = paint.images;
    ui::ReportBackground(client, shown);
}

}  // namespace

BackGroundPaint DecideBackGroundPaint(int design, const IPicture* image, int position, const RECT& client)
{
    BackGroundPaint paint;
    // Design 0 is plain white; any other non-image design returns Nothing, leaving the window's
    // default painting.
    if (design == 0) {
        paint.kind = BackGroundPaint::Kind::White;
        return paint;
    }
    if (!ImageDesign(design)) return paint;
    LONG widthHimetric = 0;
    LONG heightHimetric = 0;
    if (image) {
        image->get_Width(&widthHimetric);
        image->get_Height(&heightHimetric);
    }
    const LONG width = HimetricToDevice(widthHimetric);
    const LONG height = HimetricToDevice(heightHimetric);
    // An image of no size cannot tile (it would never advance): white.
    if (!image || width <= 0 || height <= 0) {
        paint.kind = BackGroundPaint::Kind::White;
        return paint;
    }
    paint.kind = BackGroundPaint::Kind::Image;
    if (position == 0) {
        // Tiles start at the top-left corner; the last row and column overhang the edge. Example:
        // a 250x100 client with a 100x60 image gives x 0, 100, 200 and y 0, 60, so six rectangles.
        for (LONG y = client.top; y < client.bottom; y += height)
            for (LONG x = client.left; x < client.right; x += width)
                paint.images.push_back({x, y, x + width, y + height});
    } else if (position == 1) {
        // Example: a client 250 wide with an image 100 wide gives x = 75; an image larger than the
        // client gets a negative offset, which still centres it.
        const LONG x = client.left + (client.right - client.left - width) / 2;
        const LONG y = client.top + (client.bottom - client.top - height) / 2;
        paint.images.push_back({x, y, x + width, y + height});
    }
    // Another position draws the image nowhere: white rather than stale pixels.
    if (paint.images.empty()) paint.kind = BackGroundPaint::Kind::White;
    return paint;
}

bool BackGroundErases(int design, int position)
{
    // Only an image design with a position other than 1 skips the erase; design 0 and the centred
    // image keep it.
    return !(ImageDesign(design) && position != 1);
}

bool BackGroundRepaintsOnSize(int design, int position)
{
    return ImageDesign(design) && position == 1;
}

ClBackGround::ClBackGround()
{
    // Both scroll messages are handled by OnScroll.
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) { return OnPaint(); });
    MapMessage(WM_ERASEBKGND, [this](WPARAM, LPARAM) { return OnEraseBkgnd(); });
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) { return OnSize(); });
    MapMessage(WM_HSCROLL, [this](WPARAM, LPARAM) { return OnScroll(); });
    MapMessage(WM_VSCROLL, [this](WPARAM, LPARAM) { return OnScroll(); });
}

void ClBackGround::Unsubclass()
{
    // Detaches only while the handle still names a live window.
    if (m_hWnd && ::IsWindow(m_hWnd)) Detach();
}

BOOL ClBackGround::PreTranslateMessage(MSG* msg)
{
    // Clicks are reported before normal translation, and the base class result is still returned.
    if (msg && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN))
        NotifyBackGroundChange(this);
    return CWnd::PreTranslateMessage(msg);
}

LRESULT ClBackGround::OnPaint()
{
    CRect client;
    GetClientRect(&client);
    // The decision is made fresh on every paint from the look's current settings, so a look change
    // appears on the next paint.
    lastPaint_ = DecideBackGroundPaint(ClLookMgr::GetBackGroundDesign(), ClLookMgr::GetBackGroundImage(),
                                       ClLookMgr::GetBackGroundDispPosition(), client);
    ShowPaint(m_hWnd, lastPaint_);
    // Nothing lets the window's own procedure paint; the other kinds are recorded and return 0.
    if (lastPaint_.kind == BackGroundPaint::Kind::Nothing) return Default();
    layer::RecordCall("ClBackGround::OnPaint " + Describe(lastPaint_));
    return 0;
}

LRESULT ClBackGround::OnEraseBkgnd()
{
    // Returning 0 skips the default erase, so the tiles are drawn without an erase first.
    if (!BackGroundErases(ClLookMgr::GetBackGroundDesign(), ClLookMgr::GetBackGroundDispPosition())) return 0;
    layer::RecordCall("ClBackGround::OnEraseBkgnd default");
    return Default();
}

LRESULT ClBackGround::OnSize()
{
    // The window's own sizing runs before the repaint and the notification.
    LRESULT result = Default();
    if (BackGroundRepaintsOnSize(ClLookMgr::GetBackGroundDesign(), ClLookMgr::GetBackGroundDispPosition())) {
        layer::RecordCall("ClBackGround::Invalidate");
        Invalidate();
    }
    NotifyBackGroundChange(this);
    return result;
}

LRESULT ClBackGround::OnScroll()
{
    layer::RecordCall("ClBackGround::Invalidate");
    // The whole area is invalidated because the tiles are anchored to the client rectangle, not to
    // the scrolled contents.
    Invalidate();
    LRESULT result = Default();
    NotifyBackGroundChange(this);
    return result;
}
