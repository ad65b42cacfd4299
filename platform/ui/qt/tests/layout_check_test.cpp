// The layout checks find what a person would see wrong: a control outside
// the dialog, a text cut off.
#include "qt_test_support.h"

namespace {

using namespace qttest;

// Creates the template's dialog under a host with no steps and shows it so the layout is measured
// as shown. It returns the host's problem list, and the dialog is destroyed before the function
// returns.
std::vector<std::string> ProblemsOf(UINT templateId)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    CDialog dialog(templateId);
    EXPECT_TRUE(dialog.Create(templateId, nullptr));
    dialog.ShowWindow(SW_SHOW);
    auto problems = host->LayoutProblems(dialog.m_hWnd);
    dialog.DestroyWindow();
    return problems;
}

using LayoutChecks = QtTest;

TEST_F(LayoutChecks, PassASoundDialog)
{
    EXPECT_EQ(ProblemsOf(130), std::vector<std::string>{});
}

TEST_F(LayoutChecks, NameEachFaultOfAFaultyDialog)
{
    auto problems = ProblemsOf(kFaultyTemplate);
    auto holds = [&](const std::string& part) {
        for (const auto& problem : problems)
            if (problem.find(part) != std::string::npos) return true;
        return false;
    };
    // The trailing space keeps "control 1 " from also matching ids such as 10 or 12, and the
    // wording of a cut-text problem is left free.
    EXPECT_TRUE(holds("control 1 ")) << "the long label is cut";
    EXPECT_TRUE(holds("control 2 lies outside the client area"));
    // Exactly two problems: controls 3 and 4 of the faulty template lie inside it and must raise
    // none.
    EXPECT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
}

}  // namespace
