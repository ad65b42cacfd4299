// The backup-at-exit notice and its dialog template.
#include "end_backup_msg_dlg.h"

#include <folderwarden/file_mgr.h>
#include <ledgerheart/user_records.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <services/kivo_hpr.h>
#include <services/text_replace.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>

#include <string>

#include <mfc/menu.h>
#include <mfc/resources.h>
#include <win32/bstr.h>
#include <win32/controls.h>
#include <win32/cursor.h>
#include <win32/format.h>
#include <win32/menu.h>
#include <win32/message.h>
#include <win32/profile.h>
#include <win32/version.h>
#include <win32/window.h>
#include <win32/window_host.h>

#include "commands/web_pages.h"

namespace {

// Dialog units; RemoveShareArea later shrinks the window by 100 pixels.
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 215;

// Ids 123 to 127 form the share area and are hidden as one range by RemoveShareArea, so any
// control given an id in that range is hidden with them.
const layer::DialogControlResource kEndBackupControls[] = {
    {IDC_EBM_ICON, "Static", "", SS_ICON, 10, 10, 20, 20},
    {IDC_EBM_TEXT, "Static", "", SS_LEFT, 40, 10, 250, 60},
    {IDC_EBM_FRAME, "Static", "", SS_LEFT, 10, 75, 280, 90},
    {IDC_EBM_SHARE, "Button", "バックアップデータを「ザムロ\nクラウドキープ」にも保存する(&U)",
     BS_AUTOCHECKBOX | WS_TABSTOP, 20, 80, 160, 20},
    {IDC_EBM_TIP, "Static", "", SS_LEFT, 185, 80, 12, 12},
    {IDC_EBM_LOGO, "Button", "", BS_PUSHBUTTON, 200, 80, 80, 24},
    {IDC_EBM_CAPACITY_LABEL, "Static", "データ容量：", SS_LEFT, 20, 110, 50, 10},
    {IDC_EBM_CAPACITY, "Static", "", SS_LEFT, 75, 110, 200, 10},
    {IDC_EBM_LINK, "Static", "⇒ファイルを削除して空き容量を増やすには、ここをクリック", SS_LEFT, 20, 130, 260,
     10},
    {IDC_EBM_NOT_AGAIN, "Button", "次回からこの確認メッセージを表示しない(&L)", BS_AUTOCHECKBOX | WS_TABSTOP,
     10, 175, 200, 12},
    {IDC_EBM_OK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 230, 195, 60, 16},
};

const layer::DialogResource kEndBackupDialog[] = {
    {IDD_END_BACKUP_MSG, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, kDialogWidth, kDialogHeight, kEndBackupControls},
};

// The data bank's logo on button 124, a file beside the program.
const layer::BitmapResource kEndBackupBitmaps[] = {
    {kCloudkeepLogoBitmap, "Cloudkeep.bmp"},
};

// The template and the logo live with the class: whatever links the notice
// has them.
const layer::ResourceRegistration kRegistration({}, kEndBackupDialog, kEndBackupBitmaps);

// The task record that keeps the share choice; value1 of 1 means share.
constexpr const char* kShareTaskCode = "F090";
// The numbers F12 and Esc are registered under.
constexpr int32_t kOkKey = 1;
constexpr int32_t kSeenKey = 2;
// The same application file 22 that CloudLoginAddress reads.
constexpr int kCloudkeepIniFile = 22;

// The user's backup-at-exit setting is 0 or 3 (a hidden backup).
int SavesShareOnOk()
{
    // A missing user, or a GetUserEnv that fails, gives 0, and the share area is then removed.
    ClSysUser* user = ClDataMgr::Inst()->GetSysUserObject();
    StRYKINFO environment{};
    if (!user || user->GetUserEnv(&environment) != 0) return 0;
    return environment.BackupType == 0 || environment.BackupType == 3 ? 1 : 0;
}

std::string LoginPageUrl()
{
    char url[512] = {};
    ::GetPrivateProfileStringA("URL", "LOGINPAGE", "about:blank", url, sizeof url,
                               ClFileMgr::GetAppFilePath(kCloudkeepIniFile, 0));
    return url;
}

// Windows NT from major version 5 on has the hand cursor.
bool HasHandCursor()
{
    // GetVersionExA fails unless dwOSVersionInfoSize is set; a failure leaves the arrow cursor.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion > 4;
}

}  // namespace

