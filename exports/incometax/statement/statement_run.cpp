// The export after the conditions dialog on the shared export step: the
// collection and the import file, the warnings of what it left out, and the
// conditions to remember.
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

    auto write = [&](ClIndicator& progress) {
        for (int32_t& flag : warningFlags) flag = 0;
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
        if (collector.CollectStatements(&selected_, kind) != 1) return false;
        writer.SetProgressBase(kWritingBase);
        return writer.WriteReport(path, commandLine.functionId, &selected_) != 0;
    };
    auto remember = [&] { conditions.SaveEnv(0, 0, kind, PathToRemember(path)); };
    // What the file left out is told while the progress window stands; the
    // goodbye goes to the caller's window.
    auto warn = [&](ClIndicator& progress) {
        for (const std::string& text : WarningTexts(kind, selected_.kind, warningFlags))
            MessageBoxA(progress.m_hWnd, text.c_str(), row_.caption, MB_ICONWARNING);
    };
    return RunExport(kIncomeTaxProgress, write, remember,
                     {.doneText = kDone, .goodbyeToCaller = true, .written = warn});
}

}  // namespace incometax::statement
