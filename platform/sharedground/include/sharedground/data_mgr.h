// The data manager and its set manager: the one set object of each kind that
// every caller shares, and the current user's object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <ledgerheart/set_classes.h>
#include <ledgerheart/sys_user.h>

// Set kinds: the five below; every other kind has no set (null). The flag (0
// or 1) is accepted and changes nothing. ClDataMgr, its ClSetMgr and
// ClDataMgr seen as IfDataMgr answer the same object for a kind; it lives
// until ClDataMgr::Release().

inline constexpr int32_t kSetKindAccounts = 1;     // ClSetKamoku
inline constexpr int32_t kSetKindDepartments = 2;  // ClSetBumon
inline constexpr int32_t kSetKindTaxSettings = 4;  // ClSetShohizei, consumption tax
inline constexpr int32_t kSetKindDataSets = 5;     // ClSetData
inline constexpr int32_t kSetKindEras = 13;        // ClSetGengo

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

private:
    ClDataMgr() = default;

    ClSetMgr setMgr_;
    ClSysUser sysUser_;
};

namespace layer {

// Test hook: the next lookup of a set of this kind answers null, as when the
// set object cannot be made.
void FailNextSetObject(int32_t kind);

}  // namespace layer
