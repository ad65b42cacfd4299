// The export after the conditions dialog on the shared export step: the
// walk, the rows and the import file, and the conditions to remember.
#include <linkframework/indicator.h>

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
    auto write = [&](ClIndicator& progress) {
        ClaListofItems collector;
        collector.progress = &progress;
        if (!collector.CollectAssets(assets, selected_, conditions.GetKind())) return false;
        progress.StepProgress(0, kWalked);
        if (!collector.BuildAssetRows(assets, rows, selected_)) return false;
        progress.StepProgress(kWalked, kRowsBuilt);
        ClOutPutXML writer;
        writer.progress = &progress;
        writer.rows = &rows;
        writer.progressWindow = progress.m_hWnd;
        writer.SetProgressBase(kRowsBuilt);
        return writer.WriteReport(conditions.outputPath, commandLine.functionId, selected_) != 0;
    };
    auto remember = [&] {
        conditions.SaveEnv(conditions.GetKind(), PathToRemember(conditions.outputPath), 0, 0);
    };
    // The goodbye stands in the full progress window; the conditions are
    // remembered once it is answered.
    auto fill = [](ClIndicator& progress) { progress.StepProgress(kWritten, kFull); };
    return RunExport(kIncomeTaxAssetProgress, write, remember,
                     {.doneText = kDone, .tail = ExportTail::MessageFirst, .written = fill});
}

}  // namespace incometax::asset
