// The run after the conditions dialog: the progress window, the walk, the
// rows, the import file, the goodbye and the remembered conditions.
#include <linkframework/indicator.h>
#include <win32/window.h>

#include "bridge_constants.h"
#include "condition_entry.h"
#include "control_krst14_g.h"
#include "list_of_items.h"
#include "out_put_xml.h"

namespace incometax::asset {

namespace {

constexpr char kDone[] = "減価償却の集計結果を正常に出力しました。";

// The main bar's budget: walk to 200, rows to 400, the file's three sections
// to 700, the end to 1000.
constexpr int16_t kWalked = 200;
constexpr int16_t kRowsBuilt = 400;
constexpr int16_t kWritten = 700;
constexpr int16_t kFull = 1000;

}  // namespace

BOOL ClControlKRST14_G::Export(ClConditionEntry& conditions)
{
    ClIndicator progress(kIncomeTaxAssetProgress);
    if (!OpenProgress(progress)) return FALSE;

    try {
        ClaListofItems collector;
        collector.progress = &progress;
        if (!collector.CollectAssets(assets, selected_, conditions.GetKind())) completionStatus = 2;
        if (completionStatus == 0) {
            progress.StepProgress(0, kWalked);
            if (!collector.BuildAssetRows(assets, rows, selected_)) completionStatus = 2;
        }
        if (completionStatus == 0) {
            progress.StepProgress(kWalked, kRowsBuilt);
            ClOutPutXML writer;
            writer.progress = &progress;
            writer.rows = &rows;
            writer.progressWindow = progress.m_hWnd;
            writer.SetProgressBase(kRowsBuilt);
            if (!writer.WriteReport(conditions.outputPath, commandLine.functionId, selected_))
                completionStatus = 2;
        }
    } catch (int) {
        // The decimal type's overflow: the file was not replaced.
        completionStatus = 2;
    }

    if (completionStatus != 0) {
        FailRun(progress.m_hWnd);
    } else {
        progress.StepProgress(kWritten, kFull);
        MessageBoxA(progress.m_hWnd, kDone, kCaption, MB_ICONINFORMATION);
        // A caller's path is never remembered: the remembered one stays.
        conditions.SaveEnv(
            conditions.GetKind(),
            commandLine.startedByCaller ? nullptr : static_cast<const char*>(conditions.outputPath), 0, 0);
    }
    CloseProgress(progress);
    return completionStatus == 0 ? TRUE : FALSE;
}

}  // namespace incometax::asset
