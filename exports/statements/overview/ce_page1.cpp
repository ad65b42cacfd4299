// Page 1 of the conditions sheet: the period and the output file. Every
// change is written straight into the sheet.
#include <linkframework/browse_output.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/crt.h>
#include <win32/message.h>
#include <win32/window.h>

#include "condition_entry_sheet.h"
#include "resource.h"

namespace statements::overview {

namespace {

// The end month field takes at most two characters.
constexpr int kMonthLimit = 2;

}  // namespace

// Edits to the end month and output path, the tax box and the browse button each write straight
// into the sheet through these handlers.
ClCEPage1::ClCEPage1() : CPropertyPage(IDD_PAGE_CONDITIONS)
{
    MapControl(EN_CHANGE, IDC_END_MONTH, [this] { OnChangeEndMonth(); });
    MapControl(EN_CHANGE, IDC_OUTPUT, [this] { OnChangeOutputPath(); });
    MapCommand(IDC_TAX_INCLUDED, [this] { OnTaxIncluded(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void ClCEPage1::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_END_MONTH_LABEL, endMonthLabel_);
    DDX_Control(dx, IDC_END_MONTH, endMonthEdit_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_TAX_INCLUDED, taxCheck_);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_START_MONTH, startMonthText);
    DDX_Text(dx, IDC_OUTPUT, outputPathText);
    DDX_Text(dx, IDC_END_MONTH, endMonthText);
}

BOOL ClCEPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    outputEdit_.LimitText(kOutputPathFieldLimit);
    endMonthEdit_.LimitText(kMonthLimit);
    return TRUE;
}

// Shows the sheet's conditions in the fields; returns 0 without a sheet, 1 otherwise.
int ClCEPage1::ShowConditions(int32_t pathIsFixed)
{
    if (sheet == nullptr) return 0;
    startMonthText.Format("%d", sheet->startMonth);
    endMonthText.Format("%d", sheet->endMonth);
    outputPathText = sheet->outputPath;
    CheckDlgButton(IDC_TAX_INCLUDED, sheet->taxIncluded != 0 ? 1 : 0);
    // Only a value of exactly 1 locks the output group, edit and browse button.
    if (pathIsFixed == 1) LockOutputPath({outputGroup_, outputEdit_, browseButton_});
    // Filling the fields must not write them back half-way.
    ClConditionEntrySheet* owner = sheet;
    // UpdateData(FALSE) fires the edits' change notices; with sheet null the change handlers
    // return at once, so none of them reads the fields back while some still hold old text.
    sheet = nullptr;
    UpdateData(FALSE);
    sheet = owner;
    return 1;
}

void ClCEPage1::OnChangeEndMonth()
{
    if (sheet == nullptr) return;
    UpdateData(TRUE);
    // atoi gives 0 for text that is not a number, and that 0 is stored as the end month.
    sheet->endMonth = static_cast<int16_t>(crt::atoi(endMonthText));
}

void ClCEPage1::OnChangeOutputPath()
{
    if (sheet == nullptr) return;
    UpdateData(TRUE);
    sheet->outputPath = outputPathText;
}

void ClCEPage1::OnTaxIncluded()
{
    if (sheet == nullptr) return;
    UpdateData(TRUE);
    // Stored as 1 or 0.
    sheet->taxIncluded = static_cast<int16_t>(IsDlgButtonChecked(IDC_TAX_INCLUDED) != 0 ? 1 : 0);
}

// Works without a sheet too; a cancelled browse leaves the path as it was.
void ClCEPage1::OnBrowse()
{
    UpdateData(TRUE);
    CString path = outputPathText;
    if (!BrowseOutputFile(this, path)) return;
    outputPathText = path;
    ClConditionEntrySheet* owner = sheet;
    // The same guard as in ShowConditions keeps the change handlers out of the sheet while the
    // field is refilled; the sheet then gets the chosen path directly.
    sheet = nullptr;
    UpdateData(FALSE);
    sheet = owner;
    if (sheet != nullptr) sheet->outputPath = path;
}

BOOL ClCEPage1::OnSetActive()
{
    // As the first page, Back is disabled and Next enabled.
    if (sheet != nullptr) {
        sheet->nextButton.EnableWindow(TRUE);
        sheet->backButton.EnableWindow(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

void ClCEPage1::FocusEndMonth()
{
    FocusEditField(*this, endMonthEdit_);
}

void ClCEPage1::FocusOutputPath()
{
    FocusEditField(*this, outputEdit_);
}

BOOL ClCEPage1::PreTranslateMessage(MSG* msg)
{
    // F4 while only Alt is held is swallowed here.
    if (msg->wParam == static_cast<WPARAM>(VK_F4) && OnlyAltHeld()) return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN) && NoModifierHeld()) {
        // A fixed path hands the chain on to the sheet's bar.
        std::vector<StEnterStop> stops = {
            {{&endMonthEdit_}},
            {{&taxCheck_}},
            {{&outputEdit_}, {}, &browseButton_},
            {{&browseButton_}, [this] { OnBrowse(); }},
        };
        // The sheet's Back and Next buttons end the chain only when a sheet is attached.
        if (sheet != nullptr) {
            stops.push_back({{&sheet->backButton}});
            stops.push_back({{&sheet->nextButton}});
        }
        FollowEnterChain(*this, msg->hwnd, stops);
    }
    // The sheet takes every Enter after the page: none reaches a default button.
    return CPropertyPage::PreTranslateMessage(msg);
}

}  // namespace statements::overview
