// The remembered output path of the fixed-asset export on any settings file:
// the first line of the key gives its text whole (up to a NUL) when it fits
// in an output path's 259 bytes, and nothing when it does not, never a cut
// text and never a byte past the caller's 261; without a usable line the
// path stays as it was. The path read is saved and loads back the same.
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "condition_entry.h"

using fixedasset::ClConditionEntry;
using fuzzsupport::Check;

namespace {

constexpr size_t kPath = 261;
constexpr size_t kPathLimit = 259;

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
    const bool usable = value && value->size() <= kPathLimit;
    Check(loaded.result == (usable ? 1 : 0), "a path is taken exactly when the key has a line that fits");
    if (!usable) {
        Check(loaded.path == "unchanged", "without a usable line the path stays");
        return 0;
    }
    Check(loaded.path == value->substr(0, value->find('\0')), "the path is the line's text whole");

    if (dialog.SaveEnv(loaded.path.c_str()) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.path == loaded.path, "a saved path loads back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
