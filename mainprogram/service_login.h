// The saved settings of the online-accounting service's login ("ADX00080",
// file type 1, 64 bytes) and the protection of the password in them.
//
// Protection: the password (at most 10 bytes, cut on a character boundary)
// and its terminating NUL are combined, byte by byte, with a key of 11
// random non-zero bytes that is kept for the user in a file of the settings
// folder only the user can read; no key is built into the program. An
// empty password leaves the field all zero; a protected one never is (its
// terminator's byte is the key's, never 0). A field that does not read back
// (no terminator, another key) gives no password.
// Texts: the member code (13 bytes) and the user id (10 bytes) are cut on a
// character boundary to fit their fields with a NUL. The password is never
// written to a log or trace line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#pragma pack(push, 1)
struct StILGRSETTINGINFO {
    int32_t enabled;             // 0
    char memberCode[14];         // 4
    char userId[11];             // 18
    int32_t savedAsClinic;       // 29, 1 when saved under application type 5 with package style 1
    uint8_t password[11];        // 33, protected
    int32_t loginDialog;         // 44
    int32_t messagesOff;         // 48
    int32_t bulkAuthentication;  // 52
    int32_t showNames;           // 56
    int32_t showCodes;           // 60
};
#pragma pack(pop)
static_assert(sizeof(StILGRSETTINGINFO) == 64);

inline constexpr size_t kPasswordFieldSize = 11;

// False (field untouched) when no key can be had for the user.
bool ProtectPassword(std::string_view ledgerUser, std::string_view password, uint8_t* field);
// The password of a field; "" for an all-zero field; nullopt when the field
// does not read back with the user's key.
std::optional<std::string> UnprotectPassword(std::string_view ledgerUser, const uint8_t* field);

// Start-up: the record into the environment's service-login settings (its
// defaults when it cannot be read), then the copy and package rules, then
// "loaded". Exit: the environment's settings back into the record.
void LoadServiceLoginSettings();
void SaveServiceLoginSettings();
