// Loading the Qt host's module when the environment chooses windows. The
// module itself is linked to bind all of its symbols at load (-z now): a
// module that does not fit the program fails here, with the loader's reason,
// and not at some later call. Qt's own libraries stay lazily bound
// (RTLD_LAZY): binding them all at once costs start-up time for nothing.
#include <ui/qt_loader.h>

#include <ui/dialog_host.h>
#include <ui/qt_module.h>
#include <ui/scripted_host.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <win32/module.h>

namespace ui::qt {
namespace {

// What answers when the Qt host was asked for and is not there: nothing is
// answered (every prompt cancelled, as unattended), the transcript still
// written, and the run counts as failed.
class UnavailableHost : public ScriptedHost {
public:
    explicit UnavailableHost(const char* transcript) : ScriptedHost({}, transcript ? transcript : "") {}
    bool Failed() const override { return true; }
};

struct Loaded {
    std::string folder;
    module::CloseHost close = nullptr;
};

Loaded& Module()
{
    static Loaded loaded;
    return loaded;
}

bool Required()
{
    const char* choice = std::getenv("LEDGORA_UI");
    return choice && std::string_view(choice) == "qt";
}

DialogHost* MakeFromModule()
{
    return LoadModuleHost(Module().folder, Required());
}

// The module's host maker, or null with `problem` said.
module::MakeHost Open(const std::string& folder, std::string& problem)
{
    if (folder.empty()) {
        problem = "the program's own folder is unknown";
        return nullptr;
    }
    std::string path = (std::filesystem::path(folder) / module::kFileName).string();
    // Never closed: Qt does not support being unloaded, and its frames must
    // stay named for the leak checker's suppressions.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        problem = why ? why : path + ": cannot be loaded";
        return nullptr;
    }
    auto make = reinterpret_cast<module::MakeHost>(dlsym(handle, module::kMakeHost));
    auto close = reinterpret_cast<module::CloseHost>(dlsym(handle, module::kCloseHost));
    if (!make || !close) {
        problem = path + ": not the Qt host's module (it lacks " + module::kMakeHost + " or " +
                  module::kCloseHost + ")";
        return nullptr;
    }
    Module().close = close;
    return make;
}

}  // namespace

DialogHost* LoadModuleHost(const std::string& folder, bool required)
{
    std::string problem;
    if (module::MakeHost make = Open(folder, problem)) return make();
    if (!required) {
        std::fprintf(stderr, "%s: the Qt host cannot be loaded (%s): the scripted host answers\n",
                     layer::ProgramName(), problem.c_str());
        return nullptr;
    }
    std::fprintf(stderr, "%s: LEDGORA_UI=qt, but the Qt host cannot be loaded: %s\n", layer::ProgramName(),
                 problem.c_str());
    // Kept to the end of the process, as every host the environment chooses.
    return new UnavailableHost(std::getenv("LEDGORA_UI_TRANSCRIPT"));
}

void OfferModuleHost(const std::string& folder)
{
    Module().folder = folder;
    OfferWindowedHost(&MakeFromModule);
}

void CloseModuleHost()
{
    if (module::CloseHost close = Module().close) close();
}

std::string ProgramFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

}  // namespace ui::qt
