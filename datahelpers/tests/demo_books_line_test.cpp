// The demo books' command line: the tool and the description by their paths
// beside the program, each one shell word, in Shift_JIS.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <datahelpers/demo_books_line.h>
#include <win32/module.h>

namespace demo_books_line_test {

TEST(DemoBooksCommandLine, NamesTheToolAndTheDescriptionBesideTheProgramAsShellWords)
{
    const struct {
        std::u8string folder;
        const char* line;
    } cases[] = {
        {u8"/opt/ledgora/bin",
         "/opt/ledgora/bin/ledgora-demodata /opt/ledgora/bin/npo_demo.txt ~/ledgora-data"},
        {u8"/home/ann/my books/bin",
         "'/home/ann/my books/bin/ledgora-demodata' '/home/ann/my books/bin/npo_demo.txt' ~/ledgora-data"},
        {u8"/home/ann/ann's/bin",
         "'/home/ann/ann'\\''s/bin/ledgora-demodata' '/home/ann/ann'\\''s/bin/npo_demo.txt' ~/ledgora-data"},
        {u8"/home/ann/$HOME;x/bin",
         "'/home/ann/$HOME;x/bin/ledgora-demodata' '/home/ann/$HOME;x/bin/npo_demo.txt' ~/ledgora-data"},
        // Shift_JIS in the message; the folder's name has a form there.
        {u8"/home/ann/会計/bin",
         "'/home/ann/会計/bin/ledgora-demodata' '/home/ann/会計/bin/npo_demo.txt' ~/ledgora-data"},
        // No Shift_JIS form: the names alone.
        {u8"/home/ann/\U0001F600/bin", "ledgora-demodata npo_demo.txt ~/ledgora-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()));
        layer::SetProgramFolderForTests(std::filesystem::path(c.folder));
        EXPECT_EQ(DemoBooksCommandLine(), c.line);
    }
    layer::SetProgramFolderForTests({});
}

}  // namespace demo_books_line_test
