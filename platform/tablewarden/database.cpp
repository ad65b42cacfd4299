// The database object over the management store and the row sets of its
// statements.
#include <tablewarden/database.h>

#include <cstring>
#include <memory>
#include <vector>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <win32/error_info.h>

#include "tablewarden_private.h"

const IID IID_ILgrDatabase = {0x0DA91465, 0x8BF0, 0x4D41, {0xB4, 0xC3, 0xF0, 0xF6, 0xD4, 0xAE, 0xAD, 0x2B}};
// The layer's own id: the row set's interface is not reached from outside.
const IID IID_ILgrRowSet = {0x69acf74c, 0x6e9c, 0x423e, {0x89, 0x5a, 0x89, 0x10, 0x89, 0x5d, 0xe6, 0x8e}};

namespace tablewarden {

// Replaces the thread's error records with a single record against IID_ILgrDatabase, carrying the
// SQLSTATE and native error the caller passes.
void RecordDatabaseError(const std::string& description, const char* sqlState, LONG nativeError)
{
    layer::SetThreadErrorRecords(
        {{IID_ILgrDatabase, "tablewarden", description, true, sqlState, nativeError}});
}

}  // namespace tablewarden

namespace {

using layer::store::Connection;
using layer::store::Statement;
using layer::store::StoreError;

// The native error paired with SQLSTATE HY000 whenever the store throws.
constexpr LONG kSqliteError = 1;  // SQLite's generic result code

// The rows of one statement. It holds a reference on its database object and shares its
// connection, so fetching still works after the caller releases the database.
class RowSet final : public layer::ComObject<ILgrRowSet, IID_ILgrRowSet> {
public:
    RowSet(ILgrDatabase* owner, std::shared_ptr<Connection> connection, std::unique_ptr<Statement> statement,
           std::vector<ColumnBinding> bindings)
        : connection_(std::move(connection)), statement_(std::move(statement)), bindings_(std::move(bindings))
    {
        owner->AddRef();
        owner_.reset(owner);
    }
    ~RowSet() { statement_.reset(); }

    // Each call clears the error info, zeroes the caller's record of rowSize bytes, and then fills
    // it with the next row. At the end of the rows and on any failure the record is left all zero.
    HRESULT Fetch(void* row, ULONG rowSize) override
    {
        SetErrorInfo(0, nullptr);
        if (!row) return E_POINTER;
        if (!layer::BindingsAreValid(bindings_, rowSize)) {
            tablewarden::RecordDatabaseError("the row buffer is smaller than the bindings", "42000", 0);
            return E_INVALIDARG;
        }
        auto* bytes = static_cast<unsigned char*>(row);
        std::memset(bytes, 0, rowSize);
        // Once the rows have ended or Close was called, every later fetch returns
        // DB_S_ENDOFROWSET.
        if (!statement_) return DB_S_ENDOFROWSET;
        try {
            if (!statement_->Step()) {
                // The statement is released at the end, so later calls never step it again.
                statement_.reset();
                return DB_S_ENDOFROWSET;
            }
            // FillRow returns a message when a value does not fit its binding, and the partly
            // filled record is then zeroed again.
            std::string refused = tablewarden::FillRow(*statement_, bindings_, bytes);
            if (!refused.empty()) {
                std::memset(bytes, 0, rowSize);
                tablewarden::RecordDatabaseError(refused, "22001", 0);
                return E_FAIL;
            }
            return S_OK;
        } catch (const StoreError& error) {
            std::memset(bytes, 0, rowSize);
            tablewarden::RecordDatabaseError(error.what(), "HY000", kSqliteError);
            return E_FAIL;
        }
    }

