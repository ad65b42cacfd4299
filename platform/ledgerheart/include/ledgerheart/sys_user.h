// ClSysUser: the current user and that user's selected data set.
#pragma once

#include <cstdint>

class ClSysUser {
public:
    ClSysUser();
    virtual ~ClSysUser();

    // 0 and the user id (at most 64 bytes, NUL-terminated) into a 65-byte
    // buffer; -1004 when no user is logged in.
    int32_t GetCurUserID(char* userId);
    // 0 and the user's selection: `second` the data-set number (-1 when
    // none), `first` the selection's first number.
    int32_t GetSelectedNo(const char* userId, int32_t* first, int32_t* second);
};
