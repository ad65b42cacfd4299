// The statutory guarantee rates of the declining-balance methods, by useful
// life: the 200 % method (depreciation method 8) and the 250 % method (the
// other methods that have a guarantee amount, that is 5). Entry n - 1 holds
// life n, for lives 1 to 101 (lives 1 and 2 have none, life 101 repeats 100).
//
// Representation: the rate times 10000 in tenths, so the rate 0.11089 (1108.9)
// is 11089. The statute's rates do not fall steadily with the life: they rise
// again in places (200 %: lives 4, 73, 82, 86, 89, 94 and 98; 250 %: lives 4,
// 5 and 91).
#pragma once

#include <array>
#include <cstdint>

namespace incometax::asset {

inline constexpr int kRateTableLives = 101;
using GuaranteeRateTable = std::array<int32_t, kRateTableLives>;

// Each row holds ten lives, from the life in its comment.
// clang-format off
inline constexpr GuaranteeRateTable Guarantee200RateTable = {
    /*   1 */     0,     0, 11089, 12499, 10800,  9911,  8680,  7909,  7126,  6552,
    /*  11 */  5992,  5566,  5180,  4854,  4565,  4294,  4038,  3884,  3693,  3486,
    /*  21 */  3335,  3182,  3052,  2969,  2841,  2716,  2624,  2568,  2463,  2366,
    /*  31 */  2286,  2216,  2161,  2097,  2051,  1974,  1950,  1882,  1860,  1791,
    /*  41 */  1741,  1694,  1664,  1664,  1634,  1601,  1532,  1499,  1475,  1440,
    /*  51 */  1422,  1422,  1370,  1370,  1337,  1288,  1281,  1281,  1240,  1240,
    /*  61 */  1201,  1201,  1165,  1165,  1130,  1130,  1097,  1097,  1065,  1034,
    /*  71 */  1034,  1006,  1063,  1035,  1007,   980,   954,   929,   929,   907,
    /*  81 */   884,   929,   907,   885,   864,   885,   864,   844,   863,   844,
    /*  91 */   825,   807,   790,   807,   790,   773,   757,   773,   757,   742,
    /* 101 */   742,
};

inline constexpr GuaranteeRateTable Guarantee250RateTable = {
    /*   1 */     0,     0,  2789,  5274,  6249,  5776,  5496,  5111,  4731,  4448,
    /*  11 */  4123,  3870,  3633,  3389,  3217,  3063,  2905,  2757,  2616,  2517,
    /*  21 */  2408,  2296,  2226,  2157,  2058,  1989,  1902,  1866,  1803,  1766,
    /*  31 */  1688,  1655,  1585,  1532,  1532,  1494,  1425,  1393,  1370,  1317,
    /*  41 */  1306,  1261,  1248,  1210,  1175,  1175,  1153,  1126,  1102,  1072,
    /*  51 */  1053,  1036,  1028,  1015,  1007,   961,   952,   945,   934,   895,
    /*  61 */   892,   882,   847,   847,   847,   828,   828,   810,   800,   771,
    /*  71 */   771,   751,   751,   738,   738,   726,   726,   716,   693,   693,
    /*  81 */   683,   683,   673,   653,   653,   645,   627,   627,   620,   603,
    /*  91 */   649,   632,   615,   598,   594,   578,   563,   549,   549,   546,
    /* 101 */   546,
};

// clang-format on

}  // namespace incometax::asset
