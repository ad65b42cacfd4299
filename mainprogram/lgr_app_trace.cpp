// The trace lines written at the end of start-up: the user's environment
// and the version with its service pack.
#include "lgr_app.h"
#include "service_pack_text.h"

#include <cstring>
#include <string>

#include <ledgerheart/sys_user.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/save_mgr.h>
#include <win32/format.h>

namespace {

// Copies a fixed-size character field that may have no terminator: strnlen stops at `size`, so
// nothing past the field is read. For an 8-byte field "AB\0..." the result is "AB", and for
// "ABCDEFGH" with no terminator it is all 8 characters.
std::string Text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The first line's environment part, each value the setting of that name.
std::string EnvironmentText(const StRYKINFO& e)
{
    // The strings are held in locals so that the c_str() pointers placed in `values` stay valid
    // until FormatArgs has run.
    std::string userId = Text(e.UserID, sizeof e.UserID);
    std::string font = Text(e.Font, sizeof e.Font);
    // The 44 values must match the format's 44 conversions one for one and in order: the first two
    // are text (%s) and the rest are numbers (%d). ComboOrder[0..8] and ChoboDosaMode[0..3] are
    // printed with one-based names, so ComboOrder[0] appears as ComboOrder1.
    const layer::FormatArg values[] = {
        userId.c_str(),     font.c_str(),        e.FontStyle,          e.FontSize,
        e.WndColorOdd,      e.WndColorEven,      e.BkDesign,           e.WndStatusSave,
        e.ShowDirectMenu,   e.ShowToolBar,       e.ShowStatusBar,      e.KeyFlg00,
        e.DupCheck,         e.DenDateShokiHyoji, e.LastDenHyoji,       e.DnpyNoDupCheck,
        e.TkyShiborikomi,   e.TkyGakushu,        e.ChoboYobidashiMode, e.DenpyoNoChofukuCheckRange,
        e.ComboOrder[0],    e.ComboOrder[1],     e.ComboOrder[2],      e.ComboOrder[3],
        e.ComboOrder[4],    e.ComboOrder[5],     e.ComboOrder[6],      e.ComboOrder[7],
        e.ComboOrder[8],    e.KamokuComboType,   e.ChoboDosaMode[0],   e.ChoboDosaMode[1],
        e.ChoboDosaMode[2], e.ChoboDosaMode[3],  e.EnterkeyCopy,       e.AlertHojoKmk,
        e.DispFuncTitle,    e.ComboDispKind,     e.FuncBarStyle,       e.BackupType,
        e.AutoSaveCnt,      e.AutoSaveMyNumber,  e.CodeZeroPadding,    e.EnableOnlyDay,
    };
    // When formatting yields no value, the part is empty instead of the trace failing. The text
    // ends in a newline, so the display settings appended by the caller start a new line within
    // the same trace entry.
    return layer::FormatArgs(
               "UserID=%s Font=%s FontStyle=%d FontSize=%d WndColorOdd=%d WndColorEven=%d BkDesign=%d "
               "WndStatusSave=%d ShowDirectMenu=%d ShowToolBar=%d ShowStatusBar=%d 00KeyFlg=%d DupCheck=%d "
               "DenDateShokiHyoji=%d LastDenHyoji=%d DnpyNoDupCheck=%d TkyShiborikomi=%d TkyGakushu=%d "
               "ChoboYobidashiMode=%d DenpyoNoChofukuCheckRange=%d ComboOrder1=%d ComboOrder2=%d "
               "ComboOrder3=%d "
               "ComboOrder4=%d ComboOrder5=%d ComboOrder6=%d ComboOrder7=%d ComboOrder8=%d ComboOrder9=%d "
               "KamokuComboType=%d ChoboDosaMode1=%d ChoboDosaMode2=%d ChoboDosaMode3=%d ChoboDosaMode4=%d "
               "EnterkeyCopy=%d AlertHojoKmk=%d DispFuncTitle=%d ComboDispKind=%d FuncBarStyle=%d "
               "BackupType=%d "
               "AutoSaveCnt=%d AutoSaveMyNumber=%d CodeZeroPadding=%d EnableOnlyDay=%d\n",
               values)
        .value_or("");
}

// Each setting name carries the book kind as a suffix, so `kind` comes before every value in the
// 22 arguments. For kind 2 the text reads "DenNoHyojiJun2=<value> FuridenYoshiki2=<value> ...".
std::string BookText(int32_t kind, const StCHOBOENVINFO& c)
{
    const layer::FormatArg values[] = {
        kind, c.DenNoHyojiJun,
        kind, c.FuridenYoshiki,
        kind, c.TkySenkoNyuryoku,
        kind, c.TorihikiTekiyoHyoji,
        kind, c.KoteiType,
        kind, c.Koteibo,
        kind, c.Zandaka,
        kind, c.TaxView,
        kind, c.KmkCodeSkip,
        kind, c.PreventMiseditMode,
        kind, c.TekiyoSwkAssistUse,
    };
    return layer::FormatArgs(
               "DenNoHyojiJun%d=%d FuridenYoshiki%d=%d TkySenkoNyuryoku%d=%d TorihikiTekiyoHyoji%d=%d "
               "KoteiType%d=%d Koteibo%d=%d Zandaka%d=%d TaxView%d=%d KmkCodeSkip%d=%d "
               "PreventMiseditMode%d=%d "
               "TekiyoSwkAssistUse%d=%d\n",
               values)
        .value_or("");
}

// A saved integer setting. Any nonzero result from GetSaveData is treated as no saved value, so a
// missing or unreadable setting is traced as 0.
int32_t SavedNumber(int32_t fileType, const char* key)
{
    int32_t value = 0;
    if (ClSaveMgr::GetSaveData(fileType, key, &value, sizeof value, nullptr) != 0) value = 0;
    return value;
}

}  // namespace

