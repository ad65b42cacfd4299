// Data-set database: departments (code 0 is the common/head department).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct DepartmentRow {
    int64_t code = 0;
    std::string key;  // 16 bytes
    std::string name;
    int64_t departmentClass = 0;  // 0 plain, 1 income-kind department, 2 common department
    int64_t incomeKind = 0;       // 1 and 8 business, 3 real estate, other values other
    bool operator==(const DepartmentRow&) const = default;
};

const Table<DepartmentRow>& DepartmentTable();

}  // namespace layer::store
