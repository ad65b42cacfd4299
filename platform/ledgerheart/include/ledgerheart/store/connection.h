// One SQLite database file of the store: the open handle with its pragmas,
// transactions, and statements prepared once from constant SQL text.
//
// Errors: every failure throws StoreError naming the file and SQLite's
// message; the classes above the store turn it into their failure code.
// Values reach SQLite only through Bind, never through the SQL text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace layer::store {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection;

// A prepared statement. Parameters count from 1, columns from 0.
class Statement {
public:
    Statement(Connection& connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& BindText(int index, std::string_view text);
    // Bytes stored as they are (Shift_JIS texts, records, ids).
    Statement& BindBlob(int index, std::string_view bytes);
    // Binds values to ?1, ?2, ... as far as the text has parameters.
    Statement& BindIntegers(const std::vector<int64_t>& values);

    // True with a row to read, false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    // Inline: a walk over many rows reads most of its time through these.
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    // The column's bytes as stored (never a null pointer), valid until the
    // next Step or Reset.
    std::string_view Bytes(int column) const
    {
        // The pointer first, then the size, as SQLite asks.
        auto bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        if (bytes == nullptr) return std::string_view("", 0);
        return std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
    }
    std::string Text(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;
    // Columns of the result (0 for a statement without rows).
    int ColumnCount() const;

private:
    void Check(int result, const char* what) const;

    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

enum class OpenMode {
    Existing,  // the file must exist; read-write when allowed, else read-only
    Create,    // created 0600 when missing
};

class Connection {
public:
    static std::unique_ptr<Connection> Open(const std::filesystem::path& file, OpenMode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs constant SQL without values (schema statements, pragmas).
    void Execute(std::string_view sql);
    // A statement prepared once per connection and reset before it is handed
    // out again; for statements run many times (bulk inserts, lookups).
    Statement& Cached(std::string_view sql);

    const std::filesystem::path& path() const { return path_; }
    sqlite3* handle() const { return handle_; }
    bool readOnly() const { return readOnly_; }
    [[noreturn]] void Fail(const char* what) const;

private:
    Connection(std::filesystem::path path, sqlite3* handle, bool readOnly);

    std::filesystem::path path_;
    sqlite3* handle_;
    bool readOnly_;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// BEGIN IMMEDIATE on construction; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& connection_;
    bool open_ = true;
};

// Reads made in its scope share one read transaction: one lock and one look
// for a hot journal instead of one per statement. Opens nothing when the
// connection is already inside a transaction, whose reads are shared anyway.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Connection& connection);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Connection* connection_ = nullptr;  // when this snapshot opened the transaction
};

}  // namespace layer::store
