// The tests' way to the widgets the Qt host shows, and Qt's lifetime in the
// test program (offscreen, ended after the last test).
#include <QApplication>

#include <cstdlib>

#include "../controls.h"
#include "qt_test_support.h"

namespace qttest {
namespace {

class QtLifetime : public ::testing::Environment {
public:
    void SetUp() override { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    void TearDown() override { ui::qt::ShutDownQt(); }
};

const auto* const kQtLifetime = ::testing::AddGlobalTestEnvironment(new QtLifetime);

}  // namespace

QWidget* WidgetOf(HWND hwnd)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (hwnd && widget->isVisible() && ui::qt::WindowOfWidget(widget) == hwnd &&
            ui::qt::WindowOfWidget(widget->parentWidget()) != hwnd)
            return widget;
    return nullptr;
}

QWidget* WidgetOf(const CDialog& dialog, int id)
{
    return WidgetOf(::GetDlgItem(dialog.m_hWnd, id));
}

}  // namespace qttest
