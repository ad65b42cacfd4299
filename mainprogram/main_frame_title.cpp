// The main frame's title and the caption of the direct-menu panel: the data
// set's name, its period (western or era dates), the cloud login's name and
// the company's numbers.
#include <cstring>
#include <string>
#include <string_view>

#include <folderwarden/file_mgr.h>
#include <ledgerheart/set_classes.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/save_mgr.h>
#include <win32/format.h>
#include <win32/path.h>
#include <win32/profile.h>
#include <win32/sjis.h>

#include "main_frame.h"
#include "main_frame_title.h"

namespace {

// Application file 40 is the profile that DirectMenuLoginPrefix searches for login names.
constexpr int32_t kLoginFile = 40;
constexpr int32_t kSavedFileType = 2;
// Saved-data type 2 under this key holds the flag read by CompanyNumbersShown.
constexpr const char* kCompanyDisplayKey = "F0900003";

// `text` cut on a character boundary to fit a buffer of `size` bytes.
std::string Fit(std::string_view text, size_t size)
{
    // One byte is kept back for a terminator, and the cut never splits a double-byte character:
    // with size 256 at most 255 bytes remain.
    return std::string(text.substr(0, layer::SjisCutLength(text, size - 1)));
}

// "(hh時mm分複製)": the time a copy started, hhmm.
std::string CopyMark(int32_t startUpTime)
{
    // %2ld pads the hour with a space, so 930 gives "( 9時30分複製)". A failed format gives an empty
    // mark.
    return layer::FormatToString("(%2ld時%02ld分複製)", startUpTime / 100, startUpTime % 100).value_or("");
}

// The era text of a yyyymmdd date.
std::string EraText(ClSetGengo& eras, int32_t date)
{
    StGENGODATEINFO record{};
    record.date = date;
    // Mode 3 asks the era set to fill record.text for record.date. The text is read with strnlen
    // because it may fill its array without a terminator.
    eras.GetGengo(3, &record);
    return std::string(record.text, strnlen(record.text, sizeof record.text));
}

// The company-number flag of "F0900003"; 0 when it cannot be read.
int32_t CompanyNumbersShown()
{
    char setting[8] = {};
    // Any failure to read the 8 bytes gives 0, so the numbers stay hidden.
    if (ClSaveMgr::GetSaveData(kSavedFileType, kCompanyDisplayKey, setting, sizeof setting, nullptr) != 0)
        return 0;
    int32_t flag = 0;
    // Only the first 4 of the 8 bytes form the flag; memcpy avoids an unaligned read.
    std::memcpy(&flag, setting, sizeof flag);
    return flag;
}

}  // namespace

std::string DirectMenuPeriodText(const StDATAINFO* data)
{
    // Number 0 is a data set without a period, so it has no text, as with no selection.
    if (!data || data->dataNo == 0) return "";
    const int32_t start = data->fiscalFirstDay;
    const int32_t end = data->fiscalLastDay;
    // A yyyymmdd value splits as value / 10000 for the year, value / 100 % 100 for the month and
    // value % 100 for the day.
    if (data->dateStyle == 1)
        return Fit(layer::FormatToString("%04d/%02d/%02d ～ %04d/%02d/%02d", start / 10000, start / 100 % 100,
                                         start % 100, end / 10000, end / 100 % 100, end % 100)
                       .value_or(""),
                   256);
    if (data->dateStyle != 2) return "";
    auto* eras = static_cast<ClSetGengo*>(ClDataMgr::Inst()->GetSetObject(kSetKindEras, 0));
    if (!eras) return "";
    // The era set is refreshed before both lookups, so the two dates use the same current table.
    eras->Refresh();
    return Fit(EraText(*eras, start) + " ～ " + EraText(*eras, end), 256);
}

