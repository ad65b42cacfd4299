// Members in: condition_entry.cpp (fields, start-up, keys, browse, cancel),
// condition_checks.cpp (the execute's checks), condition_settings.cpp (the
// remembered conditions).
//
// ClConditionEntry: the conditions dialog (130) of statementdetailbridge:
// the end month of the totalling period (it starts with the fiscal year),
// totals with tax included or not, and the output file; remembered per user
// and data set in the component's settings file as "tax flag/end month/path".
//
// Results of DoModal: 1002 executed (the members hold checked values), 1003
// cancelled or refused, -1 when the dialog cannot be shown.
#pragma once

#include <cstdint>

#include <linkframework/conditions_given.h>
#include <linkframework/fiscal_months.h>
#include <mfc/controls.h>
#include <mfc/cstring.h>
#include <mfc/dialog.h>

namespace statements::detail {

class ClConditionEntry : public CDialog {
public:
    explicit ClConditionEntry(CWnd* parent = nullptr);

    // The fiscal months of a period and the month indexes of chosen months
    // (<linkframework/fiscal_months.h>).
    static int16_t GetPeriodMonths(int32_t periodStart, int32_t periodEnd, int16_t* startMonth,
                                   int16_t* endMonth)
    {
        return FiscalPeriodMonths(periodStart, periodEnd, startMonth, endMonth);
    }
    static void CalcMonthIndex(int16_t fiscalStart, int16_t fiscalEnd, int16_t start, int16_t end,
                               int16_t* startIndex, int16_t* endIndex)
    {
        FiscalMonthIndexes(fiscalStart, fiscalEnd, start, end, startIndex, endIndex);
    }
    // Whether the months `start` to `end` do not form a totalling period of
    // the fiscal year from `periodStart` to `periodEnd`.
    static bool PeriodIsWrong(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end);

    // 1 and the remembered values (the path into 261 bytes, cut on a
    // character boundary); 0 when no line of the key holds them (outputs
    // unchanged).
    int LoadEnv(int16_t* taxIncluded, int16_t* endMonth, char* path);
    // 1 saved; 0 when the settings folder or file cannot be written. A null
    // path keeps the remembered one, so a caller's path is never saved.
    int SaveEnv(int16_t taxIncluded, int16_t endMonth, const char* path);

    // Given by the run before DoModal.
    StConditionsGiven given;
    CString companyText;
    CString periodText;

    // Read by the run after DoModal.
    int16_t taxIncluded = 1;
    CString startMonthText;
    CString endMonthText;
    CString outputPath;
    int32_t pathIsPreset = 0;
    char savedPath[261] = {};
    // True when the data set's tax settings could not be read for the
    // tax-included default: the run does not go on with a default that
    // does not come from the books.
    bool taxSettingsUnread = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnExecute();
    void OnBrowse();
    void OnTaxIncluded();

private:
    // The tax-included default of a first run: the data set keeps its books
    // with tax included; 0 when it keeps no settings or they cannot be read
    // (then taxSettingsUnread).
    int16_t TaxIncludedBooks();

    CButton outputGroup_;
    CEdit endMonthEdit_;
    CEdit outputEdit_;
    CButton taxIncludedCheck_;
    CButton browseButton_;
    CButton executeButton_;
};

}  // namespace statements::detail
