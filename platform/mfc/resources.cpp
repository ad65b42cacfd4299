// The process-wide table of registered resources: string tables, dialog
// templates and bitmaps.
#include <mfc/resources.h>

#include <map>
#include <mutex>

namespace {

// One mutex guards three maps keyed by resource id. The text and bitmap maps hold their own
// std::string copies of the registered text. The dialog map holds pointers into the caller's
// arrays, so a dialog table must stay alive while it is registered.
struct ResourceTable {
    std::mutex lock;
    std::map<UINT, std::string> texts;
    std::map<UINT, const layer::DialogResource*> dialogs;
    std::map<UINT, std::string> bitmaps;
};

// Built on first use, so registrations made while other static objects are
// constructed find it ready.
ResourceTable& Table()
{
    static ResourceTable table;
    return table;
}

using TextMap = std::map<UINT, std::string> ResourceTable::*;

// The texts of one kind (strings, bitmap pictures) by id; a null text is "".
template <class Entry>
void AddTexts(TextMap texts, std::span<const Entry> entries, const char* Entry::*text)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // A later registration of an id overwrites the earlier text, and a null text is stored as ""
    // rather than left out.
    for (const Entry& entry : entries) (table.*texts)[entry.id] = entry.*text ? entry.*text : "";
}

// Erases by id alone, so removing a table also drops an id that a later table has since
// overwritten. The dialog table behaves differently and checks ownership before erasing.
template <class Entry>
void RemoveTexts(TextMap texts, std::span<const Entry> entries)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const Entry& entry : entries) (table.*texts).erase(entry.id);
}

// The text is copied out while the lock is held, so the result stays valid if another thread
// unregisters the table. Only an unregistered id gives nullopt; a registered null text gives "".
std::optional<std::string> FindText(TextMap texts, UINT id)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = (table.*texts).find(id);
    if (found == (table.*texts).end()) return std::nullopt;
    return found->second;
}

}  // namespace

namespace layer {

void RegisterStringTable(std::span<const StringResource> entries)
{
    AddTexts(&ResourceTable::texts, entries, &StringResource::text);
}

void UnregisterStringTable(std::span<const StringResource> entries)
{
    RemoveTexts(&ResourceTable::texts, entries);
}

std::optional<std::string> FindStringResource(UINT id)
{
    return FindText(&ResourceTable::texts, id);
}

void RegisterDialogTable(std::span<const DialogResource> dialogs)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // Stores the address of the span element itself, so a newer registration of the same id
    // replaces the pointer without copying the template.
    for (const DialogResource& dialog : dialogs) table.dialogs[dialog.id] = &dialog;
}

void UnregisterDialogTable(std::span<const DialogResource> dialogs)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (const DialogResource& dialog : dialogs) {
        auto found = table.dialogs.find(dialog.id);
        // Erases only if the id still points at this very template. Unregistering an older table
        // therefore leaves a newer template of the same id in place.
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

void RegisterBitmapTable(std::span<const BitmapResource> bitmaps)
{
    // Bitmaps reuse the text helpers, keyed by id with the image member as the stored text.
    AddTexts(&ResourceTable::bitmaps, bitmaps, &BitmapResource::image);
}

void UnregisterBitmapTable(std::span<const BitmapResource> bitmaps)
{
    RemoveTexts(&ResourceTable::bitmaps, bitmaps);
}

std::optional<std::string> FindBitmapResource(UINT id)
{
    return FindText(&ResourceTable::bitmaps, id);
}

}  // namespace layer
