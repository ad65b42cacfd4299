// Resource ids of statementoverviewbridge: the three sheet pages, the
// progress window, the account selection dialog and the string table.
#pragma once

#include <span>

#include <linkframework/component_row.h>
#include <mfc/resources.h>

namespace statements::overview {

std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_PAGE_CONDITIONS = 130;
inline constexpr unsigned IDD_PAGE_MAIN_ITEMS = 131;
inline constexpr unsigned IDD_PAGE_MONTHLY_ITEMS = 132;
inline constexpr unsigned IDD_PROGRESS = 133;
inline constexpr unsigned IDD_COLLECT = 134;

inline constexpr int IDC_STATIC = -1;

// Page 1.
inline constexpr int IDC_END_MONTH = 1002;
inline constexpr int IDC_TAX_INCLUDED = 1003;
inline constexpr int IDC_BROWSE = 1007;
inline constexpr int IDC_OUTPUT = 1008;
inline constexpr int IDC_COMPANY_LABEL = 1009;
inline constexpr int IDC_COMPANY = 1010;
inline constexpr int IDC_PERIOD_LABEL = 1011;
inline constexpr int IDC_PERIOD = 1012;
inline constexpr int IDC_MONTHS_LABEL = 1013;
inline constexpr int IDC_START_MONTH = 1014;
inline constexpr int IDC_START_MONTH_LABEL = 1015;
inline constexpr int IDC_TILDE = 1016;
inline constexpr int IDC_END_MONTH_LABEL = 1017;
inline constexpr int IDC_OUTPUT_GROUP = 1019;

// Page 2: the bracket labels and the fixed captions beside the item controls.
inline constexpr int IDC_COST_LABEL = 1027;
inline constexpr int IDC_NET_ASSETS_CAPTION = 1035;

// Progress window.
inline constexpr int IDC_MAIN_BAR = 1000;
inline constexpr int IDC_ACTIVITY_BAR = 1001;

// The sheet's bar and its end codes.
inline constexpr int IDC_SHEET_EXECUTE = 2000;
inline constexpr int IDC_SHEET_CANCEL = 2001;
inline constexpr int IDC_SHEET_BACK = 2002;
inline constexpr int IDC_SHEET_NEXT = 2003;
// The end codes as the shared road reads them from the row.
inline constexpr int kExecuted = kStatementOverviewBridge.conditionsExecuted;
inline constexpr int kCancelled = kStatementOverviewBridge.conditionsCancelled;

}  // namespace statements::overview
