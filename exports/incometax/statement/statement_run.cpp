// The run after the conditions dialog: the progress window, the
// collection, the import file, the warnings, the remembered conditions and
// the goodbye.
#include <linkframework/indicator.h>
#include <win32/window.h>

#include "condition_entry.h"
#include "control_krst14.h"
#include "list_of_items.h"
#include "out_put_xml.h"
#include "run_warnings.h"

namespace incometax::statement {

namespace {

constexpr char kDone[] = "所得税情報の出力が終了しました。\n\nアプリケーションを終了します。";
// Where the writing starts on the main bar: the collection takes the first
// half.
constexpr uint16_t kWritingBase = 500;

}  // namespace

BOOL ClControlKRST14::Export(ClConditionEntry& conditions)
{
    const int16_t kind = conditions.incomeKind;
    const CString path = conditions.outputPath;

    ClIndicator progress(kIncomeTaxProgress);
    if (!OpenProgress(progress)) return FALSE;

    for (int32_t& flag : warningFlags) flag = 0;
    int written = 0;
    try {
        ClaListofItems collector;
        collector.progress = &progress;
        LinkStores(collector, *this);
        ClOutPutXML writer;
        writer.progress = &progress;
        LinkStores(writer, *this);
        writer.warningFlags = warningFlags;
        writer.progressWindow = progress.m_hWnd;
        writer.incomeKind = kind;
        // A collection that failed would write statements with figures
        // missing, or none at all, as if they were the books'.
        if (collector.CollectStatements(&selected_, kind) == 1) {
            writer.SetProgressBase(kWritingBase);
            written = writer.WriteReport(path, commandLine.functionId, &selected_);
        }
    } catch (int) {
        // The decimal type's overflow: the file was not replaced.
        written = 0;
    }

    if (!written) {
        FailRun(progress.m_hWnd);
        CloseProgress(progress);
        return FALSE;
    }
    for (const std::string& text : WarningTexts(kind, selected_.kind, warningFlags))
        MessageBoxA(progress.m_hWnd, text.c_str(), row_.caption, MB_ICONWARNING);
    // A caller's path is never remembered: the remembered one stays.
    conditions.SaveEnv(0, 0, kind, commandLine.startedByCaller ? nullptr : static_cast<const char*>(path));
    CloseProgress(progress);
    MessageBoxA(commandLine.callerWindow, kDone, row_.caption, MB_ICONINFORMATION);
    return TRUE;
}

}  // namespace incometax::statement
