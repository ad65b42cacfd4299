// A person at the real dialog: typing, clicks, keys, the focus, a list and
// the close box reach the program as the notifications it expects.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "qt_test_support.h"

namespace {

using namespace qttest;

// Runs the dialog with a person's host; `act` is what the person does once
// the dialog is on the screen.
int RunAsPerson(ConditionDialog& dialog, const std::function<void()>& act)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    QTimer::singleShot(0, act);
    return dialog.DoModal();
}

// The widget with the focus in the dialog's window (offscreen, the window
// need not be the active one).
QWidget* Focused(const CDialog& dialog)
{
    QWidget* window = WidgetOf(dialog.m_hWnd);
    return window && window->focusWidget() ? window->focusWidget() : window;
}

// The next message box is answered with Enter as soon as it shows.
void AnswerNextBox()
{
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
}

int FocusedId()
{
    HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

using PersonInput = QtTest;

TEST_F(PersonInput, TypingIsHeldToTheEditsRulesAndF12Executes)
{
    ConditionDialog dialog;
    int result = RunAsPerson(dialog, [&] {
        auto* start = qobject_cast<QLineEdit*>(WidgetOf(dialog, kStart));
        ASSERT_TRUE(start);
        QTest::mouseClick(start, Qt::LeftButton);
        int changesBefore = dialog.changes;
        QTest::keyClicks(start, "1x234");  // digits only, two bytes at most
        EXPECT_EQ(start->text(), u"12"_qs);
        char text[8] = "";
        GetDlgItemTextA(dialog.m_hWnd, kStart, text, sizeof text);
        EXPECT_STREQ(text, "12") << "the layer holds what the person sees";
        EXPECT_EQ(dialog.changes - changesBefore, 2) << "one EN_CHANGE a character taken";
        QTest::keyClick(start, Qt::Key_Tab);
        EXPECT_EQ(FocusedId(), kEnd);
        EXPECT_EQ(dialog.leftStart, 1) << "EN_KILLFOCUS as the focus left";
        QTest::keyClick(Focused(dialog), Qt::Key_F12);
    });
    EXPECT_EQ(result, kExecute);
    EXPECT_STREQ(dialog.start, "12");
}

TEST_F(PersonInput, LettersMarkedWithAmpersandClickAndMoveTheFocus)
{
    ConditionDialog dialog;
    RunAsPerson(dialog, [&] {
        QWidget* focus = Focused(dialog);
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_M, Qt::AltModifier);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(WidgetOf(dialog, kMembers))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(WidgetOf(dialog, kShareholders))->isChecked());
        QTest::keyClick(Focused(dialog), Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(FocusedId(), kOutput) << "a group box's letter leads to the field after it";
        EXPECT_EQ(Focused(dialog), WidgetOf(dialog, kOutput));
        AnswerNextBox();
        QTest::keyClick(Focused(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.statement, 0) << "Esc exchanged no data";
}

TEST_F(PersonInput, TicksAndRightClicksOnTheListReachTheProgram)
{
    ConditionDialog dialog;
    RunAsPerson(dialog, [&] {
        auto* list = qobject_cast<QTreeWidget*>(WidgetOf(dialog, kList));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        QTreeWidgetItem* second = list->topLevelItem(1);
        list->setCurrentItem(second);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_TRUE(layer::ListGetCheck(::GetDlgItem(dialog.m_hWnd, kList), 1));
        EXPECT_EQ(dialog.listChanges, 1);
        QTest::mouseClick(list->viewport(), Qt::RightButton);
        EXPECT_EQ(dialog.rightClicks, 1);
        QTest::mouseClick(WidgetOf(dialog, kStart), Qt::LeftButton);
        QTest::keyClicks(Focused(dialog), "4");
        QTest::mouseClick(WidgetOf(dialog, kExecute), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.checkedRows, (std::vector<bool>{false, true}));
}

TEST_F(PersonInput, TheCloseBoxAsksTheProgramLikeEsc)
{
    ConditionDialog dialog;
    int result = RunAsPerson(dialog, [&] {
        QWidget* window = WidgetOf(dialog.m_hWnd);
        ASSERT_TRUE(window);
        AnswerNextBox();  // the notice the cancel shows
        window->close();
    });
    EXPECT_EQ(result, kCancelButton);
}

}  // namespace
