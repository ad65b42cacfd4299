// The update library's stand-in: scripted answers, recorded arguments.
#include <updategate/updategate.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>
#include <win32/library.h>
#include <win32/sjis.h>
#include <win32/window.h>

namespace updategate {

namespace {

// Null arguments are recorded as "(null)" so that the call line can still be built.
std::string Text(const char* text)
{
    return text ? text : "(null)";
}

// A null owner writes "owner=0" and a handle that is no window writes "owner=(no window)".
// Otherwise the title is cut to 63 bytes by the buffer.
std::string OwnerText(HWND owner)
{
    if (!owner) return "owner=0";
    char title[64] = {};
    if (!IsWindow(owner)) return "owner=(no window)";
    GetWindowTextA(owner, title, sizeof title);
    return std::string("owner=") + title;
}

// Takes the next scripted answer, falling back to -1, fills the result text, and records the call
// with the answer it returns.
int OnlineUpdate(HWND owner, const char* symbol, int mode, const char* moduleFolder, char* result,
                 int partnerStart, int flag)
{
    int answer = layer::NextAnswer("updategate::OnlineUpdate", -1);
    if (result) {
        // The result is emptied first, so an unset variable or a failed conversion leaves "".
        result[0] = '\0';
        const char* scripted = std::getenv("LEDGORA_UPDATEGATE_RESULT");
        // A UTF-8 value that cannot be converted to CP932 becomes empty text.
        std::string text = scripted ? layer::Utf8ToCp932(scripted).value_or("") : "";
        // The cut falls on a character boundary within 299 bytes, so no two-byte character is
        // split and the terminator still fits in the 300-byte buffer.
        text.resize(layer::SjisCutLength(text, kResultSize - 1));
        std::memcpy(result, text.c_str(), text.size() + 1);
    }
    layer::RecordCall("updategate::OnlineUpdate " + Text(symbol) + " " + std::to_string(mode) + " " +
                      Text(moduleFolder) + " " + std::to_string(partnerStart) + " " + std::to_string(flag) +
                      " " + OwnerText(owner) + " -> " + std::to_string(answer));
    return answer;
}

// Falls back to 0 once no answer is scripted.
int ZamuroNoticeInfo(const char* symbol, const char* idText, const char* baseSymbol,
                     const char* versionDigits, HWND owner)
{
    int answer = layer::NextAnswer("updategate::ZamuroNoticeInfo", 0);
    layer::RecordCall("updategate::ZamuroNoticeInfo " + Text(symbol) + " " + Text(idText) + " " +
                      Text(baseSymbol) + " " + Text(versionDigits) + " " + OwnerText(owner) + " -> " +
                      std::to_string(answer));
    return answer;
}

// Linked whole into the programs that load it, so this runs before main.
[[maybe_unused]] const bool registered = (Register(), true);

}  // namespace

// The entries are stored as FARPROC, and callers cast what GetProcAddress returns back to
// OnlineUpdateEntry or NoticeInfoEntry.
void Register()
{
    OnlineUpdateEntry online = &OnlineUpdate;
    NoticeInfoEntry notices = &ZamuroNoticeInfo;
    layer::RegisterBuiltInLibrary("updategate.dll",
                                  {{"OnlineUpdate", reinterpret_cast<FARPROC>(online)},
                                   {"ZamuroNoticeInfo", reinterpret_cast<FARPROC>(notices)}});
}

}  // namespace updategate
