// The host mapping, which carries the path of the main program's copy of the
// management database, and the guest mapping a connected component holds.
#include <cstdio>
#include <cstring>
#include <optional>

#include <win32/handles.h>
#include <win32/mapping.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "bridgeport_private.h"

namespace bridgeport::detail {

namespace {

// The host mapping holds a NUL-terminated path in a 261-byte block.
constexpr size_t kPathBlock = 261;

HostDatabase Unusable(const std::string& mappingName, const char* why)
{
    std::fprintf(stderr, "%s: the host mapping %s %s\n", layer::ProgramName(), mappingName.c_str(), why);
    return {HostDatabase::Kind::Unusable, {}};
}

}  // namespace

HostDatabase ReadHostDatabase(const std::string& mappingName)
{
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, mappingName.c_str());
    if (!mapping) return {};
    std::string path;
    bool terminated = false;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kPathBlock)) {
        const char* bytes = static_cast<const char*>(view);
        size_t length = strnlen(bytes, kPathBlock);
        terminated = length < kPathBlock;
        path.assign(bytes, length);
        UnmapViewOfFile(view);
    } else {
        CloseHandle(mapping);
        return Unusable(mappingName, "cannot be read");
    }
    CloseHandle(mapping);
    if (!terminated) return Unusable(mappingName, "holds no terminated path");
    if (path.empty()) return {};
    std::optional<std::filesystem::path> linuxPath = layer::ToLinuxPath(path);
    if (!linuxPath)
        return Unusable(mappingName,
                        ("names a path with no place here: " + layer::Cp932ToUtf8Lossy(path)).c_str());
    return {HostDatabase::Kind::Path, *linuxPath};
}

HANDLE HoldGuestMapping(const std::string& mappingName)
{
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPathBlock,
                              mappingName.c_str());
}

}  // namespace bridgeport::detail
