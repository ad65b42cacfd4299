// The database objects of the in-house database library: ClSysBaseDB and
// the COM object it hands out (ILgrDatabase), which runs a statement on the
// management store and fetches its rows into packed records.
//
// Statements: SQLite's dialect, with two forms of the SQL-server dialect
// kept: a binary literal 0x<hex digits> (an even count) becomes a parameter
// bound as a BLOB, never text in the statement; "@@VERSION" answers
// "SQLite <version>". Values never reach SQLite as statement text.
// Errors: a failed call answers a negative HRESULT and leaves the calling
// thread's error object (IErrorRecords, one record with SQL information:
// state "HY000" and SQLite's result code, or state "42000" for a statement
// the layer refused); the object supports error information for
// IID_ILgrDatabase.
#pragma once

#include <filesystem>
#include <memory>

#include <tablewarden/column_binding.h>
#include <win32/bstr.h>
#include <win32/com.h>

extern const IID IID_ILgrDatabase;
extern const IID IID_ILgrRowSet;

// The rows of one statement.
class ILgrRowSet : public IUnknown {
public:
    // The next row into `row` (`rowSize` bytes, zeroed first): S_OK with a
    // row, DB_S_ENDOFROWSET after the last; E_INVALIDARG when a binding does
    // not fit in `rowSize`; E_FAIL when a value does not fit its binding.
    virtual HRESULT Fetch(void* row, ULONG rowSize) = 0;
    // Ends the statement; later fetches answer DB_S_ENDOFROWSET. Repeatable.
    virtual HRESULT Close() = 0;
};

class ILgrDatabase : public IUnknown {
public:
    // Prepares `query` with `bindingBytes` / 8 bindings, one per result
    // column: S_OK and a row set, or a failure and null. E_INVALIDARG for an
    // invalid binding table, E_FAIL when SQLite refuses the statement or its
    // column count differs from the bindings.
    virtual HRESULT Execute(BSTR query, const ColumnBinding* bindings, ULONG bindingBytes,
                            ILgrRowSet** rows) = 0;
};

inline constexpr HRESULT DB_S_ENDOFROWSET = 0x00040EC6;
inline constexpr HRESULT DB_E_DELETEDROW = static_cast<HRESULT>(0x80040E23u);

// A database of the library. GetDBObject answers the object over the
// management store (owned here; callers do not release it), or null when
// the store cannot be opened. The object is made again when the management
// store in use has changed (the parallel link's copy).
class ClSysBaseDB {
public:
    ClSysBaseDB();
    virtual ~ClSysBaseDB();
    ClSysBaseDB(const ClSysBaseDB&) = delete;
    ClSysBaseDB& operator=(const ClSysBaseDB&) = delete;

    ILgrDatabase* GetDBObject();

private:
    std::filesystem::path path_;
    layer::ComPtr<ILgrDatabase> object_;
};

// The management database and the accounting ("server") database. Both are
// the management store here: it holds the tables that span data sets.
class ClSysMngDB : public ClSysBaseDB {};
class ClSysSrvDB : public ClSysBaseDB {};

namespace layer {

// A database object over the store file at `file` (reference count 1 for the
// caller), or null when the file is not a management store.
ILgrDatabase* OpenDatabaseObject(const std::filesystem::path& file);

}  // namespace layer
