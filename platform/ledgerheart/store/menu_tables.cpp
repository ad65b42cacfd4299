// Columns of the menu and user-rights tables.
#include <ledgerheart/store/menu_tables.h>

namespace layer::store {

const Table<MenuRow>& MenuTable()
{
    using R = MenuRow;
    // The composite primary key allows each task to appear only once within a group. A second row
    // for the same (grp, task) pair is rejected by the store.
    static const Table<R> table{
        "menu",
        {IntegerColumn("grp", &R::group), IntegerColumn("task", &R::task),
         IntegerColumn("rights_key", &R::rightsKey), IntegerColumn("second_key", &R::secondKey)},
        "PRIMARY KEY (grp, task)",
        {}};
    return table;
}

const Table<UserRightRow>& UserRightTable()
{
    using R = UserRightRow;
    // A user holds each rights key at most once. Unlike the integer keys of the menu table,
    // user_id is text, and it matches the user table's text primary key.
    static const Table<R> table{
        "user_right",
        {TextColumn("user_id", &R::userId), IntegerColumn("rights_key", &R::rightsKey)},
        "PRIMARY KEY (user_id, rights_key)",
        {}};
    return table;
}

}  // namespace layer::store
