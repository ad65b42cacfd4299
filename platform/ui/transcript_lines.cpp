// The words of transcript lines.
#include "transcript_lines.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include <ui/picture_file.h>
#include <win32/controls.h>
#include <win32/cursor.h>

#include "text_marks.h"

namespace ui {

// The handle's raw value written in decimal, so transcript lines name windows by number rather
// than by any pointer form.
std::string HandleText(HWND hwnd)
{
    return std::to_string(hwnd.value);
}

// Standard classes are matched in a fixed order. Only the button class is split further by style.
// Any other class name comes back unchanged as its own kind.
std::string ControlKind(const layer::WindowState& state)
{
    const std::string& c = state.className;
    if (c == WC_STATIC) return "static";
    if (c == WC_EDIT) return "edit";
    if (c == PROGRESS_CLASS) return "progress";
    if (c == WC_LISTVIEW) return "list";
    if (c == TOOLTIPS_CLASS) return "tooltip";
    if (c == WC_DIALOG) return "page";
    if (c != WC_BUTTON) return c;
    // The type bits pick the kind. Push buttons, default push buttons and every type not listed
    // here fall to "button", and ControlLines adds " default" for BS_DEFPUSHBUTTON.
    switch (state.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return "check";
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return "radio";
        case BS_GROUPBOX:
            return "group";
        default:
            return "button";
    }
}

// The error_code overload keeps a missing folder or an unreadable path from throwing, so those
// cases end as "missing". "unreadable" means the file exists but ReadBmpSize could not give a
// size.
std::string PictureWords(const std::string& image)
{
    auto file = PictureFile(image);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return "missing";
    auto size = ReadBmpSize(*file);
    if (!size) return "unreadable";
    return std::to_string(size->width) + "x" + std::to_string(size->height);
}

// The first line is the kind and id, then a kind-specific value, then state words in a fixed
// order, so equal states always give equal lines. For example, a disabled auto check box with id
// 1001, text Save and BST_CHECKED gives: check 1001 "Save" disabled checked.
std::vector<std::string> ControlLines(const layer::WindowState& s, bool focused)
{
    std::string kind = ControlKind(s);
    std::string line = kind + " " + std::to_string(s.id);
    // Progress bars show position and range instead of text, for example "progress 7 40 of 0-100".
    if (kind == "progress") {
        line += " " + std::to_string(s.position) + " of " + std::to_string(s.rangeLow) + "-" +
                std::to_string(s.rangeHigh);
    } else if (kind == "list") {
        line += " rows " + std::to_string(s.rows.size());
    } else {
        line += " " + Quote(s.text);
    }
    if (!s.enabled) line += " disabled";
    if (!s.visible) line += " hidden";
    if (kind == "check" || kind == "radio") {
        if (s.check == BST_CHECKED) line += " checked";
        if (s.check == BST_INDETERMINATE) line += " indeterminate";
    }
    if (kind == "button" && (s.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) line += " default";
    if (kind == "edit") {
        if (s.style & ES_READONLY) line += " readonly";
        if (s.style & ES_NUMBER) line += " number";
        // A limit of 0 or below writes no word.
        if (s.textLimit > 0) line += " limit " + std::to_string(s.textLimit);
    }
    if (focused) line += " focused";
    // COLORREF keeps red in the low byte, green in the next and blue in the third. A textColor of
    // 0x00FF8000 therefore writes " text-color 0,128,255".
    const std::pair<const char*, std::optional<COLORREF>> colors[] = {
        {"text", s.textColor}, {"back", s.backColor}, {"frame", s.frameColor}};
    for (const auto& [part, color] : colors)
        if (color)
            line += std::string(" ") + part + "-color " + std::to_string(*color & 0xFF) + "," +
                    std::to_string((*color >> 8) & 0xFF) + "," + std::to_string((*color >> 16) & 0xFF);

    std::vector<std::string> lines{line};
    // Lines that belong to the control above are indented by two spaces, to tell them apart from
    // the next control's own line.
    if (!s.image.empty()) lines.push_back("  picture " + Quote(s.image) + " " + PictureWords(s.image));
    if (s.icon) {
        // An icon with no system name is written as its handle value.
        std::string name = layer::SystemIconName(s.icon);
        lines.push_back("  icon " + (name.empty() ? std::to_string(s.icon.value) : name));
    }
    if (kind == "list") {
        // With LVS_EX_CHECKBOXES each row carries " on" or " off" before its cells, and rows are
        // numbered from 0: row 2 checked with cells A and B gives: row 2 on "A" "B".
        bool checkBoxes = (s.listExStyle & LVS_EX_CHECKBOXES) != 0;
        for (size_t i = 0; i < s.rows.size(); ++i) {
            std::string row = "  row " + std::to_string(i);
            if (checkBoxes) row += s.rows[i].checked ? " on" : " off";
            for (const std::string& cell : s.rows[i].cells) row.append(" ").append(Quote(cell));
            lines.push_back(row);
        }
    }
    return lines;
}

// The icon word comes from the MB_ICONMASK bits, the button word from the MB_TYPEMASK value, and
// then the modifier flags follow in a fixed order. MB_ICONWARNING|MB_YESNO gives "warning yesno".
std::string MessageBoxKind(UINT type)
{
    std::string icon;
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            icon = "error";
            break;
        case MB_ICONQUESTION:
            icon = "question";
            break;
        case MB_ICONWARNING:
            icon = "warning";
            break;
        case MB_ICONINFORMATION:
            icon = "information";
            break;
        default:
            icon = "plain";
            break;
    }
    static const char* const buttons[] = {"ok",          "okcancel", "abortretryignore",
                                          "yesnocancel", "yesno",    "retrycancel"};
    UINT kind = type & MB_TYPEMASK;
    // The table is indexed by the type value, MB_OK being 0 through MB_RETRYCANCEL being 5. A
    // higher value such as 6 writes "buttons6".
    std::string words = icon + " " + (kind < 6 ? buttons[kind] : "buttons" + std::to_string(kind));
    if (type & MB_SETFOREGROUND) words += " setforeground";
    if (type & MB_TOPMOST) words += " topmost";
    if (type & MB_SYSTEMMODAL) words += " systemmodal";
    return words;
}

// Any id not listed is written in decimal.
std::string AnswerName(int answer)
{
    switch (answer) {
        case IDOK:
            return "ok";
        case IDCANCEL:
            return "cancel";
        case IDYES:
            return "yes";
        case IDNO:
            return "no";
        case IDABORT:
            return "abort";
        case IDRETRY:
            return "retry";
        case IDIGNORE:
            return "ignore";
        default:
            return std::to_string(answer);
    }
}

// Box types the switch does not list answer false for every answer.
bool BoxHasButton(UINT type, int answer)
{
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return answer == IDOK;
        case MB_OKCANCEL:
            return answer == IDOK || answer == IDCANCEL;
        case MB_YESNO:
            return answer == IDYES || answer == IDNO;
        case MB_YESNOCANCEL:
            return answer == IDYES || answer == IDNO || answer == IDCANCEL;
        case MB_RETRYCANCEL:
            return answer == IDCANCEL;
        default:
            return false;
    }
}

