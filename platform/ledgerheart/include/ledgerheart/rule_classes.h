// The rule classes of the bookkeeping core that total and walk the journal:
// account sums, general-ledger lines and journal lines.
//
// Protocol: new -> AttachSetMgr -> SetCurDataID -> AttachOptLink -> MoveReady
// -> counts and moves (0 = a record, 5000 = end) -> MoveFinish -> delete.
// A rule used before it has a data id answers -1004, an unknown data id
// -1003, a store that cannot be read -1000. Totals are computed by the store
// with SQL aggregation; walks step a live query, so memory does not grow with
// the number of journal lines. Failures are returned, never thrown.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/sum_records.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ClSetMgr;
class ClOptLink;

namespace layer::store {
class Connection;
}
namespace ledgerheart::detail {
class LiveQuery;
class LedgerPass;
struct LedgerScope;
}  // namespace ledgerheart::detail

class ClRuleBase {
public:
    ClRuleBase();
    virtual ~ClRuleBase();
    ClRuleBase(const ClRuleBase&) = delete;
    ClRuleBase& operator=(const ClRuleBase&) = delete;

    int32_t AttachSetMgr(ClSetMgr* setMgr);
    int32_t SetCurDataID(const void* dataId);
    // Opaque; null accepted.
    int32_t AttachOptLink(ClOptLink* optLink);

protected:
    // kOk when the rule has a data id the management database knows.
    int32_t CheckDataId() const;
    const std::string& dataId() const { return dataId_; }

private:
    std::string dataId_;
};

// Account sums. MoveReady prepares one row per account (and a first and a
// repeat row around an account's sub-accounts, one row per sub-account, one
// per summary account), all 15 columns filled whatever the month condition,
// which is checked but never narrows rows or columns. Given a department
// record, the sums are only that department's lines and openings, with
// department type 4 or 0 alike (type 4 needs one); type 0 without one sums
// the whole data set.
class ClRuleKamoku : public ClRuleBase {
public:
    int32_t MoveReady(int16_t sumType, int16_t deptType, int16_t dispType, const StFINDINFO* condition,
                      const StBUMONINFO* department, int16_t past);
    int32_t GetSumCount(uint32_t* count);
    int32_t SetMovePos(uint32_t position);
    int32_t MoveNext(StKAMOKUSUMINFO* record);
    int32_t MoveFinish();

private:
    std::vector<StKAMOKUSUMINFO> rows_;
    size_t next_ = 0;
    bool ready_ = false;
};

// General-ledger lines of one account (main code: the account with its
// sub-accounts; full code: that sub-account) between the display record's
// dates, in (date, entry, line) order. The two tax-suspense accounts also
// receive the lines whose tax posts to them implicitly.
// Main accounts asked for one after the other in code order, with one
// condition and the same dates, are read from one sorted pass over the
// journal; the lines and their order are the same either way.
class ClRuleMotocho : public ClRuleBase {
public:
    ClRuleMotocho();
    ~ClRuleMotocho() override;
    int32_t MoveReady(const StFINDINFO* condition, const StORDERINFO* order,
                      const StMOTOCHOHYOJIINFO* display, int32_t flag);
    int32_t GetCount(const StFINDINFO* condition, const StMOTOCHOHYOJIINFO* display, uint32_t* count,
                     int32_t flag);
    int32_t SetMovePos(uint32_t position);
    int32_t MoveFirst(StMOTOCHOINFO* record);
    int32_t MoveNext(StMOTOCHOINFO* record);
    int32_t MoveFinish();

private:
    bool UsePass(const std::shared_ptr<layer::store::Connection>& store,
                 const ledgerheart::detail::LedgerScope& scope, int32_t code);
    void LeavePass();

    std::unique_ptr<ledgerheart::detail::LiveQuery> query_;
    // While the pass serves the account: its ticket, the lines delivered,
    // and the account's own query to go on with should the walk leave it.
    std::shared_ptr<ledgerheart::detail::LedgerPass> pass_;
    uint64_t ticket_ = 0;
    uint32_t delivered_ = 0;
    std::string ownSql_;
    std::vector<int64_t> ownValues_;
};

// Journal lines matching a condition in (entry, line) order, and the checks
// of the consumption-tax export.
class ClRuleShiwake : public ClRuleBase {
public:
    ClRuleShiwake();
    ~ClRuleShiwake() override;
    int32_t MoveReady(const StFINDINFO* condition, const StORDERINFO* order, const StSWKDISPINFO* display,
                      int16_t cursorType);
    // Independent of MoveReady.
    int32_t GetSwkCount(const StFINDINFO* condition, const StSWKDISPINFO* display, uint32_t* count);
    int32_t MoveFirst(StSWKTINFO* record);
    int32_t MoveNext(StSWKTINFO* record);
    int32_t MoveFinish();
    // Bits of the rates used on either side of the matching lines: 0 = 3 %,
    // 1 = 5 %, 2 = 8 %, 3 = 8 % reduced, 4 = 10 %.
    int32_t CheckExistSwkByZeiRate(const StFINDINFO* condition, int32_t* mask, int32_t flag);
    // Number of matching lines with that business category on a sales-type side.
    int32_t CheckExistSwkByJigyoBunrui(const StFINDINFO* condition, int32_t category, int32_t* result);

private:
    std::unique_ptr<ledgerheart::detail::LiveQuery> query_;
};
