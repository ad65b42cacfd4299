// The conditions dialog: its fields, the kinds the business form offers,
// the keys, the checks of the execute, the file dialog and the cancel.
#include "condition_entry.h"

#include <linkframework/browse_output.h>
#include <linkframework/component_row.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/mbcs.h>
#include <win32/message.h>
#include <win32/window.h>

#include "resource.h"
#include "statement_stores.h"

namespace incometax::statement {

namespace {

constexpr const char* kCaption = kIncomeTaxBridge.caption;

}  // namespace

ClConditionEntry::ClConditionEntry(CWnd* parent) : CDialog(IDD_CONDITION, parent)
{
    MapCommand(IDC_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_CANCEL, [this] { OnCancel(); });
}

void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KIND_GROUP, kindGroup_);
    DDX_Control(dx, IDC_BUSINESS, businessRadio_);
    DDX_Control(dx, IDC_OTHER, otherRadio_);
    DDX_Control(dx, IDC_REAL_ESTATE, realEstateRadio_);
    DDX_Control(dx, IDC_FARM, farmRadio_);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_CANCEL, cancelButton_);
    DDX_Control(dx, IDC_EXECUTE, executeButton_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_COST, costText);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
}

BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Refused, the dialog ends after its start-up, which goes on to fill the
    // fields its window shows as it closes.
    RefusePastResults(*this, given.pastResults == 1, kCaption, kCancelled);
    outputEdit_.LimitText(kOutputPathFieldLimit);
    OfferKinds();

    int16_t remembered = 0;
    char path[261] = {};
    savedPath[0] = '\0';
    const bool lineFound = LoadEnv(&remembered, path) != 0;
    if (lineFound) {
        lstrcpynA(savedPath, path, sizeof savedPath);
        // A kind whose button is disabled or removed keeps the default.
        int radio = RadioOf(remembered);
        if (remembered != incomeKind && radio != 0 && GetDlgItem(radio)->IsWindowEnabled() &&
            !(radio == IDC_FARM && FarmRemoved())) {
            for (int other : {IDC_BUSINESS, IDC_OTHER, IDC_REAL_ESTATE, IDC_FARM}) CheckDlgButton(other, 0);
            CheckDlgButton(radio, 1);
            incomeKind = remembered;
        }
    }
    // A line that was found gives its path even when it holds none (a run
    // the filing program started saves its line without the caller's path);
    // only no line offers the default.
    pathIsPreset = OfferOutputPath(
        outputPath, given.presetPath, path, "*.xml", {outputGroup_, outputEdit_, browseButton_},
        lineFound ? EmptyRememberedPath::OffersItself : EmptyRememberedPath::OffersDefault);
    UpdateData(FALSE);
    if (FarmRemoved()) RemoveFarmButton();
    return TRUE;
}

void ClConditionEntry::OfferKinds()
{
    struct Offer {
        uint8_t form;
        int disabled[3];
        int checked;
        int16_t kind;
    };
    static const Offer kOffers[] = {
        {1, {IDC_REAL_ESTATE, IDC_FARM, 0}, IDC_BUSINESS, kBusinessIncome},
        {2, {IDC_BUSINESS, IDC_OTHER, IDC_FARM}, IDC_REAL_ESTATE, kRealEstateIncome},
        {3, {IDC_FARM, 0, 0}, IDC_BUSINESS, kBusinessIncome},
        {4, {IDC_REAL_ESTATE, 0, 0}, IDC_BUSINESS, kBusinessIncome},
        {5, {IDC_BUSINESS, IDC_OTHER, 0}, IDC_REAL_ESTATE, kRealEstateIncome},
    };
    Offer offer{0, {0, 0, 0}, IDC_BUSINESS, kBusinessIncome};
    for (const Offer& candidate : kOffers)
        if (candidate.form == businessForm) offer = candidate;
    for (int radio : offer.disabled)
        if (radio != 0) GetDlgItem(radio)->EnableWindow(FALSE);
    // White books keep no farm statement: the farm kind is never offered.
    if (FarmRemoved()) farmRadio_.EnableWindow(FALSE);
    CheckDlgButton(offer.checked, 1);
    incomeKind = offer.kind;
}

bool ClConditionEntry::FarmRemoved() const
{
    bool farmForm = businessForm == 4 || businessForm == 5 || businessForm == 6;
    return !farmForm || returnType == kWhiteReturn;
}

void ClConditionEntry::RemoveFarmButton()
{
    farmRadio_.MoveWindow(CRect(0, 0, 0, 0));
    farmRadio_.ShowWindow(SW_HIDE);
    farmRadio_.EnableWindow(FALSE);
    // Everything below the kinds moves up by one button's distance.
    CRect business, other;
    businessRadio_.GetWindowRect(&business);
    otherRadio_.GetWindowRect(&other);
    ScreenToClient(&business);
    ScreenToClient(&other);
    int distance = other.top - business.top;
    CRect group;
    kindGroup_.GetWindowRect(&group);
    ScreenToClient(&group);
    group.bottom -= distance;
    kindGroup_.MoveWindow(&group);
    for (CWnd* control : std::initializer_list<CWnd*>{&outputGroup_, &outputEdit_, &browseButton_,
                                                      &executeButton_, &cancelButton_}) {
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.top -= distance;
        rect.bottom -= distance;
        control->MoveWindow(&rect);
    }
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() - distance);
}

int ClConditionEntry::RadioOf(int16_t kind) const
{
    switch (kind) {
        case kBusinessIncome:
            return IDC_BUSINESS;
        case kOtherIncome:
            return IDC_OTHER;
        case kRealEstateIncome:
            return IDC_REAL_ESTATE;
        case kFarmIncome:
            return IDC_FARM;
        default:
            return 0;
    }
}

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    incomeKind = kBusinessIncome;
    const std::pair<int, int16_t> radios[] = {{IDC_BUSINESS, kBusinessIncome},
                                              {IDC_OTHER, kOtherIncome},
                                              {IDC_REAL_ESTATE, kRealEstateIncome},
                                              {IDC_FARM, kFarmIncome}};
    for (const auto& [radio, kind] : radios)
        if (IsDlgButtonChecked(radio)) incomeKind = kind;
    StOutputPathDialog dialog{this, kCaption, [this] { FocusEditField(*this, outputEdit_); }, {}};
    if (!CheckOutputPath(outputPath, pathIsPreset, kWarnWhenEmpty, dialog)) return;
    EndDialog(kExecuted);
}

void ClConditionEntry::OnOK()
{
    // Enter where nothing takes it: the same checks as F12, so that no
    // unchecked path reaches the run.
    OnExecute();
}

void ClConditionEntry::OnCancel()
{
    MessageBox("｢所得税｣の集計を中止します。", kCaption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    // Enter on the farm kind is left to the dialog: it executes there. The
    // path takes the focus whenever it can be edited, whatever the browse
    // button.
    const auto stops = [this] {
        return std::vector<StEnterStop>{
            {{&businessRadio_, &otherRadio_, &realEstateRadio_}},
            {{&outputEdit_}},
            {{&browseButton_}, [this] { OnBrowse(); }},
            {{&executeButton_}, [this] { OnExecute(); }},
        };
    };
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnExecute(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_);
}

}  // namespace incometax::statement
