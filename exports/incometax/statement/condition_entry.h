// Members in: condition_entry.cpp (fields, start-up, keys, execute,
// browse, cancel), condition_settings.cpp (the settings line).
//
// ClConditionEntry: the conditions dialog (130) of incometaxbridge: the
// income kind to export, offered by the data set's business form, and the
// output file, checked before the run goes on; both are remembered per user
// and data set in the program's settings file.
//
// Kinds: 1 business, 2 other (both general), 3 real estate, 4 farm. The
// farm kind is offered only to blue books of a business form with farm
// income; otherwise its button is removed and the dialog shorter. A
// remembered kind is taken only when its button is offered.
// Results of DoModal: 1013 executed (the members hold checked values), 1014
// cancelled or refused, -1 when the dialog cannot be shown. Enter where no
// field or button takes it runs the same checks as F12.
#pragma once

#include <cstdint>

#include <linkframework/conditions_given.h>
#include <mfc/controls.h>
#include <mfc/dialog.h>

namespace incometax::statement {

class ClConditionEntry : public CDialog {
public:
    explicit ClConditionEntry(CWnd* parent = nullptr);

    // 1 saved; 0 when the settings folder or file cannot be written. The
    // first two numbers are written as they are (the run passes 0); a null
    // path keeps the remembered one.
    int SaveEnv(int32_t first, int32_t second, int16_t kind, const char* path);
    // 1 and the remembered kind and path (into 261 bytes, cut on a character
    // boundary); 0, both untouched, when no line of this user and data set
    // is there or the line is malformed.
    int LoadEnv(int16_t* kind, char* path);

    // Given by the run before DoModal.
    StConditionsGiven given;
    CString companyText;
    CString periodText;
    CString costText;
    uint8_t businessForm = 0;
    uint8_t returnType = 0;

    // Read by the run after DoModal.
    int16_t incomeKind = 1;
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

private:
    // The kind's default and the buttons the business form offers.
    void OfferKinds();
    // True when the farm button is taken out of the dialog.
    bool FarmRemoved() const;
    void RemoveFarmButton();
    int RadioOf(int16_t kind) const;

    CButton kindGroup_;
    CButton businessRadio_;
    CButton otherRadio_;
    CButton realEstateRadio_;
    CButton farmRadio_;
    CButton outputGroup_;
    CEdit outputEdit_;
    CButton browseButton_;
    CButton executeButton_;
    CButton cancelButton_;
};

}  // namespace incometax::statement
