// ClBackGround: takes over the main frame's MDI client window, the area
// behind the task windows, and paints it white or with the look's image,
// tiled or centred. What it paints is kept as a decision (LastPaint) and
// recorded, for a host to draw.
#pragma once

#include <vector>

#include <mfc/wnd.h>

class IPicture;

// What one paint of the background draws: nothing of its own, white, or
// the image at each of `images` (device units, clipped by the host).
struct BackGroundPaint {
    enum class Kind { Nothing, White, Image };
    Kind kind = Kind::Nothing;
    std::vector<RECT> images;
};

// The paint of a client rectangle for a look's design, image and position.
BackGroundPaint DecideBackGroundPaint(int design, const IPicture* image, int position, const RECT& client);
// Whether the default erase runs before painting (not when tiling, which
// covers everything: no flicker).
bool BackGroundErases(int design, int position);
// Whether a size change repaints the whole area (the centred image moves).
bool BackGroundRepaintsOnSize(int design, int position);

class ClBackGround : public CWnd {
public:
    ClBackGround();

    // Gives the client window back (when it still exists).
    void Unsubclass();
    BOOL PreTranslateMessage(MSG* msg) override;
    const BackGroundPaint& LastPaint() const { return lastPaint_; }

private:
    LRESULT OnPaint();
    LRESULT OnEraseBkgnd();
    LRESULT OnSize();
    LRESULT OnScroll();

    BackGroundPaint lastPaint_;
};
