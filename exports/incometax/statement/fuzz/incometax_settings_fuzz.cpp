// The remembered conditions of the income-tax statements export on any
// settings file. The first line of the key holds "0/0/kind/path": the path
// is what follows the last "/", cut to 260 bytes on a character boundary (a
// lead byte ending it without its trail left out) and never a byte past the
// caller's 261; the kind is the digit before that "/" (0 for any other
// byte); a line without a "/", or with nothing before it, leaves the outputs
// as they were. The values read are saved and load back the same.
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/path_cut.h>

#include "condition_entry.h"

using fuzzsupport::Check;
using incometax::statement::ClConditionEntry;

namespace {

constexpr size_t kPath = 261;
constexpr int16_t kUnset = 99;

struct Loaded {
    int result = 0;
    int16_t kind = kUnset;
    std::string path;
    bool inBounds = true;
};

Loaded Load(ClConditionEntry& dialog)
{
    Loaded loaded;
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = dialog.LoadEnv(&loaded.kind, path.bytes);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzsupport::Bytes(data, size));
    fuzzsupport::WriteSettings("incometaxbridge.env", bytes);

    ClConditionEntry dialog;
    dialog.settingsFileName = "incometaxbridge.env";
    fuzzsupport::KeySettings(dialog);

    std::optional<std::string> values = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    size_t slash = values ? values->rfind('/') : std::string::npos;
    const bool taken = slash != std::string::npos && slash != 0;

    Loaded loaded = Load(dialog);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (taken ? 1 : 0), "values are taken exactly when a \"/\" follows something");
    if (!taken) {
        Check(loaded.kind == kUnset && loaded.path == "unchanged", "untaken values change nothing");
        return 0;
    }
    char digit = (*values)[slash - 1];
    Check(loaded.kind == (digit >= '0' && digit <= '9' ? digit - '0' : 0),
          "the kind is the digit before the last \"/\", else 0");
    std::string rest = values->substr(slash + 1);
    fuzzsupport::CheckPathCut(loaded.path, rest, kPath - 1, true);

    if (dialog.SaveEnv(0, 0, loaded.kind, loaded.path.c_str()) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.kind == loaded.kind && again.path == loaded.path,
              "saved values load back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
