// The dialog host in use: an installed one, else the scripted host the
// environment describes, made on first use and kept to the end of the run.
#include <ui/dialog_host.h>
#include <ui/scripted_host.h>

#include <cstdlib>

namespace ui {
namespace {

DialogHost*& Installed()
{
    static DialogHost* host = nullptr;
    return host;
}

// Never destroyed: windows may still report to it while the program's own
// static objects go away. Its unused steps are written when the program exits.
ScriptedHost*& FromEnvironment()
{
    static ScriptedHost* host = nullptr;
    return host;
}

void FinishEnvironmentHost()
{
    if (ScriptedHost* host = FromEnvironment()) host->Finish();
}

}  // namespace

DialogHost& CurrentHost()
{
    if (DialogHost* host = Installed()) return *host;
    ScriptedHost*& host = FromEnvironment();
    if (!host) {
        host = ScriptedHost::FromEnvironment().release();
        std::atexit(FinishEnvironmentHost);
    }
    layer::InstallWindowHost(host);
    return *host;
}

void InstallHost(DialogHost* host)
{
    Installed() = host;
    layer::InstallWindowHost(host ? host : FromEnvironment());
}

}  // namespace ui
