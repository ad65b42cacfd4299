// Whole-file reads and replacements through a temporary file, locked
// rewrites, and the test hooks that make a chosen write or flush fail.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include <win32/file.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

struct WriteFault {
    std::string name;  // UTF-8, as on disk; "*" for any run of characters
    int remaining;
    bool flush;  // fails a flush instead of a write
};

struct FaultTable {
    std::mutex lock;
    std::vector<WriteFault> faults;
};

FaultTable& Faults()
{
    static FaultTable table;
    return table;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A fault's name against a name on disk: ASCII case folded, "*" for any run
// of bytes (no byte of a UTF-8 character is "*").
bool NameMatches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (size_t at = 0; at <= name.size(); ++at)
            if (NameMatches(pattern.substr(1), name.substr(at))) return true;
        return false;
    }
    return !name.empty() && FoldAscii(pattern[0]) == FoldAscii(name[0]) &&
           NameMatches(pattern.substr(1), name.substr(1));
}

void AddFault(std::string_view fileName, int n, bool flush)
{
    auto& table = Faults();
    std::lock_guard guard(table.lock);
    table.faults.push_back({layer::Cp932ToUtf8(fileName).value_or(std::string(fileName)), n, flush});
}

bool ConsumeFault(const fs::path& target, bool flush)
{
    auto& table = Faults();
    std::lock_guard guard(table.lock);
    std::string name = target.filename().string();
    for (auto it = table.faults.begin(); it != table.faults.end(); ++it) {
        if (it->flush != flush || !NameMatches(it->name, name)) continue;
        if (--it->remaining > 0) continue;
        table.faults.erase(it);
        return true;
    }
    return false;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

namespace layer {

void FailNthWriteOf(std::string_view fileName, int n)
{
    AddFault(fileName, n, false);
}

void FailNextFlushOf(std::string_view fileName)
{
    AddFault(fileName, 1, true);
}

void ClearWriteFaults()
{
    auto& table = Faults();
    std::lock_guard guard(table.lock);
    table.faults.clear();
}

}  // namespace layer

namespace layer::detail {

bool ConsumeWriteFault(const fs::path& target)
{
    return ConsumeFault(target, false);
}

bool ConsumeFlushFault(const fs::path& target)
{
    return ConsumeFault(target, true);
}

int FlushFolderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    if (ConsumeFlushFault(folder)) return EIO;
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot flush a folder; only a failed write counts.
    return error == EIO || error == ENOSPC || error == EDQUOT ? error : 0;
}

int ReplaceFileContents(const fs::path& target, std::string_view bytes, unsigned newMode)
{
    mode_t mode = newMode;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        // A read-only file is refused as Windows refuses it, whoever runs.
        if (!(st.st_mode & S_IWUSR)) return EACCES;
        mode = st.st_mode & 07777;
    }
    // The temporary name keeps at most 200 bytes of the target's, so it fits
    // the 255 bytes of a Linux name even when the target's nearly fills them.
    std::string hidden = ".";
    hidden += target.filename().string().substr(0, 200);
    hidden += ".XXXXXX";
    std::string temp = (target.parent_path() / hidden).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (ConsumeWriteFault(target))
        error = ENOSPC;
    else if (!WriteAll(fd, bytes) || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename wrote the file; a flush of the folder that fails afterwards
    // cannot take that back, so it is told as a warning and the file stays.
    if (int unflushed = FlushFolderOf(target))
        std::fprintf(stderr, "%s: warning: %s is in place, but its folder was not flushed to the disk: %s\n",
                     ProgramName(), target.c_str(), std::strerror(unflushed));
    return 0;
}

int RewriteLocked(const fs::path& target,
                  const std::function<std::optional<std::string>(std::string_view)>& change, unsigned newMode)
{
    while (true) {
        // The lock is held on the file itself; a writer that got it first may
        // have replaced the file meanwhile, so the lock counts only while the
        // name still holds the locked file.
        bool created = false;
        int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            auto wanted = change(std::string_view());
            if (!wanted) return 0;
            fd = ::open(target.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, newMode);
            if (fd < 0 && errno == EEXIST) continue;
            created = fd >= 0;
        }
        if (fd < 0) return errno;
        struct stat locked {
        }, named{};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &locked) != 0) {
            int error = errno;
            ::close(fd);
            return error;
        }
        if (::stat(target.c_str(), &named) != 0 || !SameFile(locked, named)) {
            ::close(fd);
            continue;
        }
        if (S_ISDIR(locked.st_mode)) {
            ::close(fd);
            return EISDIR;
        }
        auto content = ReadWholeFile(target);
        int error = content ? 0 : errno;
        if (content) {
            auto wanted = change(*content);
            if (wanted) error = ReplaceFileContents(target, *wanted, newMode);
        }
        // A file made only to hold the lock goes again when nothing was
        // written into it.
        if (created && error != 0) ::unlink(target.c_str());
        ::close(fd);
        return error;
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace layer::detail
