// Columns of the department table.
#include <ledgerheart/store/department_table.h>

namespace layer::store {

const Table<DepartmentRow>& DepartmentTable()
{
    using R = DepartmentRow;
    // code is the primary key, and dep_key must be present and unique, so no two departments can
    // share a key even when their codes differ. This table declares no table-level constraints and
    // no indexes.
    static const Table<R> table{
        "department",
        {IntegerColumn("code", &R::code, "PRIMARY KEY"), BytesColumn("dep_key", &R::key, "NOT NULL UNIQUE"),
         BytesColumn("name", &R::name), IntegerColumn("class", &R::departmentClass),
         IntegerColumn("income_kind", &R::incomeKind)},
        "",
        {}};
    return table;
}

}  // namespace layer::store
