// What the database object, its row set and the row accessor component
// share: the statement translation, the filling of a packed row, and the
// error records they leave for the calling thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tablewarden/column_binding.h>
#include <win32/com.h>

namespace layer::store {
class Statement;
}

namespace tablewarden {

// A statement in SQLite's dialect and the BLOB values of its parameters, in
// order. nullopt for a binary literal with an odd count of digits and for a
// parameter of the statement's own.
struct TranslatedStatement {
    std::string sql;
    std::vector<std::string> blobs;
};
std::optional<TranslatedStatement> TranslateStatement(std::string_view sql);

// Fills `row` (zeroed first) from the current result row of `statement`, one
// binding per column. Empty on success, else why the row could not be filled
// (a value longer than its binding).
std::string FillRow(const layer::store::Statement& statement, std::span<const ColumnBinding> bindings,
                    unsigned char* row);

// Leaves one error record for the calling thread, from the database object:
// `sqlState` "HY000" for SQLite's failures (native: its result code),
// "42000" for statements and bindings the layer refused.
void RecordDatabaseError(const std::string& description, const char* sqlState, LONG nativeError);

}  // namespace tablewarden
