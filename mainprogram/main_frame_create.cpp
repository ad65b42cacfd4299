// The frame's parts made at its creation: the toolbar, the status bar with
// its eight panes, the SQL-server panes of a database type 0 installation
// and docking.
#include <cstring>
#include <string>

#include <folderwarden/log_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/uty_db_accessor.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/status_bar_mgr.h>
#include <tablewarden/database.h>
#include <win32/bstr.h>
#include <win32/error.h>

#include "main_frame.h"
#include "main_frame_query.h"
#include "resource.h"
#include "uty_sql_server.h"

namespace {

constexpr const char* kQuerySource = "UtyExecuteQuery";
constexpr const char* kFrameSource = "MainFrm";
// This size is both the fetch size and the size of the callers' result buffers.
constexpr size_t kQueryBuffer = 1024;

// Pane 0 shows the idle text, pane 1 is collapsed, panes 2 and 3 show the server name and version,
// and the last four are key indicators. CollapsePane and SetPaneText rely on these indexes.
const UINT kIndicators[] = {
    ID_SEPARATOR,      ID_SEPARATOR,      kServerNamePane,  kServerVersionPane,
    ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

// A pane kept in the table but not shown: no borders, disabled, no width.
void CollapsePane(CStatusBar& bar, int index)
{
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    bar.GetPaneInfo(index, id, style, width);
    // Keeps the pane's id and drops its style and width.
    bar.SetPaneInfo(index, id, SBPS_NOBORDERS | SBPS_DISABLED, 0);
}

}  // namespace

// Cuts the version text at its first '-', then at its first '(', and appends the level in
// parentheses. For example, "X 2019 (RTM) - 15.0" becomes "X 2019 (RTM) " and then "X 2019 ",
// giving "X 2019 (RTM)" with level "RTM". When a character is absent, find returns npos and the
// text is kept whole.
std::string ServerVersionPane(const std::string& version, const std::string& level)
{
    std::string shown = version.substr(0, version.find('-'));
    shown = shown.substr(0, shown.find('('));
    return shown + "(" + level + ")";
}

// Returns 0 on success. It returns -5000 when execution fails or yields no rows, and -5001 when
// the fetch fails; a COM error maps to one of these through `executed`. A null query runs as empty
// text, and a null database gives E_POINTER with no OLE DB error text.
int32_t UtyExecuteQuery(ILgrDatabase* database, const char* query, const ColumnBinding* binding,
                        ULONG bindingBytes, void* buffer)
{
    const char* text = query ? query : "";
    bool executed = false;
    try {
        layer::ComString statement(text);
        layer::ComPtr<ILgrRowSet> rows;
        HRESULT status =
            database ? database->Execute(statement.get(), binding, bindingBytes, rows.put()) : E_POINTER;
        if (FAILED(status) || !rows) {
            CString errorText;
            if (database) GetOLEDBErrorText(errorText, database, IID_ILgrDatabase);
            CString detail;
            detail.Format("%s\n%s", text, static_cast<const char*>(errorText));
            return ClMsgMgr::SetLastError(-5000, FAILED(status) ? status : E_FAIL, detail, kQuerySource,
                                          __LINE__);
        }
        executed = true;
        // Fetches up to kQueryBuffer bytes, so `buffer` must hold at least that many.
        HRESULT fetched = rows->Fetch(buffer, static_cast<ULONG>(kQueryBuffer));
        // The rows are closed before the fetch result is checked, so they are closed on failure
        // too.
        rows->Close();
        if (FAILED(fetched)) return ClMsgMgr::SetLastError(-5001, fetched, kQuerySource, __LINE__);
    } catch (const ComError& error) {
        return ClMsgMgr::SetLastError(executed ? -5001 : -5000, error.Error(), kQuerySource, __LINE__);
    }
    return ClMsgMgr::SetLastError(0, kQuerySource, __LINE__);
}

bool ClMainFrame::CreateFrameParts()
{
    if (!toolBar_.CreateEx(this, TBSTYLE_FLAT,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                               CBRS_SIZE_DYNAMIC) ||
        !toolBar_.LoadToolBar(kFrameResource))
        return false;
    // The shown flags are set only after each bar has been made.
    toolBarShown_ = 1;
    ClToolBarMgr::Attach(&toolBar_);

    if (!statusBar_.Create(this) || !statusBar_.SetIndicators(kIndicators, std::size(kIndicators)))
        return false;
    statusBarShown_ = 1;
    ClStatusBarMgr::Attach(&statusBar_);

    // Pane 1 is always collapsed. Database type 1 also collapses the server panes, and any other
    // type fills them.
    CollapsePane(statusBar_, 1);
    if (ClSysEnvMgr::GetAppDBType() == 1) {
        CollapsePane(statusBar_, 2);
        CollapsePane(statusBar_, 3);
    } else {
        ShowServerPanes();
    }
    CString idle;
    idle.LoadString(kIdleText);
    statusBar_.SetPaneText(0, idle);

    toolBar_.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // The toolbar's docking must be enabled, and the frame's, before the toolbar can be docked.
    DockControlBar(&toolBar_);
    toolBar_.UpdateButtonStates();
    return true;
}

void ClMainFrame::ShowServerPanes()
{
    statusBar_.SetPaneText(2, ClSysEnvMgr::GetSQLSvr());
    // Pane 3 is cleared first, so it stays empty when either query fails.
    statusBar_.SetPaneText(3, "");

    ClSysBaseDB* management = ClDataMgr::Inst()->GetSetMgr()->GetSysMngDBObject();
    ILgrDatabase* database = management ? management->GetDBObject() : nullptr;
    const ColumnBinding binding{0, kBindText, static_cast<uint32_t>(kQueryBuffer)};
    char version[kQueryBuffer] = {};
    char level[kQueryBuffer] = {};
    // The && stops at the first failure, so the level is not queried when the version query fails.
    const bool known =
        UtyExecuteQuery(database, "SELECT @@VERSION", &binding, sizeof binding, version) == 0 &&
        UtyExecuteQuery(database, "SELECT SERVERPROPERTY('ProductLevel')", &binding, sizeof binding, level) ==
            0;
    // The last byte is forced to a terminator because fetched text may fill the whole buffer.
    version[kQueryBuffer - 1] = '\0';
    level[kQueryBuffer - 1] = '\0';
    if (known) {
        ClLogMgr::Output(0, "NM :接続先SQLサーバー情報[%s]\n", "FirstVariableArgument", version);
        statusBar_.SetPaneText(3, ServerVersionPane(version, level).c_str());
    }

    ClUtySQLServer server;
    server.ConnectServer(ClSysEnvMgr::GetSQLSvr(), ClSysEnvMgr::GetSQLUsr(), ClSysEnvMgr::GetSQLPwd(), 10,
                         -1);
    CString trace;
    // The server information appears in the trace only when both queries succeeded.
    if (known)
        trace.Format("SQLConnectMode=%d, SQLInfo=%s", ClSysEnvMgr::GetSQLCnnctMode(), version);
    else
        trace.Format("SQLConnectMode=%d", ClSysEnvMgr::GetSQLCnnctMode());
    ClMsgMgr::SetTraceLog(trace, kFrameSource, __LINE__, 0);
}
