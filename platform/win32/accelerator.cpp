// Accelerator tables and their translation into commands.
#include <win32/accelerator.h>

#include <map>

#include <win32/error.h>
#include <win32/window.h>

#include "resource_registry.h"

namespace {

// The map is allocated and never destroyed, so handles stay valid during static destruction.
std::map<uint32_t, std::vector<ACCEL>>& Tables()
{
    static auto* tables = new std::map<uint32_t, std::vector<ACCEL>>();
    return *tables;
}

layer::detail::ResourceRegistry<layer::AcceleratorResource>& Resources()
{
    static layer::detail::ResourceRegistry<layer::AcceleratorResource> registry;
    return registry;
}

// Handles count up from 0x30000 and are never reused, so each load gets its own table even for the
// same resource, and a destroyed handle stays unknown.
HACCEL Add(std::vector<ACCEL> entries)
{
    static uint32_t next = 0x30000;
    Tables()[next] = std::move(entries);
    return HACCEL(next++);
}

// GetKeyState is negative when the high bit is set, which means the key is down.
bool Held(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

// The resource entries are copied, so destroying the table leaves the registered resource intact.
// An unknown id gives a null handle with ERROR_RESOURCE_NAME_NOT_FOUND.
HACCEL LoadAcceleratorsA(HINSTANCE, UINT id)
{
    const layer::AcceleratorResource* resource = Resources().Find(id);
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HACCEL();
    }
    return Add({resource->entries.begin(), resource->entries.end()});
}

// A null array or a count of 0 or less is rejected.
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HACCEL();
    }
    return Add({entries, entries + count});
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    if (Tables().erase(table.value) == 0) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Only key-down messages are checked. Only FVIRTKEY entries can match, and their modifiers must
// match exactly: an entry with FCONTROL alone does not fire while Shift is also held. The first
// match sends WM_COMMAND with 1 in the high word of wParam, and the function returns 1.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg)
{
    auto found = Tables().find(table.value);
    if (found == Tables().end() || !msg) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL), alt = Held(VK_MENU);
    for (const ACCEL& entry : found->second) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != static_cast<WORD>(msg->wParam)) continue;
        if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control ||
            ((entry.fVirt & FALT) != 0) != alt)
            continue;
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

namespace layer {

void RegisterAcceleratorTable(std::span<const AcceleratorResource> tables)
{
    Resources().Register(tables);
}

void UnregisterAcceleratorTable(std::span<const AcceleratorResource> tables)
{
    Resources().Unregister(tables);
}

// Returns a copy of the entries. An unknown handle gives an empty vector.
std::vector<ACCEL> AcceleratorEntries(HACCEL table)
{
    auto found = Tables().find(table.value);
    return found == Tables().end() ? std::vector<ACCEL>() : found->second;
}

}  // namespace layer
