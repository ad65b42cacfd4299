// The set classes of the bookkeeping core: the data sets of the management
// database, and the accounts, departments, consumption-tax settings and eras
// of a data set, walked with the cursor protocol.
//
// Protocol: GetCursor(&c) -> Ready(c) (or ReadyCursor) -> Walk/WalkFind until
// non-zero (0 = a record, 5000 = end) -> ReleaseCursor(c). Cursors are private
// to the set object; an unknown cursor answers -1003, one not readied -1004.
// A set works on the data set of its last SetCurDataID, else on the current
// user's selected data set at the time of the call. Failures are returned,
// never thrown; nothing here shows a message.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClSetMgr;
class ClLgrPeriod;

class ClSetBase {
public:
    ClSetBase();
    virtual ~ClSetBase();
    ClSetBase(const ClSetBase&) = delete;
    ClSetBase& operator=(const ClSetBase&) = delete;

    int32_t AttachSetMgr(ClSetMgr* setMgr);
    // 16-byte binary id from the head of StDATAINFO.
    int32_t SetCurDataID(const void* dataId);

    int32_t GetCursor(uint32_t* cursor);
    int32_t Ready(uint32_t cursor);
    int32_t ReadyCursor(uint32_t cursor);
    int32_t ReleaseCursor(uint32_t cursor);

protected:
    // The walk of one cursor. A set of many records may put off loading them
    // until the cursor's first walk (LoadsAtFirstWalk), so that a search for
    // one record can read that record alone: it then delivers the record and
    // notes its order key in `resumeAfter`, and a later walk of the cursor
    // loads the records after that key, as if all had been loaded at first.
    // Such a cursor keeps the data set it was readied on (`dataId`), where
    // the records would have been loaded from.
    struct Cursor {
        bool ready = false;
        bool loaded = false;
        size_t next = 0;
        std::vector<std::string> records;
        std::string dataId;
        std::optional<int64_t> resumeAfter;
    };

    // The records a cursor walks, in walk order, loaded when it is readied.
    virtual int32_t LoadRecords(std::vector<std::string>& records) = 0;
    // Whether the set puts off loading; Ready then only fixes the data set.
    virtual bool LoadsAtFirstWalk() const { return false; }
    // For a set that puts off loading: the records of the data set after the
    // order key `after` (all of them without one).
    virtual int32_t LoadRecordsAfter(const std::string& dataId, std::optional<int64_t> after,
                                     std::vector<std::string>& records);
    // Copies the cursor's next record into `out` (size bytes); a record the
    // filter refuses is skipped.
    int32_t WalkInto(void* out, size_t size, uint32_t cursor,
                     bool (*filter)(const std::string& record, const void* context) = nullptr,
                     const void* context = nullptr);
    // The state of a readied cursor; null, with the failure in `result`, for
    // a cursor that is unknown or not readied.
    Cursor* ReadiedCursor(uint32_t cursor, int32_t* result);
    // The data set this set works on (16-byte id): kOk, kNotReady when there
    // is none, kBadArgument for an id the management database does not know,
    // kFailure when the store cannot be read.
    int32_t WorkingDataId(std::string* dataId) const;

private:
    std::vector<std::unique_ptr<Cursor>> cursors_;  // cursor value = index + 1
    std::string dataId_;
};

// The online-accounting link mode of a company.
using _ILgrSynchroMode = int32_t;

// Set kind 5: every data set of the management database, in data-set number order.
class ClSetData : public ClSetBase {
public:
    ClSetData();
    int32_t GetDatCursor(uint32_t* cursor);
    int32_t ReadyDat(uint32_t cursor, int32_t flag);
    int32_t WalkDat(StDATAINFO* record, uint32_t cursor);
    int32_t ReleaseDatCursor(uint32_t cursor);

    // The current user's selected data set, byte-identical to its WalkDat
    // record; owned by this object, valid until the selection changes; null
    // when nothing is selected.
    const StDATAINFO* GetSelectedInfo();
    // A new period object for the selected data set; the caller deletes it.
    int32_t GetLgrPeriod(ClLgrPeriod** period);

    // Stages a changed record of a data set (found by its data id): the
    // auxiliary area is what the main program changes. Save writes what was
    // staged to the store. -1003 for a data set the books do not hold, -1004
    // for Save with nothing staged, -1000 when the store cannot be written.
    int32_t EditDat(const StDATAINFO* record);
    int32_t Save();

    // The online-accounting link of a company (its number, as StDATAINFO
    // holds it at byte 20): 0 not linked, 1 to 3 the kinds of link. 0 with
    // the mode; a company the books do not know is not linked. -1003 for a
    // null mode, -1000 when the store cannot be read.
    int32_t GetILgrMode(int32_t companyNo, _ILgrSynchroMode* mode);

protected:
    int32_t LoadRecords(std::vector<std::string>& records) override;

private:
    StDATAINFO selected_;
    std::vector<StDATAINFO> staged_;
};

// Set kind 1: accounts, sub-accounts and summary accounts in code order.
class ClSetKamoku : public ClSetBase {
public:
    int32_t Walk(StKAMOKUINFO* record, uint32_t cursor);
    // The next account matching the chain (items 2 account code, 16 nature).
    // A search for one code as a cursor's first walk reads that account
    // alone (a collection searches once per sum row).
    int32_t WalkFind(const StFINDINFO* condition, StKAMOKUINFO* record, uint32_t cursor);

protected:
    int32_t LoadRecords(std::vector<std::string>& records) override;
    bool LoadsAtFirstWalk() const override { return true; }
    // The order key is the account code.
    int32_t LoadRecordsAfter(const std::string& dataId, std::optional<int64_t> after,
                             std::vector<std::string>& records) override;

private:
    int32_t FindCode(int64_t code, Cursor& state, StKAMOKUINFO* record);
};

// Set kind 2: departments in code order.
class ClSetBumon : public ClSetBase {
public:
    int32_t GetBmnCount(int32_t* count, int32_t flag);
    int32_t Walk(StBUMONINFO* record, uint32_t cursor);
    // kOk and the record, kEndOfData when no department has the code.
    int32_t GetInfoByCode(int32_t code, StBUMONINFO* record);

protected:
    int32_t LoadRecords(std::vector<std::string>& records) override;
};

// Set kind 4: the consumption-tax settings of the data set.
class ClSetShohizei : public ClSetBase {
public:
    int32_t Get(StSHOHIZEIINFO* record);
    // Rate positions of the totals records: always 5 (10 %, 8 % reduced, 8 %, 5 %, 3 %).
    int32_t GetTaxRateCount();

protected:
    int32_t LoadRecords(std::vector<std::string>& records) override;
};

// Set kind 13: the eras in ascending first-day order.
class ClSetGengo : public ClSetBase {
public:
    int32_t Walk(StGENGOINFO* record, uint32_t cursor);
    int32_t Refresh();
    // Kind 3: the date at +0 as era text ("令和6年4月1日") at +67; empty when
    // no era begins on or before it.
    int32_t GetGengo(int32_t kind, StGENGODATEINFO* record);

protected:
    int32_t LoadRecords(std::vector<std::string>& records) override;
};
