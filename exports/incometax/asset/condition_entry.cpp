// The conditions dialog: its fields, the start-up, the keys, the execute
// with its path checks, the file dialog and the cancel.
#include "condition_entry.h"

#include <linkframework/browse_output.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/output_path.h>
#include <linkframework/record_text.h>
#include <mfc/ddx.h>
#include <win32/format.h>
#include <win32/mbcs.h>
#include <win32/message.h>
#include <win32/window.h>

#include "bridge_constants.h"
#include "resource.h"

namespace incometax::asset {

namespace {

constexpr WPARAM kKeyThree = 0x33;

}  // namespace

ClConditionEntry::ClConditionEntry(CWnd* parent, const StDATAINFO* dataSet)
    : CDialog(IDD_CONDITION, parent), dataSet_(dataSet)
{
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KIND_GROUP, kindGroup_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDOK, executeButton_);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
}

BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    static const StDATAINFO kNone{};
    const StDATAINFO& dataSet = dataSet_ != nullptr ? *dataSet_ : kNone;
    if (RefusePastResults(*this, given.pastResults == 1, kCaption, IDCANCEL)) return FALSE;
    outputEdit_.LimitText(kOutputPathFieldLimit);
    int16_t remembered = 0;
    LoadEnv(&remembered, rememberedPath_);

    SetDlgItemText(IDC_COMPANY, std::string(FieldText(dataSet.name)).c_str());
    int32_t from = dataSet.fiscalFirstDay, to = dataSet.fiscalLastDay;
    char period[64] = {};
    sprintf_s(period, "%04d/%02d/%02d～%04d/%02d/%02d", from / 10000, from / 100 % 100, from % 100,
              to / 10000, to / 100 % 100, to % 100);
    SetDlgItemText(IDC_PERIOD, period);
    SetDlgItemText(IDC_COST, dataSet.manufacturingCost != 0 ? "あり" : "なし");

    SetKindRadios(dataSet, remembered);
    SetOutputPath();
    if (KindRadioPlan(dataSet.businessForm).reduced) ReduceKinds();
    return TRUE;
}

void ClConditionEntry::SetOutputPath()
{
    OfferOutputPath(outputPath, given.presetPath, rememberedPath_, "*.xml",
                    {*GetDlgItem(IDC_OUTPUT_LABEL), outputEdit_, browseButton_});
    UpdateData(FALSE);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    // Enter on a kind or in the path moves on in the tab order.
    const auto stops = [this] {
        StEnterStop movesOn{{&outputEdit_}, [this] { NextDlgCtrl(); }};
        for (int id : kKindRadios)
            if (CWnd* radio = GetDlgItem(id)) movesOn.controls.push_back(radio);
        return std::vector<StEnterStop>{movesOn};
    };
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnOK(); })) return TRUE;
    bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL), alt = Held(VK_MENU);
    // "3" chooses both incomes of the forms that have at most those two, as
    // the key is pressed (not as a character arrives) and not while it is
    // being typed into the path.
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    uint8_t form = BusinessForm();
    if (keyDown && form >= 1 && form <= 3 && !control && !(shift && alt) &&
        (msg->wParam == kKeyThree || msg->wParam == static_cast<WPARAM>(VK_NUMPAD3)) &&
        msg->hwnd != outputEdit_.m_hWnd) {
        CheckDlgButton(IDC_KIND_GENERAL, 0);
        CheckDlgButton(IDC_KIND_REAL_ESTATE, 0);
        CheckDlgButton(IDC_KIND_GENERAL_REAL_ESTATE, 1);
    }
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnOK()
{
    UpdateData(TRUE);
    // The last selected radio; the kinds' radios follow the order of their ids.
    kind_ = 0;
    for (int16_t kind = 1; kind <= 7; ++kind)
        if (IsDlgButtonChecked(kKindRadios[kind - 1])) kind_ = kind;
    StOutputPathDialog dialog{this, kCaption, [this] { FocusEditField(*this, outputEdit_); }, {}};
    if (!CheckOutputPath(outputPath, !given.presetPath.IsEmpty(), kWarnWhenEmptyNoRootless, dialog)) return;
    EndDialog(IDOK);
}

void ClConditionEntry::OnCancel()
{
    char text[128] = {};
    sprintf_s(text, "｢%s｣の集計を中止します。", kCaption);
    MessageBox(text, kCaption, MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_);
}

}  // namespace incometax::asset
