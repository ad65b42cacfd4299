// The remembered conditions of the consumption-tax export on any settings
// file. The first line of the key holds "road/start/end/sales/purchase/
// 2割特例/path": six numbers as the C runtime reads them, then the path
// behind the sixth "/" cut to 260 bytes on a character boundary, never a
// byte past the caller's 261; a line with fewer than six "/" leaves the
// outputs as they were. The values read are saved and load back the same
// (the three flags are kept as one byte each).
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/path_cut.h>
#include <win32/crt.h>

#include "condition_entry.h"

using consumptiontax::ClConditionEntry;
using fuzzsupport::Check;

namespace {

constexpr size_t kPath = 261;
constexpr int kUnset = 99;

struct Loaded {
    int result = 0;
    int16_t start = kUnset, end = kUnset;
    int32_t road = kUnset, twenty = kUnset, sales = kUnset, purchase = kUnset;
    std::string path;
    bool inBounds = true;
};

Loaded Load(ClConditionEntry& dialog)
{
    Loaded loaded;
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = dialog.LoadEnv(&loaded.start, &loaded.end, path.bytes, &loaded.road, &loaded.twenty,
                                   &loaded.sales, &loaded.purchase);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzsupport::Bytes(data, size));
    fuzzsupport::WriteSettings("consumptiontaxbridge.env", bytes);

    ClConditionEntry dialog;
    fuzzsupport::KeySettings(dialog);

    // The six numbers and the rest, as the key's line holds them.
    std::optional<std::string> values = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    int numbers[6] = {};
    size_t begin = 0;
    int fields = 0;
    while (values && fields < 6) {
        size_t slash = values->find('/', begin);
        if (slash == std::string::npos) break;
        numbers[fields++] = crt::atoi(values->substr(begin, slash - begin).c_str());
        begin = slash + 1;
    }
    const bool taken = fields == 6;

    Loaded loaded = Load(dialog);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (taken ? 1 : 0), "values are taken exactly when the key's line holds six \"/\"");
    if (!taken) {
        Check(loaded.start == kUnset && loaded.end == kUnset && loaded.road == kUnset &&
                  loaded.twenty == kUnset && loaded.sales == kUnset && loaded.purchase == kUnset &&
                  loaded.path == "unchanged",
              "untaken values change nothing");
        return 0;
    }
    Check(loaded.road == numbers[0] && loaded.start == static_cast<int16_t>(numbers[1]) &&
              loaded.end == static_cast<int16_t>(numbers[2]) && loaded.sales == numbers[3] &&
              loaded.purchase == numbers[4] && loaded.twenty == numbers[5],
          "the six numbers are the fields before the sixth \"/\"");
    std::string rest = values->substr(begin);
    fuzzsupport::CheckPathCut(loaded.path, rest, kPath - 1);

    if (dialog.SaveEnv(loaded.start, loaded.end, loaded.path.c_str(), loaded.road, loaded.twenty,
                       loaded.sales, loaded.purchase) == 1) {
        Loaded again = Load(dialog);
        Check(again.result == 1 && again.start == loaded.start && again.end == loaded.end &&
                  again.road == loaded.road && again.path == loaded.path &&
                  again.sales == static_cast<uint8_t>(loaded.sales) &&
                  again.purchase == static_cast<uint8_t>(loaded.purchase) &&
                  again.twenty == static_cast<uint8_t>(loaded.twenty),
              "saved values load back");
    } else {
        Check(loaded.path.find_first_of("\r\n") != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
