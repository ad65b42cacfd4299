// The online-accounting service's information pages: the page's address is
// made from the service's page address (a setting) and the page number, and
// opened with the shell.
#include <remoteledger/ilgr_mgr.h>

#include <cstdlib>
#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>
#include <win32/launcher.h>
#include <win32/process.h>
#include <win32/window.h>

namespace {

constexpr char kDefaultPageAddress[] = "https://ilgr.zamuro.example/pfinfo/?page=";

std::string PageAddress(uint32_t page)
{
    const char* configured = std::getenv("LEDGORA_ILGR_PAGE_URL");
    std::string address = configured && *configured ? configured : kDefaultPageAddress;
    return address + std::to_string(page);
}

}  // namespace

int32_t ClILgrMgr::OpenPFInfoURL(uint32_t page)
{
    layer::RecordCall("ClILgrMgr::OpenPFInfoURL " + std::to_string(page));
    int32_t answer = layer::NextAnswer("ClILgrMgr::OpenPFInfoURL", 0);
    if (answer != 0) return answer;
    std::string address = PageAddress(page);
    if (!layer::IsWebPageAddress(address)) {
        layer::RecordCall("ClILgrMgr::OpenPFInfoURL refused " + address);
        return -1;
    }
    HINSTANCE started = ShellExecuteA(HWND(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<uint32_t>(started) > 32 ? 0 : -1;
}
