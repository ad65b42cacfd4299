// The scripted host of a test: it answers from its UTF-8 script while it
// lives, and picks lines out of its transcript.
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <win32/window.h>

using testsupport::U8;

TEST(ScriptHost, AnswersFromItsScriptAndPicksLinesOutOfItsTranscript)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host(u8"answer yes 上書き\n");
    // The host installs itself for its scope, so it is the current host until the test ends.
    ASSERT_EQ(&ui::CurrentHost(), &host);
    // This text does not hold the script's text, so the box goes unanswered and gives IDNO; the
    // next box holds it, uses step 1 and gives IDYES, which leaves no steps.
    EXPECT_EQ(MessageBoxA(HWND(), "保存しますか？", "決算書", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(HWND(), "上書きしますか？", "決算書", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(host.StepsLeft(), 0u);
    const std::string saved = U8(u8"message \"決算書\" question yesno \"保存しますか？\" -> no (unanswered)");
    const std::string replaced =
        U8(u8"message \"決算書\" question yesno \"上書きしますか？\" -> yes (step 1)");
    // Messages keeps only the lines that begin with "message ", in order; LinesHolding matches any
    // part of a line.
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{saved, replaced}));
    EXPECT_EQ(host.LinesHolding(u8"上書き"), std::vector<std::string>{replaced});
    EXPECT_TRUE(host.LinesHolding(u8"閉じる").empty());
}

TEST(ScriptSteps, ALineThatCannotBeReadFailsTheTest)
{
    // An unknown step becomes a nonfatal failure naming its line, and parsing goes on.
    EXPECT_NONFATAL_FAILURE(testsupport::ScriptSteps(u8"click 1\nclack 2\n"), "line 2: unknown step: clack");
}
