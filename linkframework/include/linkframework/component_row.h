// What sets the eight link components apart on the road they share: one row
// of constants each, handed to the application object and read by the shared
// steps (connection, compatibility check, SYSTEM and BASIC, settings file,
// the conditions dialog's answer, the message of a failed run).
#pragma once

#include <cstddef>
#include <cstdint>

#include <win32/window.h>

// The end of a run whose import file was not written.
inline constexpr char kXmlFailureText[] =
    "XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";
// The same for the asset export, whose files are not XML.
inline constexpr char kAssetFilesFailureText[] =
    "減価償却情報の出力に失敗しました。\n\nアプリケーションを終了します。";

// How a component keeps the conditions it remembers per user and data set.
enum class SettingsKept : uint8_t {
    // One file; one line per key in it.
    LinePerKey,
    // One file per key, named by a pattern filled with the key's user id,
    // first selected number and data id text ("%s", "%d", "%s").
    FilePerKey,
};

// The row's settings names are the only spelling of the components' settings
// files: the shared step of <linkframework/settings_key.h> makes every path
// from them.
struct StComponentRow {
    const char* caption;              // connection title and message-box caption
    int32_t useDataType;              // ClLgrConnect::SetUseDataType
    const char* programLevelKey;      // [ProgramLevel] key of KerumiDef.ini
    const char* programLevelDefault;  // its value when the key is missing
    const char* businessCode;         // GYOUMUPREFIX; null for the CSV export
    size_t companyNameLimit;          // bytes of KOMONSAKINAME; 0 where none is written
    int16_t functionIdAlone;          // FUNCTIONID when no caller gave one; 0 where none
    bool readsCommandLine;            // false: started by the user only, nobody is told the end
    // The settings file in application folder 1, or its pattern (FilePerKey),
    // with the pattern of the overview's new format beside it.
    const char* settingsFile;
    SettingsKept settingsKept = SettingsKept::LinePerKey;
    const char* settingsFileNewFormat = nullptr;
    // The conditions dialog's answers to its execute and to its cancel (the
    // cancel also ends a dialog that refused the data set).
    int conditionsExecuted;
    int conditionsCancelled;
    const char* failureText;  // the message of a run that failed
};

// The application type every link component passes to SetAppType.
inline constexpr int32_t kLinkApplicationType = 3;

inline constexpr StComponentRow kConsumptionTaxBridge = {
    .caption = "消費税",
    .useDataType = 3,
    .programLevelKey = "SY35",
    .programLevelDefault = "4",
    .businessCode = "SY35",
    .companyNameLimit = 32,
    .functionIdAlone = 1,
    .readsCommandLine = true,
    .settingsFile = "consumptiontaxbridge.env",
    .conditionsExecuted = 1005,
    .conditionsCancelled = 1006,
    .failureText = kXmlFailureText,
};
inline constexpr StComponentRow kIncomeTaxAssetBridge = {
    .caption = "所得税(減価償却)",
    .useDataType = 2,
    .programLevelKey = "ST14_G",
    .programLevelDefault = "1",
    .businessCode = "ST14",
    .companyNameLimit = 63,
    .functionIdAlone = 2,
    .readsCommandLine = true,
    .settingsFile = "incometaxassetbridge.env",
    .conditionsExecuted = IDOK,
    .conditionsCancelled = IDCANCEL,
    .failureText = kXmlFailureText,
};
inline constexpr StComponentRow kCorpTaxBridge = {
    .caption = "決算書",
    .useDataType = 1,
    .programLevelKey = "HJ21",
    .programLevelDefault = "1",
    .businessCode = "HJ21",
    .companyNameLimit = 63,
    .functionIdAlone = 3,
    .readsCommandLine = true,
    .settingsFile = "corptaxbridge.env",
    .conditionsExecuted = 1002,
    .conditionsCancelled = 1003,
    .failureText = kXmlFailureText,
};
// The corporation-tax program built for group tax consolidation: nothing
// else differs.
inline constexpr StComponentRow kGroupTaxBridge = {
    .caption = "決算書",
    .useDataType = 1,
    .programLevelKey = "GC34",
    .programLevelDefault = "1",
    .businessCode = "RC25",
    .companyNameLimit = 63,
    .functionIdAlone = 3,
    .readsCommandLine = true,
    .settingsFile = "grouptaxbridge.env",
    .conditionsExecuted = 1002,
    .conditionsCancelled = 1003,
    .failureText = kXmlFailureText,
};
inline constexpr StComponentRow kStatementOverviewBridge = {
    .caption = "事業概況書",
    .useDataType = 1,
    .programLevelKey = "UG16_G",
    .programLevelDefault = "1",
    .businessCode = "UG16",
    .companyNameLimit = 32,
    .functionIdAlone = 2,
    .readsCommandLine = true,
    .settingsFile = "UG16_G_%s_%d_%s.env",
    .settingsKept = SettingsKept::FilePerKey,
    .settingsFileNewFormat = "UG30_G_%s_%d_%s.env",
    .conditionsExecuted = 2000,
    .conditionsCancelled = 2001,
    .failureText = kXmlFailureText,
};
inline constexpr StComponentRow kIncomeTaxBridge = {
    .caption = "所得税",
    .useDataType = 2,
    .programLevelKey = "ST14",
    .programLevelDefault = "1",
    .businessCode = "ST14",
    .companyNameLimit = 63,
    .functionIdAlone = 1,
    .readsCommandLine = true,
    .settingsFile = "incometaxbridge.env",
    .conditionsExecuted = 1013,
    .conditionsCancelled = 1014,
    .failureText = kXmlFailureText,
};
// Started by the user alone; it writes CSV files and no BASIC section.
inline constexpr StComponentRow kAssetExportBridge = {
    .caption = "減価償却",
    .useDataType = 3,
    .programLevelKey = "GK13",
    .programLevelDefault = "1",
    .businessCode = nullptr,
    .companyNameLimit = 0,
    .functionIdAlone = 0,
    .readsCommandLine = false,
    .settingsFile = "assetexportbridge.env",
    .conditionsExecuted = 1005,
    .conditionsCancelled = 1006,
    .failureText = kAssetFilesFailureText,
};
inline constexpr StComponentRow kStatementDetailBridge = {
    .caption = "科目内訳書",
    .useDataType = 1,
    .programLevelKey = "UG13_U",
    .programLevelDefault = "1",
    .businessCode = "UG13",
    .companyNameLimit = 32,
    .functionIdAlone = 1,
    .readsCommandLine = true,
    .settingsFile = "statementdetailbridge.env",
    .conditionsExecuted = 1002,
    .conditionsCancelled = 1003,
    .failureText = kXmlFailureText,
};
