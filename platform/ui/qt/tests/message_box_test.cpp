// Message boxes: each MB_* button set with its default, answered by a person
// (clicks and Esc) and by a script.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "qt_test_support.h"

namespace {

using namespace qttest;

// What the person-side lambda reads off the box before it answers it.
struct Seen {
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Opens a box as a person sees it, reads it, and answers it with `answer`
// (a button's text, or "Esc").
int AnswerAsPerson(UINT type, const QString& answer, Seen& seen)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    // The zero-delay timer fires inside the box's modal loop, after MessageBoxA has put the box
    // up; answering the box ends MessageBoxA's wait.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If the active modal widget is not a QMessageBox, a failure is recorded and nothing is
        // clicked.
        if (!box) return ADD_FAILURE() << "no box on the screen";
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.icon = box->icon();
        // Esc is sent as a key to the box; any other answer clicks the button whose text matches
        // exactly, mnemonic included, and nothing is clicked when no text matches.
        if (answer == u"Esc") return QTest::keyClick(box, Qt::Key_Escape);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == answer) QTest::mouseClick(button, Qt::LeftButton);
    });
    // MessageBoxA takes narrow strings, so caption and text are given in CP932 through Sjis, as
    // the program passes them.
    return MessageBoxA(HWND(), Sjis(u8"テキスト").c_str(), Sjis(u8"決算書").c_str(), type);
}

using MessageBoxes = QtTest;

TEST_F(MessageBoxes, ShowTheButtonsIconAndDefaultOfTheirFlagsAndReturnTheAnswer)
{
    struct Case {
        UINT type;
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon;
        QString answer;
        int expected;
    };
    // Each case pairs MB_* flags with the buttons, default and icon the box must show, plus the
    // answer given and the result. Esc on an MB_OK box gives IDOK, and on MB_YESNO | MB_DEFBUTTON2
    // it gives IDNO.
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, {u"OK"_qs}, u"OK"_qs, QMessageBox::Information, u"OK"_qs, IDOK},
        {MB_OK | MB_ICONWARNING, {u"OK"_qs}, u"OK"_qs, QMessageBox::Warning, u"Esc"_qs, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION,
         {u"OK"_qs, u"キャンセル"_qs},
         u"OK"_qs,
         QMessageBox::Question,
         u"Esc"_qs,
         IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2,
         {u"OK"_qs, u"キャンセル"_qs},
         u"キャンセル"_qs,
         QMessageBox::NoIcon,
         u"OK"_qs,
         IDOK},
        {MB_YESNO | MB_ICONQUESTION,
         {u"はい(&Y)"_qs, u"いいえ(&N)"_qs},
         u"はい(&Y)"_qs,
         QMessageBox::Question,
         u"はい(&Y)"_qs,
         IDYES},
        {MB_YESNO | MB_DEFBUTTON2,
         {u"はい(&Y)"_qs, u"いいえ(&N)"_qs},
         u"いいえ(&N)"_qs,
         QMessageBox::NoIcon,
         u"Esc"_qs,
         IDNO},
        {MB_YESNOCANCEL | MB_ICONERROR,
         {u"はい(&Y)"_qs, u"いいえ(&N)"_qs, u"キャンセル"_qs},
         u"はい(&Y)"_qs,
         QMessageBox::Critical,
         u"いいえ(&N)"_qs,
         IDNO},
        {MB_YESNOCANCEL | 0x200,
         {u"はい(&Y)"_qs, u"いいえ(&N)"_qs, u"キャンセル"_qs},
         u"キャンセル"_qs,
         QMessageBox::NoIcon,
         u"Esc"_qs,
         IDCANCEL},
        {MB_RETRYCANCEL,
         {u"再試行(&R)"_qs, u"キャンセル"_qs},
         u"再試行(&R)"_qs,
         QMessageBox::NoIcon,
         u"再試行(&R)"_qs,
         IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
         {u"中止(&A)"_qs, u"再試行(&R)"_qs, u"無視(&I)"_qs},
         u"再試行(&R)"_qs,
         QMessageBox::NoIcon,
         u"無視(&I)"_qs,
         IDIGNORE},
    };
    for (const Case& c : cases) {
        // The flags are traced as a number, so a failing check names its case.
        SCOPED_TRACE(c.type);
        Seen seen;
        EXPECT_EQ(AnswerAsPerson(c.type, c.answer, seen), c.expected);
        // Both lists are sorted before comparing, so only the set of buttons counts and not the
        // order the box lays them out in.
        QStringList sortedSeen = seen.buttons, sortedWanted = c.buttons;
        sortedSeen.sort();
        sortedWanted.sort();
        EXPECT_EQ(sortedSeen, sortedWanted);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.icon, c.icon);
    }
}

TEST_F(MessageBoxes, AreAnsweredByTheScriptOrAsClosingThemWouldBe)
{
    struct Case {
        std::u8string_view script;
        UINT type;
        int expected;
        std::u8string_view line;
    };
    // Traced outcomes: "answer no テキ" is used because the box's text contains the fragment, while
    // "answer ok 別の文" is not, because the fragment is absent. "answer yes" on an OK box has no
    // such button and falls back to IDOK. With no step, okcancel gives cancel and yesno gives no,
    // as closing the box would.
    const Case cases[] = {
        {u8"answer yes\n", MB_YESNO | MB_ICONQUESTION, IDYES,
         u8"message \"決算書\" question yesno \"テキスト\" -> yes (step 1)"},
        {u8"answer no テキ\n", MB_YESNO, IDNO,
         u8"message \"決算書\" plain yesno \"テキスト\" -> no (step 1)"},
        {u8"answer yes\n", MB_OK | MB_ICONINFORMATION, IDOK,
         u8"message \"決算書\" information ok \"テキスト\" -> ok (step 1 has no such button)"},
        {u8"", MB_OKCANCEL | MB_ICONWARNING, IDCANCEL,
         u8"message \"決算書\" warning okcancel \"テキスト\" -> cancel (unanswered)"},
        {u8"answer ok 別の文\n", MB_YESNO, IDNO,
         u8"message \"決算書\" plain yesno \"テキスト\" -> no (unanswered)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.script));
        // The script's steps are given with true as the second argument, as in every scripted test
        // here.
        auto host = ui::qt::QtHost::ForSteps(Steps(c.script), true);
        ui::ScopedHost use(*host);
        EXPECT_EQ(MessageBoxA(HWND(), Sjis(u8"テキスト").c_str(), Sjis(u8"決算書").c_str(), c.type),
                  c.expected);
        // The ASSERT ends the test before front() could be read from an empty list.
        ASSERT_FALSE(host->Lines().empty());
        EXPECT_EQ(host->Lines().front(), U8(c.line));
    }
}

}  // namespace
