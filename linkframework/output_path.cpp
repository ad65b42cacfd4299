// The output-path checks of the conditions dialogs and their default path.
#include <linkframework/output_path.h>

#include <datahelpers/path_helpers.h>
#include <folderwarden/file_mgr.h>
#include <mfc/file.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/mbcs.h>
#include <win32/window.h>

namespace {

constexpr char kNoPath[] = "データ出力先が指定されていません。\n\n出力先を指定してください。";
constexpr char kBadCharacters[] =
    "データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
constexpr char kBadDrive[] = "ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
constexpr char kNoFileName[] = "ファイル名が指定されていません。";
constexpr char kTooLong[] = "データの出力先が長すぎます。\n\n出力先を再入力してください。";
constexpr char kMakeFolder[] = "指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
constexpr char kFolderNotMade[] = "フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
constexpr char kOverwrite[] = "同名のファイルが存在します。\n\n上書きしてもよろしいですか？";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A network path must reach its share; a drive must be one files can be
// written to (not a CD-ROM or RAM disk, and accessible when it is a real one).
bool DriveIsUsable(const CString& path, const StOutputPathRules& rules)
{
    // For a network path, server is the backslash after the server name and share is the one after
    // the share name. For "\\srv\sh\f.txt" that checks "\\srv\sh", so a path that ends at the
    // share fails. Access mode 6 asks for read and write.
    if (path.Left(2) == "\\\\") {
        int server = path.Find('\\', 2);
        int share = server < 0 ? -1 : path.Find('\\', server + 1);
        return share >= 0 && _access(path.Left(share), 6) == 0;
    }
    // A doubled backslash past the start, or a first character that is not an ASCII letter, means
    // no usable drive.
    if (path.Find("\\\\", 1) >= 0 || !IsAsciiLetter(path[0])) return false;
    char root[8] = {};
    sprintf_s(root, "%c:\\", path[0]);
    UINT type = GetDriveTypeA(root);
    if (type == DRIVE_UNKNOWN || type == DRIVE_CDROM || type == DRIVE_RAMDISK) return false;
    // A drive letter with no root directory passes or fails by the caller's rule alone.
    if (type == DRIVE_NO_ROOT_DIR) return !rules.refuseRootlessDrive;
    if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE) return _access(root, 6) == 0;
    // Drive types not named above pass without an access check.
    return true;
}

// Every refusal shows a warning and returns FALSE, moving the focus back to the path when the
// dialog gives a focusPath callback. Agrees is true only when the user answers Yes.
class Checks {
public:
    explicit Checks(const StOutputPathDialog& dialog) : dialog_(dialog) {}

    BOOL Refuse(const char* text) const
    {
        dialog_.owner->MessageBox(text, dialog_.caption, MB_ICONWARNING);
        return Focus();
    }
    BOOL Focus() const
    {
        if (dialog_.focusPath) dialog_.focusPath();
        return FALSE;
    }
    bool Agrees(const char* question) const
    {
        return dialog_.owner->MessageBox(question, dialog_.caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

private:
    const StOutputPathDialog& dialog_;
};

}  // namespace

// With besideName, the folder part joined to that name must also fit within kOutputPathLimit, not
// just the path itself.
BOOL OutputPathFits(const CString& path, const char* besideName)
{
    if (path.GetLength() > kOutputPathLimit) return FALSE;
    if (besideName == nullptr) return TRUE;
    return GetFolderPart(path).GetLength() + lstrlenA(besideName) <= kOutputPathLimit ? TRUE : FALSE;
}

// The checks run in a fixed order: empty, length, characters, drive, file name, folder, existing
// file. The first failure shows its message and returns FALSE. TRUE means every check passed, or
// the user agreed to create the folder and to overwrite the file.
BOOL CheckOutputPath(const CString& path, BOOL pathIsFixed, const StOutputPathRules& rules,
                     const StOutputPathDialog& dialog)
{
    Checks checks(dialog);
    if (path.IsEmpty()) {
        // When browseWhenEmpty is set, the browse callback runs after the message instead of the
        // path getting the focus.
        if (!rules.browseWhenEmpty) return checks.Refuse(kNoPath);
        dialog.owner->MessageBox(kNoPath, dialog.caption, MB_ICONWARNING);
        if (dialog.browse) dialog.browse();
        return FALSE;
    }
    if (!OutputPathFits(path, rules.besideName)) return checks.Refuse(kTooLong);
    if (!IsValidPathChars(path)) return checks.Refuse(kBadCharacters);
    if (!DriveIsUsable(path, rules)) return checks.Refuse(kBadDrive);
    if (GetFileNamePart(path).IsEmpty()) return checks.Refuse(kNoFileName);
    CString folder = GetFolderPart(path);
    if (!folder.IsEmpty() && !PathIsDirectoryA(folder)) {
        if (!checks.Agrees(kMakeFolder)) return checks.Focus();
        // CreateFolderPath is handed a writable copy of the folder, cut to at most MAX_PATH
        // characters.
        char copy[MAX_PATH + 1] = {};
        lstrcpynA(copy, folder, sizeof copy);
        if (!CreateFolderPath(copy)) return checks.Refuse(kFolderNotMade);
    }
    CFileStatus status;
    // A fixed path skips the existing-file checks. An existing folder with the path's name is
    // refused as having no file name.
    if (!pathIsFixed && CFile::GetStatus(path, status)) {
        if (status.m_attribute & FILE_ATTRIBUTE_DIRECTORY) return checks.Refuse(kNoFileName);
        if (!checks.Agrees(kOverwrite)) return checks.Focus();
    }
    return TRUE;
}

// The wildcard is appended to the application folder. When that folder is empty, the temp folder
// is used instead, and it gets a trailing backslash only while it is shorter than MAX_PATH.
CString DefaultOutputPath(const char* wildcard)
{
    CString folder = ClFileMgr::GetAppFolderPath(0);
    if (folder.IsEmpty()) {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        if (lstrlenA(temp) < static_cast<int>(MAX_PATH)) AppendBackslash(temp, sizeof temp);
        folder = temp;
    }
    return folder + wildcard;
}
