// The checks of the conditions dialog before it ends as executed: months
// inside the fiscal year and in order, not before the introduction month,
// and an output path that can be written.
#include <linkframework/path_helpers.h>
#include <mfc/file.h>
#include <win32/crt.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/mbcs.h>
#include <win32/window.h>

#include "bridge_constants.h"
#include "condition_entry.h"
#include "resource.h"

namespace corptax {

namespace {

constexpr char kBadMonths[] = "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
constexpr char kNoFileName[] = "ファイル名が指定されていません。";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A network path must reach its share; a drive must be one files can be
// written to (not a CD-ROM or RAM disk, and accessible when it is a real one).
bool DriveIsUsable(const CString& path)
{
    if (path.Left(2) == "\\\\") {
        int server = path.Find('\\', 2);
        int share = server < 0 ? -1 : path.Find('\\', server + 1);
        return share >= 0 && _access(path.Left(share), 6) == 0;
    }
    if (path.Find("\\\\", 1) >= 0 || !IsAsciiLetter(path[0])) return false;
    char root[8] = {};
    sprintf_s(root, "%c:\\", path[0]);
    UINT type = GetDriveTypeA(root);
    if (type == DRIVE_UNKNOWN || type == DRIVE_CDROM || type == DRIVE_RAMDISK) return false;
    if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE) return _access(root, 6) == 0;
    return true;
}

}  // namespace

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    statementType = IsDlgButtonChecked(IDC_MEMBERS) ? 2 : 1;
    ledgerFlag = IsDlgButtonChecked(IDC_LEDGER) ? 1 : 0;
    if (!MonthsAreValid() || !OutputPathIsValid()) return;
    EndDialog(kExecuted);
}

bool ClConditionEntry::MonthsAreValid()
{
    auto start = static_cast<int16_t>(crt::atoi(startMonthText));
    auto end = static_cast<int16_t>(crt::atoi(endMonthText));
    if (start < 1 || start > 12) {
        Refuse(kBadMonths, startMonthEdit_);
        return false;
    }
    if (end < 1 || end > 12) {
        Refuse(kBadMonths, endMonthEdit_);
        return false;
    }
    int16_t fiscalStart = 0, fiscalEnd = 0;
    GetPeriodMonths(periodStart, periodEnd, &fiscalStart, &fiscalEnd);
    bool wraps = fiscalEnd >= 100;
    int16_t lastMonth = fiscalEnd % 100;
    // In fiscal order both months lie inside the year and the start does not
    // come after the end.
    CEdit* wrong = nullptr;
    if (!wraps) {
        if (start < fiscalStart || end > lastMonth || start > end) wrong = &startMonthEdit_;
    } else if (fiscalStart < start && fiscalStart <= end && end < start) {
        wrong = &endMonthEdit_;
    } else if (start >= 1 && start <= lastMonth && (start > end || end > lastMonth)) {
        wrong = &endMonthEdit_;
    } else if ((lastMonth < start && start < fiscalStart) || (lastMonth < end && end < fiscalStart)) {
        wrong = &startMonthEdit_;
    }
    if (wrong != nullptr) {
        Refuse(kBadMonths, *wrong);
        return false;
    }
    int16_t startIndex = 0, endIndex = 0;
    CalcMonthIndex(fiscalStart, fiscalEnd, start, end, &startIndex, &endIndex);
    if (endIndex < introMonth) {
        Refuse("集計期間には、導入開始月より前は指定できません。", startMonthEdit_);
        return false;
    }
    return true;
}

bool ClConditionEntry::OutputPathIsValid()
{
    CString path = outputPath;
    if (path.IsEmpty()) {
        MessageBox("データ出力先が指定されていません。\n\n出力先を指定してください。", kCaption,
                   MB_ICONWARNING);
        OnBrowse();
        return false;
    }
    if (!IsValidPathChars(path)) {
        Refuse("データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。", outputEdit_);
        return false;
    }
    if (!DriveIsUsable(path)) {
        Refuse("ドライブ名が有効でありません。\n\n有効なドライブを指定してください。", outputEdit_);
        return false;
    }
    if (GetFileNamePart(path).IsEmpty()) {
        Refuse(kNoFileName, outputEdit_);
        return false;
    }
    CString folder = GetFolderPart(path);
    if (!folder.IsEmpty() && !PathIsDirectoryA(folder)) {
        if (Ask("指定されたフォルダは存在しません。\n\n作成してもよろしいですか？") != IDYES) {
            FocusField(outputEdit_);
            return false;
        }
        char copy[MAX_PATH + 1] = {};
        lstrcpynA(copy, folder, sizeof copy);
        if (!CreateFolderPath(copy)) {
            Refuse("フォルダの作成に失敗しました。\n\n出力先を再入力してください。", outputEdit_);
            return false;
        }
    }
    CFileStatus status;
    if (!pathIsPreset && CFile::GetStatus(path, status)) {
        if (status.m_attribute & FILE_ATTRIBUTE_DIRECTORY) {
            Refuse(kNoFileName, outputEdit_);
            return false;
        }
        if (Ask("同名のファイルが存在します。\n\n上書きしてもよろしいですか？") != IDYES) {
            FocusField(outputEdit_);
            return false;
        }
    }
    return true;
}

}  // namespace corptax
