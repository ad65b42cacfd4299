// The verbs of a script, one row each: the word, the kind of step it makes
// and the reader of the words behind it. A new verb is a row and its reader.
#include <strings.h>

#include <charconv>
#include <optional>
#include <utility>

#include <win32/sjis.h>
#include <win32/window.h>

#include "script_private.h"

namespace ui {
namespace {

// The words of one line for a verb's reader, and the step it fills.
class Words {
public:
    Words(const std::vector<Token>& tokens, Step& step) : step(step), tokens_(tokens) {}

    Step& step;

    const Token& operator[](size_t at) const { return tokens_[at]; }
    // How many words follow the verb.
    size_t Arguments() const { return tokens_.size() - 1; }
    // Empty when exactly `count` words follow the verb.
    std::string Takes(size_t count) const
    {
        if (Arguments() == count) return {};
        return tokens_[0].text + " takes " + std::to_string(count) + " argument(s)";
    }
    bool Is(size_t at, const char* word) const
    {
        return !tokens_[at].quoted && strcasecmp(tokens_[at].text.c_str(), word) == 0;
    }
    // A whole number from 0 to `highest` written without quotes.
    std::optional<int> Number(size_t at, int highest) const
    {
        const Token& token = tokens_[at];
        if (token.quoted) return std::nullopt;
        int value = 0;
        const char* end = token.text.data() + token.text.size();
        auto [stop, error] = std::from_chars(token.text.data(), end, value);
        if (error != std::errc() || stop != end || value < 0 || value > highest) return std::nullopt;
        return value;
    }
    std::string Control(size_t at)
    {
        auto id = Number(at, 65535);
        if (!id) return "not a control id: " + tokens_[at].text;
        step.id = *id;
        return {};
    }
    // The step's text, in Shift_JIS.
    std::string Text(size_t at)
    {
        auto cp932 = layer::Utf8ToCp932(tokens_[at].text);
        if (!cp932) return "text has no Shift_JIS form: " + tokens_[at].text;
        step.text = *cp932;
        return {};
    }

private:
    const std::vector<Token>& tokens_;
};

// dialog 130 | dialog "caption" | dialog sheet
std::string ReadDialog(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    if (w[1].quoted) {
        w.step.byCaption = true;
        return w.Text(1);
    }
    if (w.Is(1, "sheet")) {
        w.step.id = 0;
        return {};
    }
    auto id = w.Number(1, 65535);
    if (!id) return "not a dialog id: " + w[1].text;
    w.step.id = *id;
    return {};
}

// click 1002, and the other steps that name one control
std::string ReadControl(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    return w.Control(1);
}

// set 1016 4
std::string ReadSet(Words& w)
{
    if (auto e = w.Takes(2); !e.empty()) return e;
    if (auto e = w.Control(1); !e.empty()) return e;
    return w.Text(2);
}

// key Shift+Enter
std::string ReadKey(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    return ParseKey(w[1].text, w.step) ? std::string() : "not a key: " + w[1].text;
}

// page 2
std::string ReadPage(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    auto index = w.Number(1, 255);
    if (!index) return "not a page index: " + w[1].text;
    w.step.id = *index;
    return {};
}

// row 1030 3 on|off
std::string ReadRow(Words& w)
{
    if (auto e = w.Takes(3); !e.empty()) return e;
    if (auto e = w.Control(1); !e.empty()) return e;
    auto row = w.Number(2, 1000000);
    if (!row) return "not a row index: " + w[2].text;
    w.step.row = *row;
    if (!w.Is(3, "on") && !w.Is(3, "off")) return "row takes on or off: " + w[3].text;
    w.step.on = w.Is(3, "on");
    return {};
}

// answer yes ["text the message contains"]
std::string ReadAnswer(Words& w)
{
    if (w.Arguments() != 1 && w.Arguments() != 2) return "answer takes a button and an optional text";
    const std::pair<const char*, int> answers[] = {
        {"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
    for (const auto& [word, value] : answers)
        if (w.Is(1, word)) w.step.answer = value;
    if (w.step.answer == 0) return "answer takes ok, cancel, yes or no: " + w[1].text;
    return w.Arguments() == 2 ? w.Text(2) : std::string();
}

// file Z:\out.xml | file cancel
std::string ReadFile(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    if (w.Is(1, "cancel")) {
        w.step.none = true;
        return {};
    }
    return w.Text(1);
}

// menu 3 | menu none
std::string ReadMenu(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    if (w.Is(1, "none")) {
        w.step.none = true;
        return {};
    }
    auto id = w.Number(1, 65535);
    if (!id || *id == 0) return "not a menu command: " + w[1].text;
    w.step.id = *id;
    return {};
}

// frame | close: no words
std::string ReadNothing(Words& w)
{
    return w.Takes(0);
}

// command 435 | command "帳簿>仕訳日記帳"
std::string ReadCommand(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    if (auto id = w.Number(1, 65535); id && *id > 0) {
        w.step.id = *id;
        return {};
    }
    if (w[1].text.empty() || (!w[1].quoted && w[1].text.find('>') == std::string::npos))
        return "command takes an id or a menu path (\"menu>item\"): " + w[1].text;
    w.step.byCaption = true;
    return w.Text(1);
}

// toolbar 415
std::string ReadCommandId(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    auto id = w.Number(1, 65535);
    if (!id || *id == 0) return "toolbar takes a command id from 1 to 65535: " + w[1].text;
    w.step.id = *id;
    return {};
}

// dmenu 1179: the panel's button of group x 1000 + task
std::string ReadDirectMenuButton(Words& w)
{
    if (auto e = w.Takes(1); !e.empty()) return e;
    auto number = w.Number(1, 65535);
    if (!number || *number == 0) return "dmenu takes a button number from 1 to 65535: " + w[1].text;
    w.step.id = *number;
    return {};
}

// wait file D:\go [SECONDS]
std::string ReadWait(Words& w)
{
    if (w.Arguments() != 2 && w.Arguments() != 3)
        return "wait takes file, a path and an optional number of seconds";
    if (!w.Is(1, "file")) return "wait takes file: " + w[1].text;
    w.step.seconds = 60;
    if (w.Arguments() == 3) {
        auto seconds = w.Number(3, 600);
        if (!seconds || *seconds == 0) return "not a number of seconds from 1 to 600: " + w[3].text;
        w.step.seconds = *seconds;
    }
    return w.Text(2);
}

// toolclick 279 | toolclick at 7: a mouse click on a toolbar button, named
// by its command or by its place on the bar (separators counted, from 0)
std::string ReadToolClick(Words& w)
{
    if (w.Arguments() == 2 && w.Is(1, "at")) {
        auto place = w.Number(2, 255);
        if (!place) return "not a toolbar place from 0 to 255: " + w[2].text;
        w.step.byPosition = true;
        w.step.id = *place;
        return {};
    }
    if (auto e = w.Takes(1); !e.empty()) return "toolclick takes a command id or at and a place";
    auto id = w.Number(1, 65535);
    if (!id || *id == 0) return "toolclick takes a command id from 1 to 65535: " + w[1].text;
    w.step.id = *id;
    return {};
}

struct Verb {
    const char* word;
    StepKind kind;
    std::string (*read)(Words&);
};

constexpr Verb kVerbs[] = {
    {"dialog", StepKind::Dialog, ReadDialog},
    {"set", StepKind::Set, ReadSet},
    {"click", StepKind::Click, ReadControl},
    {"check", StepKind::Check, ReadControl},
    {"uncheck", StepKind::Uncheck, ReadControl},
    {"radio", StepKind::Radio, ReadControl},
    {"key", StepKind::Key, ReadKey},
    {"focus", StepKind::Focus, ReadControl},
    {"page", StepKind::Page, ReadPage},
    {"row", StepKind::Row, ReadRow},
    {"rclick", StepKind::RightClick, ReadControl},
    {"answer", StepKind::Answer, ReadAnswer},
    {"file", StepKind::File, ReadFile},
    {"menu", StepKind::Menu, ReadMenu},
    {"frame", StepKind::Frame, ReadNothing},
    {"command", StepKind::Command, ReadCommand},
    {"close", StepKind::Close, ReadNothing},
    {"wait", StepKind::Wait, ReadWait},
    {"toolbar", StepKind::Toolbar, ReadCommandId},
    {"dmenu", StepKind::DirectMenu, ReadDirectMenuButton},
    {"sessionend", StepKind::SessionEnd, ReadNothing},
    // A toolbar button clicked with the mouse.
    {"toolclick", StepKind::ToolButton, ReadToolClick},
};

}  // namespace

std::string MakeStep(const std::vector<Token>& tokens, Step& step)
{
    Words words(tokens, step);
    for (const Verb& verb : kVerbs) {
        if (!words.Is(0, verb.word)) continue;
        step.kind = verb.kind;
        return verb.read(words);
    }
    return "unknown step: " + tokens[0].text;
}

}  // namespace ui
