// The program's command line in the Windows shape.
#include <win32/command_line.h>

#include <win32/module.h>

namespace {

struct CommandLine {
    std::string arguments;
    std::string whole;
};

CommandLine& TheCommandLine()
{
    static CommandLine line;
    return line;
}

}  // namespace

LPSTR GetCommandLineA()
{
    CommandLine& line = TheCommandLine();
    std::string whole = "\"";
    whole += layer::ModuleFileName();
    whole += '"';
    if (!line.arguments.empty()) whole += " " + line.arguments;
    // Callers may keep the pointer: the text changes only with the arguments.
    if (whole != line.whole) line.whole = whole;
    return line.whole.data();
}

namespace layer {

std::string JoinArguments(int argc, char** argv)
{
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

void SetCommandLineArguments(const std::string& arguments)
{
    TheCommandLine().arguments = arguments;
}

}  // namespace layer
