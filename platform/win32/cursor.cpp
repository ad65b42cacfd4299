// The cursor shape a window asked for, kept and recorded for a host.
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
