// The data-set list of the management database and the selected data set.
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/dataset_tables.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

ClSetData::ClSetData()
{
    std::memset(&selected_, 0, sizeof selected_);
}

int32_t ClSetData::GetDatCursor(uint32_t* cursor)
{
    return GetCursor(cursor);
}

int32_t ClSetData::ReadyDat(uint32_t cursor, int32_t)
{
    return Ready(cursor);
}

int32_t ClSetData::WalkDat(StDATAINFO* record, uint32_t cursor)
{
    return WalkInto(record, sizeof *record, cursor);
}

int32_t ClSetData::ReleaseDatCursor(uint32_t cursor)
{
    return ReleaseCursor(cursor);
}

int32_t ClSetData::LoadRecords(std::vector<std::string>& records)
{
    try {
        auto management = ManagementStore();
        for (const auto& row :
             layer::store::Select(*management, layer::store::DataSetTable(), "ORDER BY data_no")) {
            StDATAINFO record;
            FillDataInfo(row, &record);
            records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

const StDATAINFO* ClSetData::GetSelectedInfo()
{
    try {
        auto selected = SelectedDataSet();
        if (!selected) return nullptr;
        FillDataInfo(*selected, &selected_);
        return &selected_;
    } catch (const std::exception& error) {
        StoreFailure(error);
        return nullptr;
    }
}

int32_t ClSetData::GetLgrPeriod(ClLgrPeriod** period)
{
    if (period == nullptr) return kBadArgument;
    *period = nullptr;
    try {
        auto selected = SelectedDataSet();
        if (!selected) return kNotReady;
        auto made = std::make_unique<ClLgrPeriod>();
        int32_t result = made->SetPeriod(static_cast<int32_t>(selected->fiscalFirstDay),
                                         static_cast<int32_t>(selected->fiscalLastDay));
        if (result != kOk) return result;
        made->SetClosingDay(static_cast<int32_t>(selected->closingDay));
        *period = made.release();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
