// Resource ids of incometaxassetbridge: the conditions dialog, the progress
// window and the string table.
#pragma once

#include <span>

#include <mfc/resources.h>

namespace incometax::asset {

// The tables the program registers for its whole life (tests per case).
std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_CONDITION = 130;
inline constexpr unsigned IDD_PROGRESS = 131;

// Conditions dialog.
inline constexpr int IDC_COMPANY_LABEL = 1000;
inline constexpr int IDC_COMPANY_COLON = 1001;
inline constexpr int IDC_COMPANY = 1002;
inline constexpr int IDC_PERIOD_LABEL = 1003;
inline constexpr int IDC_PERIOD_COLON = 1004;
inline constexpr int IDC_PERIOD = 1005;
inline constexpr int IDC_COST_LABEL = 1006;
inline constexpr int IDC_COST_COLON = 1007;
inline constexpr int IDC_COST = 1008;
inline constexpr int IDC_KIND_GROUP = 1009;
// The radios of the income-category kinds 1 to 7, in their kinds' order.
inline constexpr int IDC_KIND_GENERAL = 1010;              // 1
inline constexpr int IDC_KIND_REAL_ESTATE = 1011;          // 2
inline constexpr int IDC_KIND_GENERAL_REAL_ESTATE = 1012;  // 3
inline constexpr int IDC_KIND_FARM = 1020;                 // 4
inline constexpr int IDC_KIND_GENERAL_FARM = 1021;         // 5
inline constexpr int IDC_KIND_REAL_ESTATE_FARM = 1022;     // 6
inline constexpr int IDC_KIND_ALL = 1023;                  // 7
inline constexpr int kKindRadios[7] = {IDC_KIND_GENERAL, IDC_KIND_REAL_ESTATE,  IDC_KIND_GENERAL_REAL_ESTATE,
                                       IDC_KIND_FARM,    IDC_KIND_GENERAL_FARM, IDC_KIND_REAL_ESTATE_FARM,
                                       IDC_KIND_ALL};
inline constexpr int IDC_OUTPUT_LABEL = 1013;
inline constexpr int IDC_OUTPUT = 1014;
inline constexpr int IDC_BROWSE = 1015;

// Progress window.
inline constexpr int IDC_MAIN_BAR = 1018;
inline constexpr int IDC_ACTIVITY_BAR = 1019;

}  // namespace incometax::asset
