// The main frame under the Qt host: its window shows the menus, the
// toolbar's states and the panes; a menu choice, a toolbar click and the
// close box reach the frame; and one frame script gives the same commands
// and transcript under both hosts.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "frame_fixture.h"
#include "qt_test_support.h"

namespace {

using namespace qttest;

// The first visible QMainWindow among the top-level widgets, or null when there is none.
QMainWindow* ShownFrame()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(widget); frame && frame->isVisible()) return frame;
    return nullptr;
}

// The first tool button whose text matches exactly, or null.
QToolButton* Button(QMainWindow& frame, const QString& text)
{
    for (QToolButton* button : frame.findChildren<QToolButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

using QtFrame = QtTest;

TEST_F(QtFrame, ShowsMenusToolbarStatesPanesAndTheChildAndTakesAPersonsInput)
{
    FrameRun run;
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    BarsFrame* frame = run.Open();
    ASSERT_NE(frame, nullptr);
    // The button states are updated before the picture, so 501 shows greyed and 503 checked.
    frame->toolBar.UpdateButtonStates();
    ASSERT_TRUE(host->SaveFramePicture((env.tmp() / "frame.png").string()));
    QMainWindow* window = ShownFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("テスト"));

    QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
    QStringList items;
    for (QAction* item : menus[0]->menu()->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("実行(&R)\tCtrl+R"), QStringLiteral("使えない"),
                                  QStringLiteral("終わる")}));

    // Buttons are named by their menu commands; 501 greyed, 503 checked.
    QToolButton* run500 = Button(*window, QStringLiteral("実行(R)"));
    QToolButton* off501 = Button(*window, QStringLiteral("使えない"));
    QToolButton* end503 = Button(*window, QStringLiteral("終わる"));
    ASSERT_TRUE(run500 && off501 && end503);
    EXPECT_TRUE(run500->isEnabled());
    EXPECT_FALSE(off501->isEnabled());
    EXPECT_TRUE(end503->isChecked());

    QStringList panes;
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
        if (label->isVisible()) panes << label->text();
    // Only the visible labels count; the second, CAP pane shows an empty text here.
    EXPECT_EQ(panes, (QStringList{QStringLiteral("準備完了"), QString()}));

    auto* area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList()[0]->windowTitle(), QStringLiteral("テスト"));
    bool childText = false;
    for (QLabel* label : area->subWindowList()[0]->findChildren<QLabel*>())
        childText = childText || label->text() == QStringLiteral("仕訳日記帳");
    EXPECT_TRUE(childText);

    // A person clicks a toolbar button and picks a menu item; then closes.
    QTest::mouseClick(run500, Qt::LeftButton);
    // Item 2 of the File menu is 終わる, command 503.
    menus[0]->menu()->actions()[2]->trigger();
    // The toolbar click gives 500 and the menu item gives 503.
    EXPECT_EQ(run.Commands(), (std::vector<int>{500, 503}));
    window->close();
    EXPECT_EQ(host->Lines().back(), "frame closed");
    std::vector<std::string> toolbar;
    for (const std::string& line : host->Lines())
        if (line.starts_with("toolbar")) toolbar.push_back(line);
    // The layout and states come first, then the press and release of the one click.
    EXPECT_EQ(toolbar, (std::vector<std::string>{"toolbar 500 | 501 503", "toolbar 501 disabled",
                                                 "toolbar 503 checked", "toolbar 500 pressed",
                                                 "toolbar 500 released"}));
}

// Toolbar slots are 0: 500, 1: separator, 2: 501, 3: 503, so "toolclick at 3" is 503. The commands
// 501 and toolclick 501 are disabled and give nothing.
TEST_F(QtFrame, OneFrameScriptGivesTheSameCommandsAndTranscriptUnderBothHosts)
{
    const std::u8string_view script =
        u8"frame\n"
        u8"command 500\n"
        u8"command \"ファイル(F)>終わる\"\n"
        u8"command 501\n"
        u8"toolclick 500\n"
        u8"toolclick 501\n"
        u8"toolclick at 3\n"
        u8"key Ctrl+R\n"
        u8"close\n";
    ui::ScriptedHost scripted(Steps(script), "");
    std::vector<int> scriptedCommands = FrameRun().Run(scripted);
    scripted.Finish();
    auto shown = ui::qt::QtHost::ForSteps(Steps(script), true);
    std::vector<int> shownCommands = FrameRun().Run(*shown);
    shown->Finish();

    // command 500, the menu path, toolclick 500, slot 3 and Ctrl+R give 500, 503, 500, 503, 500.
    EXPECT_EQ(scriptedCommands, (std::vector<int>{500, 503, 500, 503, 500}));
    EXPECT_EQ(shownCommands, scriptedCommands);
    EXPECT_EQ(shown->Lines(), scripted.Lines());
}

}  // namespace
