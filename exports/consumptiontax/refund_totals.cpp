// The refund-statement totals of road A: per statement line the balance of
// its accounts over the chosen months, the parts of the journal that are no
// taxable purchase, and the assets acquired in the months. Which line an
// amount belongs to follows the account's nature, and for an individual the
// business form and the kind of the department.
#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include <decimal/decimal.h>
#include <ledgerheart/lgr_period.h>
#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <win32/memory.h>

#include "add_tax.h"
#include "data_set_kind.h"
#include "data_set_period.h"
#include "journal_queries.h"

namespace consumptiontax {

namespace {

constexpr int32_t kEndOfData = 5000;

constexpr uint32_t kPurchaseNatures[] = {0x40884400, 0x20804000, 0x20400000, 0x20040000, 0x80881080,
                                         0x80881040, 0x80881020, 0x80881010, 0x80881008, 0x20400008,
                                         0x20400004, 0x20200000, 0x20200040};
// The purchases' own summary account, the one purchase nature taken from a
// summary row.
constexpr uint32_t kPurchasesSummary = 0x40884400;
constexpr uint32_t kSellingNatures[] = {0x40882000, 0x40882040, 0x40882020,
                                        0x40882010, 0x40882008, 0x40882004};
constexpr uint32_t kSellingSummary = 0x40882000;
constexpr uint32_t kNonOperating = 0x40844000;
constexpr uint32_t kNonOperatingOfIndividuals = 0x40844080;
constexpr uint32_t kOtherLosses[] = {0x40440000, 0x40440040, 0x40440080};
constexpr uint32_t kOtherLossesSummary = 0x40440000;

template <size_t N>
bool OneOf(uint32_t nature, const uint32_t (&natures)[N])
{
    return std::find(std::begin(natures), std::end(natures), nature) != std::end(natures);
}

bool IsPurchaseNature(uint32_t nature)
{
    return OneOf(nature, kPurchaseNatures);
}
// The expenses of an individual's statement.
bool IsExpenseNature(uint32_t nature)
{
    return OneOf(nature, kSellingNatures) || nature == kNonOperating ||
           nature == kNonOperatingOfIndividuals || OneOf(nature, kOtherLosses);
}

// Sums in 1/10000 yen as the decimal type adds them.
void Add(int64_t& total, int64_t amount)
{
    _CDecimal sum(CY{total});
    sum.AddAssignCurrency(CY{amount});
    total = sum.GetCurrency().int64;
}

// Which columns of a balance row the chosen months take.
struct Columns {
    int first = 1;
    int last = 12;
    bool yearEnd = false;
    bool midYear = false;
};

Columns ColumnsOf(const StFINDINFO* condition, const StDATAINFO& data)
{
    ChosenMonths months = ReadChosenMonths(condition);
    // The year-end adjustment lies in its own column (13), whatever the
    // number of months: a short year ends before column 12.
    return {std::clamp<int>(months.startIndex, 1, 12), std::clamp<int>(months.endIndex, 1, 12),
            months.yearEnd, months.TakesMidYear(data.midYear)};
}

// Debit less credit of a balance row over the columns.
int64_t Movement(const StKAMOKUSUMINFO& row, const Columns& columns, bool withTax)
{
    const int64_t* debit = withTax ? row.debitIncl : row.debitExcl;
    const int64_t* credit = withTax ? row.creditIncl : row.creditExcl;
    int64_t amount = 0;
    auto take = [&](int column) {
        Add(amount, debit[column]);
        Add(amount, -credit[column]);
    };
    for (int column = columns.first; column <= columns.last; ++column) take(column);
    if (columns.yearEnd) take(kYearEndSlot);
    if (columns.midYear) take(kMidYearSlot);
    return amount;
}

// The categories of the journal that are no taxable purchase, and those of
// undetermined imports.
bool IsNotTaxablePurchase(uint8_t category)
{
    return category < 21 || category == 24 || category >= 30;
}
bool IsUndeterminedImport(uint8_t category)
{
    return category >= 31 && category <= 37;
}

// A side's amount changes a line: added on the debit side, taken off on
// the credit side.
void AddJournalSide(KanpuAmounts& line, uint8_t category, int64_t amount)
{
    if (IsNotTaxablePurchase(category)) Add(line.HikazeiBun, amount);
    if (IsUndeterminedImport(category)) Add(line.MikakuteiYunyu, amount);
}

int64_t SideAmount(int64_t amount, int64_t tax, bool withTax)
{
    if (withTax) Add(amount, tax);
    return amount;
}

// Assets acquired between two days, of a register type (0 corporations,
// 11 individuals). The individuals' chain ends with the link 11, which ends
// a chain as any link but "and" and "or" does.
constexpr int32_t kCorporateRegister = 0, kIndividualRegister = 11;
constexpr int16_t kIndividualLastLink = 11;

std::array<StFINDINFO, 3> AssetCondition(int32_t first, int32_t last, int32_t registerType, int16_t lastLink)
{
    std::array<StFINDINFO, 3> chain{};
    chain[0].item = kFindItemAssetDate;
    chain[0].comparison = kFindAtLeast;
    chain[0].width = kFindWidthLong;
    chain[0].value = first;
    chain[0].link = kFindLinkAnd;
    chain[1].item = kFindItemAssetDate;
    chain[1].comparison = kFindAtMost;
    chain[1].width = kFindWidthLong;
    chain[1].value = last;
    chain[1].link = kFindLinkAnd;
    chain[2].item = kFindItemAssetField;
    chain[2].comparison = kFindEqual;
    chain[2].width = kFindWidthAssetLong;
    chain[2].value = registerType;
    chain[2].link = lastLink;
    return chain;
}

// The line of an individual's statement an amount belongs to.
enum class IncomeLine { None, Business, RealEstate, Other };

// What decides it: the business form K and, when the data set has
// departments, the department's class and income kind.
struct DepartmentFlags {
    bool present = false;  // the data set has departments
    uint8_t incomeKind = 0;
    bool headOfIncomeKind = false;  // A: an income-kind department of code 0
    bool incomeKindDept = false;    // B: an income-kind department of another code
    bool common = false;            // C: a common department

