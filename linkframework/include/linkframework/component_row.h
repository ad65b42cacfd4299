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

struct StComponentRow {
    const char* caption;              // connection title and message-box caption
    int32_t useDataType;              // ClLgrConnect::SetUseDataType
    const char* programLevelKey;      // [ProgramLevel] key of KerumiDef.ini
    const char* programLevelDefault;  // its value when the key is missing
    const char* businessCode;         // GYOUMUPREFIX; null for the CSV export
    size_t companyNameLimit;          // bytes of KOMONSAKINAME; 0 where none is written
    int16_t functionIdAlone;          // FUNCTIONID when no caller gave one; 0 where none
    bool readsCommandLine;            // false: started by the user only, nobody is told the end
    // The settings file in application folder 1. The overview component keeps
    // one file per user and data set: a pattern for "%s/%d/%s" of the key,
    // with a second pattern for its new format.
    const char* settingsFile;
    const char* settingsFileNewFormat;
    // The conditions dialog's answers to its execute and to its cancel (the
    // cancel also ends a dialog that refused the data set).
    int conditionsExecuted;
    int conditionsCancelled;
    const char* failureText;  // the message of a run that failed
};

// The application type every link component passes to SetAppType.
inline constexpr int32_t kLinkApplicationType = 3;

// The second line of a row: the conditions dialog's execute and cancel, the
// failure message.
// clang-format off
inline constexpr StComponentRow kConsumptionTaxBridge = {
    "消費税", 3, "SY35", "4", "SY35", 32, 1, true, "consumptiontaxbridge.env", nullptr,
    1005, 1006, kXmlFailureText};
inline constexpr StComponentRow kIncomeTaxAssetBridge = {
    "所得税(減価償却)", 2, "ST14_G", "1", "ST14", 63, 2, true, "incometaxassetbridge.env", nullptr,
    IDOK, IDCANCEL, kXmlFailureText};
inline constexpr StComponentRow kCorpTaxBridge = {
    "決算書", 1, "HJ21", "1", "HJ21", 63, 3, true, "corptaxbridge.env", nullptr,
    1002, 1003, kXmlFailureText};
// The corporation-tax program built for group tax consolidation: nothing
// else differs.
inline constexpr StComponentRow kGroupTaxBridge = {
    "決算書", 1, "GC34", "1", "RC25", 63, 3, true, "grouptaxbridge.env", nullptr,
    1002, 1003, kXmlFailureText};
inline constexpr StComponentRow kStatementOverviewBridge = {
    "事業概況書", 1, "UG16_G", "1", "UG16", 32, 2, true, "UG16_G_%s_%d_%s.env", "UG30_G_%s_%d_%s.env",
    2000, 2001, kXmlFailureText};
inline constexpr StComponentRow kIncomeTaxBridge = {
    "所得税", 2, "ST14", "1", "ST14", 63, 1, true, "incometaxbridge.env", nullptr,
    1013, 1014, kXmlFailureText};
inline constexpr StComponentRow kAssetExportBridge = {
    "減価償却", 3, "GK13", "1", nullptr, 0, 0, false, "assetexportbridge.env", nullptr,
    1005, 1006, kAssetFilesFailureText};
inline constexpr StComponentRow kStatementDetailBridge = {
    "科目内訳書", 1, "UG13_U", "1", "UG13", 32, 1, true, "statementdetailbridge.env", nullptr,
    1002, 1003, kXmlFailureText};
// clang-format on
