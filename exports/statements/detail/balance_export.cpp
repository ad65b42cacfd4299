// The export after the conditions dialog on the shared export step: the
// collection and the import file, and the conditions to remember.
#include <linkframework/indicator.h>
#include <win32/crt.h>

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

    auto write = [&](ClIndicator& progress) {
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
        if (conditions.taxSettingsUnread ||
            collector.Collect(taxIncluded != 0 ? 1 : 0, condition, &selected_) != 1)
            return false;
        writer.SetProgressBase(kWritingBase);
        return writer.WriteReport(outputPath, commandLine.functionId, &selected_) != 0;
    };
    auto remember = [&] { conditions.SaveEnv(taxIncluded, endMonth, PathToRemember(outputPath)); };
    return RunExport(kStatementDetailProgress, write, remember, {kDone});
}

}  // namespace statements::detail
