// Backing files and holder locks of the named kernel objects.
#include "named_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include <win32/error.h>
#include <win32/layer_folders.h>
#include <win32/sjis.h>

namespace fs = std::filesystem;

namespace layer::detail {

namespace {

// Holds the exclusive lock on "objects.lock" for a scope.
class GuardLock {
public:
    explicit GuardLock(const fs::path& folder)
        : fd_(::open((folder / "objects.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~GuardLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    GuardLock(const GuardLock&) = delete;
    GuardLock& operator=(const GuardLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The backing file of a name, or nullopt with the last error set.
std::optional<fs::path> BackingFile(NamedKind kind, LPCSTR name)
{
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    std::string_view text(name);
    // Every object here lives in the user's own namespace, so the session
    // prefixes name the same object as the bare name.
    for (std::string_view prefix : {"Global\\", "Local\\"})
        if (StartsWith(text, prefix)) text.remove_prefix(prefix.size());
    auto utf8 = Cp932ToUtf8(text);
    if (text.empty() || !utf8 || utf8->find_first_of("/\\") != std::string::npos ||
        utf8->find("..") != std::string::npos) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    std::string file = (kind == NamedKind::Mapping ? "map-" : "mutex-") + *utf8;
    if (file.size() > 255) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    auto folder = RuntimeFolder();
    if (!folder) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    return *folder / file;
}

bool Lock(int fd, int operation)
{
    while (::flock(fd, operation) != 0)
        if (errno != EINTR) return false;
    return true;
}

uint64_t FileSize(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

std::shared_ptr<NamedObject> Fail(int fd, DWORD error)
{
    if (fd >= 0) ::close(fd);
    SetLastError(error);
    return nullptr;
}

}  // namespace

NamedObject::~NamedObject()
{
    if (!file.empty()) {
        GuardLock guard(file.parent_path());
        // Only the last holder gets the exclusive lock; it takes the file away.
        if (guard.held() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(file.c_str());
    }
    ::close(fd);
}

std::shared_ptr<NamedObject> CreateNamedObject(NamedKind kind, LPCSTR name, uint64_t size)
{
    bool existed = false;
    auto file = BackingFile(kind, name);
    if (!file) return nullptr;
    GuardLock guard(file->parent_path());
    if (!guard.held()) return Fail(-1, ERROR_ACCESS_DENIED);
    int fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Fail(-1, Win32ErrorFromErrno(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: a new object, or the stale file of holders that
        // ended without closing. Either way it starts as zero bytes.
        if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
            return Fail(fd, errno == ENOSPC ? ERROR_DISK_FULL : ERROR_NOT_ENOUGH_MEMORY);
    } else {
        existed = true;
    }
    if (!Lock(fd, LOCK_SH)) return Fail(fd, ERROR_ACCESS_DENIED);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return std::make_shared<NamedObject>(fd, *file, FileSize(fd));
}

std::shared_ptr<NamedObject> OpenNamedObject(NamedKind kind, LPCSTR name)
{
    auto file = BackingFile(kind, name);
    if (!file) return nullptr;
    GuardLock guard(file->parent_path());
    if (!guard.held()) return Fail(-1, ERROR_ACCESS_DENIED);
    int fd = ::open(file->c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Fail(-1, errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(file->c_str());
        return Fail(fd, ERROR_FILE_NOT_FOUND);
    }
    if (!Lock(fd, LOCK_SH)) return Fail(fd, ERROR_ACCESS_DENIED);
    SetLastError(ERROR_SUCCESS);
    return std::make_shared<NamedObject>(fd, *file, FileSize(fd));
}

std::shared_ptr<NamedObject> CreateUnnamedObject(uint64_t size)
{
    int fd = ::memfd_create("ledgora-object", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) return Fail(fd, ERROR_NOT_ENOUGH_MEMORY);
    SetLastError(ERROR_SUCCESS);
    return std::make_shared<NamedObject>(fd, fs::path(), size);
}

}  // namespace layer::detail
