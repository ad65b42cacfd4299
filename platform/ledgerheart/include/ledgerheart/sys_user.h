// ClSysUser: the current user and that user's selected data set.
#pragma once

#include <cstdint>

#include <ledgerheart/user_records.h>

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

    // The current user's environment: 0 with the record (all zero where the
    // user has none stored); -1004 without a current user, 5000 when the
    // user is not in the books.
    int32_t GetUserEnv(StRYKINFO* environment);
    // The environment of book kind 0-4: 0 with it, 5000 when the user has
    // none stored for that kind, -1003 for another kind, -1004 without a
    // current user.
    int32_t GetChoboEnv(int32_t kind, StCHOBOENVINFO* environment);
    // 0 with the user's id and name, 5000 when the books do not hold the user.
    int32_t GetUserInfo(const char* userId, StRYSINFO* info);
};
