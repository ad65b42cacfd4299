// The support file of any bytes: the product name and version lie inside the
// reader's block, end within the file's content, are empty when their key is
// not in the file, and are bytes of the file (where no NUL or 0x1A in the
// file could have become a restored line end).
#include <filesystem>
#include <string>
#include <string_view>

#include <fuzzsupport/fuzz_support.h>
#include <linkframework/sp_inf_read.h>
#include <win32/directory.h>
#include <win32/path_map.h>

using fuzzsupport::Check;

namespace {

void CheckValue(const char* value, const std::string& key, const std::string& file)
{
    std::string_view text(value);
    Check(text.size() < CSpInfRead::kTextSize, "a value lies inside the block");
    std::string_view window = std::string_view(file).substr(0, CSpInfRead::kTextSize);
    if (window.find(key) == std::string_view::npos) {
        Check(text.empty(), "a key missing from the file gives an empty value");
        return;
    }
    Check(text.find('\x1A') == std::string_view::npos, "0x1A ends a value");
    if (window.find_first_of(std::string_view("\0\x1A", 2)) == std::string_view::npos)
        Check(window.find(text) != std::string_view::npos, "a value is text of the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder = [] {
        auto tmp = fuzzsupport::Scratch().tmp();
        SetCurrentDirectoryA(layer::ToWindowsPath(tmp).value().c_str());
        return tmp;
    }();
    std::string file(fuzzsupport::Bytes(data, size));
    testsupport::WriteFileBytes(folder / "SUPPORT.INF", file);

    CSpInfRead reader;
    CheckValue(reader.GetProductName(), "[=製品名=]", file);
    CheckValue(reader.GetProductVersion(), "[=製品ﾊﾞｰｼﾞｮﾝ=]", file);
    return 0;
}
