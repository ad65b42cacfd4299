// SQLite handle, pragmas, transactions and prepared statements of the store.
#include <ledgerheart/store/connection.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <exception>

namespace layer::store {

namespace {

std::string Describe(const std::filesystem::path& path, const char* what, sqlite3* handle)
{
    std::string text = path.string() + ": " + what;
    // The handle may be null when no connection exists yet; then only the path and the message are
    // reported.
    if (handle != nullptr) text += std::string(": ") + sqlite3_errmsg(handle);
    return text;
}

}  // namespace

Statement::Statement(Connection& connection, std::string_view sql) : connection_(connection)
{
    // A statement that fails to prepare is finalized, and Fail throws. The constructor never
    // completes, so the destructor does not run for it.
    int result = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()),
                                    &statement_, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        connection.Fail("cannot prepare a statement");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::Check(int result, const char* what) const
{
    if (result != SQLITE_OK) connection_.Fail(what);
}

Statement& Statement::Bind(int index, int64_t value)
{
    Check(sqlite3_bind_int64(statement_, index, value), "cannot bind a value");
    return *this;
}

Statement& Statement::BindText(int index, std::string_view text)
{
    // With SQLITE_TRANSIENT, SQLite copies the text, so the view only needs to stay valid for this
    // call.
    Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "cannot bind a text");
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes)
{
    // A zero-length blob must still be a blob, not NULL.
    static const char empty = 0;
    const char* data = bytes.empty() ? &empty : bytes.data();
    Check(sqlite3_bind_blob(statement_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
          "cannot bind bytes");
    return *this;
}

Statement& Statement::BindIntegers(const std::vector<int64_t>& values)
{
    // Parameters are numbered from 1. Values beyond the statement's parameter count are ignored,
    // and parameters without a value stay unbound.
    int count = sqlite3_bind_parameter_count(statement_);
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i)
        Bind(i + 1, values[static_cast<size_t>(i)]);
    return *this;
}

bool Statement::Step()
{
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Fail always throws a StoreError, so neither true nor false is returned for an error.
    connection_.Fail("a statement failed");
}

void Statement::Run()
{
    // Every row is stepped through and discarded, then the statement is reset for reuse.
    while (Step()) {
    }
    Reset();
}

void Statement::Reset()
{
    // Resetting also clears the bindings, so values from one run never carry over into the next.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::string Statement::Text(int column) const
{
    // A NULL column yields an empty string. The length comes from the column, so embedded zero
    // bytes are kept.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::string Statement::Blob(int column) const
{
    return std::string(Bytes(column));
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(statement_);
}

std::unique_ptr<Connection> Connection::Open(const std::filesystem::path& file, OpenMode mode)
{
    // Create mode makes the file beforehand with owner-only permissions, then opens it read-write
    // like an existing file.
    if (mode == OpenMode::Create) {
        // The store holds a user's books: never readable by others.
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) throw StoreError(Describe(file, "cannot create the file", nullptr));
        ::close(fd);
    } else if (!std::filesystem::is_regular_file(file)) {
        throw StoreError(
            Describe(file, std::filesystem::exists(file) ? "is not a file" : "no such store", nullptr));
    }
    sqlite3* handle = nullptr;
    bool readOnly = false;
    int result = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Only an existing store falls back to read-only when it cannot be opened read-write; a store
    // being created never does.
    if (result != SQLITE_OK && mode == OpenMode::Existing) {
        sqlite3_close(handle);
        handle = nullptr;
        readOnly = true;
        result = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (result != SQLITE_OK) {
        // The message is taken before closing, while the handle still holds SQLite's error text.
        std::string text = Describe(file, "cannot open", handle);
        sqlite3_close(handle);
        throw StoreError(text);
    }
    std::unique_ptr<Connection> connection(new Connection(file, handle, readOnly));
    sqlite3_extended_result_codes(handle, 1);
    // Other connections holding a lock are waited on for up to five seconds before a statement
    // fails as busy.
    sqlite3_busy_timeout(handle, 5000);
    // Reading the schema here makes a file that is not a database fail now,
    // not at the first query.
    connection->Execute("PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_schema;");
    return connection;
}

Connection::Connection(std::filesystem::path path, sqlite3* handle, bool readOnly)
    : path_(std::move(path)), handle_(handle), readOnly_(readOnly)
{
}

Connection::~Connection()
{
    // Cached statements are finalized before the handle is closed, because SQLite will not close a
    // connection that still has unfinalized statements.
    cache_.clear();
    sqlite3_close(handle_);
}

void Connection::Fail(const char* what) const
{
    throw StoreError(Describe(path_, what, handle_));
}

void Connection::Execute(std::string_view sql)
{
    std::string text(sql);
    char* message = nullptr;
    // sqlite3_exec runs every statement in the string, in order, stopping at the first error.
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string detail = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(path_.string() + ": " + detail);
    }
}

Statement& Connection::Cached(std::string_view sql)
{
    auto found = cache_.find(sql);
    // Statements are cached by their SQL text. A reused statement is reset, so an earlier partial
    // run or its bindings cannot leak into this use.
    if (found == cache_.end())
        found = cache_.emplace(std::string(sql), std::make_unique<Statement>(*this, sql)).first;
    else
        found->second->Reset();
    return *found->second;
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    // IMMEDIATE takes the write lock at once, so a conflict shows up here rather than at the first
    // write.
    connection_.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // A committed transaction is not rolled back. If COMMIT throws, open_ stays true, so the
    // destructor rolls back.
    if (!open_) return;
    try {
        connection_.Execute("ROLLBACK");
    } catch (const StoreError&) {
        // Nothing more can be done: SQLite rolls back when the handle closes.
    }
}

void Transaction::Commit()
{
    connection_.Execute("COMMIT");
    open_ = false;
}

ReadSnapshot::ReadSnapshot(Connection& connection)
{
    // Inside an open transaction, no snapshot is started and connection_ stays null, so ending the
    // outer transaction is left to its owner.
    if (sqlite3_get_autocommit(connection.handle()) == 0) return;
    // Prepared once per connection: a snapshot is taken for every find.
    connection.Cached("BEGIN").Run();
    connection_ = &connection;
}

ReadSnapshot::~ReadSnapshot()
{
    // Only a snapshot that began its own transaction ends it.
    if (connection_ == nullptr) return;
    // Ending a transaction that only read gives nothing up; should COMMIT
    // fail, the rollback still releases the lock.
    try {
        connection_->Cached("COMMIT").Run();
    } catch (const std::exception&) {
        sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace layer::store
