// The bankfeedlib stand-in: its three entries and their registration.
#include <bankfeedlib/bankfeedlib.h>

#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>
#include <win32/library.h>

namespace bankfeedlib {
namespace {

// The version both version entries answer when no answer is scripted for them.
constexpr int kVersion = 20000;

void GetAPIVersionWm(int* version)
{
    // A null pointer gets nothing written; otherwise the next scripted answer for this entry's
    // name is written, or kVersion when none is queued.
    if (version) *version = layer::NextAnswer("bankfeedlib::GetAPIVersionWm", kVersion);
}

void GetAPIVersion(int* version)
{
    if (version) *version = layer::NextAnswer("bankfeedlib::GetAPIVersion", kVersion);
}

// Turns a 16-byte id into 32 lower-case hex digits, high half of each byte first (byte 0xA5 gives
// "a5"), so id must point to at least 16 bytes; a null id is written as "-".
std::string Hex(const unsigned char* id)
{
    if (!id) return "-";
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += digits[id[i] >> 4];
        text += digits[id[i] & 15];
    }
    return text;
}

int KCAuthSyncJump(int32_t loginParameter, const char* text1, const char* text2, int medicalMode,
                   unsigned char* id1, unsigned char* id2, unsigned char* id3)
{
    // The call is recorded with all its arguments before it answers, null texts shown as "(null)",
    // so a test can check what the program passed.
    layer::RecordCall("bankfeedlib::KCAuthSyncJump " + std::to_string(loginParameter) + " [" +
                      (text1 ? text1 : "(null)") + "] [" + (text2 ? text2 : "(null)") + "] " +
                      std::to_string(medicalMode) + " " + Hex(id1) + " " + Hex(id2) + " " + Hex(id3));
    return layer::NextAnswer("bankfeedlib::KCAuthSyncJump", 0);
}

// Registered before main, so the program finds it the first time it loads.
const bool registered = (Register(), true);

}  // namespace

void Register()
{
    // Each function is cast to its typed entry first and then to FARPROC, so the program gets back
    // the exact signature when it casts the looked-up entry to VersionEntry or SyncJumpEntry.
    layer::RegisterBuiltInLibrary(
        "bankfeedlib.dll",
        {
            {"GetAPIVersionWm", reinterpret_cast<FARPROC>(static_cast<VersionEntry>(&GetAPIVersionWm))},
            {"GetAPIVersion", reinterpret_cast<FARPROC>(static_cast<VersionEntry>(&GetAPIVersion))},
            {"KCAuthSyncJump", reinterpret_cast<FARPROC>(static_cast<SyncJumpEntry>(&KCAuthSyncJump))},
        });
}

}  // namespace bankfeedlib
