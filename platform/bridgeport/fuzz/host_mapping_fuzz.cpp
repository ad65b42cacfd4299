// The host mapping of any bytes, as a connection reads it: the first input
// byte chooses the mapping's size (the 261-byte block, larger, or too
// small), the rest are its bytes. A block too small or without a NUL is
// unusable; an empty path names no copy; any other path is the copy at its
// mapped Linux path, which holds no NUL and stays inside drive D:'s folder
// when it names D:, or is unusable when it maps nowhere.
#include <win32/handles.h>
#include <win32/mapping.h>
#include <win32/path_map.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "bridgeport_private.h"

using bridgeport::detail::HostDatabase;
using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const std::filesystem::path driveD = [] {
        auto folder = fuzzsupport::Scratch().root().path() / "d";
        std::filesystem::create_directories(folder);
        setenv("LEDGORA_DRIVE_D", folder.c_str(), 1);
        return folder;
    }();
    constexpr DWORD kSizes[] = {261, 4096, 300, 16};
    DWORD mappingSize = kSizes[data[0] % 4];
    std::string bytes(fuzzsupport::Bytes(data + 1, std::min<size_t>(size - 1, mappingSize)));

    const char* name = "fuzz_PLINKHOST";
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, mappingSize, name);
    Check(mapping != HANDLE(), "the host mapping is made");
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    Check(view != nullptr, "the host mapping is written");
    std::memcpy(view, bytes.data(), bytes.size());
    UnmapViewOfFile(view);

    HostDatabase host = bridgeport::detail::ReadHostDatabase(name);
    CloseHandle(mapping);

    std::string block = (bytes + std::string(261, '\0')).substr(0, 261);
    size_t end = block.find('\0');
    if (mappingSize < 261 || end == std::string::npos) {
        Check(host.kind == HostDatabase::Kind::Unusable, "a block too small or without a NUL is unusable");
        return 0;
    }
    std::string path = block.substr(0, end);
    if (path.empty()) {
        Check(host.kind == HostDatabase::Kind::None, "an empty path names no copy");
        return 0;
    }
    auto mapped = layer::ToLinuxPath(path);
    Check(host.kind == (mapped ? HostDatabase::Kind::Path : HostDatabase::Kind::Unusable),
          "a path names the copy when it maps, else the mapping is unusable");
    if (!mapped) return 0;
    Check(host.path == *mapped && host.path.string().find('\0') == std::string::npos,
          "the copy is the mapped path, without a NUL");
    auto full = layer::FullWindowsPath(path);
    if (full && full->starts_with("D:")) {
        auto [mismatch, ignored] =
            std::mismatch(driveD.begin(), driveD.end(), host.path.begin(), host.path.end());
        Check(mismatch == driveD.end(), "a path on D: stays inside D:'s folder");
    }
    return 0;
}
