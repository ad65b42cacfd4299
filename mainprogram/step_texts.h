// The texts of the start-up steps' log lines and of the start and end
// banners (formats of the log manager: "%%LOGDEF_LOGDATE%%" becomes the
// date).
#pragma once

// Three lines: a dashed rule, then the date token followed by the single %s argument, then a
// closing dashed rule.
inline constexpr const char* kBannerFormat =
    "-----------------------------------------------------------------\n %%LOGDEF_LOGDATE%% %s \n"
    "-----------------------------------------------------------------\n";

// Each step text takes a string and then an int, in that order, and ends in a newline, so each
// step writes one log line. The 1 and 2 texts of the double-start steps are separate, so both
// steps of a pair can be told apart in the log.
inline constexpr const char* kStepWorkFolders = "%s :作業フォルダー準備(%d)\n";
inline constexpr const char* kStepEnvFiles = "%s :環境ファイル準備(%d)\n";
inline constexpr const char* kStepWritePermission = "%s :作業フォルダー更新権限Check(%d)\n";
inline constexpr const char* kStepPrintDB = "%s :環境ファイル準備2(%d)\n";
inline constexpr const char* kStepSupport = "%s :サポート問い合わせ設定引継(%d)\n";
inline constexpr const char* kStepRegistry = "%s :アプリ環境(Reg)Check(%d)\n";
inline constexpr const char* kStepEnvironment = "%s :アプリ環境(Env)初期化(%d)\n";
inline constexpr const char* kStepBooks = "%s :会計データCheck(%d)\n";
inline constexpr const char* kStepMngDB = "%s :管理データベースCheck(%d)\n";
inline constexpr const char* kStepDate = "%s :システム日付Check(%d)\n";
inline constexpr const char* kStepLogonUser = "%s :同一ログオンユーザー使用Check(%d)\n";
inline constexpr const char* kStepDoubleStart1 = "%s :二重起動Check1(%d)\n";
inline constexpr const char* kStepDoubleStart2 = "%s :二重起動Check2(%d)\n";
inline constexpr const char* kStepInstance1 = "%s :二重起動抑止処理1(%d)\n";
inline constexpr const char* kStepInstance2 = "%s :二重起動抑止処理2(%d)\n";
