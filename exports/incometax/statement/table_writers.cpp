// Statements written from the line tables, and the text helpers the
// writers share: amount texts, account names without spaces, texts cut on
// a character boundary.
#include <cstring>
#include <string>

#include <decimal/decimal.h>
#include <linkframework/record_text.h>
#include <win32/sjis.h>

#include "element_writer.h"
#include "out_put_xml.h"

namespace incometax::statement {

namespace {

// The account name of a line without its spaces.
std::string AccountNameText(const StAOSUMINFO& line)
{
    std::string_view name = FieldText(line.name);
    // The buffer starts as NULs and is one byte longer than the name. If StripSpaces returns early
    // without writing, it still reads as empty, and a name with nothing stripped has room for its
    // terminator.
    std::string stripped(name.size() + 1, '\0');
    ClOutPutXML::StripSpaces(name.data(), stripped.data(), static_cast<int>(name.size()));
    // This drops the unused trailing NULs. For example, a 6-byte name holding one single-byte
    // space ends up 5 bytes long.
    stripped.resize(std::strlen(stripped.c_str()));
    return stripped;
}

}  // namespace

const StAOSUMINFO& ClOutPutXML::LineOf(int32_t code) const
{
    // This all-zero record is returned when no list is linked or no line has the code, so a
    // missing line is written from zero figures instead of failing.
    static const StAOSUMINFO kZeros{};
    const StAOSUMINFO* line = statementLines != nullptr ? statementLines->FindCode(code) : nullptr;
    return line != nullptr ? *line : kZeros;
}

int ClOutPutXML::WriteLines(ClXmlWriter* writer, const StLINEMAPINFO* table, int count)
{
    ElementWriter out(writer, progress);
    for (int i = 0; i < count && out.Ok(); ++i) {
        const StLINEMAPINFO& entry = table[i];
        const StAOSUMINFO& line = LineOf(entry.code);
        // A name flag of 1 writes the account name first, under the entry's name with _KAMOKU
        // added.
        if (entry.nameFlag == 1)
            out.Element((std::string(entry.name) + "_KAMOKU").c_str(), AccountNameText(line));
        out.Element(entry.name, WholeYenOrEmpty(line.closing));
    }
    return out.Result();
}

int ClOutPutXML::WriteKindLines(ClXmlWriter* writer, const StLINEMAPKINDINFO* table, int count)
{
    ElementWriter out(writer, progress);
    out.Element("TAISYAKUTAISYOUHYO_KISAIHOUHOU", "0");
    const StAOSUMINFO* line = nullptr;
    for (int i = 0; i < count && out.Ok(); ++i) {
        const StLINEMAPKINDINFO& entry = table[i];
        // The line is looked up only when the code differs from the previous entry's. At index 0
        // the null check short-circuits, so table[-1] is never read.
        if (line == nullptr || entry.code != table[i - 1].code) line = &LineOf(entry.code);
        if (entry.kind == kAccountName) {
            out.Element(entry.name, AccountNameText(*line));
            continue;
        }
        if (entry.flag == 1)
            out.Element((std::string(entry.name) + "_KAMOKU").c_str(), AccountNameText(*line));
        out.Element(entry.name,
                    WholeYenOrEmpty(entry.kind == kOpeningAmount ? line->opening : line->closing));
    }
    return out.Result();
}

void ClOutPutXML::FormatAmountText(int64_t value, char* destination, size_t size, int decimals)
{
    _CDecimal amount{CY(value)};
    const char* text = amount.Format(decimals, 0);
    // The formatted text is copied only if it fits in size bytes along with its NUL; otherwise
    // destination keeps what it held.
    if (text != nullptr && std::strlen(text) < size) std::strcpy(destination, text);
}

int ClOutPutXML::StripSpaces(const char* source, char* destination, int length)
{
    // Returns 0 without writing to destination for a null source, a non-positive length or a
    // leading NUL.
    if (source == nullptr || length <= 0 || source[0] == '\0') return 0;
    std::string_view text(source, static_cast<size_t>(length));
    size_t written = 0;
    for (size_t at = 0; at < text.size();) {
        size_t bytes = layer::SjisCharLength(text, at);
        std::string_view character = text.substr(at, bytes);
        // The comparison is on whole characters as SjisCharLength measures them, so a byte inside
        // a two-byte character is never matched alone. Both the single-byte space and the two-byte
        // sequence here are dropped.
        if (character != " " && character != "\x81\x40") {
            std::memcpy(destination + written, character.data(), bytes);
            written += bytes;
        }
        at += bytes;
    }
    destination[written] = '\0';
    return 1;
}

int ClOutPutXML::CutAtCharBoundary(const char* source, char* destination, int16_t limit)
{
    std::string_view text(source);
    // The text is cut only when the limit is non-negative and below its length; otherwise the
    // whole text and its NUL are copied. Both paths return 1.
    if (limit >= 0 && static_cast<size_t>(limit) < text.size()) {
        size_t bytes = layer::SjisCutLength(text, static_cast<size_t>(limit));
        std::memcpy(destination, text.data(), bytes);
        return 1;
    }
    std::memcpy(destination, text.data(), text.size() + 1);
    return 1;
}

}  // namespace incometax::statement
