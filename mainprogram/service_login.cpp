// The service-login settings: loaded at start-up into the environment,
// saved at exit, the password protected with the user's own key.
#include "service_login.h"

#include <cstring>

#include <ledgerheart/store_access.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/save_mgr.h>
#include <win32/private_key.h>
#include <win32/sjis.h>

namespace {

constexpr char kSource[] = "LgrApp";
// Key and file type together pick the one record that both loading and saving use in the save
// manager.
constexpr const char* kKey = "ADX00080";
constexpr int32_t kFileType = 1;

// The key's name carries the ledger user, as servicelogin-abc for user abc, so each user has a
// separate key; no user gives the bare name. The key has one byte per field byte.
std::optional<std::string> KeyOf(std::string_view ledgerUser)
{
    std::string name = "servicelogin";
    if (!ledgerUser.empty()) {
        name += '-';
        name += ledgerUser;
    }
    return layer::PrivateKey(name, kPasswordFieldSize);
}

std::string CurrentUser()
{
    auto user = layer::CurrentLedgerUser();
    return user ? *user : std::string();
}

// A text cut on a character boundary to fit a field with its NUL.
void PutText(char* field, size_t size, std::string_view text)
{
    std::memset(field, 0, size);
    // Zeroing first leaves every byte after the text NUL, and SjisCutLength keeps the copy to
    // size-1 bytes without splitting a double-byte character.
    std::memcpy(field, text.data(), layer::SjisCutLength(text, size - 1));
}

std::string GetText(const char* field, size_t size)
{
    // strnlen keeps the read inside the field even when no NUL was stored there.
    std::string_view text(field, strnlen(field, size));
    return std::string(text.substr(0, layer::SjisCutLength(text, size - 1)));
}

}  // namespace

bool ProtectPassword(std::string_view ledgerUser, std::string_view password, uint8_t* field)
{
    if (password.empty()) {
        std::memset(field, 0, kPasswordFieldSize);
        return true;
    }
    auto key = KeyOf(ledgerUser);
    if (!key) return false;
    size_t length = layer::SjisCutLength(password, kPasswordFieldSize - 1);
    std::memset(field, 0, kPasswordFieldSize);
    // The loop runs one past the text so the terminator is protected too: for abc, bytes 0 to 3
    // are written, byte 3 becoming the key's own byte, and bytes 4 to 10 stay zero.
    for (size_t i = 0; i <= length; ++i) {
        uint8_t plain = i < length ? static_cast<uint8_t>(password[i]) : 0;
        field[i] = plain ^ static_cast<uint8_t>((*key)[i]);
    }
    return true;
}

std::optional<std::string> UnprotectPassword(std::string_view ledgerUser, const uint8_t* field)
{
    bool empty = true;
    // The all-zero test comes before the key, so an empty password reads back even when no key can
    // be had.
    for (size_t i = 0; i < kPasswordFieldSize; ++i) empty = empty && field[i] == 0;
    if (empty) return std::string();
    auto key = KeyOf(ledgerUser);
    if (!key) return std::nullopt;
    std::string password;
    for (size_t i = 0; i < kPasswordFieldSize; ++i) {
        uint8_t plain = field[i] ^ static_cast<uint8_t>((*key)[i]);
        // The first byte that turns zero is the terminator; the zero bytes after it are not looked
        // at.
        if (plain == 0) return password;
        password.push_back(static_cast<char>(plain));
    }
    return std::nullopt;
}

