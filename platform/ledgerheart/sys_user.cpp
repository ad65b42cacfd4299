// The current user and the selection of a data set.
#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/user_tables.h>
#include <ledgerheart/store_access.h>
#include <ledgerheart/sys_user.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

ClSysUser::ClSysUser() = default;
ClSysUser::~ClSysUser() = default;

int32_t ClSysUser::GetCurUserID(char* userId)
{
    if (userId == nullptr) return kBadArgument;
    auto user = layer::CurrentLedgerUser();
    if (!user) return kNotReady;
    std::memset(userId, 0, 65);
    std::memcpy(userId, user->data(), user->size());
    return kOk;
}

int32_t ClSysUser::GetSelectedNo(const char* userId, int32_t* first, int32_t* second)
{
    if (userId == nullptr || first == nullptr || second == nullptr) return kBadArgument;
    *first = 0;
    *second = -1;
    try {
        auto management = ManagementStore();
        auto rows = layer::store::Select(*management, layer::store::SelectionTable(), "WHERE user_id = ?",
                                         std::string_view(userId));
        if (!rows.empty()) {
            *first = static_cast<int32_t>(rows.front().firstNo);
            *second = static_cast<int32_t>(rows.front().dataNo);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
