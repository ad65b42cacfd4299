// Reading dialog scripts: every kind of step, quoting, keys and errors.
#include <gtest/gtest.h>

#include <testsupport/text.h>
#include <ui/script.h>
#include <win32/message.h>
#include <win32/window.h>

namespace {

using testsupport::U8;

TEST(ParseScript, ReadsEveryKindOfStep)
{
    auto script =
        ui::ParseScript(U8(u8"# conditions of the corporation-tax run\n"
                           u8"dialog 130\n"
                           u8"set 1016 4\n"
                           u8"set 1015 \"Z:\\tmp\\a b\\out.xml\"   # a path with a blank\n"
                           u8"\n"
                           u8"click 1002\n"
                           u8"check 1021\n"
                           u8"uncheck 1021\n"
                           u8"radio 1020\n"
                           u8"key Shift+Enter\n"
                           u8"focus 1015\n"
                           u8"page 2\n"
                           u8"row 1030 3 off\n"
                           u8"rclick 1030\n"
                           u8"answer yes \"上書きしてもよろしいですか\"\n"
                           u8"answer ok\n"
                           u8"file Z:\\tmp\\out.xml\n"
                           u8"file cancel\n"
                           u8"menu 4\n"
                           u8"menu none\n"
                           u8"dialog \"事業概況書 - 集計条件\"\n"
                           u8"dialog sheet\n"));
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();
    // The script has 22 lines; the comment line and the blank line are not steps, which leaves 20.
    ASSERT_EQ(script.steps.size(), 20u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, ui::StepKind::Dialog);
    EXPECT_EQ(s[0].id, 130);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, ui::StepKind::Set);
    EXPECT_EQ(s[1].id, 1016);
    EXPECT_EQ(s[1].text, "4");
    EXPECT_EQ(s[2].text, "Z:\\tmp\\a b\\out.xml") << "backslashes stay as written";
    EXPECT_EQ(s[2].line, 4);
    EXPECT_EQ(s[3].kind, ui::StepKind::Click);
    EXPECT_EQ(s[3].line, 6);
    EXPECT_EQ(s[4].kind, ui::StepKind::Check);
    EXPECT_EQ(s[5].kind, ui::StepKind::Uncheck);
    EXPECT_EQ(s[6].kind, ui::StepKind::Radio);
    EXPECT_EQ(s[7].kind, ui::StepKind::Key);
    // "Shift+Enter" is split at the plus sign: the part before it sets only `shift`, and the last
    // part resolves like `KeyCode("Enter")`.
    EXPECT_EQ(s[7].key, VK_RETURN);
    EXPECT_TRUE(s[7].shift);
    EXPECT_FALSE(s[7].control || s[7].alt);
    EXPECT_EQ(s[8].kind, ui::StepKind::Focus);
    EXPECT_EQ(s[9].kind, ui::StepKind::Page);
    EXPECT_EQ(s[9].id, 2);
    EXPECT_EQ(s[10].kind, ui::StepKind::Row);
    EXPECT_EQ(s[10].row, 3);
    EXPECT_FALSE(s[10].on);
    EXPECT_EQ(s[11].kind, ui::StepKind::RightClick);
    // A lowercase answer word maps to the Win32 button result: "yes" gives IDYES and "ok" gives
    // IDOK, and the text to match is optional.
    EXPECT_EQ(s[12].answer, IDYES);
    EXPECT_EQ(s[12].text, "上書きしてもよろしいですか") << "texts become Shift_JIS";
    EXPECT_EQ(s[13].answer, IDOK);
    EXPECT_TRUE(s[13].text.empty());
    EXPECT_EQ(s[14].text, "Z:\\tmp\\out.xml");
    // A `file` argument other than "cancel" is a path kept as written; "cancel" leaves the text
    // unused and sets `none` instead.
    EXPECT_FALSE(s[14].none);
    EXPECT_TRUE(s[15].none);
    EXPECT_EQ(s[16].id, 4);
    EXPECT_TRUE(s[17].none);
    // A quoted argument to `dialog` selects the dialog by its caption instead of by a template id.
    EXPECT_TRUE(s[18].byCaption);
    EXPECT_EQ(s[18].text, "事業概況書 - 集計条件");
    // An unquoted word after `dialog` that is not a number leaves `id` at 0. `source` keeps the
    // line as written, which is what the transcript echoes after "step N: ".
    EXPECT_EQ(s[19].id, 0);
    EXPECT_EQ(s[19].source, "dialog sheet");
}

