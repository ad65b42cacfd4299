// Resource ids of incometaxbridge: the conditions dialog, the progress
// window and the string table.
#pragma once

#include <span>

#include <linkframework/component_row.h>
#include <mfc/resources.h>

namespace incometax::statement {

// The tables the program registers for its whole life (tests per case).
std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_CONDITION = 130;
inline constexpr unsigned IDD_PROGRESS = 131;

// Conditions dialog.
inline constexpr int IDC_COMPANY_LABEL = 1000;
inline constexpr int IDC_PERIOD_LABEL = 1001;
inline constexpr int IDC_COMPANY_COLON = 1002;
inline constexpr int IDC_PERIOD_COLON = 1003;
inline constexpr int IDC_COMPANY = 1004;
inline constexpr int IDC_PERIOD = 1005;
inline constexpr int IDC_COST_LABEL = 1006;
inline constexpr int IDC_COST_COLON = 1007;
inline constexpr int IDC_COST = 1008;
inline constexpr int IDC_KIND_GROUP = 1009;
inline constexpr int IDC_BUSINESS = 1010;
inline constexpr int IDC_REAL_ESTATE = 1011;
inline constexpr int IDC_OTHER = 1012;
inline constexpr int IDC_EXECUTE = 1013;
inline constexpr int IDC_CANCEL = 1014;
inline constexpr int IDC_OUTPUT_GROUP = 1015;
inline constexpr int IDC_OUTPUT = 1016;
inline constexpr int IDC_BROWSE = 1017;
inline constexpr int IDC_FARM = 1021;

// Progress window.
inline constexpr int IDC_MAIN_BAR = 1018;
inline constexpr int IDC_ACTIVITY_BAR = 1020;

// The conditions dialog's end codes, as the shared road reads them from the row.
inline constexpr int kExecuted = kIncomeTaxBridge.conditionsExecuted;
inline constexpr int kCancelled = kIncomeTaxBridge.conditionsCancelled;

}  // namespace incometax::statement
