// Labels drawn in the colours the program chose for them (the parallel-link
// switch's red state line, its notice's text, back and frame colours).
#include <QLabel>

#include "qt_test_support.h"

namespace {

using namespace qttest;

using Colours = QtTest;

TEST_F(Colours, ALabelShowsTheTextBackAndFrameColoursTheProgramSet)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    ConditionDialog dialog;
    ASSERT_TRUE(dialog.Create(130));
    dialog.ShowWindow(SW_SHOW);
    HWND label = ::GetDlgItem(dialog.m_hWnd, 1005);
    ASSERT_TRUE(layer::SetControlColors(label, RGB(255, 0, 0), std::nullopt, std::nullopt));
    ASSERT_TRUE(layer::SetControlColors(label, std::nullopt, RGB(255, 255, 225), RGB(160, 160, 160)));
    ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "colours.png").string()));
    auto* shown = qobject_cast<QLabel*>(WidgetOf(label));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->styleSheet(),
              QStringLiteral("QLabel {color: #ff0000;background-color: #ffffe1;border: 1px solid #a0a0a0;}"));
    dialog.DestroyWindow();
}

}  // namespace