const char* const ClEndBackupMsgDlg::l_ToolTipMsg[1] = {
    "出力されたバックアップファイルを「ザムロクラウドキープ」へ保存することができます。\n"
    "「ザムロクラウドキープ」へ保存したバックアップファイルは、ネットワークが繋がって\n"
    "いる環境であれば、いつでも・どこでも取り出すことが可能です。",
};

// saveShareOnOk_ is fixed here from the user's setting and is not read again.
ClEndBackupMsgDlg::ClEndBackupMsgDlg(CWnd* parent)
    : ClType1View(IDD_END_BACKUP_MSG, parent), saveShareOnOk_(SavesShareOnOk())
{
    MapCommand(IDC_EBM_OK, [this] { OnOkBtn(); });
    MapCommand(IDC_EBM_NOT_AGAIN, [this] { OnNextDispBtn(); });
    MapCommand(IDC_EBM_SHARE, [this] { OnShareChk(); });
    MapCommand(IDC_EBM_LOGO, [this] {
        // The logo does nothing until AttachKivoHpr has given a client.
        if (client_) client_->OpenAdvertisingPage();
    });
    // F12 ends the notice as OK does; Esc and the swallowed close as seen.
    MapCommand(IDCANCEL, [this] { EndDialog(IDCANCEL); });
    // Answering 0 to WM_CLOSE means neither the title bar nor Alt+F4 can end the notice without OK
    // or Esc.
    MapMessage(WM_CLOSE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    MapMessage(WM_SETCURSOR, [this](WPARAM w, LPARAM l) { return OnSetCursor(w, l); });
}

void ClEndBackupMsgDlg::DoDataExchange(CDataExchange* dx)
{
    ClType1View::DoDataExchange(dx);
    // Binds link_ to control 127; the later m_hWnd checks guard against a link that is not yet
    // bound.
    DDX_Control(dx, IDC_EBM_LINK, link_);
}

LRESULT ClEndBackupMsgDlg::OnSetCursor(WPARAM window, LPARAM)
{
    CWnd* logo = GetDlgItem(IDC_EBM_LOGO);
    // Only the logo button gets the special cursor; any other window takes the default handling.
    if (!logo || HWND(static_cast<uint32_t>(window)) != logo->m_hWnd) return Default();
    ::SetCursor(::LoadCursorA(HINSTANCE(), HasHandCursor() ? IDC_HAND : IDC_ARROW));
    // Answering 1 stops the default handling, so the hand or arrow that was set stays.
    return 1;
}

void ClEndBackupMsgDlg::SetDlgIconStyle(const char* icon)
{
    // Must be called before the dialog opens, because CreateCtrl gives the icon to control 104
    // only once and loads the information icon only when none was chosen.
    icon_ = ::LoadIconA(HINSTANCE(), icon);
}

BOOL ClEndBackupMsgDlg::OnInitDialog()
{
    // The notice comes at exit, so it is raised and brought to the foreground. The keys and the
    // client's owner are set before CreateCtrl, whose share setup may log in.
    ClBackyardBase::OnInitDialog();
    BringWindowToTop();
    SetForegroundWindow();
    Init(ParentWindow());
    RegistKey(VK_F12, kOkKey);
    RegistKey(VK_ESCAPE, kSeenKey);
    if (client_) client_->SetOwner(this);
    // A non-zero answer shows -1006 and ends the notice as IDCANCEL.
    if (CreateCtrl() != 0) {
        ClMsgMgr::DispMsg(m_hWnd, -1006);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

BOOL ClEndBackupMsgDlg::OnRegistKey(int32_t key)
{
    // F12 goes through OnOkBtn, so the share choice may be saved; Esc ends without saving; any
    // other key answers FALSE.
    if (key == kOkKey) {
        OnOkBtn();
        return TRUE;
    }
    if (key == kSeenKey) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

BOOL ClEndBackupMsgDlg::PreTranslateMessage(MSG* message)
{
    bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    // Alt+F4 arrives as WM_SYSKEYDOWN with Alt held (high bit 0x8000); returning TRUE drops it
    // before the dialog sees it.
    if (keyDown && message->wParam == VK_F4 && (::GetKeyState(VK_MENU) & 0x8000)) return TRUE;
    return ClType1View::PreTranslateMessage(message);
}

long ClEndBackupMsgDlg::CreateCtrl()
{
    SetWindowText(ClSysEnvMgr::GetAppPackageNameVersionLess());
    char text[1024] = {};
    ClMsgMgr::GetMsgString(10013, text, sizeof text);
    // Message 10013's placeholder is replaced by the package name within the 1024-byte buffer.
    ReplaceAll("APPDEF_DEFPACKAGENAME", ClSysEnvMgr::GetAppPackageName(), text, sizeof text);
    SetDlgItemText(IDC_EBM_TEXT, text);
    if (!icon_) icon_ = ::LoadIconA(HINSTANCE(), IDI_INFORMATION);
    if (CWnd* iconControl = GetDlgItem(IDC_EBM_ICON))
        iconControl->SendMessage(STM_SETICON, static_cast<WPARAM>(icon_.value));
    if (CWnd* logo = GetDlgItem(IDC_EBM_LOGO))
        layer::SetWindowImage(logo->m_hWnd, layer::FindBitmapResource(kCloudkeepLogoBitmap).value_or(""));
    if (tips_.Init(this) == 0) tips_.AddTip(GetDlgItem(IDC_EBM_TIP), l_ToolTipMsg[0]);
    if (CMenu* systemMenu = GetSystemMenu(FALSE))
        systemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // Example: backup type 3, type not 5, package mode 0 and the default task 14 keep the area;
    // task 19 removes it.
    bool keepArea = saveShareOnOk_ && ClSysEnvMgr::GetAppType() != kAppTypeClinic &&
                    ClSysEnvMgr::GetAppPackageMode() != 1 && backupTask_ != 19;
    if (keepArea) {
        _InitShare();
        // In package style 1 _InitShare disables the box, so shareOffered_ stays 0 and OK saves
        // nothing.
        shareOffered_ = ClSysEnvMgr::GetAppPackageStyle() != 1 ? 1 : 0;
    } else {
        RemoveShareArea();
    }
    // Resets the last error, so a -1000 left by _InitKivoHpr during the share setup does not
    // outlast CreateCtrl.
    ClMsgMgr::SetLastError(0, __FILE__, __LINE__);
    return 0;
}

void ClEndBackupMsgDlg::RemoveShareArea()
{
    if (CWnd* ok = GetDlgItem(IDC_EBM_OK)) {
        RECT place;
        ok->GetWindowRect(&place);
        ScreenToClient(&place);
        // The OK button keeps its size and only moves up into the space left by the share area.
        ok->MoveWindow(230, 95, place.right - place.left, place.bottom - place.top);
    }
    RECT frame;
    GetWindowRect(&frame);
    MoveWindow(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top - 100);
    // A removed area answers 0 from GetShareChk, whatever SetShareChk set.
    shareChoice_ = 0;
    if (CWnd* box = GetDlgItem(IDC_EBM_FRAME)) box->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_EBM_SHARE, BST_UNCHECKED);
    if (CWnd* share = GetDlgItem(IDC_EBM_SHARE)) {
        share->ShowWindow(SW_HIDE);
        share->EnableWindow(FALSE);
    }
    for (int id = IDC_EBM_TIP; id <= IDC_EBM_LINK; ++id)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

int ClEndBackupMsgDlg::_InitKivoHpr()
{
    if (!client_) return 0;
    // Init is called only while the client is not yet initialised. A failure shows -1000 and
    // answers 0; with no client at all it answers 0 without a message.
    if (client_->IsInitialized() || client_->Init()) return 1;
    ClMsgMgr::SetLastError(-1000, __FILE__, __LINE__);
    ClMsgMgr::DispMsg(m_hWnd, -1000);
    return 0;
}

void ClEndBackupMsgDlg::_InitShare()
{
    // In package style 1 the choice is forced to 0 and the controls stay visible but disabled, so
    // OnShareChk never runs for them.
    if (ClSysEnvMgr::GetAppPackageStyle() == 1) {
        shareChoice_ = 0;
        for (int id : {IDC_EBM_SHARE, IDC_EBM_CAPACITY_LABEL, IDC_EBM_CAPACITY, IDC_EBM_LINK})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    } else if (_InitKivoHpr()) {
        try {
            KivoTaskRecord record = client_->GetTaskRecord(kShareTaskCode);
            // A record with a code sets the box (value1 1 checks it, any other value clears it);
            // with no record the value from SetShareChk stands.
            if (record.code) shareChoice_ = record.value1 == 1 ? 1 : 0;
        } catch (const ComError&) {
            // No record: the preset choice stands.
        }
    }
    CheckDlgButton(IDC_EBM_SHARE, shareChoice_ ? BST_CHECKED : BST_UNCHECKED);
    SetCapacity();
}

std::string ClEndBackupMsgDlg::CapacityText(const _CDecimal& usedBytes, const _CDecimal& totalBytes)
{
    _CDecimal usedMb(usedBytes);
    _CDecimal totalMb(totalBytes);
    // Bytes become MB by dividing by 1048576 (1024 x 1024). Example: used 52428800 and total
    // 1073741824 give "50.0MB / 1024MB [ 4.9%を使用中 ]".
    usedMb.DivideAssignLong(1048576);
    totalMb.DivideAssignLong(1048576);
    double used = usedMb.GetDouble();
    double total = totalMb.GetDouble();
    // Requiring both values to be above 0 keeps a zero total from being a divisor.
    double percent = used > 0 && total > 0 ? used / total * 100.0 : 0.0;
    return layer::FormatToString("%0.1fMB / %dMB [ %0.1f%%を使用中 ]", used, totalMb.GetLong(), percent)
        .value_or("-MB / -MB");
}

void ClEndBackupMsgDlg::SetCapacity()
{
    // The box is set again because OnShareChk also calls this; the capacity goes back to the
    // placeholder first, so a failed login shows "-MB / -MB".
    CheckDlgButton(IDC_EBM_SHARE, shareChoice_ ? BST_CHECKED : BST_UNCHECKED);
    capacity_ = "-MB / -MB";
    if (shareChoice_) {
        // An address from the file that is no web page is not offered.
        std::string url = LoginPageUrl();
        bool openable = IsOpenableAddress(url);
        link_.SetURL(openable ? url.c_str() : "");
        if (link_.m_hWnd) link_.EnableWindow(openable ? TRUE : FALSE);
        if (_InitKivoHpr()) {
            // Interaction is set to 0 only around Login and back to 1 afterwards; the capacity is
            // shown only when the login and both capacity queries succeed.
            client_->SetLoginRequired(1);
            client_->SetInteraction(0);
            int loggedIn = client_->Login(0, 0);
            client_->SetInteraction(1);
            _CDecimal total;
            _CDecimal used;
            if (loggedIn && client_->GetTotalCapacity(&total) && client_->GetUsedCapacity(&used))
                capacity_ = CapacityText(used, total).c_str();
        }
    } else if (link_.m_hWnd) {
        link_.EnableWindow(FALSE);
    }
    SetDlgItemText(IDC_EBM_CAPACITY, capacity_);
}

void ClEndBackupMsgDlg::_SaveShareChk()
{
    if (!_InitKivoHpr()) return;
    try {
        // The write starts from the stored record, so only its code and value1 change in what is
        // written back.
        KivoTaskRecord record = client_->GetTaskRecord(kShareTaskCode);
        record.code = kShareTaskCode;
        record.value1 = shareChoice_ == 1 ? 1 : 0;
        client_->SetTaskRecord(record);
        client_->SaveSettings(0);
    } catch (const ComError&) {
        // Not saved: the notice still ends.
    }
}

void ClEndBackupMsgDlg::OnOkBtn()
{
    // Only a notice that kept and enabled the box writes the choice; a removed area or package
    // style 1 writes nothing.
    if (saveShareOnOk_ && shareOffered_) _SaveShareChk();
    // IDYES for OK and IDCANCEL for Esc let the caller tell the two endings apart.
    EndDialog(IDYES);
}

void ClEndBackupMsgDlg::OnNextDispBtn()
{
    // Follows the box on each click; the caller reads it through GetDispMsgNextTime after the
    // dialog ends.
    notAgain_ = IsDlgButtonChecked(IDC_EBM_NOT_AGAIN) == BST_CHECKED ? 1 : 0;
}

void ClEndBackupMsgDlg::OnShareChk()
{
    CWnd* share = GetDlgItem(IDC_EBM_SHARE);
    // A hidden box belongs to a removed share area, and its clicks are ignored.
    if (!share || !share->IsWindowVisible()) return;
    shareChoice_ = IsDlgButtonChecked(IDC_EBM_SHARE) == BST_CHECKED ? 1 : 0;
    // Each toggle runs SetCapacity again, so checking the box logs in and asks for the capacities
    // anew.
    SetCapacity();
}
