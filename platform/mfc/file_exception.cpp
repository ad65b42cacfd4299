// CFileException: the cause of a failed file call and its message.
#include <mfc/file.h>

#include <cstring>
#include <string>

#include <win32/error.h>
#include <win32/sjis.h>

// Keeps the mapped cause, the raw OS code and the file name that GetErrorMessage quotes.
CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

// Several codes share a cause: ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS both become
// accessDenied, and every code not listed becomes genericException.
int CFileException::OsErrorToException(LONG osError)
{
    // The LONG is cast back to DWORD, so codes stored from a DWORD by FromOsError compare against
    // the Win32 constants unchanged.
    switch (static_cast<DWORD>(osError)) {
        case ERROR_SUCCESS:
            return none;
        case ERROR_FILE_NOT_FOUND:
            return fileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
            return badPath;
        case ERROR_ACCESS_DENIED:
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return accessDenied;
        case ERROR_INVALID_HANDLE:
            return invalidFile;
        case ERROR_SHARING_VIOLATION:
            return sharingViolation;
        case ERROR_DISK_FULL:
            return diskFull;
        case ERROR_NEGATIVE_SEEK:
            return badSeek;
        case ERROR_HANDLE_EOF:
            return endOfFile;
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return hardIO;
        default:
            return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPSTR buffer, UINT maxLength, UINT* helpContext) const
{
    // The help context is cleared before the buffer check, so it is 0 even when FALSE comes back
    // for a null buffer or zero length.
    if (helpContext) *helpContext = 0;
    if (buffer == nullptr || maxLength == 0) return FALSE;
    std::string name = "ファイル";
    // With a file name each message quotes it; without one, a generic noun stands in its place.
    if (!m_strFileName.IsEmpty()) name = std::string("\"").append(m_strFileName).append("\"");
    std::string text;
    switch (m_cause) {
        case none:
            text = "エラーはありません。";
            break;
        case fileNotFound:
            text = name + " が見つかりません。";
            break;
        case badPath:
            text = name + " のパスが正しくありません。";
            break;
        // tooManyOpenFiles, removeCurrentDir, directoryFull and lockViolation are not produced by
        // OsErrorToException; their messages serve causes given to the constructor directly.
        case tooManyOpenFiles:
            text = "開いているファイルが多すぎるため、" + name + " を開けません。";
            break;
        case accessDenied:
            text = name + " にアクセスできません。";
            break;
        case invalidFile:
            text = name + " は開かれていません。";
            break;
        case removeCurrentDir:
            text = "現在のフォルダーは削除できません。";
            break;
        case directoryFull:
            text = "フォルダーがいっぱいのため、" + name + " を作成できません。";
            break;
        case badSeek:
            text = name + " の読み書き位置を移動できません。";
            break;
        case hardIO:
            text = name + " の読み書き中に装置のエラーが発生しました。";
            break;
        case sharingViolation:
            text = name + " はほかのプログラムが使用しています。";
            break;
        case lockViolation:
            text = name + " はロックされています。";
            break;
        case diskFull:
            text = "ディスクがいっぱいのため、" + name + " に書き込めません。";
            break;
        case endOfFile:
            text = name + " の終わりを越えて読もうとしました。";
            break;
        // Any other cause, genericException included, gets the general processing-error message.
        default:
            text = name + " の処理中にエラーが発生しました。";
            break;
    }
    // The text is cut with SjisCutLength to maxLength - 1 bytes so the terminator fits; maxLength
    // 1 gives an empty string.
    size_t length = layer::SjisCutLength(text, maxLength - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return TRUE;
}
