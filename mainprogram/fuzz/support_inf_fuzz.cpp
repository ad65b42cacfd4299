// The main program's Support.inf at start-up on any bytes: the service pack
// the version line shows is the text between the first "ｻｰﾋﾞｽﾊﾟｯｸ" and the
// first "[=製品ｼﾘｱﾙNo=]", each found where a character starts within the
// first 65535 bytes up to a NUL, behind "サービスパック " and cut to the
// caller's buffer on a character boundary; empty when a marker is missing or the serial comes first;
// never a byte past the buffer.
#include <cstring>
#include <string>

#include <folderwarden/file_mgr.h>
#include <fuzzsupport/fuzz_support.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include "service_pack_text.h"

using fuzzsupport::Check;

namespace {

constexpr size_t kLimit = 65535;
constexpr size_t kText = 64;
const std::string kMark = "ｻｰﾋﾞｽﾊﾟｯｸ";
const std::string kSerial = "[=製品ｼﾘｱﾙNo=]";

// The first `sub` in `text` that starts a character, walking from the start.
size_t FindAtCharacter(const std::string& text, const std::string& sub)
{
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at))
        if (text.compare(at, sub.size(), sub) == 0) return at;
    return std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path file = [] {
        fuzzsupport::Scratch();
        std::filesystem::path folder = layer::ModuleFolder() / "support";
        std::filesystem::create_directories(folder);
        return folder / "Support.inf";
    }();
    const std::string bytes(fuzzsupport::Bytes(data, size));
    testsupport::WriteFileBytes(file, bytes);

    fuzzsupport::GuardedText<kText> text;
    ReadServicePackText(text.bytes, kText);
    Check(text.WithinBounds(), "nothing is written past the buffer");
    Check(std::memchr(text.bytes, '\0', kText) != nullptr, "the text ends within the buffer");

    const std::string read = fuzzsupport::CText(std::string_view(bytes).substr(0, kLimit));
    const size_t mark = FindAtCharacter(read, kMark);
    const size_t serial = FindAtCharacter(read, kSerial);
    if (mark == std::string::npos || serial == std::string::npos || serial < mark + kMark.size()) {
        Check(text.Text().empty(), "without both markers in order the text is empty");
        return 0;
    }
    const std::string whole =
        "サービスパック " + read.substr(mark + kMark.size(), serial - mark - kMark.size());
    const std::string shown = text.Text();
    Check(shown == whole.substr(0, shown.size()) && layer::SjisIsCharStart(whole, shown.size()),
          "the text is the service pack's beginning, cut on a character boundary");
    Check(
        shown.size() == whole.size() || shown.size() + layer::SjisCharLength(whole, shown.size()) > kText - 1,
        "the text is as long as fits");
    return 0;
}
