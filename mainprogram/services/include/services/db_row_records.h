// The row records of the bank-detail table (StITMT) and the slip-row table
// (StSWKT), byte-packed as the row accessor fills them, and their binding
// tables (ClITMT, ClSWKT): one 8-byte entry per column, each value right
// after the previous one.
//
// Layout: StITMT 101 bytes, 8 columns (the slip serial, int32 at 64, is the
// field the bank-statement bridge reads); StSWKT 657 bytes, 65 columns (the
// journal row number, column 12, int32 at 66). Booleans are 16-bit (-1/0),
// currency a 64-bit count of 1/10000, texts NUL-terminated within their
// width. Columns without a meaning here are named by number.
#pragma once

#include <cstdint>
#include <span>

#include <tablewarden/column_binding.h>

#pragma pack(push, 1)
struct StITMT {
    uint8_t dataId[16];      // 0
    uint8_t ownerId[16];     // 16
    uint8_t passbookId[16];  // 32
    uint8_t detailId[16];    // 48
    int32_t slipSerial;      // 64
    uint8_t rowId[16];       // 68
    uint8_t slipId[16];      // 84
    uint8_t state;           // 100
};

struct StSWKT {
    uint8_t col01[16];     // 0
    int32_t col02;         // 16
    int32_t col03;         // 20
    int16_t col04;         // 24
    int32_t col05;         // 26
    uint8_t col06;         // 30
    int32_t col07;         // 31
    int32_t col08;         // 35
    int32_t col09;         // 39
    char col10[21];        // 43
    int16_t col11;         // 64
    int32_t journalRowNo;  // 66
    int32_t col13;         // 70
    int32_t col14;         // 74
    char col15[21];        // 78
    uint8_t col16;         // 99
    uint8_t col17;         // 100
    uint8_t col18;         // 101
    uint8_t col19;         // 102
    uint8_t col20;         // 103
    uint8_t col21[16];     // 104
    uint8_t col22[16];     // 120
    uint8_t col23[16];     // 136
    int64_t col24;         // 152
    int64_t col25;         // 160
    uint8_t col26;         // 168
    uint8_t col27;         // 169
    int32_t col28;         // 170
    uint8_t col29;         // 174
    uint8_t col30[16];     // 175
    uint8_t col31[16];     // 191
    uint8_t col32[16];     // 207
    int64_t col33;         // 223
    int64_t col34;         // 231
    uint8_t col35;         // 239
    uint8_t col36;         // 240
    int32_t col37;         // 241
    uint8_t col38;         // 245
    char col39[81];        // 246
    int16_t col40;         // 327
    int16_t col41;         // 329
    uint8_t col42;         // 331
    uint8_t col43;         // 332
    int16_t col44;         // 333
    uint8_t col45[16];     // 335
    uint8_t col46[16];     // 351
    int32_t col47;         // 367
    int32_t col48;         // 371
    int32_t col49;         // 375
    int32_t col50;         // 379
    int32_t col51;         // 383
    int32_t col52;         // 387
    int32_t col53;         // 391
    int32_t col54;         // 395
    int16_t col55;         // 399
    int16_t col56;         // 401
    uint8_t col57;         // 403
    uint8_t col58[16];     // 404
    uint8_t col59[16];     // 420
    int64_t col60;         // 436
    char col61[201];       // 444
    int16_t col62;         // 645
    int16_t col63;         // 647
    int32_t col64;         // 649
    int32_t col65;         // 653
};
#pragma pack(pop)
static_assert(sizeof(StITMT) == 101);
static_assert(sizeof(StSWKT) == 657);

// The binding tables the accessor hands to the row accessor component.
class ClITMT {
public:
    static std::span<const ColumnBinding> Bindings();
};

class ClSWKT {
public:
    static std::span<const ColumnBinding> Bindings();
};
