// Members in: condition_entry.cpp (fields, start-up, keys, browse, cancel),
// condition_controls.cpp (the enabling rules and the click handlers),
// condition_checks.cpp (the execute's checks), condition_settings.cpp.
//
// ClConditionEntry: the conditions dialog (130) of consumptiontaxbridge:
// the road (totals of the journal of chosen months, or the values saved
// with the return, offered only while they match the data set), the
// months, the calculation method of the tax on sales and on purchases, the
// 2割特例 and the output file; remembered per user and data set.
//
// Results of DoModal: 1005 executed (the members hold checked values),
// 1006 cancelled or refused, -1 when the dialog cannot be shown. Enter where
// no field or button takes it runs the same checks as F12. Method choices:
// sales 0 割り戻し, 1 積み上げ; purchases the same, 2 none chosen.
#pragma once

#include <cstdint>

#include <linkframework/conditions_given.h>
#include <linkframework/fiscal_months.h>
#include <mfc/controls.h>
#include <mfc/dialog.h>
#include <sharedground/tool_tip_mgr.h>

namespace consumptiontax {

class ClConditionEntry : public CDialog {
public:
    explicit ClConditionEntry(CWnd* parent = nullptr);

    static int16_t GetPeriodMonths(int32_t periodStart, int32_t periodEnd, int16_t* startMonth,
                                   int16_t* endMonth)
    {
        return FiscalPeriodMonths(periodStart, periodEnd, startMonth, endMonth);
    }

    // 1 saved; 0 when the settings file cannot be written. A null path keeps
    // the remembered one.
    int SaveEnv(int16_t startMonth, int16_t endMonth, const char* path, int32_t road, int32_t twentyPercent,
                int32_t salesMethod, int32_t purchaseMethod);
    // 1 and the remembered values (the path into 261 bytes, cut on a
    // character boundary), 0 when none are remembered or the line is not
    // whole.
    int LoadEnv(int16_t* startMonth, int16_t* endMonth, char* path, int32_t* road, int32_t* twentyPercent,
                int32_t* salesMethod, int32_t* purchaseMethod);
    void SetMonthTexts(int16_t startMonth, int16_t endMonth);

    // Given by the run before DoModal.
    StConditionsGiven given;
    int16_t filingCategory = 0;
    CString companyText;
    CString periodText;
    CString filingText;
    CString settingLabel;
    CString settingText;
    int32_t savedMatch = 0;
    int16_t savedStartMonth = 0;
    int16_t savedEndMonth = 0;
    // Given as the saved return's choices; read as the chosen ones.
    int32_t twentyPercent = 0;
    int32_t salesMethod = 0;
    int32_t purchaseMethod = 2;

    // Read by the run after DoModal.
    int32_t road = 0;
    CString startMonthText;
    CString endMonthText;
    CString outputPath;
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
    void OnRoadTotals();
    void OnRoadSaved();
    void OnSalesAccumulated();
    void OnPurchasesBackCalculated();
    void OnTwentyPercentSpecial();
    void UpdateControlStates();

private:
    bool Checked(int id) const { return IsDlgButtonChecked(id) != 0; }
    void Select(int selected, int cleared);
    void Refuse(const char* text, CEdit& field);
    bool MonthsAreValid();
    bool OutputPathIsValid();
    // The fiscal period ends after September 2023: 2割特例 may apply.
    bool TwentyPercentPossible() const;
    // The saved return's choices as road B shows them: with 2割特例 no
    // method of purchases.
    void ShowSavedReturnChoices();

    CStatic endMonthLabel_;
    CStatic startMonthLabel_;
    CButton outputGroup_;
    CEdit outputEdit_;
    CEdit endMonthEdit_;
    CEdit startMonthEdit_;
    CButton browseButton_;
    CButton executeButton_;
    int16_t roadAStartMonth_ = 0;
    int16_t roadAEndMonth_ = 0;
    ClToolTipMgr toolTips_;
    // The saved return's 2割特例, sales and purchase method.
    uint8_t savedOptions_[3] = {};
};

}  // namespace consumptiontax
