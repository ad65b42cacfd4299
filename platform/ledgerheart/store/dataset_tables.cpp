// Columns of the company and data-set tables.
#include <ledgerheart/store/dataset_tables.h>

namespace layer::store {

// The table description is built once, on the first call, and every caller gets the same object by
// reference. The empty string and the empty list fill the slots that other tables use for
// table-level constraints and for indexes.
const Table<CompanyRow>& CompanyTable()
{
    using R = CompanyRow;
    static const Table<R> table{
        "company",
        {IntegerColumn("company_no", &R::companyNo, "PRIMARY KEY"), BytesColumn("name", &R::name),
         IntegerColumn("number1", &R::number1), IntegerColumn("number2", &R::number2),
         IntegerColumn("online_mode", &R::onlineMode)},
        "",
        {}};
    return table;
}

// data_id must be exactly 16 bytes and unique, because DataSetFile turns those 16 bytes into the
// data set's file name. closing_day is limited to 1–31, and RefreshDerivedColumns treats 31 as
// closing at the end of the calendar month.
const Table<DataSetRow>& DataSetTable()
{
    using R = DataSetRow;
    static const Table<R> table{
        "dataset",
        {IntegerColumn("data_no", &R::dataNo, "PRIMARY KEY"),
         BytesColumn("data_id", &R::dataId, "NOT NULL UNIQUE CHECK (length(data_id) = 16)"),
         IntegerColumn("company_no", &R::companyNo), BytesColumn("name", &R::name),
         IntegerColumn("fiscal_first_day", &R::fiscalFirstDay),
         IntegerColumn("fiscal_last_day", &R::fiscalLastDay),
         IntegerColumn("closing_day", &R::closingDay, "NOT NULL CHECK (closing_day BETWEEN 1 AND 31)"),
         IntegerColumn("date_style", &R::dateStyle),
         IntegerColumn("manufacturing_cost", &R::manufacturingCost), IntegerColumn("mid_year", &R::midYear),
         IntegerColumn("intro_month", &R::introMonth), IntegerColumn("kind", &R::kind),
         IntegerColumn("companies_act", &R::companiesAct),
         IntegerColumn("depreciation_setting", &R::depreciationSetting),
         IntegerColumn("business_form", &R::businessForm),
         IntegerColumn("selection_first_no", &R::selectionFirstNo),
         IntegerColumn("depreciation_rounding", &R::depreciationRounding), BytesColumn("aux", &R::aux),
         BytesColumn("raw", &R::raw)},
        "",
        {}};
    return table;
}

}  // namespace layer::store
