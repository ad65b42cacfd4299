// Management database: users, the session user, each user's selection of a
// data set, and the per-user saved settings of the main program.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

// User ids are ASCII letters, digits, "_" and "-" (at most 64): they become
// parts of file names and settings keys.
struct UserRow {
    std::string userId;
    std::string name;         // Shift_JIS
    std::string environment;  // the 413-byte user-environment record, empty when none
    std::string info;         // user-info record
    std::string ledgerEnvironments;
    bool operator==(const UserRow&) const = default;
};

// key "current_user": the user logged in to the running main program.
struct SessionRow {
    std::string key;
    std::string value;
    bool operator==(const SessionRow&) const = default;
};

// dataNo -1 = nothing selected; firstNo = the selection's first number.
struct SelectionRow {
    std::string userId;
    int64_t firstNo = 0;
    int64_t dataNo = -1;
    bool operator==(const SelectionRow&) const = default;
};

struct SavedSettingRow {
    std::string userId;
    int64_t fileType = 0;
    std::string key;
    std::string data;
    bool operator==(const SavedSettingRow&) const = default;
};

const Table<UserRow>& UserTable();
const Table<SessionRow>& SessionTable();
const Table<SelectionRow>& SelectionTable();
const Table<SavedSettingRow>& SavedSettingTable();

bool IsValidUserId(std::string_view userId);

}  // namespace layer::store
