// The registry: a file-backed store, "registry.txt" in the settings folder.
// The system's code only reads it; tests and the demo builder fill it with
// RegistryStore, and every change rewrites the store through a temporary
// file and a rename, so a failure never leaves it half written.
//
// Keys are matched ASCII case-insensitively. A key exists while it or a key
// below it holds a value. Values are REG_SZ (Shift_JIS bytes) or REG_DWORD.
// The calls answer ERROR_* codes as their result, as the Win32 ones do.
//
// Store format (one value a line, fields separated by TAB):
//   root\key\path <TAB> value name <TAB> REG_SZ|REG_DWORD <TAB> data
// with "%XX" for TAB, CR, LF, other control bytes and "%" in the texts;
// REG_DWORD data in decimal. Lines starting with "#" and lines that do not
// parse are kept as they are and otherwise ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <win32/types.h>

inline const HKEY HKEY_CLASSES_ROOT{uint32_t{0x80000000}};
inline const HKEY HKEY_CURRENT_USER{uint32_t{0x80000001}};
inline const HKEY HKEY_LOCAL_MACHINE{uint32_t{0x80000002}};
inline const HKEY HKEY_USERS{uint32_t{0x80000003}};

using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

// ERROR_SUCCESS with a handle, or ERROR_FILE_NOT_FOUND.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
// A null or empty name is the key's default value. With null data only the
// size is answered; ERROR_MORE_DATA (and the size needed) when *size is too
// small, nothing written. REG_SZ data carries its NUL.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegCloseKey(HKEY key);

namespace layer {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::string data;  // REG_SZ: the text without NUL; REG_DWORD: 4 bytes, low byte first
};

// Writing and reading the store directly (tests, demo builder, MFC profile).
// `root` is one of the predefined keys; the writes answer false when the
// store cannot be rewritten (it then stays as it was).
class RegistryStore {
public:
    static bool Set(HKEY root, std::string_view subKey, std::string_view name, std::string_view text);
    static bool SetDword(HKEY root, std::string_view subKey, std::string_view name, DWORD value);
    static bool Delete(HKEY root, std::string_view subKey, std::string_view name);
    static std::optional<RegistryValue> Get(HKEY root, std::string_view subKey, std::string_view name);
    static bool KeyExists(HKEY root, std::string_view subKey);
};

}  // namespace layer
