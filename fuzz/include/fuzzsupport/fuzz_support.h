// What every fuzz target uses: the check that stops the run when an invariant
// breaks, the scratch folders the layer keeps its state in, and inputs cut
// into texts.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <testsupport/temp_env.h>

namespace fuzzsupport {

// Stops the run when `holds` is false; libFuzzer keeps the input that did it.
inline void Check(bool holds, const char* invariant)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

// The data, settings, runtime and temporary folders of the layer, in one
// temporary folder made on first use and removed when the run ends. It lies
// in /dev/shm when there is one: the layer flushes every file it replaces,
// which on a disk would cost more than the rest of a run.
inline const testsupport::LedgoraEnv& Scratch()
{
    static const testsupport::LedgoraEnv env = [] {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
            setenv("TMPDIR", "/dev/shm", 1);
        return testsupport::LedgoraEnv();
    }();
    return env;
}

inline std::string_view Bytes(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at every `separator` byte into `count` texts (the last takes
// the rest; missing ones are empty), so that one input can feed a call with
// several texts and the corpus files stay readable.
inline std::vector<std::string> Pieces(std::string_view input, size_t count, char separator = '\0')
{
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        size_t end = input.find(separator);
        if (end == std::string_view::npos) break;
        pieces.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    pieces.emplace_back(input);
    pieces.resize(count);
    return pieces;
}

// The bytes' lines without their LF; a last line without one counts too.
inline std::vector<std::string_view> Lines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

// The text up to its first NUL: what a C string of these bytes holds.
inline std::string CText(std::string_view bytes)
{
    return std::string(bytes.substr(0, bytes.find('\0')));
}

// The values of the first line of a settings file's bytes that begins with
// `key`, as a C string holds them (up to a NUL): what the settings-line store
// loads for the key; none when no line begins with it.
inline std::optional<std::string> KeyValues(std::string_view bytes, std::string_view key)
{
    for (std::string_view line : Lines(bytes))
        if (line.starts_with(key)) return CText(line.substr(key.size()));
    return std::nullopt;
}

// The key a settings target loads and saves under: user "ann", first
// selected number 7, data id text "0x0a".
inline constexpr char kSettingsKey[] = "ann/7/0x0a:";

// `bytes` as the settings file `name` in application folder 1 of the run,
// where the link components keep their settings files.
inline void WriteSettings(const char* name, std::string_view bytes)
{
    auto path = Scratch().data() / "app" / "1" / name;
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteFileBytes(path, std::string(bytes));
}

// A caller's text buffer of `Size` bytes with a guard behind it, filled with
// a marker and holding "unchanged": Written() tells whether a call wrote past
// the buffer, Text() what it holds up to its NUL within the buffer.
template <size_t Size>
struct GuardedText {
    static constexpr char kMarker = '\x7E';
    char bytes[Size + 16];
    GuardedText()
    {
        std::memset(bytes, kMarker, sizeof bytes);
        std::strcpy(bytes, "unchanged");
    }
    bool WithinBounds() const
    {
        for (size_t at = Size; at < sizeof bytes; ++at)
            if (bytes[at] != kMarker) return false;
        return true;
    }
    std::string Text() const { return std::string(bytes, strnlen(bytes, Size)); }
};

}  // namespace fuzzsupport
