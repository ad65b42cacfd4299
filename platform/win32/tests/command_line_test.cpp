// The command line: arguments joined verbatim, and the Windows shape of the
// whole line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <win32/command_line.h>
#include <win32/module.h>

namespace {

TEST(JoinArguments, JoinsWithOneBlankAndAddsNoQuotes)
{
    struct Case {
        std::vector<std::string> args;
        std::string joined;
    };
    // argv[0] is never joined. Empty arguments keep their blanks: "a", "", "b c" become "a" + " "
    // + "" + " " + "b c", which is "a  b c".
    const Case cases[] = {
        {{"prog"}, ""},
        {{"prog", "65537,1025,3,Z:\\My Files\\out.xml"}, "65537,1025,3,Z:\\My Files\\out.xml"},
        {{"prog", "a", "", "b c"}, "a  b c"},
        {{"prog", "\"quoted\""}, "\"quoted\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        std::vector<char*> argv;
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(layer::JoinArguments(static_cast<int>(argv.size()), argv.data()), c.joined);
    }
}

TEST(GetCommandLine, IsTheQuotedModulePathThenTheArguments)
{
    std::string module = layer::ModuleFileName();
    layer::SetCommandLineArguments("");
    // With empty arguments the line is only the quoted module path, with no trailing blank.
    EXPECT_EQ(std::string(GetCommandLineA()), "\"" + module + "\"");
    layer::SetCommandLineArguments("12345,1025,7,Z:\\a,b.xml");
    char* line = GetCommandLineA();
    EXPECT_EQ(std::string(line), "\"" + module + "\" 12345,1025,7,Z:\\a,b.xml");
    EXPECT_EQ(GetCommandLineA(), line) << "the text stays where it is";
    // Empty arguments are restored so that later tests see the plain line.
    layer::SetCommandLineArguments("");
}

}  // namespace
