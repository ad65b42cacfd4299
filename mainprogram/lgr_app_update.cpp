// The application object's part of the online update and the notices: the
// update check at start-up (which may start the installer or the updater
// and end the program), the maker's notices, and, after an upgrade of
// application type 5, the upgrade record and the take-over of the old
// version's online-update settings file.
#include "lgr_app.h"
#include "online_update_steps.h"

#include <cstring>
#include <string>

#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <services/copy_grant.h>
#include <services/text_replace.h>
#include <services/uty_online_update.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/crt.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/module.h>
#include <win32/profile.h>
#include <win32/window.h>

namespace {

// The source name recorded with every error this file sets through ClMsgMgr::SetLastError.
constexpr char kSource[] = "LgrApp";
constexpr char kClinicSymbol[] = "LgrQvl";
// ReadUpgradeInfo replaces kClinicSymbol with this symbol in the record's "From" value before
// comparing that value with the base symbol.
constexpr char kClinicOldSymbol[] = "ledgoraclinic";
// The buffer size for the "To" and "From" values. GetPrivateProfileStringA cuts a longer value to
// 15 characters plus the terminator.
constexpr int32_t kSymbolSize = 16;
// An upgrade from a version number below 16 does not count as an upgrade to take over from.
constexpr int32_t kOldestTakenOver = 16;
constexpr int32_t kOldSettingsMissing = -1013;
// Both are file ids passed to ClFileMgr::GetAppFilePath.
constexpr int kUpgradeRecord = 25;
constexpr int kOnlineUpdateSettings = 26;

// Both the update check and the notices are skipped when either the S mode or the B mode is 0.
bool IsCopy()
{
    return ClSysEnvMgr::GetSMode() == 0 || ClSysEnvMgr::GetBMode() == 0;
}

bool ClinicMode()
{
    return ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClSysEnvMgr::GetLedgoraclinicMode() == 1;
}

// An empty path counts as absent, which covers the empty result of SettingsFileOf.
bool Exists(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The online-update settings file of a version: the pattern's "%s" (its
// last one) replaced by the symbol, which is not read as a format.
std::string SettingsFileOf(const char* symbol)
{
    std::string path = ClFileMgr::GetAppFilePath(kOnlineUpdateSettings, 0);
    size_t at = path.rfind("%s");
    // A pattern without "%s" gives an empty path, which Exists then reports as missing.
    if (at == std::string::npos) return "";
    return path.replace(at, 2, symbol);
}

}  // namespace

// In clinic mode the symbol is the clinic symbol plus the first two characters of the version:
// version "25.1.0" gives "LgrQvl25". Otherwise it is the version symbol.
std::string OnlineUpdateSymbol()
{
    return ClinicMode() ? std::string(kClinicSymbol) + std::string(ClSysEnvMgr::GetAppVer()).substr(0, 2)
                        : ClSysEnvMgr::GetAppVerSymbol();
}

void ShowUpdateStartFailure(int32_t result)
{
    std::string text =
        layer::FormatToString(
            "オンラインアップデートに失敗しました。\nターミナルサービスのクライアントの場合など、"
            "処理を実行する権限が無い可能性があります。\n弊社ホームページよりサービスパックを"
            "ダウンロードして、最新のプログラムを適用してください。(%ld)",
            result)
            .value_or("");
    MessageBoxA(HWND(), text.c_str(), "オンラインアップデート", MB_SETFOREGROUND | MB_ICONWARNING);
}

// Returns TRUE only when the updater was started. `exitRequest` is set when the check asked the
// user and then either found nothing to run or failed to start the updater. updateStartFailed_ is
// reset first, so it reflects only this call.
BOOL ClLgrApp::CheckOnlineUpdate(int32_t mode, BOOL* exitRequest)
{
    updateStartFailed_ = false;
    if (IsCopy()) return FALSE;
    char modulePath[261] = {};
    if (GetModuleFileNameA(HMODULE(), modulePath, sizeof modulePath) == 0) return FALSE;
    ClUtyOnlineUpdate update(HWND(), modulePath);
    std::string symbol = OnlineUpdateSymbol();
    BOOL asked = FALSE;
    if (!update.CheckUpdate(symbol.c_str(), mode, m_hMainMonitor, &asked)) {
        if (asked && exitRequest) *exitRequest = TRUE;
        return FALSE;
    }
    // Preset so that the message shows 33 if RunUpdater leaves `result` unchanged.
    int32_t result = 33;
    if (update.RunUpdater(ClSysEnvMgr::GetAppShareMemName(0), ClSysEnvMgr::GetAppMutexName(0), &result))
        return TRUE;
    ShowUpdateStartFailure(result);
    updateStartFailed_ = true;
    if (asked && exitRequest) *exitRequest = TRUE;
    return FALSE;
}

BOOL ClLgrApp::ShowNoticeInfo()
{
    if (IsCopy()) return FALSE;
    // Package mode 1 reports success without showing any notices.
    if (ClSysEnvMgr::GetAppPackageMode() == 1) return TRUE;
    char modulePath[261] = {};
    if (GetModuleFileNameA(HMODULE(), modulePath, sizeof modulePath) == 0) return FALSE;
    ClUtyOnlineUpdate update(HWND(), modulePath);
    char digits[128] = {};
    size_t used = 0;
    // The version with its dots removed, so "25.1.0" gives "2510". At most 127 characters are
    // kept, leaving room for the terminator.
    for (const char* at = ClSysEnvMgr::GetAppVer(); *at && used + 1 < sizeof digits; ++at)
        if (*at != '.') digits[used++] = *at;
    std::string symbol = ClinicMode() ? std::string(kClinicSymbol) + "25" : ClSysEnvMgr::GetAppVerSymbol();
    std::string base = ClinicMode() ? kClinicSymbol : ClSysEnvMgr::GetAppBasSymbol();
    return update.ShowNotices(symbol.c_str(), ClSysEnvMgr::GetInstallIdText(), base.c_str(), digits,
                              m_hMainMonitor);
}

// TRUE only when the record exists, its "To" equals the current version symbol, and its "From"
// starts with the base symbol with a number that is at least 16 and below To's number. For
// example, base "ABC" with From "ABC18" and To "ABC25" passes, while From "ABC15" fails. `path` is
// filled as soon as "To" matches, even if a later check fails.
BOOL ClLgrApp::ReadUpgradeInfo(char* oldSymbol, int32_t* viaOnlineUpdate, char* path)
{
    std::string file = ClFileMgr::GetAppFilePath(kUpgradeRecord, 0);
    if (!Exists(file)) return FALSE;
    char to[kSymbolSize] = {};
    GetPrivateProfileStringA("UpgradeInfo", "To", "", to, sizeof to, file.c_str());
    if (std::strcmp(to, ClSysEnvMgr::GetAppVerSymbol()) != 0) return FALSE;
    if (path) {
        path[0] = '\0';
        // `path` stays empty when the record's path is 261 characters or longer.
        if (file.size() < 261) std::strcpy(path, file.c_str());
    }
    char from[kSymbolSize] = {};
    GetPrivateProfileStringA("UpgradeInfo", "From", "", from, sizeof from, file.c_str());
    ReplaceAll(kClinicSymbol, kClinicOldSymbol, from, sizeof from);
    const char* base = ClSysEnvMgr::GetAppBasSymbol();
    size_t baseLength = std::strlen(base);
    if (std::strncmp(from, base, baseLength) != 0) return FALSE;
    int32_t fromNumber = crt::atol(from + baseLength);
    int32_t toNumber = std::strlen(to) >= baseLength ? crt::atol(to + baseLength) : 0;
    if (fromNumber >= toNumber || fromNumber < kOldestTakenOver) return FALSE;
    if (oldSymbol) std::strcpy(oldSymbol, from);
    // This only ever sets the flag to 1; the caller's initial value stands otherwise.
    if (viaOnlineUpdate && GetPrivateProfileIntA("UpgradeInfo", "ViaOnlineUpdate", 0, file.c_str()) == 1)
        *viaOnlineUpdate = 1;
    return TRUE;
}

// An existing settings file for the new version is left as it is and 0 is returned without
// recording anything. Otherwise the old file is copied without overwriting, and the copy's
// "LastCheckDate" is emptied.
int32_t ClLgrApp::TakeOverSettingsFile(const char* oldSymbol)
{
    std::string oldFile = SettingsFileOf(oldSymbol ? oldSymbol : "");
    if (!Exists(oldFile)) return ClMsgMgr::SetLastError(kOldSettingsMissing, kSource, __LINE__);
    std::string newFile = SettingsFileOf(ClSysEnvMgr::GetAppVerSymbol());
    if (Exists(newFile)) return 0;
    if (!CopyFileWithGrant(oldFile.c_str(), newFile.c_str(), TRUE))
        return ClMsgMgr::SetLastError(-1000, kSource, __LINE__);
    WritePrivateProfileStringA("Main", "LastCheckDate", "", newFile.c_str());
    return ClMsgMgr::SetLastError(0, kSource, __LINE__);
}
