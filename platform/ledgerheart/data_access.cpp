// The open stores of the process and the data set a set or rule works on.
#include "ledgerheart_private.h"

#include <ledgerheart/store/schema.h>
#include <ledgerheart/store/user_tables.h>
#include <ledgerheart/store_access.h>
#include <sys/stat.h>
#include <win32/layer_folders.h>
#include <win32/sjis.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "ledger_pass.h"

namespace ledgerheart::detail {

namespace {

using layer::store::OpenMode;
using layer::store::StoreKind;

// The device and inode record which file the connection was opened on. A store replaced on disk
// under the same path has a new inode and is opened anew.
struct OpenStore {
    std::shared_ptr<Connection> connection;
    dev_t device = 0;
    ino_t inode = 0;
};

// An empty override means the default management file under the data folder. Open stores are keyed
// by their path.
struct Registry {
    std::filesystem::path managementOverride;
    std::map<std::filesystem::path, OpenStore> open;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

// If stat fails, the cached entry is dropped and StoreError is thrown. A matching device and inode
// reuse the cached connection. Otherwise an existing store is opened and replaces the entry, while
// callers still holding the old shared_ptr keep it alive.
std::shared_ptr<Connection> Acquire(const std::filesystem::path& file, StoreKind kind)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        State().open.erase(file);
        throw StoreError(file.string() + ": no such store");
    }
    auto& open = State().open;
    auto found = open.find(file);
    if (found != open.end() && found->second.device == info.st_dev && found->second.inode == info.st_ino)
        return found->second.connection;
    std::shared_ptr<Connection> connection = layer::store::OpenStore(file, kind, OpenMode::Existing);
    open[file] = OpenStore{connection, info.st_dev, info.st_ino};
    return connection;
}

}  // namespace

std::shared_ptr<Connection> ManagementStore()
{
    return Acquire(layer::ManagementDatabase(), StoreKind::Management);
}

std::shared_ptr<Connection> DataSetStore(std::string_view dataId)
{
    return Acquire(layer::store::DataSetFile(layer::DataFolder(), dataId), StoreKind::DataSet);
}

