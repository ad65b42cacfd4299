// The fatal-error check and the messages of the failure codes.
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>

#include <string>

#include <win32/format.h>
#include <win32/window.h>

namespace {

struct FatalText {
    int32_t code;
    const char* text;
};

// The codes are found by a full scan and must stay unique, because a later match replaces an
// earlier one.
constexpr FatalText kFatalTexts[] = {
    {-1000, "データの読み書きに失敗しました。"},
    {-1001, "処理に必要なオブジェクトを作成できませんでした。\nメモリが不足している可能性があります。"},
    {-1002, "処理に必要なコンポーネントを作成できませんでした。"},
    {-1003, "処理に渡された値が正しくありません。"},
    {-1004, "処理に必要なデータが準備されていません。"},
    {-10200, "フォルダの内容を調べられませんでした。"},
    {-10204, "ファイルまたはフォルダを削除できませんでした。"},
};

// The text for any negative code the table lacks, for example -7.
constexpr const char* kGenericText = "処理中にエラーが発生しました。";

}  // namespace

namespace layer {

std::string FatalErrorMessage(int32_t code)
{
    const char* text = kGenericText;
    for (const FatalText& entry : kFatalTexts)
        if (entry.code == code) text = entry.text;
    // If formatting fails, only the text is shown, without the code line.
    return FormatToString("%s\n\n(エラーコード: %d)", text, code).value_or(text);
}

}  // namespace layer

int32_t ClMsgMgr::CheckFatalErrorWithMsg(int32_t code, int32_t, int32_t show, HWND owner)
{
    // Zero and every positive code, 5000 included, are not fatal and show nothing.
    if (code >= 0) return 0;
    // Only a `show` of exactly 1 brings up the box. A `show` of 0 or 2 stays silent, yet the code
    // is still reported as fatal.
    if (show == 1) {
        std::string message = layer::FatalErrorMessage(code);
        MessageBoxA(owner, message.c_str(), ClSysEnvMgr::GetAppPackageName(), MB_OK | MB_ICONSTOP);
    }
    return 1;
}
