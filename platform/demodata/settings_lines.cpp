// A data set's own settings in a description: the one-value fields of its
// record, its id, fiscal year, auxiliary items, raw bytes and tax settings.
#include <ledgerheart/fiscal_calendar.h>

#include "demodata_private.h"

namespace demodata::detail {

namespace {

// Size of the raw data-set record, allocated zero-filled by the first raw line.
constexpr size_t kDataRecord = 1506;

void DataId(const Line& line, const std::vector<DataSet>& all, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {});
    dataSet.info.dataId = ParseHexBytes(line.number, Need(line, positional, 0, "the id").value, 16);
    // all includes this data set itself, so the address comparison skips it.
    for (const auto& other : all)
        if (&other != &dataSet && other.info.dataId == dataSet.info.dataId)
            Fail(line.number, "two data sets have the same id");
}

void FiscalYear(const Line& line, DataSetState& state)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {});
    DataSet& dataSet = *state.dataSet;
    // Fails once any entry line of this data set has been read.
    if (!dataSet.entries.empty()) Fail(line.number, "the fiscal year must come before the entries");
    int64_t first = ParseDate(line.number, Need(line, positional, 0, "the first day").value);
    int64_t last = ParseDate(line.number, Need(line, positional, 1, "the last day").value);
    // The dates are narrowed to int32_t for the calendar check.
    if (!layer::FiscalCalendar::IsValidPeriod(static_cast<int32_t>(first), static_cast<int32_t>(last)))
        Fail(line.number, "a fiscal year runs forward and lasts at most one year");
    dataSet.info.fiscalFirstDay = first;
    dataSet.info.fiscalLastDay = last;
    // The closing day follows the last day unless a closing-day line came earlier. A closing-day
    // line coming later overwrites it, so an explicit closing day wins in either order.
    if (!state.closingDaySet)
        dataSet.info.closingDay = layer::FiscalCalendar::ClosingDayOf(static_cast<int32_t>(last));
}

void Aux(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {});
    int64_t key = ParseInteger(line.number, Need(line, positional, 0, "the item key").value);
    int64_t value = ParseInteger(line.number, Need(line, positional, 1, "the value").value);
    // Item keys of the auxiliary area: 1-4 one byte each at key - 1, 5 and
    // 6 four bytes at 4 and 8, 7-31 one byte at key + 5.
    size_t offset, width = 1;
    // Key 3 writes one byte at offset 2, key 5 four bytes at 4 to 7, key 7 one byte at 12 and key
    // 31 one byte at 36. All of these fall inside the 256-byte area StartDataSet allocates.
    if (key >= 1 && key <= 4)
        offset = static_cast<size_t>(key - 1);
    else if (key == 5)
        offset = 4, width = 4;
    else if (key == 6)
        offset = 8, width = 4;
    else if (key >= 7 && key <= 31)
        offset = static_cast<size_t>(key + 5);
    else
        Fail(line.number, "auxiliary item keys are 1-31");
    // The value is written little-endian in width bytes; a later aux line with the same key
    // overwrites it.
    PutLittleEndian(dataSet.info.aux, offset, value, width);
}

void Raw(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 0, options, {});
    // Later raw lines write into the same buffer, so their fields accumulate.
    if (dataSet.info.raw.empty()) dataSet.info.raw.assign(kDataRecord, '\0');
    ApplyFields(line, options, dataSet.info.raw);
}

void Tax(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    // "tax none": books whose store lacks the table of tax settings, as a
    // damaged store does.
    if (!positional.empty() && positional.front()->value == "none" && !positional.front()->quoted) {
        NoMore(line, positional, 1, options, {});
        NoFields(line, options);
        dataSet.taxTable = false;
        return;
    }
    NoMore(line, positional, 0, options,
           {"filing", "rounding", "credit-method", "main-business", "included", "sum-flag", "sum-value"});
    NoFields(line, options);
    // Only keys that are given change the row, so several tax lines accumulate, and the range
    // checks below see the combined values.
    auto take = [&](const char* key, int64_t& target) {
        if (options.values.count(key)) target = ParseInteger(line.number, options.values[key]);
    };
    store::TaxSettingsRow& tax = dataSet.tax;
    take("filing", tax.filingCategory);
    take("rounding", tax.rounding);
    take("credit-method", tax.creditMethod);
    take("main-business", tax.mainBusiness);
    take("included", tax.taxIncluded);
    take("sum-flag", tax.sumTaxFlag);
    take("sum-value", tax.sumTaxValue);
    if (tax.filingCategory < 0 || tax.filingCategory > 2) Fail(line.number, "filing= is 0, 1 or 2");
    if (tax.mainBusiness < 0 || tax.mainBusiness > 6) Fail(line.number, "main-business= is 0-6");
}

// "KEYWORD VALUE" settings that fill one field of the data set's record.
bool NumberSetting(const Line& line, DataSetState& state)
{
    // Each keyword maps to the DataSetRow member it sets. A keyword not in the map returns false
    // before any parsing, so SettingLine can try its own keywords.
    static const std::map<std::string, int64_t store::DataSetRow::*> numbers = {
        {"company-no", &store::DataSetRow::companyNo},
        {"closing-day", &store::DataSetRow::closingDay},
        {"date-style", &store::DataSetRow::dateStyle},
        {"kind", &store::DataSetRow::kind},
        {"companies-act", &store::DataSetRow::companiesAct},
        {"mid-year", &store::DataSetRow::midYear},
        {"intro-month", &store::DataSetRow::introMonth},
        {"manufacturing-cost", &store::DataSetRow::manufacturingCost},
        {"business-form", &store::DataSetRow::businessForm},
        {"first-no", &store::DataSetRow::selectionFirstNo},
        {"depreciation-setting", &store::DataSetRow::depreciationSetting},
        {"depreciation-rounding", &store::DataSetRow::depreciationRounding}};
    const std::string& word = line.tokens.front().value;
    auto found = numbers.find(word);
    if (found == numbers.end()) return false;
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {});
    NoFields(line, options);
    int64_t value = ParseInteger(line.number, Need(line, positional, 0, "the value").value);
    if (word == "closing-day") {
        // The closing day must be 1-31. closingDaySet stops a later fiscal-year line from
        // replacing the explicit day.
        if (value < 1 || value > 31) Fail(line.number, "the closing day is 1-31");
        state.closingDaySet = true;
    }
    // The kind set here is what AssetLine reads when it picks the register type.
    state.dataSet->info.*(found->second) = value;
    return true;
}

}  // namespace

// Returns true when the line was a setting and has been handled; false sends it on to the handler
// map in DataSetLine.
bool SettingLine(const Line& line, const std::vector<DataSet>& all, DataSetState& state)
{
    if (NumberSetting(line, state)) return true;
    const std::string& word = line.tokens.front().value;
    DataSet& dataSet = *state.dataSet;
    if (word == "id")
        DataId(line, all, dataSet);
    else if (word == "fiscal-year")
        FiscalYear(line, state);
    else if (word == "aux")
        Aux(line, dataSet);
    else if (word == "raw")
        Raw(line, dataSet);
    else if (word == "tax")
        Tax(line, dataSet);
    else
        return false;
    return true;
}

}  // namespace demodata::detail
