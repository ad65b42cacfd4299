// The module's entry points: the program finds them by name once it has
// chosen the Qt host, so a program under the scripted host never loads Qt.
#include <ui/qt_host.h>
#include <ui/qt_module.h>

#include <type_traits>

extern "C" {

__attribute__((visibility("default"))) ui::DialogHost* ledgora_qt_make_host()
{
    static_assert(std::is_same_v<decltype(&ledgora_qt_make_host), ui::qt::module::MakeHost>);
    return ui::qt::MakeProgramHost();
}

__attribute__((visibility("default"))) void ledgora_qt_close_host()
{
    static_assert(std::is_same_v<decltype(&ledgora_qt_close_host), ui::qt::module::CloseHost>);
    ui::qt::CloseHost();
}

}  // extern "C"