    HRESULT Close() override
    {
        // Only ends the statement. The row set itself lives until it is released.
        statement_.reset();
        return S_OK;
    }

private:
    layer::ComPtr<ILgrDatabase> owner_;
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Statement> statement_;
    std::vector<ColumnBinding> bindings_;
};

class DatabaseObject final
    : public layer::ComObject2<ILgrDatabase, IID_ILgrDatabase, ISupportErrorInfo, IID_ISupportErrorInfo> {
public:
    explicit DatabaseObject(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        // Only ILgrDatabase reports that it supports error info.
        return iid == IID_ILgrDatabase ? S_OK : S_FALSE;
    }

    // Checks run in this order: the out pointer, the argument shapes, the bindings, CP932
    // conversion, translation, and then preparation. Each failure after the pointer check records
    // an error and leaves *rows null.
    HRESULT Execute(BSTR query, const ColumnBinding* bindings, ULONG bindingBytes, ILgrRowSet** rows) override
    {
        SetErrorInfo(0, nullptr);
        if (!rows) return E_POINTER;
        *rows = nullptr;
        // bindingBytes must be a whole multiple of sizeof(ColumnBinding), so three bindings take 3
        // * sizeof(ColumnBinding) bytes. Null bindings are allowed only together with 0 bytes.
        if (!query || (!bindings && bindingBytes != 0) || bindingBytes % sizeof(ColumnBinding) != 0) {
            tablewarden::RecordDatabaseError("no statement, or a binding table of a broken size", "42000", 0);
            return E_INVALIDARG;
        }
        std::vector<ColumnBinding> table(bindings, bindings + bindingBytes / sizeof(ColumnBinding));
        if (!layer::BindingsAreValid(table)) {
            tablewarden::RecordDatabaseError(
                "a binding has an unknown type or a size its type does not allow", "42000", 0);
            return E_INVALIDARG;
        }
        std::string text;
        try {
            text = layer::Cp932FromBstr(query);
        } catch (const ComError& error) {
            tablewarden::RecordDatabaseError("the statement has characters without a CP932 form", "42000", 0);
            return error.Error();
        }
        auto translated = tablewarden::TranslateStatement(text);
        if (!translated) {
            tablewarden::RecordDatabaseError(
                "a binary literal has an odd count of digits, or the statement has a parameter of its own",
                "42000", 0);
            return E_FAIL;
        }
        try {
            auto statement = std::make_unique<Statement>(*connection_, translated->sql);
            int index = 1;
            // The blobs that translation takes out of binary literals are bound in order as
            // parameters 1, 2 and so on.
            for (const std::string& blob : translated->blobs) statement->BindBlob(index++, blob);
            // The column count must equal the number of bindings, so a three-column SELECT needs
            // exactly three bindings.
            if (statement->ColumnCount() != static_cast<int>(table.size())) {
                tablewarden::RecordDatabaseError(
                    "the statement answers " + std::to_string(statement->ColumnCount()) + " columns for " +
                        std::to_string(table.size()) + " bindings",
                    "42000", 0);
                return E_FAIL;
            }
            *rows = new RowSet(this, connection_, std::move(statement), std::move(table));
            return S_OK;
        } catch (const StoreError& error) {
            tablewarden::RecordDatabaseError(error.what(), "HY000", kSqliteError);
            return E_FAIL;
        }
    }

private:
    std::shared_ptr<Connection> connection_;
};

}  // namespace

namespace layer {

ILgrDatabase* OpenDatabaseObject(const std::filesystem::path& file)
{
    try {
        // Opens an existing management store only. Any store error gives null instead of an
        // exception.
        std::shared_ptr<store::Connection> connection =
            store::OpenStore(file, store::StoreKind::Management, store::OpenMode::Existing);
        return new DatabaseObject(std::move(connection));
    } catch (const store::StoreError&) {
        return nullptr;
    }
}

}  // namespace layer

ClSysBaseDB::ClSysBaseDB() = default;
ClSysBaseDB::~ClSysBaseDB() = default;

ILgrDatabase* ClSysBaseDB::GetDBObject()
{
    std::filesystem::path current = layer::ManagementDatabase();
    // Reopens when no object is held or the management database path has changed. A failed open
    // leaves null, so the next call tries again.
    if (!object_ || current != path_) {
        object_.reset(layer::OpenDatabaseObject(current));
        path_ = current;
    }
    return object_.get();
}
