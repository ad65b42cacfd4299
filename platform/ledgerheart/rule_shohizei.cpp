// Consumption-tax totals: the selected lines summed by the store per side,
// category, rate and business category, then added into the caller's
// records at the fields of each category.
#include <ledgerheart/store/tax_settings_table.h>
#include <ledgerheart/tax_rule.h>

#include <cstring>

#include "line_query.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// Adds consumption-tax totals into caller-owned rate and business-type records. SumSides asks the
// store for one group per side, category, rate, reduced flag, business and invoice value. Totals
// then finds each group's fields through kCategories and its rate position through RatePosition,
// and adds the signed amounts byte-wise with AddAt. Amounts are added, not assigned, so whatever
// the records already held stays in the totals.
constexpr int kDebit = 1, kCredit = 2;
// rates_ is read as blocks of five records, one per rate position. Block 0 takes all lines, and
// blocks 1 and 2 take purchases by invoice value, so Add can reach 15 records.
constexpr int kRatePositions = 5;

// Where a category's amounts go: three fields (without tax, tax, with tax)
// from `offset`, or one field of the amount without tax, or one of the
// amount with tax.
enum class Shape { Triple, Amount, Total };

// naturalSide is the side on which the category adds; a group from the other side subtracts.
// offset is a byte position inside StTAXREPORTRATEINFO.
struct CategoryFields {
    int category;
    int naturalSide;
    Shape shape;
    size_t offset;
};

// Categories missing from this table are ignored by Add. A Triple writes 8-byte fields at offset,
// offset + 8 and offset + 16.
constexpr CategoryFields kCategories[] = {
    {1, kCredit, Shape::Triple, 13},   {2, kCredit, Shape::Amount, 45},   {3, kCredit, Shape::Amount, 53},
    {4, kCredit, Shape::Amount, 37},   {5, kCredit, Shape::Amount, 61},   {6, kDebit, Shape::Triple, 69},
    {7, kDebit, Shape::Amount, 93},    {8, kDebit, Shape::Amount, 101},   {9, kDebit, Shape::Triple, 405},
    {10, kCredit, Shape::Triple, 429}, {21, kDebit, Shape::Triple, 109},  {22, kDebit, Shape::Triple, 133},
    {23, kDebit, Shape::Triple, 157},  {25, kCredit, Shape::Triple, 261}, {26, kCredit, Shape::Triple, 285},
    {27, kCredit, Shape::Triple, 309}, {41, kDebit, Shape::Triple, 181},  {42, kDebit, Shape::Triple, 205},
    {43, kDebit, Shape::Triple, 229},  {44, kDebit, Shape::Total, 481},   {45, kCredit, Shape::Triple, 333},
    {46, kCredit, Shape::Triple, 357}, {47, kCredit, Shape::Triple, 381}, {48, kCredit, Shape::Total, 489},
};

// Linear search that returns null for a category missing from the table, such as 0 or 11.
const CategoryFields* FieldsOf(int64_t category)
{
    for (const auto& fields : kCategories)
        if (fields.category == category) return &fields;
    return nullptr;
}

// Business-type records: taxable sales at 8, their returns at 32 (with tax,
// tax, without tax).
constexpr size_t kBusinessSales = 8, kBusinessReturns = 32;

// Position within a block of kRatePositions; -1 makes Add drop the group.
int RatePosition(int64_t rate, bool reduced)
{
    switch (rate) {
        case 1000:
            return 0;
        case 800:
            return reduced ? 1 : 2;
        case 500:
            return 3;
        case 300:
            return 4;
        default:
            return -1;
    }
}

// memcpy reads and writes the 8-byte field at any byte offset regardless of alignment, so the
// offset must leave 8 bytes inside the record.
void AddAt(void* record, size_t offset, int64_t amount)
{
    auto field = static_cast<char*>(record) + offset;
    int64_t value;
    std::memcpy(&value, field, sizeof value);
    value += amount;
    std::memcpy(field, &value, sizeof value);
}

// One group of sides summed by the store.
struct SideSum {
    // kDebit or kCredit, telling which side's columns the group was summed from.
    int side;
    int64_t category, rate, reduced, business, invoice, amount, tax;
};

// Categories are 0-49, so "> 0" lets the store start each side's tax index
// past the lines outside the tax; the groups follow that index's order and
// its columns hold everything read, so the sums never touch the table.
const char* const kDebitGroups =
    "SELECT l.dr_cat, l.dr_rate, l.dr_reduced, l.dr_business, l.dr_invoice, sum(l.dr_amount), sum(l.dr_tax) "
    "FROM journal_line l WHERE l.dr_cat > 0 AND (";
const char* const kCreditGroups =
    "SELECT l.cr_cat, l.cr_rate, l.cr_reduced, l.cr_business, l.cr_invoice, sum(l.cr_amount), sum(l.cr_tax) "
    "FROM journal_line l WHERE l.cr_cat > 0 AND (";
// Groups by the first five selected columns: category, rate, reduced flag, business and invoice
// value.
const char* const kGroupTail = ") GROUP BY 1, 2, 3, 4, 5";

