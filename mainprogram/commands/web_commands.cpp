// The web-page commands.
#include "web_commands.h"

#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/profile.h>

#include "web_pages.h"

std::string CloudLoginAddress()
{
    char address[512] = "";
    GetPrivateProfileStringA("URL", "LOGINPAGE", "about:blank", address, sizeof address,
                             ClFileMgr::GetAppFilePath(22, 0));
    return address;
}

int32_t ClH040Proc::Execute()
{
    return OpenWebPage(WebPageUrl(WebSite::JournalHelp, "/hc/ja"));
}

int32_t ClH070Proc::Execute()
{
    return OpenWebPage(WebPageUrl(WebSite::Maker, "/"));
}

int32_t ClH080Proc::Execute()
{
    return OpenWebPage(WebPageUrl(WebSite::Maker, "/shop/"));
}

int32_t ClH120Proc::Execute()
{
    return OpenWebPage(FaqPageUrl());
}

int32_t ClH140Proc::Execute()
{
    return OpenWebPage(WebPageUrl(WebSite::Member, "/service/assist/"));
}

int32_t ClH150Proc::Execute()
{
    return OpenWebPage(WebPageUrl(WebSite::LedgerStore, "/"));
}

int32_t ClH130Proc::Execute()
{
    // Both refusals answer 1, the same value OpenWebPage gives when the shell fails, so a caller
    // cannot tell a refused page from a failed one.
    if (ClSysEnvMgr::GetAppPackageStyle() == 1) {
        ClMsgMgr::DispMsg(CommandOwner(), 10567);
        return 1;
    }
    std::string address = CloudLoginAddress();
    if (!IsOpenableAddress(address)) {
        ClMsgMgr::DispMsg(CommandOwner(), 10565);
        return 1;
    }
    return OpenWebPage(address);
}
