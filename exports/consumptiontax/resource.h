// Resource ids of consumptiontaxbridge: the conditions dialog, the
// progress window and the string table.
#pragma once

#include <span>

#include <linkframework/component_row.h>
#include <mfc/resources.h>

namespace consumptiontax {

// The tables the program registers for its whole life (tests per case).
std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_CONDITION = 130;
inline constexpr unsigned IDD_PROGRESS = 131;

// Conditions dialog.
inline constexpr int IDC_COMPANY_LABEL = 1000;
inline constexpr int IDC_PERIOD_LABEL = 1001;
inline constexpr int IDC_FILING_LABEL = 1002;
inline constexpr int IDC_SETTING_LABEL = 1003;
inline constexpr int IDC_MONTHS_LABEL = 1004;
inline constexpr int IDC_EXECUTE = 1005;
inline constexpr int IDC_CANCEL = 1006;
inline constexpr int IDC_OUTPUT_GROUP = 1007;
inline constexpr int IDC_OUTPUT = 1008;
inline constexpr int IDC_BROWSE = 1009;
inline constexpr int IDC_COMPANY = 1010;
inline constexpr int IDC_PERIOD = 1011;
inline constexpr int IDC_FILING = 1012;
inline constexpr int IDC_SETTING = 1013;
inline constexpr int IDC_START_MONTH = 1014;
inline constexpr int IDC_START_MONTH_LABEL = 1015;
inline constexpr int IDC_END_MONTH = 1016;
inline constexpr int IDC_END_MONTH_LABEL = 1017;
inline constexpr int IDC_TILDE = 1018;
inline constexpr int IDC_ROAD_TOTALS = 1029;
inline constexpr int IDC_ROAD_GROUP = 1030;
inline constexpr int IDC_ROAD_SAVED = 1031;
inline constexpr int IDC_ROAD_TIP = 1032;
inline constexpr int IDC_SALES_GROUP = 1033;
inline constexpr int IDC_SALES_ACCUMULATED = 1034;
inline constexpr int IDC_SALES_BACK = 1035;
inline constexpr int IDC_PURCHASE_GROUP = 1036;
inline constexpr int IDC_PURCHASE_ACCUMULATED = 1037;
inline constexpr int IDC_PURCHASE_BACK = 1038;
inline constexpr int IDC_TWENTY_PERCENT = 1039;

// Progress window.
inline constexpr int IDC_MAIN_BAR = 1019;
inline constexpr int IDC_ACTIVITY_BAR = 1024;

// The conditions dialog's end codes, as the shared road reads them from the row.
inline constexpr int kExecuted = kConsumptionTaxBridge.conditionsExecuted;
inline constexpr int kCancelled = kConsumptionTaxBridge.conditionsCancelled;

}  // namespace consumptiontax
