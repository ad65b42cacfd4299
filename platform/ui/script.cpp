// Reading scripts of the scripted dialog host: lines, words, quoted texts
// and key names; script_verbs.cpp makes the steps.
#include <ui/script.h>

#include <strings.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include <win32/message.h>
#include <win32/window.h>

#include "script_private.h"
#include "text_marks.h"

namespace ui {
namespace {

// Splits a line into words and quoted texts ("" stands for one quote).
// Returns nullopt for a quote left open.
std::optional<std::vector<Token>> Tokenize(std::string_view line)
{
    // Reads the line left to right and keeps one index into it. Blanks (space, tab, carriage
    // return) only separate words and never become part of a token.
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' where a word would start ends the line as a comment. Inside quotes, or in the
        // middle of an unquoted word such as a#b, it is kept as text.
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // Inside quotes, a doubled quote stands for one quote character: "say ""hi"""
                    // gives say "hi". A single quote closes the text.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        token.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                token.text += line[i++];
            }
            if (!closed) return std::nullopt;
            // ExpandMarks is applied to quoted texts only, so an unquoted word always reaches the
            // verb readers exactly as it was written.
            token.text = ExpandMarks(token.text);
        } else {
            // An unquoted word runs to the next blank, so a quote in the middle of it, as in ab"c,
            // is kept as an ordinary character.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

struct KeyNameEntry {
    const char* name;
    int code;
};

// The table is read in both directions. KeyCode matches a name without regard to case. KeyName
// returns the first entry with the code, so VK_RETURN is written as Enter and VK_ESCAPE as Esc.
// Return and Escape are read but never written.
constexpr std::array<KeyNameEntry, 20> NamedKeys = {{
    {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},     {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
    {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
    {"Home", VK_HOME},     {"End", VK_END},        {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},    {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Return", VK_RETURN}, {"Shift", VK_SHIFT},    {"Ctrl", VK_CONTROL},  {"Alt", VK_MENU},
}};

}  // namespace

bool ParseKey(std::string_view keyText, Step& step)
{
    // Modifiers are taken from the left. Ctrl+Shift+F12 sets control, then shift, and leaves F12.
    // A '+' in the last position does not split, so Alt+ goes whole to KeyCode, which gives 0.
    while (true) {
        size_t plus = keyText.find('+');
        if (plus == std::string_view::npos || plus + 1 == keyText.size()) break;
        std::string modifier(keyText.substr(0, plus));
        if (strcasecmp(modifier.c_str(), "Shift") == 0)
            step.shift = true;
        else if (strcasecmp(modifier.c_str(), "Ctrl") == 0 || strcasecmp(modifier.c_str(), "Control") == 0)
            step.control = true;
        else if (strcasecmp(modifier.c_str(), "Alt") == 0)
            step.alt = true;
        else
            return false;
        keyText.remove_prefix(plus + 1);
    }
    // A bare modifier such as Shift is itself a key, VK_SHIFT from the table.
    step.key = KeyCode(keyText);
    return step.key != 0;
}

int KeyCode(std::string_view name)
{
    std::string key(name);
    if (key.empty()) return 0;
    for (const KeyNameEntry& entry : NamedKeys)
        if (strcasecmp(key.c_str(), entry.name) == 0) return entry.code;
    // The name must be F or f followed by one or two digits that fill the rest, with a value from
    // 1 to 12. F12 gives VK_F1 + 11, while F13, F0 and F1x fall through.
    if ((key[0] == 'F' || key[0] == 'f') && key.size() >= 2 && key.size() <= 3) {
        int number = 0;
        auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), number);
        if (error == std::errc() && end == key.data() + key.size() && number >= 1 && number <= 12)
            return VK_F1 + number - 1;
    }
    // The Numpad prefix is matched without regard to case and must have exactly one digit after
    // it: numpad7 gives VK_NUMPAD0 + 7.
    if (key.size() == 7 && strncasecmp(key.c_str(), "Numpad", 6) == 0 && key[6] >= '0' && key[6] <= '9')
        return VK_NUMPAD0 + (key[6] - '0');
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0];
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key[0];
    // A lower-case letter is folded to upper case, so m and M give the same code, 'M'.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return key[0] - 'a' + 'A';
    return 0;
}

std::string KeyName(int virtualKey)
{
    for (const KeyNameEntry& entry : NamedKeys)
        if (entry.code == virtualKey) return entry.name;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return std::string("F").append(std::to_string(virtualKey - VK_F1 + 1));
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return "Numpad" + std::to_string(virtualKey - VK_NUMPAD0);
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    // Any code without a name is written in hex, for example 0xBA. KeyCode does not read this form
    // back.
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(virtualKey));
    return code;
}

ParsedScript ParseScript(std::string_view utf8)
{
    ParsedScript script;
    int lineNumber = 0;
    bool atFrame = false;   // below a frame line, until a dialog line
    bool atDialog = false;  // a dialog line came, and no frame line since
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        // When the last line has no newline, find returns npos and the rest of the text is used
        // up, which ends the loop.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        ++lineNumber;
        // A UTF-8 byte order mark is dropped from the first line only.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        auto tokens = Tokenize(line);
        // A bad line is recorded and skipped, and reading goes on, so every bad line in the script
        // is reported, not only the first.
        if (!tokens) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": a quoted text is not closed");
            continue;
        }
        // Blank lines and comment-only lines make no step, but they still count, so the numbers in
        // error messages and the transcript match the file.
        if (tokens->empty()) continue;
        Step step;
        step.line = lineNumber;
        std::string_view source = line;
        while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
        step.source = std::string(source);
        std::string error = MakeStep(*tokens, step);
        if (!error.empty()) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
            continue;
        }
        if (step.kind == StepKind::Frame) atFrame = true;
        if (step.kind == StepKind::Dialog) {
            atFrame = false;
            atDialog = true;
        }
        // Example: frame, key F5, dialog 130, key F12. F5 is marked atFrame and goes to the frame.
        // The dialog line clears atFrame, so F12 goes to the dialog.
        step.atFrame = atFrame && step.kind == StepKind::Key;
        // A wait step counts as the dialog's only after a dialog line and before any later frame
        // line. Any other wait step belongs to the frame (see IsFrameStep).
        step.inDialog = atDialog && !atFrame && step.kind == StepKind::Wait;
        script.steps.push_back(std::move(step));
    }
    return script;
}

bool IsFrameStep(const Step& step)
{
    // RunModal leaves the steps this returns true for in place for the frame. Wait and Key depend
    // on the flags that ParseScript set from where they stand in the script.
    switch (step.kind) {
        case StepKind::Frame:
        case StepKind::Command:
        case StepKind::Close:
        case StepKind::Toolbar:
        case StepKind::DirectMenu:
        case StepKind::ToolButton:
        case StepKind::SessionEnd:
            return true;
        case StepKind::Wait:
            return !step.inDialog;
        case StepKind::Key:
            return step.atFrame;
        default:
            return false;
    }
}

ParsedScript ParseScript(std::u8string_view utf8)
{
    return ParseScript(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace ui
