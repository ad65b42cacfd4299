// The account selection dialog of an overview item.
#include "collect_dlg.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include <ledgerheart/find_records.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <linkframework/condition_keys.h>
#include <linkframework/core_objects.h>
#include <linkframework/report_frame.h>
#include <mfc/ddx.h>
#include <mfc/menu.h>
#include <win32/message.h>
#include <win32/sjis.h>
#include <win32/window.h>

#include "account_lookup.h"
#include "cal_general_condition.h"
#include "item_files.h"
#include "resource.h"

namespace statements::overview {

namespace {

// Control ids of this dialog's template.
constexpr int IDC_HEADING = 1034;
constexpr int IDC_LIST = 1030;
constexpr int IDC_ALL_ACCOUNTS = 1031;
constexpr int IDC_SET = 1032;
constexpr int IDC_CANCEL_SET = 1033;
// End codes of the dialog, equal to the Set and Cancel button ids: DoModal returns one of them.
constexpr int kSetResult = 1032;
constexpr int kCancelResult = 1033;
// Account codes carry the account number times 10000; dividing gives the number shown and stored,
// so 1230000 gives 123.
constexpr int32_t kMain = 10000;
// Byte limit of a listed name.
constexpr size_t kNameBytes = 50;

// Only nonzero codes that are exact multiples of 10000, with summaryFlag 0 and kind 0, are listed.
bool Eligible(const StKAMOKUINFO& account)
{
    return account.code != 0 && account.code % kMain == 0 && account.summaryFlag == 0 && account.kind == 0;
}

// The name without trailing blanks (half-width and full-width), cut to 50
// bytes on a character boundary. The name is walked from its start: the
// bytes 81 40 at its end are a full-width blank only where 81 starts a
// character, not in "メ@" (83 81 40).
std::string ListName(const StKAMOKUINFO& account)
{
    // strnlen keeps the view inside the array when the name fills it without a terminator.
    const std::string_view name(account.name, strnlen(account.name, sizeof account.name));
    size_t kept = 0;
    for (size_t at = 0; at < name.size();) {
        const std::string_view character = name.substr(at, layer::SjisCharLength(name, at));
        at += character.size();
        // `kept` marks the end of the last character that is not a blank, so "AB" followed by two
        // blanks keeps 2 bytes.
        if (character != " " && character != "\x81\x40") kept = at;
    }
    // The cut to 50 bytes comes after the trim, on a character boundary.
    return CutOnCharacter(std::string(name.substr(0, kept)).c_str(), kNameBytes);
}

// The accounts of the search (natures or, without, all) in its order;
// `result` kOk, or the failure that ended the search.
std::vector<StKAMOKUINFO> SearchAccounts(const uint32_t* natures, int32_t& result)
{
    std::vector<StKAMOKUINFO> found;
    StFINDINFO search[10] = {};
    int conditions = 0;
    // Up to ten natures, ending at the first 0, become equality tests joined by OR; the last one
    // gets the closing link.
    if (natures != nullptr)
        for (; conditions < 10 && natures[conditions] != 0; ++conditions) {
            search[conditions].item = kFindItemNature;
            search[conditions].comparison = kFindEqual;
            search[conditions].width = kFindWidthUnsignedLong;
            // The nature's bits pass unchanged into the signed value field.
            search[conditions].value = static_cast<int32_t>(natures[conditions]);
            search[conditions].link = kFindLinkOr;
        }
    if (conditions > 0) search[conditions - 1].link = kFindLinkLast;
    result = core::WalkAccounts(
        [&](const StKAMOKUINFO& account) {
            if (Eligible(account)) found.push_back(account);
            return true;
        },
        conditions > 0 ? search : nullptr);
    // A failed search lists nothing rather than part of the books.
    if (result != ledgerheart::kOk) found.clear();
    return found;
}

}  // namespace

ClCollectDlg::ClCollectDlg(CWnd* parent) : CDialog(IDD_COLLECT, parent)
{
    MapCommand(IDC_ALL_ACCOUNTS, [this] { OnAllAccounts(); });
    MapCommand(IDC_SET, [this] { OnSet(); });
    // The cancel button ends the dialog through OnCancel with kCancelResult; a right click on the
    // list opens the check menu.
    MapCommand(IDC_CANCEL_SET, [this] { OnCancel(); });
    MapNotify(NM_RCLICK, IDC_LIST, [this](NMHDR* header, LRESULT* result) { OnListRClick(header, result); });
}

void ClCollectDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CANCEL_SET, cancelButton_);
    DDX_Control(dx, IDC_SET, setButton_);
    DDX_Control(dx, IDC_ALL_ACCOUNTS, allAccountsCheck_);
    DDX_Control(dx, IDC_LIST, list_);
    DDX_Text(dx, IDC_HEADING, heading);
}

