// Members in: condition_entry_sheet.cpp (creation, initialisation, bar,
// keys, cancel, execute), sheet_files.cpp (the data files, the settings file,
// the captions and tooltips of the item pages), ce_page1.cpp and
// ce_item_pages.cpp (the pages).
//
// ClConditionEntrySheet: the conditions of statementoverviewbridge, a modal
// property sheet of three pages: 集計条件 (end month, tax-included, output
// file), 主要科目 and 月別売上等 (one button per item; its tooltip lists the
// accounts assigned to the item). Its own bar 前へ(F5) 次へ(F6) 実行(F12)
// キャンセル(Esc) replaces the standard buttons.
//
// DoModal: 2000 executed (checks passed, conditions saved when they could
// be), 2001 cancelled. The settings are saved on 実行 and on a cancel
// answered Yes. A save that fails is reported; 実行 then goes on with the
// conditions as they stand (not remembered), a cancel stays on the sheet.
// Reads of the books: the first result of the core that failed while the
// sheet was open (the default file's accounts, the tax setting, the
// accounts of the tooltips and of an account selection) is kept in
// `readFailure`; the run then writes no file and nothing is saved, since
// the assignments and the tax choice may lack what the books hold.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include <ledgerheart/set_records.h>
#include <linkframework/conditions_given.h>
#include <mfc/controls.h>
#include <mfc/cstring.h>
#include <mfc/property_sheet.h>

#include "overview_records.h"

namespace statements::overview {

class ClConditionEntrySheet;

// Page 1: the period and the output file.
class ClCEPage1 : public CPropertyPage {
public:
    ClCEPage1();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    int ShowConditions(int32_t pathIsFixed);
    void OnBrowse();
    void FocusEndMonth();
    void FocusOutputPath();

    CString companyText;
    CString periodText;
    CString startMonthText;
    CString outputPathText;
    CString endMonthText;
    ClConditionEntrySheet* sheet = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnChangeEndMonth();
    void OnChangeOutputPath();
    void OnTaxIncluded();

    CStatic endMonthLabel_;
    CEdit endMonthEdit_;
    CButton browseButton_;
    CButton taxCheck_;
    CButton outputGroup_;
    CEdit outputEdit_;
};

// One item button of a page: its control and the item behind it.
struct StItemButton {
    int control;
    int16_t item;
};

// Pages 2 and 3: a button per item; a click opens the account selection for
// the item and refreshes the button's tooltip.
class ClItemPage : public CPropertyPage {
public:
    ClItemPage(UINT templateId, std::span<const StItemButton> buttons, bool lastPage);

    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void InitToolTips();
    void OpenCollectDlg(int16_t item);
    // The tooltip text of a control (for tests and the transcript).
    CString ToolTipText(int control) const;

    ClConditionEntrySheet* sheet = nullptr;

private:
    void OnItemButton(const StItemButton& button);

    std::span<const StItemButton> buttons_;
    bool lastPage_;
    CToolTipCtrl toolTips_;
};

class ClCEPage2 : public ClItemPage {
public:
    ClCEPage2();
};
class ClCEPage2UG30 : public ClItemPage {
public:
    ClCEPage2UG30();
};
class ClCEPage3 : public ClItemPage {
public:
    ClCEPage3();
};
class ClCEPage3UG30 : public ClItemPage {
public:
    ClCEPage3UG30();
};

class ClConditionEntrySheet : public CPropertySheet {
public:
    ClConditionEntrySheet(LPCSTR caption, CWnd* parent, UINT firstPage, int32_t newFormat);
    ~ClConditionEntrySheet() override;

    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT create) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnExecute();
    void OnCancelButton();
    void OnBack();
    void OnNext();

    // Settings file of the key (1 read / saved, 0 not).
    int LoadEnv();
    int SaveEnv();
    // Data files of the format (1 read, 0 not read; what was held stays).
    // The default file is read once: the run reads it before the sheet
    // opens, else the sheet's initialisation does.
    int LoadGaiKmk();
    int LoadDefKmk();
    int CopyDefaultAssignments();
    void SetItemCaptions();
    void SetItemCaptionsUG30();
    // " / "-joined names of the accounts assigned to `item`, or
    // "集約されている科目はありません。".
    CString GetAssignedAccountText(int16_t item) const;
    // The item file's path, for the refusal when it cannot be read.
    static const char* ItemFile(int32_t newFormat) { return ItemFileName(newFormat); }

    ClCEPage1 page1;
    ClCEPage2 page2;
    ClCEPage2UG30 page2UG30;
    ClCEPage3 page3;
    ClCEPage3UG30 page3UG30;
    CButton nextButton;
    CButton backButton;

    // Given by the run: the settings key, the caller's path (it becomes the
    // output path, fixed) and the fiscal period. The run refuses past-results
    // data before the sheet opens.
    StConditionsGiven given;
    CString outputPath;
    int16_t startMonth = 0;
    int16_t endMonth = 0;
    int16_t taxIncluded = 0;
    int16_t spare = 0;
    int16_t introMonth = 0;
    int16_t netAssetsCaption = 0;
    int32_t newFormat = 0;
    AssignList* assignments = nullptr;
    AssignList defaults;
    ItemList* items = nullptr;
    int32_t pathIsFixed = 0;
    CButton executeButton;
    CButton cancelButton;
    char loadedPath[261] = {};
    // ledgerheart::kOk, or the first failed read of the books (see above).
    mutable int32_t readFailure = 0;
    // Keeps `result` when it is the first failed read.
    void NoteRead(int32_t result) const;

private:
    ClItemPage& MainPage() { return newFormat != 0 ? static_cast<ClItemPage&>(page2UG30) : page2; }
    ClItemPage& MonthlyPage() { return newFormat != 0 ? static_cast<ClItemPage&>(page3UG30) : page3; }
    void LayOutBar();
    void SetCaptions(bool newFormatTable);
    void FocusPage1(bool endMonthField);
    bool SaveOrTell();
    void ReadTaxIncludedDefault();
    const std::unordered_map<std::string, StKAMOKUINFO>& MainAccounts() const;

    // The main accounts by code text, read by the walk that looks up the
    // default file's codes or else at the first tooltip: the accounts do not
    // change while the sheet is open, so the defaults and the tooltips of
    // every item button share one walk of the account set (a walk that found
    // nothing is tried again; one that failed is not, the run being lost).
    mutable std::optional<std::unordered_map<std::string, StKAMOKUINFO>> mainAccounts_;
    bool defaultsRead_ = false;
};

}  // namespace statements::overview
