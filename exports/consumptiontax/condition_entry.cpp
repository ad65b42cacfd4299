// The conditions dialog: its fields, the start-up state, the keys, the file
// dialog and the cancel.
#include "condition_entry.h"

#include <cstring>

#include <linkframework/browse_output.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/mbcs.h>
#include <win32/message.h>
#include <win32/window.h>

#include "resource.h"

namespace consumptiontax {

namespace {

constexpr char kEntryCaption[] = "消費税";
// The limit is enforced by DDV_MaxChars each time the controls are read into the members.
constexpr int kMonthLimit = 2;
constexpr char kExemptRefused[] =
    "消費税申告区分が免税のデータは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
constexpr char kRoadSavedTip[] =
    "連動元製品にて入力・保存した消費税申告書の情報を使用します。\n"
    "仕訳から集計できない以下の金額を連動元製品にて入力済みの場合、\n"
    "こちらを選択することで連動できます。\n\n"
    "・特定課税仕入れ\n"
    "・納税義務の免除を受けない(受ける)こととなった場合における消費税の調整額\n"
    "・課税売上割合変動時調整対象固定資産に係る消費税額の調整額\n"
    "・調整対象固定資産を課税業務用に転用した場合の調整額\n\n"
    "※選択データにて[消費税申告書作成]を起動したことがない場合は選択できません。";

}  // namespace

ClConditionEntry::ClConditionEntry(CWnd* parent) : CDialog(IDD_CONDITION, parent)
{
    MapCommand(IDC_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_CANCEL, [this] { OnCancel(); });
    MapCommand(IDC_ROAD_TOTALS, [this] { OnRoadTotals(); });
    MapCommand(IDC_ROAD_SAVED, [this] { OnRoadSaved(); });
    MapCommand(IDC_SALES_ACCUMULATED, [this] { OnSalesAccumulated(); });
    MapCommand(IDC_PURCHASE_BACK, [this] { OnPurchasesBackCalculated(); });
    MapCommand(IDC_TWENTY_PERCENT, [this] { OnTwentyPercentSpecial(); });
}

// DDX_Radio maps road to the radio group that begins at IDC_ROAD_TOTALS: 0 for totals, 1 for
// saved.
void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_END_MONTH_LABEL, endMonthLabel_);
    DDX_Control(dx, IDC_START_MONTH_LABEL, startMonthLabel_);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Control(dx, IDC_END_MONTH, endMonthEdit_);
    DDX_Control(dx, IDC_START_MONTH, startMonthEdit_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_EXECUTE, executeButton_);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_FILING, filingText);
    DDX_Text(dx, IDC_SETTING_LABEL, settingLabel);
    DDX_Text(dx, IDC_SETTING, settingText);
    DDX_Text(dx, IDC_START_MONTH, startMonthText);
    DDV_MaxChars(dx, startMonthText, kMonthLimit);
    DDX_Text(dx, IDC_END_MONTH, endMonthText);
    DDV_MaxChars(dx, endMonthText, kMonthLimit);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
    DDX_Radio(dx, IDC_ROAD_TOTALS, road);
}

