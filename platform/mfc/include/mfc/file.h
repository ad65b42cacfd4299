// CFile, CFileStatus and CFileException: binary files by Windows path over
// the layer's file calls (paths mapped as <win32/path_map.h> says).
//
// Errors: Open never throws; it answers FALSE and fills the optional
// exception. Read, Write, Seek, GetLength, SetLength, Flush, Close, Remove
// and Rename throw CFileException by value; Abort and the destructor never
// throw. Every call on an object whose Open failed fails (invalidFile), so a
// caller that ignored the failed Open loses nothing silently.
// Sharing and text/binary flags are accepted and have no effect: files are
// always binary.
#pragma once

#include <cstdint>

#include <mfc/cstring.h>
#include <win32/handles.h>
#include <win32/path.h>
#include <win32/types.h>

using LONGLONG = int64_t;
using ULONGLONG = uint64_t;

class CFileException {
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);

    // A message for the user in Japanese naming the file, cut on a character
    // boundary to maxLength - 1 bytes; FALSE when there is no room at all.
    BOOL GetErrorMessage(LPSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const;

    // The cause that describes a Win32 error.
    static int OsErrorToException(LONG osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

struct CFileStatus {
    ULONGLONG m_size = 0;
    // FILE_ATTRIBUTE_* bits: 0x10 folder, 0x01 read-only; 0 for a plain file.
    BYTE m_attribute = 0;
    // The full Windows path.
    char m_szFullName[_MAX_PATH] = {};
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* path, UINT flags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeCreate truncates unless modeNoTruncate is given; without modeCreate
    // the file must exist. A file this object still holds is abandoned first.
    virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    // The bytes read, fewer than `count` only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing, whatever state the file is in.
    virtual void Abort();

    CString GetFilePath() const { return path_; }

    // FALSE when the path does not exist.
    static BOOL GetStatus(const char* path, CFileStatus& status);
    static void Remove(const char* path);
    // Fails (throws) when the new name exists.
    static void Rename(const char* oldName, const char* newName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    [[noreturn]] void ThrowLastError() const;

    CString path_;
};
