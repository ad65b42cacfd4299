// The account lookups of the overview component.
#include "account_lookup.h"

#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>

namespace statements::overview {

namespace {

// The account key takes the first 16 bytes of the record.
constexpr size_t kKeyBytes = 16;
constexpr int32_t kMainAccountFactor = 10000;
constexpr uint8_t kSummaryFlag = 1;

// 11100000 is a main account, while 11100001 and a summary record of 11100000 are not.
bool IsMainAccount(const StKAMOKUINFO& account)
{
    return account.code > 0 && account.code % kMainAccountFactor == 0 && account.summaryFlag != kSummaryFlag;
}

}  // namespace

// Each key byte becomes two lowercase digits, high half first: "0x", 32 digits and the NUL make 35
// bytes.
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

// 1110 becomes 11100000, while 11100000 stays as it is; -300000 becomes -3,000,000,000.
int64_t SearchedCode(int32_t code)
{
    // Widened first: a large negative number times 10000 leaves 32 bits.
    return code < kMainAccountFactor ? int64_t{code} * kMainAccountFactor : code;
}

// Every outcome except kOk, a read failure included, gives 0.
int FindAccount(int32_t number, StKAMOKUINFO* record)
{
    return LookUpAccount(number, record) == ledgerheart::kOk ? 1 : 0;
}

int32_t LookUpAccount(int32_t number, StKAMOKUINFO* record)
{
    const int64_t wanted = SearchedCode(number);
    // No 32-bit code can be that low, so the search answers "none" without asking the core.
    if (wanted < INT32_MIN) return ledgerheart::kEndOfData;
    return core::FindAccountByCode(static_cast<int32_t>(wanted), record);
}

int32_t FindAccountByCodeText(const char* codeText, StKAMOKUINFO* record, int32_t* readResult)
{
    if (readResult != nullptr) *readResult = ledgerheart::kOk;
    if (codeText == nullptr) return -1;
    int32_t answer = -1;
    // Returning true goes on with the walk; false stops it at the first main account whose text
    // matches.
    const int32_t result = core::WalkAccounts([&](const StKAMOKUINFO& account) {
        if (!IsMainAccount(account) || CodeTextOf(&account) != codeText) return true;
        if (record != nullptr) *record = account;
        answer = account.code;
        return false;
    });
    // A walk that read everything but found nothing leaves -1 with kOk.
    if (readResult != nullptr) *readResult = result;
    return answer;
}

StAccountIndex ReadAccountIndex()
{
    StAccountIndex index;
    index.result = core::WalkAccounts([&](const StKAMOKUINFO& account) {
        std::string codeText = CodeTextOf(&account);
        // emplace keeps the first record of a repeated key, the one a search from the start finds.
        if (IsMainAccount(account)) index.mainAccounts.emplace(codeText, account);
        index.codeTexts.emplace(account.code, std::move(codeText));
        return true;
    });
    // After a failed walk both maps are emptied, so no partial index is ever used.
    if (index.result != ledgerheart::kOk) index = StAccountIndex{index.result, {}, {}};
    return index;
}

}  // namespace statements::overview
