// The settings-line store on any file: the input is a key, NUL, the values,
// NUL, then the file's bytes. Load finds the first line that starts with the
// key; Save keeps every other line byte for byte (a last line gains its LF),
// puts the key's line last, leaves no temporary file, and refuses a key or
// values that would break the lines without touching the file.
#include <filesystem>
#include <string>
#include <string_view>

#include <fuzzsupport/fuzz_support.h>
#include <linkframework/settings_lines.h>
#include <win32/path_map.h>

using fuzzsupport::Check;
using fuzzsupport::Lines;

namespace {

std::string Text(const CString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 3);
    const std::string& key = pieces[0];
    const std::string& values = pieces[1];
    const std::string& bytes = pieces[2];

    static const std::filesystem::path folder = fuzzsupport::Scratch().settings() / "lines";
    static const std::string windowsFolder = [] {
        std::filesystem::create_directories(folder);
        return layer::ToWindowsPath(folder).value() + "\\";
    }();
    const std::filesystem::path file = folder / "component.env";
    testsupport::WriteFileBytes(file, bytes);
    ClSettingsLines store((windowsFolder + "component.env").c_str());

    std::optional<std::string> expected;
    for (std::string_view line : Lines(bytes)) {
        if (!key.empty() && line.starts_with(key)) {
            expected = std::string(line.substr(key.size()));
            break;
        }
    }
    CString loaded;
    BOOL found = store.Load(key.c_str(), loaded);
    Check((found != FALSE) == expected.has_value(), "a key is found exactly when a line starts with it");
    Check(!found || Text(loaded) == *expected, "the values are the rest of the key's first line");

    bool breaks = key.empty() || key.find_first_of("\r\n") != std::string::npos ||
                  values.find_first_of("\r\n") != std::string::npos;
    BOOL saved = store.Save(key.c_str(), values.c_str());
    std::string after = testsupport::ReadFileBytes(file);
    if (breaks) {
        Check(!saved, "a key or values with a line break are refused");
        Check(after == bytes, "a refused save leaves the file as it was");
        return 0;
    }
    Check(saved != FALSE, "a save of a plain key succeeds");
    std::string kept;
    for (std::string_view line : Lines(bytes)) {
        if (line.starts_with(key)) continue;
        kept.append(line);
        kept += '\n';
    }
    Check(after == kept + key + values + "\n",
          "the other lines keep their bytes and the key's line comes last");
    Check(store.Load(key.c_str(), loaded) && Text(loaded) == values, "the saved values load back");
    Check(std::distance(std::filesystem::directory_iterator(folder), {}) == 1,
          "no temporary file is left beside the settings file");
    return 0;
}
