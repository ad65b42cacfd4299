// The consumption-tax settings of a data set.
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/tax_settings_table.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

int32_t ClSetShohizei::LoadRecords(std::vector<std::string>& records)
{
    StSHOHIZEIINFO record;
    // A record is added only when Get succeeds. Otherwise nothing is added and Get's code is
    // returned.
    int32_t result = Get(&record);
    if (result == kOk) records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
    return result;
}

int32_t ClSetShohizei::Get(StSHOHIZEIINFO* record)
{
    // The settings are read only after a working data set is known.
    if (record == nullptr) return kBadArgument;
    std::string dataId;
    if (int32_t result = WorkingDataId(&dataId); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId);
        layer::store::TaxSettingsRow row = layer::store::ReadTaxSettings(*store);
        // Zeroing first leaves every field that is not copied below at zero.
        std::memset(record, 0, sizeof *record);
        record->KazeiKubun = static_cast<uint8_t>(row.filingCategory);
        record->HasuuKubun = static_cast<uint8_t>(row.rounding);
        record->KojoHoshiki = static_cast<uint8_t>(row.creditMethod);
        record->ShuJigyoBunrui = static_cast<uint8_t>(row.mainBusiness);
        record->ZeikomiKeiri = static_cast<uint8_t>(row.taxIncluded);
        record->SumTaxFlag = static_cast<uint8_t>(row.sumTaxFlag);
        record->SumTaxValue = static_cast<int32_t>(row.sumTaxValue);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetShohizei::GetTaxRateCount()
{
    return 5;
}
