// Reading scripts of the scripted dialog host: words, quoted texts, key
// names and the steps they make.
#include <ui/script.h>

#include <strings.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include <win32/message.h>
#include <win32/sjis.h>
#include <win32/window.h>

#include "text_marks.h"

namespace ui {
namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts ("" stands for one quote).
// Returns nullopt for a quote left open.
std::optional<std::vector<Token>> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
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
            token.text = ExpandMarks(token.text);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<int> Number(const Token& token, int highest)
{
    if (token.quoted) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
    if (error != std::errc() || end != token.text.data() + token.text.size() || value < 0 || value > highest)
        return std::nullopt;
    return value;
}

bool Is(const Token& token, const char* word)
{
    return !token.quoted && strcasecmp(token.text.c_str(), word) == 0;
}

struct KeyNameEntry {
    const char* name;
    int code;
};

constexpr std::array<KeyNameEntry, 20> NamedKeys = {{
    {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},     {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
    {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
    {"Home", VK_HOME},     {"End", VK_END},        {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},    {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Return", VK_RETURN}, {"Shift", VK_SHIFT},    {"Ctrl", VK_CONTROL},  {"Alt", VK_MENU},
}};

// Fills the key of a "key" step: modifiers joined by "+" before the key name.
bool ParseKey(std::string_view keyText, Step& step)
{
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
    step.key = KeyCode(keyText);
    return step.key != 0;
}

// Turns the words of one line into a step; an error text when they make none.
std::string MakeStep(const std::vector<Token>& t, Step& step)
{
    const std::string& verb = t[0].text;
    size_t n = t.size();
    auto needs = [&](size_t count) {
        return n == count ? std::string() : verb + " takes " + std::to_string(count - 1) + " argument(s)";
    };
    auto control = [&](size_t at) -> std::string {
        auto id = Number(t[at], 65535);
        if (!id) return "not a control id: " + t[at].text;
        step.id = *id;
        return {};
    };
    auto text = [&](const Token& token) -> std::string {
        auto cp932 = layer::Utf8ToCp932(token.text);
        if (!cp932) return "text has no Shift_JIS form: " + token.text;
        step.text = *cp932;
        return {};
    };

    if (Is(t[0], "dialog")) {
        step.kind = StepKind::Dialog;
        if (auto e = needs(2); !e.empty()) return e;
        if (t[1].quoted) {
            step.byCaption = true;
            return text(t[1]);
        }
        if (Is(t[1], "sheet")) {
            step.id = 0;
            return {};
        }
        auto id = Number(t[1], 65535);
        if (!id) return "not a dialog id: " + t[1].text;
        step.id = *id;
        return {};
    }
    const std::pair<const char*, StepKind> simple[] = {
        {"click", StepKind::Click}, {"check", StepKind::Check}, {"uncheck", StepKind::Uncheck},
        {"radio", StepKind::Radio}, {"focus", StepKind::Focus}, {"rclick", StepKind::RightClick}};
    for (const auto& [word, kind] : simple) {
        if (!Is(t[0], word)) continue;
        step.kind = kind;
        if (auto e = needs(2); !e.empty()) return e;
        return control(1);
    }
    if (Is(t[0], "set")) {
        step.kind = StepKind::Set;
        if (auto e = needs(3); !e.empty()) return e;
        if (auto e = control(1); !e.empty()) return e;
        return text(t[2]);
    }
    if (Is(t[0], "key")) {
        step.kind = StepKind::Key;
        if (auto e = needs(2); !e.empty()) return e;
        return ParseKey(t[1].text, step) ? std::string() : "not a key: " + t[1].text;
    }
    if (Is(t[0], "page")) {
        step.kind = StepKind::Page;
        if (auto e = needs(2); !e.empty()) return e;
        auto index = Number(t[1], 255);
        if (!index) return "not a page index: " + t[1].text;
        step.id = *index;
        return {};
    }
    if (Is(t[0], "row")) {
        step.kind = StepKind::Row;
        if (auto e = needs(4); !e.empty()) return e;
        if (auto e = control(1); !e.empty()) return e;
        auto row = Number(t[2], 1000000);
        if (!row) return "not a row index: " + t[2].text;
        step.row = *row;
        if (!Is(t[3], "on") && !Is(t[3], "off")) return "row takes on or off: " + t[3].text;
        step.on = Is(t[3], "on");
        return {};
    }
    if (Is(t[0], "answer")) {
        step.kind = StepKind::Answer;
        if (n != 2 && n != 3) return "answer takes a button and an optional text";
        const std::pair<const char*, int> answers[] = {
            {"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
        for (const auto& [word, value] : answers)
            if (Is(t[1], word)) step.answer = value;
        if (step.answer == 0) return "answer takes ok, cancel, yes or no: " + t[1].text;
        return n == 3 ? text(t[2]) : std::string();
    }
    if (Is(t[0], "file")) {
        step.kind = StepKind::File;
        if (auto e = needs(2); !e.empty()) return e;
        if (Is(t[1], "cancel")) {
            step.none = true;
            return {};
        }
        return text(t[1]);
    }
    if (Is(t[0], "menu")) {
        step.kind = StepKind::Menu;
        if (auto e = needs(2); !e.empty()) return e;
        if (Is(t[1], "none")) {
            step.none = true;
            return {};
        }
        auto id = Number(t[1], 65535);
        if (!id || *id == 0) return "not a menu command: " + t[1].text;
        step.id = *id;
        return {};
    }
    return "unknown step: " + verb;
}

}  // namespace

int KeyCode(std::string_view name)
{
    std::string key(name);
    if (key.empty()) return 0;
    for (const KeyNameEntry& entry : NamedKeys)
        if (strcasecmp(key.c_str(), entry.name) == 0) return entry.code;
    if ((key[0] == 'F' || key[0] == 'f') && key.size() >= 2 && key.size() <= 3) {
        int number = 0;
        auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), number);
        if (error == std::errc() && end == key.data() + key.size() && number >= 1 && number <= 12)
            return VK_F1 + number - 1;
    }
    if (key.size() == 7 && strncasecmp(key.c_str(), "Numpad", 6) == 0 && key[6] >= '0' && key[6] <= '9')
        return VK_NUMPAD0 + (key[6] - '0');
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0];
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key[0];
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
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(virtualKey));
    return code;
}

ParsedScript ParseScript(std::string_view utf8)
{
    ParsedScript script;
    int lineNumber = 0;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        auto tokens = Tokenize(line);
        if (!tokens) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": a quoted text is not closed");
            continue;
        }
        if (tokens->empty()) continue;
        Step step;
        step.line = lineNumber;
        std::string_view source = line;
        while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
        step.source = std::string(source);
        std::string error = MakeStep(*tokens, step);
        if (!error.empty())
            script.errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
        else
            script.steps.push_back(std::move(step));
    }
    return script;
}

ParsedScript ParseScript(std::u8string_view utf8)
{
    return ParseScript(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace ui