std::vector<SideSum> SumSides(Connection& store, const Condition& condition)
{
    std::vector<SideSum> sums;
    // Debit groups come first, then credit. Each side gets a fresh values vector because
    // ConditionSql appends to it.
    for (int side : {kDebit, kCredit}) {
        std::vector<int64_t> values;
        std::string sql = std::string(side == kDebit ? kDebitGroups : kCreditGroups) +
                          ConditionSql(condition, TaxLineItemColumn, values) + kGroupTail;
        layer::store::Statement statement(store, sql);
        statement.BindIntegers(values);
        while (statement.Step())
            sums.push_back({side, statement.Int(0), statement.Int(1), statement.Int(2), statement.Int(3),
                            statement.Int(4), statement.Int(5), statement.Int(6)});
    }
    return sums;
}

class Totals {
public:
    Totals(StTAXREPORTRATEINFO* rates, StTAXREPORTBUSINESSTYPEINFO* types, int64_t substituteRate,
           int64_t mainBusiness)
        : rates_(rates), types_(types), substituteRate_(substituteRate), mainBusiness_(mainBusiness)
    {
    }

    void Add(const SideSum& sum)
    {
        const CategoryFields* fields = FieldsOf(sum.category);
        if (fields == nullptr) return;
        // A group with rate 0 takes the substitute rate. For example, a substitute of 800 with the
        // reduced flag set gives position 1. If the substitute is also unsupported, the group is
        // dropped.
        int position = RatePosition(sum.rate != 0 ? sum.rate : substituteRate_, sum.reduced != 0);
        if (position < 0) return;
        // Example: category 6 adds on the debit side, so a credit group with amount 1000 and tax
        // 100 subtracts 1000, 100 and 1100 from its Triple.
        int64_t sign = sum.side == fields->naturalSide ? 1 : -1;
        int64_t amount = sign * sum.amount, tax = sign * sum.tax;
        AddToBlock(0, position, *fields, amount, tax);
        bool purchase = sum.category >= kFirstPurchaseCategory && sum.category <= kLastPurchaseCategory;
        // Purchase groups are also added into block 1 when the invoice value is 80 and into block
        // 2 when it is 50. Other invoice values reach block 0 only.
        if (purchase && sum.invoice == 80) AddToBlock(1, position, *fields, amount, tax);
        if (purchase && sum.invoice == 50) AddToBlock(2, position, *fields, amount, tax);
        // Only categories 1 and 6 feed the business-type records.
        if (sum.category == 1 || sum.category == 6) AddToBusiness(sum, position, amount, tax);
    }

private:
    void AddToBlock(int block, int position, const CategoryFields& fields, int64_t amount, int64_t tax)
    {
        // Record index: block times five plus position. For example, block 2 at position 3 is
        // record 13.
        StTAXREPORTRATEINFO* record = &rates_[block * kRatePositions + position];
        switch (fields.shape) {
            case Shape::Triple:
                AddAt(record, fields.offset, amount);
                AddAt(record, fields.offset + 8, tax);
                AddAt(record, fields.offset + 16, amount + tax);
                break;
            case Shape::Amount:
                AddAt(record, fields.offset, amount);
                break;
            case Shape::Total:
                AddAt(record, fields.offset, amount + tax);
                break;
        }
    }

    void AddToBusiness(const SideSum& sum, int position, int64_t amount, int64_t tax)
    {
        // Business 0 falls back to the main category, and anything outside 1-6 skips the business
        // records.
        int64_t business = sum.business != 0 ? sum.business : mainBusiness_;
        if (business < 1 || business > 6) return;
        // types_ holds six records per rate position. For example, position 2 with business 3 is
        // record 14, so the array must hold 30 records.
        StTAXREPORTBUSINESSTYPEINFO* record = &types_[6 * position + business - 1];
        // Category 1 goes to sales and category 6 to returns. Their field order (with tax, tax,
        // without tax) is the reverse of a Triple's.
        size_t offset = sum.category == 1 ? kBusinessSales : kBusinessReturns;
        AddAt(record, offset, amount + tax);
        AddAt(record, offset + 8, tax);
        AddAt(record, offset + 16, amount);
    }

    StTAXREPORTRATEINFO* rates_;
    StTAXREPORTBUSINESSTYPEINFO* types_;
    int64_t substituteRate_;
    int64_t mainBusiness_;
};

}  // namespace

int32_t ClRuleShohizeiShinkoku::SetSubstTaxRate(int32_t rate)
{
    // Kept for later SumTax calls without any check. A value RatePosition does not know makes
    // groups with rate 0 drop out.
    substituteRate_ = rate;
    return kOk;
}

int32_t ClRuleShohizeiShinkoku::SumTax(uint8_t, const StFINDINFO* condition, StTAXREPORTRATEINFO* rates,
                                       StTAXREPORTBUSINESSTYPEINFO* types, int32_t, int32_t, int32_t)
{
    // Null records are rejected before the store is opened.
    if (rates == nullptr || types == nullptr) return kBadArgument;
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId());
        int64_t mainBusiness = layer::store::ReadTaxSettings(*store).mainBusiness;
        // Summed before anything is added, so a failing store leaves the
        // caller's records untouched.
        auto sums = SumSides(*store, parsed);
        Totals totals(rates, types, substituteRate_, mainBusiness);
        for (const auto& sum : sums) totals.Add(sum);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
