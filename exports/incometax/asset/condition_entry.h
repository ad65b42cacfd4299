// Members in: condition_entry.cpp (start-up, keys, execute, browse, cancel),
// kind_radios.cpp (the kind radios by business form), condition_settings.cpp
// (the remembered kind and path).
//
// ClConditionEntry: the conditions dialog (130) of the asset schedule: the
// income-category kind of the assets to export and the output file, checked
// before the run goes on, and remembered per user and data set.
//
// Results of DoModal: IDOK executed (GetKind and outputPath hold checked
// values), IDCANCEL cancelled or refused, -1 when the dialog cannot be shown.
// Kinds: a business form of one income category offers its one radio, forms
// 3 to 6 the combinations they hold; a remembered kind is taken only when its
// radio is offered (enabled and shown). The "3" key chooses both incomes of
// forms 1 to 3 wherever the focus is but in the output path.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <linkframework/conditions_given.h>
#include <mfc/controls.h>
#include <mfc/dialog.h>

namespace incometax::asset {

// The kind radios a business form offers.
struct StKindRadioPlan {
    // Enabled, by kind 1 to 7 (index kind - 1).
    bool enabled[7];
    // Kinds 4 to 7 hidden and disabled, the dialog cut to the first three.
    bool reduced;
    // The kind selected when none is remembered.
    int16_t first;
    // Enabled and shown.
    bool Offers(int16_t kind) const
    {
        return kind >= 1 && kind <= 7 && enabled[kind - 1] && (!reduced || kind <= 3);
    }
};
StKindRadioPlan KindRadioPlan(uint8_t businessForm);
// The kind selected at the start: the remembered one when offered, else the form's first.
int16_t StartingKind(uint8_t businessForm, int16_t rememberedKind);

class ClConditionEntry : public CDialog {
public:
    ClConditionEntry(CWnd* parent, const StDATAINFO* dataSet);

    // The kind of the selected radio after 実行 (0 when none is selected).
    int16_t GetKind() const { return kind_; }

    // 1 and the remembered kind and path (261 bytes), 0 (kind 0, path "")
    // when none are remembered. The two further numbers may be null.
    int LoadEnv(int16_t* kind, char* path, int32_t* first = nullptr, int32_t* second = nullptr);
    // 1 saved; 0 when the settings folder or file cannot be written. A null
    // path keeps the remembered one.
    int SaveEnv(int16_t kind, const char* path, int32_t first, int32_t second);

    // Given by the run before DoModal: the settings key, the past-results
    // flag and the caller's output path.
    StConditionsGiven given;

    // The output path, read by the run after DoModal.
    CString outputPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnBrowse();
    // Enables the radios by the business form and selects the starting kind.
    void SetKindRadios(const StDATAINFO& dataSet, int16_t rememberedKind);
    void SetOutputPath();

private:
    // Cuts the dialog to the first three radios.
    void ReduceKinds();
    uint8_t BusinessForm() const { return dataSet_ != nullptr ? dataSet_->businessForm : 0; }

    const StDATAINFO* dataSet_;
    char rememberedPath_[261] = {};
    int16_t kind_ = 0;

    CButton kindGroup_;
    CEdit outputEdit_;
    CButton browseButton_;
    CButton executeButton_;
};

}  // namespace incometax::asset
