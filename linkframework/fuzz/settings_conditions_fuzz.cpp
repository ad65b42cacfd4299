// The remembered conditions of every component on any settings file: the
// first byte picks a component's line ('0' corporation tax, four numbers of
// which three are required; '1' consumption tax, six; '2' the income-tax
// exports, three; '3' the balance list, two; '4' the fixed-asset export, the
// path alone), the rest is the file. The key's first line (up to a NUL) is
// taken when it holds the required numbers and a path that fits an output
// path: the numbers as the C runtime reads the fields before each "/", the
// path whole behind them, never a byte past the caller's 261. Anything else
// is no line and changes nothing. What was read, saved, loads back the same.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>
#include <linkframework/component_row.h>
#include <linkframework/settings_lines.h>
#include <win32/crt.h>

using fuzzsupport::Check;

namespace {

constexpr size_t kPath = 261;
constexpr size_t kPathLimit = 259;
constexpr int32_t kUnset = 99;
// The line of "ann/7/0x0a:" in the corporation-tax program's file.
constexpr const char* kFile = kCorpTaxBridge.settingsFile;
const StSettingsKey kKey = [] {
    StSettingsKey key;
    key.row = &kCorpTaxBridge;
    std::strcpy(key.userId, "ann");
    key.firstSelectedNo = 7;
    std::strcpy(key.dataIdText, "0x0a");
    return key;
}();

struct Shape {
    size_t count, required;
};
constexpr std::array<Shape, 5> kShapes = {{{4, 3}, {6, 6}, {3, 3}, {2, 2}, {0, 0}}};

struct Loaded {
    int result = 0;
    std::vector<int32_t> numbers;
    std::string path;
    bool inBounds = true;
};

Loaded Load(const Shape& shape)
{
    Loaded loaded;
    loaded.numbers.assign(shape.count, kUnset);
    fuzzsupport::GuardedText<kPath> path;
    loaded.result = LoadRememberedConditions(kKey, loaded.numbers, shape.required, path.bytes);
    loaded.inBounds = path.WithinBounds();
    loaded.path = path.Text();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const Shape& shape = kShapes[static_cast<uint8_t>(data[0] - '0') % kShapes.size()];
    const std::string bytes(fuzzsupport::Bytes(data + 1, size - 1));
    fuzzsupport::WriteSettings(kFile, bytes);

    // The fields before each "/", as many as the line may hold, and the rest.
    std::optional<std::string> values = fuzzsupport::KeyValues(bytes, fuzzsupport::kSettingsKey);
    std::vector<int32_t> fields;
    size_t begin = 0;
    while (values && fields.size() < shape.count) {
        size_t slash = values->find('/', begin);
        if (slash == std::string::npos) break;
        fields.push_back(crt::atoi(values->substr(begin, slash - begin).c_str()));
        begin = slash + 1;
    }
    const std::string rest = values ? values->substr(begin) : std::string();
    const bool taken = values && fields.size() >= shape.required && rest.size() <= kPathLimit;

    Loaded loaded = Load(shape);
    Check(loaded.inBounds, "nothing is written past the path's 261 bytes");
    Check(loaded.result == (taken ? 1 : 0),
          "a line is taken exactly when it holds the required numbers and a path that fits");
    if (!taken) {
        Check(loaded.numbers == std::vector<int32_t>(shape.count, kUnset) && loaded.path == "unchanged",
              "no line changes nothing");
        return 0;
    }
    std::vector<int32_t> expected = fields;
    expected.resize(shape.count, kUnset);
    Check(loaded.numbers == expected, "the numbers are the fields before each \"/\", the others kept");
    Check(loaded.path == rest, "the path is all behind the numbers, whole");

    if (SaveRememberedConditions(kKey, loaded.numbers, loaded.path.c_str()) == 1) {
        Loaded again = Load(shape);
        Check(again.result == 1 && again.numbers == loaded.numbers && again.path == loaded.path,
              "saved conditions load back");
    } else {
        Check(loaded.path.find('\r') != std::string::npos, "a save fails only on a line end");
    }
    return 0;
}
