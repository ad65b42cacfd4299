// ReplaceAll on any texts: the input is the buffer's size byte, then the text
// to find, a NUL, the replacement, a NUL, and the buffer's bytes (not
// necessarily ending in a NUL within its size). The buffer is never written
// past; it is left alone for an empty text to find, else it ends in a NUL and
// holds every occurrence that starts a character replaced, left to right, cut
// on a character boundary.
#include <cstring>
#include <memory>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <win32/sjis.h>

#include <services/text_replace.h>

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    size_t bufferSize = 1 + data[0] % 64 * 5;
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data + 1, size - 1), 3);
    const std::string& find = pieces[0];
    const std::string& replacement = pieces[1];
    // Exactly the caller's bytes, so that a read or write past them is seen.
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    std::memset(buffer.get(), 0, bufferSize);
    std::memcpy(buffer.get(), pieces[2].data(), std::min(pieces[2].size(), bufferSize));
    std::string source(buffer.get(), strnlen(buffer.get(), bufferSize - 1));
    std::string before(buffer.get(), bufferSize);

    ReplaceAll(find.c_str(), replacement.c_str(), buffer.get(), bufferSize);

    if (find.empty()) {
        Check(std::string(buffer.get(), bufferSize) == before, "nothing changes for an empty text to find");
        return 0;
    }
    std::string expected;
    for (size_t at = 0; at < source.size();) {
        if (source.compare(at, find.size(), find) == 0) {
            expected += replacement;
            at += find.size();
        } else {
            size_t length = std::max<size_t>(1, layer::SjisCharLength(source, at));
            expected.append(source, at, length);
            at += length;
        }
    }
    expected.resize(layer::SjisCutLength(expected, bufferSize - 1));
    size_t length = strnlen(buffer.get(), bufferSize);
    Check(length < bufferSize, "the buffer ends in a NUL");
    Check(std::string(buffer.get(), length) == expected,
          "every occurrence at a character start is replaced, cut on a character boundary");
    return 0;
}
