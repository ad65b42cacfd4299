// What the core's own files share: the open stores, the data set a set or
// rule works on, record text copies, and the condition chain evaluator.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/dataset_tables.h>
#include <ledgerheart/sum_records.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerheart::detail {

using layer::store::Connection;
using layer::store::DataSetRow;
using layer::store::StoreError;

// The two tax-suspense accounts are found by their exact nature. Without
// tax, a side's tax posts to the output-tax one for sales-type categories
// 1-20 and to the input-tax one for purchase-type categories 21-49.
inline constexpr uint32_t kOutputTaxSuspense = 0x80484010;
inline constexpr uint32_t kInputTaxSuspense = 0x80880810;
inline constexpr int kFirstSalesCategory = 1, kLastSalesCategory = 20;
inline constexpr int kFirstPurchaseCategory = 21, kLastPurchaseCategory = 49;

// An account that receives the tax of a category range implicitly.
struct SuspenseAccount {
    int64_t code;
    uint32_t nature;
    int64_t firstCategory, lastCategory;
};
// For each suspense nature the first main posting account of it, so that the
// sums and the ledgers post the implicit tax to one and the same account (a
// sub-account, a summary account or a second account of the nature gets
// none of it).
std::vector<SuspenseAccount> SuspenseAccounts(Connection& store);

// Connections stay open for the process and are reopened when the file at
// the path has been replaced. They throw StoreError when a store is missing,
// damaged or of another version.
std::shared_ptr<Connection> ManagementStore();
std::shared_ptr<Connection> DataSetStore(std::string_view dataId);

// The data set with this 16-byte id; nullopt when the management database
// does not know it.
std::optional<DataSetRow> FindDataSet(Connection& management, std::string_view dataId);
// The current user's selected data set; nullopt when there is none.
std::optional<DataSetRow> SelectedDataSet();

// The data set a rule or save object was given: kOk and its row, kNotReady
// without a data id, kBadArgument for an id the management database does
// not know, kFailure when the store cannot be read.
int32_t AttachedDataSet(const std::string& dataId, DataSetRow* row = nullptr);

// The data set's record: its unnamed bytes overlaid by the named fields.
void FillDataInfo(const DataSetRow& row, StDATAINFO* record);

// Copies at most `maxBytes` of Shift_JIS text into a field, cut on a
// character boundary, and a zero after it; the rest of the field is left as
// it was (zero). Returns the bytes of text copied.
size_t CopyText(char* field, size_t fieldSize, std::string_view text, size_t maxBytes);
void CopyBytes(uint8_t* field, size_t fieldSize, std::string_view bytes);

// A parsed condition chain: an OR of AND groups of terms.
struct Condition;
struct Term {
    int32_t item = 0;
    int16_t side = 0;
    int16_t comparison = 1;
    int64_t value = 0;
    int16_t width = 3;
    std::shared_ptr<Condition> nested;
};
struct Condition {
    std::vector<std::vector<Term>> groups;
};

// kOk with the parsed chain (null chain = always true), or kBadArgument for
// an unknown comparison, value width or side, or an unresolvable nested chain.
int32_t ParseCondition(const StFINDINFO* chain, Condition* out);

// The value of an item on the thing being walked; nullopt = not carried.
using ItemValue = std::function<std::optional<int64_t>(int32_t item, int16_t side)>;
bool Evaluate(const Condition& condition, const ItemValue& value);

// The SQL expression of an item for a side (item 3 only); nullopt = not
// carried.
using ItemColumn = std::function<std::optional<std::string>(int32_t item, int16_t side)>;

// A WHERE expression whose values are appended to `values`; each is named
// by its position there (?N = values[N - 1]), so the caller puts its own
// parameters first.
std::string ConditionSql(const Condition& condition, const ItemColumn& column, std::vector<int64_t>& values);

// Every row of the account-sum walk of a data set (or of one department),
// all 15 columns filled; for the statement rules as much as for ClRuleKamoku.
std::vector<StKAMOKUSUMINFO> ComputeAccountSums(Connection& store, std::optional<int32_t> department);

// Maps a store failure to the core's failure code, noting it on stderr.
int32_t StoreFailure(const std::exception& error);

}  // namespace ledgerheart::detail
