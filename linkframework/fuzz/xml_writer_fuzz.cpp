// The XML writer with any bytes as element text and attribute values: the
// input is the text, NUL, the first attribute value, NUL, the second, NUL,
// the depth as decimal text. The file is always code page 932 and
// well-formed XML, and every value reads back as exactly its characters
// that a file can hold (XML's own line-end and attribute-blank rules
// applied): the five special characters through their entities, control
// characters but TAB, CR and LF left out, bytes and pairs that are no
// character left out.
#include <filesystem>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/xml_check.h>
#include <linkframework/xml_writer.h>
#include <win32/crt.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

using fuzzsupport::Check;

namespace {

bool IsLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrail(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The characters of `text` a file can hold, in UTF-8: walked from the start,
// a lead byte and a trail byte are one character (kept when code page 932
// has it), a lone lead byte, a control but TAB, CR and LF, and a single byte
// above 0x7F that is no half-width katakana are left out.
std::string Holdable(std::string_view text)
{
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        auto b = static_cast<unsigned char>(text[at]);
        if (IsLead(b)) {
            if (at + 1 < text.size() && IsTrail(static_cast<unsigned char>(text[at + 1]))) {
                if (layer::Cp932ToUtf8(text.substr(at, 2))) kept.append(text.substr(at, 2));
                at += 2;
            } else {
                ++at;
            }
            continue;
        }
        bool control = (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
        bool single = b < 0x80 || (b >= 0xA1 && b <= 0xDF);
        if (!control && single) kept += text[at];
        ++at;
    }
    return layer::Cp932ToUtf8(kept).value();
}

// What an XML reader makes of the text: CR LF and a lone CR become LF; in an
// attribute value TAB and LF then become blanks.
std::string AsRead(std::string text, bool attribute)
{
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '\r') {
            if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
            c = '\n';
        }
        if (attribute && (c == '\n' || c == '\t')) c = ' ';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path target = fuzzsupport::Scratch().tmp() / "out.xml";
    static const std::string targetWin = layer::ToWindowsPath(target).value();
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 4);
    const std::string &text = pieces[0], &first = pieces[1], &second = pieces[2];
    int depth = crt::atoi(pieces[3].c_str());

    CFile file;
    ClXmlWriter writer;
    Check(writer.Open(&file, targetWin.c_str()) == 0, "the writer opens");
    Check(writer.StartElement("Root", 0) == 1, "a start tag is written");
    Check(writer.Element("Value", text.c_str(), depth, "first", first.c_str(), "second", second.c_str()) == 1,
          "an element is written");
    Check(writer.StartElement("Item", depth, "first", first.c_str()) == 1, "a start tag is written");
    Check(writer.EndElement("Item", depth) == 1, "an end tag is written");
    Check(writer.EndElement("Root", 0) == 1, "an end tag is written");
    Check(writer.Commit() == 1, "the file is committed");

    auto doc = fuzzsupport::ParseImportFile(testsupport::ReadFileBytes(target));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* value = xmlFirstElementChild(root);
    xmlNode* item = xmlNextElementSibling(value);
    Check(value && item && !xmlNextElementSibling(item), "the file holds the elements written");
    Check(fuzzsupport::Content(value) == AsRead(Holdable(text), false), "the text reads back");
    bool present = false;
    Check(fuzzsupport::Attribute(value, "first", present) == AsRead(Holdable(first), true) && present,
          "the first attribute reads back");
    Check(fuzzsupport::Attribute(value, "second", present) == AsRead(Holdable(second), true) && present,
          "the second attribute reads back");
    Check(fuzzsupport::Attribute(item, "first", present) == AsRead(Holdable(first), true) && present,
          "an attribute of a start tag reads back");
    return 0;
}
