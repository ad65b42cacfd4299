// Built-in stand-ins of the libraries loaded by name, and their handles.
#include <win32/library.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <win32/error.h>
#include <win32/path_map.h>

#include "win32_private.h"

namespace {

// Returns the integer value of an environment variable, or 0 when it is unset; std::atoi also
// gives 0 for text that is not a number.
int CheckSumUser(const char*)
{
    const char* answer = std::getenv("LEDGORA_LOGONWATCH");
    return answer ? std::atoi(answer) : 0;
}

// A library known by file name, with the exported names and addresses that GetProcAddress can hand
// out.
struct Library {
    std::string fileName;
    std::vector<layer::LibraryEntry> entries;
};

std::vector<Library>& BuiltIn()
{
    static auto* libraries = new std::vector<Library>{
        {"logonwatch.dll", {{"CheckSumUser", reinterpret_cast<FARPROC>(&CheckSumUser)}}},
    };
    return *libraries;
}

std::map<uint32_t, std::string>& Loaded()
{
    // Maps each handle given out by LoadLibraryA to a built-in file name; a name rather than a
    // pointer is kept, so a later push_back in RegisterBuiltInLibrary cannot leave an entry
    // dangling.
    static auto* loaded = new std::map<uint32_t, std::string>();
    return *loaded;
}

// The name after the last "\" (never inside a double-byte character).
std::string FileNameOf(std::string_view path)
{
    size_t slash = layer::detail::SjisFindLast(path, '\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const Library* FindBuiltIn(std::string_view fileName)
{
    for (const Library& library : BuiltIn())
        if (layer::detail::SjisEqualNoCase(library.fileName, fileName)) return &library;
    return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR path)
{
    if (!path || !*path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return HMODULE();
    }
    std::string fileName = FileNameOf(path);
    const Library* library = FindBuiltIn(fileName);
    auto onDisk = layer::ToLinuxPath(path);
    std::error_code ignored;
    // The file name must be a registered built-in and the path must also map to an existing
    // regular file; filesystem errors count as absent.
    if (!library || !onDisk || !std::filesystem::is_regular_file(*onDisk, ignored)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return HMODULE();
    }
    // Every successful load gets a fresh handle counting up from 0x400000, even for a library
    // loaded already, so each load needs its own FreeLibrary.
    static uint32_t next = 0x400000;
    Loaded()[next] = library->fileName;
    return HMODULE(next++);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    auto found = Loaded().find(module.value);
    const Library* library = found == Loaded().end() ? nullptr : FindBuiltIn(found->second);
    if (library && name)
        for (const layer::LibraryEntry& entry : library->entries)
            if (std::string_view(entry.name) == name) return entry.address;
    // An unknown handle is reported as an invalid handle; a known one with a null or unlisted name
    // as a missing procedure.
    SetLastError(found == Loaded().end() ? ERROR_INVALID_HANDLE : ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    if (Loaded().erase(module.value) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace layer {

void RegisterBuiltInLibrary(std::string_view fileName, std::vector<LibraryEntry> entries)
{
    for (Library& library : BuiltIn()) {
        // A name already present, compared case-insensitively, keeps its stored spelling and has
        // its entries replaced.
        if (detail::SjisEqualNoCase(library.fileName, fileName)) {
            library.entries = std::move(entries);
            return;
        }
    }
    BuiltIn().push_back({std::string(fileName), std::move(entries)});
}

std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> names;
    // Names come in handle order, one per outstanding load, so a library loaded twice appears
    // twice.
    for (const auto& [handle, name] : Loaded()) names.push_back(name);
    return names;
}

}  // namespace layer
