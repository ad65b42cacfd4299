// The two warnings after a written file, built from the warning flags.
#include "run_warnings.h"

#include "statement_stores.h"

namespace incometax::statement {

namespace {

// Message replaces the single %s with the bullet lines that were collected.
constexpr char kLimitText[] =
    "以下について、「所得税のケルミ」の制限を超えるデータが登録されています。\n\n%s\n"
    "制限を超えた分のデータは取り込まれません。\n"
    "インポート完了後、「所得税のケルミ」にて該当の項目を見直してください。";
constexpr char kCharacterText[] =
    "以下について、「所得税のケルミ」にてインポート不可能な文字が利用されています。\n\n%s\n"
    "インポート不可能な文字が利用されたデータは出力されません。\n"
    "インポート完了後、「所得税のケルミ」にて該当の項目を見直してください。";

// One bullet of a warning: `flag` indexes the caller's 13 warning flags, and `line` is the text to
// list, ending in a newline.
struct StItem {
    size_t flag;
    const char* line;
};

// The limit items in the order they are listed.
constexpr StItem kLimitItems[] = {
    {0, "・収入金額の内訳-田畑・果樹・特殊施設「本年収穫量」　※最大7桁\n"},
    {1, "・収入金額の内訳-畜産物その他「生産頭羽数」　※最大7桁\n"},
    {6, "・農産物以外の棚卸高の内訳「期首棚卸高 数量」　※最大7桁\n"},
    {8, "・農産物以外の棚卸高の内訳「期末棚卸高 数量」　※最大7桁\n"},
    {10, "・農産物以外の棚卸高の内訳「その他」区分　※最大3件\n"},
    {11, "・果樹・牛馬等の育成費用の内訳　※最大2件\n"},
    {12, "・本年中における特殊事情　※最大10行\n"},
};
// Stands in for kLimitItems[6] on a white return, whose special-matters limit is 13 lines rather
// than 10.
constexpr char kWhiteLinesItem[] = "・本年中における特殊事情　※最大13行\n";
// Listed in display order, which is not flag order: flag 3 comes after flags 4 and 5.
constexpr StItem kCharacterItems[] = {
    {2, "・収入金額の内訳-田畑・果樹・特殊施設「本年収穫量」　※半角数字のみ\n"},
    {4, "・収入金額の内訳-田畑・果樹・特殊施設「期首棚卸高 数量」　※半角数字のみ\n"},
    {5, "・収入金額の内訳-田畑・果樹・特殊施設「期末棚卸高 数量」　※半角数字のみ\n"},
    {3, "・収入金額の内訳-畜産物その他「生産頭羽数」　※半角数字のみ\n"},
    {7, "・農産物以外の棚卸高の内訳「期首棚卸高 数量」　※半角数字のみ\n"},
    {9, "・農産物以外の棚卸高の内訳「期末棚卸高 数量」　※半角数字のみ\n"},
};

// Both patterns hold exactly one %s. Only the first occurrence is replaced.
std::string Message(const char* pattern, const std::string& items)
{
    std::string text(pattern);
    text.replace(text.find("%s"), 2, items);
    return text;
}

}  // namespace

// For business and other income, only kTooManyLinesFlag is read, giving at most one text. For farm
// income, say flags 0 and 7 are set: the result is a limit text listing item 0, then a character
// text listing item 7. Real-estate income yields an empty vector.
std::vector<std::string> WarningTexts(int16_t kind, uint8_t returnType, const int32_t* flags)
{
    std::vector<std::string> texts;
    if (kind == kBusinessIncome || kind == kOtherIncome) {
        if (flags[kTooManyLinesFlag] != 0)
            texts.push_back(
                Message(kLimitText, returnType == kWhiteReturn ? kWhiteLinesItem : kLimitItems[6].line));
        return texts;
    }
    if (kind != kFarmIncome) return texts;
    std::string limits, characters;
    for (const StItem& item : kLimitItems)
        if (flags[item.flag] != 0) limits += item.line;
    for (const StItem& item : kCharacterItems)
        if (flags[item.flag] != 0) characters += item.line;
    if (!limits.empty()) texts.push_back(Message(kLimitText, limits));
    if (!characters.empty()) texts.push_back(Message(kCharacterText, characters));
    return texts;
}

}  // namespace incometax::statement
