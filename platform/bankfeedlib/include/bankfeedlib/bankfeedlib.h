// bankfeedlib: the online-accounting bank-statement library that the main
// program loads by name ("bankfeedlib.dll"). This stand-in is built into the
// layer's table of libraries (win32/library.h) when the program starts; it
// loads only where a file of that name stands.
//
// Entries, as the program looks them up:
//   "GetAPIVersionWm", "GetAPIVersion": void (int* version); 20000 unless
//       scripted (layer::NextAnswer of "bankfeedlib::GetAPIVersionWm" and
//       "bankfeedlib::GetAPIVersion").
//   "KCAuthSyncJump": int (int32_t loginParameter, const char* text1,
//       const char* text2, int medicalMode, unsigned char id1[16],
//       unsigned char id2[16], unsigned char id3[16]); answers 0 unless
//       scripted ("bankfeedlib::KCAuthSyncJump") and records its arguments
//       (win32/call_record.h): "bankfeedlib::KCAuthSyncJump <parameter>
//       [<text1>] [<text2>] <medical mode> <id1> <id2> <id3>", each id as 32
//       lower-case hex digits.
#pragma once

#include <cstdint>

namespace bankfeedlib {

using VersionEntry = void (*)(int* version);
using SyncJumpEntry = int (*)(int32_t loginParameter, const char* text1, const char* text2, int medicalMode,
                              unsigned char* id1, unsigned char* id2, unsigned char* id3);

// Puts the library with all its entries (back) into the layer's table;
// done once at start-up, and by tests that replaced it.
void Register();

}  // namespace bankfeedlib