// A refused data set ends the dialog as cancelled. Otherwise the road, months and methods come
// from the defaults, then the stored environment, then the saved-return match, and finally the
// radios are settled.
BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Past results are tested first, so a data set that also has an exempt filing gets that
    // message. Empty setting label and text mark the exempt filing.
    const char* refusal = given.pastResults == 1                            ? kPastResultsText
                          : settingLabel.IsEmpty() && settingText.IsEmpty() ? kExemptRefused
                                                                            : nullptr;
    if (refusal != nullptr) {
        RefuseDataSet(*this, refusal, kEntryCaption, kCancelled);
        return FALSE;
    }
    outputEdit_.LimitText(kOutputPathFieldLimit);
    savedPath[0] = '\0';
    // The start-up members are kept as the saved return's choices before LoadEnv can replace them
    // for road A; road 1 later shows and returns these bytes.
    savedOptions_[0] = static_cast<uint8_t>(twentyPercent);
    savedOptions_[1] = static_cast<uint8_t>(salesMethod);
    savedOptions_[2] = static_cast<uint8_t>(purchaseMethod);

    int16_t fiscalStart = 0, fiscalEnd = 0;
    GetPeriodMonths(given.periodStart, given.periodEnd, &fiscalStart, &fiscalEnd);
    char path[261] = {};
    int32_t lineRoad = 0, lineTwenty = twentyPercent, lineSales = salesMethod, linePurchase = purchaseMethod;
    int16_t lineStart = 0, lineEnd = 0;
    road = 0;
    roadAStartMonth_ = fiscalStart;
    // Only the last two decimal digits of fiscalEnd become the default end month.
    roadAEndMonth_ = static_cast<int16_t>(fiscalEnd % 100);
    // A stored road of 1 keeps the saved return's months and methods; only a stored road 0 takes
    // the stored months and methods.
    if (LoadEnv(&lineStart, &lineEnd, path, &lineRoad, &lineTwenty, &lineSales, &linePurchase)) {
        // lstrcpynA truncates the path to fit savedPath and always terminates it.
        lstrcpynA(savedPath, path, sizeof savedPath);
        road = lineRoad == 1 ? 1 : 0;
        if (road == 0) {
            roadAStartMonth_ = lineStart;
            roadAEndMonth_ = lineEnd;
            twentyPercent = lineTwenty;
            salesMethod = lineSales;
            purchaseMethod = linePurchase;
        }
    }
    // Without a matching saved return, both road radios are disabled and road A is forced.
    if (savedMatch == 0) {
        GetDlgItem(IDC_ROAD_TOTALS)->EnableWindow(FALSE);
        GetDlgItem(IDC_ROAD_SAVED)->EnableWindow(FALSE);
        road = 0;
    }

    pathIsPreset = OfferOutputPath(outputPath, given.presetPath, savedPath, "*.xml",
                                   {outputGroup_, outputEdit_, browseButton_});

    if (road == 1) {
        SetMonthTexts(savedStartMonth, savedEndMonth);
        CheckDlgButton(IDC_ROAD_TOTALS, 0);
        CheckDlgButton(IDC_ROAD_SAVED, 1);
        startMonthEdit_.EnableWindow(FALSE);
        endMonthEdit_.EnableWindow(FALSE);
        ShowSavedReturnChoices();
        GotoDlgCtrl(GetDlgItem(IDC_ROAD_SAVED));
    } else {
        SetMonthTexts(roadAStartMonth_, roadAEndMonth_);
        CheckDlgButton(IDC_ROAD_TOTALS, 1);
        CheckDlgButton(IDC_ROAD_SAVED, 0);
        // Focus goes to the road radio only when the radios are enabled.
        if (savedMatch != 0) GotoDlgCtrl(GetDlgItem(IDC_ROAD_TOTALS));
    }

    // Only filing category 2 uses a purchase method, and every other category gets 2 (none). Under
    // category 2 without 2割特例, a stored 2 follows sales: 1 gives 1, anything else gives 0.
    bool standard = filingCategory == 2;
    if (!standard)
        purchaseMethod = 2;
    else if (twentyPercent == 0 && purchaseMethod == 2)
        purchaseMethod = salesMethod == 1 ? 1 : 0;
    Select(salesMethod == 1 ? IDC_SALES_ACCUMULATED : IDC_SALES_BACK,
           salesMethod == 1 ? IDC_SALES_BACK : IDC_SALES_ACCUMULATED);
    CheckDlgButton(IDC_PURCHASE_ACCUMULATED, purchaseMethod == 1 ? 1 : 0);
    CheckDlgButton(IDC_PURCHASE_BACK, purchaseMethod == 0 ? 1 : 0);
    CheckDlgButton(IDC_TWENTY_PERCENT, twentyPercent != 0 ? 1 : 0);

    // Sales and purchases are coupled while both groups can be chosen.
    bool salesOpen = road == 0;
    bool purchasesOpen = salesOpen && standard && twentyPercent != 1;
    // While both groups are open, accumulated sales cannot stand with back-calculated purchases,
    // so purchases move to accumulated.
    if (purchasesOpen && salesMethod == 1 && purchaseMethod == 0) {
        purchaseMethod = 1;
        Select(IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK);
    }
    if (purchasesOpen && purchaseMethod == 2) {
        purchaseMethod = salesOpen && salesMethod == 1 ? 1 : 0;
        Select(purchaseMethod == 1 ? IDC_PURCHASE_ACCUMULATED : IDC_PURCHASE_BACK,
               purchaseMethod == 1 ? IDC_PURCHASE_BACK : IDC_PURCHASE_ACCUMULATED);
    }

    // The tip about the saved road is added only for category 2, and only when the tooltip
    // control's Init answers 0.
    if (standard && toolTips_.Init(this) == 0) toolTips_.AddTip(GetDlgItem(IDC_ROAD_TIP), kRoadSavedTip);
    // This pushes the texts and road into the controls before UpdateControlStates reads them back
    // with UpdateData(TRUE). Without it, that read would overwrite the members with stale control
    // values.
    UpdateData(FALSE);
    UpdateControlStates();
    // It returns FALSE because focus was already set with GotoDlgCtrl.
    return FALSE;
}

