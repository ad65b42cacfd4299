// The values saved with the consumption-tax return, and whether they still
// belong to the data set: the same fiscal period, mid-year setting, filing
// method and credit method.
#include <cstring>
#include <memory>

#include <ledgerheart/lgr_period.h>
#include <ledgerheart/save_classes.h>
#include <linkframework/core_objects.h>
#include <noticedesk/msg_mgr.h>

#include "control_krs35.h"
#include "data_set_period.h"

namespace consumptiontax {

int ClControlKRS35::ReadSavedTaxInfo(uint8_t* buffer, const StDATAINFO& data)
{
    auto save = std::make_unique<ClSaveTaxShiryo>();
    save->AttachSetMgr(core::SetManager());
    save->SetCurDataID(data.dataId);
    save->AttachOptLink(core::OptionLink());
    save->RefreshCache();
    if (buffer == nullptr) return 0;
    int32_t read = save->GetTaxSaveInfo(buffer);
    save.reset();
    if (read != 0) {
        // Nothing saved reads as zeros; a code is a store that could not be
        // read, which ends the run rather than hide the saved return.
        ClMsgMgr::SetLastError(read, "ControlKRS35", __LINE__);
        NoteReadFailure(read);
        return 0;
    }
    ClMsgMgr::SetLastError(0, "ControlKRS35", __LINE__);

    StSaveTaxInfo saved;
    std::memcpy(&saved, buffer, sizeof saved);
    if (saved.savedFirstDay == 0 || saved.savedLastDay == 0) return 0;
    int32_t status = 0;
    std::unique_ptr<ClLgrPeriod> period = SelectedPeriod(&status);
    int32_t start = 0, end = 0;
    if (period != nullptr) status = period->GetPeriod(&start, &end);
    if (status != 0) {
        NoteReadFailure(status);
        return 0;
    }

    StSHOHIZEIINFO settings{};
    GetShohizeiInfo(&settings, data);
    return saved.savedFirstDay == start && saved.savedLastDay == end &&
                   saved.midYearPlusOne == static_cast<uint8_t>(data.midYear + 1) &&
                   saved.filingMethod == (settings.KazeiKubun == 1 ? 2 : 1) &&
                   saved.creditMethod == settings.KojoHoshiki + 1
               ? 1
               : 0;
}

int ClControlKRS35::GetShohizeiInfo(StSHOHIZEIINFO* out, const StDATAINFO& data)
{
    int32_t status = core::ReadTaxSettings(out, data.dataId);
    NoteReadFailure(status);
    return status == 0 ? 1 : 0;
}

}  // namespace consumptiontax