void LoadServiceLoginSettings()
{
    StILGRSETTINGINFO record{};
    int32_t result = ClSaveMgr::GetSaveData(kFileType, kKey, &record, sizeof record, nullptr);
    if (result != 0) {
        ClMsgMgr::SetLastError(result, kSource, __LINE__);
        // Without a record the clinic type starts with the service and its login dialog on and
        // messages on except in clinic mode 1; every other type starts with the service and dialog
        // off.
        if (ClSysEnvMgr::GetAppType() == kAppTypeClinic) {
            ClSysEnvMgr::SetILgrMsgEnabled(ClSysEnvMgr::GetLedgoraclinicMode() != 1 ? 1 : 0, 0);
            ClSysEnvMgr::SetILgrEnabled(1, 0);
            ClSysEnvMgr::SetILgrLoginDlgDisp(1, 0);
        } else {
            ClSysEnvMgr::SetILgrMsgEnabled(1, 0);
            ClSysEnvMgr::SetILgrEnabled(0, 0);
            ClSysEnvMgr::SetILgrLoginDlgDisp(0, 0);
        }
    } else {
        ClSysEnvMgr::SetILgrEnabled(record.enabled, 0);
        ClSysEnvMgr::SetILgrMemberCd(GetText(record.memberCode, sizeof record.memberCode).c_str(), 0);
        ClSysEnvMgr::SetILgrUserId(GetText(record.userId, sizeof record.userId).c_str(), 0);
        // The record stores the opposite of the environment's flag; SaveServiceLoginSettings
        // inverts it back the same way.
        ClSysEnvMgr::SetILgrMsgEnabled(record.messagesOff == 0 ? 1 : 0, 0);
        // The current user's key is used, so a record saved under another ledger user reads as no
        // password.
        auto password = UnprotectPassword(CurrentUser(), record.password);
        // A field that does not read back is no password, never garbage.
        if (!password) ClMsgMgr::SetLastError(-1003, kSource, __LINE__);
        ClSysEnvMgr::SetILgrPassword(password ? password->c_str() : "", 0);
        ClSysEnvMgr::SetILgrLoginDlgDisp(record.loginDialog, 0);
        ClSysEnvMgr::SetILgrAuthBulk(record.bulkAuthentication, 0);
        ClSysEnvMgr::SetILgrNameDisp(record.showNames, 0);
        ClSysEnvMgr::SetILgrCodeDisp(record.showCodes, 0);
    }
    // These rules run after either branch, so they override both a stored record and the defaults.
    if (ClSysEnvMgr::GetSMode() == 0) ClSysEnvMgr::SetILgrEnabled(0, 0);
    if (ClSysEnvMgr::GetAppPackageStyle() == 1) {
        ClSysEnvMgr::SetILgrEnabled(0, 0);
        ClSysEnvMgr::SetILgrLoginDlgDisp(0, 0);
    }
    ClSysEnvMgr::SetILgrSettingInfoLoaded(1, 0);
}

void SaveServiceLoginSettings()
{
    StILGRSETTINGINFO record{};
    record.enabled = ClSysEnvMgr::GetILgrEnabled();
    PutText(record.memberCode, sizeof record.memberCode, ClSysEnvMgr::GetILgrMemberCd());
    PutText(record.userId, sizeof record.userId, ClSysEnvMgr::GetILgrUserId());
    record.messagesOff = ClSysEnvMgr::GetILgrMsgEnabled() == 0 ? 1 : 0;
    if (!ProtectPassword(CurrentUser(), ClSysEnvMgr::GetILgrPassword(), record.password)) {
        // Without a key the password is not kept at all.
        ClMsgMgr::SetLastError(-1000, kSource, __LINE__);
        std::memset(record.password, 0, sizeof record.password);
    }
    record.loginDialog = ClSysEnvMgr::GetILgrLoginDlgDisp();
    record.bulkAuthentication = ClSysEnvMgr::GetILgrAuthBulk();
    record.showNames = ClSysEnvMgr::GetILgrNameDisp();
    record.showCodes = ClSysEnvMgr::GetILgrCodeDisp();
    // A clinic package saves the service and its login dialog as on whatever the environment
    // holds, since loading turns both off for package style 1.
    if (ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClSysEnvMgr::GetAppPackageStyle() == 1) {
        record.savedAsClinic = 1;
        record.enabled = 1;
        record.loginDialog = 1;
    }
    // A failed save is only recorded; the caller gets no result.
    if (int32_t result = ClSaveMgr::SetSaveData(kFileType, kKey, &record, sizeof record); result != 0)
        ClMsgMgr::SetLastError(result, kSource, __LINE__);
}
