// The conditions sheet: creation, initialisation, its bar of buttons, the
// keys, the cancel and the execute.
#include "condition_entry_sheet.h"

#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <linkframework/component_row.h>
#include <linkframework/condition_keys.h>
#include <linkframework/core_objects.h>
#include <linkframework/fiscal_months.h>
#include <linkframework/output_path.h>
#include <win32/message.h>
#include <win32/window.h>

#include "resource.h"

namespace statements::overview {

namespace {

// The caption shared by every message box the sheet shows.
constexpr const char* kCaption = kStatementOverviewBridge.caption;

}  // namespace

// Only the page pair of the chosen format is added, so the sheet always holds three pages, indices
// 0 to 2, which OnNext and OnBack rely on.
ClConditionEntrySheet::ClConditionEntrySheet(LPCSTR caption, CWnd* parent, UINT firstPage, int32_t format)
    : CPropertySheet(caption, parent, firstPage), newFormat(format)
{
    AddPage(&page1);
    if (newFormat != 0) {
        AddPage(&page2UG30);
        AddPage(&page3UG30);
    } else {
        AddPage(&page2);
        AddPage(&page3);
    }
    MapCommand(IDC_SHEET_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_SHEET_CANCEL, [this] { OnCancelButton(); });
    MapCommand(IDC_SHEET_BACK, [this] { OnBack(); });
    MapCommand(IDC_SHEET_NEXT, [this] { OnNext(); });
}

ClConditionEntrySheet::~ClConditionEntrySheet()
{
    FreeAssignments(defaults);
}

// The bar's buttons are made with an empty rectangle; LayOutBar sizes and shows them once the
// sheet's own buttons exist. Removing WS_SYSMENU drops the close box, so leaving goes through
// キャンセル or Esc.
int ClConditionEntrySheet::OnCreate(LPCREATESTRUCT create)
{
    if (CPropertySheet::OnCreate(create) == -1) return -1;
    ModifyStyle(WS_SYSMENU, 0);
    const CRect none(0, 0, 0, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    backButton.Create("前へ(F5)", style, none, this, IDC_SHEET_BACK);
    nextButton.Create("次へ(F6)", style, none, this, IDC_SHEET_NEXT);
    executeButton.Create("実行(F12)", style, none, this, IDC_SHEET_EXECUTE);
    cancelButton.Create("キャンセル(Esc)", style, none, this, IDC_SHEET_CANCEL);
    return 0;
}

BOOL ClConditionEntrySheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    MainPage().sheet = this;
    MonthlyPage().sheet = this;
    // Activating each page once makes MFC create its window, so the item pages' tooltips and page
    // 1's controls exist before they are used below; page 0 is left active.
    SetActivePage(2);
    SetActivePage(1);
    SetActivePage(0);
    // Page 1 writes its fields into the sheet as they change: it is joined
    // once its window was made, so that its empty fields overwrite nothing.
    page1.sheet = this;
    nextButton.EnableWindow(TRUE);
    backButton.EnableWindow(FALSE);

    // A path given by the caller fixes the output path and replaces whatever the settings file
    // holds.
    pathIsFixed = given.presetPath.IsEmpty() ? 0 : 1;
    if (pathIsFixed != 0) outputPath = given.presetPath;
    int16_t fiscalEnd = 0;
    FiscalPeriodMonths(given.periodStart, given.periodEnd, &startMonth, &fiscalEnd);
    // Only the last two decimal digits are kept as the month, e.g. 1203 gives 3.
    endMonth = static_cast<int16_t>(fiscalEnd % 100);

    // Only when no settings were read do the books' tax setting and the default file's assignments
    // serve as the starting conditions.
    const int settingsRead = LoadEnv();
    if (!defaultsRead_) LoadDefKmk();
    if (!settingsRead) {
        ReadTaxIncludedDefault();
        CopyDefaultAssignments();
    }
    if (pathIsFixed == 0 && loadedPath[0] == '\0') outputPath = DefaultOutputPath("*.xml");

    page1.ShowConditions(pathIsFixed);
    page1.FocusEndMonth();

    // An empty item list gets one more read; if that fails, the item captions, tooltips and bar
    // layout are skipped.
    if (items == nullptr || (items->empty() && !LoadGaiKmk())) return result;
    if (newFormat != 0)
        SetItemCaptionsUG30();
    else
        SetItemCaptions();
    MainPage().InitToolTips();
    MonthlyPage().InitToolTips();
    LayOutBar();
    return result;
}

void ClConditionEntrySheet::ReadTaxIncludedDefault()
{
    // Reset first, so a failed read leaves the choice as without tax, with the failure noted.
    taxIncluded = 0;
    StSHOHIZEIINFO settings{};
    // Books kept with tax read as kept without it would total every item
    // without its tax.
    if (const int32_t result = core::ReadSelectedTaxSettings(&settings); result != ledgerheart::kOk) {
        NoteRead(result);
        return;
    }
    taxIncluded = settings.ZeikomiKeiri != 0 ? 1 : 0;
}

void ClConditionEntrySheet::NoteRead(int32_t result) const
{
    // Only the first failure is kept; later ones never overwrite it. The field is mutable, so
    // const members can note reads too.
    if (result != ledgerheart::kOk && readFailure == ledgerheart::kOk) readFailure = result;
}

// Hides the standard buttons and puts the four bar buttons in their row at the Apply button's
// height. For example, a client 420 wide and 420 high gives w = 100 and top = 400: back at 8, next
// at 102, execute at 228, cancel at 322, each 90 wide.
void ClConditionEntrySheet::LayOutBar()
{
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW})
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    int buttonHeight = 0;
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        CRect rect;
        apply->GetWindowRect(&rect);
        buttonHeight = rect.Height();
    }
    const int w = (width - 20) / 4;
    const int top = height - height / 21;
    CWnd* ok = GetDlgItem(IDOK);
    auto place = [&](CButton& button, int x) {
        button.MoveWindow(x, top, w - 10, buttonHeight);
        if (ok != nullptr) button.SetFont(ok->GetFont());
        button.ShowWindow(SW_SHOW);
    };
    place(backButton, 8);
    place(nextButton, w + 2);
    place(executeButton, width + 8 - 2 * w);
    place(cancelButton, width + 2 - w);
}

