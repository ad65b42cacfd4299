// The run of consumptiontaxbridge up to the conditions, road B, the texts
// the conditions dialog shows, and the end of the run.
#include "control_krs35.h"

#include <memory>

#include <ledgerheart/lgr_period.h>
#include <linkframework/core_objects.h>
#include <linkframework/record_text.h>
#include <noticedesk/msg_mgr.h>
#include <win32/crt.h>
#include <win32/window.h>

#include "add_tax.h"
#include "condition_entry.h"

namespace consumptiontax {

namespace {

// The goodbye text that Finish shows, titled with the component's caption.
constexpr char kDone[] = "消費税情報の出力が終了しました。\n\nアプリケーションを終了します。";

// Indexed by the tax settings' filing category; GetDisplayText uses it only for values 0 to 2.
constexpr const char* kFilingTexts[3] = {"免税", "簡易課税", "原則課税"};
// Indexed by the main business category, 0 to 6.
constexpr const char* kBusinessTexts[7] = {"指定なし",           "第一種事業 卸売業", "第二種事業 小売業",
                                           "第三種事業 製造業",  "第四種事業 その他", "第五種事業 サービス業",
                                           "第六種事業 不動産業"};
// Indexed by the credit method, 0 or 1.
constexpr const char* kCreditTexts[2] = {"個別対応方式", "一括比例配分方式"};

}  // namespace

ClControlKRS35::ClControlKRS35(const StComponentRow& row) : ClLinkApp(row) {}

// Opens the road, reads the data set and its saved return, fills and shows the conditions, then
// writes the file by road B here or by road A in RunTotals. Any FALSE ends the run.
BOOL ClControlKRS35::RunRoad()
{
    if (!OpenRoad()) return FALSE;
    // Only -1, an unreadable list, ends the run here; 0 continues with a zero-filled record.
    if (GetSelectedDataInfo(&selected_) < 0) return FALSE;
    // The buffer is full-size and zeroed before the read, so FillConditions' cast and
    // WriteDataFromSaved's size check always see 24,576 bytes, even when nothing matched.
    savedValues.assign(ledgerheart::kSaveTaxInfoSize, 0);
    int savedMatch = ReadSavedTaxInfo(savedValues.data(), selected_);
    // Books that cannot be read offer nothing to choose: the dialog would
    // take their empty tax settings for an exempt business. Ending at the
    // first failed read spares a locked store's wait for every other one.
    if (ReadFailed()) return FALSE;

    if (StopIfRequested()) return FALSE;
    ClConditionEntry conditions(callerWindowObject);
    // FillConditions can note a failed read without returning false, so the noted failure is
    // checked right after.
    if (!FillConditions(conditions, savedMatch) || ReadFailed()) return FALSE;
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    // These are copied into the run's own members, which later steps may change while the dialog
    // keeps what the user chose.
    twentyPercent_ = conditions.twentyPercent;
    salesMethod_ = conditions.salesMethod;
    purchaseMethod_ = conditions.purchaseMethod;

    // The progress window exists before either road; its handle owns the message boxes that
    // follow.
    ClAddTax progress;
    if (!progress.CreateModeless()) {
        FailRun(HWND());
        return FALSE;
    }
    if (StopIfRequested()) return FALSE;
    // Road 1 writes the values saved with the return and remembers the conditions at once. Any
    // other road is totalled in RunTotals.
    if (conditions.road == 1) {
        if (!WriteReportFromSaved(progress.m_hWnd, conditions.outputPath, selected_, twentyPercent_,
                                  salesMethod_, purchaseMethod_))
            return FALSE;
        return Finish(conditions, progress.m_hWnd);
    }
    return RunTotals(conditions, progress);
}

bool ClControlKRS35::FillConditions(ClConditionEntry& conditions, int savedMatch)
{
    if (!ReadConditionsGiven(conditions.given, selected_)) return false;

    // The months of the saved return's totalling range.
    const auto* saved = reinterpret_cast<const StSaveTaxInfo*>(savedValues.data());
    ClSetData* dataSets = core::DataSetList();
    ClLgrPeriod* period = nullptr;
    // No data-set list gives -1004, which is then noted and handled like any other failed read.
    int32_t status = dataSets != nullptr ? dataSets->GetLgrPeriod(&period) : -1004;
    // Owning the period frees it on every return path; a null period is simply not freed.
    std::unique_ptr<ClLgrPeriod> owned(period);
    NoteReadFailure(status);
    int16_t first = 0, last = 0;
    // Each month is looked up only after the previous step succeeded. Any failure zeroes both
    // months, so the dialog never gets half a range.
    if (status == 0 && period != nullptr) status = period->GetAMonthByDate(saved->rangeFirstDay, &first, 0);
    if (status == 0 && period != nullptr) status = period->GetAMonthByDate(saved->rangeLastDay, &last, 0);
    if (status != 0) first = last = 0;
    ClMsgMgr::SetLastError(status, "ControlKRS35", 16410);
    conditions.savedStartMonth = first;
    conditions.savedEndMonth = last;

    conditions.savedMatch = savedMatch;
    conditions.companyText = GetDisplayText(0, selected_);
    conditions.periodText = GetDisplayText(1, selected_);
    conditions.filingText = GetDisplayText(2, selected_);
    conditions.settingLabel = GetDisplayText(3, selected_);
    conditions.settingText = GetDisplayText(4, selected_);
    conditions.filingCategory = filingCategory;
    // The saved return's choices become the dialog's initial choices, and the dialog writes the
    // chosen ones back into these same members.
    conditions.twentyPercent = saved->twentyPercentRule;
    conditions.salesMethod = saved->salesMethod;
    conditions.purchaseMethod = saved->purchaseMethod;
    return true;
}

int ClControlKRS35::GetSelectedDataInfo(StDATAINFO* record)
{
    // Found maps to 1, None to 0, and Unreadable to -1.
    switch (ReadSelectedDataSet(*record)) {
        case Selected::Found:
            return 1;
        case Selected::None:
            return 0;
        case Selected::Unreadable:
            break;
    }
    return -1;
}

const char* ClControlKRS35::GetDisplayText(int kind, const StDATAINFO& data)
{
    // One string is reused for every kind, so the returned pointer is valid only until the next
    // call.
    displayText_.clear();
    if (kind == 0) {
        displayText_ = static_cast<const char*>(CompanyText(data));
        return displayText_.c_str();
    }
    if (kind == 1) {
        displayText_ = static_cast<const char*>(PeriodText(data));
        return displayText_.c_str();
    }
    // Kinds 2 to 4 read the tax settings, and each such call also refreshes roundingMode.
    StSHOHIZEIINFO settings{};
    GetShohizeiInfo(&settings, data);
    roundingMode = settings.HasuuKubun;
    uint8_t category = settings.KazeiKubun;
    switch (kind) {
        case 2:
            filingCategory = category;
            // Category 1 gives a space followed by the second text. A category above 2 leaves the
            // text empty but is still stored.
            if (category <= 2) displayText_ = std::string(" ") + kFilingTexts[category];
            break;
        case 3:
            // Category 1 labels the main business category and category 2 the credit method; any
            // other category has no label.
            displayText_ = category == 1 ? "主となる事業分類" : category == 2 ? "課税仕入控除" : "";
            break;
        case 4:
            if (category == 1) {
                // Stored even when outside 0 to 6, although only 0 to 6 get a text.
                mainBusinessCategory = settings.ShuJigyoBunrui;
                if (settings.ShuJigyoBunrui <= 6)
                    displayText_ = std::string(" ") + kBusinessTexts[settings.ShuJigyoBunrui];
            } else if (category == 2 && settings.KojoHoshiki <= 1) {
                displayText_ = std::string(" ") + kCreditTexts[settings.KojoHoshiki];
            }
            break;
        default:
            break;
    }
    return displayText_.c_str();
}

// Remembers the conditions, releases the records, then shows the goodbye.
BOOL ClControlKRS35::Finish(ClConditionEntry& conditions, HWND owner)
{
    conditions.SaveEnv(static_cast<int16_t>(crt::atoi(conditions.startMonthText)),
                       static_cast<int16_t>(crt::atoi(conditions.endMonthText)),
                       PathToRemember(conditions.outputPath), conditions.road, twentyPercent_, salesMethod_,
                       purchaseMethod_);
    // ExitInstance frees the records again; clearing vectors that are already empty does nothing.
    FreeRecords();
    MessageBoxA(owner, kDone, row_.caption, MB_ICONINFORMATION);
    return TRUE;
}

void ClControlKRS35::FreeRecords()
{
    rateRecords.clear();
    businessRecords.clear();
    savedValues.clear();
}

int ClControlKRS35::ExitInstance()
{
    // Also covers runs that ended before Finish.
    FreeRecords();
    return ClLinkApp::ExitInstance();
}

}  // namespace consumptiontax