// The months are formatted without padding, so 4 shows as "4".
void ClConditionEntry::SetMonthTexts(int16_t startMonth, int16_t endMonth)
{
    startMonthText.Format("%d", startMonth);
    endMonthText.Format("%d", endMonth);
}

void ClConditionEntry::Select(int selected, int cleared)
{
    CheckDlgButton(selected, 1);
    CheckDlgButton(cleared, 0);
}

void ClConditionEntry::OnOK()
{
    // Enter on a radio button or the check box: the same checks as F12, so
    // that no unchecked path or month reaches the run.
    OnExecute();
}

// Every cancel path shows the notice and ends with kCancelled.
void ClConditionEntry::OnCancel()
{
    MessageBox("｢消費税｣の集計を中止します。", kEntryCaption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // Alt with keypad 1 to 4 sets a method whether or not its group is enabled. Returning TRUE
    // keeps the dialog from also handling the key.
    if (keyDown && Held(VK_MENU)) {
        // Alt with a keypad digit sets a method directly, as the dialog has
        // always done; the writers ignore a method the filing category does
        // not use.
        const struct {
            WPARAM key;
            int selected, cleared;
        } keys[] = {{VK_NUMPAD1, IDC_SALES_BACK, IDC_SALES_ACCUMULATED},
                    {VK_NUMPAD2, IDC_SALES_ACCUMULATED, IDC_SALES_BACK},
                    {VK_NUMPAD3, IDC_PURCHASE_BACK, IDC_PURCHASE_ACCUMULATED},
                    {VK_NUMPAD4, IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK}};
        for (const auto& key : keys) {
            if (msg->wParam != key.key) continue;
            Select(key.selected, key.cleared);
            GotoDlgCtrl(GetDlgItem(key.selected));
            return TRUE;
        }
    }
    // These are the tab stops: both month edits, then the output edit, browse and execute, each
    // paired with its action.
    const auto stops = [this] {
        return WithOutputStops(
            {{{&startMonthEdit_}}, {{&endMonthEdit_}}}, outputEdit_, browseButton_, [this] { OnBrowse(); },
            executeButton_, [this] { OnExecute(); });
    };
    // Keys that HandleConditionKeys takes end here, and all others get CDialog's default handling.
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnExecute(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_);
}

// The warning is shown first, and then focus returns to the offending field for correction.
void ClConditionEntry::Refuse(const char* text, CEdit& field)
{
    MessageBox(text, kEntryCaption, MB_ICONWARNING);
    FocusEditField(*this, field);
}

}  // namespace consumptiontax
