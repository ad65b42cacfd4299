// The saved notes texts of any bytes, as the export reads them: the input is
// the notes settings, NUL, the input settings, NUL, then the notes body.
// The switches are 0 or 1, the display flags stay in their table, the body's
// lines hold no CR LF and undo the five entities so that any lines, written
// escaped, come back as they were; and the notes tree those lines and flags
// make is well-formed code page 932 XML.
#include <cstring>
#include <filesystem>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <fuzzsupport/xml_check.h>
#include <linkframework/xml_writer.h>
#include <win32/path_map.h>

#include "notes_text.h"
#include "out_put_xml.h"

using fuzzsupport::Check;
using namespace corptax;

namespace {

std::string Text(const CString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

std::string EscapeEntities(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void CheckTree(CArray<CString>& lines, uint8_t* flags)
{
    static const std::filesystem::path target = fuzzsupport::Scratch().tmp() / "notes.xml";
    static const std::string targetWin = layer::ToWindowsPath(target).value();
    CFile file;
    ClXmlWriter writer;
    Check(writer.Open(&file, targetWin.c_str()) == 0, "the writer opens");
    ClOutPutXML out;
    out.noteLines = &lines;
    out.noteFlags = flags;
    out.notesPresent = 1;
    Check(out.WriteNotes(&writer) == 1, "the notes tree is written");
    Check(writer.Commit() == 1, "the file is committed");
    auto doc = fuzzsupport::ParseImportFile(testsupport::ReadFileBytes(target));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    Check(root && std::strcmp(reinterpret_cast<const char*>(root->name), "ListNotesNonConsolidated") == 0,
          "the tree stands in its one element");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 3);
    const std::string &settings = pieces[0], &inputSettings = pieces[1];
    CString body(pieces[2].data(), static_cast<int>(pieces[2].size()));

    int32_t notesOn = NotesSwitchOn(settings.c_str());
    int32_t inputOn = InputModeOn(inputSettings.c_str());
    Check((notesOn == 0 || notesOn == 1) && (inputOn == 0 || inputOn == 1), "a switch is 0 or 1");

    constexpr uint8_t kGuard = 0xA5;
    uint8_t flags[kNoteFlagCount + 8];
    std::memset(flags, 0, kNoteFlagCount);
    std::memset(flags + kNoteFlagCount, kGuard, 8);
    ReadNoteFlags(inputSettings.c_str(), flags);
    for (int i = kNoteFlagCount; i < kNoteFlagCount + 8; ++i)
        Check(flags[i] == kGuard, "the display flags stay inside their table");

    CArray<CString> lines;
    UnescapeNotesText(body, lines);
    size_t total = 0;
    std::string escaped;
    for (int i = 0; i < lines.GetSize(); ++i) {
        std::string line = Text(lines[i]);
        Check(line.find("\r\n") == std::string::npos, "a line holds no CR LF");
        total += line.size();
        escaped += EscapeEntities(line) + "\r\n";
    }
    Check(total <= pieces[2].size(), "undoing entities never lengthens the text");

    CArray<CString> again;
    UnescapeNotesText(CString(escaped.data(), static_cast<int>(escaped.size())), again);
    Check(again.GetSize() == lines.GetSize(), "escaped lines come back as many lines");
    for (int i = 0; i < lines.GetSize(); ++i)
        Check(Text(again[i]) == Text(lines[i]), "escaped lines come back as they were");

    CheckTree(lines, flags);
    return 0;
}
