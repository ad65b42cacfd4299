// The stand-in of the maker's update library "updategate.dll". It is built
// into a program that links this library and is found by LoadLibraryA only
// when a file named "updategate.dll" stands at the path asked for, so an
// installation without it takes its "library missing" road.
//
// Entries (by GetProcAddress):
//   "OnlineUpdate" (owner window, version symbol, mode, module folder,
//       result text out of 300 bytes, partner-start flag, int) -> int:
//       the next answer scripted for "updategate::OnlineUpdate"
//       (LEDGORA_ANSWERS or layer::ScriptAnswers), else -1 (no update). The
//       result text is LEDGORA_UPDATEGATE_RESULT (UTF-8, written in
//       Shift_JIS and cut to 299 bytes on a character boundary), else empty.
//   "ZamuroNoticeInfo" (version symbol, identification text, base symbol,
//       version digits, owner window) -> int: the next answer scripted for
//       "updategate::ZamuroNoticeInfo", else 0 (shown).
// Every call is recorded (layer::RecordCall) with its arguments, the owner
// as "owner=<title>" when it is a window ("owner=0" without one):
//   "updategate::OnlineUpdate Ledgora25 0 Z:\prog\ 0 1 owner=OnLineUpdate -> 2"
//   "updategate::ZamuroNoticeInfo Ledgora25 ID Ledgora 250000 owner=NoticeInfo -> 0"
#pragma once

#include <win32/types.h>

namespace updategate {

using OnlineUpdateEntry = int (*)(HWND owner, const char* symbol, int mode, const char* moduleFolder,
                                  char* result, int partnerStart, int flag);
using NoticeInfoEntry = int (*)(const char* symbol, const char* idText, const char* baseSymbol,
                                const char* versionDigits, HWND owner);

inline constexpr size_t kResultSize = 300;

// Registers the library again with both entries (a test that removed an
// entry puts it back this way).
void Register();

}  // namespace updategate