// Refills the list from a fresh search; row i of the list is always loaded_[i], which every later
// check and read by row index relies on. Returns 1 even when the search failed, and the failure is
// only noted.
int ClCollectDlg::FillAccountList(const uint32_t* fillNatures)
{
    list_.DeleteAllItems();
    int32_t result = ledgerheart::kOk;
    loaded_ = SearchAccounts(fillNatures, result);
    NoteRead(result);
    for (size_t row = 0; row < loaded_.size(); ++row) {
        const int at =
            list_.InsertItem(static_cast<int>(row), std::to_string(loaded_[row].code / kMain).c_str());
        list_.SetItemText(at, 1, ListName(loaded_[row]).c_str());
    }
    return 1;
}

BOOL ClCollectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    list_.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect client;
    list_.GetClientRect(&client);
    const int width = client.Width();
    // The code column gets three fourteenths of the width, rounded down, and the name column the
    // rest: a 280-pixel list splits 60 and 220.
    list_.InsertColumn(0, "コード", LVCFMT_LEFT, 3 * (width / 14));
    list_.InsertColumn(1, "科目名", LVCFMT_LEFT, width - 3 * (width / 14));
    FillAccountList(HasNatures() ? natures.data() : nullptr);

    // If any account assigned to this item is missing from the first list, the all-accounts box is
    // ticked and the list refilled once with every account, so each assigned account can show its
    // tick.
    if (assignments != nullptr) {
        for (const StGAIKMKASSIGN* assignment : *assignments) {
            if (assignment->number != itemNumber) continue;
            StKAMOKUINFO account{};
            int32_t result = ledgerheart::kOk;
            const int32_t code = FindAccountByCodeText(assignment->codeText, &account, &result);
            NoteRead(result);
            // A code text that names no account is skipped.
            if (code < 0) continue;
            const bool listed = std::any_of(loaded_.begin(), loaded_.end(), [&](const StKAMOKUINFO& row) {
                return row.code == account.code;
            });
            if (!listed) {
                allAccountsCheck_.SetCheck(BST_CHECKED);
                FillAccountList(nullptr);
                break;
            }
        }
        // Ticks the row of each assigned account, matched by full code text.
        for (const StGAIKMKASSIGN* assignment : *assignments) {
            if (assignment->number != itemNumber) continue;
            for (size_t row = 0; row < loaded_.size(); ++row)
                if (CodeTextOf(&loaded_[row]) == assignment->codeText) {
                    list_.SetCheck(static_cast<int>(row), TRUE);
                    break;
                }
        }
    }
    // Seeds checked_ from the ticks just set.
    SyncCheckedCodes(1);
    return TRUE;
}

// checked_ holds account numbers, while the list's ticks show only the visible part of them; mode
// 0 loads the item's default accounts, 1 merges the visible ticks in, 2 takes every eligible
// account, and any other mode clears it.
void ClCollectDlg::SyncCheckedCodes(int mode)
{
    switch (mode) {
        case 0:
            checked_.clear();
            if (defaults != nullptr)
                for (const StGAIKMKASSIGN* assignment : *defaults) {
                    if (assignment->number != itemNumber) continue;
                    int32_t result = ledgerheart::kOk;
                    const int32_t code = FindAccountByCodeText(assignment->codeText, nullptr, &result);
                    NoteRead(result);
                    // Only a positive code joins, so a failed lookup adds nothing.
                    if (code > 0) checked_.push_back(code / kMain);
                }
            break;
        case 1:
            // Each visible number is removed first and added back only if ticked, so the numbers
            // of hidden accounts keep their state across list refills.
            for (size_t row = 0; row < loaded_.size(); ++row) {
                const int32_t number = loaded_[row].code / kMain;
                checked_.erase(std::remove(checked_.begin(), checked_.end(), number), checked_.end());
                if (list_.GetCheck(static_cast<int>(row))) checked_.push_back(number);
            }
            break;
        case 2: {
            checked_.clear();
            int32_t result = ledgerheart::kOk;
            for (const StKAMOKUINFO& account : SearchAccounts(nullptr, result))
                checked_.push_back(account.code / kMain);
            NoteRead(result);
            break;
        }
        default:
            checked_.clear();
            break;
    }
}

// Only adds ticks and never clears them, so callers start from a fresh list or one just cleared.
void ClCollectDlg::CheckRowsInSet()
{
    for (size_t row = 0; row < loaded_.size(); ++row)
        if (std::find(checked_.begin(), checked_.end(), loaded_[row].code / kMain) != checked_.end())
            list_.SetCheck(static_cast<int>(row), TRUE);
}

void ClCollectDlg::CheckAllRows(BOOL check)
{
    for (size_t row = 0; row < loaded_.size(); ++row) list_.SetCheck(static_cast<int>(row), check);
}

