// Qt for the process: started once, on the first Qt host, and ended after the
// run; and the program's host, made when the program chooses the Qt host.
#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

#include <win32/module.h>

#include "host_state.h"
#include "template_layout.h"

namespace ui::qt {
namespace {

QApplication*& TheApplication()
{
    static QApplication* application = nullptr;
    return application;
}

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The program's host: made when the layer first asks, kept to the end of
// the process (windows may report to it while static objects go away).
QtHost*& ProgramHost()
{
    static QtHost* host = nullptr;
    return host;
}

// Offscreen, Qt says on every dialog that it cannot raise windows or pass
// size hints to a window manager: true, and of no interest.
void QuietQt(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

void StartQt()
{
    if (TheApplication()) return;
    // Qt reads its own options from the arguments: it gets none of the program's.
    static int argc = 1;
    static char name[] = "ledgora";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(QuietQt);
    TheApplication() = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(DialogFont());
    QApplication::setQuitOnLastWindowClosed(false);
}

void ShutDownQt()
{
    delete TheApplication();
    TheApplication() = nullptr;
}

bool CanStart(std::string& why)
{
    if (Set("QT_QPA_PLATFORM") || Set("WAYLAND_DISPLAY") || Set("DISPLAY")) return true;
    why = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set, nor QT_QPA_PLATFORM";
    return false;
}

DialogHost* MakeProgramHost()
{
    if (ProgramHost()) return ProgramHost();
    std::string why;
    if (!CanStart(why)) {
        std::fprintf(stderr, "%s: the Qt host cannot start (%s): the scripted host answers\n",
                     layer::ProgramName(), why.c_str());
        return nullptr;
    }
    ProgramHost() = new QtHost(ScriptedHost::FromEnvironment(), Set("LEDGORA_UI_SCRIPT"));
    return ProgramHost();
}

void CloseHost()
{
    if (QtHost* host = ProgramHost()) {
        host->Finish();
        host->Close();
    }
    ShutDownQt();
}

}  // namespace ui::qt
