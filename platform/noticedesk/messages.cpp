// The numbered messages of the main program and their display.
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <win32/call_record.h>
#include <win32/clock.h>
#include <win32/layer_folders.h>
#include <win32/sjis.h>
#include <win32/window.h>

namespace {

struct MessageRow {
    int32_t number;
    const char* text;
    UINT flags;
};

// Each of these box flags gives one OK button with the named icon.
constexpr UINT kStop = MB_OK | MB_ICONSTOP;
constexpr UINT kWarning = MB_OK | MB_ICONWARNING;
constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;

// This system's own texts. A text with inserts holds %s or %d for them.
constexpr MessageRow kMessages[] = {
    {10042, "利用者「%s」はこのデータに登録されていません。\nプログラムを終了します。", kStop},
    {10043, "ログインする利用者が決まっていません。\n利用者を選んでから起動してください。", kStop},
    {10050, "簡易課税の事業区分が見直されています。\n事業所・消費税情報設定で事業区分を確認してください。",
     kInformation},
    {10591, "次のデータが破損している可能性があります。%s", kWarning},
    {10831, "ログファイルを作成できませんでした。\nプログラムを終了します。", kStop},
    {10832, "システム日付が正しくありません。\n日付を確認してから起動してください。", kStop},
    {10833, "このプログラムは同じログオンユーザーで既に使用されています。", kStop},
    {10834, "プログラムは既に起動しています。", kStop},
    {10835, "プログラムは既に起動しているか、終了の途中です。", kStop},
    {10836, "次の管理データベースを読み込めません。\n%s\nプログラムを終了します。", kStop},
    {10837,
     "次のフォルダーに会計データがありません。\n%s\n"
     "会計データのフォルダーを環境変数 LEDGORA_DATA で指定してください。\n"
     "デモの会計データは ledgora-demodata で作れます。\n"
     "例: %s\n"
     "プログラムを終了します。",
     kStop},
    {10838, "作業フォルダーまたは環境ファイルを準備できませんでした。\nプログラムを終了します。", kStop},
    {10839, "次のフォルダーのファイルに書き込めません。\n%s", kStop},
    {10840, "アプリケーションの環境が正しく設定されていません。\n再インストールしてください。", kStop},
    {10841, "起動の準備中にエラーが発生しました。(%d)", kStop},
    {10987, "複製したプログラムは既に起動しています。", kStop},
    {10988, "複製元のプログラムが起動していません。", kStop},
    {10991, "一括処理の起動元のプログラムが見つかりません。", kStop},
    // The cloud data bank.
    {10047, "クラウドキープにログインできませんでした。\nアカウントIDとパスワードを確認してください。",
     kWarning},
    {10565, "ページを開けませんでした。", kWarning},
    {10959, "クラウドキープからのお知らせです。\n%s", kWarning},
    {12757, "クラウドキープのサービスに接続できませんでした。\nしばらくしてからもう一度お試しください。",
     kWarning},
    // The parallel-link switch.
    {35101,
     "ケルミ連動コンポーネントが接続中のため、接続許可を解除できません。\n連動コンポーネントを終了してから操"
     "作してください。",
     kWarning},
    {35102, "ケルミ連動コンポーネントからの接続許可を解除します。\nよろしいですか？",
     MB_YESNO | MB_ICONQUESTION},
    // The bank-statement program.
    {10588, "銀行明細に対応する仕訳が見つかりませんでした。", kWarning},
    {10589,
     "銀行明細プログラムは起動の途中か、処理の途中です。\nしばらくしてから、もう一度実行してください。",
     kWarning},
    {28558, "銀行明細プログラムがインストールされていません。", kWarning},
    // The main program's own commands.
    {10567, "このパッケージではクラウドキープのログインページを開けません。", kWarning},
    {24550, "説明ファイルが見つかりません。", kWarning},
    {24551, "メモ帳を起動できませんでした。", kWarning},
    {24750, "サポートツールを起動できませんでした。", kWarning},
    // The exit sequence and its backup notice.
    {10013, "APPDEF_DEFPACKAGENAMEを終了する前に、データのバックアップを行います。", kInformation},
    {10057, "「%s」（%s～%s）のデータは連携元のシステムへ戻していません。\n終了してもよろしいですか？",
     MB_OKCANCEL | MB_ICONQUESTION},
    {10940,
     "この製品では一括データバックアップを行えません。\n終了時のバックアップはデータバックアップで行います。",
     kInformation},
    {10941, "この製品では一括データバックアップを行えません。\nデータバックアップを行います。", kInformation},
    {10942, "データバックアップを行う権限がないため、終了時のバックアップを行いません。", kWarning},
    {10943, "一括データバックアップを行う権限がないため、終了時のバックアップを行いません。", kWarning},
    {10944, "データが選択されていないため、終了時のバックアップを行いません。", kInformation},
    {10945, "データが選択されていないため、バックアップを行いません。", kInformation},
    {10986, "複製したプログラムが起動しています。\n複製したプログラムを終了してから終了してください。",
     kWarning},
    {10995, "%sを実行中です。\n%sが終わってから終了してください。", kWarning},
};

}  // namespace

