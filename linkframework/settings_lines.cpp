// The settings-line store of the link components.
#include <linkframework/settings_lines.h>

#include <string>
#include <string_view>

#include <linkframework/staging.h>
#include <mfc/file.h>
#include <win32/file.h>

namespace {

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWhole(const char* path, std::string& bytes)
{
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return ReadResult::Missing;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return ReadResult::Failed;
    try {
        bytes.resize(static_cast<size_t>(file.GetLength()));
        UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        bytes.resize(read);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return ReadResult::Failed;
    }
    return ReadResult::Read;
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

}  // namespace

CString MakeSettingsKey(const char* userId, int32_t firstNumber, const char* dataIdText)
{
    CString key;
    key.Format("%s/%d/%s:", userId, firstNumber, dataIdText);
    return key;
}

ClSettingsLines::ClSettingsLines(const char* folder, const char* fileName)
{
    path_ = CString(folder) + fileName;
}

BOOL ClSettingsLines::Load(const char* key, CString& values) const
{
    std::string_view wanted(key);
    if (wanted.empty()) return FALSE;
    std::string bytes;
    if (ReadWhole(path_, bytes) != ReadResult::Read) return FALSE;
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
    std::string bytes;
    if (ReadWhole(path_, bytes) == ReadResult::Failed) return FALSE;

    std::string kept;
    ForEachLine(bytes, [&](size_t begin, size_t length) {
        if (StartsWith(bytes, begin, length, wanted)) return;
        kept.append(bytes, begin, length);
        kept += '\n';
    });
    kept.append(wanted);
    kept.append(values);
    kept += '\n';

    std::string temporary = TemporaryPathBeside(path_);
    if (temporary.empty()) return FALSE;
    CFile file;
    if (!file.Open(temporary.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return FALSE;
    try {
        file.Write(kept.data(), static_cast<UINT>(kept.size()));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        DeleteFileA(temporary.c_str());
        return FALSE;
    }
    return ReplaceWithTemporary(temporary.c_str(), path_);
}
