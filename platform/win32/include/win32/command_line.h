// The command line of the running program, as Windows gives it: the quoted
// program path in Windows form, then the arguments.
#pragma once

#include <string>

#include <win32/types.h>

// "\"" + module path + "\"", followed by " " and the arguments when there are
// any. The text lives as long as the program.
LPSTR GetCommandLineA();

namespace layer {

// The arguments as one text: argv[1...] joined with one blank each, verbatim
// (no quoting is added, so "hwnd,msg,fid,path" arrives whole even when the
// path holds blanks).
std::string JoinArguments(int argc, char** argv);

// Records the arguments part of the command line (set once at start-up by
// the program's entry point); GetCommandLineA answers from it.
void SetCommandLineArguments(const std::string& arguments);

}  // namespace layer
