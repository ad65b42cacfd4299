// The look manager and the login manager.
#include <sharedground/answers.h>
#include <sharedground/look_mgr.h>

#include <memory>

#include <ledgerheart/store_access.h>
#include <ledgerheart/sys_user.h>
#include <mfc/wnd.h>
#include <win32/call_record.h>
#include <win32/com.h>

ClLookMgr* ClLookMgr::Inst()
{
    static ClLookMgr manager;
    return &manager;
}

void ClLookMgr::Release()
{
    layer::RecordCall("ClLookMgr::Release");
}

int32_t ClLookMgr::Initiate()
{
    // The scripted answer, or 0 when none, is taken first and then recorded with it.
    int32_t answer = layer::NextAnswer("ClLookMgr::Initiate", 0);
    layer::RecordCall("ClLookMgr::Initiate -> " + std::to_string(answer));
    return answer;
}

int32_t ClLookMgr::Terminate()
{
    layer::RecordCall("ClLookMgr::Terminate");
    return 0;
}

namespace {

struct Look {
    int32_t design = 0;
    int32_t position = 0;
    std::unique_ptr<IPicture> image;
    CWnd* background = nullptr;
};

Look& CurrentLook()
{
    // Allocated and never deleted, so the look stays usable after Terminate, Release and static
    // destruction.
    static auto* look = new Look();
    return *look;
}

}  // namespace

HRESULT IPicture::get_Width(LONG* width) const
{
    // A null out-pointer gives E_POINTER and nothing is written.
    if (!width) return E_POINTER;
    *width = width_;
    return S_OK;
}

HRESULT IPicture::get_Height(LONG* height) const
{
    if (!height) return E_POINTER;
    *height = height_;
    return S_OK;
}

HRESULT IPicture::Render(int x, int y, int width, int height) const
{
    // Nothing is drawn here; the name and rectangle are recorded, e.g. "IPicture::Render bg.bmp 0
    // 0 640 480".
    layer::RecordCall("IPicture::Render " + name_ + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(width) + " " + std::to_string(height));
    return S_OK;
}

int32_t ClLookMgr::AttachBackGroundWnd(CWnd* background)
{
    layer::RecordCall("ClLookMgr::AttachBackGroundWnd");
    // Replaces any earlier window; the earlier one is simply no longer repainted.
    CurrentLook().background = background;
    return 0;
}

void ClLookMgr::DetachBackGroundWnd(const CWnd* background)
{
    Look& look = CurrentLook();
    // Only the attached window is forgotten; any other pointer leaves the look unchanged.
    if (look.background == background) look.background = nullptr;
}

int32_t ClLookMgr::GetBackGroundDesign()
{
    return CurrentLook().design;
}

IPicture* ClLookMgr::GetBackGroundImage()
{
    return CurrentLook().image.get();
}

int32_t ClLookMgr::GetBackGroundDispPosition()
{
    return CurrentLook().position;
}

void ClLookMgr::SetBackGround(int32_t design, const std::string& imageName, LONG widthHimetric,
                              LONG heightHimetric, int32_t position)
{
    Look& look = CurrentLook();
    look.design = design;
    look.position = position;
    // The earlier picture is destroyed here, so a pointer from an earlier GetBackGroundImage must
    // not be used after this call.
    look.image =
        imageName.empty() ? nullptr : std::make_unique<IPicture>(imageName, widthHimetric, heightHimetric);
    // Repaints only when a window is attached and its handle still names a live window.
    if (look.background && look.background->m_hWnd && ::IsWindow(look.background->m_hWnd))
        look.background->Invalidate();
}

ClLoginMgr* ClLoginMgr::Inst()
{
    static ClLoginMgr manager;
    return &manager;
}

void ClLoginMgr::Release()
{
    layer::RecordCall("ClLoginMgr::Release");
}

int32_t ClLoginMgr::GetCurSelectData(int32_t* first, int32_t* second)
{
    // A null out-pointer gives -1003 before the user is looked up.
    if (!first || !second) return -1003;
    auto user = layer::CurrentLedgerUser();
    if (!user) return -1004;
    ClSysUser users;
    // The answer of GetSelectedNo is passed through as the result.
    return users.GetSelectedNo(user->c_str(), first, second);
}
