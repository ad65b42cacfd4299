// The program's side of the Qt host: the host lives in a module beside the
// program (<ui/qt_module.h>), loaded only when the environment chooses it,
// so that a run under the scripted host never loads Qt's libraries.
//
// Errors: with LEDGORA_UI=qt, a module that is missing or cannot be loaded
// is an error: it is said on stderr, and the run goes on under a host that
// answers nothing and counts as failed (the program ends with a failure and
// its caller hears so). Chosen for a display alone, the scripted host answers
// instead, with a note on stderr. Nothing is thrown.
#pragma once

#include <string>

namespace ui {
class DialogHost;
}

namespace ui::qt {

// Offers the layer (ui::OfferWindowedHost) a host that loads the module from
// `folder` when the environment chooses windows; CloseModuleHost ends it
// after the run, when it was loaded.
void OfferModuleHost(const std::string& folder);
void CloseModuleHost();

// The folder of the running program (where the module sits); empty when
// it cannot be told (the module is then not loaded from anywhere else).
std::string ProgramFolder();

// Loads the module from `folder` and makes its host. When it cannot, and
// `required`: a host that answers nothing and has Failed(); else null.
DialogHost* LoadModuleHost(const std::string& folder, bool required);

}  // namespace ui::qt
