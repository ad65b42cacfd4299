// The nested journal queries of the export.
#include "journal_queries.h"

namespace consumptiontax {

namespace {

constexpr int32_t kTaxCategoryItem = 3;
constexpr int32_t kNestedItem = 999;
constexpr int16_t kDebit = 1, kCredit = 2;
constexpr int16_t kEqual = 1, kAtLeast = 4, kLess = 5, kAtMost = 6;
constexpr int16_t kAnd = 1, kOr = 2, kLast = 0;

StFINDINFO Category(int16_t side, int16_t comparison, int32_t value, int16_t link)
{
    StFINDINFO entry{};
    entry.item = kTaxCategoryItem;
    entry.side = side;
    entry.comparison = comparison;
    entry.width = 3;
    entry.value = value;
    entry.link = link;
    return entry;
}

}  // namespace

NestedCategoryQuery::NestedCategoryQuery(std::vector<StFINDINFO> categories, const StFINDINFO* months)
    : categories_(std::move(categories)), categoriesHandle_(categories_.data()), monthsHandle_(months)
{
    outer_[0].item = kNestedItem;
    outer_[0].nested = categoriesHandle_.value();
    outer_[0].link = kAnd;
    outer_[1].item = kNestedItem;
    outer_[1].nested = monthsHandle_.value();
    outer_[1].link = kLast;
}

NestedCategoryQuery UndeterminedImportQuery(const StFINDINFO* months)
{
    return NestedCategoryQuery({Category(kDebit, kAtLeast, 31, kAnd), Category(kDebit, kAtMost, 37, kOr),
                                Category(kCredit, kAtLeast, 31, kAnd), Category(kCredit, kAtMost, 37, kLast)},
                               months);
}

NestedCategoryQuery RefundJournalQuery(const StFINDINFO* months)
{
    return NestedCategoryQuery({Category(kDebit, kLess, 21, kOr), Category(kDebit, kEqual, 24, kOr),
                                Category(kDebit, kAtLeast, 30, kOr), Category(kCredit, kLess, 21, kOr),
                                Category(kCredit, kEqual, 24, kOr), Category(kCredit, kAtLeast, 30, kLast)},
                               months);
}

}  // namespace consumptiontax
