// The resources of the running program: each deliverable registers its
// string table (id -> text) at start-up, as its resource file would provide
// it; CString::LoadString reads it.
#pragma once

#include <optional>
#include <span>
#include <string>

#include <win32/types.h>

namespace layer {

struct StringResource {
    UINT id;
    const char* text;
};

// Adds the entries; an id registered again takes the newer text.
void RegisterStringTable(std::span<const StringResource> entries);

// Removes the entries' ids.
void UnregisterStringTable(std::span<const StringResource> entries);

// The text registered for `id`, or nullopt.
std::optional<std::string> FindStringResource(UINT id);

// Registers a table for the object's lifetime: a deliverable's resource file
// holds one at namespace scope, a test one per case.
class StringTableRegistration {
public:
    explicit StringTableRegistration(std::span<const StringResource> entries) : entries_(entries)
    {
        RegisterStringTable(entries_);
    }
    ~StringTableRegistration() { UnregisterStringTable(entries_); }
    StringTableRegistration(const StringTableRegistration&) = delete;
    StringTableRegistration& operator=(const StringTableRegistration&) = delete;

private:
    std::span<const StringResource> entries_;
};

}  // namespace layer
