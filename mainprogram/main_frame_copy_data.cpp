// The main frame's WM_COPYDATA: the bank-statement program's requests (11 to
// 14), taken from a window of the launched program's process alone, go to
// the application's bank-statement link.
#include <cstring>

#include <mfc/app.h>
#include <sharedground/data_mgr.h>
#include <win32/window.h>

#include "bank_feed_link.h"
#include "lgr_app.h"
#include "main_frame.h"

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

}  // namespace

LRESULT ClMainFrame::OnCopyData(WPARAM senderWindow, LPARAM data)
{
    const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(data);
    auto* app = static_cast<ClLgrApp*>(AfxGetApp());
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
