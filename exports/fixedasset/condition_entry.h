// Members in: condition_entry.cpp (start-up, keys, execute, browse, cancel),
// condition_settings.cpp (the remembered path).
//
// ClConditionEntry: the conditions dialog (130) of the fixed-asset export,
// which asks only for the path of the asset CSV. The path offered is the one
// remembered for the user and data set in the component's settings file,
// else the default output folder followed by "*.csv".
//
// Results of DoModal: 1005 execute (outputPath holds a checked path), 1006
// stopped or refused (past-results data), -1 when the dialog cannot be
// shown. Enter where no field or button takes it runs the same checks as
// F12, so no other end ever carries a path.
#pragma once

#include <cstdint>

#include <linkframework/conditions_given.h>
#include <mfc/controls.h>
#include <mfc/dialog.h>

namespace fixedasset {

class ClConditionEntry : public CDialog {
public:
    explicit ClConditionEntry(CWnd* parent = nullptr);
    ~ClConditionEntry() override;

    // 1 saved; 0 when the settings folder or file cannot be written, or the
    // path is longer than an output path may be.
    int SaveEnv(const char* path);
    // 1 and the remembered path in `path` (261 bytes); 0 when none is
    // remembered or the remembered one is longer than an output path may be.
    int LoadEnv(char* path);

    // Given by the run before DoModal.
    StConditionsGiven given;
    CString companyText;
    CString periodText;

    // Read by the run after DoModal.
    CString outputPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnExecute();
    void OnBrowse();

private:
    CButton browseButton_;
    CButton executeButton_;
    CButton cancelButton_;
    CButton outputGroup_;
    CEdit outputEdit_;
};

}  // namespace fixedasset
