// Path, file and folder tests of the main program: whether a path or its
// folder exists, which parts a path lacks, whether a file or folder can be
// written, and a path with another extension. All walk Shift_JIS (a trail
// byte 0x5C is not a separator).
#pragma once

#include <cstddef>

#include <win32/types.h>

// PathFileExistsA; when it exists and `isFolder` is given, that receives
// PathIsDirectoryA. A null or empty path: 0, and *isFolder 0.
int PathExists(const char* path, int* isFolder);
// PathIsDirectoryA of the path's folder part; 0 for a null or empty path.
int FolderOfPathExists(const char* path);

// PathAppendA(path, part): the path buffer holds 261 bytes.
int AppendToPath(char* path, const char* part);
// The root of the path ("C:\", "\\server\share") into `output`
// (PathStripToRootA on a copy); 0 for a null or empty path, a null output,
// a size of 0 or a path of `size` bytes or more.
int GetPathRoot(const char* path, char* output, size_t size);

// Bits of GetPathPartFlags: a part the path lacks.
inline constexpr int kPathEmpty = 1;
inline constexpr int kPathNoDrive = 2;
inline constexpr int kPathNoDirectory = 4;
inline constexpr int kPathNoFileName = 8;
inline constexpr int kPathShortExtension = 16;  // none, or "." alone

// The parts the path lacks, less those in `skip`; a null or empty path
// gives 1 alone; a UNC root alone 4 | 8 | 16 (less `skip`).
int GetPathPartFlags(const char* path, int skip);

// A folder (an existing one, or a path ending in "\"): FolderOfPathExists
// and CanWriteFolder; anything else: PathExists and CanWriteFile. 1 writable.
int CanWritePath(const char* path);
// 1 when the existing file opens for writing (it is closed at once).
int CanWriteFile(const char* path);
// Creates and deletes the first free "check<n>.tmp" (n from 0) in the
// folder: 1 when that works, 0 otherwise (also when the name would not fit
// 260 bytes or all 65535 names are taken).
int CanWriteFolder(const char* folder);

// Copies the path to `output` (261 bytes) with its extension replaced or
// added ("." put in front of an extension without one); 0 for a null or
// empty path, a null output, a null or empty extension or a path without a
// file name, else what PathRenameExtensionA answers.
int ReplaceExtension(const char* path, char* output, const char* extension);
