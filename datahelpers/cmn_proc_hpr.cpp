// The shared data helper: eras, date texts and the fiscal period.
#include <datahelpers/cmn_proc_hpr.h>

#include <cstring>

#include <noticedesk/msg_mgr.h>
#include <sharedground/data_mgr.h>

namespace {

constexpr char kSource[] = "CmnProcHpr";
// The largest yyyymmdd an era lookup accepts; a date above it fails at once, before any era table
// is read.
constexpr int32_t kLastDate = 99991231;
// Recorded when the era set object or the data-set list cannot be had.
constexpr int32_t kObjectNotCreated = -1001;
constexpr int32_t kNotReady = -1004;

// Records the code and answers -1.
int32_t Failed(int32_t code, int32_t line)
{
    // The line tells apart where a failure was found; callers return this -1, not the code itself.
    ClMsgMgr::SetLastError(code, kSource, line);
    return -1;
}

// The era's name as a text of at most 6 bytes.
void CopyEraName(const StGENGOINFO& era, char* name)
{
    // The whole fixed field is copied and its last byte made the terminator, so the buffer must
    // hold sizeof era.name bytes.
    std::memcpy(name, era.name, sizeof era.name);
    name[sizeof era.name - 1] = '\0';
}

}  // namespace

int SplitDate(int32_t date, int32_t* year, int32_t* month, int32_t* day)
{
    // Plain digit arithmetic: 20240401 gives 2024, 4 and 1 and answers 0; 20240001 has a day
    // without a month and answers -1.
    int32_t y = date / 10000;
    int32_t m = (date % 10000) / 100;
    int32_t d = date % 100;
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = d;
    if (y > 0 && m > 0 && d > 0) return 0;
    if (y > 0 && m > 0) return 1;
    if (y > 0 && m <= 0 && d <= 0) return 2;
    return -1;
}

ClCmnProcHpr::ClCmnProcHpr(int32_t mode) : mode_(mode) {}

ClCmnProcHpr::~ClCmnProcHpr() = default;

HWND ClCmnProcHpr::OwnerWindow() const
{
    return owner_ ? owner_->GetSafeHwnd() : HWND();
}

ClSetMgr* ClCmnProcHpr::GetSetMgr()
{
    return ClDataMgr::Inst(nullptr)->GetSetMgr();
}

int32_t ClCmnProcHpr::LoadEras(std::vector<StGENGOINFO>* table)
{
    if (table == nullptr) return -1;
    // Cleared before any read, so on every path below the caller's table holds either nothing or
    // only this read's records.
    table->clear();
    auto* eras = dynamic_cast<ClSetGengo*>(GetSetMgr()->GetSetObject(kSetKindEras, 0));
    if (eras == nullptr) return Failed(kObjectNotCreated, __LINE__);
    // For the cursor and Ready any nonzero result fails, fatal or not; in the walk below a nonzero
    // result that is not fatal is the end of the records.
    auto failed = [&](int32_t result) {
        return ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, OwnerWindow()) != 0 || result != 0;
    };
    uint32_t cursor = 0;
    int32_t result = eras->GetCursor(&cursor);
    if (failed(result)) return Failed(result, __LINE__);
    result = eras->Ready(cursor);
    // Once the cursor is held, every exit releases it.
    if (failed(result)) {
        eras->ReleaseCursor(cursor);
        return Failed(result, __LINE__);
    }
    for (;;) {
        StGENGOINFO record{};
        result = eras->Walk(&record, cursor);
        if (ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, OwnerWindow()) != 0) {
            eras->ReleaseCursor(cursor);
            // A walk failing halfway leaves no partial table behind.
            table->clear();
            return Failed(result, __LINE__);
        }
        if (result != 0) break;
        table->push_back(record);
    }
    eras->ReleaseCursor(cursor);
    return 0;
}

int32_t ClCmnProcHpr::FindEra(const std::vector<StGENGOINFO>& table, int32_t date, StGENGOINFO* era,
                              int32_t* eraYear)
{
    if (era == nullptr || date > kLastDate) return -1;
    // The table runs in first-day order: the date's era is the last one
    // begun on or before it.
    const StGENGOINFO* found = nullptr;
    // Relies on LoadEras' first-day order and stops at the first era beginning after the date:
    // 20190430, with eras from 19890108 and 20190501, finds 平成.
    for (const StGENGOINFO& record : table) {
        if (date < record.firstDay) break;
        found = &record;
    }
    if (found == nullptr) return -1;
    *era = *found;
    // Counted in calendar years from the era's first year: 2019 - 1989 + 1 = 31 for 20190430.
    if (eraYear) *eraYear = date / 10000 - found->firstDay / 10000 + 1;
    ClMsgMgr::SetLastError(0, kSource, __LINE__);
    return 0;
}

