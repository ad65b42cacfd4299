// The account lookups of the overview component: the account code text that
// links an assignment to an account, and the searches of the account set by
// code and by code text.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <ledgerheart/set_records.h>

namespace statements::overview {

// "0x" and the 32 lowercase hexadecimal digits of the 16-byte account key
// that begins `record` (an account or an account-sum record), NUL-terminated
// in 35 bytes.
void MakeCodeText(const void* record, char (&text)[35]);
std::string CodeTextOf(const void* record);

// Failures: a lookup that cannot read the account set answers the core's
// result (or ledgerheart::kNotReady without a set) where it says how it
// went, so that a caller tells "no such account" from "the books could not
// be read".

// 1 and the first account of the set with `code` (a number below 10000 is a
// main-account number and taken times 10000), else 0.
int FindAccount(int32_t code, StKAMOKUINFO* record);
// The same search: ledgerheart::kOk found, kEndOfData none, else the failure.
int32_t LookUpAccount(int32_t code, StKAMOKUINFO* record);
// What one walk of the account set gives for looking up many accounts at
// once (both maps empty when the set cannot be walked).
struct StAccountIndex {
    // ledgerheart::kOk when the whole set was read, else the failure.
    int32_t result = 0;
    // The code text of every account keyed by its code, each as FindAccount
    // would find it.
    std::unordered_map<int64_t, std::string> codeTexts;
    // The main accounts (as FindAccountByCodeText considers them) keyed by
    // their code text: for the names of many assignments at once.
    std::unordered_map<std::string, StKAMOKUINFO> mainAccounts;
};
StAccountIndex ReadAccountIndex();
// The account code FindAccount searches for when asked for `code`.
int64_t SearchedCode(int32_t code);
// The code of the main account (code a multiple of 10000, above 0, not a
// summary) whose code text is `codeText`, its record copied when asked for;
// -1 when none has it (`readResult`, when given, receives kOk or the failure).
int32_t FindAccountByCodeText(const char* codeText, StKAMOKUINFO* record, int32_t* readResult = nullptr);

}  // namespace statements::overview
