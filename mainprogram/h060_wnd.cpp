// The version window and its dialog.
#include "h060_wnd.h"

#include <new>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/controls.h>
#include <win32/crt.h>
#include <win32/format.h>

#include "commands/web_pages.h"
#include "service_pack_text.h"

namespace {

constexpr const char* kCopyright = "Copyright (C) 2026 Zamuro Co., Ltd. All rights reserved.";
constexpr COLORREF kLinkColour = RGB(17, 17, 204);
constexpr COLORREF kHoverColour = RGB(239, 119, 47);

// A text cut to `size` - 1 bytes on a character boundary.
std::string Cut(const char* text, size_t size)
{
    std::vector<char> buffer(size, '\0');
    // With _TRUNCATE a longer text is cut to size - 1 bytes and still ends in a NUL, and a null
    // text gives an empty string; for example, a size of 101 keeps at most 100 bytes.
    _snprintf_s(buffer.data(), size, _TRUNCATE, "%s", text ? text : "");
    return buffer.data();
}

}  // namespace

std::string VersionProductText()
{
    std::string product = Cut(ClSysEnvMgr::GetAppPackageName(), 101);
    int32_t subType = ClSysEnvMgr::GetAppPackageSubType();
    // The suffix is added after the cut, so a 100-byte package name with sub-type 0 or 1 comes out
    // longer than 100 bytes.
    if (subType == 0 || subType == 1) product += " LANパック";
    return product;
}

ClH060Dlg::ClH060Dlg(CWnd* parent) : ClType1View(IDD_VERSION, parent)
{
    MapMessage(UM_BROWSERERROR, [this](WPARAM w, LPARAM l) { return OnExecBrowserError(w, l); });
}

void ClH060Dlg::DoDataExchange(CDataExchange* dx)
{
    ClType1View::DoDataExchange(dx);
    DDX_Control(dx, IDC_VERSION_TERMS, termsLink_);
}

BOOL ClH060Dlg::OnInitDialog()
{
    ClBackyardBase::OnInitDialog();
    Init(ParentWindow());
    SetDlgItemText(IDC_VERSION_PRODUCT, VersionProductText().c_str());
    // A size of 21 keeps at most 20 bytes of the version text.
    SetDlgItemText(IDC_VERSION_NUMBER, Cut(ClSysEnvMgr::GetAppVer(), 21).c_str());
    SetDlgItemText(IDC_VERSION_SERVICEPACK, ServicePackText(ReadSupportInfo()).c_str());

    bool clinic = ClSysEnvMgr::GetAppType() == kAppTypeClinic;
    if (clinic) termsLink_.SetWindowText("利用規約を表示");
    // The template's rectangle is turned into client coordinates so that MoveWindow places the
    // link within the dialog. Only its left edge moves, which gives a width of 87 or 123 while the
    // right edge stays put.
    RECT link{};
    termsLink_.GetWindowRect(&link);
    ScreenToClient(&link);
    link.left = link.right - (clinic ? 87 : 123);
    termsLink_.MoveWindow(&link);
    termsLink_.SetUnderline(true);
    termsLink_.SetColours(kLinkColour, kHoverColour);
    // If the folder path cannot be formatted, the link gets an empty URL. Each c_str() temporary
    // lives until SetURL returns.
    termsLink_.SetURL(
        clinic ? TermsPageUrl().c_str()
               : layer::FormatToString("%s%s", ClFileMgr::GetAppFolderPath(4), "products_terms.pdf")
                     .value_or("")
                     .c_str());

    SetDlgItemText(IDC_VERSION_COPYRIGHT, kCopyright);
    return TRUE;
}

LRESULT ClH060Dlg::OnExecBrowserError(WPARAM controlId, LPARAM)
{
    // Only the terms link is handled here. A browser error from any other control is answered with
    // -1 and shows nothing.
    if (controlId != static_cast<WPARAM>(IDC_VERSION_TERMS)) return -1;
    ClMsgMgr::DispMsg(m_hWnd, 10565);
    return 0;
}

CRuntimeClass* ClH060Wnd::GetThisClass()
{
    return layer::CreatableClass<ClH060Wnd, ClType1Wnd>("ClH060Wnd");
}

CRuntimeClass* ClH060Wnd::GetRuntimeClass() const
{
    return GetThisClass();
}

ClH060Wnd::~ClH060Wnd()
{
    delete dialog_;
}

int ClH060Wnd::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIChildWnd::OnCreate(create) == -1) return -1;
    // With nothrow, an allocation failure returns -1, and returning -1 fails the window's
    // creation.
    dialog_ = new (std::nothrow) ClH060Dlg(this);
    if (!dialog_) return -1;
    // DoModal blocks until the dialog ends, so the WM_CLOSE below is posted only after the user
    // has closed it.
    dialog_->DoModal();
    // The window closes once its creation has returned: destroying it
    // inside WM_CREATE would free it under its own creation.
    PostMessage(WM_CLOSE);
    return 0;
}

void ClH060Wnd::OnDestroy()
{
    ClType1Wnd::OnDestroy();
    // The pointer is reset after deleting, so the destructor's later delete finds null and the
    // dialog is not deleted twice.
    delete dialog_;
    dialog_ = nullptr;
}
