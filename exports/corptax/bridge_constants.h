// What sets corptaxbridge and grouptaxbridge apart: the same sources built
// with one row of constants each, handed to the application object.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corptax {

struct StBridgeConstants {
    const char* programLevelKey;      // [ProgramLevel] key of KerumiDef.ini
    const char* programLevelDefault;  // its value when the key is missing
    const char* businessCode;         // GYOUMUPREFIX of the import file
    const char* settingsFileName;     // the remembered conditions
};

inline constexpr StBridgeConstants kCorpTaxBridge = {"HJ21", "1", "HJ21", "corptaxbridge.env"};
inline constexpr StBridgeConstants kGroupTaxBridge = {"GC34", "1", "RC25", "grouptaxbridge.env"};

// Shared by both programs.
inline constexpr char kCaption[] = "決算書";
// The end of a run whose file was not written.
inline constexpr char kFailure[] = "XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";
inline constexpr int32_t kApplicationType = 3;
inline constexpr int32_t kUseDataType = 1;
inline constexpr int16_t kFunctionIdAlone = 3;
inline constexpr size_t kCompanyNameLimit = 63;

}  // namespace corptax
