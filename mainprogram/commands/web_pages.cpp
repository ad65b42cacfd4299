// Addresses of the maker's pages and opening them.
#include "web_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <services/shell_open.h>
#include <services/text_replace.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/format.h>
#include <win32/launcher.h>

#include "own_proc.h"

namespace {

struct SiteSetting {
    const char* variable;
    const char* fallback;
};

// Pairs each site with its environment variable and its built-in host.
SiteSetting SettingOf(WebSite site)
{
    switch (site) {
        case WebSite::JournalHelp:
            return {"LEDGORA_HOST_JOURNALHELP", "wakemiru.zamuro.example"};
        case WebSite::Maker:
            return {"LEDGORA_HOST_MAKER", "www.zamuro.example"};
        case WebSite::Support:
            return {"LEDGORA_HOST_SUPPORT", "support.zamuro.example"};
        case WebSite::Member:
            return {"LEDGORA_HOST_MEMBER", "member.zamuro.example"};
        case WebSite::LedgerStore:
            return {"LEDGORA_HOST_LEDGERSTORE", "ledgerstore.zamuro.example"};
    }
    return {"", ""};
}

bool IsHostText(const std::string& host)
{
    // The lambda takes unsigned char because std::isalnum is undefined for negative char values.
    // Allowing ':' keeps a port such as "localhost:8080", while "/", "@" or a blank reject the
    // whole value.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':';
    });
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string WebPageUrl(WebSite site, const std::string& pathAndQuery)
{
    SiteSetting setting = SettingOf(site);
    const char* configured = std::getenv(setting.variable);
    std::string host = configured && IsHostText(configured) ? configured : setting.fallback;
    return "https://" + host + pathAndQuery;
}

std::string PageVersionSymbol()
{
    // The clinic symbol is used only when both the type and the mode match; lower-casing then
    // turns "LgrQvl" into "lgrqvl".
    bool clinic = ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClSysEnvMgr::GetLedgoraclinicMode() == 1;
    return Lower(clinic ? "LgrQvl" : ClSysEnvMgr::GetAppBasSymbol());
}

std::string PageVersionDigits()
{
    char version[128] = "";
    // The version is copied into 128 bytes with truncation before the dots are removed in place,
    // so a longer version is cut short rather than overflowing.
    _snprintf_s(version, sizeof version, _TRUNCATE, "%s", ClSysEnvMgr::GetAppVer());
    ReplaceAll(".", "", version, sizeof version);
    return version;
}

std::string FaqPageUrl()
{
    return WebPageUrl(WebSite::Support,
                      layer::FormatToString("/faq/prd/?sim=%s&ver=%s&from=prd", PageVersionSymbol().c_str(),
                                            PageVersionDigits().c_str())
                          .value_or(""));
}

std::string TermsPageUrl()
{
    int32_t packageFlag = ClSysEnvMgr::GetAppPackageStyle() == 1 ? 9 : 0;
    return WebPageUrl(WebSite::Support,
                      layer::FormatToString("/terms-s/?sim=%s&ver=%s&p_flg=%d", PageVersionSymbol().c_str(),
                                            PageVersionDigits().c_str(), packageFlag)
                          .value_or(""));
}

bool IsOpenableAddress(const std::string& address)
{
    return layer::IsWebPageAddress(address);
}

// The address is not checked here; a caller with an address read from outside calls
// IsOpenableAddress first, as ClH130Proc does.
int32_t OpenWebPage(const std::string& url)
{
    ClUtyShellOpen shell;
    if (shell.Open(url.c_str()) != 0) {
        ClMsgMgr::DispMsg(CommandOwner(), 10565);
        return 1;
    }
    return 0;
}
