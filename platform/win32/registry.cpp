// The file-backed registry store and the read calls over it.
#include <win32/registry.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <win32/error.h>
#include <win32/handles.h>
#include <win32/layer_folders.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

// One line of the store. `raw` is kept for every line, so comments, blank lines and malformed
// lines are written back unchanged by Change. When `parsed` is false, key, name and value are
// unset, and every lookup skips the entry.
struct Entry {
    std::string raw;  // the line as stored, without its LF
    bool parsed = false;
    std::string key;  // "HKEY_...\path"
    std::string name;
    layer::RegistryValue value;
};

// Maps the four predefined root handle values to the names that begin every stored key. Any other
// handle, including an opened key, gets nullptr, which callers use to tell roots from opened
// handles.
const char* RootName(HKEY root)
{
    switch (root.value) {
        case 0x80000000:
            return "HKEY_CLASSES_ROOT";
        case 0x80000001:
            return "HKEY_CURRENT_USER";
        case 0x80000002:
            return "HKEY_LOCAL_MACHINE";
        case 0x80000003:
            return "HKEY_USERS";
        default:
            return nullptr;
    }
}

// "root\a\b" from a root and a sub-key path, empty levels dropped.
std::string KeyPath(std::string_view base, std::string_view subKey)
{
    // Walks the sub-key by Shift_JIS character, so a trail byte that equals a backslash inside a
    // double-byte character never splits a level. Example: root HKEY_CURRENT_USER with sub-key a,
    // two backslashes, b, backslash gives HKEY_CURRENT_USER\a\b.
    std::string path(base);
    std::string level;
    auto flush = [&] {
        if (!level.empty()) path += "\\" + level;
        level.clear();
    };
    for (size_t at = 0; at < subKey.size();) {
        size_t length = layer::SjisCharLength(subKey, at);
        if (length == 1 && subKey[at] == '\\')
            flush();
        else
            level.append(subKey.substr(at, length));
        at += length;
    }
    flush();
    return path;
}

// True when key equals ancestor or continues with a backslash right after it, compared
// case-insensitively. So ...\ab is not under ...\a, but ...\A\b is.
bool IsUnder(std::string_view key, std::string_view ancestor)
{
    if (key.size() < ancestor.size()) return false;
    if (!layer::detail::SjisEqualNoCase(key.substr(0, ancestor.size()), ancestor)) return false;
    return key.size() == ancestor.size() || key[ancestor.size()] == '\\';
}

// Percent-encodes control bytes, DEL and the percent sign as %XX in upper-case hex, so tabs and
// LFs in keys, names or data cannot break the tab-separated line. Example: a tab becomes %09 and %
// becomes %25. Bytes of 0x80 and above pass through, so Shift_JIS text stays readable.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Inverse of Escape, accepting either case of hex digit. A % not followed by two hex digits, such
// as a trailing %4, makes the whole field invalid.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
            return std::nullopt;
        out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 2;
    }
    return out;
}

// Always yields at least one field, and n tabs give n+1 fields with empty ones kept. The views
// point into `line`, which must outlive them.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Expects key, name, type and data separated by tabs, each escaped. Blank lines, # lines, a wrong
// field count, a bad escape, an unknown type or a DWORD that is not plain decimal all leave
// `parsed` false with only `raw` set.
Entry ParseLine(std::string raw)
{
    Entry entry;
    entry.raw = std::move(raw);
    if (entry.raw.empty() || entry.raw[0] == '#') return entry;
    auto fields = SplitTabs(entry.raw);
    if (fields.size() != 4) return entry;
    auto key = Unescape(fields[0]);
    auto name = Unescape(fields[1]);
    auto data = Unescape(fields[3]);
    if (!key || !name || !data) return entry;
    if (fields[2] == "REG_SZ") {
        entry.value = {REG_SZ, *data};
    } else if (fields[2] == "REG_DWORD") {
        char* end = nullptr;
        unsigned long number = std::strtoul(data->c_str(), &end, 10);
        // Rejects empty data and trailing characters. The range check rejects values that do not
        // fit 32 bits where unsigned long is wider.
        if (data->empty() || *end != '\0' || number > 0xFFFFFFFFul) return entry;
        uint32_t value = static_cast<uint32_t>(number);
        // A DWORD is kept as its four bytes in host order, the same form SetDword builds and that
        // FormatEntry and RegQueryValueExA copy back.
        entry.value = {REG_DWORD, std::string(reinterpret_cast<const char*>(&value), 4)};
    } else {
        return entry;
    }
    entry.parsed = true;
    entry.key = *key;
    entry.name = *name;
    return entry;
}

