// ClEndBackupMsgDlg: the notice before the backup at exit (dialog 101). It
// tells that a backup follows, may offer to keep the backup in the cloud
// data bank as well (the share box, with the used and total capacity and a
// link to the service's login page), and offers not to show the notice
// again. It is left with OK, F12 or Esc only: its Close item is greyed and
// Alt+F4 is swallowed.
// The share area is removed unless the user's backup setting is 0 or 3,
// the program is not of type 5, the package mode is not 1 and the backup
// task is not 19; only a notice that showed the box has a choice to save
// (ShareOffered).
// Control 104 shows the system icon SetDlgIconStyle chose, the information
// icon when none was chosen.
// The login-page link (127) takes its address from "Cloudkeep.ini" only when
// it is an https:// address or "about:blank"; any other leaves the link
// without address and disabled. The tool tip of control 123 explains the
// share; the service logo (124, bitmap 2407) shows the hand under the mouse.
#pragma once

#include <cstdint>
#include <string>

#include <decimal/decimal.h>
#include <mfc/cstring.h>
#include <sharedground/tool_tip_mgr.h>
#include <sharedground/type1_view.h>
#include <windowkit/hyper_link.h>

class ClKivoHpr;

inline constexpr UINT IDD_END_BACKUP_MSG = 101;
inline constexpr int IDC_EBM_NOT_AGAIN = 102;
inline constexpr int IDC_EBM_OK = 103;
inline constexpr int IDC_EBM_ICON = 104;
inline constexpr int IDC_EBM_TEXT = 105;
inline constexpr int IDC_EBM_SHARE = 122;
inline constexpr int IDC_EBM_TIP = 123;
inline constexpr int IDC_EBM_LOGO = 124;
inline constexpr int IDC_EBM_CAPACITY_LABEL = 125;
inline constexpr int IDC_EBM_CAPACITY = 126;
inline constexpr int IDC_EBM_LINK = 127;
inline constexpr int IDC_EBM_FRAME = 128;
// The data bank's logo that button 124 shows.
inline constexpr UINT kCloudkeepLogoBitmap = 2407;

class ClEndBackupMsgDlg : public ClType1View {
public:
    explicit ClEndBackupMsgDlg(CWnd* parent);

    // A system icon by its id (IDI_WARNING, ...): shown in control 104.
    void SetDlgIconStyle(const char* icon);
    void SetShareChk(int share) { shareChoice_ = share; }
    void AttachKivoHpr(ClKivoHpr* client) { client_ = client; }
    // The backup task the notice comes before (19 never offers the share).
    void SetBackupTask(int32_t task) { backupTask_ = task; }
    int GetDispMsgNextTime() const { return notAgain_; }
    int GetShareChk() const { return shareChoice_; }
    // 1 when the share box was shown and usable.
    int ShareOffered() const { return shareOffered_; }
    const CString& CapacityText() const { return capacity_; }
    const std::string& LinkUrl() const { return link_.GetURL(); }
    // The text of the tool tip of control 123.
    static const char* const l_ToolTipMsg[1];

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    long CreateCtrl();
    void SetCapacity();

    // "%0.1fMB / %dMB [ %0.1f%%を使用中 ]" of used and total bytes, each
    // taken in MB to four decimals; the percent is used / total x 100 of
    // those, 0 unless both are above 0, and the total shows its whole MB.
    static std::string CapacityText(const _CDecimal& usedBytes, const _CDecimal& totalBytes);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // F12 ends the notice as OK does, Esc as seen (IDCANCEL).
    BOOL OnRegistKey(int32_t key) override;

private:
    int _InitKivoHpr();
    void _InitShare();
    void _SaveShareChk();
    void RemoveShareArea();
    void OnOkBtn();
    void OnNextDispBtn();
    void OnShareChk();
    LRESULT OnSetCursor(WPARAM window, LPARAM hitAndMessage);

    CString capacity_ = "-MB / -MB";
    ClHyperLink link_;
    ClToolTipMgr tips_;
    HICON icon_;
    int notAgain_ = 0;
    int shareChoice_ = 0;
    ClKivoHpr* client_ = nullptr;
    int saveShareOnOk_ = 0;
    int32_t backupTask_ = 14;
    int shareOffered_ = 0;
};