void ClConditionEntrySheet::OnBack()
{
    const int index = GetActiveIndex();
    // Clamped to the first page; OnNext stops at the third.
    if (index > 0) SetActivePage(index - 1);
}

void ClConditionEntrySheet::OnNext()
{
    const int index = GetActiveIndex();
    if (index < 2) SetActivePage(index + 1);
}

BOOL ClConditionEntrySheet::PreTranslateMessage(MSG* msg)
{
    // Alt+F4 is swallowed, since the sheet has no other way out than its own cancel.
    if (msg->wParam == static_cast<WPARAM>(VK_F4) && OnlyAltHeld()) return TRUE;
    if (msg->message == WM_KEYDOWN && NoModifierHeld()) {
        switch (msg->wParam) {
            case VK_RETURN:
                // The window the key was sent to decides, not the focus a
                // page's own handling may have moved meanwhile.
                if (msg->hwnd == executeButton.m_hWnd)
                    OnExecute();
                else if (msg->hwnd == cancelButton.m_hWnd)
                    OnCancelButton();
                else if (msg->hwnd == nextButton.m_hWnd)
                    OnNext();
                else if (msg->hwnd == backButton.m_hWnd)
                    OnBack();
                // Enter is consumed whatever window received it, so a page's default button never
                // sees it.
                return TRUE;
            case VK_ESCAPE:
                OnCancelButton();
                return TRUE;
            case VK_F12:
                OnExecute();
                return TRUE;
            case VK_F5:
                OnBack();
                return TRUE;
            case VK_F6:
                OnNext();
                return TRUE;
            default:
                break;
        }
    }
    return CPropertySheet::PreTranslateMessage(msg);
}

// Returns true when the caller may go on. After a failed read of the books nothing is saved and
// true is returned, so neither cancel nor execute is held back.
bool ClConditionEntrySheet::SaveOrTell()
{
    // Assignments or a tax choice taken from books that could not be read
    // may fall short of them: remembered, they would total short next time.
    if (readFailure != ledgerheart::kOk) return true;
    if (SaveEnv()) return true;
    MessageBox("集計条件を保存できませんでした。\n\n保存先を確認してください。", kCaption, MB_ICONWARNING);
    return false;
}

void ClConditionEntrySheet::OnCancelButton()
{
    // Answering No ends without saving; Yes with a save that fails keeps the sheet open.
    if (MessageBox("入力した情報を保存して終了しますか？", kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !SaveOrTell())
        return;
    MessageBox("｢事業概況書｣の集計を中止します。", kCaption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

void ClConditionEntrySheet::FocusPage1(bool endMonthField)
{
    SetActivePage(0);
    if (endMonthField)
        page1.FocusEndMonth();
    else
        page1.FocusOutputPath();
}

void ClConditionEntrySheet::OnExecute()
{
    // Checks run in order: the months, then the introduction month, then the output path. Each
    // refusal returns the user to the page-1 field at fault and keeps the sheet open.
    if (CheckChosenMonths(given.periodStart, given.periodEnd, startMonth, endMonth) != MonthsFault::None ||
        endMonth < 1 || endMonth > 12) {
        MessageBox(kMonthsRefusedText, kCaption, MB_ICONWARNING);
        FocusPage1(true);
        return;
    }
    if (EndsBeforeIntroduction(given.periodStart, given.periodEnd, startMonth, endMonth, introMonth)) {
        MessageBox(kBeforeIntroductionText, kCaption, MB_ICONWARNING);
        FocusPage1(true);
        return;
    }
    // The first callback focuses the output path field; the second opens page 1's browse dialog.
    const StOutputPathDialog dialog{this, kCaption, [this] { FocusPage1(false); },
                                    [this] {
                                        SetActivePage(0);
                                        page1.OnBrowse();
                                    }};
    if (!CheckOutputPath(outputPath, pathIsFixed, kBrowseWhenEmpty, dialog)) return;
    // A settings file that cannot be written (read-only, a folder in its
    // place) would otherwise keep the export from ever running: the user
    // hears it once and the file is written from the conditions as they
    // stand, which are not remembered.
    SaveOrTell();
    EndDialog(kExecuted);
}

void ClConditionEntrySheet::OnDestroy()
{
    // The defaults are handed back before the base class tears down the window.
    FreeAssignments(defaults);
    CPropertySheet::OnDestroy();
}

}  // namespace statements::overview
