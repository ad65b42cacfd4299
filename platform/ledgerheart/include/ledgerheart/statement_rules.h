// ClRuleAo and ClRuleSiro: the statements of the blue and the white return,
// line by line, from the data set's statement line definitions.
//
// Protocol: Ready computes every statement of the data set once; a
// GetCount_X(sumType, &n) selects statement X of that sum type (0 general,
// 1 real estate, 2 farm) and answers its line count; MoveFirst_X and
// MoveNext_X walk the lines of the statement X selected last (0 a line,
// 5000 at the end; 5000 from MoveFirst_X = an empty statement). Lines come
// in row order, rows numbered from 1. The manufacturing cost exists for
// general and farm only, the white statements for general and real estate
// only: other sum types have no lines. A count before Ready, or a move
// before the statement was selected, answers -1004; a sum type outside 0-2
// -1003.
#pragma once

#include <ledgerheart/rule_classes.h>
#include <ledgerheart/statement_records.h>

#include <cstdint>
#include <memory>

namespace ledgerheart::detail {
class StatementBook;
class StatementWalk;
}  // namespace ledgerheart::detail

class ClRuleAo : public ClRuleBase {
public:
    ClRuleAo();
    ~ClRuleAo() override;
    // The condition's first byte is 0xFF: the whole year, every line.
    int32_t Ready(const StAOSUMCONDITION* condition, int32_t flag);

    int32_t GetCount_PL(int16_t sumType, int32_t* count);
    int32_t GetCount_BS_Shisan(int16_t sumType, int32_t* count);
    int32_t GetCount_BS_FusaiShihon(int16_t sumType, int32_t* count);
    int32_t GetCount_SeizoGenka(int16_t sumType, int32_t* count);
    int32_t MoveFirst_PL(StAOSUMINFO* line);
    int32_t MoveNext_PL(StAOSUMINFO* line);
    int32_t MoveFirst_BS_Shisan(StAOSUMINFO* line);
    int32_t MoveNext_BS_Shisan(StAOSUMINFO* line);
    int32_t MoveFirst_BS_FusaiShihon(StAOSUMINFO* line);
    int32_t MoveNext_BS_FusaiShihon(StAOSUMINFO* line);
    int32_t MoveFirst_SeizoGenka(StAOSUMINFO* line);
    int32_t MoveNext_SeizoGenka(StAOSUMINFO* line);

    // The monthly sales and purchases, household consumption and
    // miscellaneous income of the general statement: month m (1-12) holds
    // sum column m; the year-end adjustment counts in month 12, the
    // mid-year one in month 6.
    int32_t GetTsukibetsuUriageShiire(StAOSUMINFO_TSUKIBETSU* monthly);

private:
    int32_t Select(int statement, int16_t sumType, int32_t* count);

    std::unique_ptr<ledgerheart::detail::StatementBook> book_;
    std::unique_ptr<ledgerheart::detail::StatementWalk[]> walks_;
};

class ClRuleSiro : public ClRuleBase {
public:
    ClRuleSiro();
    ~ClRuleSiro() override;
    int32_t Ready(int32_t flag);
    int32_t GetCount_PL(int16_t sumType, int32_t* count);
    int32_t MoveFirst_PL(StSIROSUMINFO* line);
    int32_t MoveNext_PL(StSIROSUMINFO* line);

private:
    std::unique_ptr<ledgerheart::detail::StatementBook> book_;
    std::unique_ptr<ledgerheart::detail::StatementWalk> walk_;
};
