// ClOutPutXML: the writer of the balance-list import file: REPORT with
// SYSTEM, BASIC and DATA, where DATA lists every kept account with its
// sub-accounts nested inside it.
//
// DATA: an account record opens a KANJYOKAMOKU (Count = its running number,
// "%4d"); one with sub-accounts stays open for them (HOJYOKAMOKU, numbered
// from 1 within the account) until its repeated record closes it. The
// repeated record is taken as such only when its code equals the open
// account's; any other account record first closes the open one, as its
// repeat would have, and is then written. A sub-account record whose account
// is not open (its account was not kept) is left out, so every end tag
// closes an element the writer opened.
//
// Errors: a section ends with 0 at its first write that fails, and the report
// with it; the REPORT end tag is still attempted, and only a complete file
// replaces the previous one (see ClXmlWriter's staging).
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <linkframework/xml_writer.h>

#include "balance_records.h"

class ClIndicator;

namespace statements::detail {

class ClOutPutXML {
public:
    ClOutPutXML();
    virtual ~ClOutPutXML();
    ClOutPutXML(const ClOutPutXML&) = delete;
    ClOutPutXML& operator=(const ClOutPutXML&) = delete;

    // Where the writing starts on the progress bar: SYSTEM takes the next
    // 100, BASIC 100 more, DATA the rest up to 1000.
    void SetProgressBase(uint16_t base);

    // The whole file at `path`: 1 when SYSTEM, BASIC and DATA were written
    // and the file now stands there, else 0 with the previous file untouched.
    int WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet);
    // Each section at depth 1: 1 written, 0 at the first failed write.
    int WriteSystem(ClXmlWriter* writer, int16_t functionId);
    int WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteData(ClXmlWriter* writer);

    // Set by the run.
    ClIndicator* progress = nullptr;
    const BalanceList* balances = nullptr;

private:
    int WriteAccount(ClXmlWriter* writer, const StKMKZANDAKA& record, int32_t number);
    int WriteSubAccount(ClXmlWriter* writer, const StKMKZANDAKA& record, int32_t number);

    uint16_t progressBase_ = 0;
    BalanceList::const_iterator position_;
};

}  // namespace statements::detail
