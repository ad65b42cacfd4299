// The settings-line store of the link components.
#include <linkframework/settings_lines.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <linkframework/output_path.h>
#include <linkframework/staging.h>
#include <win32/crt.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/mbcs.h>

namespace {

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Calls `line(begin, length)` for every line, without its LF; a last line
// without an LF counts too.
template <class Visit>
void ForEachLine(const std::string& bytes, Visit line)
{
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        line(begin, end - begin);
        begin = end + 1;
    }
}

bool StartsWith(const std::string& bytes, size_t begin, size_t length, std::string_view key)
{
    return length >= key.size() && bytes.compare(begin, key.size(), key) == 0;
}

// The settings file held open with an exclusive lock on one byte far past
// its end (so that readers are never stopped), from a save's read to its
// rename. Every save replaces the file, so a lock counts only while the name
// still holds the file it was taken on: a save that waited for another takes
// it again on the file the other left. A missing file is made empty to hold
// the lock, and removed again unless the save succeeds.
class SaveLock {
public:
    explicit SaveLock(const CString& path) : path_(path) { Take(); }
    ~SaveLock()
    {
        if (created_) DeleteFileA(path_);
        Release();
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The save replaced the file: nothing of the lock's is left to remove.
    void Saved() { created_ = false; }

private:
    static constexpr DWORD kFarOffsetHigh = 0x40000000;  // byte 2^62

    void Take()
    {
        while (true) {
            handle_ = CreateFileA(path_, GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE());
            if (handle_ == INVALID_HANDLE_VALUE) return;
            created_ = GetLastError() != ERROR_ALREADY_EXISTS;
            OVERLAPPED farByte{};
            farByte.OffsetHigh = kFarOffsetHigh;
            if (!LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &farByte)) {
                DWORD error = GetLastError();
                Release();
                SetLastError(error);
                return;
            }
            if (StillNamed()) return;
            Release();
        }
    }

    bool StillNamed() const
    {
        HANDLE named =
            CreateFileA(path_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, HANDLE());
        if (named == INVALID_HANDLE_VALUE) return false;
        BY_HANDLE_FILE_INFORMATION held{}, now{};
        bool same = GetFileInformationByHandle(handle_, &held) && GetFileInformationByHandle(named, &now) &&
                    held.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
                    held.nFileIndexHigh == now.nFileIndexHigh && held.nFileIndexLow == now.nFileIndexLow;
        CloseHandle(named);
        return same;
    }

    void Release()
    {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        created_ = false;
    }

    CString path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool created_ = false;
};

// A failed save leaves the previous file; the run goes on, and the reason
// goes to the log.
BOOL NoteFailedSave(const CString& path)
{
    NoteUnwrittenFile("the settings file", path, GetLastError());
    return FALSE;
}

}  // namespace

ClSettingsLines::ClSettingsLines(const char* path) : path_(path) {}

BOOL ClSettingsLines::Load(const char* key, CString& values) const
{
    std::string_view wanted(key);
    if (wanted.empty()) return FALSE;
    std::string bytes;
    if (ReadWholeFile(path_, bytes) != WholeFileRead::Read) return FALSE;
    BOOL found = FALSE;
    ForEachLine(bytes, [&](size_t begin, size_t length) {
        if (found || !StartsWith(bytes, begin, length, wanted)) return;
        values = CString(bytes.data() + begin + wanted.size(), static_cast<int>(length - wanted.size()));
        found = TRUE;
    });
    return found;
}

BOOL ClSettingsLines::Save(const char* key, const char* values)
{
    std::string_view wanted(key);
    if (wanted.empty() || HoldsLineBreak(wanted) || HoldsLineBreak(values)) return FALSE;
    // Other users' programs save into the same file: each save reads the file
    // as the previous one left it.
    SaveLock lock(path_);
    if (!lock.Held()) return NoteFailedSave(path_);
    std::string bytes;
    if (ReadWholeFile(path_, bytes) == WholeFileRead::Failed) return NoteFailedSave(path_);

    std::string kept;
    ForEachLine(bytes, [&](size_t begin, size_t length) {
        if (StartsWith(bytes, begin, length, wanted)) return;
        kept.append(bytes, begin, length);
        kept += '\n';
    });
    kept.append(wanted);
    kept.append(values);
    kept += '\n';

    // A run that saves what the file already holds leaves it alone: no
    // rewrite, no flush of the file or of its folder.
    if (kept == bytes) return TRUE;
    if (!ReplaceWithBytes(path_, kept)) return NoteFailedSave(path_);
    lock.Saved();
    return TRUE;
}

BOOL ClSettingsLines::LoadConditions(const char* key, std::span<int32_t> numbers, size_t required,
                                     char* path) const
{
    CString values;
    if (!Load(key, values)) return FALSE;
    size_t taken = 0;
    std::string read;
    if (!ReadConditionValues(static_cast<const char*>(values), numbers, required, taken, read)) return FALSE;
    // Whole: the codec took no path longer than the buffer holds.
    std::memcpy(path, read.c_str(), read.size() + 1);
    return TRUE;
}

BOOL ClSettingsLines::SaveConditions(const char* key, std::span<const int32_t> numbers, const char* path)
{
    if (path == nullptr || lstrlenA(path) > kOutputPathLimit) return FALSE;
    return Save(key, ConditionValuesText(numbers, path));
}

bool ReadConditionValues(std::string_view values, std::span<int32_t> numbers, size_t required, size_t& taken,
                         std::string& path)
{
    values = values.substr(0, values.find('\0'));
    std::vector<int32_t> read;
    size_t begin = 0;
    while (read.size() < numbers.size()) {
        size_t slash = values.find('/', begin);
        if (slash == std::string_view::npos) break;
        read.push_back(crt::atoi(std::string(values.substr(begin, slash - begin)).c_str()));
        begin = slash + 1;
    }
    std::string_view rest = values.substr(begin);
    if (read.size() < required || rest.size() > static_cast<size_t>(kOutputPathLimit)) return false;
    std::copy(read.begin(), read.end(), numbers.begin());
    taken = read.size();
    path.assign(rest);
    return true;
}

CString ConditionValuesText(std::span<const int32_t> numbers, const char* path)
{
    CString text;
    for (int32_t number : numbers) {
        CString field;
        field.Format("%d/", number);
        text += field;
    }
    return text + path;
}

int LoadRememberedConditions(const StSettingsKey& key, std::span<int32_t> numbers, size_t required,
                             char* path)
{
    const CString file = SettingsFilePath(key);
    if (file.IsEmpty()) return 0;
    const ClSettingsLines store(file);
    return store.LoadConditions(SettingsKeyText(key), numbers, required, path) ? 1 : 0;
}

int SaveRememberedConditions(const StSettingsKey& key, std::span<const int32_t> numbers, const char* path)
{
    const CString file = SettingsFilePath(key);
    if (file.IsEmpty()) return 0;
    ClSettingsLines store(file);
    return store.SaveConditions(SettingsKeyText(key), numbers, path) ? 1 : 0;
}
