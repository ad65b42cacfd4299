// The conditions dialog: start-up, the keys, the execute's checks, the file
// dialog and the cancel.
#include "condition_entry.h"

#include <folderwarden/file_mgr.h>
#include <linkframework/browse_output.h>
#include <linkframework/component_row.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/message.h>
#include <win32/window.h>

#include "csv_edit.h"
#include "resource.h"

namespace fixedasset {

namespace {

// The kind file and the error log go into the CSV's folder: the longer name
// must fit there too.
constexpr StOutputPathRules kAssetFilesRules = {false, false, kLogFileName};

}  // namespace

ClConditionEntry::ClConditionEntry(CWnd* parent) : CDialog(IDD_CONDITION, parent)
{
    MapCommand(IDC_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_CANCEL, [this] { OnCancel(); });
}

ClConditionEntry::~ClConditionEntry()
{
    ClFileMgr::Release();
}

void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CANCEL, cancelButton_);
    DDX_Control(dx, IDC_EXECUTE, executeButton_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
}

BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Refused, the dialog ends after its start-up, which goes on to fill the
    // fields its window shows as it closes.
    RefusePastResults(*this, given.pastResults == 1, kAssetExportBridge.caption, kCancelled);
    outputEdit_.LimitText(kOutputPathFieldLimit);
    char path[261] = {};
    outputPath = LoadEnv(path) ? CString(path) : DefaultOutputPath("*.csv");
    UpdateData(FALSE);
    return TRUE;
}

void ClConditionEntry::OnOK()
{
    // Enter where nothing else takes it: the same checks as F12, so that no
    // unchecked path reaches the export.
    OnExecute();
}

void ClConditionEntry::OnCancel()
{
    MessageBox("｢減価償却｣の集計を中止します。", kAssetExportBridge.caption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    const auto stops = [this] {
        return WithOutputStops(
            {}, outputEdit_, browseButton_, [this] { OnBrowse(); }, executeButton_, [this] { OnExecute(); });
    };
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnExecute(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    StOutputPathDialog dialog{this, kAssetExportBridge.caption,
                              [this] { FocusEditField(*this, outputEdit_); }, nullptr};
    if (CheckOutputPath(outputPath, FALSE, kAssetFilesRules, dialog)) EndDialog(kExecuted);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_, kCsvOutputFile);
}

}  // namespace fixedasset
