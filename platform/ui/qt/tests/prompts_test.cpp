// Property sheets, pop-up menus, the file dialog and progress windows under
// the Qt host, replayed from scripts or watched as a person sees them.
#include <QApplication>
#include <QProgressBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>

#include "../controls.h"
#include "qt_test_support.h"

namespace {

using namespace qttest;

using Prompts = QtTest;

TEST_F(Prompts, SheetPagesAreTabsAndGetTheirControlsWhenFirstShown)
{
    // The script sets 1101 on the first page, switches to page 1, sets 1201 there and presses
    // Enter; page two's edit takes text only if its controls were made when it was first shown.
    auto host = ui::qt::QtHost::ForSteps(
        Steps(u8"dialog sheet\nset 1101 一\npage 1\nset 1201 二\nkey Enter\n"), true);
    ui::ScopedHost use(*host);
    TextPage one(140, 1101), two(141, 1201);
    CPropertySheet sheet(Sjis(u8"事業概況書 - 集計条件").c_str());
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(std::string(one.text.GetString()), Sjis(u8"一"));
    EXPECT_EQ(std::string(two.text.GetString()), Sjis(u8"二"));
    // Every transcript line is checked, so a step the host reports as not done anywhere fails the
    // test.
    for (const std::string& line : host->Lines()) EXPECT_EQ(line.find("not done"), std::string::npos) << line;
}

TEST_F(Prompts, SheetTabsNameEveryPageBeforeItIsMade)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    TextPage one(140, 1101), two(141, 1201);
    CPropertySheet sheet(Sjis(u8"事業概況書 - 集計条件").c_str());
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    QStringList names;
    QTimer::singleShot(0, [&] {
        // The tab names are the captions of templates 140 and 141, and they are read before page
        // two has a window.
        auto* bar = QApplication::activeModalWidget()->findChild<QTabBar*>();
        ASSERT_TRUE(bar);
        for (int i = 0; i < bar->count(); ++i) names << bar->tabText(i);
        EXPECT_FALSE(two.m_hWnd) << "the second page is made when first shown";
        // Clicking the centre of tab 1 shows page two, and its window must exist from then on.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(two.m_hWnd);
        QWidget* window = QApplication::activeModalWidget();
        // Esc goes to the focused widget, or the window when none has focus, and the sheet ends
        // with IDCANCEL.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(names, (QStringList{u"集計条件"_qs, u"出力項目"_qs}));
}

TEST_F(Prompts, PopupMenusAnswerTheChosenCommandOrNone)
{
    struct Case {
        std::u8string_view script;
        UINT expected;
        std::u8string_view line;
    };
    // "menu 3" chooses command 3; "menu none" and an empty script both return 0 and differ only in
    // the reason the line gives.
    const Case cases[] = {
        {u8"menu 3\n", 3, u8"menu 2 \"すべて選択\" | 3 \"すべて解除\" -> 3 (step 1)"},
        {u8"menu none\n", 0, u8"menu 2 \"すべて選択\" | 3 \"すべて解除\" -> none (step 1)"},
        {u8"", 0, u8"menu 2 \"すべて選択\" | 3 \"すべて解除\" -> none (unanswered)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.script));
        auto host = ui::qt::QtHost::ForSteps(Steps(c.script), true);
        ui::ScopedHost use(*host);
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 2, Sjis(u8"すべて選択").c_str());
        menu.AppendMenu(MF_STRING, 3, Sjis(u8"すべて解除").c_str());
        // With TPM_RETURNCMD, TrackPopupMenu returns the chosen command id, and 0 when none was
        // chosen.
        EXPECT_EQ(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, nullptr)), c.expected);
        ASSERT_FALSE(host->Lines().empty());
        EXPECT_EQ(host->Lines().back(), U8(c.line));
    }
}

TEST_F(Prompts, TheFileDialogTakesAndGivesWindowsPaths)
{
    // The folder is given in Windows form, "Z:" followed by the temporary path with backslashes,
    // and out.xml is joined to it with a backslash.
    std::string folder = "Z:" + env.tmp().string();
    for (char& c : folder)
        if (c == '/') c = '\\';
    std::string chosen = folder + "\\out.xml";
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        // The script clicks control 1001, answers the file dialog with the path or with cancel,
        // and leaves with Esc; on cancel the path stays empty.
        std::string script = "click 1001\nfile " + (cancel ? std::string("cancel") : chosen) + "\nkey Esc\n";
        auto host = ui::qt::QtHost::ForSteps(ui::ParseScript(script).steps, true);
        ui::ScopedHost use(*host);
        ConditionDialog dialog;
        dialog.DoModal();
        EXPECT_EQ(std::string(dialog.path.GetString()), cancel ? std::string() : chosen);
    }
}

TEST_F(Prompts, ProgressWindowsRedrawAtMostEveryTwentyMilliseconds)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    CDialog progress(131);
    ASSERT_TRUE(progress.Create(131, nullptr));
    progress.ShowWindow(SW_SHOW);
    HWND bar = ::GetDlgItem(progress.m_hWnd, 1016);
    ::SendMessageA(bar, PBM_SETRANGE32, 0, 20000);
    auto* widget = qobject_cast<QProgressBar*>(WidgetOf(bar));
    ASSERT_TRUE(widget);
    int paints = 0;
    // Counts paint events on the bar's widget; returning false lets each paint go ahead.
    struct Counter : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++*paints;
            return false;
        }
    } counter;
    counter.paints = &paints;
    widget->installEventFilter(&counter);
    auto begun = std::chrono::steady_clock::now();
    for (int i = 0; i < 20000; ++i) {
        ::SendMessageA(bar, PBM_DELTAPOS, 1, 0);
        ::UpdateWindow(progress.m_hWnd);
    }
    auto spent = std::chrono::steady_clock::now() - begun;
    widget->removeEventFilter(&counter);
    // The bound is the elapsed milliseconds divided by 20, plus 2: e.g. 130 ms spent allows 6 + 2
    // = 8 paints.
    long bound = std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() / 20 + 2;
    EXPECT_LE(paints, bound) << "20,000 changes, not 20,000 redraws";
    {
        // Opening and closing an InputScope is the sync after which the last value must be shown.
        ui::qt::InputScope sync;
    }
    EXPECT_EQ(widget->value(), 20000) << "the last state is shown at the next sync";
    progress.DestroyWindow();
}

}  // namespace
