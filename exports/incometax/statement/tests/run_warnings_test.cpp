// The warnings after a written file: which messages a run of a kind shows
// for its flags, in which order, with which items.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <testsupport/text.h>

#include <win32/sjis.h>

#include "run_warnings.h"

using namespace incometax::statement;
using testsupport::U8;

namespace {

// Builds the 13-slot flag array that WarningTexts reads: every slot is 0 except the listed
// indexes, which become 1. An index above 12 would write outside the vector.
std::vector<int32_t> Flags(std::initializer_list<int> set)
{
    std::vector<int32_t> flags(13, 0);
    for (int flag : set) flags[static_cast<size_t>(flag)] = 1;
    return flags;
}

// Builds the expected over-limit warning in UTF-8. The items end with a newline and the tail
// starts with one, so a blank line separates the list from the closing sentences.
std::string Limit(const char8_t* items)
{
    return U8(u8"以下について、「所得税のケルミ」の制限を超えるデータが登録されています。\n\n") + U8(items) +
           U8(u8"\n制限を超えた分のデータは取り込まれません。\n"
              u8"インポート完了後、「所得税のケルミ」にて該当の項目を見直してください。");
}

// Same shape as Limit, for items holding characters that cannot be imported.
std::string Characters(const char8_t* items)
{
    return U8(u8"以下について、「所得税のケルミ」にてインポート不可能な文字が利用されています。\n\n") +
           U8(items) +
           U8(u8"\nインポート不可能な文字が利用されたデータは出力されません。\n"
              u8"インポート完了後、「所得税のケルミ」にて該当の項目を見直してください。");
}

}  // namespace

// Whether any warnings appear depends on the kind, the return type and the flags. The
// special-matters row limit shows 10 for blue general and for farm under either return, but 13 for
// the white other-income case. Flags 0 and 2 to 11 are answered only for farm (kind 4). Kind 3
// stays silent even with flags set.
TEST(WarningTexts, ByKindReturnAndFlags)
{
    const struct {
        const char* label;
        int16_t kind;
        uint8_t returnType;
        std::vector<int32_t> flags;
        std::vector<std::string> texts;
    } cases[] = {
        {"blue business, too many lines",
         1,
         3,
         Flags({12}),
         {Limit(u8"・本年中における特殊事情　※最大10行\n")}},
        {"white other income names 13 lines",
         2,
         4,
         Flags({12}),
         {Limit(u8"・本年中における特殊事情　※最大13行\n")}},
        {"general kinds ignore the farm flags", 1, 3, Flags({0, 2, 11}), {}},
        {"real estate never warns", 3, 3, Flags({12, 0, 2}), {}},
        {"no flags", 4, 3, Flags({}), {}},
        // Limits in their listed order (0, 1, 6, 8, 10, 11, 12), then the
        // characters (2, 4, 5, 3, 7, 9).
        {"farm, limits then characters",
         4,
         4,
         Flags({12, 11, 0, 9, 3, 2}),
         {Limit(u8"・収入金額の内訳-田畑・果樹・特殊施設「本年収穫量」　※最大7桁\n"
                u8"・果樹・牛馬等の育成費用の内訳　※最大2件\n"
                u8"・本年中における特殊事情　※最大10行\n"),
          Characters(u8"・収入金額の内訳-田畑・果樹・特殊施設「本年収穫量」　※半角数字のみ\n"
                     u8"・収入金額の内訳-畜産物その他「生産頭羽数」　※半角数字のみ\n"
                     u8"・農産物以外の棚卸高の内訳「期末棚卸高 数量」　※半角数字のみ\n")}},
        {"farm, every limit",
         4,
         3,
         Flags({1, 6, 8, 10}),
         {Limit(u8"・収入金額の内訳-畜産物その他「生産頭羽数」　※最大7桁\n"
                u8"・農産物以外の棚卸高の内訳「期首棚卸高 数量」　※最大7桁\n"
                u8"・農産物以外の棚卸高の内訳「期末棚卸高 数量」　※最大7桁\n"
                u8"・農産物以外の棚卸高の内訳「その他」区分　※最大3件\n")}},
        {"farm, characters only",
         4,
         3,
         Flags({4, 5, 7}),
         {Characters(u8"・収入金額の内訳-田畑・果樹・特殊施設「期首棚卸高 数量」　※半角数字のみ\n"
                     u8"・収入金額の内訳-田畑・果樹・特殊施設「期末棚卸高 数量」　※半角数字のみ\n"
                     u8"・農産物以外の棚卸高の内訳「期首棚卸高 数量」　※半角数字のみ\n")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> shown;
        // The program's texts are Shift_JIS; the expectations are UTF-8.
        for (const auto& text : WarningTexts(c.kind, c.returnType, c.flags.data()))
            shown.push_back(layer::Cp932ToUtf8Lossy(text));
        // The whole vector is compared, so both the number of messages and their order count; an
        // empty list expects no message at all.
        EXPECT_EQ(shown, c.texts);
    }
}
