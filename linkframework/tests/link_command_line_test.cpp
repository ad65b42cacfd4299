// The link command line "window,message,function id,path".
#include <gtest/gtest.h>

#include <linkframework/link_command_line.h>

namespace {

// Feeds ParseLinkCommandLine a table of lines and checks every field it fills: the window is
// stored once the first comma is found and the message once the second is, while startedByCaller
// turns TRUE and the function id and path are taken only once a third comma follows.
TEST(ParseLinkCommandLine, StoresEachFieldAsItsCommaIsFound)
{
    const struct {
        const char* line;
        BOOL byCaller;
        uint32_t window;
        UINT message;
        // A third field of 70000 wraps to 70000 − 65536 = 4464.
        int16_t functionId;
        const char* path;
    } cases[] = {
        {"12345,1025,7,Z:\\a,b.xml", TRUE, 12345, 1025, 7, "Z:\\a,b.xml"},  // the rest, commas included
        {"12345,1025,7,", TRUE, 12345, 1025, 7, ""},                        // caller without a path
        {"12345,1025", FALSE, 12345, 0, 3, ""},                             // two fields: runs alone
        {"12345,1025,7", FALSE, 12345, 1025, 3, ""},                        // third comma missing
        {"", FALSE, 0, 0, 3, ""},
        {"no commas", FALSE, 0, 0, 3, ""},
        {"1,2,70000,p", TRUE, 1, 2, 4464, "p"},  // 70000 kept in 16 bits
        {"1,2,-1,p", TRUE, 1, 2, -1, "p"},
        {" 9x,+3,0x10,p", TRUE, 9, 3, 0, "p"},  // decimal digits up to the first other character
        {"1,2,3,Z:\\表,ソ.xml", TRUE, 1, 2, 3, "Z:\\表,ソ.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        StLinkCommandLine fields;
        // The sentinel 3 lets cases with no third comma show that functionId was left alone.
        fields.functionId = 3;
        ParseLinkCommandLine(c.line, fields);
        EXPECT_EQ(fields.startedByCaller, c.byCaller);
        EXPECT_EQ(fields.callerWindow.value, c.window);
        EXPECT_EQ(fields.completionMessage, c.message);
        EXPECT_EQ(fields.functionId, c.functionId);
        EXPECT_STREQ(fields.presetPath, c.path);
    }
}

TEST(ParseLinkCommandLine, KeepsALongPathWhole)
{
    // The path is 3 + 300 + 4 = 307 characters, past MAX_PATH (260), and must come back
    // unshortened.
    std::string path = "Z:\\" + std::string(300, 'p') + ".xml";
    StLinkCommandLine fields;
    ParseLinkCommandLine(("1,2,3," + path).c_str(), fields);
    EXPECT_STREQ(fields.presetPath, path.c_str());
}

}  // namespace
