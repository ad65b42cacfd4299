// The nested journal queries of the export.
#include "journal_queries.h"

namespace consumptiontax {

namespace {

// One condition on the tax-category item, compared as a long; `link` joins it to the entry after
// it, and kFindLinkLast ends a chain.
StFINDINFO Category(FindSide side, FindComparison comparison, int32_t value, FindLink link)
{
    StFINDINFO entry{};
    entry.item = kFindItemTaxCategory;
    entry.side = side;
    entry.comparison = comparison;
    entry.width = kFindWidthLong;
    entry.value = value;
    entry.link = link;
    return entry;
}

}  // namespace

// categories_ is declared before its handle, so the vector already holds its entries when their
// buffer is registered; nothing resizes it afterwards, so the registered address stays valid while
// the query lives.
NestedCategoryQuery::NestedCategoryQuery(std::vector<StFINDINFO> categories, const StFINDINFO* months)
    : categories_(std::move(categories)), categoriesHandle_(categories_.data()), monthsHandle_(months)
{
    // (categories) AND (months): each outer entry only nests a chain through its handle.
    outer_[0].item = kFindItemNested;
    outer_[0].nested = categoriesHandle_.value();
    outer_[0].link = kFindLinkAnd;
    outer_[1].item = kFindItemNested;
    outer_[1].nested = monthsHandle_.value();
    outer_[1].link = kFindLinkLast;
}

NestedCategoryQuery UndeterminedImportQuery(const StFINDINFO* months)
{
    // Each side's lower bound links by AND to its upper bound, and the two sides link by OR.
    return NestedCategoryQuery({Category(kFindSideDebit, kFindAtLeast, 31, kFindLinkAnd),
                                Category(kFindSideDebit, kFindAtMost, 37, kFindLinkOr),
                                Category(kFindSideCredit, kFindAtLeast, 31, kFindLinkAnd),
                                Category(kFindSideCredit, kFindAtMost, 37, kFindLinkLast)},
                               months);
}

NestedCategoryQuery RefundJournalQuery(const StFINDINFO* months)
{
    // Six bounds joined by OR: below 21, exactly 24, or 30 and up, on either side.
    return NestedCategoryQuery({Category(kFindSideDebit, kFindLess, 21, kFindLinkOr),
                                Category(kFindSideDebit, kFindEqual, 24, kFindLinkOr),
                                Category(kFindSideDebit, kFindAtLeast, 30, kFindLinkOr),
                                Category(kFindSideCredit, kFindLess, 21, kFindLinkOr),
                                Category(kFindSideCredit, kFindEqual, 24, kFindLinkOr),
                                Category(kFindSideCredit, kFindAtLeast, 30, kFindLinkLast)},
                               months);
}

}  // namespace consumptiontax
