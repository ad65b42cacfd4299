// The line tables: their sizes, codes ascending without repeats within each
// kind of entry, and the balance-sheet entries made from the stems.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "line_tables.h"

using namespace incometax::statement;

// Statement tables must hold strictly ascending codes. Sheet tables only need non-decreasing
// codes, because entries made from one stem share that stem's code. In both kinds of table, every
// name must appear only once.
TEST(LineTables, CountsAndCodes)
{
    const struct {
        const char* label;
        std::span<const StLINEMAPINFO> table;
        size_t count;
    } statements[] = {
        {"blue general", LineMapAoIppanPL(), 35},
        {"white general", LineMapSiroIppanPL(), 30},
        {"cost", LineMapSeizoGenka(), 20},
        {"blue real estate", LineMapAoFudousanPL(), 17},
        {"white real estate", LineMapSiroFudousanPL(), 14},
        {"farm", LineMapNougyouPL(), 38},
    };
    for (const auto& s : statements) {
        SCOPED_TRACE(s.label);
        EXPECT_EQ(s.table.size(), s.count);
        std::set<std::string> names;
        for (size_t i = 0; i < s.table.size(); ++i) {
            if (i > 0) {
                // Strictly less, so two lines of a statement can never share a code; the failing
                // entry's name is streamed into the message.
                EXPECT_LT(s.table[i - 1].code, s.table[i].code) << s.table[i].name;
            }
            // `insert(...).second` is false when the name is already in the set, so a repeated
            // name fails at its second occurrence.
            EXPECT_TRUE(names.insert(s.table[i].name).second) << s.table[i].name;
        }
    }
    const struct {
        const char* label;
        std::span<const StLINEMAPKINDINFO> table;
        size_t count, freeLines;
    } sheets[] = {
        {"general", LineMapIppanBS(), 114, 21},
        {"real estate", LineMapFudousanBS(), 116, 23},
        {"farm", LineMapNougyouBS(), 113, 20},
    };
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.label);
        EXPECT_EQ(s.table.size(), s.count);
        std::set<std::string> names;
        size_t freeLines = 0;
        for (size_t i = 0; i < s.table.size(); ++i) {
            if (i > 0) {
                // Equal neighbours pass here: a free line's name, opening and closing entries all
                // carry its stem's code, for example 217 three times.
                EXPECT_LE(s.table[i - 1].code, s.table[i].code) << s.table[i].name;
            }
            EXPECT_TRUE(names.insert(s.table[i].name).second) << s.table[i].name;
            // Only kAccountName entries (the free lines) may carry flag 1, and every other kind
            // must carry 0. The counted free lines must match the table, for example 21 in the
            // general sheet.
            if (s.table[i].kind == kAccountName) {
                ++freeLines;
                EXPECT_EQ(s.table[i].flag, 1);
            } else {
                EXPECT_EQ(s.table[i].flag, 0);
            }
        }
        EXPECT_EQ(freeLines, s.freeLines);
        EXPECT_EQ(s.table.front().code, 201);
        EXPECT_EQ(s.table.back().code, 999);
    }
}

TEST(LineTables, BalanceSheetEntriesFromStems)
{
    auto general = LineMapIppanBS();
    // 201 plain: opening then closing; 217 a free line: name, opening, closing;
    // 224 the owner's drawings: closing only; 999 the income: closing only.
    EXPECT_STREQ(general[0].name, "GENKIN_KISYU");
    EXPECT_EQ(general[0].kind, kOpeningAmount);
    EXPECT_STREQ(general[1].name, "GENKIN_KIMATU");
    EXPECT_EQ(general[1].kind, kClosingAmount);
    // A free line takes three slots in a row, its name then its opening then its closing, so 217
    // fills indexes 32 to 34.
    EXPECT_STREQ(general[32].name, "SISAN_YOBI1_KAMOKU");
    EXPECT_EQ(general[32].code, 217);
    EXPECT_STREQ(general[33].name, "SISAN_YOBI1_KISYU");
    EXPECT_STREQ(general[34].name, "SISAN_YOBI1_KIMATU");
    // The drawings at 224 have a closing entry only, so one slot stands where a plain stem takes
    // two.
    EXPECT_STREQ(general[53].name, "JIGYOUNUSIKASI_KIMATU");
    EXPECT_EQ(general[53].code, 224);
    EXPECT_STREQ(general[113].name, "KOUJYOMAESYOTOKUKINNGAKU_KIMATU");
    auto farm = LineMapNougyouBS();
    // The farm sheet is checked by its own indexes: the TEIKIYOKIN opening entry sits at 4 and the
    // URIKAKEKIN opening entry at 8.
    EXPECT_STREQ(farm[4].name, "TEIKIYOKIN_KISYU");
    EXPECT_STREQ(farm[8].name, "URIKAKEKIN_KISYU");
}
