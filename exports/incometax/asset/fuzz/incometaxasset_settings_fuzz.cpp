// The remembered conditions of the asset schedule on any settings file. The
// first line of the key holds "first/second/kind/path": three numbers as the
// C runtime reads them and the path behind the third "/", cut to 260 bytes
// on a character boundary, never a byte past the caller's 261. A line with
// fewer than three "/" answers 1 with kind 0 and an empty path; no line
// answers 0 with the same. The values read are saved and load back the same.
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/path_cut.h>
#include <win32/crt.h>

#include "condition_entry.h"

using fuzzsupport::Check;
using incometax::asset::ClConditionEntry;

namespace {

constexpr size_t kPath = 261;
constexpr int kUnset = 99;

struct Loaded {
    int result = 0;
    int16_t kind = kUnset;
    int32_t first = kUnset, second = kUnset;
    std::string path;
    bool inBounds = true;
};

Loaded Load(ClConditionEntry& dialog)
{
    Loaded loaded;
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = dialog.LoadEnv(&loaded.kind, path.bytes, &loaded.first, &loaded.second);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzsupport::Bytes(data, size));
    fuzzsupport::WriteSettings("incometaxassetbridge.env", bytes);

    ClConditionEntry dialog(nullptr, nullptr, nullptr);
    dialog.settingsFileName = "incometaxassetbridge.env";
    fuzzsupport::KeySettings(dialog);

    std::optional<std::string> values = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    size_t slashes[3] = {};
    int found = 0;
    for (size_t from = 0; values && found < 3; ++found) {
        slashes[found] = values->find('/', from);
        if (slashes[found] == std::string::npos) break;
        from = slashes[found] + 1;
    }

    Loaded loaded = Load(dialog);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (values ? 1 : 0), "values are read exactly when the key has a line");
    if (found < 3) {
        Check(loaded.kind == 0 && loaded.path.empty() && loaded.first == kUnset && loaded.second == kUnset,
              "without three \"/\" the kind is 0, the path empty and the numbers as they were");
        return 0;
    }
    Check(loaded.first == crt::atoi(values->c_str()) &&
              loaded.second == crt::atoi(values->c_str() + slashes[0] + 1) &&
              loaded.kind == static_cast<int16_t>(crt::atoi(values->c_str() + slashes[1] + 1)),
          "the numbers start the three fields");
    std::string rest = values->substr(slashes[2] + 1);
    fuzzsupport::CheckPathCut(loaded.path, rest, kPath - 1);

    if (dialog.SaveEnv(loaded.kind, loaded.path.c_str(), loaded.first, loaded.second) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.kind == loaded.kind && again.first == loaded.first &&
                  again.second == loaded.second && again.path == loaded.path,
              "saved values load back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
