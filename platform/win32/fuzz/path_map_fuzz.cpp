// Windows paths of any bytes onto the Linux file system, with drive D: and
// the share \\srv\share mapped onto scratch folders and D:\Sub the current
// directory. A mapped path holds no NUL, no "." or ".." name, and lies
// inside the folder of the root its full Windows form names; that form is
// a fixed point of FullWindowsPath, and mapping the Linux path back to
// Windows and again to Linux lands on the same path.
#include <win32/error.h>
#include <win32/path_map.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;
namespace fs = std::filesystem;

namespace {

struct Roots {
    fs::path driveD;
    fs::path share;
};

const Roots& Setup()
{
    static const Roots roots = [] {
        fs::path base = fuzzsupport::Scratch().root().path();
        Roots made{base / "d", base / "share"};
        // Names on disk are UTF-8.
        for (const char* folder : {"Sub/Deeper", reinterpret_cast<const char*>(u8"日本語")})
            fs::create_directories(made.driveD / folder);
        fs::create_directories(made.share / "Docs");
        testsupport::WriteFileBytes(made.driveD / "File.TXT", "x");
        testsupport::WriteFileBytes(made.driveD / "Sub" / "prog", "x");
        setenv("LEDGORA_DRIVE_D", made.driveD.c_str(), 1);
        setenv("LEDGORA_UNC_srv_share", made.share.c_str(), 1);
        Check(layer::SetCurrentDirectory("D:\\Sub"), "the current directory is set");
        return made;
    }();
    return roots;
}

bool Inside(const fs::path& path, const fs::path& folder)
{
    auto [mismatch, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end();
}

void CheckMapped(std::string_view windowsPath, layer::PathUse use)
{
    const Roots& roots = Setup();
    auto mapped = layer::ToLinuxPath(windowsPath, use);
    if (!mapped) return;
    std::string text = mapped->string();
    Check(text.find('\0') == std::string::npos, "a mapped path holds no NUL");
    Check(mapped->is_absolute(), "a mapped path is absolute");
    for (const auto& name : *mapped) Check(name != "." && name != "..", "a mapped path holds no . or ..");

    auto full = layer::FullWindowsPath(windowsPath);
    Check(full.has_value(), "a path that maps has its full Windows form");
    if (full->starts_with("D:"))
        Check(Inside(*mapped, roots.driveD), "a path on D: stays inside D:'s folder");
    else if (full->starts_with("\\\\"))
        Check(Inside(*mapped, roots.share), "a path on the share stays inside its folder");
    else
        Check(full->starts_with("Z:"), "only D:, Z: and the share are mapped");
    if (full->size() > 259) return;
    Check(layer::FullWindowsPath(*full) == full, "the full form is a fixed point");

    auto back = layer::ToWindowsPath(*mapped);
    Check(back.has_value(), "a mapped path has a Windows form");
    if (back->size() > 259) return;
    Check(layer::ToLinuxPath(*back, use) == mapped, "the Windows form of a mapped path maps to it again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view path = fuzzsupport::Bytes(data, size);
    CheckMapped(path, layer::PathUse::Open);
    CheckMapped(path, layer::PathUse::Create);
    return 0;
}
