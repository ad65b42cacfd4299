// Resource ids of assetexportbridge: the conditions dialog and the string
// table.
#pragma once

#include <span>

#include <linkframework/component_row.h>
#include <mfc/resources.h>

namespace fixedasset {

// The tables the program registers for its whole life (tests per case).
std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

inline constexpr unsigned IDD_CONDITION = 130;

inline constexpr int IDC_COMPANY_LABEL = 1000;
inline constexpr int IDC_PERIOD_LABEL = 1001;
inline constexpr int IDC_COMPANY = 1002;
inline constexpr int IDC_PERIOD = 1003;
inline constexpr int IDC_OUTPUT_GROUP = 1004;
inline constexpr int IDC_EXECUTE = 1005;
inline constexpr int IDC_CANCEL = 1006;
inline constexpr int IDC_OUTPUT = 1007;
inline constexpr int IDC_BROWSE = 1008;
// Labels without an id of their own.
inline constexpr int IDC_STATIC = -1;

// The dialog's end codes, as the shared road reads them from the row.
inline constexpr int kExecuted = kAssetExportBridge.conditionsExecuted;
inline constexpr int kCancelled = kAssetExportBridge.conditionsCancelled;

}  // namespace fixedasset
