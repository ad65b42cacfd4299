// The data-set list of the management database and the selected data set.
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/dataset_tables.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

// Lists the management database's data sets, reports the selected one, and stages edits to their
// aux bytes. The Dat cursor methods forward to the base cursor, with LoadRecords serving every
// data set in data_no order. GetSelectedInfo and GetLgrPeriod read the selected data set afresh on
// each call. EditDat keeps at most one staged record per data id, and Save writes every staged aux
// value in one transaction, clearing the stage only after the commit.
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
        // The pointer is to a member buffer, so the next call overwrites what an earlier caller
        // holds.
        return &selected_;
    } catch (const std::exception& error) {
        // The failure goes through StoreFailure, but the caller sees only null, the same as when
        // nothing is selected.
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
        // On failure the unique_ptr destroys the period; on success release hands ownership to the
        // caller.
        if (result != kOk) return result;
        made->SetClosingDay(static_cast<int32_t>(selected->closingDay));
        *period = made.release();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetData::EditDat(const StDATAINFO* record)
{
    if (record == nullptr) return kBadArgument;
    std::string dataId(reinterpret_cast<const char*>(record->dataId), sizeof record->dataId);
    // Only attached data sets can be staged.
    if (int32_t result = AttachedDataSet(dataId); result != kOk) return result;
    // A later edit of the same data id replaces the earlier staged one.
    std::erase_if(staged_, [&](const StDATAINFO& staged) {
        return std::memcmp(staged.dataId, record->dataId, sizeof record->dataId) == 0;
    });
    staged_.push_back(*record);
    return kOk;
}

int32_t ClSetData::Save()
{
    // With nothing staged, Save does nothing and returns kNotReady.
    if (staged_.empty()) return kNotReady;
    try {
        auto management = ManagementStore();
        layer::store::Transaction transaction(*management);
        for (const StDATAINFO& record : staged_) {
            // Only aux is written; every other field of a staged record is ignored.
            layer::store::Statement& statement =
                management->Cached("UPDATE dataset SET aux = ?1 WHERE data_id = ?2");
            statement.BindBlob(
                1, std::string_view(reinterpret_cast<const char*>(record.aux), sizeof record.aux));
            statement.BindBlob(
                2, std::string_view(reinterpret_cast<const char*>(record.dataId), sizeof record.dataId));
            statement.Run();
        }
        // If any update throws, staged_ is kept, so Save can be called again.
        transaction.Commit();
        staged_.clear();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetData::GetILgrMode(int32_t companyNo, _ILgrSynchroMode* mode)
{
    if (mode == nullptr) return kBadArgument;
    try {
        auto management = ManagementStore();
        auto companies = layer::store::Select(*management, layer::store::CompanyTable(),
                                              "WHERE company_no = ?", static_cast<int64_t>(companyNo));
        *mode = companies.empty() ? 0 : static_cast<_ILgrSynchroMode>(companies.front().onlineMode);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
