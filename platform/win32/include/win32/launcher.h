// The one launcher behind CreateProcessA and ShellExecuteA. It recognises the
// program by its file name (case-insensitive, ".exe" optional):
//  - "Notepad": its file argument, mapped to Linux, is opened with $VISUAL
//    (split at blanks) or, when that is unset, xdg-open;
//  - the peers "updaterunner", "Pursefeed", "Support" and "SupportSS": the
//    program of that name in lower case (no ".exe") in the folder
//    LEDGORA_PEERS, else beside the running executable;
//  - anything else: the mapped path, when it is an executable file.
// Arguments are split by the Windows rules and passed as argv, bytes as they
// are; nothing ever goes through a shell. With LEDGORA_LAUNCH_LOG set, each
// start is only recorded, one line appended to that file, and succeeds with a
// process that has already ended with status 0; a peer named in
// LEDGORA_LAUNCH_PEERS (comma-separated) is recorded and still started by
// the shell calls.
//
// Launch log lines (UTF-8, fields separated by TAB; control characters in a
// field become blanks):
//   CreateProcess <TAB> application <TAB> command line <TAB> folder <TAB> flags (0x%08X)
//   ShellExecute <TAB> operation <TAB> file <TAB> parameters <TAB> folder <TAB> show
// A null text is written as an empty field.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <win32/types.h>

namespace layer {

// argv of a Windows command line, as the C runtime splits it: the program
// token up to the next blank (or between quotes, taken literally); then blanks
// separate arguments outside quotes, 2n backslashes before a quote give n and
// the quote opens or closes, 2n+1 give n and a literal quote, "" inside quotes
// gives a quote. Double-byte characters are never split, so a trail byte 0x5C
// is not a backslash.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The program of a peer, or nullopt when the name is no peer or its program
// cannot be found.
std::optional<std::filesystem::path> FindPeerProgram(std::string_view windowsName);

// An address that may be handed to the shell when it comes from a settings
// file, another program or the user: "https://" followed by something, or
// "about:blank" (either in any letter case). Never a file, a program or
// another scheme.
bool IsWebPageAddress(std::string_view address);

}  // namespace layer
