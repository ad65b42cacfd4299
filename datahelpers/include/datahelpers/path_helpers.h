// Path texts of the main program and the link components: splitting an
// output path, checking it for characters Windows file names refuse,
// normalising folders, and making a missing folder level by level with a
// roll-back.
//
// Every routine counts in bytes and walks Shift_JIS from the start, so the
// second byte of a double-byte character (which may be 0x5C) is never taken
// for a backslash. Failures are reported by the result only.
#pragma once

#include <cstddef>

#include <mfc/cstring.h>
#include <win32/path.h>

// 1 when the byte at `index` is the first or second byte of a double-byte
// character (a lead byte followed by a valid trail byte), else 0.
int IsMbcsByteAt(const char* text, int index);

// Appends "\" unless the text already ends in one (a final byte that belongs
// to a double-byte character always gets it). 1 when the text ends in "\"
// afterwards; 0 for a null or empty text or when `size` leaves no room.
int AppendBackslash(char* text, size_t size);

// Rewrites the path in place as drive and directory with one trailing "\":
// the part behind the last "\" counts as a file name and is dropped. 0 for a
// null or empty path or when nothing remains.
int NormalizeFolderPath(char* path);

// NormalizeFolderPath on a copy in `destination` (`size` bytes); 0 when the
// source does not fit.
int CopyFolderPath(const char* source, char* destination, size_t size = MAX_PATH + 1);

// Up to and with the last "\"; empty when there is none.
CString GetFolderPart(const CString& path);
// Behind the last "\"; the whole path when there is none.
CString GetFileNamePart(const CString& path);

// TRUE when the path may be used as an output path: no doubled backslash
// (beyond the leading pair of a network path), and none of / : , ; * ? " > < |
// behind the drive colon (or the leading pair).
BOOL IsValidPathChars(const CString& path);

// Makes every missing level of the path's folder (a path ending in a file
// name makes the file's folder). When a level cannot be made, the levels
// made by this call are removed again. 1 when every level exists. With
// `grant` 1 (the main program), each level made gets GrantAccess right
// after it is made, and the whole path once more at the end. The last two
// numbers are accepted for callers that pass them and change nothing.
int CreateFolderPath(const char* path, int grant = 0, int = 0, int = 0);

// The access grant of the main program's shared folders and files: the
// authenticated users may read, write, run and delete there (not change
// rights or owners), inherited below a folder. The path is taken without a
// final separator (a final 0x5C that is the second byte of a double-byte
// character stays). The layer never loosens Linux permissions, so the grant
// is accepted and changes nothing; 0 only when it cannot be started (a null
// or empty path).
int GrantAccess(const char* path);

// Removes the path's folder levels from the deepest upward, skipping levels
// that are not folders, and stops with 1 when what remains is `keep`
// (compared without regard to case). Without `keep` only the deepest
// existing level goes. 0 when a level cannot be removed, or when `keep` does
// not share the path's root or does not begin the path.
int RemoveFolderPath(const char* path, const char* keep);
