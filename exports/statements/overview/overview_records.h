// The records statementoverviewbridge shares between its parts: the overview
// items of the item file and the assignments that say which accounts (or
// derived values) feed each item, with the two overview formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

namespace statements::overview {

#pragma pack(push, 1)

// One overview item (230 bytes, zero-filled before it is read).
struct StGAIKMKITEM {
    int16_t number;        // 0: 1-based; decides main or monthly item and the page control
    int16_t side;          // 2: the normal side the item is reckoned on (1 debit)
    char caption[31];      // 4: Shift_JIS; "-" marks an item without caption or button
    uint32_t natures[10];  // 35: account natures offered for it, ended by the first 0
    char key[51];          // 75: element name; a key holding "-" is never written
    int64_t amounts[13];   // 126: 1/10000 yen: [0] the main amount, [1]..[12] fiscal months
};
static_assert(sizeof(StGAIKMKITEM) == 230);
static_assert(offsetof(StGAIKMKITEM, key) == 75 && offsetof(StGAIKMKITEM, amounts) == 126);

// One assignment (37 bytes, zero-filled before use).
struct StGAIKMKASSIGN {
    int16_t number;     // 0: the item it feeds
    char codeText[35];  // 2: an account code text or a derived-value key, NUL-terminated
};
static_assert(sizeof(StGAIKMKASSIGN) == 37);

#pragma pack(pop)

inline constexpr size_t kCaptionBytes = 30;
inline constexpr size_t kKeyBytes = 50;
inline constexpr size_t kCodeTextBytes = 34;
inline constexpr size_t kNatureCount = 10;

// Owned records, in file or insertion order.
using ItemList = std::list<StGAIKMKITEM*>;
using AssignList = std::list<StGAIKMKASSIGN*>;

void FreeItems(ItemList& items);
void FreeAssignments(AssignList& assignments);

// The two overview formats: the new one for fiscal years ending on or after
// 2018-04-01.
inline constexpr int32_t kNewFormatFirstLastDay = 20180401;
inline bool IsNewFormat(int32_t fiscalLastDay)
{
    return fiscalLastDay >= kNewFormatFirstLastDay;
}
// The last main item; monthly items follow it.
inline int16_t LastMainItem(int32_t newFormat)
{
    return newFormat != 0 ? 36 : 35;
}
inline bool IsMainItem(int16_t number, int32_t newFormat)
{
    return number <= LastMainItem(newFormat);
}

// The data files of a format, read from the program's folder.
const char* ItemFileName(int32_t newFormat);
const char* DefaultFileName(int32_t newFormat);

}  // namespace statements::overview
