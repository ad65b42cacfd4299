// Members in: account_collection.cpp, general_ledger_collection.cpp,
// notes_source.cpp.
//
// ClaListofItems: the collector of the corporation-tax export. It turns the
// account sums of the chosen months into the account item list, records the
// accounts whose general ledger is to be written, and reads the saved notes.
//
// One instance lives for one run: built after the condition dialog, given its
// links (progress dialog, the two lists, the ledger flag), asked once to
// collect, then used as the source of the notes and of the ledger lines while
// the file is written, and destroyed at the end of the run.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/save_classes.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/sum_records.h>
#include <mfc/cstring.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "account_items.h"
#include "ledger_date_text.h"
#include "ledger_line_list.h"

class ClIndicator;

namespace corptax {

class ClaListofItems {
public:
    ClaListofItems();
    virtual ~ClaListofItems();
    ClaListofItems(const ClaListofItems&) = delete;
    ClaListofItems& operator=(const ClaListofItems&) = delete;

    // 1 collected, 0 failed (the items appended before a failure stay). The
    // tax-included flag selects the tax-included sum columns. Throws the
    // decimal's int -1 when an opening plus a movement reaches 10^14 yen.
    int32_t CollectAccounts(int32_t taxIncluded, const StFINDINFO* condition, const StDATAINFO* dataSet);

    // 1 and the account master record when the account set holds the code (a
    // code below 10000 is an account number), else 0.
    int32_t FindAccount(int32_t code, StKAMOKUINFO* account);

    // An account of the master with its name as a ledger line's field holds
    // it (cut to 30 bytes, zero-filled).
    struct MasterAccount {
        StKAMOKUINFO record;
        char lineName[31];
    };
    // The account of the code as FindAccount finds it, without a copy; null
    // when there is none. Valid while the collector lives.
    const MasterAccount* AccountOf(int32_t code);

    // Records the account's ledger in the general-ledger list, unless the
    // account gets none; its lines are read while the file is written. 1.
    int32_t CollectLedger(int32_t taxIncluded, const StDATAINFO* dataSet, const StFINDINFO* condition,
                          StKAMOKUSUMINFO sums);

    // The saved statement texts (kind 0 notes settings, 100 notes input
    // settings, 1000 notes body): 1 with a text the caller frees with
    // CoTaskMemFree, 0 without (text null).
    int32_t GetStatementsText(int16_t kind, char** text, int32_t* length);
    int32_t IsNotesOn();
    int32_t IsNotesInputOn();
    void GetNoteFlags(uint8_t* flags);
    // Always 1; the body is empty when it cannot be read.
    int32_t GetNotesBody(CString& body);
    // True once a saved text could not be read (one never saved is no
    // failure): the notes of the books are then not known.
    bool NotesUnreadable() const { return notesUnreadable_; }

    // The progress position the collection reached, for the report frame.
    int16_t ProgressPosition() const { return static_cast<int16_t>(position_); }

    // Links set by the run right after construction.
    ClIndicator* progress = nullptr;
    AccountItemList* accountItems = nullptr;
    LedgerLineList* ledgerLines = nullptr;
    int32_t ledgerFlag = 0;

private:
    friend class LedgerWalk;

    // Reads the account master once: 0, or the result of the read that
    // failed (then every later call answers it again).
    int32_t LoadAccountMaster();

    double position_ = 0.0;
    double step_ = 1.0;
    ClRuleMotocho* ledgerRule_ = nullptr;
    ClSaveKessansho* notesSource_ = nullptr;
    bool notesUnreadable_ = false;
    uint32_t linkBlock_[3] = {};
    StMOTOCHOHYOJIINFO display_{};

    LedgerDateText dates_;
    // The first and last dates of the months the ledgers were last asked for.
    struct LedgerDates {
        bool known;
        int16_t startIndex, endIndex;
        int32_t first, last;
    };
    LedgerDates ledgerDates_{};
    // The account master, read once: the ledger looks up two names per line.
    bool masterLoaded_ = false;
    int32_t masterResult_ = 0;
    std::unordered_map<int32_t, MasterAccount> master_;
    static constexpr int32_t kNumberedAccounts = 100000;
    std::vector<const MasterAccount*> mainByNumber_;  // null where none
};

}  // namespace corptax
