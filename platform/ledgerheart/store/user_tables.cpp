// Columns of the user, session, selection and saved-setting tables.
#include <ledgerheart/store/user_tables.h>

namespace layer::store {

const Table<UserRow>& UserTable()
{
    using R = UserRow;
    // user_id is the text primary key. environment and ledger_environments are raw bytes that
    // sys_user copies into fixed-size records.
    static const Table<R> table{
        "user",
        {TextColumn("user_id", &R::userId, "PRIMARY KEY"), BytesColumn("name", &R::name),
         BytesColumn("environment", &R::environment), BytesColumn("info", &R::info),
         BytesColumn("ledger_environments", &R::ledgerEnvironments)},
        "",
        {}};
    return table;
}

const Table<SessionRow>& SessionTable()
{
    using R = SessionRow;
    static const Table<R> table{
        "session", {TextColumn("key", &R::key, "PRIMARY KEY"), TextColumn("value", &R::value)}, "", {}};
    return table;
}

const Table<SelectionRow>& SelectionTable()
{
    using R = SelectionRow;
    // A user has at most one selection row, and its user_id must exist in the user table.
    static const Table<R> table{
        "selection",
        {TextColumn("user_id", &R::userId, "PRIMARY KEY REFERENCES user(user_id)"),
         IntegerColumn("first_no", &R::firstNo), IntegerColumn("data_no", &R::dataNo)},
        "",
        {}};
    return table;
}

const Table<SavedSettingRow>& SavedSettingTable()
{
    using R = SavedSettingRow;
    // Each user keeps one value per file type and key.
    static const Table<R> table{"saved_setting",
                                {TextColumn("user_id", &R::userId), IntegerColumn("file_type", &R::fileType),
                                 TextColumn("key", &R::key), BytesColumn("data", &R::data)},
                                "PRIMARY KEY (user_id, file_type, key)",
                                {}};
    return table;
}

// Accepts 1 to 64 characters from ASCII letters, digits, '_' and '-'. A byte at or above 0x80
// falls outside every range tested, so any non-ASCII text is rejected. The 64-character limit
// leaves room for a terminator in a 65-byte buffer.
bool IsValidUserId(std::string_view userId)
{
    if (userId.empty() || userId.size() > 64) return false;
    for (char c : userId) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace layer::store
