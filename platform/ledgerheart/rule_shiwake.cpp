// Journal lines matching a condition, and the consumption-tax checks over them.
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/tax_settings_table.h>

#include "line_query.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// Serves journal lines picked by a parsed find condition, either through a cursor or as counts and
// tax checks. MoveReady builds one ordered query over lines joined to their entries and keeps it
// in query_, MoveFirst rewinds it, and each MoveNext fills one record until the rows run out.
// GetSwkCount and the two CheckExist methods run one-shot queries on the data set's store and
// leave query_ alone. Each method that takes a condition parses it and checks the data id before
// any query, and exceptions thrown while querying become result codes through StoreFailure.
const char* const kShiwakeFrom =
    " FROM journal_line l JOIN journal_entry e ON e.entry_no = l.entry_no WHERE ";

// Returns the first column of the first row, or 0 when the query yields no row at all.
int64_t ScalarQuery(Connection& store, const std::string& sql, const std::vector<int64_t>& values)
{
    layer::store::Statement statement(store, sql);
    statement.BindIntegers(values);
    return statement.Step() ? statement.Int(0) : 0;
}

}  // namespace

ClRuleShiwake::ClRuleShiwake() = default;
ClRuleShiwake::~ClRuleShiwake() = default;

int32_t ClRuleShiwake::MoveReady(const StFINDINFO* condition, const StORDERINFO*, const StSWKDISPINFO*,
                                 int16_t)
{
    // The old query is dropped before anything can fail, so a failed call leaves MoveFirst and
    // MoveNext returning kNotReady rather than walking a stale result.
    query_.reset();
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        std::vector<int64_t> values;
        // ConditionSql appends to values the integers its WHERE text needs, and they are bound
        // when the query is built.
        std::string where = ConditionSql(parsed, LineItemColumn, values);
        // Ordering by entry number, then line number, keeps each walk in the same order so
        // MoveFirst can restart it.
        std::string sql =
            std::string("SELECT ") + kLineColumns + kShiwakeFrom + where + " ORDER BY l.entry_no, l.line_no";
        // query_ owns the live query until MoveFinish or the next MoveReady.
        query_ = std::make_unique<LiveQuery>(DataSetStore(dataId()), sql, values);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleShiwake::GetSwkCount(const StFINDINFO* condition, const StSWKDISPINFO*, uint32_t* count)
{
    // count is written only on success, and any failure leaves the caller's value as it was.
    if (count == nullptr) return kBadArgument;
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        // Counts select lines by tax category (or entry number) within
        // months: found through the tax (or entry) index, the month tested
        // on each line found.
        std::vector<int64_t> values;
        std::string sql =
            "SELECT count(*) FROM journal_line l WHERE " + ConditionSql(parsed, TaxLineItemColumn, values);
        *count = static_cast<uint32_t>(ScalarQuery(*DataSetStore(dataId()), sql, values));
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleShiwake::MoveFirst(StSWKTINFO* record)
{
    if (!query_) return kNotReady;
    try {
        // Seek(0) rewinds the query, so the following MoveNext returns the first row again.
        query_->Seek(0);
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
    return MoveNext(record);
}

int32_t ClRuleShiwake::MoveNext(StSWKTINFO* record)
{
    if (record == nullptr) return kBadArgument;
    if (!query_) return kNotReady;
    try {
        // At the end the query is kept, so MoveFirst can still rewind it.
        if (!query_->Next()) return kEndOfData;
        FillLine(query_->row(), record);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleShiwake::MoveFinish()
{
    // After this, MoveFirst and MoveNext return kNotReady until MoveReady runs again.
    query_.reset();
    return kOk;
}

int32_t ClRuleShiwake::CheckExistSwkByZeiRate(const StFINDINFO* condition, int32_t* mask, int32_t)
{
    if (mask == nullptr) return kBadArgument;
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        // A side counts when it is inside the tax (categories 1-49) and
        // states its rate; each side reads its tax index alone.
        std::vector<int64_t> values;
        // Both calls append to the same values, so it holds the condition's integers twice: first
        // for the debit half, then for the credit half, in the order the halves appear in the
        // UNION.
        std::string debitWhere = ConditionSql(parsed, TaxLineItemColumn, values);
        std::string creditWhere = ConditionSql(parsed, TaxLineItemColumn, values);
        std::string sql =
            "SELECT DISTINCT dr_rate, dr_reduced FROM journal_line l WHERE dr_cat > 0 AND dr_rate != 0 AND "
            "(" +
            debitWhere +
            ") UNION SELECT DISTINCT cr_rate, cr_reduced FROM journal_line l WHERE cr_cat > 0 AND cr_rate != "
            "0 "
            "AND (" +
            creditWhere + ")";
        auto store = DataSetStore(dataId());
        layer::store::Statement statement(*store, sql);
        statement.BindIntegers(values);
        int32_t bits = 0;
        while (statement.Step()) {
            int64_t rate = statement.Int(0);
            bool reduced = statement.Int(1) != 0;
            // Bits by rate: 300 gives 1, 500 gives 2, 800 gives 4 (or 8 when reduced), 1000 gives
            // 16, and other rates add nothing. For example, lines at 1000 and at reduced 800 give
            // a mask of 24.
            if (rate == 300) bits |= 1;
            if (rate == 500) bits |= 2;
            if (rate == 800) bits |= reduced ? 8 : 4;
            if (rate == 1000) bits |= 16;
        }
        *mask = bits;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleShiwake::CheckExistSwkByJigyoBunrui(const StFINDINFO* condition, int32_t category,
                                                  int32_t* result)
{
    if (result == nullptr) return kBadArgument;
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t checked = CheckDataId(); checked != kOk) return checked;
    try {
        auto store = DataSetStore(dataId());
        // The main business category is read from the data set's tax settings on every call.
        int64_t mainBusiness = layer::store::ReadTaxSettings(*store).mainBusiness;
        // A side without its own business category stands for the data set's
        // main category of simplified taxation. A line counts once when
        // either side matches: the union of the two sides' line numbers,
        // each found in its side's tax index alone.
        std::vector<int64_t> values = {mainBusiness >= 1 && mainBusiness <= 6 ? mainBusiness : -1, category};
        std::string debitWhere = ConditionSql(parsed, TaxLineItemColumn, values);
        std::string creditWhere = ConditionSql(parsed, TaxLineItemColumn, values);
        // Only categories 1-20 take part here, which is narrower than the "> 0" test used by the
        // rate check.
        std::string sql =
            "SELECT count(*) FROM (SELECT l.serial FROM journal_line l WHERE l.dr_cat BETWEEN 1 AND 20 AND "
            "(CASE WHEN l.dr_business = 0 THEN ?1 ELSE l.dr_business END) = ?2 AND (" +
            debitWhere +
            ") UNION SELECT l.serial FROM journal_line l WHERE l.cr_cat BETWEEN 1 AND 20 AND "
            "(CASE WHEN l.cr_business = 0 THEN ?1 ELSE l.cr_business END) = ?2 AND (" +
            creditWhere + "))";
        *result = static_cast<int32_t>(ScalarQuery(*store, sql, values));
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
