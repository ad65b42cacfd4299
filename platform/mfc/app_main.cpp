// The entry point of every program built on the MFC layer: it takes the
// environment's relative folders from the folder the program was started in,
// then runs the program's application object, with its windows on the screen
// when the environment asks for the Qt host, loaded then from the module
// beside the program (platform/ui/README.md).
#include <mfc/app.h>
#include <ui/qt_loader.h>
#include <win32/folder_variables.h>

int main(int argc, char** argv)
{
    // Before anything reads them: the run soon makes its program folder the
    // current one, and the programs it starts run elsewhere too.
    layer::ResolveFolderVariables();
    ui::qt::OfferModuleHost(ui::qt::ProgramFolder());
    int code = RunWinApp(argc, argv);
    ui::qt::CloseModuleHost();
    return code;
}
