// Columns of the consumption-tax settings table.
#include <ledgerheart/store/tax_settings_table.h>

namespace layer::store {

const Table<TaxSettingsRow>& TaxSettingsTable()
{
    using R = TaxSettingsRow;
    // The CHECK on id allows only the value 1, so the table holds at most one settings row.
    static const Table<R> table{
        "tax_settings",
        {IntegerColumn("id", &R::id, "PRIMARY KEY CHECK (id = 1)"),
         IntegerColumn("filing_category", &R::filingCategory), IntegerColumn("rounding", &R::rounding),
         IntegerColumn("credit_method", &R::creditMethod), IntegerColumn("main_business", &R::mainBusiness),
         IntegerColumn("tax_included", &R::taxIncluded), IntegerColumn("sum_tax_flag", &R::sumTaxFlag),
         IntegerColumn("sum_tax_value", &R::sumTaxValue)},
        "",
        {}};
    return table;
}

// Returns the stored row, or a default-constructed TaxSettingsRow when the row is missing. Callers
// therefore always receive settings, even from a store whose seed row was removed.
TaxSettingsRow ReadTaxSettings(Connection& connection)
{
    auto rows = Select(connection, TaxSettingsTable(), "WHERE id = 1");
    return rows.empty() ? TaxSettingsRow{} : rows.front();
}

}  // namespace layer::store