namespace layer {

NumberedMessage FindNumberedMessage(int32_t number)
{
    // A negative number is a fatal code: its text already ends in the code line, so no number line
    // is added.
    if (number < 0) return {FatalErrorMessage(number), kStop};
    // For 10834 the result is its table text, a blank line, then the number line. If formatting
    // fails, the number line is dropped and the text is shown without it.
    std::string suffix = FormatToString("\n\n(メッセージ番号: %d)", number).value_or("");
    // Numbers must stay unique: this scan returns the first match, while GetMsgString keeps the
    // last one.
    for (const MessageRow& row : kMessages)
        if (row.number == number) return {row.text + suffix, row.flags};
    // An unknown positive number still gives a box, with a generic text and the warning icon.
    return {"処理を続けられません。" + suffix, kWarning};
}

}  // namespace layer

int32_t ClMsgMgr::DispMsgWith(HWND owner, int32_t number, std::span<const layer::FormatArg> inserts)
{
    // The call is recorded with its number, for example "ClMsgMgr::DispMsg 10834", before anything
    // is looked up or shown.
    layer::RecordCall("ClMsgMgr::DispMsg " + std::to_string(number));
    layer::NumberedMessage message = layer::FindNumberedMessage(number);
    inserts = layer::WithoutInsertMarker(inserts);
    std::string text = message.text;
    // The text is a format only where the table says so: a "%" that the
    // table did not put there (an insert, a data name) stays as it is.
    if (text.find('%') != std::string::npos)
        text = layer::FormatArgs(message.text.c_str(), inserts).value_or(text);
    // The answer is MessageBoxA's, the button pressed, under the package name as the caption.
    return MessageBoxA(owner, text.c_str(), ClSysEnvMgr::GetAppPackageName(), message.flags);
}

int32_t ClMsgMgr::DispFatalErrorMsg(int32_t code, int32_t, const char*)
{
    // Both extra arguments are ignored. The box always has no owner and the stop icon, whatever
    // the code.
    layer::RecordCall("ClMsgMgr::DispFatalErrorMsg " + std::to_string(code));
    std::string text = layer::FatalErrorMessage(code);
    return MessageBoxA(HWND(), text.c_str(), ClSysEnvMgr::GetAppPackageName(), kStop);
}

int32_t ClMsgMgr::SetTraceLog(const char* text, const char* source, int32_t line, int32_t)
{
    // The folder is made on every call. A failure here is ignored and shows up as fopen failing
    // below.
    std::filesystem::path folder = layer::DataFolder() / "app" / "2";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Opens for appending; the "e" flag asks glibc to open the file close-on-exec.
    std::FILE* file = std::fopen((folder / "trace.log").c_str(), "ae");
    // When the file cannot be opened, nothing is written and -1000 is returned.
    if (!file) return -1000;
    SYSTEMTIME now;
    GetLocalTime(&now);
    // A null text logs an empty entry. Trailing CR and LF are stripped so that the entry ends with
    // exactly the one newline written below.
    std::string body = text ? text : "";
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    // Each entry starts with the local time to the second, then the text.
    std::fprintf(file, "%04u/%02u/%02u %02u:%02u:%02u %s", now.wYear, now.wMonth, now.wDay, now.wHour,
                 now.wMinute, now.wSecond, body.c_str());
    // Source and line are written only when source is non-empty; the line number is never written
    // alone.
    if (source && *source) std::fprintf(file, " [%s:%d]", source, line);
    std::fputc('\n', file);
    std::fclose(file);
    return 0;
}

int32_t ClMsgMgr::GetMsgString(int32_t number, char* text, int32_t size)
{
    // The size must leave room for at least the NUL; with size 1 the buffer gets an empty string.
    if (text == nullptr || size <= 0) return -1003;
    // Unlike FindNumberedMessage, no number line is added, and a negative number gets this generic
    // text too, not a fatal text.
    std::string found = "処理を続けられません。";
    for (const MessageRow& row : kMessages)
        if (row.number == number) found = row.text;
    // At most size - 1 bytes are kept, cut on a character boundary by SjisCutLength.
    size_t keep = layer::SjisCutLength(found, static_cast<size_t>(size) - 1);
    std::memcpy(text, found.data(), keep);
    // The NUL goes at index `keep`, which is at most size - 1, so it stays inside the buffer.
    text[keep] = '\0';
    return 0;
}
