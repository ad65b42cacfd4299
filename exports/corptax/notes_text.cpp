// Reading the saved notes texts: switches, display flags, body lines, and the
// unsupported-notes warning.
#include "notes_text.h"

#include <win32/crt.h>
#include <win32/window.h>

#include <cstring>
#include <string>
#include <string_view>

#include "bridge_constants.h"

namespace corptax {

namespace {

// The text from `value` up to CR, LF or the end, read as a decimal number.
int32_t NumberAt(const char* value)
{
    std::string_view rest(value);
    std::string number(rest.substr(0, rest.find_first_of("\r\n")));
    return crt::atol(number.c_str());
}

struct Entity {
    const char* text;
    char character;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};

// Each entity is undone once, left to right: a stored "&amp;lt;" is the
// user's own text "&lt;" and stays so.
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const Entity& entity : kEntities) {
                size_t length = std::strlen(entity.text);
                if (text.compare(i, length, entity.text) != 0) continue;
                out += entity.character;
                i += length;
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

struct UnsupportedNote {
    int flag;
    const char* text;
};
constexpr UnsupportedNote kUnsupportedNotes[] = {
    {32, "・会計上の見積もりに関する注記\n"}, {20, "・会計上の見積もりの変更に関する注記\n"},
    {21, "・誤謬の訂正に関する注記\n"},       {16, "・金融商品に関する注記\n"},
    {17, "・賃貸等不動産に関する注記\n"},     {33, "・収益認識に関する注記\n"},
};

}  // namespace

int32_t NotesSwitchOn(const char* settings)
{
    if (settings == nullptr) return 0;
    const char* key = std::strstr(settings, "Note=");
    if (key == nullptr) return 0;
    return NumberAt(key + 5) > 0 ? 1 : 0;
}

int32_t InputModeOn(const char* inputSettings)
{
    if (inputSettings == nullptr) return 0;
    const char* key = std::strstr(inputSettings, "InputMode");
    if (key == nullptr) return 0;
    const char* equals = std::strchr(key + 1, '=');
    if (equals == nullptr) return 0;
    return NumberAt(equals + 1) > 0 ? 1 : 0;
}

// A section's "Disp=" is looked for only up to the next section header, so a
// section without one reads as not displayed instead of taking the next
// section's switch and shifting every later one.
void ReadNoteFlags(const char* inputSettings, uint8_t* flags)
{
    if (inputSettings == nullptr || flags == nullptr) return;
    std::string_view text(inputSettings);
    size_t search = 0;
    for (int stored = 0; stored < kNoteFlagCount; ++stored) {
        size_t header = text.find("[Note_", search);
        if (header == std::string_view::npos) return;
        size_t body = header + 9 > text.size() ? text.size() : header + 9;
        size_t sectionEnd = text.find("\n[", body);
        if (sectionEnd == std::string_view::npos) sectionEnd = text.size();
        size_t key = text.find("Disp=", body);
        if (key == std::string_view::npos || key >= sectionEnd) {
            flags[stored] = 0;
            search = sectionEnd;
            continue;
        }
        size_t value = key + 5;
        if (value >= text.size()) return;
        flags[stored] = static_cast<uint8_t>(NumberAt(inputSettings + value));
        search = value;
    }
}

void UnescapeNotesText(const CString& body, CArray<CString>& lines)
{
    lines.RemoveAll();
    std::string text = Unescape(std::string_view(body.GetString(), static_cast<size_t>(body.GetLength())));
    if (text.find("\r\n") == std::string::npos) {
        if (!text.empty()) lines.Add(CString(text.c_str()));
        return;
    }
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.Add(CString(text.c_str() + start, static_cast<int>(end - start)));
        start = end + 2;
    }
}

CString UnsupportedNotesMessage(const uint8_t* flags)
{
    CString listed;
    for (const UnsupportedNote& note : kUnsupportedNotes)
        if (flags[note.flag] != 0) listed += note.text;
    if (listed.IsEmpty()) return CString();
    CString message("以下の注記は連動に対応していません。\nこれらの注記はケルミ上で手入力してください。\n\n");
    message += listed;
    message += "\nこれらの注記を除いて処理を続行します。";
    return message;
}

void WarnUnsupportedNotes(HWND owner, const uint8_t* flags)
{
    CString message = UnsupportedNotesMessage(flags);
    if (message.IsEmpty()) return;
    MessageBoxA(owner, message, kCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace corptax