// Inside quotes, a doubled quote stands for one quote and the marks <LF>, <CR> and <TAB> become
// control characters. An empty pair of quotes is an empty text, not a missing argument.
TEST(ParseScript, QuotedTextsTakeDoubledQuotesAndLineBreakMarks)
{
    auto script =
        ui::ParseScript(U8(u8"set 1 \"say \"\"hi\"\"\"\nanswer ok \"。<LF><LF>アプリ\"\nset 2 \"\"\n"));
    ASSERT_TRUE(script.errors.empty());
    // Trace: the quoted body `say ""hi""` keeps `say `, turns each `""` into `"`, and the final
    // lone quote closes the text.
    EXPECT_EQ(script.steps[0].text, "say \"hi\"");
    EXPECT_EQ(script.steps[1].text, "。\n\nアプリ");
    EXPECT_EQ(script.steps[2].text, "");
}

TEST(ParseScript, ReportsEveryLineItCannotRead)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"clack 1002", "line 1: unknown step: clack"},
        {"click", "line 1: click takes 1 argument(s)"},
        {"click 1002 1003", "line 1: click takes 1 argument(s)"},
        {"click abc", "line 1: not a control id: abc"},
        {"click -3", "line 1: not a control id: -3"},
        {"set 1015 \"open", "line 1: a quoted text is not closed"},
        {"key Hyper+Enter", "line 1: not a key: Hyper+Enter"},
        {"key F13", "line 1: not a key: F13"},
        {"answer maybe", "line 1: answer takes ok, cancel, yes or no: maybe"},
        {"row 1030 1 maybe", "line 1: row takes on or off: maybe"},
        {"menu 0", "line 1: not a menu command: 0"},
        {"set 1015 \"\xF0\x9F\x98\x80\"", "line 1: text has no Shift_JIS form: \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto script = ui::ParseScript(c.line);
        EXPECT_TRUE(script.steps.empty());
        ASSERT_EQ(script.errors.size(), 1u);
        EXPECT_EQ(script.errors[0], c.error);
    }
    // One bad line does not stop parsing: the lines before and after it still become steps, and
    // numbering goes on past it. A final line ending in "\r\n" is read like one ending in "\n".
    auto mixed = ui::ParseScript("click 1\nbogus\nclick 2\r\n");
    EXPECT_EQ(mixed.steps.size(), 2u);
    EXPECT_EQ(mixed.errors, std::vector<std::string>{"line 2: unknown step: bogus"});
}

TEST(ParseScript, ToolClickNamesAButtonByItsCommandOrItsPlace)
{
    // After a `frame` line, the steps that follow belong to the frame rather than to a dialog,
    // which `IsFrameStep` reports for the positional toolclick.
    auto script = ui::ParseScript("frame\ntoolclick 279\ntoolclick at 7\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[1].kind, ui::StepKind::ToolButton);
    EXPECT_EQ(script.steps[1].id, 279);
    EXPECT_FALSE(script.steps[1].byPosition);
    EXPECT_EQ(script.steps[2].id, 7);
    EXPECT_TRUE(script.steps[2].byPosition);
    EXPECT_TRUE(ui::IsFrameStep(script.steps[2]));

    // "toolclick at" with no place treats "at" itself as a command id, which is why that message
    // names "at". Places run 0 to 255, so 256 is refused.
    const std::pair<const char*, const char*> refused[] = {
        {"toolclick", "line 1: toolclick takes a command id or at and a place"},
        {"toolclick 0", "line 1: toolclick takes a command id from 1 to 65535: 0"},
        {"toolclick at", "line 1: toolclick takes a command id from 1 to 65535: at"},
        {"toolclick at 256", "line 1: not a toolbar place from 0 to 255: 256"},
        {"toolclick near 3", "line 1: toolclick takes a command id or at and a place"},
    };
    for (const auto& [line, error] : refused) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ui::ParseScript(line).errors, std::vector<std::string>{error});
    }
}

TEST(KeyCode, NamesAndCodesMatch)
{
    struct Case {
        const char* name;
        int code;
    };
    // Names are matched without regard to case ("esc", "f4"). A single digit or letter maps to its
    // character code, uppercased ("a" gives 'A'), and an empty or unknown name such as "F0" gives
    // 0.
    const Case cases[] = {{"Enter", VK_RETURN},
                          {"esc", VK_ESCAPE},
                          {"F12", VK_F12},
                          {"f4", VK_F4},
                          {"Numpad3", VK_NUMPAD3},
                          {"3", '3'},
                          {"a", 'A'},
                          {"Tab", VK_TAB},
                          {"PageDown", VK_NEXT},
                          {"", 0},
                          {"F0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::KeyCode(c.name), c.code);
    }
    // `KeyName` writes one fixed spelling per code, so VK_ESCAPE comes back as "Esc" even though
    // "esc" was accepted.
    EXPECT_EQ(ui::KeyName(VK_F12), "F12");
    EXPECT_EQ(ui::KeyName(VK_NUMPAD3), "Numpad3");
    EXPECT_EQ(ui::KeyName(VK_ESCAPE), "Esc");
    EXPECT_EQ(ui::KeyName(0x5D), "0x5D") << "a key without a name is written in hexadecimal";
}

}  // namespace
