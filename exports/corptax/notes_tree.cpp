// The notes tree: the fixed tree of note elements, each written when the
// notes screen shows it, with the text lines of its item from the notes body.
#include <string>
#include <string_view>

#include "notes_table.h"
#include "out_put_xml.h"

namespace corptax {

namespace {

int SubtreeEnd(int row)
{
    int next = row + 1;
    while (next < kNoteRowCount && kNoteRows[next].id != 0 && kNoteRows[next].depth > kNoteRows[row].depth)
        ++next;
    return next;
}

std::string_view LineAt(const CArray<CString>& lines, int index)
{
    const CString& line = lines[index];
    return std::string_view(line.GetString(), static_cast<size_t>(line.GetLength()));
}

// The first line naming the item after its "<ID>", or -1.
int ItemLine(const CArray<CString>& lines, int32_t id, int from = 0)
{
    std::string number = std::to_string(id);
    for (int k = from; k < lines.GetSize(); ++k) {
        std::string_view line = LineAt(lines, k);
        size_t tag = line.find("<ID>");
        if (tag != std::string_view::npos && line.find(number, tag + 4) != std::string_view::npos) return k;
    }
    return -1;
}

// A row is shown when the first item line of its ID with a "<Disp>" line
// three lines below says '1' there, and its note is switched on.
bool Displayed(const CArray<CString>* lines, const uint8_t* flags, int row)
{
    if (lines == nullptr || flags == nullptr) return false;
    for (int k = ItemLine(*lines, kNoteRows[row].id); k >= 0;
         k = ItemLine(*lines, kNoteRows[row].id, k + 1)) {
        if (k + 3 >= lines->GetSize()) continue;
        std::string_view disp = LineAt(*lines, k + 3);
        size_t tag = disp.find("<Disp>");
        if (tag == std::string_view::npos) continue;
        return tag + 6 < disp.size() && disp[tag + 6] == '1' && flags[kNoteRows[row].flag] != 0;
    }
    return false;
}

}  // namespace

int ClOutPutXML::WriteNotes(ClXmlWriter* writer)
{
    if (writer == nullptr) return 0;
    noteWriteFailed_ = false;
    if (!writer->StartElement("ListNotesNonConsolidated", 2)) return 0;
    for (int note = 0; note < kNoteRowCount && kNoteRows[note].id != 0;) note = WriteNoteNode(note, writer);
    if (noteWriteFailed_) return 0;
    return writer->EndElement("ListNotesNonConsolidated", 2);
}

// The first shown row of the row's subtree is written with its own subtree;
// a shown row below a hidden one stands alone for the hidden row.
int ClOutPutXML::WriteNoteNode(int row, ClXmlWriter* writer)
{
    if (row >= kNoteRowCount) return kNoteRowCount + 1;
    int end = SubtreeEnd(row);
    if (noteWriteFailed_) return end;
    for (int shown = row; shown < end; ++shown) {
        if (!Displayed(noteLines, noteFlags, shown)) continue;
        const NoteRow& node = kNoteRows[shown];
        if (!writer->StartElement(node.name, node.depth)) {
            noteWriteFailed_ = true;
            return end;
        }
        WriteNoteLines(node.id, node.depth + 1, writer);
        for (int child = shown + 1, nodeEnd = SubtreeEnd(shown); child < nodeEnd && !noteWriteFailed_;)
            child = WriteNoteNode(child, writer);
        if (!noteWriteFailed_ && !writer->EndElement(node.name, node.depth)) noteWriteFailed_ = true;
        break;
    }
    return end;
}

void ClOutPutXML::WriteNoteLines(int32_t id, int depth, ClXmlWriter* writer)
{
    if (noteLines == nullptr || noteWriteFailed_) return;
    const CArray<CString>& lines = *noteLines;
    int k = ItemLine(lines, id);
    if (k < 0 || k + 4 >= lines.GetSize() || LineAt(lines, k + 4).find("<Value>") == std::string_view::npos)
        return;
    for (int index = k + 5; index < lines.GetSize(); ++index) {
        std::string_view line = LineAt(lines, index);
        size_t tag = line.find("<Line>");
        if (tag == std::string_view::npos) return;
        std::string text(line.substr(tag + 6));
        for (size_t close = text.find("</Line>"); close != std::string::npos; close = text.find("</Line>"))
            text.erase(close, 7);
        if (!writer->Element("Line", text.c_str(), depth)) {
            noteWriteFailed_ = true;
            return;
        }
    }
}

}  // namespace corptax