// Saves the visible ticks, refills the list for the box's new state (all accounts also when the
// item has no natures) and restores the ticks from checked_, so an account ticked and then hidden
// comes back ticked.
void ClCollectDlg::OnAllAccounts()
{
    SyncCheckedCodes(1);
    FillAccountList(allAccountsCheck_.GetCheck() == BST_CHECKED || !HasNatures() ? nullptr : natures.data());
    CheckRowsInSet();
}

void ClCollectDlg::OnListRClick(NMHDR*, LRESULT* result)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, "デフォルトのチェック状態に戻す");
    menu.AppendMenu(MF_STRING, 2, "表示されている科目を全てチェック");
    menu.AppendMenu(MF_STRING, 3, "表示されている科目のチェックを全てはずす");
    menu.AppendMenu(MF_STRING, 4, "全ての科目をチェック");
    menu.AppendMenu(MF_STRING, 5, "全ての科目のチェックをはずす");
    POINT at{};
    GetCursorPos(&at);
    // With TPM_RETURNCMD the call returns the chosen entry, 0 when the menu is dismissed, instead
    // of sending a command.
    switch (menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this)) {
        // 1 resets the ticks to the item's defaults; 2 and 3 tick or clear the visible rows only,
        // keeping hidden accounts' state; 4 shows and ticks every account; 5 clears every tick,
        // hidden accounts included.
        case 1:
            CheckAllRows(FALSE);
            SyncCheckedCodes(0);
            CheckRowsInSet();
            break;
        case 2:
            CheckAllRows(TRUE);
            SyncCheckedCodes(1);
            break;
        case 3:
            CheckAllRows(FALSE);
            SyncCheckedCodes(1);
            break;
        case 4:
            allAccountsCheck_.SetCheck(BST_CHECKED);
            FillAccountList(nullptr);
            CheckAllRows(TRUE);
            SyncCheckedCodes(2);
            break;
        case 5:
            CheckAllRows(FALSE);
            SyncCheckedCodes(3);
            break;
        default:
            break;
    }
    if (result != nullptr) *result = 0;
}

void ClCollectDlg::OnCancel()
{
    EndDialog(kCancelResult);
}

// Keeps the first failure in failed_, and also in the sheet's shared code if that is still kOk, so
// the earliest failure wins.
void ClCollectDlg::NoteRead(int32_t result)
{
    if (result == ledgerheart::kOk) return;
    if (failed_ == ledgerheart::kOk) failed_ = result;
    if (readFailure != nullptr && *readFailure == ledgerheart::kOk) *readFailure = result;
}

void ClCollectDlg::OnSet()
{
    if (assignments != nullptr) {
        // Picks up the last ticks before the new records are built.
        SyncCheckedCodes(1);
        AssignList chosen;
        for (int32_t number : checked_) {
            StKAMOKUINFO account{};
            const int32_t result = LookUpAccount(number, &account);
            // A number the books hold no account for (a five-digit one is
            // read as an account and its sub-account) leaves the item; only
            // a failed read keeps the item's records as they were.
            if (result == ledgerheart::kEndOfData) continue;
            NoteRead(result);
            if (result != ledgerheart::kOk) continue;
            // A null from NewAssignment leaves that account out.
            if (StGAIKMKASSIGN* assignment = NewAssignment(itemNumber, CodeTextOf(&account).c_str()))
                chosen.push_back(assignment);
        }
        // Accounts the books could not show would be dropped from the item:
        // its records stay as they were.
        if (failed_ != ledgerheart::kOk) {
            // failed_ holds any read failure since the dialog opened, not only those of this loop,
            // so a failure while filling the list also keeps the item's records; the new records
            // are freed.
            FreeAssignments(chosen);
            EndDialog(kSetResult);
            return;
        }
        // Every record of the item goes but its derived keys, which this
        // list never shows.
        for (auto at = assignments->begin(); at != assignments->end();) {
            if ((*at)->number == itemNumber && !IsDerivedKey((*at)->codeText)) {
                // Each removed record is deleted here, since the list holds its records by raw
                // pointer.
                delete *at;
                at = assignments->erase(at);
            } else {
                ++at;
            }
        }
        // splice moves the new records to the end without copying and leaves `chosen` empty.
        assignments->splice(assignments->end(), chosen);
    }
    EndDialog(kSetResult);
}

BOOL ClCollectDlg::PreTranslateMessage(MSG* msg)
{
    // The stops are built only when a key needs them, from the controls as they stand then.
    const auto stops = [this] {
        return std::vector<StEnterStop>{
            {{&list_}},
            {{&allAccountsCheck_}},
            {{&setButton_}, [this] { OnSet(); }},
        };
    };
    // A key the shared handler takes ends here, and OnSet is the action it is given to set the
    // item.
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnSet(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

}  // namespace statements::overview
