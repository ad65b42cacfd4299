// The DATA item scheme: 37 groups in file order, 1,193 items with the
// counts of each kind of group, 1,122 different names, and the items the
// rows name first.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "item_scheme.h"

namespace {

using consumptiontax::DataItemScheme;

TEST(DataItemScheme, GroupsInFileOrderWithTheirItemCounts)
{
    // Judging by the item names, a group's last digit picks the rate: 4 for 10, 3 for 8K, 0 for 8,
    // 1 for 5, 2 for 3; the counts add up as 95 + 516 + 60 + 30 + 1 + 430 + 60 + 1 = 1193.
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"D020114", 19},  {"D020113", 19},  {"D020110", 19},  {"D020111", 19}, {"D020112", 19},
        {"D020124", 110}, {"D020123", 104}, {"D020120", 110}, {"D020121", 96}, {"D020122", 96},
        {"D020134", 12},  {"D020133", 12},  {"D020130", 12},  {"D020131", 12}, {"D020132", 12},
        {"D02204", 6},    {"D02203", 6},    {"D02200", 6},    {"D02201", 6},   {"D02202", 6},
        {"D02300", 1},    {"D020214", 43},  {"D020213", 43},  {"D020210", 43}, {"D020211", 43},
        {"D020212", 43},  {"D020224", 43},  {"D020223", 43},  {"D020220", 43}, {"D020221", 43},
        {"D020222", 43},  {"D020234", 12},  {"D020233", 12},  {"D020230", 12}, {"D020231", 12},
        {"D020232", 12},  {"D02400", 1},
    };
    const auto& scheme = DataItemScheme();
    // ASSERT stops here, since the loop indexes expected by the scheme's size.
    ASSERT_EQ(scheme.size(), expected.size());
    size_t items = 0;
    std::set<std::string> names;
    for (size_t i = 0; i < scheme.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(scheme[i].name, expected[i].first);
        EXPECT_EQ(scheme[i].items.size(), expected[i].second);
        items += scheme[i].items.size();
        std::set<std::string> inGroup;
        for (const auto& item : scheme[i].items) {
            // No item name may exceed 57 characters.
            EXPECT_LE(item.name.size(), 57u) << item.name;
            // insert reports false for a name already present, so a duplicate within a group fails
            // while repeats across groups are allowed.
            EXPECT_TRUE(inGroup.insert(item.name).second) << "twice in one group: " << item.name;
            names.insert(item.name);
        }
    }
    EXPECT_EQ(items, 1193u);
    // Names repeat across groups, e.g. MENZEIURIAGEZEINUKI10 in D020114 and D020214, so 1,193
    // items share 1,122 names.
    EXPECT_EQ(names.size(), 1122u);
}

// Returns up to count names from index from of the named group, clipped at its end; an unknown
// group yields an empty list, which fails any comparison.
std::vector<std::string> Names(const std::string& group, size_t from, size_t count)
{
    for (const auto& g : DataItemScheme()) {
        if (g.name != group) continue;
        std::vector<std::string> names;
        for (size_t i = from; i < from + count && i < g.items.size(); ++i) names.push_back(g.items[i].name);
        return names;
    }
    return {};
}

