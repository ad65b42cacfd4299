// CFile over the layer's Win32 file calls.
#include <mfc/file.h>

#include <sys/stat.h>

#include <cstring>

#include <win32/error.h>
#include <win32/file.h>
#include <win32/path_map.h>

namespace {

// Builds the exception from a raw Win32 code. The cause is the mapped category, and m_lOsError
// keeps the code itself, so ERROR_FILE_EXISTS and ERROR_ACCESS_DENIED stay distinguishable even
// though both map to accessDenied.
CFileException FromOsError(DWORD osError, const char* fileName)
{
    return CFileException(CFileException::OsErrorToException(static_cast<LONG>(osError)),
                          static_cast<LONG>(osError), fileName);
}

// Every failing member except Open reports through here, so a failed call never returns to its
// caller.
[[noreturn]] void Throw(DWORD osError, const char* fileName)
{
    throw FromOsError(osError, fileName);
}

}  // namespace

// Open's failure is rethrown with its filled exception, so a CFile whose constructor completed
// holds an open handle.
CFile::CFile(const char* path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error)) throw error;
}

// Abort rather than Close, so destruction never throws even when CloseHandle fails.
CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error)
{
    // Any handle already held is dropped first, so reopening the same object does not keep the old
    // file open.
    Abort();
    path_ = path;
    // The low two bits pick access; any value other than modeWrite or modeReadWrite opens
    // read-only.
    UINT mode = flags & 0x3;
    DWORD access = mode == modeWrite       ? GENERIC_WRITE
                   : mode == modeReadWrite ? GENERIC_READ | GENERIC_WRITE
                                           : GENERIC_READ;
    // Without modeCreate the file must already exist; modeCreate alone creates or truncates;
    // adding modeNoTruncate keeps an existing file's contents.
    DWORD disposition = !(flags & modeCreate)      ? OPEN_EXISTING
                        : (flags & modeNoTruncate) ? OPEN_ALWAYS
                                                   : CREATE_ALWAYS;
    // A null path never reaches CreateFileA and is reported as ERROR_INVALID_PARAMETER instead.
    HANDLE handle = path ? CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                       FILE_ATTRIBUTE_NORMAL, HANDLE())
                         : INVALID_HANDLE_VALUE;
    if (handle == INVALID_HANDLE_VALUE) {
        if (error) *error = FromOsError(path ? GetLastError() : ERROR_INVALID_PARAMETER, path);
        return FALSE;
    }
    m_hFile = handle;
    // Success resets the caller's exception, so one reused across calls does not keep an earlier
    // failure.
    if (error) *error = CFileException();
    return TRUE;
}

void CFile::ThrowLastError() const
{
    // path_, recorded by Open, names the file in every exception the handle's operations throw.
    Throw(GetLastError(), path_);
}

UINT CFile::Read(void* buffer, UINT count)
{
    // A zero count returns before the handle is used at all.
    if (count == 0) return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr)) ThrowLastError();
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    // WriteFile writes every byte or fails.
    if (!WriteFile(m_hFile, buffer, count, nullptr, nullptr)) ThrowLastError();
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    // The signed offset is split into 32-bit halves; e.g. 0x100000010 gives high 1 and low 0x10,
    // and -1 gives high -1 and low 0xFFFFFFFF.
    LONG high = static_cast<LONG>(static_cast<uint64_t>(offset) >> 32);
    DWORD low = SetFilePointer(m_hFile, static_cast<LONG>(offset & 0xFFFFFFFF), &high, from);
    // INVALID_SET_FILE_POINTER is also a valid low half of a large position, so only a nonzero
    // last error marks failure.
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) ThrowLastError();
    // SetFilePointer writes the new high half back into `high`, which is rejoined with `low` into
    // the absolute position.
    return (static_cast<ULONGLONG>(static_cast<uint32_t>(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const
{
    // Seeking 0 from the current position moves nothing and returns where the pointer is; the
    // const_cast lets this const query reuse Seek.
    return const_cast<CFile*>(this)->Seek(0, current);
}

ULONGLONG CFile::GetLength() const
{
    DWORD high = 0;
    DWORD low = GetFileSize(m_hFile, &high);
    // As in Seek, INVALID_FILE_SIZE can be a real low half, so the last error decides.
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) ThrowLastError();
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

void CFile::SetLength(ULONGLONG length)
{
    // The file is cut or extended at the pointer's position, which stays at the new end
    // afterwards.
    Seek(static_cast<LONGLONG>(length), begin);
    if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

void CFile::Flush()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    // The member is cleared before CloseHandle, so a close that throws still leaves the object
    // closed and the destructor's Abort does not close it again.
    HANDLE handle = m_hFile;
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    // Close errors are ignored here, unlike in Close.
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

BOOL CFile::GetStatus(const char* path, CFileStatus& status)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
    // FILE_ATTRIBUTE_NORMAL is masked out and only the low byte is kept.
    status.m_attribute = static_cast<BYTE>(attributes & ~FILE_ATTRIBUTE_NORMAL);
    status.m_size = 0;
    // The size stays 0 for directories, other non-regular files and paths with no Linux mapping.
    if (auto linuxPath = layer::ToLinuxPath(path)) {
        struct stat st {};
        if (::stat(linuxPath->c_str(), &st) == 0 && S_ISREG(st.st_mode))
            status.m_size = static_cast<ULONGLONG>(st.st_size);
    }
    // Falls back to the given path when no full Windows path is formed; the copy is cut to leave
    // the memset zero as terminator.
    std::string full = layer::FullWindowsPath(path).value_or(path);
    std::memset(status.m_szFullName, 0, sizeof status.m_szFullName);
    std::memcpy(status.m_szFullName, full.data(), std::min(full.size(), sizeof status.m_szFullName - 1));
    return TRUE;
}

void CFile::Remove(const char* path)
{
    if (!DeleteFileA(path)) Throw(GetLastError(), path);
}

void CFile::Rename(const char* oldName, const char* newName)
{
    // The exception names the old path.
    if (!MoveFileA(oldName, newName)) Throw(GetLastError(), oldName);
}
