// The resources of the running program: each deliverable registers its
// string table (id -> text) and its dialog templates at start-up, as its
// resource file would provide them; CString::LoadString and CDialog read them.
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

namespace layer {

// A control of a dialog template, as a resource file lists it. The control is
// a visible child unless `hidden` says otherwise (WS_CHILD and WS_VISIBLE are
// added); positions and sizes are in dialog units.
struct DialogControlResource {
    int id;
    const char* className;  // "Static", "Edit", "Button", "msctls_progress32", "SysListView32", ...
    const char* text;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    bool hidden = false;
};

struct DialogResource {
    UINT id;
    const char* caption;
    DWORD style;  // WS_POPUP, WS_CAPTION, DS_MODALFRAME, ...; WS_VISIBLE shows a modeless dialog at once
    const char* font;
    int pointSize;
    int x;
    int y;
    int width;
    int height;
    std::span<const DialogControlResource> controls;
};

// Adds the templates; an id registered again takes the newer template.
void RegisterDialogTable(std::span<const DialogResource> dialogs);
void UnregisterDialogTable(std::span<const DialogResource> dialogs);
// The template registered for `id`, or null (CDialog::DoModal then answers -1).
const DialogResource* FindDialogResource(UINT id);

// A bitmap of the resource file: the picture's name, which a host draws it
// from. A static control of a template with style SS_BITMAP and the text
// "#N" shows bitmap N (its window's image; none when N is not registered).
struct BitmapResource {
    UINT id;
    const char* image;
};

// Adds the bitmaps; an id registered again takes the newer picture.
void RegisterBitmapTable(std::span<const BitmapResource> bitmaps);
void UnregisterBitmapTable(std::span<const BitmapResource> bitmaps);
// The picture registered for `id`, or nullopt.
std::optional<std::string> FindBitmapResource(UINT id);

// A deliverable's resources for the program's lifetime: its resources.cpp
// holds one at namespace scope (in the program's own sources, not in a
// library, so that the linker keeps it).
class ResourceRegistration {
public:
    ResourceRegistration(std::span<const StringResource> strings, std::span<const DialogResource> dialogs,
                         std::span<const BitmapResource> bitmaps = {})
        : strings_(strings), dialogs_(dialogs), bitmaps_(bitmaps)
    {
        RegisterStringTable(strings_);
        RegisterDialogTable(dialogs_);
        RegisterBitmapTable(bitmaps_);
    }
    ~ResourceRegistration()
    {
        UnregisterBitmapTable(bitmaps_);
        UnregisterDialogTable(dialogs_);
        UnregisterStringTable(strings_);
    }
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    std::span<const StringResource> strings_;
    std::span<const DialogResource> dialogs_;
    std::span<const BitmapResource> bitmaps_;
};

}  // namespace layer
