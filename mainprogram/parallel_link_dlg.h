// ClParallelLinkDlg: the parallel-link switch (dialog 2408). While it stands
// with the permission given, link components may connect to the data: the
// open data set is released, the management database is copied into
// "LDMNG\" beside it, and the host mapping names the copy. The permission
// ends with the button or with the dialog, never while a component holds
// the guest mapping.
#pragma once

#include <cstdint>
#include <memory>

#include <sharedground/type1_view.h>
#include <windowkit/sub_static_ex.h>

#include "parallel_link_host.h"

inline constexpr UINT IDD_PARALLEL_LINK = 2408;
inline constexpr int IDC_PLINK_NOTICE = 131;
inline constexpr int IDC_PLINK_STATE = 132;
inline constexpr int IDC_PLINK_GUIDE = 133;

// States: 0 not allowed (start), 1 allowed.
// Withdrawal: every step runs even when one fails; the state is then 0 and
// the first failure is shown, so a failed step never leaves the dialog
// saying the permission stands when its copy or mapping is half gone.
// Errors: each private step answers 0 or a code recorded with SetLastError
// ("ParallelLinkDlg"): -1000, -1001, -1003, -1004, -10200 (a folder cannot
// be listed), -10204 (a copy, deletion or removal failed), or the data
// manager's code.
class ClParallelLinkDlg : public ClType1View {
public:
    // `commandFlag` 1: the closing is written to the operation log.
    ClParallelLinkDlg(CWnd* parent, int32_t commandFlag);
    ~ClParallelLinkDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int32_t State() const { return state_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int32_t _ChangeCtrlText();
    void _ToggleMode();
    int32_t _DoLink();
    int32_t _DoHalt();
    int32_t _CancelSelectedState();
    int32_t _RestoreSelectedState();
    int32_t _CopyMngDB(char* out);
    int32_t _GetOrgMngDBPath(char* out);
    int32_t _GetTmpMngDBDir(char* out);
    int32_t _DeleteTmpFolder();
    int32_t _DeleteFolder(const char* path);
    int32_t _AppendFname(char* path, int32_t size, const char* name);
    int32_t _AppendSubFolderName(char* path, int32_t size, const char* name);
    // The colours the dialog draws its controls in: the state line red.
    void OnCtlColor();
    // A withdrawal that failed: the state becomes 0 and the failure is shown.
    void HaltFailed(int32_t code);

    int32_t state_ = 0;
    int32_t selectedFirst_ = 0;
    int32_t selectedSecond_ = -1;
    int32_t commandFlag_ = 0;
    std::unique_ptr<ClParallelLinkHost> host_;
    ClSubStaticEx notice_;
};
