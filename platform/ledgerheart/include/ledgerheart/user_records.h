// The main program's records of a user: the user environment (settings of
// the screens and of the program, 413 bytes), the environment of each book
// kind, and the user's information. Packed and little-endian, as the 32-bit
// system lays them; the layout below is this core's own except where the
// main program names a byte (364, 389, 396).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// ClSysUser::GetUserEnv. The settings traced by name, in the order of the
// trace line.
struct StRYKINFO {
    char UserID[65];  // 0
    char Font[33];    // 65
    uint8_t reserved98[2];
    int32_t FontStyle;                  // 100
    int32_t FontSize;                   // 104
    int32_t WndColorOdd;                // 108
    int32_t WndColorEven;               // 112
    int32_t BkDesign;                   // 116
    int32_t KeyFlg00;                   // 120, "00KeyFlg"
    int32_t DupCheck;                   // 124
    int32_t DenDateShokiHyoji;          // 128
    int32_t LastDenHyoji;               // 132
    int32_t DnpyNoDupCheck;             // 136
    int32_t TkyShiborikomi;             // 140
    int32_t TkyGakushu;                 // 144
    int32_t ChoboYobidashiMode;         // 148
    int32_t DenpyoNoChofukuCheckRange;  // 152
    int32_t ComboOrder[9];              // 156, ComboOrder1-9
    int32_t KamokuComboType;            // 192
    int32_t ChoboDosaMode[4];           // 196, ChoboDosaMode1-4
    int32_t EnterkeyCopy;               // 212
    int32_t AlertHojoKmk;               // 216
    int32_t DispFuncTitle;              // 220
    int32_t ComboDispKind;              // 224
    int32_t FuncBarStyle;               // 228
    int32_t AutoSaveCnt;                // 232
    int32_t AutoSaveMyNumber;           // 236
    int32_t CodeZeroPadding;            // 240
    int32_t EnableOnlyDay;              // 244
    uint8_t reserved248[116];
    int32_t WndStatusSave;   // 364, non-zero: the windows' places are saved and restored
    int32_t ShowDirectMenu;  // 368
    int32_t ShowToolBar;     // 372
    int32_t ShowStatusBar;   // 376
    uint8_t reserved380[9];
    uint8_t FullVoucherEntry;  // 389, 1: a voucher opens in the full entry
    uint8_t reserved390[6];
    int32_t BackupType;  // 396, the backup at exit (0-4 and more)
    uint8_t reserved400[13];
};
static_assert(sizeof(StRYKINFO) == 413);
static_assert(offsetof(StRYKINFO, WndStatusSave) == 364);
static_assert(offsetof(StRYKINFO, FullVoucherEntry) == 389);
static_assert(offsetof(StRYKINFO, BackupType) == 396);

// ClSysUser::GetChoboEnv: the environment of one book kind (0-4), the
// settings traced by name, in the order of the trace line.
struct StCHOBOENVINFO {
    int32_t DenNoHyojiJun;        // 0
    int32_t FuridenYoshiki;       // 4
    int32_t TkySenkoNyuryoku;     // 8
    int32_t TorihikiTekiyoHyoji;  // 12
    int32_t KoteiType;            // 16
    int32_t Koteibo;              // 20
    int32_t Zandaka;              // 24
    int32_t TaxView;              // 28
    int32_t KmkCodeSkip;          // 32
    int32_t PreventMiseditMode;   // 36
    int32_t TekiyoSwkAssistUse;   // 40
};
static_assert(sizeof(StCHOBOENVINFO) == 44);

// ClSysUser::GetUserInfo.
struct StRYSINFO {
    char UserID[65];  // 0
    char Name[61];    // 65
    uint8_t reserved126[2];
};
static_assert(sizeof(StRYSINFO) == 128);

#pragma pack(pop)
