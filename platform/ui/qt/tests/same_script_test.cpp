// One script, two hosts: replayed on the real widgets, a script gives the
// dialog the same values and the transcript the same lines as the scripted
// host gives them.
#include "qt_test_support.h"

namespace {

using namespace qttest;

struct Outcome {
    int result = 0;
    std::string start, end, path;
    int statement = -1;
    int ledger = -1;
    std::vector<bool> checkedRows;
    std::vector<std::string> lines;
};

Outcome RunScript(std::u8string_view script, bool qt)
{
    Outcome outcome;
    ConditionDialog dialog;
    std::unique_ptr<ui::ScriptedHost> scripted;
    std::unique_ptr<ui::qt::QtHost> shown;
    ui::DialogHost* host;
    if (qt)
        host = (shown = ui::qt::QtHost::ForSteps(Steps(script), true)).get();
    else
        host = (scripted = std::make_unique<ui::ScriptedHost>(Steps(script), "")).get();
    {
        ui::ScopedHost use(*host);
        outcome.result = dialog.DoModal();
    }
    if (qt) {
        shown->Finish();
        outcome.lines = shown->Lines();
    } else {
        scripted->Finish();
        outcome.lines = scripted->Lines();
    }
    outcome.start = dialog.start.GetString();
    outcome.end = dialog.end.GetString();
    outcome.path = dialog.path.GetString();
    outcome.statement = dialog.statement;
    outcome.ledger = dialog.ledger;
    outcome.checkedRows = dialog.checkedRows;
    return outcome;
}

using SameScript = QtTest;

TEST_F(SameScript, GivesTheSameValuesAndTranscriptUnderBothHosts)
{
    const std::u8string_view scripts[] = {
        // Typing, a refused month and its message box, radio, check box, a
        // list row, a path with Japanese characters, F12.
        u8"dialog 130\nset 1016 13\nkey F12\nanswer ok 誤り\nset 1016 4\nset 1000 12\nradio 1020\n"
        u8"uncheck 1021\nset 1015 D:\\出力\\kessan.xml\nrow 1030 1 on\nkey F12\n",
        // Esc, its notice unanswered.
        u8"dialog 130\nkey Esc\n",
        // No steps at all: Esc, then the notice, as a person giving up.
        u8"",
        // Letters marked with "&": a radio button, a label handing the
        // focus to the edit after it, a check box.
        u8"key Alt+M\nkey Alt+S\nset 1016 5\nkey Alt+N\nkey F12\n",
        // Steps that cannot be done, a text cut at the edit's limit, Tab.
        u8"set 1016 abc\nclick 1016\ncheck 1019\nset 1000 123\nkey Tab\nkey Shift+Tab\nset 1016 6\nkey F12\n",
        // A step for a prompt that never comes is left unused.
        u8"set 1016 7\nkey F12\nanswer yes\n",
    };
    for (std::u8string_view script : scripts) {
        SCOPED_TRACE(U8(script));
        Outcome scripted = RunScript(script, false);
        Outcome shown = RunScript(script, true);
        EXPECT_EQ(shown.result, scripted.result);
        EXPECT_EQ(shown.start, scripted.start);
        EXPECT_EQ(shown.end, scripted.end);
        EXPECT_EQ(shown.path, scripted.path);
        EXPECT_EQ(shown.statement, scripted.statement);
        EXPECT_EQ(shown.ledger, scripted.ledger);
        EXPECT_EQ(shown.lines, scripted.lines);
    }
}

TEST_F(SameScript, WorkedExampleEndsWithTheTypedValues)
{
    Outcome shown = RunScript(
        u8"set 1016 4\nset 1000 12\nradio 1020\nuncheck 1021\nset 1015 D:\\出力\\k.xml\n"
        u8"row 1030 1 on\nkey F12\n",
        true);
    EXPECT_EQ(shown.result, kExecute);
    EXPECT_EQ(shown.start, "4");
    EXPECT_EQ(shown.end, "12");
    EXPECT_EQ(shown.path, "D:\\\x8f\x6f\x97\xcd\\k.xml") << "出力 in CP932";
    EXPECT_EQ(shown.statement, 1);
    EXPECT_EQ(shown.ledger, 0);
    EXPECT_EQ(shown.checkedRows, (std::vector<bool>{false, true}));
}

}  // namespace
