// Management database: companies and data sets. A data set's row holds the
// named fields of its 1506-byte record; `raw` keeps the bytes no column names
// and the record handed out is `raw` overlaid by the columns.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct CompanyRow {
    int64_t companyNo = 0;
    std::string name;  // Shift_JIS
    int64_t number1 = 0;
    int64_t number2 = 0;
    int64_t onlineMode = 0;
    bool operator==(const CompanyRow&) const = default;
};

struct DataSetRow {
    int64_t dataNo = 0;
    std::string dataId;  // 16 bytes, fixed at creation
    int64_t companyNo = 0;
    std::string name;  // Shift_JIS, at most 60 bytes
    int64_t fiscalFirstDay = 0;
    int64_t fiscalLastDay = 0;
    int64_t closingDay = 31;  // 1-31, 31 = month end
    int64_t dateStyle = 2;
    int64_t manufacturingCost = 0;
    int64_t midYear = 0;
    int64_t introMonth = 0;
    int64_t kind = 0;
    int64_t companiesAct = 0;
    int64_t depreciationSetting = 0;
    int64_t businessForm = 0;
    int64_t selectionFirstNo = 0;
    int64_t depreciationRounding = 0;
    std::string aux;  // 256 bytes
    std::string raw;  // 1506 bytes or empty
    bool operator==(const DataSetRow&) const = default;
};

const Table<CompanyRow>& CompanyTable();
const Table<DataSetRow>& DataSetTable();

}  // namespace layer::store
