// ClCmnProcHpr: the data helper the main program and the link components
// share, over the selected data set: era lookups, date texts and the fiscal
// period.
//
// Errors: failures are recorded with the message manager's SetLastError
// (source "CmnProcHpr") and returned; cursor, walk and read results go
// through CheckFatalErrorWithMsg, which decides whether the user sees a
// message (no owner window in every use). A date outside the era table fails
// quietly: -1 and an empty text.
#pragma once

#include <cstdint>
#include <vector>

#include <ledgerheart/lgr_period.h>
#include <ledgerheart/set_records.h>
#include <mfc/cstring.h>
#include <mfc/wnd.h>
#include <noticedesk/msg_mgr.h>

class ClSetMgr;

// Runs `call` (of this helper) and tells whether it recorded a failure of
// the core. The era calls answer -1 alike for a date outside the era table
// (no failure: the text stays empty) and for a table that could not be
// read (recorded), which a run must not take for the former.
template <class Call>
bool RecordsReadFailure(Call&& call)
{
    ClMsgMgr::SetLastError(0, nullptr, 0);
    call();
    return layer::LastRecordedError().code != 0;
}

// Splits yyyymmdd: 0 when year, month and day are all above 0; 1 for a
// year and month only (yyyymm00); 2 for a year only (yyyy0000); -1 else.
// The calendar is not checked. Each output may be null.
int SplitDate(int32_t date, int32_t* year, int32_t* month, int32_t* day);

class ClCmnProcHpr {
public:
    // Mode 0 works on the data manager's set manager, as every caller does.
    explicit ClCmnProcHpr(int32_t mode = 0);
    virtual ~ClCmnProcHpr();
    ClCmnProcHpr(const ClCmnProcHpr&) = delete;
    ClCmnProcHpr& operator=(const ClCmnProcHpr&) = delete;

    ClSetMgr* GetSetMgr();

    // The era the date falls in (the last era beginning on or before it) and
    // the year within it: 0, or -1 (era and year untouched) before the first
    // era, above 99991231, for an empty era table or a failed walk.
    int32_t FindEra(int32_t date, StGENGOINFO* era, int32_t* eraYear);
    // The era table in first-day order, for a caller that looks up many
    // dates with one read of it: 0, or -1 (recorded, the table emptied) when
    // it cannot be read. An empty era table is 0 and an empty table.
    int32_t LoadEras(std::vector<StGENGOINFO>* table);
    // FindEra and GetEraName over a table LoadEras gave.
    static int32_t FindEra(const std::vector<StGENGOINFO>& table, int32_t date, StGENGOINFO* era,
                           int32_t* eraYear);
    static int32_t GetEraName(const std::vector<StGENGOINFO>& table, int32_t date, char* name,
                              int32_t* eraYear);
    // Styles: 0 "令和6年4月1日", 1 "R.06/04/01", 2 "2024/04/01", 3 "2024/04/01"
    // with a two-digit pad, 4 "2024年4月1日", 5 as 0 with "元" for year 1;
    // zeroPad 0 drops the padding where the style has it. Empty for another
    // style or a date outside the era table.
    CString FormatDate(int32_t date, int style, int zeroPad);
    // FormatDate over a table LoadEras gave.
    static CString FormatDate(const std::vector<StGENGOINFO>& table, int32_t date, int style, int zeroPad);

    // 0 with the era name (at least 7 bytes of buffer) and year; -1 when no
    // era is found (buffer untouched).
    int32_t GetEraName(int32_t date, char* name, int32_t* eraYear);
    // 0 and a new period object of the selected data set, which the caller
    // deletes; else the recorded -1001 (no data-set list) or -1004 (no period).
    int32_t GetPeriodObject(ClLgrPeriod** period);
    // 0 and the first and last day of the fiscal period; -1 with both 0 when
    // the period cannot be had or its read is fatal.
    int32_t GetFiscalPeriod(int32_t* firstDay, int32_t* lastDay);

    // The main program's members (mainprogram/services, not in the link
    // components): whether the depreciation option asks for the check of
    // the data selection (0 no record or option set, 1 setting byte not 1,
    // 2 option not set, -1 error), and the one-time mark of auxiliary item 7
    // (1 when its notice applies, 0 otherwise, -1 error).
    int32_t CheckDepreciationOption(const StDATAINFO* info);
    int32_t MarkDataFlag7(StDATAINFO* info);

private:
    HWND OwnerWindow() const;

    CWnd* owner_ = nullptr;
    int32_t mode_;
};
