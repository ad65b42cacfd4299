// The data manager and its set manager: the one set object of each kind that
// every caller shares, and the current user's object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <ledgerheart/set_classes.h>
#include <ledgerheart/sys_user.h>

class ClSysBaseDB;

// Set kinds: the five below; every other kind has no set (null). The flag (0
// or 1) is accepted and changes nothing. ClDataMgr, its ClSetMgr and
// ClDataMgr seen as IfDataMgr answer the same object for a kind; it lives
// until ClDataMgr::Release().

inline constexpr int32_t kSetKindAccounts = 1;     // ClSetKamoku
inline constexpr int32_t kSetKindDepartments = 2;  // ClSetBumon
inline constexpr int32_t kSetKindTaxSettings = 4;  // ClSetShohizei, consumption tax
inline constexpr int32_t kSetKindDataSets = 5;     // ClSetData
inline constexpr int32_t kSetKindEras = 13;        // ClSetGengo

#pragma pack(push, 1)
// One data set whose store is damaged (ClDataMgr::CheckCrushed), 570 bytes.
struct StCRUSHKSHINFO {
    int16_t number1;  // 0, the company's first number
    int16_t number2;  // 2, its second number
    uint8_t reserved4[12];
    char shortName[41];  // 16, the company's name
    char name[257];      // 57, the data set's name
    uint8_t reserved314[256];
};
#pragma pack(pop)
static_assert(sizeof(StCRUSHKSHINFO) == 570);

#pragma pack(push, 1)
// A company (ClDataMgr::GetKaishaInfo), 292 bytes; only its two numbers are
// filled.
struct StKAISHAINFO {
    uint8_t reserved0[268];
    int16_t number1;  // 268
    int16_t number2;  // 270
    uint8_t reserved272[20];
};
#pragma pack(pop)
static_assert(sizeof(StKAISHAINFO) == 292);

class IfDataMgr {
public:
    virtual ~IfDataMgr() = default;
    virtual ClSetBase* GetSetObject(int32_t kind, int32_t flag) = 0;
};

class ClSetMgr {
public:
    ClSetMgr();
    ~ClSetMgr();
    ClSetMgr(const ClSetMgr&) = delete;
    ClSetMgr& operator=(const ClSetMgr&) = delete;

    ClSetBase* GetSetObject(int32_t kind, int32_t flag);

    // The management and the accounting database (both over the management
    // store, see tablewarden/database.h); process-wide, never null.
    ClSysBaseDB* GetSysMngDBObject();
    ClSysBaseDB* GetSysSrvDBObject();

private:
    std::map<int32_t, std::unique_ptr<ClSetBase>> sets_;
};

// Process-wide: Inst() makes it on first use (its argument is ignored),
// Release() frees it with its sets, and Inst() after Release() makes it anew.
class ClDataMgr : public IfDataMgr {
public:
    static ClDataMgr* Inst(void* unused = nullptr);
    static void Release();

    ClSetMgr* GetSetMgr();
    ClSetBase* GetSetObject(int32_t kind, int32_t flag) override;
    ClSysUser* GetSysUserObject();

    // The current user's selection: data set `second` with the selection's
    // first number; `second` -1 releases the open data-set files and keeps
    // the selection as it is (they open again on next use). 0, or the
    // store's code.
    static int32_t ChangeData(int32_t first, int32_t second, int32_t a, int32_t b);
    // The selected data set's name (at most 255 bytes, cut on a character
    // boundary; empty without a selection) into a buffer of 256 bytes.
    static int32_t GetSelectedDataTitle(char* title, int32_t flag);
    // The data sets whose stores fail the integrity check: one record each,
    // from CoTaskMemAlloc, for the caller to free with CoTaskMemFree. 0, or
    // the store's code.
    static int32_t CheckCrushed(std::vector<StCRUSHKSHINFO*>* list, int32_t a, int32_t b);
    // Four texts for the operation log: the user, the data set's number,
    // its name and its fiscal year.
    static int32_t GetKaikeiDataInfo(char (*texts)[256]);
    // The company record of `companyNo`: 0, 5000 without such a company.
    static int32_t GetKaishaInfo(int32_t companyNo, StKAISHAINFO* record);
    // Exit sequence. The state of the selected data set's database (5: in
    // use, the backup at exit is due; a test or a run scripts
    // "ClDataMgr::GetDBState").
    static int32_t GetDBState();
    // The data-set records of a company (0: the selected one's): the list
    // layer::SetDataInfoList gave, else none; 0.
    static int32_t GetDataInfoListByKshNo(int32_t companyNo, std::vector<StDATAINFO>* list);

private:
    ClDataMgr() = default;

    ClSetMgr setMgr_;
    ClSysUser sysUser_;
};

namespace layer {

// Test hook: the next lookup of a set of this kind answers null, as when the
// set object cannot be made.
void FailNextSetObject(int32_t kind);
// Test hook: the records ClDataMgr::GetDataInfoListByKshNo answers.
void SetDataInfoList(std::vector<StDATAINFO> list);

}  // namespace layer
