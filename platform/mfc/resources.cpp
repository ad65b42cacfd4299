// The process-wide table of registered resources: string tables and dialog
// templates.
#include <mfc/resources.h>

#include <map>
#include <mutex>

namespace {

struct ResourceTable {
    std::mutex lock;
    std::map<UINT, std::string> texts;
    std::map<UINT, const layer::DialogResource*> dialogs;
};

// Built on first use, so registrations made while other static objects are
// constructed find it ready.
ResourceTable& Table()
{
    static ResourceTable table;
    return table;
}

}  // namespace

namespace layer {

void RegisterStringTable(std::span<const StringResource> entries)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const StringResource& entry : entries)
        table.texts[entry.id] = entry.text == nullptr ? "" : entry.text;
}

void UnregisterStringTable(std::span<const StringResource> entries)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const StringResource& entry : entries) table.texts.erase(entry.id);
}

std::optional<std::string> FindStringResource(UINT id)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.texts.find(id);
    if (found == table.texts.end()) return std::nullopt;
    return found->second;
}

void RegisterDialogTable(std::span<const DialogResource> dialogs)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const DialogResource& dialog : dialogs) table.dialogs[dialog.id] = &dialog;
}

void UnregisterDialogTable(std::span<const DialogResource> dialogs)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const DialogResource& dialog : dialogs) {
        auto found = table.dialogs.find(dialog.id);
        if (found != table.dialogs.end() && found->second == &dialog) table.dialogs.erase(found);
    }
}

const DialogResource* FindDialogResource(UINT id)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.dialogs.find(id);
    return found == table.dialogs.end() ? nullptr : found->second;
}

}  // namespace layer