    static DepartmentFlags Of(const StBUMONINFO* department)
    {
        DepartmentFlags flags;
        if (department == nullptr) return flags;
        flags.present = true;
        flags.incomeKind = department->incomeKind;
        flags.headOfIncomeKind = department->departmentClass == 1 && department->code == 0;
        flags.incomeKindDept = department->departmentClass == 1 && department->code != 0;
        flags.common = department->departmentClass == 2;
        return flags;
    }
};

// What an amount whose department code names no department record is
// taken for: a zero-filled record, a plain department.
const StBUMONINFO kNoDepartmentRecord{};

// The rules are tried in order and the first that holds chooses: they
// overlap for some departments (an income-kind head department of real
// estate, an income-kind department of business, of real estate), and an
// amount belongs to one line only.
IncomeLine ChooseLine(uint8_t businessForm, const DepartmentFlags& d, bool expense)
{
    bool mixed = businessForm >= 3 && businessForm <= 6;
    uint8_t k = d.incomeKind;
    if (businessForm == 1 || (mixed && !d.present) ||
        (mixed && d.present && (k == 1 || k == 8 || d.headOfIncomeKind) && !d.common))
        return IncomeLine::Business;
    if (expense && (businessForm == 2 || (mixed && d.present && k == 3 && !d.common)))
        return IncomeLine::RealEstate;
    if (mixed && d.present &&
        ((k != 1 && k != 3 && k != 8 && !d.headOfIncomeKind) || d.incomeKindDept || d.common))
        return IncomeLine::Other;
    return IncomeLine::None;
}

KanpuAmounts* LineOf(KanpuKojin& totals, IncomeLine line, bool expense)
{
    switch (line) {
        case IncomeLine::Business:
            return expense ? &totals.JigyoHitsuyou : &totals.JigyoShiire;
        case IncomeLine::RealEstate:
            return expense ? &totals.FudousanHitsuyou : nullptr;
        case IncomeLine::Other:
            return expense ? &totals.SonotaHitsuyou : &totals.SonotaShiire;
        case IncomeLine::None:
            break;
    }
    return nullptr;
}

KanpuAmounts* CorporateGroup(KanpuHojin& totals, uint32_t nature)
{
    if (IsPurchaseNature(nature)) return &totals.ShohinShiire;
    if (OneOf(nature, kSellingNatures)) return &totals.HanbaiIppan;
    if (nature == kNonOperating) return &totals.EigyogaiHiyou;
    if (OneOf(nature, kOtherLosses)) return &totals.SonotaSoneki;
    return nullptr;
}

// The first and last day of month indexes of the data set's period.
struct Days {
    int32_t first = 0;
    int32_t last = 0;
};

}  // namespace

int32_t ClAddTax::ListAccountsByNature(int16_t kind)
{
    accounts_.clear();
    std::vector<StFINDINFO> chain;
    auto add = [&](uint32_t nature) {
        StFINDINFO entry{};
        entry.item = kFindItemNature;
        entry.comparison = kFindEqual;
        entry.width = kFindWidthUnsignedLong;
        entry.value = static_cast<int32_t>(nature);
        entry.link = kFindLinkOr;
        chain.push_back(entry);
    };
    for (uint32_t nature : kPurchaseNatures) add(nature);
    for (uint32_t nature : kSellingNatures) add(nature);
    add(kNonOperating);
    if (kind == 3) add(kNonOperatingOfIndividuals);
    for (uint32_t nature : kOtherLosses) add(nature);
    chain.back().link = kFindLinkLast;

    int32_t status = core::WalkAccounts(
        [this](const StKAMOKUINFO& account) {
            PulseStep();
            if (account.summaryFlag == 0) accounts_.push_back(account);
            return true;
        },
        chain.data());
    SetCycle(10);
    return status;
}

int ClAddTax::SumRefundCorporate(KanpuHojin& totals, const StDATAINFO& data, const StSHOHIZEIINFO& settings)
{
    if (!IsCorporationKind(data.kind)) return 1;
    SetCycle(0);
    bool withTax = settings.ZeikomiKeiri != 0;
    return SumCorporateBalances(totals, data, withTax) && SumCorporateJournal(totals, withTax) &&
                   SumCorporateAssets(totals, data)
               ? 1
               : 0;
}

int ClAddTax::SumCorporateBalances(KanpuHojin& totals, const StDATAINFO& data, bool withTax)
{
    Columns columns = ColumnsOf(condition, data);
    int32_t walked = core::WalkAccountSums({condition}, [&](const StKAMOKUSUMINFO& row) {
        PulseStep();
        if (row.notInUse == 1 || row.rowKind == 1) return 0;
        bool summary = row.summaryRow == 1;
        int64_t amount = Movement(row, columns, withTax);
        if (IsPurchaseNature(row.nature)) {
            if (summary == (row.nature == kPurchasesSummary)) Add(totals.ShohinShiire.Kessan, amount);
        } else if (summary && row.nature == kSellingSummary) {
            totals.HanbaiIppan.Kessan = amount;
        } else if (summary && row.nature == kNonOperating) {
            totals.EigyogaiHiyou.Kessan = amount;
        } else if (summary && row.nature == kOtherLossesSummary) {
            totals.SonotaSoneki.Kessan = amount;
        }
        return 0;
    });
    return walked == 0 ? 1 : 0;
}

int ClAddTax::SumCorporateJournal(KanpuHojin& totals, bool withTax)
{
    if (ListAccountsByNature(2) != 0) return 0;
    std::unordered_map<int32_t, KanpuAmounts*> groups;
    for (const StKAMOKUINFO& account : accounts_)
        if (KanpuAmounts* group = CorporateGroup(totals, account.nature))
            groups.emplace(int32_t{account.code}, group);

    return WalkRefundJournal(withTax, [&](const JournalSide& side) {
        if (auto group = groups.find(side.code); group != groups.end())
            AddJournalSide(*group->second, side.category, side.amount);
        return true;
    });
}

int ClAddTax::WalkRefundJournal(bool withTax, const std::function<bool(const JournalSide&)>& take)
{
    NestedCategoryQuery journal = RefundJournalQuery(condition);
    ClRuleShiwake& rule = Made(journalRule_);
    uint32_t count = 0;
    if (rule.GetSwkCount(journal.chain(), nullptr, &count) != 0 ||
        rule.MoveReady(journal.chain(), nullptr, nullptr, 4) != 0)
        return 0;
    StSWKTINFO line{};
    int32_t status;
    while ((status = rule.MoveNext(&line)) == 0) {
        PulseStep();
        // Debit amounts are added, credit amounts taken off.
        const JournalSide sides[2] = {{line.debitCode, line.debitDept, line.debitCategory,
                                       SideAmount(line.debitAmount, line.debitTax, withTax)},
                                      {line.creditCode, line.creditDept, line.creditCategory,
                                       -SideAmount(line.creditAmount, line.creditTax, withTax)}};
        for (const JournalSide& side : sides) {
            if (take(side)) continue;
            rule.MoveFinish();
            return 0;
        }
        line = StSWKTINFO{};
    }
    rule.MoveFinish();
    return status == kEndOfData ? 1 : 0;
}

int ClAddTax::SumCorporateAssets(KanpuHojin& totals, const StDATAINFO& data)
{
    std::unique_ptr<ClLgrPeriod> period = SelectedPeriod();
    if (period == nullptr) return 0;
    ChosenMonths months = ReadChosenMonths(condition);
    Days first, last;
    // From the later of the period's start and the first chosen month's
    // first day, to the last chosen month's last day (the year-end
    // adjustment's day when that month has none).
    if (period->GetPeriodByMonthKind(months.startIndex, &first.first, &first.last, 0) != 0) return 0;
    int32_t start = std::max(int32_t{data.fiscalFirstDay}, first.first);
    int32_t end = 0;
    if (period->GetPeriodByMonthKind(months.endIndex, &last.first, &last.last, 0) == 0)
        end = last.last;
    else if (months.yearEnd && period->GetPeriodByMonthKind(kYearEndMonth, &last.first, &last.last, 0) == 0)
        end = last.last;

    return WalkAssets(
        AssetCondition(start, end, kCorporateRegister, kFindLinkLast), [&](const StKOTEISHISANINFO& asset) {
            Add(asset.kindCode == 9 ? totals.KurinobeShisan : totals.KoteiShisan, asset.acquisitionCost);
        });
}

int ClAddTax::WalkAssets(const std::array<StFINDINFO, 3>& condition,
                         const std::function<void(const StKOTEISHISANINFO&)>& take)
{
    ClRuleGenkashokyaku& rule = Made(assetRule_);
    int32_t ready = rule.MoveReady(condition.data(), 0, 0);
    if (ready != 0 && ready != kEndOfData) return 0;
    int32_t count = 0;
    if (rule.GetCount(&count) != 0) return 0;
    for (int32_t i = 0; i < count; ++i) {
        StKOTEISHISANINFO asset{};
        StKOTEINENINFO year{};
        StKOTEITSUKIINFO month{};
        // An asset that cannot be read would be left out of the totals.
        if (rule.Move(i, &asset, &year, &month) != 0) {
            rule.MoveFinish();
            return 0;
        }
        PulseStep();
        take(asset);
    }
    rule.MoveFinish();
    return 1;
}

int ClAddTax::SumRefundIndividual(KanpuKojin& totals, const StDATAINFO& data, const StSHOHIZEIINFO& settings)
{
    if (!IsIndividualKind(data.kind)) return 1;
    SetCycle(0);
    bool withTax = settings.ZeikomiKeiri != 0;
    uint8_t businessForm = data.businessForm;

    ClSetBumon* departments = core::DepartmentSet();
    if (departments == nullptr) return 0;
    int32_t departmentCount = 0;
    if (departments->GetBmnCount(&departmentCount, 0) != 0) return 0;
    if (!SumIndividualBalances(totals, data, withTax, departmentCount > 0)) return 0;

    // The journal: each side of a listed account changes the line its
    // department chooses.
    if (ListAccountsByNature(3) != 0) return 0;
    std::unordered_map<int32_t, const StKAMOKUINFO*> listed;
    for (const StKAMOKUINFO& account : accounts_) listed.emplace(int32_t{account.code}, &account);
    auto flagsOf = [&](int32_t departmentCode, DepartmentFlags& flags) {
        flags = DepartmentFlags{};
        if (departmentCount <= 0) return true;
        StBUMONINFO department{};
        int32_t found = departments->GetInfoByCode(departmentCode, &department);
        if (found != 0 && found != kEndOfData) return false;
        // A code without a department record counts as a plain department.
        flags = DepartmentFlags::Of(found == 0 ? &department : &kNoDepartmentRecord);
        return true;
    };
    bool walked = WalkRefundJournal(withTax, [&](const JournalSide& side) {
        auto account = listed.find(side.code);
        if (account == listed.end()) return true;
        DepartmentFlags flags;
        if (!flagsOf(side.department, flags)) return false;
        bool expense = IsExpenseNature(account->second->nature);
        if (KanpuAmounts* target = LineOf(totals, ChooseLine(businessForm, flags, expense), expense))
            AddJournalSide(*target, side.category, side.amount);
        return true;
    });
    if (!walked) return 0;
    return SumIndividualAssets(totals, data);
}

int ClAddTax::SumIndividualBalances(KanpuKojin& totals, const StDATAINFO& data, bool withTax,
                                    bool withDepartments)
{
    Columns columns = ColumnsOf(condition, data);
    uint8_t businessForm = data.businessForm;
    // The balances of the refund natures' accounts of one account-sum walk,
    // each handed with its amount to `take`.
    using BalanceTake = std::function<void(const StKAMOKUSUMINFO&, bool expense, int64_t amount)>;
    auto walkBalances = [&](const core::StAccountSumFind& find, const BalanceTake& take) {
        int32_t walked = core::WalkAccountSums(find, [&](const StKAMOKUSUMINFO& row) {
            PulseStep();
            bool purchase = IsPurchaseNature(row.nature), expense = IsExpenseNature(row.nature);
            if (row.notInUse == 0 && row.rowKind != 1 && row.summaryRow != 1 && (purchase || expense))
                take(row, expense, Movement(row, columns, withTax));
            return 0;
        });
        return walked == 0;
    };
    auto addToLine = [&](const DepartmentFlags& flags, bool expense, int64_t amount) {
        if (KanpuAmounts* line = LineOf(totals, ChooseLine(businessForm, flags, expense), expense))
            Add(line->Kessan, amount);
    };

    if (!withDepartments) {
        bool walked = walkBalances({condition}, [&](const StKAMOKUSUMINFO&, bool expense, int64_t amount) {
            addToLine(DepartmentFlags{}, expense, amount);
        });
        return walked ? 1 : 0;
    }

    // Each department's own balances, and per account what they took
    // together.
    std::unordered_map<int32_t, int64_t> takenByDepartments;
    // A department left out would lose its amounts without a word.
    bool failed = false;
    int32_t walked = core::WalkDepartments([&](const StBUMONINFO& department) {
        DepartmentFlags flags = DepartmentFlags::Of(&department);
        int16_t departmentType = department.departmentClass == 1 || department.departmentClass == 2 ? 4 : 0;
        failed = !walkBalances({condition, &department, departmentType},
                               [&](const StKAMOKUSUMINFO& row, bool expense, int64_t amount) {
                                   Add(takenByDepartments[row.code], amount);
                                   addToLine(flags, expense, amount);
                               });
        return !failed;
    });
    if (failed || walked != 0) return 0;

    // An amount whose department code names no department record is in none
    // of those balances. What the whole data set holds beyond them goes to
    // the line the journal gives such an amount, that of a plain department
    // (a zero-filled record), so that every amount counts once.
    const DepartmentFlags noRecord = DepartmentFlags::Of(&kNoDepartmentRecord);
    bool rest = walkBalances({condition}, [&](const StKAMOKUSUMINFO& row, bool expense, int64_t amount) {
        if (auto taken = takenByDepartments.find(row.code); taken != takenByDepartments.end())
            Add(amount, -taken->second);
        addToLine(noRecord, expense, amount);
    });
    return rest ? 1 : 0;
}

int ClAddTax::SumIndividualAssets(KanpuKojin& totals, const StDATAINFO& data)
{
    std::unique_ptr<ClLgrPeriod> period = SelectedPeriod();
    if (period == nullptr) return 0;
    ChosenMonths months = ReadChosenMonths(condition);
    Days first, last;
    if (period->GetPeriodByMonthKind(months.startIndex, &first.first, &first.last, 0) != 0 ||
        period->GetPeriodByMonthKind(months.endIndex, &last.first, &last.last, 0) != 0)
        return 0;
    uint8_t form = data.businessForm;
    bool mixed = form >= 3 && form <= 6;
    return WalkAssets(AssetCondition(first.first, last.last, kIndividualRegister, kIndividualLastLink),
                      [&](const StKOTEISHISANINFO& asset) {
                          int16_t income = asset.incomeCategory;
                          if (form == 1 || (mixed && (income == 1 || income == 3)))
                              Add(totals.JigyoKoteiShisan.Kessan, asset.acquisitionCost);
                          else if (form == 2 || (mixed && income == 2))
                              Add(totals.FudousanKoteiShisan.Kessan, asset.acquisitionCost);
                      });
}

}  // namespace consumptiontax