int32_t ClCmnProcHpr::FindEra(int32_t date, StGENGOINFO* era, int32_t* eraYear)
{
    if (era == nullptr || date > kLastDate) return -1;
    // Reads the whole era table on every call; a caller with many dates loads it once and uses the
    // overload over the table.
    std::vector<StGENGOINFO> table;
    if (LoadEras(&table) != 0) return -1;
    return FindEra(table, date, era, eraYear);
}

namespace {

bool NamesTheEra(int style)
{
    return style == 0 || style == 1 || style == 5;
}

}  // namespace

CString ClCmnProcHpr::FormatDate(int32_t date, int style, int zeroPad)
{
    // Only a style that names the era reads the table.
    std::vector<StGENGOINFO> table;
    // A date above kLastDate skips the read, as the lookup over the empty table fails for it
    // anyway; a failed read gives the empty text.
    if (NamesTheEra(style) && date <= kLastDate && LoadEras(&table) != 0) return CString();
    return FormatDate(table, date, style, zeroPad);
}

CString ClCmnProcHpr::FormatDate(const std::vector<StGENGOINFO>& table, int32_t date, int style, int zeroPad)
{
    CString text;
    if (style < 0 || style > 5) return text;
    int32_t year = 0, month = 0, day = 0;
    // The split's answer is ignored: 20240000 in style 2 prints with 0 for month and day.
    SplitDate(date, &year, &month, &day);
    StGENGOINFO era{};
    // FindEra writes the era year over the calendar year, so 20240401 in style 1 prints
    // R.06/04/01.
    if (NamesTheEra(style) && FindEra(table, date, &era, &year) != 0) return text;
    // Era records are fixed fields; never read past them.
    char name[sizeof era.name + 1] = {};
    char abbrev[sizeof era.abbrev + 1] = {};
    std::memcpy(name, era.name, sizeof era.name);
    std::memcpy(abbrev, era.abbrev, sizeof era.abbrev);
    switch (style) {
        case 0:
            text.Format("%s%ld年%ld月%ld日", name, year, month, day);
            break;
        case 1:
            text.Format(zeroPad ? "%s.%02ld/%02ld/%02ld" : "%s.%ld/%ld/%ld", abbrev, year, month, day);
            break;
        case 2:
            text.Format(zeroPad ? "%ld/%02ld/%02ld" : "%ld/%ld/%ld", year, month, day);
            break;
        case 3:
            // The pad only widens: a four-digit year prints whole, so with zeroPad this matches
            // style 2.
            text.Format(zeroPad ? "%02ld/%02ld/%02ld" : "%02ld/%ld/%ld", year, month, day);
            break;
        case 4:
            text.Format("%ld年%ld月%ld日", year, month, day);
            break;
        case 5:
            // Year 1 prints as 元: 20190501 gives 令和元年5月1日.
            if (year == 1)
                text.Format("%s%s年%ld月%ld日", name, "元", month, day);
            else
                text.Format("%s%ld年%ld月%ld日", name, year, month, day);
            break;
    }
    return text;
}

int32_t ClCmnProcHpr::GetEraName(int32_t date, char* name, int32_t* eraYear)
{
    StGENGOINFO era{};
    if (name == nullptr || FindEra(date, &era, eraYear) != 0) return -1;
    CopyEraName(era, name);
    return 0;
}

int32_t ClCmnProcHpr::GetEraName(const std::vector<StGENGOINFO>& table, int32_t date, char* name,
                                 int32_t* eraYear)
{
    StGENGOINFO era{};
    if (name == nullptr || FindEra(table, date, &era, eraYear) != 0) return -1;
    CopyEraName(era, name);
    return 0;
}

int32_t ClCmnProcHpr::GetPeriodObject(ClLgrPeriod** period)
{
    auto* dataSets = dynamic_cast<ClSetData*>(ClDataMgr::Inst(nullptr)->GetSetObject(kSetKindDataSets, 1));
    if (dataSets == nullptr) return ClMsgMgr::SetLastError(kObjectNotCreated, kSource, __LINE__);
    *period = nullptr;
    dataSets->GetLgrPeriod(period);
    if (*period == nullptr) return ClMsgMgr::SetLastError(kNotReady, kSource, __LINE__);
    return 0;
}

int32_t ClCmnProcHpr::GetFiscalPeriod(int32_t* firstDay, int32_t* lastDay)
{
    if (firstDay) *firstDay = 0;
    if (lastDay) *lastDay = 0;
    ClLgrPeriod* period = nullptr;
    // Failed records the code again at this line and answers -1, whatever GetPeriodObject
    // returned.
    if (int32_t code = GetPeriodObject(&period); code != 0) return Failed(code, __LINE__);
    int32_t result = period->GetPeriod(firstDay, lastDay);
    // Success is judged by CheckFatalErrorWithMsg alone, not by result itself.
    int32_t fatal = ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, OwnerWindow());
    // The period object belongs to this call and is deleted on both paths.
    delete period;
    return fatal == 0 ? 0 : Failed(result, __LINE__);
}
