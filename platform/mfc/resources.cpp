// The process-wide table of registered resources.
#include <mfc/resources.h>

#include <map>
#include <mutex>

namespace {

struct StringTable {
    std::mutex lock;
    std::map<UINT, std::string> texts;
};

// Built on first use, so registrations made while other static objects are
// constructed find it ready.
StringTable& Strings()
{
    static StringTable table;
    return table;
}

}  // namespace

namespace layer {

void RegisterStringTable(std::span<const StringResource> entries)
{
    auto& table = Strings();
    std::lock_guard guard(table.lock);
    for (const StringResource& entry : entries)
        table.texts[entry.id] = entry.text == nullptr ? "" : entry.text;
}

void UnregisterStringTable(std::span<const StringResource> entries)
{
    auto& table = Strings();
    std::lock_guard guard(table.lock);
    for (const StringResource& entry : entries) table.texts.erase(entry.id);
}

std::optional<std::string> FindStringResource(UINT id)
{
    auto& table = Strings();
    std::lock_guard guard(table.lock);
    auto found = table.texts.find(id);
    if (found == table.texts.end()) return std::nullopt;
    return found->second;
}

}  // namespace layer
