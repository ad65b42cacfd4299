// Whole-file reads and replacements through a temporary file, and the test
// hook that makes a chosen write fail as a full disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include <win32/file.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

struct WriteFault {
    std::string name;  // UTF-8, as on disk
    int remaining;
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

}  // namespace

namespace layer {

void FailNthWriteOf(std::string_view fileName, int n)
{
    auto& table = Faults();
    std::lock_guard guard(table.lock);
    table.faults.push_back({Cp932ToUtf8(fileName).value_or(std::string(fileName)), n});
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
    auto& table = Faults();
    std::lock_guard guard(table.lock);
    std::string name = target.filename().string();
    for (auto it = table.faults.begin(); it != table.faults.end(); ++it) {
        if (!AsciiEqualNoCase(it->name, name)) continue;
        if (--it->remaining > 0) continue;
        table.faults.erase(it);
        return true;
    }
    return false;
}

int ReplaceFileContents(const fs::path& target, std::string_view bytes, unsigned newMode)
{
    mode_t mode = newMode;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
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
    if (error != 0) ::unlink(temp.c_str());
    return error;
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
