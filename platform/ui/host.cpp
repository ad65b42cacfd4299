// The dialog host in use: an installed one, else the host the environment
// describes (the windowed one a program offers, or the scripted one), made
// on first use and kept to the end of the run.
#include <ui/dialog_host.h>
#include <ui/scripted_host.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <win32/module.h>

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

WindowedHostMaker& Offered()
{
    static WindowedHostMaker make = nullptr;
    return make;
}

// The windowed host once made; it lives to the end of the run.
DialogHost*& Windowed()
{
    static DialogHost* host = nullptr;
    return host;
}

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// LEDGORA_UI decides; unset, a display without a script asks for windows.
bool WantsWindowedHost()
{
    const char* choice = std::getenv("LEDGORA_UI");
    std::string_view wanted = choice ? choice : "";
    if (wanted == "qt") return true;
    if (wanted == "scripted") return false;
    if (!wanted.empty()) {
        std::fprintf(stderr, "%s: LEDGORA_UI=%s is neither scripted nor qt: the scripted host answers\n",
                     layer::ProgramName(), choice);
        return false;
    }
    return (Set("WAYLAND_DISPLAY") || Set("DISPLAY")) && !Set("LEDGORA_UI_SCRIPT");
}

DialogHost* EnvironmentHost()
{
    if (DialogHost* host = Windowed()) return host;
    if (Offered() && WantsWindowedHost() && (Windowed() = Offered()())) {
        Offered() = nullptr;
        return Windowed();
    }
    Offered() = nullptr;
    ScriptedHost*& host = FromEnvironment();
    if (!host) {
        host = ScriptedHost::FromEnvironment().release();
        std::atexit(FinishEnvironmentHost);
    }
    return host;
}

}  // namespace

DialogHost& CurrentHost()
{
    if (DialogHost* host = Installed()) return *host;
    DialogHost* host = EnvironmentHost();
    layer::InstallWindowHost(host);
    return *host;
}

void InstallHost(DialogHost* host)
{
    Installed() = host;
    DialogHost* environment = Windowed();
    if (!environment) environment = FromEnvironment();
    layer::InstallWindowHost(host ? host : environment);
}

void OfferWindowedHost(WindowedHostMaker make)
{
    Offered() = make;
}

}  // namespace ui
