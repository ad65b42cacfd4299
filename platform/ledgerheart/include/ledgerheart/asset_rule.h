// ClRuleGenkashokyaku: the fixed-asset register of a data set, walked by
// index, with the breakdowns of lump-sum assets and the asset kinds.
//
// Walk: MoveReady selects the assets a condition accepts (none = all;
// item 203 the acquisition date, 211 the register type: 0 for
// corporations, 11 for individuals), ordered by asset code then id, and
// answers 5000 when none match. Move(i) hands out the asset as entered, its
// year record of the data set's fiscal year (zero when none was entered)
// and a zero month record; 5000 for i at or past the count. MoveFinish is
// legal at any time, also before MoveReady and twice. The breakdown walk
// and LoadShisanKubunInfo are independent of the asset walk, so they work
// while it is open.
//
// Memory: the walk streams. MoveReady counts the assets and opens a query
// that Move steps through, so only the current asset is held however large
// the register; Move with the next index steps once, a later index skips
// forward, an earlier one runs the query again. While the walk is open, the
// breakdowns are read from its store without a new look at the data set,
// so a walk that reads the breakdowns of every lump-sum asset costs no more
// than its queries.
#pragma once

#include <ledgerheart/asset_records.h>
#include <ledgerheart/find_records.h>
#include <ledgerheart/rule_classes.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledgerheart::detail {
class LiveQuery;
}  // namespace ledgerheart::detail

class ClRuleGenkashokyaku : public ClRuleBase {
public:
    // Sort and sum type 0 only.
    int32_t MoveReady(const StFINDINFO* condition, int16_t sortType, int16_t sumType);
    int32_t GetCount(int32_t* count);
    int32_t Move(int32_t index, StKOTEISHISANINFO* asset, StKOTEINENINFO* year, StKOTEITSUKIINFO* month);
    int32_t MoveFinish();

    // Breakdowns of one lump-sum asset in entry order; count 0 when it has none.
    int32_t MoveReadyIkkatsu(const uint8_t* assetId);
    int32_t GetIkkatsuCount(int32_t* count);
    int32_t MoveIkkatsu(int32_t index, StIKKATSUINFO* breakdown);
    int32_t MoveFinishIkkatsu();

    // 0 and the asset kinds in kind-code order in one CoTaskMemAlloc array
    // that the caller frees; null and 0 when the data set has none.
    int32_t LoadShisanKubunInfo(StSHISANKUBUNINFO** kinds, int32_t* count);
    // 0 and the option record (zero when none was entered).
    int32_t GetGenkaOptInfo(StSHISANOPTINFO* options);

    ClRuleGenkashokyaku();
    ~ClRuleGenkashokyaku() override;

private:
    bool ready_ = false;
    int32_t count_ = 0;
    std::unique_ptr<ledgerheart::detail::LiveQuery> assets_;
    // The store of the open asset walk, whose data set MoveReady checked.
    std::shared_ptr<layer::store::Connection> walkStore_;
    // The breakdowns of the asset MoveReadyIkkatsu was last given: the first
    // breakdownCount_ texts, kept for the next asset to fill again.
    bool breakdownsReady_ = false;
    size_t breakdownCount_ = 0;
    std::vector<std::string> breakdowns_;
};
