// The registry store of any bytes: the input is a key path, NUL, a value
// name, NUL, a text value, NUL, then the store file. Every value the store
// holds reads back through RegQueryValueExA within its buffer; then the text
// is set under the key and reads back byte for byte (TAB, CR, LF, "%" and
// all), the store's other lines keep their bytes (a last line gains its LF),
// and a number set after it reads back too.
#include <win32/error.h>
#include <win32/layer_folders.h>
#include <win32/registry.h>

#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;
using fuzzsupport::Lines;

namespace {

// A query of the key's value into buffers of every interesting size.
void CheckQuery(const std::string& subKey, const std::string& name, const layer::RegistryValue& value)
{
    HKEY key;
    Check(RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS,
          "a key that holds a value opens");
    std::string bytes = value.data + (value.type == REG_SZ ? std::string(1, '\0') : std::string());
    DWORD type = 0, size = 0;
    Check(RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              type == value.type && size == bytes.size(),
          "a query without data answers the type and size");
    std::vector<BYTE> buffer(bytes.size() + 8, 0x5A);
    size = static_cast<DWORD>(bytes.size() - 1);
    if (!bytes.empty()) {
        Check(
            RegQueryValueExA(key, name.c_str(), nullptr, nullptr, buffer.data(), &size) == ERROR_MORE_DATA &&
                size == bytes.size(),
            "a buffer one byte short answers ERROR_MORE_DATA and the size");
        for (BYTE b : buffer) Check(b == 0x5A, "a buffer too small is not written");
    }
    size = static_cast<DWORD>(bytes.size());
    Check(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, buffer.data(), &size) == ERROR_SUCCESS &&
              std::memcmp(buffer.data(), bytes.data(), bytes.size()) == 0 && buffer[bytes.size()] == 0x5A,
          "a query gives the bytes and no more");
    Check(RegCloseKey(key) == ERROR_SUCCESS, "an opened key closes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 4);
    const std::string &subKey = pieces[0], &name = pieces[1], &text = pieces[2], &store = pieces[3];
    static const std::filesystem::path file = fuzzsupport::Scratch().settings() / "registry.txt";
    testsupport::WriteFileBytes(file, store);

    if (auto held = layer::RegistryStore::Get(HKEY_CURRENT_USER, subKey, name))
        CheckQuery(subKey, name, *held);

    Check(layer::RegistryStore::Set(HKEY_CURRENT_USER, subKey, name, text), "a text value is set");
    auto read = layer::RegistryStore::Get(HKEY_CURRENT_USER, subKey, name);
    Check(read && read->type == REG_SZ && read->data == text, "the text reads back byte for byte");
    Check(layer::RegistryStore::KeyExists(HKEY_CURRENT_USER, subKey), "the key of a value exists");
    CheckQuery(subKey, name, *read);

    // The old lines come back in order, byte for byte, but for the lines of
    // this value (entries, so they hold TABs), and the value's line is last.
    std::string after = testsupport::ReadFileBytes(file);
    auto newLines = Lines(after);
    Check(!after.empty() && after.back() == '\n', "the store ends with a line end");
    size_t kept = 0;
    for (std::string_view line : Lines(store)) {
        if (kept + 1 < newLines.size() && newLines[kept] == line) {
            ++kept;
            continue;
        }
        Check(line.find('\t') != std::string_view::npos && !line.starts_with("#"),
              "only an entry line of this value leaves the store");
    }
    Check(kept + 1 == newLines.size(), "the store gains only the value's own line");

    Check(layer::RegistryStore::SetDword(HKEY_CURRENT_USER, subKey, name, 0x89ABCDEF), "a number is set");
    read = layer::RegistryStore::Get(HKEY_CURRENT_USER, subKey, name);
    Check(read && read->type == REG_DWORD && read->data == std::string("\xEF\xCD\xAB\x89", 4),
          "the number reads back");
    Check(layer::RegistryStore::Delete(HKEY_CURRENT_USER, subKey, name), "a value is deleted");
    Check(!layer::RegistryStore::Get(HKEY_CURRENT_USER, subKey, name), "a deleted value is gone");
    return 0;
}
