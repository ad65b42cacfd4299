// The look manager (the background of the main frame's client area) and
// the login manager (the user's selection). Calls are recorded
// (win32/call_record.h); Initiate answers 0 unless "ClLookMgr::Initiate" is
// scripted (sharedground/answers.h). The look manager may be used after
// Terminate.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <win32/types.h>

class CWnd;

// A picture object (the look's background image): its size in HIMETRIC
// units (0.01 mm); a host draws it from its name. Drawing is recorded
// (win32/call_record.h): "IPicture::Render name x y w h".
class IPicture {
public:
    IPicture(std::string name, LONG widthHimetric, LONG heightHimetric)
        : name_(std::move(name)), width_(widthHimetric), height_(heightHimetric)
    {
    }
    HRESULT get_Width(LONG* width) const;
    HRESULT get_Height(LONG* height) const;
    HRESULT Render(int x, int y, int width, int height) const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    LONG width_;
    LONG height_;
};

class ClLookMgr {
public:
    static ClLookMgr* Inst();
    static void Release();
    static int32_t Initiate();
    static int32_t Terminate();
    static int32_t AttachBackGroundWnd(CWnd* background);
    // Forgets `background` if it is the attached one, before its window
    // goes: a later look change must not repaint a deleted window. Not a
    // call of the program's design, so it is not recorded.
    static void DetachBackGroundWnd(const CWnd* background);

    // The background of the MDI client: design (0 white, 2 and 3 the
    // image, others nothing of the frame's own), the image (null: none) and
    // its position (0 tiled, 1 centred). Set by a run's look (SetBackGround).
    static int32_t GetBackGroundDesign();
    static IPicture* GetBackGroundImage();
    static int32_t GetBackGroundDispPosition();
    // Sets the look; an empty image name means no image. Repaints the
    // attached background.
    static void SetBackGround(int32_t design, const std::string& imageName, LONG widthHimetric,
                              LONG heightHimetric, int32_t position);

private:
    ClLookMgr() = default;
};

class ClLoginMgr {
public:
    static ClLoginMgr* Inst();
    static void Release();
    // 0 and the current user's selection (second -1: none); -1004 without a
    // current user.
    static int32_t GetCurSelectData(int32_t* first, int32_t* second);

private:
    ClLoginMgr() = default;
};
