// Road A after the conditions: the checks on the journal of the chosen
// months, the totals in the progress window, the refund-statement totals
// and the file written from them.

#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <noticedesk/msg_mgr.h>
#include <win32/crt.h>
#include <win32/format.h>
#include <win32/message.h>
#include <win32/window.h>

#include "add_tax.h"
#include "condition_entry.h"
#include "control_krs35.h"
#include "data_set_period.h"
#include "item_scheme.h"
#include "tax_amounts.h"

namespace consumptiontax {

namespace {

constexpr char kProductName[] = "ルネカ２５ MAX";
constexpr char kSixthCategory[] =
    "集計範囲に事業分類「第六種事業」の仕訳が存在します。\n"
    "「第六種事業」は、平成27年4月1日以降に開始する課税期間に適用される事業分類のため、処理できません。\n\n"
    "%s の以下の機能にて事業分類を見直してください。\n\n"
    "・各種帳簿機能(簡易振替伝票入力等)\n"
    "※入力済みの伝票は、各帳簿画面の置換機能にて一括で変換することができます。";
constexpr char kUndeterminedImports[] =
    "集計範囲の中に、輸入取引の本体分、国税分、地方税分が未確定の税区分(31,32,33,35,36,37)"
    "を使用している仕訳が"
    "あります。\nこの仕訳の金額は、消費税申告書には集計されません。";
constexpr char kOldRates[] =
    "指定された集計期間内に旧税率(3%・5%・8%)のいずれかが指定された仕訳が存在しています。\n"
    "旧税率を伴う「2割特例」の集計に対応していないため、「2割特例」を適用せずに集計を続行します。\n\n"
    "よろしいですか？";
// The sixth business category exists for periods from April 2015.
constexpr int32_t kSixthCategoryFrom = 20150401;

}  // namespace

BOOL ClControlKRS35::RunTotals(ClConditionEntry& conditions, ClAddTax& progress)
{
    ClSetShohizei* taxSettings = core::TaxSettingsSet();
    if (taxSettings == nullptr) {
        completionStatus = 2;
        return FALSE;
    }
    rateCount = taxSettings->GetTaxRateCount() & 0xFFFF;
    // The records hold five rates; settings of another count would have
    // the totals read and written past them.
    if (rateCount != kRatePositions) {
        FailRun(progress.m_hWnd);
        return FALSE;
    }
    rateRecords.assign(static_cast<size_t>(3 * rateCount), StTAXREPORTRATEINFO{});
    businessRecords.assign(static_cast<size_t>(6 * rateCount), StTAXREPORTBUSINESSTYPEINFO{});
    progress.filingCategory = filingCategory;
    progress.mainBusinessCategory = mainBusinessCategory;

    auto startMonth = static_cast<int16_t>(crt::atoi(conditions.startMonthText));
    auto endMonth = static_cast<int16_t>(crt::atoi(conditions.endMonthText));
    MakeFindInfo(progress.condition, selected_, startMonth, endMonth);
    StSHOHIZEIINFO settings{};
    GetShohizeiInfo(&settings, selected_);
    if (ReadFailed() || !CheckJournal(progress, startMonth)) return FALSE;
    int32_t firstDay = 0, lastDay = 0, ignored = 0;
    NoteReadFailure(DaysOfMonth(startMonth, &firstDay, &ignored));
    NoteReadFailure(DaysOfMonth(endMonth, &ignored, &lastDay));
    // Without its days the period would choose the rate of another edition
    // for the lines that name none.
    if (ReadFailed()) return FALSE;

    progress.ShowWindow(SW_SHOW);
    BeginWaitCursor();
    progress.InitProgress();
    progress.StepProgress(0, 250);
    int32_t rate = GetEditionTaxRate(firstDay, lastDay, 0, 0, 0, filingCategory);
    // Totals that could not be made would be written as zeros.
    bool totalled = progress.Aggregate(rateRecords.data(), businessRecords.data(), rate) == 1;
    if (totalled) {
        progress.StepProgress(250, 750);
        totalled = progress.SumRefundCorporate(kanpuHojin, selected_, settings) == 1 &&
                   progress.SumRefundIndividual(kanpuKojin, selected_, settings) == 1;
    }
    if (totalled) progress.StepProgress(750, 1000);
    if (!totalled) FailRun(progress.m_hWnd);
    progress.Close();
    EndWaitCursor();
    if (!totalled || StopIfRequested()) return FALSE;

    if (!WriteSections(
            progress.m_hWnd, conditions.outputPath,
            [&](ClXmlWriter& writer) { return WriteBasic(writer, selected_, 0, twentyPercent_); },
            [&](ClXmlWriter& writer) {
                return WriteDataFromSum(writer, selected_, settings, twentyPercent_, salesMethod_,
                                        purchaseMethod_);
            }))
        return FALSE;
    return Finish(conditions, progress.m_hWnd);
}

BOOL ClControlKRS35::CheckJournal(ClAddTax& progress, int16_t startMonth)
{
    HWND owner = progress.m_hWnd;
    int32_t sixth = 0;
    int32_t status = progress.CountBusinessCategory(6, &sixth);
    if (status != 0 && ClMsgMgr::CheckFatalErrorWithMsg(status, -1, 1, HWND()) != 0) {
        completionStatus = 2;
        return FALSE;
    }
    int32_t firstDay = 0, lastDay = 0;
    NoteReadFailure(DaysOfMonth(startMonth, &firstDay, &lastDay));
    if (ReadFailed()) return FALSE;
    if (sixth > 0 && filingCategory == 1 && firstDay < kSixthCategoryFrom) {
        char text[1024];
        sprintf_s(text, kSixthCategory, kProductName);
        MessageBoxA(owner, text, row_.caption, MB_ICONWARNING);
        completionStatus = 1;
        return FALSE;
    }
    if (filingCategory > 1) {
        int imports = progress.CountUndeterminedImport();
        if (imports != 0 && imports != 1) NoteReadFailure(imports);
        if (ReadFailed()) return FALSE;
        if (imports == 1) MessageBoxA(owner, kUndeterminedImports, row_.caption, MB_ICONINFORMATION);
    }
    if (twentyPercent_ != 0) {
        int oldRates = 0;
        NoteReadFailure(progress.HasOldRates(&oldRates));
        if (ReadFailed()) return FALSE;
        if (oldRates == 1) {
            if (MessageBoxA(owner, kOldRates, row_.caption, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
                completionStatus = 1;
                return FALSE;
            }
            twentyPercent_ = 0;
            // Without 2割特例 the purchases of standard taxation need a
            // method of their own: the one the dialog would have coupled
            // with the sales method.
            if (filingCategory == 2 && purchaseMethod_ == 2) purchaseMethod_ = salesMethod_ == 1 ? 1 : 0;
        }
    }
    return TRUE;
}

}  // namespace consumptiontax
