// Members in: condition_entry.cpp (fields, start-up, keys, browse, cancel),
// condition_checks.cpp (the execute's checks), condition_settings.cpp.
//
// ClConditionEntry: the conditions dialog (130) of the corporation-tax
// programs: the months to collect, the statement type, the general-ledger
// option and the output file, checked before the run goes on, and
// remembered per user and data set in the program's settings file.
//
// Results of DoModal: 1002 executed (the members hold checked values), 1003
// cancelled or refused, -1 when the dialog cannot be shown. Enter where no
// field or button takes it runs the same checks as F12.
#pragma once

#include <cstdint>

#include <linkframework/conditions_given.h>
#include <linkframework/fiscal_months.h>
#include <mfc/controls.h>
#include <mfc/dialog.h>

namespace corptax {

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

    // 1 saved; 0 when the settings folder or file cannot be written. A null
    // path keeps the remembered one.
    int SaveEnv(int16_t startMonth, int16_t endMonth, int16_t statementType, int32_t ledgerFlag,
                const char* path);
    // 1 and the remembered values (the path into 261 bytes, cut on a
    // character boundary), 0 when none are remembered.
    int LoadEnv(int16_t* startMonth, int16_t* endMonth, int16_t* statementType, int32_t* ledgerFlag,
                char* path);

    // Given by the run before DoModal.
    StConditionsGiven given;
    CString periodText;
    CString companyText;
    int16_t introMonth = 0;
    int16_t companiesAct = 0;

    // Read by the run after DoModal.
    CString outputPath;
    CString endMonthText;
    CString startMonthText;
    int16_t statementType = 1;
    int32_t ledgerFlag = 1;
    int32_t pathIsPreset = 0;
    char savedPath[261] = {};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnExecute();
    void OnBrowse();

private:
    // Shows a refusal and puts the focus into `field` with its text selected.
    void Refuse(const char* text, CEdit& field);
    bool MonthsAreValid();
    bool OutputPathIsValid();

    CButton outputGroup_;
    CEdit endMonthEdit_;
    CEdit startMonthEdit_;
    CEdit outputEdit_;
    CButton browseButton_;
    CButton executeButton_;
};

}  // namespace corptax
