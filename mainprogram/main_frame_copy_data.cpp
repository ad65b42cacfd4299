// The main frame's WM_COPYDATA: a voucher request (1) opens the voucher's
// entry task; the bank-statement program's requests (11 to 14), taken from a
// window of the launched program's process alone, go to the application's
// bank-statement link; a page request (15) opens a page of the
// online-accounting service. Requests 1 and 15 are taken from any program
// of the user (the layer drops other users' calls): the voucher's rights and
// the service login still decide.
#include <cstring>
#include <memory>

#include <ledgerheart/rule_denpyo.h>
#include <ledgerheart/sys_user.h>
#include <noticedesk/msg_mgr.h>
#include <sharedground/filter_mgr.h>
#include <sharedground/link_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/task_mgr.h>
#include <win32/error.h>
#include <win32/memory.h>

#include <mfc/app.h>
#include <sharedground/data_mgr.h>
#include <win32/window.h>

#include "bank_feed_link.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "page_request.h"
#include "voucher_request.h"

namespace {

constexpr int kSetKindDataSets = 5;

// The selected data set's id (the start of its record); false when there is
// none.
bool SelectedDataId(unsigned char id[16])
{
    ClSetMgr* sets = ClDataMgr::Inst()->GetSetMgr();
    auto* dataSets = sets ? static_cast<ClSetData*>(sets->GetSetObject(kSetKindDataSets, 1)) : nullptr;
    const StDATAINFO* selected = dataSets ? dataSets->GetSelectedInfo() : nullptr;
    if (!selected) return false;
    std::memcpy(id, selected, 16);
    return true;
}

// A failed voucher read: the message (when the code calls for one) and the
// code recorded; a plain "nothing there" clears the last error.
bool VoucherReadFailed(int32_t result, bool empty)
{
    if (ClMsgMgr::CheckFatalErrorWithMsg(result, -1, 1, nullptr) != 0 || result != 0 || empty) {
        SetLastError(static_cast<DWORD>(result));
        return true;
    }
    return false;
}

}  // namespace

void ClMainFrame::OpenVoucher(const COPYDATASTRUCT* request)
{
    std::optional<VoucherRequest> parsed = ParseVoucherRequest(request->lpData, request->cbData);
    if (!parsed) return;
    std::unique_ptr<ClRuleDenpyo> rule(new (std::nothrow) ClRuleDenpyo());
    if (!rule) {
        ClMsgMgr::CheckFatalErrorWithMsg(-1001, -1, 1, nullptr);
        SetLastError(static_cast<DWORD>(-1001));
        return;
    }
    rule->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
    rule->AttachOptLink(ClLinkMgr::GetOptLink());
    unsigned char dataId[16] = {};
    rule->SetCurDataID(SelectedDataId(dataId) ? dataId : nullptr);

    uint32_t count = 0;
    int32_t result = rule->GetSwkCountInDen(parsed->voucherNo, &count);
    if (VoucherReadFailed(result, count < 1)) return;
    StSWKTINFO* lines = nullptr;
    result = rule->GetSwkInDen(parsed->voucherNo, &lines);
    if (VoucherReadFailed(result, lines == nullptr)) return;
    StSWKTINFO line = lines[0];
    CoTaskMemFree(lines);

    StRYKINFO environment{};
    ClSysUser().GetUserEnv(&environment);
    int32_t task = ChooseVoucherTask(line, environment.FullVoucherEntry != 0);

    // Without the menu record or the user's rights nothing opens, silently.
    const StMNKINFO* menu = ClMenuMgr::GetMenuInfo(1, task);
    if (!menu || ClFilterMgr::FilterCheckKengen(menu->rightsKey) == 0 ||
        ClFilterMgr::FilterCheck(menu->rightsKey, menu->secondKey) == 0)
        return;
    ClTaskMgr::CreateTask(1, task, const_cast<void*>(FillVoucherBlock(task, *parsed, line)), 0, 0);
}

LRESULT ClMainFrame::OnCopyData(WPARAM senderWindow, LPARAM data)
{
    const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(data);
    auto* app = static_cast<ClLgrApp*>(AfxGetApp());
    if (request && request->dwData == kCopyDataVoucher && IsWindowEnabled()) OpenVoucher(request);
    // The handling may empty the request before the default processing sees it.
    if (request && request->dwData == kCopyDataPage)
        OpenServicePage(HWND(static_cast<uint32_t>(senderWindow)), *const_cast<COPYDATASTRUCT*>(request));
    if (request && app && request->dwData >= kBankFeedHello && request->dwData <= kBankFeedShowJournal &&
        app->m_BankFeedLink.IsFromPeer(HWND(static_cast<uint32_t>(senderWindow)))) {
        BankFeedLink& link = app->m_BankFeedLink;
        switch (request->dwData) {
            case kBankFeedHello:
                link.OnHello(request);
                break;
            case kBankFeedResult:
                link.OnResult(request);
                break;
            case kBankFeedReset:
                link.OnReset(request);
                break;
            default:
                if (IsWindowEnabled()) {
                    unsigned char dataId[16] = {};
                    link.OnShowJournal(request, SelectedDataId(dataId) ? dataId : nullptr);
                } else {
                    BringToFront();
                }
                break;
        }
    }
    return DefWindowProc(WM_COPYDATA, senderWindow, data);
}

void ClMainFrame::BringToFront()
{
    if (IsIconic()) ShowWindow(SW_RESTORE);
    DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD ownThread = GetCurrentThreadId();
    if (AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        SetForegroundWindow();
        AttachThreadInput(ownThread, foregroundThread, FALSE);
    }
}
