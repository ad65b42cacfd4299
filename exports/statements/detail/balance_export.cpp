// The run after the conditions dialog: the progress window, the collection,
// the import file, the remembered conditions and the goodbye.
#include <linkframework/component_row.h>
#include <linkframework/indicator.h>
#include <win32/crt.h>
#include <win32/window.h>

#include "condition_entry.h"
#include "control_krug13u.h"
#include "list_of_items.h"
#include "out_put_xml.h"

namespace statements::detail {

namespace {

constexpr char kDone[] = "科目内訳書情報の出力が終了しました。\n\nアプリケーションを終了します。";
constexpr uint16_t kWritingBase = 500;

}  // namespace

BOOL ClControlKRUG13U::Export(ClConditionEntry& conditions)
{
    const int16_t taxIncluded = conditions.taxIncluded;
    const auto startMonth = static_cast<int16_t>(crt::atoi(conditions.startMonthText));
    const auto endMonth = static_cast<int16_t>(crt::atoi(conditions.endMonthText));
    const CString outputPath = conditions.outputPath;

    ClIndicator progress(kStatementDetailProgress);
    if (!OpenProgress(progress)) return FALSE;

    int written = 0;
    try {
        ClaListofItems collector;
        collector.progress = &progress;
        collector.balances = &balances;
        ClOutPutXML writer;
        writer.progress = &progress;
        writer.balances = &balances;

        StFINDINFO condition[4];
        MakeFindInfo(condition, selected_, startMonth, endMonth);
        // A collection that failed would leave a list with balances missing;
        // tax settings that could not be read gave the dialog a default the
        // books did not choose.
        if (!conditions.taxSettingsUnread &&
            collector.Collect(taxIncluded != 0 ? 1 : 0, condition, &selected_) == 1) {
            writer.SetProgressBase(kWritingBase);
            written = writer.WriteReport(outputPath, commandLine.functionId, &selected_);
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
    // A caller's path is never remembered: the remembered one stays.
    conditions.SaveEnv(taxIncluded, endMonth,
                       commandLine.startedByCaller ? nullptr : static_cast<const char*>(outputPath));
    CloseProgress(progress);
    MessageBoxA(progress.m_hWnd, kDone, kStatementDetailBridge.caption, MB_ICONINFORMATION);
    return TRUE;
}

}  // namespace statements::detail
