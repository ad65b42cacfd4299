// The run of statementoverviewbridge.
#include "control_krug13g.h"

#include <string>

#include <ledgerheart/result_codes.h>
#include <linkframework/component_row.h>
#include <linkframework/fiscal_months.h>
#include <linkframework/indicator.h>
#include <linkframework/month_condition.h>
#include <linkframework/record_text.h>
#include <mfc/cstring.h>
#include <win32/window.h>

#include "cal_general_condition.h"
#include "condition_entry_sheet.h"
#include "out_put_xml.h"
#include "resource.h"

namespace statements::overview {

namespace {

constexpr const char* kCaption = kStatementOverviewBridge.caption;
constexpr char kDone[] = "事業概況情報の出力が終了しました。\n\nアプリケーションを終了します。";
constexpr int16_t kWritingBase = 500;

}  // namespace

ClControlKRUG13G::ClControlKRUG13G() : ClLinkApp(kStatementOverviewBridge) {}

void ClControlKRUG13G::MakeFindInfo(StFINDINFO (&condition)[4], const StDATAINFO& dataSet, int16_t startMonth,
                                    int16_t endMonth)
{
    ::MakeFindInfo(condition, dataSet, startMonth, endMonth);
}

BOOL ClControlKRUG13G::RunRoad()
{
    if (!OpenRoad()) return FALSE;
    // Without its data set the run has no books to total.
    switch (ReadSelectedDataSet(selected_)) {
        case Selected::Found:
            break;
        case Selected::None:
            FailRun(HWND());
            return FALSE;
        case Selected::Unreadable:
            return FALSE;
    }
    if (selected_.introMonth == kPastResultsMonth) {
        MessageBoxA(HWND(), kPastResultsText, kCaption, MB_ICONWARNING);
        completionStatus = 1;
        return FALSE;
    }
    const int32_t newFormat = IsNewFormat(selected_.fiscalLastDay) ? 1 : 0;
    if (StopIfRequested()) return FALSE;

    ClConditionEntrySheet sheet("事業概況書 - 集計条件", callerWindowObject, 0, newFormat);
    if (!FillSheet(sheet, newFormat)) return FALSE;
    // Without its items the sheet has nothing to offer and the file nothing
    // to hold; without the default assignments a run with no saved
    // conditions would total nothing into them: both refused before the
    // sheet opens.
    if (!sheet.LoadGaiKmk()) {
        RefuseDataFile("集計項目の定義ファイル", ItemFileName(newFormat));
        return FALSE;
    }
    if (!sheet.LoadDefKmk()) {
        RefuseDataFile("集約科目の初期設定ファイル", DefaultFileName(newFormat));
        return FALSE;
    }
    // The books could not give the default file's accounts: nothing the
    // sheet would offer could be totalled.
    if (sheet.readFailure != ledgerheart::kOk) {
        FailRun(HWND());
        return FALSE;
    }
    if (!ConditionsExecuted(sheet.DoModal())) return FALSE;
    // Books that could not be read while the conditions were chosen leave
    // the assignments or the tax choice short of what they hold: totals made
    // from them would be written as if complete.
    if (sheet.readFailure != ledgerheart::kOk) {
        FailRun(HWND());
        return FALSE;
    }
    return Export(sheet, newFormat);
}

void ClControlKRUG13G::RefuseDataFile(const char* what, const char* fileName)
{
    CString text;
    text.Format("%s %s を読み込めません。\n\nアプリケーションを終了します。", what, fileName);
    FailRun(HWND(), text);
}

bool ClControlKRUG13G::FillSheet(ClConditionEntrySheet& sheet, int32_t newFormat)
{
    if (!ReadConditionsGiven(sheet.given, selected_)) return false;
    sheet.introMonth = selected_.introMonth;
    sheet.netAssetsCaption = selected_.companiesAct;
    sheet.spare = 0;
    sheet.newFormat = newFormat;
    sheet.page1.companyText.Format(" %s", std::string(FieldText(selected_.name)).c_str());
    sheet.page1.periodText = PeriodText(selected_);
    sheet.assignments = &assignments;
    sheet.items = &items;
    return true;
}

BOOL ClControlKRUG13G::Export(ClConditionEntrySheet& sheet, int32_t newFormat)
{
    const int16_t startMonth = sheet.startMonth;
    const int16_t endMonth = sheet.endMonth;
    const int16_t taxIncluded = sheet.taxIncluded;
    const CString outputPath = sheet.outputPath;

    auto write = [&](ClIndicator& progress) {
        ClCalGeneralCondition calculation;
        calculation.progress = &progress;
        calculation.assignments = &assignments;
        calculation.items = &items;
        calculation.newFormat = newFormat;
        ClOutPutXML writer;
        writer.progress = &progress;
        writer.items = &items;
        writer.newFormat = newFormat;

        StFINDINFO condition[4];
        MakeFindInfo(condition, selected_, startMonth, endMonth);
        // Totals that stopped half-way would be written as if complete.
        if (calculation.Calculate(taxIncluded != 0 ? 1 : 0, condition, &selected_) != 1) return false;
        writer.SetProgressBase(kWritingBase);
        return writer.WriteReport(outputPath, commandLine.functionId, 0, startMonth, &selected_) != 0;
    };
    // The sheet remembered the conditions when it executed. The progress
    // window closes before the message that ends the run, written or not.
    return RunExport(kStatementOverviewProgress, write, nullptr,
                     {.doneText = kDone, .failureTail = ExportTail::CloseFirst});
}

int ClControlKRUG13G::ExitInstance()
{
    FreeAssignments(assignments);
    FreeItems(items);
    return ClLinkApp::ExitInstance();
}

}  // namespace statements::overview
