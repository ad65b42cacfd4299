// Files and folders by Windows path: open, read, write, seek, flush, lock,
// describe, delete, copy, rename, create and remove folders, attributes and
// access tests.
#include <win32/file.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <win32/error.h>
#include <win32/path_map.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

// One open file behind a handle: it owns the descriptor, the Linux path mapped at open, and the
// access asked for at open. Transfers, truncation, flushing and locking check readable and
// writable, not the descriptor's own mode. Callers hold a shared_ptr from the handle lookup for
// the length of a call.
class FileObject : public layer::KernelObject {
public:
    FileObject(int fd, fs::path path, bool readable, bool writable)
        : fd(fd), path(std::move(path)), readable(readable), writable(writable)
    {
    }
    // Closes the descriptor once the last shared owner lets go. The OFD locks taken through it
    // belong to this open file description, so they are released with it.
    ~FileObject() override { ::close(fd); }

    const int fd;
    // Kept as mapped at open and never mapped again; the write and flush paths use it to look up a
    // pending fault for this file.
    const fs::path path;
    // Set from GENERIC_READ and GENERIC_WRITE. A handle opened with neither is still a valid
    // handle, but every read, write, flush, truncate and lock through it is refused.
    const bool readable;
    const bool writable;
    // Bytes written since the disk was last asked to start on the file.
    std::atomic<uint64_t> unstarted{0};
};

// A file written in large amounts goes to the disk while the writer is still
// working: every so many bytes the kernel is asked to start writing what is
// dirty (without waiting for it), so that the flush before a rename waits
// for the last stretch only instead of the whole file. Durability is still
// the flush's: this only starts the writes earlier.
constexpr uint64_t kWritebackStride = 8 * 1024 * 1024;

