// The account lookups of the overview component.
#include "account_lookup.h"

#include <cstring>

#include <ledgerheart/find_records.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <linkframework/core_objects.h>

namespace statements::overview {

namespace {

constexpr size_t kKeyBytes = 16;
constexpr int32_t kMainAccountFactor = 10000;
constexpr uint8_t kSummaryFlag = 1;

}  // namespace

void MakeCodeText(const void* record, char (&text)[35])
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* key = static_cast<const uint8_t*>(record);
    text[0] = '0';
    text[1] = 'x';
    for (size_t i = 0; i < kKeyBytes; ++i) {
        text[2 + 2 * i] = kDigits[key[i] >> 4];
        text[3 + 2 * i] = kDigits[key[i] & 0x0F];
    }
    text[34] = '\0';
}

std::string CodeTextOf(const void* record)
{
    char text[35];
    MakeCodeText(record, text);
    return text;
}

int64_t SearchedCode(int32_t code)
{
    // Widened first: a large negative number times 10000 leaves 32 bits.
    return code < kMainAccountFactor ? int64_t{code} * kMainAccountFactor : code;
}

int FindAccount(int32_t number, StKAMOKUINFO* record)
{
    const int64_t wanted = SearchedCode(number);
    if (wanted < INT32_MIN) return 0;
    const auto code = static_cast<int32_t>(wanted);
    ClSetKamoku* accounts = core::AccountSet();
    if (accounts == nullptr) return 0;
    StFINDINFO search{};
    search.item = 2;
    search.comparison = 1;
    search.width = 3;
    search.value = code;
    uint32_t cursor = 0;
    if (accounts->GetCursor(&cursor) != ledgerheart::kOk) return 0;
    StKAMOKUINFO found{};
    int32_t result = accounts->ReadyCursor(cursor);
    if (result == ledgerheart::kOk) result = accounts->WalkFind(&search, &found, cursor);
    accounts->ReleaseCursor(cursor);
    if (result != ledgerheart::kOk || found.code != code) return 0;
    if (record != nullptr) *record = found;
    return 1;
}

namespace {

bool IsMainAccount(const StKAMOKUINFO& account)
{
    return account.code > 0 && account.code % kMainAccountFactor == 0 && account.summaryFlag != kSummaryFlag;
}

// Walks the account set, handing each account to `take` until it answers
// false.
template <typename Take>
void WalkAccounts(Take take)
{
    ClSetKamoku* accounts = core::AccountSet();
    if (accounts == nullptr) return;
    uint32_t cursor = 0;
    if (accounts->GetCursor(&cursor) != ledgerheart::kOk) return;
    if (accounts->ReadyCursor(cursor) == ledgerheart::kOk) {
        StKAMOKUINFO account{};
        while (accounts->Walk(&account, cursor) == ledgerheart::kOk) {
            if (!take(account)) break;
            account = StKAMOKUINFO{};
        }
    }
    accounts->ReleaseCursor(cursor);
}

}  // namespace

int32_t FindAccountByCodeText(const char* codeText, StKAMOKUINFO* record)
{
    if (codeText == nullptr) return -1;
    int32_t answer = -1;
    WalkAccounts([&](const StKAMOKUINFO& account) {
        if (!IsMainAccount(account) || CodeTextOf(&account) != codeText) return true;
        if (record != nullptr) *record = account;
        answer = account.code;
        return false;
    });
    return answer;
}

StAccountIndex ReadAccountIndex()
{
    StAccountIndex index;
    WalkAccounts([&](const StKAMOKUINFO& account) {
        std::string codeText = CodeTextOf(&account);
        if (IsMainAccount(account)) index.mainAccounts.emplace(codeText, account);
        index.codeTexts.emplace(account.code, std::move(codeText));
        return true;
    });
    return index;
}

std::unordered_map<std::string, StKAMOKUINFO> MainAccountsByCodeText()
{
    return ReadAccountIndex().mainAccounts;
}

}  // namespace statements::overview
