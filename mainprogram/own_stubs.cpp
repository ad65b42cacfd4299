// The program's own window and command classes (the direct menu, the edit,
// window and help commands, the version window, the link switch and the
// portal), stand-ins made by the screen libraries' template until their
// screens are built.
#include <screens/screen_library_members.h>

template struct screens::ScreenLibrary<"ledgora">;