// Named bits are joined with "|" in table order, and any bits left over go into one hex word.
// 0x00081004 gives "hidereadonly|filemustexist|explorer", 0x00080010 gives "explorer|0x10", and 0
// gives "none".
std::string FileDialogFlags(DWORD flags)
{
    static const std::pair<DWORD, const char*> names[] = {
        {0x00000001, "readonly"},      {0x00000002, "overwriteprompt"},  {0x00000004, "hidereadonly"},
        {0x00000008, "nochangedir"},   {0x00000200, "allowmultiselect"}, {0x00000800, "pathmustexist"},
        {0x00001000, "filemustexist"}, {0x00002000, "createprompt"},     {0x00080000, "explorer"},
        {0x00800000, "enablesizing"},
    };
    std::string words;
    DWORD known = 0;
    for (const auto& [bit, name] : names) {
        // Every table bit goes into known, set or not, so after the loop ~known masks exactly the
        // bits without a name.
        known |= bit;
        if (!(flags & bit)) continue;
        if (!words.empty()) words += "|";
        words += name;
    }
    if (flags & ~known) {
        if (!words.empty()) words += "|";
        char rest[16];
        // Sixteen bytes hold "0x", up to eight hex digits and the terminator.
        std::snprintf(rest, sizeof rest, "0x%X", static_cast<unsigned>(flags & ~known));
        words += rest;
    }
    return words.empty() ? "none" : words;
}

}  // namespace ui
