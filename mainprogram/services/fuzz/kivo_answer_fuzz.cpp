// The cloud component's answers ("code|message|...") with any bytes, as the
// client splits them: the code is the decimal value before the first "|";
// from code 100 on the message is the second piece cut to 255 bytes on a
// character boundary, else empty; the 256-byte message buffer is never
// written past and always ends in a NUL.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <win32/sjis.h>

#include <services/kivo_hpr.h>

using fuzzsupport::Check;

namespace {

struct Client : ClKivoHpr {
    using ClKivoHpr::ParseResult;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string answer = fuzzsupport::CText(fuzzsupport::Bytes(data, size));
    // Exactly the 256 bytes the client passes, so that a write past them is seen.
    std::unique_ptr<char[]> message(new char[256]);
    std::memset(message.get(), 0x7E, 256);
    int32_t code = 12345;
    Client::ParseResult(answer.c_str(), &code, message.get());

    std::string first = answer.substr(0, answer.find('|'));
    Check(code == static_cast<int32_t>(std::strtol(first.c_str(), nullptr, 10)),
          "the code is the first piece's value");
    std::string expected;
    if (code >= 100 && answer.find('|') != std::string::npos) {
        expected = answer.substr(answer.find('|') + 1);
        expected = expected.substr(0, expected.find('|'));
        expected.resize(layer::SjisCutLength(expected, 255));
    }
    Check(std::string(message.get(), strnlen(message.get(), 256)) == expected,
          "the message is the second piece from code 100 on, cut on a character boundary");
    for (size_t at = expected.size(); at < 256; ++at)
        Check(message[at] == '\0', "the rest of the message buffer is emptied");
    return 0;
}