TEST(DataItemScheme, NamesFollowSubjectWordSuffixAndVariant)
{
    using Names_ = std::vector<std::string>;
    // Within a variant the word cycles ZEINUKI, ZEIGAKU, ZEIKOMI, and _TSUMIAGE items precede
    // _WARIMODOSHI.
    EXPECT_EQ(Names("D020113", 0, 4),
              (Names_{"KAZEIURIAGEZEINUKI8K_TSUMIAGE", "KAZEIURIAGEZEIGAKU8K_TSUMIAGE",
                      "KAZEIURIAGEZEIKOMI8K_TSUMIAGE", "KAZEIURIAGEZEINUKI8K_WARIMODOSHI"}));
    EXPECT_EQ(Names("D020124", 0, 4),
              (Names_{"SHIIREKAZEIZEINUKI10_TSUMIAGE", "SHIIREKAZEIZEIGAKU10_TSUMIAGE",
                      "SHIIREKAZEIZEIKOMI10_TSUMIAGE", "SHIIREHIKAZEIZEINUKI10_TSUMIAGE"}));
    // The end of the purchases half at 10 %, and its returns' first item.
    EXPECT_EQ(Names("D020124", 48, 8), (Names_{"TOKUTEISHIIREKAZEIZEINUKI10", "TOKUTEISHIIREHIKAZEIZEINUKI10",
                                               "TOKUTEISHIIREKYOTUUZEINUKI10", "YUNYUSHIIREKAZEIZEIGAKU10",
                                               "YUNYUSHIIREHIKAZEIZEIGAKU10", "YUNYUSHIIREKYOTUUZEIGAKU10",
                                               "YUNYUSHIIRETIHO10", "SHIIREHENKANKAZEIZEINUKI10_TSUMIAGE"}));
    // Indexes 18 and 19 hold the GENSOKU items, which the sum road always leaves empty.
    EXPECT_EQ(Names("D020124", 18, 2), (Names_{"SHIIREKAZEIZEIGAKU10_INVOICEIGAI_TSUMIAGE_GENSOKU",
                                               "SHIIREKAZEIZEIKOMI10_INVOICEIGAI_TSUMIAGE_GENSOKU"}));
    // 8 % reduced: imports but no specified purchases; 5 %: neither.
    EXPECT_EQ(Names("D020123", 48, 2), (Names_{"YUNYUSHIIREKAZEIZEIGAKU8K", "YUNYUSHIIREHIKAZEIZEIGAKU8K"}));
    // At 5 % the returns begin at index 48 against 55 at 10 %: the three TOKUTEISHIIRE items and
    // the four import items are absent.
    EXPECT_EQ(Names("D020121", 47, 2), (Names_{"SHIIREKYOTUUZEIKOMI5_INVOICEIGAI_WARIMODOSHI50",
                                               "SHIIREHENKANKAZEIZEINUKI5_TSUMIAGE"}));
    // Each category has six items, three words under two variants.
    EXPECT_EQ(Names("D020214", 0, 7),
              (Names_{"KAZEIURIAGE1SHUZEINUKI10_TSUMIAGE", "KAZEIURIAGE1SHUZEIGAKU10_TSUMIAGE",
                      "KAZEIURIAGE1SHUZEIKOMI10_TSUMIAGE", "KAZEIURIAGE1SHUZEINUKI10_WARIMODOSHI",
                      "KAZEIURIAGE1SHUZEIGAKU10_WARIMODOSHI", "KAZEIURIAGE1SHUZEIKOMI10_WARIMODOSHI",
                      "KAZEIURIAGE2SHUZEINUKI10_TSUMIAGE"}));
    // Indexes 36 to 41 are the remainder's six and 42 the last item, so 7 × 6 + 1 = 43.
    EXPECT_EQ(Names("D020222", 36, 7),
              (Names_{"KAZEIHENKANZEROZEINUKI3_TSUMIAGE", "KAZEIHENKANZEROZEIGAKU3_TSUMIAGE",
                      "KAZEIHENKANZEROZEIKOMI3_TSUMIAGE", "KAZEIHENKANZEROZEINUKI3_WARIMODOSHI",
                      "KAZEIHENKANZEROZEIGAKU3_WARIMODOSHI", "KAZEIHENKANZEROZEIKOMI3_WARIMODOSHI",
                      "MENZEIURIAGEHENKANZEINUKI3"}));
    // The 8 % group of this kind holds six single items with no variant.
    EXPECT_EQ(Names("D02200", 0, 6),
              (Names_{"GIMUMENJOKAZEI8", "GIMUMENJOHIKAZEI8", "GIMUMENJOKYOTUU8", "KAZEIURIAGEWARIAIHENDO8",
                      "KAZEIGYOMUYOTENYO8", "KYOJUYOCHINTAI8"}));
    // D02400 holds one item, the same name D02300 carries.
    EXPECT_EQ(Names("D02400", 0, 1), (Names_{"MENZEIKIKANKAZEIURIAGE"}));
    EXPECT_EQ(Names("D020112", 6, 5),
              (Names_{"MENZEIURIAGEZEINUKI3", "HIKAZEIURIAGEYUUKAZEINUKI3", "HIKAZEIURIAGEYUUKAIGAIZEINUKI3",
                      "HIKAZEISHISANYUSHUTSUZEINUKI3", "KAZEIURIAGEHENKANZEINUKI3_TSUMIAGE"}));
}

}  // namespace
