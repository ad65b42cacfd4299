// The main program ledgora: its one application object.
#include "lgr_app.h"

ClLgrApp theApp;
