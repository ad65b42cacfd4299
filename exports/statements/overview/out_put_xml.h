// ClOutPutXML: the writer of the overview import file (business code "UG16"):
// REPORT with SYSTEM, BASIC and DATA. DATA holds SYUYOUKAMOKU (the main
// amount of every main item, element named by the item's key) and
// TUKIBETUURIAGEDAKA (TUKIBETU_01..12, the calendar month of each fiscal
// month, then every monthly item's amount of each month as key + "%02d").
// Items whose key holds "-" are not written. Amounts: whole yen, empty for 0
// and outside the filing program's range (<statements/amount_text.h>).
//
// The item file guarantees the frame: item 1 first, ascending numbers, the
// last main item present. The monthly part takes the items after the last
// main item; without any, it writes only the months.
//
// Errors: a section ends with 0 at its first failed write, and the report
// with it; only a complete file replaces the previous one.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <linkframework/xml_writer.h>

#include "overview_records.h"

class ClIndicator;

namespace statements::overview {

class ClOutPutXML {
public:
    ClOutPutXML();
    virtual ~ClOutPutXML();
    ClOutPutXML(const ClOutPutXML&) = delete;
    ClOutPutXML& operator=(const ClOutPutXML&) = delete;

    // SYSTEM takes the next 100 of the progress bar from here, BASIC 100
    // more, DATA the rest up to 1000.
    void SetProgressBase(int16_t base);

    // 1 when the whole file now stands at `path`, else 0 with the previous
    // file untouched. `startMonth` is the calendar month of fiscal month 1.
    int WriteReport(const char* path, int16_t functionId, int16_t unused, int16_t startMonth,
                    const StDATAINFO* dataSet);
    int WriteSystem(ClXmlWriter* writer, int16_t functionId);
    int WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteData(ClXmlWriter* writer, int16_t startMonth);

    // Set by the run.
    ClIndicator* progress = nullptr;
    const ItemList* items = nullptr;
    int32_t newFormat = 0;

private:
    int16_t progressBase_ = 0;
};

}  // namespace statements::overview