// Adds the bytes to a running count. Once the count reaches the stride, the count is reset and the
// whole file (offset 0, length 0) is handed to the kernel for writeback.
void StartWriteback(FileObject& file, DWORD written)
{
    // Three writes of 3 MiB give running totals of 3, 6 and then 9 MiB. Only the third reaches 8
    // MiB, so only the third starts writeback.
    if (file.unstarted.fetch_add(written, std::memory_order_relaxed) + written < kWritebackStride) return;
    // The reset drops the overshoot: the 1 MiB past the stride in the example is not carried into
    // the next stretch. Relaxed ordering is enough, since the counter only decides when the hint
    // is given.
    file.unstarted.store(0, std::memory_order_relaxed);
    // Fails harmlessly on what is not a regular file (a pipe, a device).
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Null with ERROR_INVALID_HANDLE whenever the lookup yields no FileObject, so every caller can
// simply return on null.
std::shared_ptr<FileObject> FindFile(HANDLE handle)
{
    auto file = layer::FindKernelObject<FileObject>(handle);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// The file of a read or write after the checks both share; null with the
// last error set when the call cannot go ahead. Clears the count first.
std::shared_ptr<FileObject> FileForTransfer(HANDLE handle, LPCVOID buffer, DWORD bytes, LPDWORD count,
                                            LPOVERLAPPED overlapped, bool writes)
{
    // Cleared before any check, so every refused call reports zero bytes.
    if (count) *count = 0;
    // Overlapped transfers are refused outright. A null buffer passes only for a zero-byte
    // transfer.
    if (overlapped != nullptr || (buffer == nullptr && bytes > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto file = FindFile(handle);
    // The access check is made against what was asked at open. Reading a write-only handle
    // therefore gives ERROR_ACCESS_DENIED before the descriptor is used.
    if (file && !(writes ? file->writable : file->readable)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

// The Linux path of a path argument; null arguments are refused.
std::optional<fs::path> MapArgument(LPCSTR path, layer::PathUse use = layer::PathUse::Open)
{
    // A null path is refused here, before the mapper sees it.
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return layer::ToLinuxPath(path, use);
}

// The Linux paths of a copy's or a move's source and target.
std::optional<std::pair<fs::path, fs::path>> MapSourceAndTarget(LPCSTR source, LPCSTR target)
{
    // The source is mapped for Open, because it must already exist.
    auto from = MapArgument(source);
    if (!from) return std::nullopt;
    // The target is mapped with the Create use, as CreateFileA does for the dispositions that may
    // make the file.
    auto to = MapArgument(target, layer::PathUse::Create);
    if (!to) return std::nullopt;
    return std::pair{*from, *to};
}

// Follows links, so a link to a folder counts as a folder. A path that cannot be stat'ed counts as
// not a folder.
bool IsDirectory(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The byte range of a lock call as the lock record of an open file
// description; nullopt with the last error for a missing OVERLAPPED or an
// empty range.
std::optional<struct flock> LockRange(LPOVERLAPPED overlapped, DWORD lengthLow, DWORD lengthHigh)
{
    // The 64-bit length is put together from two halves: high 1 and low 0 give 4 GiB.
    uint64_t length = (static_cast<uint64_t>(lengthHigh) << 32) | lengthLow;
    if (overlapped == nullptr || length == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // The start comes from the OVERLAPPED offsets, high half first.
    uint64_t start = (static_cast<uint64_t>(overlapped->OffsetHigh) << 32) | overlapped->Offset;
    constexpr uint64_t kLargest = static_cast<uint64_t>(INT64_MAX);
    struct flock range {};
    range.l_whence = SEEK_SET;
    // The start is clamped to INT64_MAX so that it fits the signed off_t.
    range.l_start = static_cast<off_t>(std::min(start, kLargest));
    // A range reaching past what an offset can hold runs to the end of
    // every file (length 0).
    range.l_len = length > kLargest - std::min(start, kLargest) ? 0 : static_cast<off_t>(length);
    // OFD lock requests need l_pid 0; fcntl refuses any other value.
    range.l_pid = 0;
    return range;
}

// Only a regular file lacking the owner write bit counts as read-only. Folders and other kinds
// never do.
bool IsReadOnlyFile(const struct stat& st)
{
    return S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

// A failed flush as the last error: a full disk, or a device error.
DWORD FlushError(int error)
{
    // Only ENOSPC and EDQUOT count as a full disk; every other errno becomes a write fault.
    return error == ENOSPC || error == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

// Returns FALSE so that callers can `return Fail(...)` directly. The path goes along for the error
// translation.
BOOL Fail(int error, const fs::path& path)
{
    layer::detail::SetErrorFromErrno(error, path);
    return FALSE;
}

// Opens with the flags of a disposition; `existed` tells whether the file was
// there before. Creating and opening race with other processes, so a create
// that finds the file already there retries as an open.
int OpenForDisposition(const fs::path& path, int accessFlags, DWORD disposition, mode_t mode, bool& existed)
{
    // Stays false on every failure, and on a successful create.
    existed = false;
    switch (disposition) {
        case CREATE_NEW:
            return ::open(path.c_str(), accessFlags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        case OPEN_EXISTING:
            // For these two dispositions the flag is set before the open. On failure it is never
            // read, because CreateFileA returns first.
            existed = true;
            return ::open(path.c_str(), accessFlags | O_CLOEXEC);
        case TRUNCATE_EXISTING:
            existed = true;
            return ::open(path.c_str(), accessFlags | O_TRUNC | O_CLOEXEC);
        case CREATE_ALWAYS:
        case OPEN_ALWAYS: {
            // CREATE_ALWAYS truncates an existing file; OPEN_ALWAYS keeps its contents.
            int truncate = disposition == CREATE_ALWAYS ? O_TRUNC : 0;
            // First an exclusive create. If that finds the file (EEXIST), a plain open follows. If
            // the file vanished in between (ENOENT), the cycle starts over. After 8 rounds the
            // call gives up with the last open's errno.
            for (int attempt = 0; attempt < 8; ++attempt) {
                int fd = ::open(path.c_str(), accessFlags | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (fd >= 0 || errno != EEXIST) return fd;
                fd = ::open(path.c_str(), accessFlags | truncate | O_CLOEXEC);
                if (fd >= 0 || errno != ENOENT) {
                    // True only when the second open succeeded, i.e. the file was already there
                    // and was reused rather than created.
                    existed = fd >= 0;
                    return fd;
                }
            }
            return -1;
        }
        // Reached only for a disposition outside the five handled.
        default:
            errno = EINVAL;
            return -1;
    }
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                   HANDLE)
{
    // The range test takes CREATE_NEW through TRUNCATE_EXISTING as one run of consecutive values.
    // The share mode, security attributes and template arguments are ignored.
    if (path == nullptr || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    bool creates = disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    auto linuxPath = layer::ToLinuxPath(path, creates ? layer::PathUse::Create : layer::PathUse::Open);
    if (!linuxPath) return INVALID_HANDLE_VALUE;

    bool readable = (access & GENERIC_READ) != 0;
    bool writable = (access & GENERIC_WRITE) != 0;
    // Asking for neither read nor write still opens O_RDONLY. The FileObject then permits no
    // transfers.
    int accessFlags = readable && writable ? O_RDWR : writable ? O_WRONLY : O_RDONLY;
    // Truncating requires write access, whether or not the file exists.
    if (disposition == TRUNCATE_EXISTING && !writable) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Checked before any open, so a folder gives ERROR_ACCESS_DENIED under every disposition,
    // including the creating ones.
    if (IsDirectory(*linuxPath)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The read-only attribute creates the file without write bits. open uses the mode only when it
    // creates the file, and the umask still narrows it.
    mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    bool existed = false;
    int fd = OpenForDisposition(*linuxPath, accessFlags, disposition, mode, existed);
    if (fd < 0) {
        int error = errno;
        // Only CREATE_NEW over an existing file gets ERROR_FILE_EXISTS; every other errno is
        // translated generically.
        if (error == EEXIST && disposition == CREATE_NEW)
            SetLastError(ERROR_FILE_EXISTS);
        else
            layer::detail::SetErrorFromErrno(error, *linuxPath);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = layer::AddHandle(std::make_shared<FileObject>(fd, *linuxPath, readable, writable));
    // OPEN_EXISTING also sets `existed`, but only the two *_ALWAYS dispositions report
    // ERROR_ALREADY_EXISTS, and they report it with a valid handle.
    bool reportsExisting = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped)
{
    auto file = FileForTransfer(handle, buffer, bytes, read, overlapped, false);
    if (!file) return FALSE;
    DWORD total = 0;
    auto* out = static_cast<char*>(buffer);
    // Loops until the request is filled or the end of the file is reached. With 10 bytes left and
    // 100 asked, it reads 10, then gets 0, breaks, and reports 10 with TRUE.
    while (total < bytes) {
        ssize_t got = ::read(file->fd, out + total, bytes - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Any read error fails the whole call. Bytes already read are not reported: the count
            // stays at the zero set on entry.
            SetLastError(ERROR_READ_FAULT);
            return FALSE;
        }
        if (got == 0) break;
        total += static_cast<DWORD>(got);
    }
    if (read) *read = total;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED overlapped)
{
    auto file = FileForTransfer(handle, buffer, bytes, written, overlapped, true);
    if (!file) return FALSE;
    // A fault pending for this path is consumed by this call. The call then fails as a full disk
    // and writes nothing.
    if (layer::detail::ConsumeWriteFault(file->path)) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    DWORD total = 0;
    const auto* in = static_cast<const char*>(buffer);
    // Repeats short writes until every byte is out; interrupted writes are retried.
    while (total < bytes) {
        ssize_t done = ::write(file->fd, in + total, bytes - total);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            int error = errno;
            // On failure the bytes already written are still reported, unlike in ReadFile.
            if (written) *written = total;
            SetLastError(error == ENOSPC || error == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
            return FALSE;
        }
        total += static_cast<DWORD>(done);
    }
    if (written) *written = total;
    // Only writes that fully succeeded count toward writeback.
    StartWriteback(*file, total);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method)
{
    auto file = FindFile(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    // With a high half the two 32-bit halves form one signed 64-bit distance; without it the LONG
    // is sign-extended. Low 0x80000000 with high 0 moves forward 2 GiB, but alone it moves back 2
    // GiB.
    int64_t offset =
        distanceHigh
            ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                   static_cast<uint32_t>(distance))
            : distance;
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    struct stat st {};
    // The base is worked out here and the final seek is absolute. That lets a negative target be
    // refused with ERROR_NEGATIVE_SEEK while the position stays put.
    off_t base = whence == SEEK_SET            ? 0
                 : whence == SEEK_CUR          ? ::lseek(file->fd, 0, SEEK_CUR)
                 : ::fstat(file->fd, &st) == 0 ? st.st_size
                                               : -1;
    if (base + offset < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    off_t position = ::lseek(file->fd, base + offset, SEEK_SET);
    if (position < 0) {
        SetLastError(layer::Win32ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // The low half is returned and the high half written back. A position whose low half equals
    // INVALID_SET_FILE_POINTER is told apart from failure by the ERROR_SUCCESS set on success.
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh)
{
    auto file = FindFile(handle);
    if (!file) return INVALID_FILE_SIZE;
    struct stat st {};
    if (::fstat(file->fd, &st) != 0) {
        SetLastError(layer::Win32ErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    // The size is split like a file pointer. A low half of 0xFFFFFFFF is told apart from failure
    // only by the last error.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(st.st_size);
}

BOOL SetEndOfFile(HANDLE handle)
{
    auto file = FindFile(handle);
    if (!file) return FALSE;
    off_t position = ::lseek(file->fd, 0, SEEK_CUR);
    // Cuts or extends the file to the current position. On a read-only handle the kernel is not
    // asked, and ERROR_ACCESS_DENIED is reported instead.
    if (!file->writable || position < 0 || ::ftruncate(file->fd, position) != 0) {
        SetLastError(file->writable ? layer::Win32ErrorFromErrno(errno) : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE handle, LPBY_HANDLE_FILE_INFORMATION information)
{
    auto file = FindFile(handle);
    if (!file) return FALSE;
    struct stat st {};
    if (information == nullptr || ::fstat(file->fd, &st) != 0) {
        SetLastError(information == nullptr ? ERROR_INVALID_PARAMETER : layer::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    BY_HANDLE_FILE_INFORMATION answer{};
    // Only three attribute values come out: directory, read-only or normal.
    answer.dwFileAttributes = S_ISDIR(st.st_mode)  ? FILE_ATTRIBUTE_DIRECTORY
                              : IsReadOnlyFile(st) ? FILE_ATTRIBUTE_READONLY
                                                   : FILE_ATTRIBUTE_NORMAL;
    // stat carries no creation time, so the modification time stands in for it.
    answer.ftCreationTime = layer::detail::ToFileTime(st.st_mtim);
    answer.ftLastAccessTime = layer::detail::ToFileTime(st.st_atim);
    answer.ftLastWriteTime = layer::detail::ToFileTime(st.st_mtim);
    auto device = static_cast<uint64_t>(st.st_dev);
    // Folds the 64-bit device number into 32 bits. A device of 0x0000000100000803 gives 0x803 ^
    // 0x1 = 0x802.
    answer.dwVolumeSerialNumber = static_cast<DWORD>(device ^ (device >> 32));
    answer.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    answer.nFileSizeLow = static_cast<DWORD>(st.st_size);
    answer.nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
    // The inode supplies the file index. Together with the volume serial it identifies the file
    // across handles.
    answer.nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_ino) >> 32);
    answer.nFileIndexLow = static_cast<DWORD>(st.st_ino);
    *information = answer;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    auto file = FindFile(handle);
    if (!file) return FALSE;
    // Refused on handles opened without write access, even though fsync itself would not require
    // it.
    if (!file->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A pending flush fault for this path is consumed here, and the call fails before fsync.
    if (layer::detail::ConsumeFlushFault(file->path)) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    if (::fsync(file->fd) != 0) {
        SetLastError(FlushError(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL LockFileEx(HANDLE handle, DWORD flags, DWORD, DWORD lengthLow, DWORD lengthHigh, LPOVERLAPPED overlapped)
{
    auto file = FindFile(handle);
    if (!file) return FALSE;
    auto range = LockRange(overlapped, lengthLow, lengthHigh);
    if (!range) return FALSE;
    // An exclusive lock needs write access and a shared lock needs read access. fcntl has the same
    // needs, so checking here gives ERROR_ACCESS_DENIED rather than a translated EBADF.
    bool exclusive = (flags & LOCKFILE_EXCLUSIVE_LOCK) != 0;
    if (!(exclusive ? file->writable : file->readable)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    range->l_type = exclusive ? F_WRLCK : F_RDLCK;
    // Open-file-description locks make two handles in one process conflict with each other, just
    // as handles in two processes do. Without LOCKFILE_FAIL_IMMEDIATELY the call waits for the
    // range.
    int command = (flags & LOCKFILE_FAIL_IMMEDIATELY) ? F_OFD_SETLK : F_OFD_SETLKW;
    int result;
    // Only interrupts are retried. Any other failure ends the loop with errno intact.
    while ((result = ::fcntl(file->fd, command, &*range)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        // A range held elsewhere shows up as EAGAIN or EACCES and becomes ERROR_LOCK_VIOLATION.
        SetLastError(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION
                                                        : layer::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL UnlockFileEx(HANDLE handle, DWORD, DWORD lengthLow, DWORD lengthHigh, LPOVERLAPPED overlapped)
{
    auto file = FindFile(handle);
    if (!file) return FALSE;
    auto range = LockRange(overlapped, lengthLow, lengthHigh);
    if (!range) return FALSE;
    // Uses the same range rules as locking. Unlocking never waits, whatever the flags say.
    range->l_type = F_UNLCK;
    if (::fcntl(file->fd, F_OFD_SETLK, &*range) != 0) {
        SetLastError(layer::Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path)
{
    auto linuxPath = MapArgument(path);
    if (!linuxPath) return FALSE;
    struct stat st {};
    // lstat is used so that a link to a folder is unlinked as a link, while a real folder is
    // refused.
    if (::lstat(linuxPath->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(linuxPath->c_str()) != 0) return Fail(errno, *linuxPath);
    return TRUE;
}

BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists)
{
    auto paths = MapSourceAndTarget(source, target);
    if (!paths) return FALSE;
    const auto& [from, to] = *paths;
    // Neither side may be a folder. Links are followed here.
    if (IsDirectory(from) || IsDirectory(to)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The whole source is read into memory before the target is examined.
    auto content = layer::detail::ReadWholeFile(from);
    if (!content) return Fail(errno, from);
    struct stat toStat {};
    bool exists = ::lstat(to.c_str(), &toStat) == 0;
    // An existing target fails with ERROR_FILE_EXISTS when failIfExists is set, and with
    // ERROR_ACCESS_DENIED when it is read-only.
    if (exists && (failIfExists || IsReadOnlyFile(toStat))) {
        SetLastError(failIfExists ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat st {};
    // The target takes the source's permission bits, or 0666 when the source cannot be stat'ed.
    unsigned mode = ::stat(from.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0666;
    // The helper returns an errno value, with 0 meaning success; ENOENT is reported as a missing
    // path.
    if (int error = layer::detail::ReplaceFileContents(to, *content, mode)) {
        SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : layer::Win32ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags)
{
    auto paths = MapSourceAndTarget(source, target);
    if (!paths) return FALSE;
    const auto& [from, to] = *paths;
    struct stat fromStat {
    }, toStat{};
    // The source is examined with lstat, so a link is moved as the link itself.
    if (::lstat(from.c_str(), &fromStat) != 0) return Fail(errno, from);
    bool sameFile = false;
    if (::lstat(to.c_str(), &toStat) == 0) {
        // If both names lead to the same inode, the move succeeds without touching anything.
        sameFile = fromStat.st_dev == toStat.st_dev && fromStat.st_ino == toStat.st_ino;
        bool replaces = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
        if (!sameFile && (!replaces || S_ISDIR(toStat.st_mode) || IsReadOnlyFile(toStat))) {
            // An existing target without MOVEFILE_REPLACE_EXISTING gives ERROR_ALREADY_EXISTS. A
            // target that is a folder or read-only gives ERROR_ACCESS_DENIED, whether or not
            // replacing was asked.
            SetLastError(replaces || S_ISDIR(toStat.st_mode) ? ERROR_ACCESS_DENIED : ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    }
    if (sameFile) return TRUE;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // A move across file systems fails with ERROR_NOT_SAME_DEVICE; nothing is copied in its
        // place.
        if (errno == EXDEV) {
            SetLastError(ERROR_NOT_SAME_DEVICE);
            return FALSE;
        }
        return Fail(errno, to);
    }
    int error = 0;
    // Write-through flushes the target's folder. When the source lived in another folder, that
    // folder is flushed too, so both directory changes are made durable.
    if (flags & MOVEFILE_WRITE_THROUGH) {
        error = layer::detail::FlushFolderOf(to);
        if (error == 0 && from.parent_path() != to.parent_path()) error = layer::detail::FlushFolderOf(from);
    }
    // The file was moved: a flush that failed afterwards is told, not undone.
    SetLastError(error == 0 ? ERROR_SUCCESS : FlushError(error));
    return TRUE;
}

BOOL MoveFileA(LPCSTR source, LPCSTR target)
{
    // Flags 0 means an existing target is never replaced.
    return MoveFileExA(source, target, 0);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
    auto linuxPath = MapArgument(path, layer::PathUse::Create);
    if (!linuxPath) return FALSE;
    // The folder is created with mode 0777, which the process umask then narrows.
    if (::mkdir(linuxPath->c_str(), 0777) != 0) {
        int error = errno;
        SetLastError(error == EEXIST                       ? ERROR_ALREADY_EXISTS
                     : error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                           : layer::Win32ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path)
{
    auto linuxPath = MapArgument(path);
    if (!linuxPath) return FALSE;
    if (::rmdir(linuxPath->c_str()) != 0) {
        int error = errno;
        // A path that is not a folder gets ERROR_DIRECTORY; other failures, such as a non-empty
        // folder, are translated from errno.
        if (error == ENOTDIR) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return Fail(error, *linuxPath);
    }
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path)
{
    auto linuxPath = MapArgument(path);
    if (!linuxPath) return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    // stat follows links, so the attributes of the link's target are reported.
    if (::stat(linuxPath->c_str(), &st) != 0) {
        Fail(errno, *linuxPath);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // Only the owner write bit decides read-only here, for any kind of entry that is not a folder.
    return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

int _access(const char* path, int mode)
{
    // Only modes 0, 2, 4 and 6 are accepted; anything else fails with EINVAL.
    if (path == nullptr || (mode & ~6) != 0) {
        errno = EINVAL;
        return -1;
    }
    auto linuxPath = layer::ToLinuxPath(path);
    if (!linuxPath) {
        // A path that cannot be mapped is reported as missing.
        errno = ENOENT;
        return -1;
    }
    // Windows answers from the attributes, as GetFileAttributesA reports
    // them: a folder has no read-only attribute, so a folder such as the
    // drive root "Z:\" is always writable here; the real write may still
    // fail later and is reported there.
    struct stat st {};
    // A failed stat keeps its own errno. The read bit is never checked.
    if (::stat(linuxPath->c_str(), &st) != 0) return -1;
    if ((mode & 2) && !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

namespace layer {

BOOL KeepToOwner(LPCSTR path)
{
    auto linuxPath = MapArgument(path);
    if (!linuxPath) return FALSE;
    struct stat st {};
    if (::lstat(linuxPath->c_str(), &st) != 0) return Fail(errno, *linuxPath);
    // Links are refused so that chmod, which follows links, cannot change what a link points to.
    if (S_ISLNK(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Folders keep search permission (0700); everything else becomes 0600.
    if (::chmod(linuxPath->c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600) != 0) return Fail(errno, *linuxPath);
    return TRUE;
}

BOOL FlushFolderOf(LPCSTR path)
{
    auto linuxPath = MapArgument(path);
    if (!linuxPath) return FALSE;
    // The helper returns an errno value, which FlushError turns into the last error.
    if (int error = detail::FlushFolderOf(*linuxPath)) {
        SetLastError(FlushError(error));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

}  // namespace layer
