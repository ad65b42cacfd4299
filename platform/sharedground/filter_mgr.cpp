// The filter manager's rights checks over the session user's rights keys.
#include <sharedground/filter_mgr.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <ledgerheart/store_access.h>

namespace {

std::unique_ptr<ClFilterMgr>& FilterMgrInstance()
{
    static std::unique_ptr<ClFilterMgr> instance;
    return instance;
}

// Key 0 and a missing or unreadable user answer false; rights that read as absent (nullopt) mean
// the books describe none, so every non-zero key is held.
bool Holds(int32_t key)
{
    if (key == 0) return false;
    auto user = layer::CurrentLedgerUser();
    if (!user) return false;
    std::optional<std::vector<int64_t>> keys;
    if (layer::ReadUserRights(*user, keys) != 0) return false;
    return !keys || std::find(keys->begin(), keys->end(), key) != keys->end();
}

}  // namespace

ClFilterMgr* ClFilterMgr::Inst()
{
    // Made on first use; after Release the next Inst makes a new one.
    if (!FilterMgrInstance()) FilterMgrInstance().reset(new ClFilterMgr);
    return FilterMgrInstance().get();
}

void ClFilterMgr::Release()
{
    FilterMgrInstance().reset();
}

int32_t ClFilterMgr::FilterCheckKengen(int32_t key)
{
    return Holds(key) ? 1 : 0;
}

int32_t ClFilterMgr::FilterCheck(int32_t key, int32_t secondKey)
{
    // The second key is checked only when the first is held and it is non-zero.
    return Holds(key) && (secondKey == 0 || Holds(secondKey)) ? 1 : 0;
}
