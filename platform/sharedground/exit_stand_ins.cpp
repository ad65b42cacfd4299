// The calls the exit sequence makes of the search-box, task, menu and data
// managers: recorded, with scripted answers where a test or a run decides
// them. The copy managers' are in their own files.
#include <sharedground/answers.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/data_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/task_mgr.h>

#include <string>

#include <win32/call_record.h>

namespace {

struct ExitTask {
    int32_t group = -1;
    int32_t task = 0;
    int32_t sub = 0;
};

ExitTask& TheExitTask()
{
    static ExitTask exitTask;
    return exitTask;
}

std::vector<StDATAINFO>& DataInfoList()
{
    static auto* list = new std::vector<StDATAINFO>();
    return *list;
}

}  // namespace

int32_t ClSRKMgr::HideSRKBox(int32_t flag)
{
    layer::RecordCall("ClSRKMgr::HideSRKBox " + std::to_string(flag));
    return 0;
}

int32_t ClTaskMgr::SetExitTask(int32_t group, int32_t task, int32_t sub)
{
    layer::RecordCall("ClTaskMgr::SetExitTask " + std::to_string(group) + " " + std::to_string(task) + " " +
                      std::to_string(sub));
    TheExitTask() = {group, task, sub};
    return 0;
}

void ClTaskMgr::GetExitTask(int32_t* group, int32_t* task, int32_t* sub)
{
    const ExitTask& exitTask = TheExitTask();
    if (group) *group = exitTask.group;
    if (task) *task = exitTask.task;
    if (sub) *sub = exitTask.sub;
}

int32_t ClMenuMgr::GetMenuStatusByTaskNoEx(int32_t group, int32_t task)
{
    int32_t fallback = ClTaskMgr::FindRow(group, task) ? 1 : 0;
    return layer::NextAnswer(
        "ClMenuMgr::GetMenuStatusByTaskNoEx " + std::to_string(group) + " " + std::to_string(task), fallback);
}

int32_t ClDataMgr::GetDBState()
{
    return layer::RecordedAnswer("ClDataMgr::GetDBState", 5);
}

int32_t ClDataMgr::GetDataInfoListByKshNo(int32_t, std::vector<StDATAINFO>* list)
{
    if (!list) return -1003;
    *list = DataInfoList();
    return 0;
}

namespace layer {

void SetDataInfoList(std::vector<StDATAINFO> list)
{
    DataInfoList() = std::move(list);
}

}  // namespace layer