// Inverse of ParseLine: a DWORD's four bytes go back to decimal, so 300 is written as 300. Every
// other type is written as REG_SZ. A REG_DWORD value must hold at least four bytes.
std::string FormatEntry(const Entry& entry)
{
    std::string data;
    if (entry.value.type == REG_DWORD) {
        uint32_t value = 0;
        std::memcpy(&value, entry.value.data.data(), 4);
        data = std::to_string(value);
    } else {
        data = Escape(entry.value.data);
    }
    return Escape(entry.key) + "\t" + Escape(entry.name) + "\t" +
           (entry.value.type == REG_DWORD ? "REG_DWORD" : "REG_SZ") + "\t" + data;
}

fs::path StorePath()
{
    return layer::SettingsFolder() / "registry.txt";
}

// Builds one Entry per LF-separated line. When the read gives no content, the store is empty. A
// final line without LF still counts, and a trailing LF adds no empty entry.
std::vector<Entry> LoadStore()
{
    std::vector<Entry> entries;
    auto content = layer::detail::ReadWholeFile(StorePath());
    if (!content) return entries;
    std::string_view rest = *content;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        entries.push_back(ParseLine(std::string(rest.substr(0, end))));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return entries;
}

// Returns the first matching parsed entry. The pointer refers into `entries` and is valid only
// while that vector lives unchanged.
const Entry* Find(const std::vector<Entry>& entries, std::string_view key, std::string_view name)
{
    for (const auto& entry : entries)
        if (entry.parsed && layer::detail::SjisEqualNoCase(entry.key, key) &&
            layer::detail::SjisEqualNoCase(entry.name, name))
            return &entry;
    return nullptr;
}

// Changes the store under an exclusive lock shared by every process of the
// user, so two writers never lose each other's values.
bool Change(std::string_view key, std::string_view name, const layer::RegistryValue* value)
{
    // Uses the folder from MadeSettingsFolder with the store's own file name. The lock file sits
    // beside the store.
    fs::path store = layer::MadeSettingsFolder() / StorePath().filename();
    int lock = ::open((store.parent_path() / "registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // If the lock cannot be taken, the store is left untouched.
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0) ::close(lock);
        return false;
    }
    // The store is reloaded under the lock so that changes written by other processes since any
    // earlier read are kept. Every matching entry is removed, duplicates included. A null value
    // therefore deletes, and a set value moves to the last line.
    std::vector<Entry> entries = LoadStore();
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.parsed && layer::detail::SjisEqualNoCase(entry.key, key) &&
               layer::detail::SjisEqualNoCase(entry.name, name);
    });
    if (value) {
        Entry entry;
        entry.parsed = true;
        entry.key = key;
        entry.name = name;
        entry.value = *value;
        // The file is rebuilt only from `raw`, so a new entry needs its formatted line here.
        entry.raw = FormatEntry(entry);
        entries.push_back(std::move(entry));
    }
    std::string content;
    // Rebuilding from `raw` makes unparsed lines round-trip byte for byte.
    for (const auto& entry : entries) content += entry.raw + "\n";
    // The file is replaced before the lock descriptor is closed; closing it is what releases the
    // flock. A result of 0 means success.
    int error = layer::detail::ReplaceFileContents(store, content, 0600);
    ::close(lock);
    return error == 0;
}

// Kernel object behind an opened key handle. It holds only the full path, and values are looked up
// again on each query.
class KeyObject : public layer::KernelObject {
public:
    explicit KeyObject(std::string path) : path(std::move(path)) {}
    const std::string path;
};

// The path of a predefined or opened key; nullopt for an unknown handle.
std::optional<std::string> PathOf(HKEY key)
{
    if (const char* root = RootName(key)) return std::string(root);
    // Opened keys resolve through the kernel handle table, and only objects of type KeyObject
    // count.
    if (auto opened = layer::FindKernelObject<KeyObject>(key.value)) return opened->path;
    return std::nullopt;
}

