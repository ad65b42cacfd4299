// The filter manager: whether the session user holds the rights a task's
// menu record asks for (the rights keys of the books).
#pragma once

#include <cstdint>

// Rights: a user whose books describe no rights holds every right; else
// exactly the keys described. Key 0 is never held. When the user or the
// books cannot be read, nothing is allowed.
// Calls: every operation is static.
class ClFilterMgr {
public:
    static ClFilterMgr* Inst();
    static void Release();

    // Non-zero when the user holds `key` (the menu record's int32 at +24).
    static int32_t FilterCheckKengen(int32_t key);
    // Non-zero when the user holds `key` and, unless it is 0, `secondKey`
    // (the record's int32 at +228).
    static int32_t FilterCheck(int32_t key, int32_t secondKey);

private:
    ClFilterMgr() = default;
};
