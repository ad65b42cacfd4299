// Data-set descriptions of any bytes. A description is either refused with a
// DescriptionError naming a line of the text (0 for the whole), and never
// with another exception, or parsed into rows whose user ids are valid,
// whose texts are Shift_JIS and whose account codes are in range.
#include <demodata/description.h>
#include <win32/sjis.h>

#include <string>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

bool Sjis(const std::string& text)
{
    return layer::Cp932ToUtf8(text).has_value();
}

void CheckParsed(const demodata::Description& description)
{
    for (const auto& user : description.users)
        Check(layer::store::IsValidUserId(user.userId) && Sjis(user.name), "a user has a valid id and name");
    for (const auto& dataSet : description.dataSets) {
        for (const auto& account : dataSet.accounts) {
            Check(account.code >= 10000 && account.code <= 999999999, "an account code is in range");
            Check(Sjis(account.formalName) && Sjis(account.shortName) && Sjis(account.secondName),
                  "account names are Shift_JIS");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzzsupport::Bytes(data, size);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    try {
        CheckParsed(demodata::Parse(text));
    } catch (const demodata::DescriptionError& error) {
        Check(error.line() >= 0 && error.line() <= lines, "an error names a line of the text");
        Check(error.what()[0] != '\0', "an error says what is wrong");
    }
    return 0;
}