// A key exists only when some parsed entry lies at or below it, so a key with no values anywhere
// under it does not exist. Each call rereads the whole file.
bool KeyExistsAt(const std::string& path)
{
    for (const auto& entry : LoadStore())
        if (entry.parsed && IsUnder(entry.key, path)) return true;
    return false;
}

// Only predefined roots are accepted. An opened key handle gives nullopt, so RegistryStore calls
// refuse it.
std::optional<std::string> RootedPath(HKEY root, std::string_view subKey)
{
    const char* name = RootName(root);
    if (name == nullptr) return std::nullopt;
    return KeyPath(name, subKey);
}

}  // namespace

// Options and access rights are ignored. `*result` is cleared first, so it is null on every
// failure.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, HKEY* result)
{
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = HKEY();
    auto base = PathOf(key);
    if (!base) return ERROR_INVALID_HANDLE;
    std::string path = KeyPath(*base, subKey ? subKey : "");
    // Only a predefined root with an empty sub-key, or one made only of backslashes, opens without
    // entries under it. Reopening an opened key with an empty sub-key still needs the existence
    // check.
    bool isRoot = path == *base && RootName(key) != nullptr;
    if (!isRoot && !KeyExistsAt(path)) return ERROR_FILE_NOT_FOUND;
    // A handle value of 0 means the handle could not be added.
    uint32_t value = layer::AddKernelHandle(std::make_shared<KeyObject>(path));
    if (value == 0) return ERROR_NOT_ENOUGH_MEMORY;
    *result = HKEY(value);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    auto path = PathOf(key);
    if (!path) return ERROR_INVALID_HANDLE;
    // Data without a size to bound it is refused. With no data buffer, size alone asks for the
    // needed byte count.
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    std::vector<Entry> entries = LoadStore();
    const Entry* entry = Find(entries, *path, name ? name : "");
    if (entry == nullptr) return ERROR_FILE_NOT_FOUND;
    std::string bytes = entry->value.data;
    // A REG_SZ value is stored without a terminator, so one NUL is added and counted. The value
    // abc reports size 4.
    if (entry->value.type == REG_SZ) bytes += '\0';
    if (type) *type = entry->value.type;
    if (size == nullptr) return ERROR_SUCCESS;
    DWORD available = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) return ERROR_SUCCESS;
    // When the buffer is too small, nothing is copied, but `*size` already holds the needed count.
    if (available < bytes.size()) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // Predefined roots close successfully without any work. Any other handle must be an opened
    // KeyObject.
    if (RootName(key)) return ERROR_SUCCESS;
    if (!layer::FindKernelObject<KeyObject>(key.value)) return ERROR_INVALID_HANDLE;
    layer::RemoveKernelHandle(key.value);
    return ERROR_SUCCESS;
}

namespace layer {

// Stored without a terminating NUL; RegQueryValueExA adds it when reading.
bool RegistryStore::Set(HKEY root, std::string_view subKey, std::string_view name, std::string_view text)
{
    auto path = RootedPath(root, subKey);
    if (!path) return false;
    RegistryValue value{REG_SZ, std::string(text)};
    return Change(*path, name, &value);
}

bool RegistryStore::SetDword(HKEY root, std::string_view subKey, std::string_view name, DWORD number)
{
    auto path = RootedPath(root, subKey);
    if (!path) return false;
    RegistryValue value{REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)};
    return Change(*path, name, &value);
}

// Succeeds even when no entry matched, as long as the store could be rewritten.
bool RegistryStore::Delete(HKEY root, std::string_view subKey, std::string_view name)
{
    auto path = RootedPath(root, subKey);
    return path && Change(*path, name, nullptr);
}

// Returns a copy: four host-order bytes for a DWORD, text without a NUL for REG_SZ.
std::optional<RegistryValue> RegistryStore::Get(HKEY root, std::string_view subKey, std::string_view name)
{
    auto path = RootedPath(root, subKey);
    if (!path) return std::nullopt;
    std::vector<Entry> entries = LoadStore();
    const Entry* entry = Find(entries, *path, name);
    if (entry == nullptr) return std::nullopt;
    return entry->value;
}

bool RegistryStore::KeyExists(HKEY root, std::string_view subKey)
{
    auto path = RootedPath(root, subKey);
    return path && KeyExistsAt(*path);
}

}  // namespace layer
