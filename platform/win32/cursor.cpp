// The cursor shape a window asked for, kept and recorded for a host, and
// the standard icons by their handles.
#include <win32/call_record.h>
#include <win32/cursor.h>
#include <win32/error.h>

#include <string>

namespace {

HCURSOR& Current()
{
    static HCURSOR current;
    return current;
}

std::string CursorName(HCURSOR cursor)
{
    if (cursor.value == kCursorArrow) return "IDC_ARROW";
    if (cursor.value == kCursorHand) return "IDC_HAND";
    return cursor ? std::to_string(cursor.value) : "null";
}

// An icon's handle keeps its id apart from the cursors' (IDI_APPLICATION
// and IDC_ARROW share a number), so that neither is taken for the other.
constexpr uint32_t kIconHandleMark = 0x10000;

struct SystemIcon {
    WORD id;
    const char* name;
};

constexpr SystemIcon kSystemIcons[] = {
    {kIconApplication, "application"}, {kIconError, "error"},
    {kIconQuestion, "question"},       {kIconWarning, "warning"},
    {kIconInformation, "information"},
};

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    if (!instance && (id == kCursorArrow || id == kCursorHand)) return HCURSOR(static_cast<uint32_t>(id));
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return HCURSOR();
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = Current();
    Current() = cursor;
    layer::RecordCall("SetCursor " + CursorName(cursor));
    return previous;
}

HCURSOR GetCursor()
{
    return Current();
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    if (!instance)
        for (const SystemIcon& icon : kSystemIcons)
            if (id == icon.id) return HICON(kIconHandleMark | icon.id);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return HICON();
}

namespace layer {

std::string SystemIconName(HICON icon)
{
    for (const SystemIcon& system : kSystemIcons)
        if (icon.value == (kIconHandleMark | system.id)) return system.name;
    return "";
}

}  // namespace layer
