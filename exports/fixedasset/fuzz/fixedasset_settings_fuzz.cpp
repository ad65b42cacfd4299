// The remembered output path of the fixed-asset export on any settings file:
// the first line of the key gives its text cut to 255 bytes on a character
// boundary (a lead byte without a trail byte after it is a character
// alone), never a byte past the caller's 261; without a line of the key the
// path stays as it was. The path read is saved and loads back the same.
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "condition_entry.h"
#include "sjis_cut.h"

using fixedasset::ClConditionEntry;
using fuzzsupport::Check;

namespace {

constexpr size_t kPath = 261;
constexpr size_t kPathLimit = 255;

struct Loaded {
    int result = 0;
    std::string path;
    bool inBounds = true;
};

Loaded Load(ClConditionEntry& dialog)
{
    Loaded loaded;
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = dialog.LoadEnv(path.bytes);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzsupport::Bytes(data, size));
    fuzzsupport::WriteSettings("assetexportbridge.env", bytes);

    ClConditionEntry dialog;
    fuzzsupport::KeySettings(dialog);

    std::optional<std::string> value = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    Loaded loaded = Load(dialog);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (value ? 1 : 0), "a path is taken exactly when the key has a line");
    if (!value) {
        Check(loaded.path == "unchanged", "without a line the path stays");
        return 0;
    }
    // Independent of the cut the export uses: walk the characters, a lead
    // byte with a trail byte after it being one.
    auto byte = [&](size_t at) { return static_cast<unsigned char>((*value)[at]); };
    size_t fits = 0;
    while (fits < value->size()) {
        bool lead = (byte(fits) >= 0x81 && byte(fits) <= 0x9F) || (byte(fits) >= 0xE0 && byte(fits) <= 0xFC);
        bool trail = fits + 1 < value->size() && byte(fits + 1) >= 0x40 && byte(fits + 1) <= 0xFC &&
                     byte(fits + 1) != 0x7F;
        size_t length = lead && trail ? 2 : 1;
        if (fits + length > kPathLimit) break;
        fits += length;
    }
    Check(loaded.path == value->substr(0, fits), "the path is the line's text cut to whole characters in 255 bytes");

    if (dialog.SaveEnv(loaded.path.c_str()) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.path == loaded.path, "a saved path loads back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
