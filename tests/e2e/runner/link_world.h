// What the runner does in the world of a run for the parallel link of the
// main program: the selection in the management database, the named
// mappings of the world's runtime folder, and a mapping held as a connected
// component would hold it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <win32/handles.h>

namespace e2e {

// The runner's own calls into the layer's named objects reach the world's
// runtime folder from here on.
void UseRuntimeFolder(const std::filesystem::path& runtime);

// Takes every user's selection out of the world's management database (a
// program that still finds one there did not read it from this file).
void ClearSelections(const std::filesystem::path& dataFolder);
// The user's selection (first number, data-set number), none without a row.
std::optional<std::pair<int64_t, int64_t>> Selection(const std::filesystem::path& dataFolder,
                                                     const std::string& user);

bool MappingExists(const std::string& name);
// The NUL-terminated text at the start of a mapping (at most 261 bytes),
// none without the mapping.
std::optional<std::string> MappingText(const std::string& name);

// A named mapping of 261 bytes held until Release or the end of the object.
class HeldMapping {
public:
    HeldMapping() = default;
    ~HeldMapping() { Release(); }
    HeldMapping(const HeldMapping&) = delete;
    HeldMapping& operator=(const HeldMapping&) = delete;

    // False when it cannot be made or another holder already has it.
    bool Hold(const std::string& name);
    void Release();
    bool Held() const { return static_cast<bool>(handle_); }

private:
    HANDLE handle_;
};

}  // namespace e2e
