// The current user and the selection of a data set.
#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/user_tables.h>
#include <ledgerheart/store_access.h>
#include <ledgerheart/sys_user.h>

#include <algorithm>
#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

ClSysUser::ClSysUser() = default;
ClSysUser::~ClSysUser() = default;

// The buffer is cleared over 65 bytes before the copy, so an id of up to 64 characters ends in a
// terminator.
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

namespace {

// The current user's row; kNotReady without a current user, kEndOfData
// when the books do not hold the user.
int32_t CurrentUserRow(layer::store::UserRow& row)
{
    auto user = layer::CurrentLedgerUser();
    if (!user) return kNotReady;
    try {
        auto management = ManagementStore();
        auto rows = layer::store::Select(*management, layer::store::UserTable(), "WHERE user_id = ?",
                                         std::string_view(*user));
        // kEndOfData means a current user is set but the management store has no row for that
        // user.
        if (rows.empty()) return kEndOfData;
        row = rows.front();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

}  // namespace

int32_t ClSysUser::GetUserEnv(StRYKINFO* environment)
{
    if (environment == nullptr) return kBadArgument;
    layer::store::UserRow row;
    if (int32_t result = CurrentUserRow(row); result != kOk) return result;
    // The record is zeroed first, then filled with the smaller of the stored bytes and the record
    // size. A shorter blob leaves the tail zero; a longer one is truncated.
    std::memset(environment, 0, sizeof *environment);
    std::memcpy(environment, row.environment.data(), std::min(row.environment.size(), sizeof *environment));
    return kOk;
}

int32_t ClSysUser::GetChoboEnv(int32_t kind, StCHOBOENVINFO* environment)
{
    if (environment == nullptr || kind < 0 || kind > 4) return kBadArgument;
    layer::store::UserRow row;
    if (int32_t result = CurrentUserRow(row); result != kOk) return result;
    // ledger_environments holds records of this size back to back, one per kind from 0 to 4. For
    // example, kind 2 starts at 2 × the record size. When the blob ends before the record does,
    // the result is kEndOfData and the output is left untouched.
    size_t at = static_cast<size_t>(kind) * sizeof *environment;
    if (row.ledgerEnvironments.size() < at + sizeof *environment) return kEndOfData;
    std::memcpy(environment, row.ledgerEnvironments.data() + at, sizeof *environment);
    return kOk;
}

int32_t ClSysUser::GetUserInfo(const char* userId, StRYSINFO* info)
{
    // The id's format is checked before any store access, so a malformed id returns kBadArgument
    // rather than kEndOfData.
    if (userId == nullptr || info == nullptr || !layer::store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        auto rows = layer::store::Select(*management, layer::store::UserTable(), "WHERE user_id = ?",
                                         std::string_view(userId));
        if (rows.empty()) return kEndOfData;
        std::memset(info, 0, sizeof *info);
        CopyText(info->UserID, sizeof info->UserID, rows.front().userId, 64);
        CopyText(info->Name, sizeof info->Name, rows.front().name, 60);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
