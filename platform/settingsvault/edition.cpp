// The edition name that prefixes the named objects the main program and the
// link components share.
#include <settingsvault/sys_env_mgr.h>

#include <win32/module.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool IsValidEditionName(std::string_view name)
{
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

namespace layer {

std::string EditionNameOfAppType(int32_t appType)
{
    static const char* const kNames[] = {"ledgorastd", "ledgorasolo", "ledgora",
                                         "ledgoranet", "ledgoracare", "ledgoraclinic25"};
    if (appType < 0 || appType >= static_cast<int32_t>(std::size(kNames))) return "";
    return kNames[appType];
}

std::string EditionName()
{
    // The name becomes part of file names in the runtime folder: only plain
    // names are taken from the environment.
    if (const char* fromEnvironment = std::getenv("LEDGORA_EDITION"); fromEnvironment && *fromEnvironment) {
        if (IsValidEditionName(fromEnvironment)) return fromEnvironment;
        std::fprintf(stderr, "%s: LEDGORA_EDITION is not a plain name and is ignored\n",
                     layer::ProgramName());
    }
    return EditionNameOfAppType(ClSysEnvMgr::GetAppType());
}

}  // namespace layer
