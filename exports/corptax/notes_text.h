// The saved notes texts as the export reads them: the notes switches, the
// per-note display switches, the notes body turned into lines, and the
// warning about the notes the filing program cannot import.
#pragma once

#include <mfc/array.h>
#include <mfc/cstring.h>
#include <win32/types.h>

#include <cstdint>

namespace corptax {

inline constexpr int kNoteFlagCount = 50;

// 1 when the value after "Note=" is above 0.
int32_t NotesSwitchOn(const char* settings);
// 1 when the value after the "=" that follows "InputMode" is above 0.
int32_t InputModeOn(const char* inputSettings);
// Entry n of the table: the "Disp=" value of the n-th "[Note_" section.
void ReadNoteFlags(const char* inputSettings, uint8_t* flags);
// The body with its entities undone, cut into lines at CR LF.
void UnescapeNotesText(const CString& body, CArray<CString>& lines);

// The warning text listing the notes the filing program cannot import;
// empty when none of them is switched on.
CString UnsupportedNotesMessage(const uint8_t* flags);
// Shows it (owned by the progress window) when it is not empty.
void WarnUnsupportedNotes(HWND owner, const uint8_t* flags);

}  // namespace corptax
