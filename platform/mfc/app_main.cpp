// The entry point of every program built on the MFC layer: it runs the
// program's application object.
#include <mfc/app.h>

int main(int argc, char** argv)
{
    return RunWinApp(argc, argv);
}
