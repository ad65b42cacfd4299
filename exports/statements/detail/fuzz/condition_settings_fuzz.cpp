// The remembered conditions of the balance list on any settings file. The
// values of the first line of the key are read as "tax flag/end month/path":
// the numbers as the C runtime reads them, the path behind the last "/" cut
// to 260 bytes on a character boundary, never a byte past the caller's 261;
// a line without two "/" leaves the outputs as they were. Then the values
// read are saved and load back the same.
#include <cstring>
#include <optional>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/path_cut.h>
#include <win32/crt.h>

#include "condition_entry.h"

using fuzzsupport::Check;
using statements::detail::ClConditionEntry;

namespace {

constexpr size_t kPath = 261;

struct Loaded {
    int result;
    int16_t tax, end;
    std::string path;
    bool inBounds;
};

Loaded Load(ClConditionEntry& dialog)
{
    Loaded loaded{0, 9, 9, "", true};
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = dialog.LoadEnv(&loaded.tax, &loaded.end, path.bytes);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzsupport::Bytes(data, size));
    fuzzsupport::WriteSettings("statementdetailbridge.env", bytes);

    ClConditionEntry dialog;
    fuzzsupport::KeySettings(dialog);

    // The values as a C string: what the key's first line holds up to a NUL.
    std::optional<std::string> values = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    size_t first = values ? values->find('/') : std::string::npos;
    size_t last = values ? values->rfind('/') : std::string::npos;
    bool taken = first != std::string::npos && last != first;

    Loaded loaded = Load(dialog);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (taken ? 1 : 0), "values are taken exactly when the key's line holds two \"/\"");
    if (!taken) {
        Check(loaded.tax == 9 && loaded.end == 9 && loaded.path == "unchanged",
              "untaken values change nothing");
        return 0;
    }
    Check(loaded.tax == static_cast<int16_t>(crt::atoi(values->substr(0, first).c_str())),
          "the tax flag is the number before the first \"/\"");
    Check(loaded.end == static_cast<int16_t>(crt::atoi(values->substr(first + 1, last - first - 1).c_str())),
          "the end month is the number up to the last \"/\"");
    std::string rest = values->substr(last + 1);
    fuzzsupport::CheckPathCut(loaded.path, rest, kPath - 1);

    // What was read is saved and reads back (a path with a line end is not
    // saved).
    if (dialog.SaveEnv(loaded.tax, loaded.end, loaded.path.c_str()) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.tax == loaded.tax && again.end == loaded.end &&
                  again.path == loaded.path,
              "saved values load back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
