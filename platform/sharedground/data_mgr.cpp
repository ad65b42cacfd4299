// The data manager: the process-wide owner of the set manager and of the
// current user's object.
#include <sharedground/data_mgr.h>

#include <cstring>
#include <string>

#include <ledgerheart/store_access.h>
#include <win32/call_record.h>
#include <win32/memory.h>
#include <win32/sjis.h>

namespace {

std::unique_ptr<ClDataMgr>& DataMgrInstance()
{
    // Owns the single manager; Release empties it and the next Inst builds a new one.
    static std::unique_ptr<ClDataMgr> instance;
    return instance;
}

}  // namespace

ClDataMgr* ClDataMgr::Inst(void*)
{
    // The argument is ignored. Pointers from an earlier Inst, GetSetMgr or GetSysUserObject no
    // longer hold after Release.
    if (!DataMgrInstance()) DataMgrInstance().reset(new ClDataMgr);
    return DataMgrInstance().get();
}

void ClDataMgr::Release()
{
    DataMgrInstance().reset();
}

ClSetMgr* ClDataMgr::GetSetMgr()
{
    // The set manager and the user object are members, so they live and die with this manager.
    return &setMgr_;
}

ClSetBase* ClDataMgr::GetSetObject(int32_t kind, int32_t flag)
{
    return setMgr_.GetSetObject(kind, flag);
}

ClSysUser* ClDataMgr::GetSysUserObject()
{
    return &sysUser_;
}

namespace {

void CopyCut(char* out, size_t size, std::string_view text)
{
    // size must be at least 1. Copies the length layer::SjisCutLength allows for size−1 bytes,
    // then always terminates the copy.
    size_t length = layer::SjisCutLength(text, size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace

int32_t ClDataMgr::ChangeData(int32_t first, int32_t second, int32_t a, int32_t b)
{
    // All four arguments are recorded, and the stores are closed before anything is checked.
    layer::RecordCall("ClDataMgr::ChangeData " + std::to_string(first) + " " + std::to_string(second) + " " +
                      std::to_string(a) + " " + std::to_string(b));
    layer::CloseLedgerStores();
    // A second value of -1 only closes the stores and reports success.
    if (second == -1) return 0;
    auto user = layer::CurrentLedgerUser();
    // With no current user the stores stay closed and -1004 is returned.
    if (!user) return -1004;
    return layer::SelectDataSet(*user, first, second);
}

int32_t ClDataMgr::GetSelectedDataTitle(char* title, int32_t)
{
    if (!title) return -1003;
    // The title is emptied first, so it is empty on every failure past the null check.
    title[0] = '\0';
    auto* dataSets = static_cast<ClSetData*>(Inst()->GetSetObject(kSetKindDataSets, 0));
    const StDATAINFO* selected = dataSets ? dataSets->GetSelectedInfo() : nullptr;
    // With no selected data set, returns 5000 and an empty title.
    if (!selected) return 5000;
    // The caller's buffer must hold 256 bytes. The name field may lack a terminator, so its length
    // is bounded by the field size.
    CopyCut(title, 256, std::string_view(selected->name, strnlen(selected->name, sizeof selected->name)));
    return 0;
}

int32_t ClDataMgr::GetKaishaInfo(int32_t companyNo, StKAISHAINFO* record)
{
    if (!record) return -1003;
    int32_t number1 = 0;
    int32_t number2 = 0;
    int32_t result = layer::ReadCompanyNumbers(companyNo, number1, number2);
    if (result != 0) return result;
    // Both numbers are narrowed to int16_t.
    record->number1 = static_cast<int16_t>(number1);
    record->number2 = static_cast<int16_t>(number2);
    return 0;
}

int32_t ClDataMgr::CheckCrushed(std::vector<StCRUSHKSHINFO*>* list, int32_t, int32_t)
{
    if (!list) return -1003;
    std::vector<layer::DamagedDataSet> damaged;
    int32_t result = layer::FindDamagedDataSets(damaged);
    if (result != 0) return result;
    for (const layer::DamagedDataSet& entry : damaged) {
        // Each record is allocated with CoTaskMemAlloc, and the list's owner must free it with
        // CoTaskMemFree.
        auto* record = static_cast<StCRUSHKSHINFO*>(CoTaskMemAlloc(sizeof(StCRUSHKSHINFO)));
        // On allocation failure, -1001 is returned, and records already pushed stay in the list.
        if (!record) return -1001;
        // Zeroing leaves every field that is not filled below at 0.
        std::memset(record, 0, sizeof *record);
        record->number1 = static_cast<int16_t>(entry.number1);
        record->number2 = static_cast<int16_t>(entry.number2);
        CopyCut(record->shortName, sizeof record->shortName, entry.shortName);
        CopyCut(record->name, sizeof record->name, entry.name);
        list->push_back(record);
    }
    return 0;
}

int32_t ClDataMgr::GetKaikeiDataInfo(char (*texts)[256])
{
    if (!texts) return -1003;
    // All four texts start empty, so the caller never reads stale text.
    for (int i = 0; i < 4; ++i) texts[i][0] = '\0';
    // The user is copied even when no data set is selected.
    if (auto user = layer::CurrentLedgerUser()) CopyCut(texts[0], 256, *user);
    auto* dataSets = static_cast<ClSetData*>(Inst()->GetSetObject(kSetKindDataSets, 0));
    const StDATAINFO* selected = dataSets ? dataSets->GetSelectedInfo() : nullptr;
    // With no selection the result is still 0, and only texts[0] may be filled.
    if (!selected) return 0;
    CopyCut(texts[1], 256, std::to_string(selected->dataNo));
    CopyCut(texts[2], 256, std::string_view(selected->name, strnlen(selected->name, sizeof selected->name)));
    // The period is the first and last day joined by a hyphen, so 1 and 365 give "1-365".
    CopyCut(texts[3], 256,
            std::to_string(selected->fiscalFirstDay) + "-" + std::to_string(selected->fiscalLastDay));
    return 0;
}
