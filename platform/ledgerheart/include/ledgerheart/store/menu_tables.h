// Management database: the menu records of the main program's tasks (the
// rights key each task asks for) and the rights keys each user holds.
//
// Menus: books without menu rows give every task of the program a record
// (the menu manager makes it); books with any rows list their tasks alone.
// Rights: a user without rows holds every right; a user with rows holds
// exactly their keys. Key 0 grants nothing: it marks a user whose rights
// are described as none.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct MenuRow {
    int64_t group = 0;
    int64_t task = 0;
    int64_t rightsKey = 0;  // the key the task's menu record holds at +24
    int64_t secondKey = 0;  // the second key at +228 (0: none)
    bool operator==(const MenuRow&) const = default;
};

struct UserRightRow {
    std::string userId;
    int64_t rightsKey = 0;
    bool operator==(const UserRightRow&) const = default;
};

const Table<MenuRow>& MenuTable();
const Table<UserRightRow>& UserRightTable();

}  // namespace layer::store
