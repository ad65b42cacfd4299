// The options of a description line: positional words, key=value options,
// record fields and flag words, with the checks that name the line.
#include "demodata_private.h"

namespace demodata::detail {

namespace {

// Words taken as flags only when unquoted, so a quoted "free" stays a positional word.
bool IsFlag(const std::string& word)
{
    return word == "not-in-use" || word == "reduced" || word == "full-voucher" || word == "free";
}

}  // namespace

// Sorts the tokens after the keyword, skipping index 0. A key holding "@" becomes a record field,
// any other key an option value (a repeated key keeps its last value), an unquoted flag word a
// flag, and the rest stays positional in line order. Options and the result hold pointers into
// line.tokens, so they are valid only while the line lives.
std::vector<const Token*> Positional(const Line& line, Options* options)
{
    std::vector<const Token*> positional;
    for (size_t i = 1; i < line.tokens.size(); ++i) {
        const Token& token = line.tokens[i];
        if (token.hasKey()) {
            if (token.key.find('@') != std::string::npos)
                options->fields.push_back(&token);
            else
                options->values[token.key] = token.value;
        } else if (!token.quoted && IsFlag(token.value)) {
            options->flags.insert(token.value);
        } else {
            positional.push_back(&token);
        }
    }
    return positional;
}

const Token& Need(const Line& line, const std::vector<const Token*>& positional, size_t index,
                  const char* what)
{
    if (index >= positional.size()) Fail(line.number, std::string("missing ") + what);
    return *positional[index];
}

void NoMore(const Line& line, const std::vector<const Token*>& positional, size_t count,
            const Options& options, std::initializer_list<const char*> keys,
            std::initializer_list<const char*> flags)
{
    // Positional words past count fail first, naming the first extra word. After that, every
    // option key and flag word must appear in the lists the caller allows.
    if (positional.size() > count) Fail(line.number, "unexpected \"" + positional[count]->value + "\"");
    for (const auto& [key, value] : options.values) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) Fail(line.number, "unknown option " + key + "=");
    }
    for (const auto& flag : options.flags) {
        bool known = false;
        for (const char* f : flags) known = known || flag == f;
        if (!known) Fail(line.number, "unexpected \"" + flag + "\"");
    }
}

void NoFields(const Line& line, const Options& options)
{
    if (!options.fields.empty()) Fail(line.number, "this line takes no record fields");
}

void ApplyFields(const Line& line, const Options& options, std::string& record)
{
    for (const Token* field : options.fields) ApplyField(line.number, *field, record);
}

// Copies dataId, sets its first byte to kind and writes the low six bytes of number, least
// significant first, into bytes 10 to 15. dataId therefore needs at least 16 bytes. For number 1,
// byte 10 is 1 and bytes 11-15 are 0.
std::string MakeKey(const std::string& dataId, char kind, int64_t number)
{
    std::string key = dataId;
    key[0] = kind;
    for (int i = 0; i < 6; ++i) key[10 + i] = static_cast<char>(number >> (8 * i));
    return key;
}

void CheckPostingAccount(int line, const DataSet& dataSet, int64_t code)
{
    for (const auto& account : dataSet.accounts) {
        if (account.code != code) continue;
        if (account.kind == store::kSummaryAccount)
            Fail(line, "summary account " + std::to_string(code / 10000) + " takes no postings");
        return;
    }
    // A code is the account number times 10000 plus a sub number: 1230005 reads "123.5", while
    // 1230000 reads just "123".
    std::string name = std::to_string(code / 10000);
    if (code % 10000 != 0) name.append(".").append(std::to_string(code % 10000));
    Fail(line, "account " + name + " is not defined (define accounts before using them)");
}

}  // namespace demodata::detail
