// A dialog's window follows the windows made and destroyed inside it: one
// made under a control is that control's to draw, never a window of its own.
#include <QLabel>

#include <win32/controls.h>

#include "qt_test_support.h"

namespace {

using namespace qttest;

using DialogWindowTest = QtTest;

TEST_F(DialogWindowTest, AWindowMadeUnderAControlIsLeftToThatControl)
{
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    ConditionDialog dialog;
    ASSERT_TRUE(dialog.Create(130));
    dialog.ShowWindow(SW_SHOW);
    HWND label = ::GetDlgItem(dialog.m_hWnd, 1005);
    ASSERT_TRUE(label);
    QWidget* labelWidget = WidgetOf(label);
    ASSERT_NE(labelWidget, nullptr);

    layer::WindowRequest request;
    request.className = WC_STATIC;
    request.text = "inner";
    request.style = WS_CHILD | WS_VISIBLE;
    request.parent = label;
    HWND inner = layer::CreateLayerWindow(request);
    ASSERT_TRUE(inner);
    ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "inner.png").string()));
    EXPECT_EQ(WidgetOf(label), labelWidget);
    EXPECT_TRUE(labelWidget->findChildren<QLabel*>().isEmpty()) << "no widget of its own in the control";

    ::DestroyWindow(inner);
    dialog.DestroyWindow();
}

}  // namespace
