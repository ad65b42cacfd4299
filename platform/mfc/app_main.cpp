// The entry point of every program built on the MFC layer: it runs the
// program's application object, with its windows on the screen when the
// environment asks for the Qt host (platform/ui/README.md).
#include <mfc/app.h>
#include <ui/qt_host.h>

int main(int argc, char** argv)
{
    ui::qt::OfferHost();
    int code = RunWinApp(argc, argv);
    ui::qt::CloseHost();
    return code;
}
