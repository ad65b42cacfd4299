// The records between the asset walk, the rows and the writer: each retained
// asset as the core delivered it, and each row of the depreciation schedule
// as the fixed-width texts the import file carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <ledgerheart/asset_records.h>

namespace incometax::asset {

#pragma pack(push, 1)

// A retained asset: the whole asset record and the head of its year record
// (the figures of the year lie in its first 80 bytes).
struct StSISANDATA {
    StKOTEISHISANINFO asset;
    uint8_t year[80];
};
static_assert(sizeof(StSISANDATA) == sizeof(StKOTEISHISANINFO) + 80);

// One row of the schedule: 26 NUL-terminated texts, each of its width with
// the terminator. The member names are the element names of the file.
struct StSISANROW {
    char SISANMEI[33];
    char SUURYO[12];
    char SUURYOTANI[5];
    char SYUTOKUNENGETU_GENGO[7];
    char SYUTOKUNENGETU_NEN[3];
    char SYUTOKUNENGETU_TUKI[3];
    char SYUTOKUKINGAKU[13];
    char SYOUKYAKUHOSYOUGAKU[13];
    char KISYUTYOUBOKAKAKU[13];
    char SYOUKYAKUKISOKINGAKU[13];
    char SYOUKYAKUHOUHOU[2];
    char SYOUKYAKUMEI[7];
    char KEIKASOTI[2];
    char TAIYOUNENSU[4];
    char SYOUKYAKURITU[6];
    char KAITEISYOUKYAKURITU[6];
    char KAITEISYUTOKUKAGAKU[13];
    char SYOUKYAKUKIKAN[3];
    char CHOUSEIMAESYOUKYAKUGAKU[13];
    char FUTUUSYOUKYAKUHI[13];
    char WARIMASISYOUKYAKUHI[13];
    char JIGYOUSENYUWARIAI[6];
    char HITUYOUKEIHISANNYUUGAKU[13];
    char MISYOUKYAKUZANDAKA[13];
    char TEKIYOU_JYOUDAN[21];
    char TEKIYOU_GEDAN[22];
};
static_assert(sizeof(StSISANROW) == 272);

#pragma pack(pop)

// The year record's figures in the retained head (currency values).
inline constexpr size_t kYearCalculated = offsetof(StKOTEINENINFO, calculated);
inline constexpr size_t kYearSpecial = offsetof(StKOTEINENINFO, special);
inline constexpr size_t kYearIncreased = offsetof(StKOTEINENINFO, increased);
inline constexpr size_t kYearExpensed = offsetof(StKOTEINENINFO, expensed);
static_assert(kYearExpensed + sizeof(int64_t) <= sizeof(StSISANDATA::year));

// The currency value at `offset` of the retained year head.
int64_t YearAmount(const StSISANDATA& record, size_t offset);

// One field of the row as the file writes it: its element name and where it lies.
struct StRowField {
    const char* name;
    size_t offset;
    size_t width;
};
// The 26 fields in the order of the row and of the file.
extern const StRowField kRowFields[26];

// The lists the application owns: the walk appends assets in the order the
// core delivers them, the rows follow the assets with the small-amount row last.
// The records lie side by side in one block each, so a register of many
// assets costs a few allocations rather than one per asset and row.
using AssetList = std::vector<StSISANDATA>;
using RowList = std::vector<StSISANROW>;

// Empties the list and gives back its memory.
void ClearAssetList(AssetList& list);
void ClearRowList(RowList& list);

}  // namespace incometax::asset