// Writes nothing when the S mode is 0. Otherwise it writes two trace entries: the first holds the
// user environment and the two display settings, and the second holds the settings of book kinds 0
// to 4.
void ClLgrApp::TraceUserEnvironment()
{
    if (ClSysEnvMgr::GetSMode() == 0) return;
    // The record is zero-initialised, so any field that GetUserEnv leaves unset is traced as 0 or
    // as empty text.
    StRYKINFO environment{};
    ClSysUser user;
    user.GetUserEnv(&environment);
    // Reads key "B0000001" of save file type 2 and key "B0000002" of save file type 1; each reads
    // as 0 when it is not saved.
    std::string display = layer::FormatToString("DispModeMonthTab=%d, MonthInput=%d\n",
                                                SavedNumber(2, "B0000001"), SavedNumber(1, "B0000002"))
                              .value_or("");
    std::string first =
        layer::FormatToString("利用者環境1 %s%s", EnvironmentText(environment).c_str(), display.c_str())
            .value_or("");
    ClMsgMgr::SetTraceLog(first.c_str());
    std::string books;
    // The loop covers kinds 0 to 4 inclusive, which is five books.
    for (int32_t kind = 0; kind <= 4; ++kind) {
        // A fresh zeroed record is made for each kind, so a failed read never shows the previous
        // kind's values.
        StCHOBOENVINFO book{};
        // On a nonzero result, a "CHOT<kind>=<code>" line comes before that book's values. For
        // example, kind 3 returning -1 adds "CHOT3=-1", followed by the values the call left in
        // the zeroed record.
        if (int32_t result = user.GetChoboEnv(kind, &book); result != 0)
            books += layer::FormatToString("CHOT%d=%d\n", kind, result).value_or("");
        books += BookText(kind, book);
    }
    // All five books go into one trace entry, each on its own line.
    ClMsgMgr::SetTraceLog(layer::FormatToString("利用者環境2 %s", books.c_str()).value_or("").c_str());
}

void ClLgrApp::GetServicePackText(char* text, size_t size)
{
    ReadServicePackText(text, size);
}

void ClLgrApp::TraceVersion()
{
    // The service pack text is limited to this 256-byte buffer.
    char servicePack[256];
    GetServicePackText(servicePack, sizeof servicePack);
    std::string line =
        layer::FormatToString("Version %s %s", ClSysEnvMgr::GetAppVer(), servicePack).value_or("");
    ClMsgMgr::SetTraceLog(line.c_str());
}
