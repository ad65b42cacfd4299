// INI files with the Windows rules, read byte for byte as the other programs
// that write them (such as KerumiDef.ini) left them.
//
// Reading: lines end in CR LF, LF or a lone CR; leading blanks are skipped; ";" starts a
// comment line; "[name]" starts a section; "key=value" is an entry; any other
// line is ignored, as are lines before the first section. Section and key
// names are matched ASCII case-insensitively and without the blanks and tabs
// around them (in the file and in the call alike); the first matching
// section and its first matching key win. A value is the text after the
// first "=", blanks and tabs around it trimmed, and one pair of enclosing
// double or single quotes removed. Bytes are Shift_JIS and never converted.
// A path that is a bare file name means that file in the Windows directory,
// as on Windows; any other path is mapped as usual.
//
// Writing: the file is rewritten through a temporary file, flushed, and a
// rename, so a failure or a crash leaves the old file whole. Writers in
// several processes take turns (an exclusive lock on the file from the read
// to the rename), so none loses another's change. Untouched lines keep their
// bytes; new lines end in CR LF. A read-only file is left as it is
// (ERROR_ACCESS_DENIED). Names and values that would break the file's lines
// (a line end anywhere, "=" in a key, "]" in a section name, a name ending
// in a lead byte without its trail, which would take the "=" or "]" behind
// it) are refused with ERROR_INVALID_PARAMETER.
#pragma once

#include <memory>
#include <string>

#include <win32/types.h>

// The value, or `fallback` (null: "", trailing blanks dropped) when the file,
// section or key is missing; a key with an empty value gives "". The text is
// cut to size - 1 bytes on a character boundary; returns the bytes copied.
// A null key lists the section's keys, a null section the sections, each
// ended by a NUL and the list by another; a list that does not fit is cut and
// size - 2 returned.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR path);

// The value read as a decimal number (blanks, sign, digits; saturating at
// the 32-bit limits), or `fallback` when the key is missing or empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR path);

// Sets a value, creating the file and the section as needed; a null value
// deletes the key, a null key the whole section.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path);

namespace layer {

// A profile file read once, for a caller that asks it for many values: each
// answer is the one GetPrivateProfileStringA gives for the file as it stood
// when it was read, without opening it again.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(LPCSTR path);

    DWORD GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) const;

private:
    // The file's lines, parsed once; their type is the reader's own.
    std::shared_ptr<const void> lines_;
};

}  // namespace layer
