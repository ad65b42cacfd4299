// Resource ids of the corporation-tax programs: the conditions dialog, the
// progress window and the string table.
#pragma once

#include <span>

#include <linkframework/component_row.h>
#include <mfc/resources.h>

namespace corptax {

// The tables a program registers for its whole life (tests per case).
std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_CONDITION = 130;
inline constexpr unsigned IDD_PROGRESS = 131;

// Conditions dialog.
inline constexpr int IDC_END_MONTH = 1000;
inline constexpr int IDC_BROWSE = 1001;
inline constexpr int IDC_EXECUTE = 1002;
inline constexpr int IDC_CANCEL = 1003;
inline constexpr int IDC_COMPANY_LABEL = 1005;
inline constexpr int IDC_COMPANY = 1006;
inline constexpr int IDC_PERIOD_LABEL = 1007;
inline constexpr int IDC_PERIOD = 1008;
inline constexpr int IDC_MONTHS_LABEL = 1009;
inline constexpr int IDC_STATEMENT_LABEL1 = 1010;
inline constexpr int IDC_START_MONTH_LABEL = 1011;
inline constexpr int IDC_TILDE = 1012;
inline constexpr int IDC_END_MONTH_LABEL = 1013;
inline constexpr int IDC_OUTPUT_GROUP = 1014;
inline constexpr int IDC_OUTPUT = 1015;
inline constexpr int IDC_START_MONTH = 1016;
inline constexpr int IDC_STATEMENT_LABEL2 = 1017;
inline constexpr int IDC_STATEMENT_LABEL3 = 1018;
inline constexpr int IDC_SHAREHOLDERS = 1019;
inline constexpr int IDC_MEMBERS = 1020;
inline constexpr int IDC_LEDGER = 1021;

// Progress window.
inline constexpr int IDC_MAIN_BAR = 1016;
inline constexpr int IDC_ACTIVITY_BAR = 1017;

// The dialogs' end codes, as the shared road reads them from the rows (those
// of both programs are the same).
inline constexpr int kExecuted = kCorpTaxBridge.conditionsExecuted;
inline constexpr int kCancelled = kCorpTaxBridge.conditionsCancelled;
static_assert(kGroupTaxBridge.conditionsExecuted == kExecuted &&
              kGroupTaxBridge.conditionsCancelled == kCancelled);

}  // namespace corptax
