// ClOutPutXML: the writer of the asset-schedule import file: REPORT with
// SYSTEM, BASIC and DATA, one SISAN element per row of the schedule.
//
// The file is staged (<linkframework/xml_writer.h>): it replaces the file at
// the path only when every section was written, so a failure (a write error,
// a rounding setting the filing program has no code for) leaves the previous
// file as it was.
// Progress: the window is pulsed after every element (every SISAN in DATA);
// each section advances the main bar by 100 from the base the run sets.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <linkframework/xml_writer.h>
#include <win32/types.h>

#include "schedule_records.h"

class ClIndicator;

namespace incometax::asset {

class ClOutPutXML {
public:
    ClOutPutXML() = default;
    virtual ~ClOutPutXML() = default;
    ClOutPutXML(const ClOutPutXML&) = delete;
    ClOutPutXML& operator=(const ClOutPutXML&) = delete;

    void SetProgressBase(int16_t base) { progressBase_ = base; }

    // 1 when SYSTEM, BASIC and DATA were written and the file stands at
    // `path`; else 0 and the previous file is untouched.
    int WriteReport(const char* path, int16_t functionId, const StDATAINFO& dataSet);
    // The sections at depth 1: 1 written, 0 at the first failure.
    int WriteSystem(ClXmlWriter& writer, int16_t functionId);
    int WriteBasic(ClXmlWriter& writer, const StDATAINFO& dataSet);
    int WriteData(ClXmlWriter& writer, const StDATAINFO& dataSet);

    // Set by the run (not owned).
    ClIndicator* progress = nullptr;
    const RowList* rows = nullptr;
    HWND progressWindow{};

private:
    int16_t progressBase_ = 0;
};

// HASUU_SYOUKYAKU of a depreciation rounding setting: "3" half up, "2" up,
// "1" down; null for any other setting.
const char* RoundingCode(uint8_t setting);

}  // namespace incometax::asset
