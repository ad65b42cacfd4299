// The two journal queries of the export that nest a chain of tax
// categories in the month condition: the lines of undetermined imports, and
// the lines the refund statement reads. The outer chain holds the inner
// chains by 32-bit handles, registered while the query lives.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <ledgerheart/find_records.h>
#include <win32/memory.h>

namespace consumptiontax {

class NestedCategoryQuery {
public:
    // (the categories) and (the months).
    NestedCategoryQuery(std::vector<StFINDINFO> categories, const StFINDINFO* months);
    const StFINDINFO* chain() const { return outer_.data(); }

private:
    std::vector<StFINDINFO> categories_;
    layer::ScopedPtr32 categoriesHandle_;
    layer::ScopedPtr32 monthsHandle_;
    std::array<StFINDINFO, 2> outer_{};
};

// Lines with a side of tax category 31 to 37, in the months.
NestedCategoryQuery UndeterminedImportQuery(const StFINDINFO* months);
// Lines with a side of a category below 21, of 24, or of 30 and above (no
// taxable purchase), in the months.
NestedCategoryQuery RefundJournalQuery(const StFINDINFO* months);

}  // namespace consumptiontax