// When several rows share the id, the first one returned is used.
std::optional<DataSetRow> FindDataSet(Connection& management, std::string_view dataId)
{
    auto rows = layer::store::Select(management, layer::store::DataSetTable(), "WHERE data_id = ?",
                                     layer::store::AsBytes{dataId});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<DataSetRow> SelectedDataSet()
{
    // The user, the user's selection and its data set are read in one
    // snapshot: every find asks for them, and one lock instead of three is
    // most of what a small find costs.
    std::shared_ptr<Connection> management;
    try {
        management = ManagementStore();
    } catch (const layer::store::StoreError&) {
        // Without a readable store a run with no user has nothing selected;
        // one with a user hears the store's failure.
        if (!layer::CurrentLedgerUser()) return std::nullopt;
        throw;
    }
    // The snapshot is held until return. The user is asked for again inside it, because the
    // earlier check ran only on failure; CurrentLedgerUser reuses the cached connection.
    layer::store::ReadSnapshot snapshot(*management);
    auto user = layer::CurrentLedgerUser();
    if (!user) return std::nullopt;
    auto selections = layer::store::Select(*management, layer::store::SelectionTable(), "WHERE user_id = ?",
                                           std::string_view(*user));
    // A negative data number in the selection means no data set is chosen.
    if (selections.empty() || selections.front().dataNo < 0) return std::nullopt;
    auto rows = layer::store::Select(*management, layer::store::DataSetTable(), "WHERE data_no = ?",
                                     selections.front().dataNo);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// An empty id gives kNotReady and an unknown id gives kBadArgument. Any exception is reported on
// stderr and mapped to kFailure. A null row only checks that the data set exists.
int32_t AttachedDataSet(const std::string& dataId, DataSetRow* row)
{
    if (dataId.empty()) return kNotReady;
    try {
        auto found = FindDataSet(*ManagementStore(), dataId);
        if (!found) return kBadArgument;
        if (row != nullptr) *row = std::move(*found);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

// The raw bytes form the base, truncated to the record size, and the named columns then overwrite
// their fields. The casts narrow silently. The name is cleared and then copied up to 60 bytes. The
// aux field is cleared first, so shorter bytes leave zeros behind.
void FillDataInfo(const DataSetRow& row, StDATAINFO* record)
{
    std::memset(record, 0, sizeof *record);
    std::memcpy(record, row.raw.data(), std::min(row.raw.size(), sizeof *record));
    CopyBytes(record->dataId, sizeof record->dataId, row.dataId);
    record->dataNo = static_cast<int32_t>(row.dataNo);
    record->companyNo = static_cast<int32_t>(row.companyNo);
    std::memset(record->name, 0, sizeof record->name);
    CopyText(record->name, sizeof record->name, row.name, 60);
    record->dateStyle = static_cast<uint8_t>(row.dateStyle);
    record->fiscalFirstDay = static_cast<int32_t>(row.fiscalFirstDay);
    record->fiscalLastDay = static_cast<int32_t>(row.fiscalLastDay);
    record->manufacturingCost = static_cast<int32_t>(row.manufacturingCost);
    record->midYear = static_cast<int32_t>(row.midYear);
    record->introMonth = static_cast<int16_t>(row.introMonth);
    record->kind = static_cast<uint8_t>(row.kind);
    record->companiesAct = static_cast<uint8_t>(row.companiesAct);
    record->depreciationSetting = static_cast<uint8_t>(row.depreciationSetting);
    record->businessForm = static_cast<uint8_t>(row.businessForm);
    record->selectionFirstNo = static_cast<int32_t>(row.selectionFirstNo);
    record->depreciationRounding = static_cast<uint8_t>(row.depreciationRounding);
    std::memset(record->aux, 0, sizeof record->aux);
    CopyBytes(record->aux, sizeof record->aux, row.aux);
}

// The limit is min(maxBytes, fieldSize - 1), so the terminator always fits. For example, fieldSize
// 61 and maxBytes 60 allow at most 60 bytes, cut by SjisCutLength. A zero-size field is left
// untouched.
size_t CopyText(char* field, size_t fieldSize, std::string_view text, size_t maxBytes)
{
    if (fieldSize == 0) return 0;
    size_t length = layer::SjisCutLength(text, std::min(maxBytes, fieldSize - 1));
    std::memcpy(field, text.data(), length);
    field[length] = 0;
    return length;
}

// No terminator or padding is written, so callers clear the field first.
void CopyBytes(uint8_t* field, size_t fieldSize, std::string_view bytes)
{
    std::memcpy(field, bytes.data(), std::min(fieldSize, bytes.size()));
}

int32_t StoreFailure(const std::exception& error)
{
    std::fprintf(stderr, "ledgerheart: %s\n", error.what());
    return kFailure;
}

}  // namespace ledgerheart::detail

namespace layer {

// An empty path restores the default file under the data folder.
void UseManagementDatabase(const std::filesystem::path& file)
{
    ledgerheart::detail::State().managementOverride = file;
}

std::filesystem::path ManagementDatabase()
{
    const auto& chosen = ledgerheart::detail::State().managementOverride;
    return chosen.empty() ? store::ManagementFile(DataFolder()) : chosen;
}

std::shared_ptr<store::Connection> ManagementConnection()
{
    return ledgerheart::detail::ManagementStore();
}

// The session's current_user is used when valid. A store error or an invalid value falls through
// to LEDGORA_USER, and if that is missing or invalid the answer is nullopt.
std::optional<std::string> CurrentLedgerUser()
{
    try {
        auto management = ledgerheart::detail::ManagementStore();
        auto rows = store::Select(*management, store::SessionTable(), "WHERE key = ?",
                                  std::string_view("current_user"));
        if (!rows.empty() && store::IsValidUserId(rows.front().value)) return rows.front().value;
    } catch (const store::StoreError&) {
        // No management database: only the environment can name the user.
    }
    const char* fromEnvironment = std::getenv("LEDGORA_USER");
    if (fromEnvironment != nullptr && store::IsValidUserId(fromEnvironment))
        return std::string(fromEnvironment);
    return std::nullopt;
}

// The ledger passes are forgotten, then every cached connection is dropped. Connections still held
// elsewhere stay alive, and the next Acquire opens its store anew.
void CloseLedgerStores()
{
    ledgerheart::detail::ForgetLedgerPasses();
    ledgerheart::detail::State().open.clear();
}

}  // namespace layer
