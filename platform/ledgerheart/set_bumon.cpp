// The department set of a data set.
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/department_table.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// Reads the data set's departments into StBUMONINFO records. FillDepartment zeroes a record and
// copies one row into it, narrowing the code to 32 bits and the class and income kind to one byte.
// LoadRecords serves all rows in code order as raw bytes for the base cursor walk. GetBmnCount
// loads them all just to count them, and GetInfoByCode reads one code straight from the store
// without a cursor. Each method works on the data set chosen by WorkingDataId.
void FillDepartment(const layer::store::DepartmentRow& row, StBUMONINFO* record)
{
    std::memset(record, 0, sizeof *record);
    CopyBytes(record->key, sizeof record->key, row.key);
    record->code = static_cast<int32_t>(row.code);
    CopyText(record->name, sizeof record->name, row.name, 40);
    record->departmentClass = static_cast<uint8_t>(row.departmentClass);
    record->incomeKind = static_cast<uint8_t>(row.incomeKind);
}

}  // namespace

int32_t ClSetBumon::LoadRecords(std::vector<std::string>& records)
{
    std::string dataId;
    if (int32_t result = WorkingDataId(&dataId); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId);
        for (const auto& row :
             layer::store::Select(*store, layer::store::DepartmentTable(), "ORDER BY code")) {
            StBUMONINFO record;
            FillDepartment(row, &record);
            records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetBumon::Walk(StBUMONINFO* record, uint32_t cursor)
{
    return WalkInto(record, sizeof *record, cursor);
}

int32_t ClSetBumon::GetBmnCount(int32_t* count, int32_t)
{
    if (count == nullptr) return kBadArgument;
    std::vector<std::string> records;
    if (int32_t result = LoadRecords(records); result != kOk) return result;
    *count = static_cast<int32_t>(records.size());
    return kOk;
}

int32_t ClSetBumon::GetInfoByCode(int32_t code, StBUMONINFO* record)
{
    if (record == nullptr) return kBadArgument;
    std::string dataId;
    if (int32_t result = WorkingDataId(&dataId); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId);
        auto rows = layer::store::Select(*store, layer::store::DepartmentTable(), "WHERE code = ?", code);
        if (rows.empty()) return kEndOfData;
        FillDepartment(rows.front(), record);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