std::string DirectMenuLoginPrefix()
{
    if (ClSysEnvMgr::GetILgrNameDisp() == 0 || ClSysEnvMgr::GetSMode() == 0) return "";
    const char* file = ClFileMgr::GetAppFilePath(kLoginFile, 0);
    if (!file || !PathFileExistsA(file)) return "";
    const char* member = ClSysEnvMgr::GetILgrMemberCd();
    const std::string code = member ? member : "";
    // Entries ID_1, ID_2, ... are read until the first empty one. The first ID equal to the member
    // code selects NAME_n under the same number, and no match gives an empty prefix.
    for (int n = 1;; ++n) {
        char id[256] = {};
        GetPrivateProfileStringA("ILgrLogin", ("ID_" + std::to_string(n)).c_str(), "", id, sizeof id, file);
        if (id[0] == '\0') return "";
        if (code != id) continue;
        char name[256] = {};
        GetPrivateProfileStringA("ILgrLogin", ("NAME_" + std::to_string(n)).c_str(), "", name, sizeof name,
                                 file);
        // The texts are arguments, never the format: a "%" in them stays.
        const std::string prefix = ClSysEnvMgr::GetILgrCodeDisp() != 0 ? "[" + code + " " + name + "] "
                                                                       : "[" + std::string(name) + "] ";
        // The prefix is cut to at most 127 bytes.
        return Fit(prefix, 128);
    }
}

std::string DirectMenuDataText(const StDATAINFO* data)
{
    if (!data) return "";
    // The name field may fill its array with no terminator, so its length is bounded before it is
    // cut to 127 bytes.
    const std::string name = Fit(std::string_view(data->name, strnlen(data->name, sizeof data->name)), 128);
    // Numbers are added only when the flag is exactly 1 and the data number is not -1. Otherwise
    // the plain cut name is returned.
    if (CompanyNumbersShown() != 1 || data->dataNo == -1) return name;
    StKAISHAINFO company{};
    ClDataMgr::GetKaishaInfo(data->companyNo, &company);
    // If formatting fails, value_or falls back to the plain name.
    return Fit(layer::FormatToString("%04d-%04d %s", static_cast<int>(company.number1),
                                     static_cast<int>(company.number2), name.c_str())
                   .value_or(name),
               128);
}

void ClMainFrame::OnUpdateFrameTitle(BOOL)
{
    // A frame without FWS_ADDTOTITLE keeps its title and the direct-menu caption untouched.
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    char dataTitle[256] = {};
    ClDataMgr::GetSelectedDataTitle(dataTitle, 1);
    const char* package = ClSysEnvMgr::GetAppPackageName();
    std::string title;
    // An S-mode copy (0) shows its copy mark with the S child's start time. A B-mode child shows
    // one only in clinic mode 1, with the B child's start time. All other cases get "package -
    // data title".
    if (ClSysEnvMgr::GetSMode() == 0)
        title = layer::FormatToString("%s%s - %s", package,
                                      CopyMark(ClSModeChildMgr::GetStartUpTime()).c_str(), dataTitle)
                    .value_or("");
    else if (ClSysEnvMgr::GetBMode() == 0 && ClSysEnvMgr::GetLedgoraclinicMode() == 1)
        title = layer::FormatToString("%s%s - %s", package,
                                      CopyMark(ClBModeChildMgr::GetStartUpTime()).c_str(), dataTitle)
                    .value_or("");
    else
        title = layer::FormatToString("%s - %s", package, dataTitle).value_or("");
    SetWindowText(title.c_str());

    auto* dataSets = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindDataSets, 0));
    const StDATAINFO* selected = dataSets ? dataSets->GetSelectedInfo() : nullptr;
    // The login prefix and data text are cut again as one caption of at most 255 bytes. The period
    // text travels separately.
    const std::string caption = Fit(DirectMenuLoginPrefix() + DirectMenuDataText(selected), 256);
    ClDMenuMgr::SetDMenu_DataInfoCaption(caption.c_str(), DirectMenuPeriodText(selected).c_str());
}
