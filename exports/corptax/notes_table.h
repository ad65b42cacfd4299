// The rows of the notes tree (see notes_table.cpp).
#pragma once

#include <cstdint>

namespace corptax {

struct NoteRow {
    int16_t flag;   // entry of the note-flag table
    int32_t id;     // item number in the notes body; 0 ends the table
    int16_t depth;  // XML depth, 3 = a note
    const char* name;
};

inline constexpr int kNoteRowCount = 177;
extern const NoteRow kNoteRows[kNoteRowCount + 1];

}  // namespace corptax
