// ClCollectDlg: "集約科目対応設定" (template 134), the accounts of one overview
// item. It lists the main accounts of the item's natures (or all accounts,
// box 1031), checks those assigned now, offers bulk checks on the list's
// context menu, and on 設定 replaces the item's account assignments by the
// checked accounts, appended at the end of the list. Every other record of
// the item goes with them (free texts of a default file among them) except
// its derived-key assignments (URIAGEDAKA ...), which the list never shows.
// Results: 1032 after 設定, 1033 after キャンセル or Esc (nothing changed).
// A read of the account set that fails is noted in `readFailure` (the
// sheet's); 設定 then leaves the assignments as they were, since the list
// and the lookups may lack accounts the item holds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <ledgerheart/set_records.h>
#include <mfc/controls.h>
#include <mfc/cstring.h>
#include <mfc/dialog.h>

#include "overview_records.h"

namespace statements::overview {

class ClCollectDlg : public CDialog {
public:
    explicit ClCollectDlg(CWnd* parent = nullptr);

    // Set by the opening page.
    int16_t itemNumber = 0;
    CString heading;
    // The item's account natures, a 0 ending them.
    std::array<uint32_t, 10> natures{};
    AssignList* assignments = nullptr;
    const AssignList* defaults = nullptr;
    int32_t* readFailure = nullptr;

    // The checked-code set, kept as main-account numbers.
    void SyncCheckedCodes(int mode);
    int FillAccountList(const uint32_t* fillNatures);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;

private:
    void OnAllAccounts();
    void OnListRClick(NMHDR* header, LRESULT* result);
    void OnSet();
    void CheckRowsInSet();
    void CheckAllRows(BOOL check);
    bool HasNatures() const { return natures[0] != 0; }
    void NoteRead(int32_t result);

    CButton cancelButton_;
    CButton setButton_;
    CButton allAccountsCheck_;
    CListCtrl list_;
    std::vector<int32_t> checked_;
    std::vector<StKAMOKUINFO> loaded_;
    int32_t failed_ = 0;
};

}  // namespace statements::overview
