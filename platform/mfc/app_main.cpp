// The entry point of every program built on the MFC layer: it runs the
// program's application object, with its windows on the screen when the
// environment asks for the Qt host, loaded then from the module beside the
// program (platform/ui/README.md).
#include <mfc/app.h>
#include <ui/qt_loader.h>

int main(int argc, char** argv)
{
    ui::qt::OfferModuleHost(ui::qt::ProgramFolder());
    int code = RunWinApp(argc, argv);
    ui::qt::CloseModuleHost();
    return code;
}
