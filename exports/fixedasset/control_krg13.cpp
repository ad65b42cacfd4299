// The run of assetexportbridge from the connection to the closing message.
#include "control_krg13.h"

#include <linkframework/component_row.h>
#include <linkframework/record_text.h>
#include <mfc/file.h>
#include <win32/file.h>
#include <win32/path.h>
#include <win32/process.h>
#include <win32/window.h>

#include "condition_entry.h"
#include "csv_edit.h"
#include "depreciation.h"

namespace fixedasset {

namespace {

// Shown when the log holds anything. The files were written, but some rows had data problems, so
// no file names are given and Notepad shows the log instead.
constexpr char kPartlyDoneText[] = "減価償却情報の出力が一応終了しました。\n\nアプリケーションを終了します。";
// Used only when the log is empty. The first %s takes the asset CSV's path and the second takes
// the kind file's path in the same folder.
constexpr char kDoneFormat[] =
    "減価償却情報の出力が正常に終了しました。\n\n償却資産データ ⇒ %s    \n資産種類データ ⇒ %s    \n\n"
    "アプリケーションを終了します。";

// Notepad shows the log; the run does not wait for it, and a Notepad that
// does not start is not reported.
void OpenInNotepad(const CString& logPath)
{
    char windows[MAX_PATH + 1] = {};
    UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    // GetWindowsDirectoryA returns 0 on failure, or the size it needs when the buffer is too
    // small. A length above MAX_PATH therefore means the name did not fit, and Notepad is not
    // started.
    if (length == 0 || length > MAX_PATH) return;
    CString program = CString(windows) + "\\System32\\Notepad.exe";
    CString commandLine;
    // The log path is quoted so that a folder with spaces stays one argument.
    commandLine.Format("%s \"%s\"", static_cast<const char*>(program), static_cast<const char*>(logPath));
    // Notepad starts in the log's folder. An empty folder (a bare file name) passes null, which
    // keeps the current folder.
    CString folder = OutputFolder(logPath);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    // CreateProcessA may write into its command-line buffer, so it gets a modifiable copy.
    std::string line(commandLine);
    if (CreateProcessA(program, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                       folder.IsEmpty() ? nullptr : static_cast<const char*>(folder), &startup, &started)) {
        // Both handles are closed at once, because the run never waits for Notepad.
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
}

// The end of an export that failed, naming the earlier files that could not
// be put back.
CString FailureText(const std::vector<std::string>& keptAside)
{
    if (keptAside.empty()) return kAssetFilesFailureText;
    std::string paths;
    // The paths are joined one per line, with no break before the first: "a.previous" and
    // "b.previous" give "a.previous\nb.previous".
    for (const std::string& kept : keptAside) paths += (paths.empty() ? "" : "\n") + kept;
    CString text;
    text.Format(kExportFailureKeptFormat, paths.c_str());
    return text;
}

}  // namespace

ClControlKRG13::ClControlKRG13() : ClLinkApp(kAssetExportBridge) {}

BOOL ClControlKRG13::RunRoad()
{
    // The steps run in a fixed order. Each failure or cancel returns FALSE before any file is
    // written.
    if (!OpenRoad()) return FALSE;
    ClConditionEntry conditions;
    if (ReadSelectedDataSet(selected_) == Selected::Unreadable) return FALSE;
    if (!FillConditions(conditions)) return FALSE;
    if (StopIfRequested()) return FALSE;
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    return Export(conditions);
}

bool ClControlKRG13::FillConditions(ClConditionEntry& conditions)
{
    if (!ReadConditionsGiven(conditions.given, selected_)) return false;
    // The dialog's company and period texts come from the record read into selected_ above.
    conditions.companyText = GetDisplayText(0, &selected_);
    conditions.periodText = GetDisplayText(1, &selected_);
    return true;
}

const char* ClControlKRG13::GetDisplayText(int kind, const StDATAINFO* dataSet)
{
    // Emptied first, so an unknown kind or a null record gives "" rather than the last text. The
    // pointer returned points into displayText_ and holds only until the next call.
    displayText_.Empty();
    if (dataSet != nullptr && kind == 0) displayText_ = CompanyText(*dataSet);
    if (dataSet != nullptr && kind == 1) displayText_ = PeriodText(*dataSet);
    return displayText_;
}

BOOL ClControlKRG13::Export(ClConditionEntry& conditions)
{
    // A path too long for the files fails the export; it is never cut.
    CString path = conditions.outputPath;
    BeginWaitCursor();
    ClDepreciation depreciation;
    depreciation.outputPath = path;
    depreciation.WriteHeader(selected_);
    depreciation.WriteAssets(selected_);
    depreciation.WriteAssetKinds(selected_);
    // Failures inside the write steps only mark the export failed; Commit alone gives the outcome.
    // The wait cursor ends before any message is shown.
    BOOL written = depreciation.Commit();
    EndWaitCursor();
    // Checked before the failure message, so a stopped run ends without it.
    if (StopIfRequested()) return FALSE;
    if (!written) {
        FailRun(HWND(), FailureText(depreciation.KeptAside()));
        return FALSE;
    }
    // The path is remembered only after a successful Commit, so a failed export keeps the earlier
    // path.
    conditions.SaveEnv(path);
    SayGoodbye(path);
    return TRUE;
}

void ClControlKRG13::SayGoodbye(const CString& csvPath)
{
    CString folder = OutputFolder(csvPath);
    // OutputFolder gives the same folder ClCSVEdit used, so this is the log it wrote.
    CString logPath = folder + kLogFileName;
    CFileStatus status;
    // A log that cannot be read counts as empty.
    bool logged = CFile::GetStatus(logPath, status) && !(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY) &&
                  status.m_size > 0;
    CString text;
    if (logged) {
        OpenInNotepad(logPath);
        text = kPartlyDoneText;
    } else {
        // An empty log is deleted only if it exists. The delete's result is not checked; the
        // message follows either way.
        if (GetFileAttributesA(logPath) != INVALID_FILE_ATTRIBUTES) DeleteFileA(logPath);
        text.Format(kDoneFormat, static_cast<const char*>(csvPath),
                    static_cast<const char*>(folder + kKindFileName));
    }
    MessageBoxA(HWND(), text, row_.caption, MB_ICONINFORMATION);
}

}  // namespace fixedasset
