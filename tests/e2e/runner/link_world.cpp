// The selection, the mappings and a held mapping in the world of a run.
#include "link_world.h"

#include <cstdlib>
#include <cstring>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <win32/error.h>
#include <win32/mapping.h>

namespace e2e {

namespace store = layer::store;

// Sets XDG_RUNTIME_DIR for the whole runner process, replacing any inherited value (overwrite flag
// 1), so it must run before the runner's first mapping call of the run.
void UseRuntimeFolder(const std::filesystem::path& runtime)
{
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

void ClearSelections(const std::filesystem::path& dataFolder)
{
    // Removes every row of the selection table, whatever the user.
    auto management = store::Connection::Open(store::ManagementFile(dataFolder), store::OpenMode::Existing);
    store::Statement(*management, "DELETE FROM selection").Run();
}

std::optional<std::pair<int64_t, int64_t>> Selection(const std::filesystem::path& dataFolder,
                                                     const std::string& user)
{
    auto management = store::Connection::Open(store::ManagementFile(dataFolder), store::OpenMode::Existing);
    // Only the first matching row is read; its two columns come back as (first_no, data_no).
    store::Statement query(*management, "SELECT first_no, data_no FROM selection WHERE user_id = ?1");
    query.BindText(1, user);
    if (!query.Step()) return std::nullopt;
    return std::make_pair(query.Int(0), query.Int(1));
}

bool MappingExists(const std::string& name)
{
    // The handle is closed at once, so asking whether a mapping exists never keeps it alive.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (!mapping) return false;
    CloseHandle(mapping);
    return true;
}

std::optional<std::string> MappingText(const std::string& name)
{
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (!mapping) return std::nullopt;
    std::string text;
    // At most 261 bytes are viewed and strnlen stops there, so text with no NUL gives all 261
    // bytes; when no view can be made the result is an empty string, not none.
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 261)) {
        const char* bytes = static_cast<const char*>(view);
        text.assign(bytes, strnlen(bytes, 261));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return text;
}

bool HeldMapping::Hold(const std::string& name)
{
    // Releasing first means a second Hold drops the mapping held before.
    Release();
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 261, name.c_str());
    if (!mapping) return false;
    // CreateFileMappingA hands back the existing mapping with ERROR_ALREADY_EXISTS; closing it and
    // returning false makes Hold succeed only when this call created the mapping.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return false;
    }
    handle_ = mapping;
    return true;
}

void HeldMapping::Release()
{
    if (!handle_) return;
    CloseHandle(handle_);
    // Resetting to an empty handle makes Held false and a second Release do nothing.
    handle_ = HANDLE();
}

}  // namespace e2e
