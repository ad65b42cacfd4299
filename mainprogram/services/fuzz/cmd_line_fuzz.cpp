// The main program's command line on any text: "command line\0option\0size".
// The tokens come one after another out of the text (quotes taken off), each
// within the caller's buffer, and the walk ends; an option's value is the
// rest of the first token whose head is the option and whose rest fits the
// value buffer, found only among the tokens the walk reaches; the value
// buffer is zero otherwise, never written past its size.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

#include <services/uty_cmd_line.h>

using fuzzsupport::Check;

namespace {

constexpr int kToken = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 3);
    const std::string& text = pieces[0];
    const std::string& option = pieces[1];
    const int valueSize = pieces[2].empty() ? 32 : static_cast<unsigned char>(pieces[2][0]) % 40;

    // The walk: each token a piece of the text found after the previous one.
    ClUtyCmdLine walk(text.c_str());
    std::vector<std::string> tokens;
    size_t from = 0;
    for (;;) {
        fuzzsupport::GuardedText<kToken> token;
        if (!walk.GetNextToken(token.bytes, kToken)) {
            Check(token.Text() == "unchanged", "a refused token writes nothing");
            break;
        }
        Check(token.WithinBounds(), "a token stays within its buffer");
        std::string got = token.Text();
        size_t at = text.find(got, from);
        Check(at != std::string::npos, "a token is a piece of the text after the previous token");
        from = at + got.size();
        tokens.push_back(got);
        Check(tokens.size() <= text.size(), "the walk ends");
    }

    // The option against the tokens the walk reached.
    ClUtyCmdLine line(text.c_str());
    fuzzsupport::GuardedText<40> value;
    const BOOL found = line.GetOption(option.c_str(), value.bytes, valueSize);
    Check(value.WithinBounds(), "nothing is written past the value's buffer");
    const std::string* expected = nullptr;
    std::string rest;
    if (!option.empty() && valueSize > 0) {
        for (const std::string& token : tokens) {
            size_t head = std::min(token.size(), option.size());
            if (token.compare(0, head, option, 0, head) != 0) continue;
            if (static_cast<int>(token.size() - head) >= valueSize) continue;
            rest = token.substr(head);
            expected = &rest;
            break;
        }
    }
    Check(found == (expected != nullptr), "an option is found exactly when a reached token has it as head");
    if (valueSize <= 0 || option.empty()) return 0;
    if (expected) {
        Check(value.Text() == *expected, "the value is the rest of the token behind the option");
        Check(std::count(value.bytes, value.bytes + valueSize, '\0') ==
                  valueSize - static_cast<int>(rest.size()),
              "the value buffer is zero behind the value");
    } else {
        Check(std::count(value.bytes, value.bytes + valueSize, '\0') == valueSize,
              "without an option the value is zero");
    }
    return 0;
}
