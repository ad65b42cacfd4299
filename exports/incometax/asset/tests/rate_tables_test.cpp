// The guarantee-rate tables checked three ways: guarantee amounts of known
// assets, checksums worked from the statute's tables (a shifted or mistyped
// entry changes them), and the places where the rates rise again.
#include <gtest/gtest.h>

#include <numeric>

#include "list_of_items.h"
#include "rate_tables.h"

namespace {

using incometax::asset::ClaListofItems;
using incometax::asset::Guarantee200RateTable;
using incometax::asset::Guarantee250RateTable;
using incometax::asset::GuaranteeRateTable;

// The guarantee amount in whole yen of an asset of 1,000,000 yen.
int64_t Guarantee(int16_t method, int16_t life)
{
    StKOTEISHISANINFO asset{};
    asset.method = method;
    asset.usefulLife = life;
    asset.acquisitionCost = 1'000'000LL * 10000;
    _CDecimal amount(123, 0);
    ClaListofItems::CalcGuaranteeAmount(asset, amount, 0);
    return amount.GetCurrency().int64 / 10000;
}

TEST(GuaranteeRateTables, GiveTheKnownGuaranteeAmounts)
{
    const struct {
        int16_t life;
        int64_t method8, method5;
    } cases[] = {
        {10, 65'520, 44'480},  // 655.2 and 444.8 per 10000
        {3, 110'890, 27'890},  // 1108.9 and 278.9
        {1, 0, 0},
        {2, 0, 0},
        {100, 7'420, 5'460},
        {101, 7'420, 5'460},  // repeats life 100
        // Outside the tables: none, as for life 0, never a rate read past them.
        {0, 0, 0},
        {102, 0, 0},
        {-1, 0, 0},
        {1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        EXPECT_EQ(Guarantee(8, c.life), c.method8);
        EXPECT_EQ(Guarantee(5, c.life), c.method5);
    }
}

// Sums worked by hand from the statute's tables, in tenths: the entries,
// and each entry weighted by its life.
TEST(GuaranteeRateTables, MatchTheChecksumsOfTheStatutesTables)
{
    auto weighted = [](const GuaranteeRateTable& table) {
        int64_t sum = 0;
        for (size_t i = 0; i < table.size(); ++i) sum += static_cast<int64_t>(i + 1) * table[i];
        return sum;
    };
    EXPECT_EQ(Guarantee200RateTable.size(), 101u);
    EXPECT_EQ(std::accumulate(Guarantee200RateTable.begin(), Guarantee200RateTable.end(), int64_t{0}),
              236'158);
    EXPECT_EQ(weighted(Guarantee200RateTable), 7'063'624);
    EXPECT_EQ(Guarantee250RateTable.size(), 101u);
    EXPECT_EQ(std::accumulate(Guarantee250RateTable.begin(), Guarantee250RateTable.end(), int64_t{0}),
              157'621);
    EXPECT_EQ(weighted(Guarantee250RateTable), 5'133'659);
}

TEST(GuaranteeRateTables, RiseAgainWhereTheStatuteDoes)
{
    EXPECT_EQ(Guarantee200RateTable[72 - 1], 1006);
    EXPECT_EQ(Guarantee200RateTable[73 - 1], 1063);
    EXPECT_EQ(Guarantee250RateTable[90 - 1], 603);
    EXPECT_EQ(Guarantee250RateTable[91 - 1], 649);
    auto rises = [](const GuaranteeRateTable& table) {
        std::vector<int> lives;
        for (size_t i = 1; i < table.size(); ++i)
            if (table[i] > table[i - 1]) lives.push_back(static_cast<int>(i + 1));
        return lives;
    };
    EXPECT_EQ(rises(Guarantee200RateTable), (std::vector<int>{3, 4, 73, 82, 86, 89, 94, 98}));
    EXPECT_EQ(rises(Guarantee250RateTable), (std::vector<int>{3, 4, 5, 91}));
}

}  // namespace
