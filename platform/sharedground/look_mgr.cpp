// The look manager and the login manager.
#include <sharedground/answers.h>
#include <sharedground/look_mgr.h>

#include <ledgerheart/store_access.h>
#include <ledgerheart/sys_user.h>
#include <win32/call_record.h>

ClLookMgr* ClLookMgr::Inst()
{
    static ClLookMgr manager;
    return &manager;
}

void ClLookMgr::Release()
{
    layer::RecordCall("ClLookMgr::Release");
}

int32_t ClLookMgr::Initiate()
{
    int32_t answer = layer::NextAnswer("ClLookMgr::Initiate", 0);
    layer::RecordCall("ClLookMgr::Initiate -> " + std::to_string(answer));
    return answer;
}

int32_t ClLookMgr::Terminate()
{
    layer::RecordCall("ClLookMgr::Terminate");
    return 0;
}

int32_t ClLookMgr::AttachBackGroundWnd(CWnd*)
{
    layer::RecordCall("ClLookMgr::AttachBackGroundWnd");
    return 0;
}

ClLoginMgr* ClLoginMgr::Inst()
{
    static ClLoginMgr manager;
    return &manager;
}

void ClLoginMgr::Release()
{
    layer::RecordCall("ClLoginMgr::Release");
}

int32_t ClLoginMgr::GetCurSelectData(int32_t* first, int32_t* second)
{
    if (!first || !second) return -1003;
    auto user = layer::CurrentLedgerUser();
    if (!user) return -1004;
    ClSysUser users;
    return users.GetSelectedNo(user->c_str(), first, second);
}
