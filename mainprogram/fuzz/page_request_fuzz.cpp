// The page request (WM_COPYDATA 15) with any size and any data. Input: one
// byte of choices (a sender window or none, already logged in or not, the
// login's answer), four bytes of cbData (little-endian, any value), then the
// data in a heap block of exactly its size, which the request never reads
// (ASan sees a read of it past its end, and the block is smaller than cbData
// as often as not). A request of size 0 is left as it came and calls nothing;
// any other leaves emptied; without a sender nothing is called; otherwise
// the service calls follow the login state, and the page opened, when the
// login allows it, is exactly cbData.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

#include <noticedesk/msg_mgr.h>
#include <sharedground/answers.h>
#include <win32/call_record.h>
#include <win32/window_host.h>

#include "page_request.h"

using fuzzsupport::Check;

namespace {

HWND SenderWindow()
{
    static const HWND window = [] {
        layer::WindowRequest request;
        request.className = "Sender";
        return layer::CreateLayerWindow(request);
    }();
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = [] {
        fuzzsupport::Scratch();
        // The page's start is recorded, into a log that never grows.
        setenv("LEDGORA_LAUNCH_LOG", "/dev/null", 1);
        return true;
    }();
    (void)prepared;
    if (size < 5) return 0;
    const uint8_t choices = data[0];
    uint32_t size32 = 0;
    std::memcpy(&size32, data + 1, sizeof size32);
    const size_t length = size - 5;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[length ? length : 1]);
    if (length) std::memcpy(bytes.get(), data + 5, length);

    const bool withSender = (choices & 1) != 0;
    const bool authenticated = (choices & 2) != 0;
    const int32_t login = (choices & 4) == 0 ? 0 : ((choices & 8) == 0 ? 1 : -1005);
    layer::ClearScriptedAnswers();
    layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", {authenticated ? 1 : 0});
    layer::ScriptAnswers("ClILgrMgr::Login", {login});
    layer::ClearRecordedCalls();
    ClMsgMgr::SetLastError(0, "fuzz", 0);

    COPYDATASTRUCT request{15, size32, bytes.get()};
    OpenServicePage(withSender ? SenderWindow() : HWND(), request);

    std::vector<std::string> calls = layer::RecordedCalls();
    if (size32 == 0) {
        Check(request.cbData == 0 && request.lpData == bytes.get(), "a request of size 0 left as it came");
        Check(calls.empty(), "a request of size 0 calls nothing");
        return 0;
    }
    Check(request.cbData == 0 && request.lpData == nullptr, "the request left emptied");
    if (!withSender) {
        Check(calls.empty(), "without a sender nothing is called");
        return 0;
    }
    const bool opens = authenticated || login == 0;
    const std::string opened = "ClILgrMgr::OpenPFInfoURL " + std::to_string(size32);
    Check(!calls.empty() && calls.front() == "ClILgrMgr::IsAuthenticated", "the login state asked first");
    Check((calls.back() == opened) == opens, "the page of the size opens exactly when the login allows");
    size_t pages = 0;
    for (const std::string& call : calls) pages += call.rfind("ClILgrMgr::OpenPFInfoURL", 0) == 0 ? 1 : 0;
    Check(pages == (opens ? 1u : 0u), "at most one page");
    Check(layer::LastRecordedError().code == (opens ? 0 : login), "a failed login recorded");
    return 0;
}
