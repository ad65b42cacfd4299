// The command line that makes the bundled demo's books, as a program that
// finds no books names it to its user: the tool ledgora-demodata and the
// demo's description npo_demo.txt by the absolute paths where they stand
// beside the running program (the build puts both in the programs' folder),
// and the data folder ~/ledgora-data. So the line runs as it is printed, in
// any shell and from any folder, wherever the programs were built or copied.
#pragma once

#include <string>

// Shift_JIS text for a message. A path holding any character but letters,
// digits and "/._-+,:@%=" is single-quoted for the shell (a quote inside
// written '\''), so that a folder with blanks or other characters stays one
// word. When the program's folder has no Shift_JIS form, the tool and the
// description are named bare.
std::string DemoBooksCommandLine();
