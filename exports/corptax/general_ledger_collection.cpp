// The general ledger of the chosen months: which accounts get one, and the
// walk that turns an account's ledger lines into the lines of the file.
#include <decimal/decimal.h>
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>
#include <linkframework/progress_calls.h>
#include <mfc/stop_request.h>

#include <cstring>
#include <memory>
#include <new>

#include "account_sums.h"
#include "ledger_walk.h"
#include "list_of_items.h"

namespace corptax {

namespace {

constexpr uint32_t kOutsideTotals = 0x08000000;
constexpr uint32_t kOutsideTotalsOther = 0x08000080;
constexpr uint32_t kOutputTaxSuspense = 0x80484010;
constexpr uint32_t kInputTaxSuspense = 0x80880810;
constexpr const char* kSeveralAccounts = "諸口";
constexpr char kNoName[sizeof(StLEDGERLINE::counterName)] = {};

// Names and dates are cut once into fields of the line's width and copied whole.
static_assert(sizeof(StLEDGERLINE::dateText) == std::tuple_size_v<LedgerDateText::Field>);
static_assert(sizeof(StLEDGERLINE::counterName) == sizeof(ClaListofItems::MasterAccount::lineName));
static_assert(sizeof(StLEDGERLINE::counterSubName) == sizeof(ClaListofItems::MasterAccount::lineName));
static_assert(sizeof(StLEDGERLINE::ownSubName) == sizeof(ClaListofItems::MasterAccount::lineName));

bool OutsideTotals(uint32_t nature)
{
    return nature == kOutsideTotals || nature == kOutsideTotalsOther;
}

bool TaxSuspense(uint32_t nature)
{
    return nature == kOutputTaxSuspense || nature == kInputTaxSuspense;
}

StFINDINFO OneEntryCondition(FindItem item, FindComparison comparison, int32_t value)
{
    StFINDINFO entry{};
    entry.item = item;
    entry.comparison = comparison;
    entry.width = kFindWidthLong;
    entry.value = value;
    return entry;
}

StORDERINFO LedgerOrder()
{
    StORDERINFO order{};
    const int32_t keys[11] = {9, 0, 17, 0, 41, 0, 8, 0, 6, 65536, 64};
    std::memcpy(order.keys, keys, sizeof keys);
    return order;
}

}  // namespace

int32_t ClaListofItems::CollectLedger(int32_t taxIncluded, const StDATAINFO* dataSet,
                                      const StFINDINFO* condition, StKAMOKUSUMINFO sums)
{
    if (sums.rowKind != 0 || sums.notInUse == 1 || sums.summaryRow == 1 || OutsideTotals(sums.nature))
        return 1;
    if (ledgerLines == nullptr) return 1;
    ChosenMonths months = ReadChosenMonths(condition);
    PendingLedger account{};
    account.sums = sums;
    account.taxIncluded = taxIncluded;
    account.startIndex = months.startIndex;
    account.endIndex = months.endIndex;
    account.introMonth = dataSet != nullptr ? dataSet->introMonth : 0;
    ledgerLines->Add(*this, account);
    return 1;
}

LedgerWalk::LedgerWalk(ClaListofItems& collector, const PendingLedger& account)
    : collector_(collector), account_(account)
{
}

LedgerWalk::~LedgerWalk() = default;

int32_t LedgerWalk::Next(StLEDGERLINE* line)
{
    if (done_) return 0;
    // A run asked to stop reads no more lines (the rule stays with the
    // collector, as after a failure); the writer then refuses to finish the
    // file.
    if (layer::StopRequested()) {
        done_ = true;
        return 0;
    }
    if (!started_) {
        started_ = true;
        if (!Start()) {
            done_ = true;
            failed_ = true;
            return 0;
        }
    }
    ClRuleMotocho* rule = collector_.ledgerRule_;
    while (read_ < count_) {
        // The core writes every item of the record the line is made of; the
        // reserved bytes stay as cleared when the walk began.
        StMOTOCHOINFO& record = record_;
        int32_t result = read_ == 0 ? rule->MoveFirst(&record) : rule->MoveNext(&record);
        ++read_;
        if (result == ledgerheart::kEndOfData) break;
        if (result == 0) {
            Pulse(collector_.progress);
            result = MakeLine(record, line);
            if (result == 1) return 1;
            if (result == 0) continue;
        }
        // The rule stays with the collector and is prepared again for the
        // next account.
        done_ = true;
        failed_ = true;
        return 0;
    }
    Finish();
    return 0;
}

bool LedgerWalk::Start()
{
    ClaListofItems& c = collector_;
    // Every line names accounts: without the master its names would be
    // left out.
    if (c.LoadAccountMaster() != 0) return false;
    if (c.ledgerRule_ == nullptr) {
        c.ledgerRule_ = new (std::nothrow) ClRuleMotocho;
        if (c.ledgerRule_ == nullptr) return false;
        core::Attach(*c.ledgerRule_);
    }
    // Every account of a run asks for the same months: their dates are
    // looked up once. Without them the walk would find no line.
    ClaListofItems::LedgerDates& dates = c.ledgerDates_;
    if (!dates.known || dates.startIndex != account_.startIndex || dates.endIndex != account_.endIndex) {
        dates = ClaListofItems::LedgerDates{false, account_.startIndex, account_.endIndex, 0, 0};
        int32_t unused = 0;
        ClSetData* dataSets = core::DataSetList();
        ClLgrPeriod* period = nullptr;
        dates.known = dataSets != nullptr && dataSets->GetLgrPeriod(&period) == 0 && period != nullptr &&
                      period->GetPeriodByMonthKind(account_.startIndex, &dates.first, &unused, 0) == 0 &&
                      period->GetPeriodByMonthKind(account_.endIndex, &unused, &dates.last, 0) == 0;
        delete period;
        if (!dates.known) return false;
    }
    int32_t first = dates.first, last = dates.last;

    uint32_t linkBlock = c.display_.linkBlock;
    c.display_ = StMOTOCHOHYOJIINFO{};
    c.display_.code = account_.sums.code;
    c.display_.midYearEnd = account_.endIndex == kMidYearMonth ? 1 : 0;
    c.display_.firstDate = first;
    c.display_.lastDate = last;
    c.display_.linkBlock = linkBlock;

    condition_ = OneEntryCondition(kFindItemMonthIndex, kFindNotEqual, kMidYearMonth);
    order_ = LedgerOrder();
    if (c.ledgerRule_->MoveReady(&condition_, &order_, &c.display_, 0) != 0) return false;
    if (c.ledgerRule_->GetCount(&condition_, &c.display_, &count_, 0) != 0) return false;
    if (c.ledgerRule_->SetMovePos(0) != 0) return false;
    balance_ = OpeningOf(account_.sums, account_.taxIncluded, account_.startIndex, account_.introMonth)
                   .GetCurrency()
                   .int64;
    return true;
}

// The rule stays with the collector for the next account's walk.
void LedgerWalk::Finish()
{
    done_ = true;
    collector_.ledgerRule_->MoveFinish();
}

int32_t LedgerWalk::MakeLine(const StMOTOCHOINFO& record, StLEDGERLINE* line)
{
    const StKAMOKUSUMINFO& sums = account_.sums;
    const StSWKTINFO& posting = record.line;
    int32_t accountNo = sums.code / 10000;
    bool suspense = TaxSuspense(sums.nature);
    bool namedOnLine = accountNo == posting.debitCode / 10000 || accountNo == posting.creditCode / 10000;

    int64_t debit, credit;
    if (account_.taxIncluded == 1) {
        debit = decimal::AddUnits(posting.debitAmount, posting.debitTax);
        credit = decimal::AddUnits(posting.creditAmount, posting.creditTax);
    } else if (suspense && !namedOnLine) {
        debit = posting.debitTax;
        credit = posting.creditTax;
    } else {
        debit = posting.debitAmount;
        credit = posting.creditAmount;
    }

    uint8_t side = record.ledgerSide;
    int64_t amount;
    if (sums.side == 1)
        amount = side == 1   ? decimal::SubtractUnits(0, credit)
                 : side == 2 ? debit
                             : decimal::SubtractUnits(debit, credit);
    else
        amount = side == 1   ? credit
                 : side == 2 ? decimal::SubtractUnits(0, debit)
                             : decimal::SubtractUnits(credit, debit);

    // Lines left out are decided before any text is copied.
    if (amount == 0) return 0;
    if (account_.taxIncluded == 1 && suspense && !namedOnLine) return 0;
    bool counterIsDebit = side == 1;
    int32_t counterCode = counterIsDebit ? posting.debitCode : posting.creditCode;
    int32_t ownCode = counterIsDebit ? posting.creditCode : posting.debitCode;
    int32_t counterSide = CounterHasSeveral(posting, counterIsDebit);
    if (counterSide < 0) return -1;
    bool several = counterSide == 1;
    const ClaListofItems::MasterAccount* counter = nullptr;
    if (!several) {
        counter = collector_.AccountOf(counterCode / 10000);
        if (counter != nullptr && OutsideTotals(counter->record.nature)) return 0;
    }

    // Each field of the line is written whole below, names without one as
    // all NULs (their texts are looked up by every byte), so the line is not
    // cleared first.
    if (several) {
        CopyName(line->counterName, kSeveralAccounts, 30);
        std::memset(line->counterSubName, 0, sizeof line->counterSubName);
    } else {
        std::memcpy(line->counterName, counter != nullptr ? counter->lineName : kNoName,
                    sizeof line->counterName);
        std::memcpy(line->counterSubName, SubAccountName(counterCode), sizeof line->counterSubName);
    }
    std::memcpy(line->ownSubName, SubAccountName(ownCode), sizeof line->ownSubName);

    balance_ = decimal::AddUnits(balance_, amount);
    line->code = sums.code;
    line->number = posting.voucherNo;
    const LedgerDateText::Field* date = collector_.dates_.Format(posting.date);
    if (date == nullptr) return -1;
    std::memcpy(line->dateText, date->data(), sizeof line->dateText);
    CopyName(line->description, FieldText(posting.description), 60);
    line->amount = amount;
    line->balance = balance_;
    return 1;
}

// The line name of a sub-account, or no name for a main account or a code
// the master does not hold.
const char* LedgerWalk::SubAccountName(int32_t code) const
{
    if (code % 10000 == 0) return kNoName;
    const auto* sub = collector_.AccountOf(code);
    return sub != nullptr ? sub->lineName : kNoName;
}

// The counter side holds several accounts when the entry says so for that
// side alone, or when both sides hold several and this line, or the lines of
// the entry before it, do not balance by themselves.
int32_t LedgerWalk::CounterHasSeveral(const StSWKTINFO& line, bool counterIsDebit)
{
    uint8_t shape = line.shape;
    if (shape == 0x21 && counterIsDebit) return 1;
    if (shape == 0x12 && !counterIsDebit) return 1;
    if (shape != 0x22) return 0;
    if (line.debitAmount + line.debitTax != line.creditAmount + line.creditTax) return 1;
    if (line.lineNo == 1) return 0;
    return EarlierLinesUnbalanced(line);
}

int32_t LedgerWalk::EarlierLinesUnbalanced(const StSWKTINFO& line)
{
    std::unique_ptr<ClRuleShiwake> entry(new (std::nothrow) ClRuleShiwake);
    if (!entry) return -1;
    core::Attach(*entry);
    StFINDINFO condition = OneEntryCondition(kFindItemEntryNumber, kFindEqual, line.entryNo);
    StORDERINFO order = LedgerOrder();
    // A read that fails here would decide the counter on a part of the
    // entry, as an unread line below would.
    if (entry->MoveReady(&condition, &order, nullptr, 2) != 0) return -1;
    uint32_t count = 0;
    if (entry->GetSwkCount(&condition, nullptr, &count) != 0) {
        entry->MoveFinish();
        return -1;
    }
    int64_t debit = 0, credit = 0;
    StSWKTINFO earlier{};
    int32_t result = entry->MoveFirst(&earlier);
    for (; result == 0; result = entry->MoveNext(&earlier)) {
        if (earlier.lineNo == line.lineNo) break;
        debit += earlier.debitAmount + earlier.debitTax;
        credit += earlier.creditAmount + earlier.creditTax;
        earlier = StSWKTINFO{};
    }
    entry->MoveFinish();
    // Lines that could not be read would decide the counter on a part of
    // the entry.
    if (result != 0 && result != ledgerheart::kEndOfData) return -1;
    return debit != credit ? 1 : 0;
}

}  // namespace corptax
