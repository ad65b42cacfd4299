// The remembered conditions: the line written, its values read back from
// hand-edited lines, and a second save that keeps one line of the key at the
// end with every other line as it was.
#include <gtest/gtest.h>

#include <cstring>

#include <linkframework/component_row.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"

namespace {

using statements::detail::ClConditionEntry;

class ConditionSettings : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    std::filesystem::path file = env.data() / "app" / "1" / "statementdetailbridge.env";
    ClConditionEntry dialog;

    void SetUp() override
    {
        dialog.given.key.row = &kStatementDetailBridge;
        std::strcpy(dialog.given.key.userId, "ann");
        dialog.given.key.firstSelectedNo = 7;
        std::strcpy(dialog.given.key.dataIdText, "0x0a");
        std::filesystem::create_directories(file.parent_path());
    }
};

TEST_F(ConditionSettings, SavingTwiceKeepsOneLineOfTheKeyAtTheEnd)
{
    // Another user whose id ends with ours, and one of another data set.
    const std::string others = "bann/7/0x0a:0/9/Z:\\b.xml\nann/7/0x0b:1/3/Z:\\c.xml\n";
    testsupport::WriteFileBytes(file, "ann/7/0x0a:1/3/Z:\\old.xml\n" + others);
    EXPECT_EQ(dialog.SaveEnv(0, 12, "Z:\\out.xml"), 1);
    EXPECT_EQ(dialog.SaveEnv(1, 9, "Z:\\new.xml"), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(file), others + "ann/7/0x0a:1/9/Z:\\new.xml\n");
}

TEST_F(ConditionSettings, ANullPathKeepsTheRememberedOne)
{
    std::strcpy(dialog.savedPath, "Z:\\kept.xml");
    EXPECT_EQ(dialog.SaveEnv(0, 3, nullptr), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(file), "ann/7/0x0a:0/3/Z:\\kept.xml\n");
}

TEST_F(ConditionSettings, LoadsTheValuesOfTheKeysLine)
{
    const struct {
        const char* line;
        int result;
        int16_t tax, end;
        const char* path;
    } cases[] = {
        {"1/3/Z:\\out.xml", 1, 1, 3, "Z:\\out.xml"},
        {"0/12/", 1, 0, 12, ""},
        {"1/3/Z:\\a/b.xml", 1, 1, 3, "Z:\\a/b.xml"},  // all behind the numbers is the path
        {"1/x/Z:\\out.xml", 1, 1, 0, "Z:\\out.xml"},
        {"1/3", 0, 9, 9, "unchanged"},  // without both "/" the defaults stand
        {"", 0, 9, 9, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testsupport::WriteFileBytes(file, std::string("ann/7/0x0a:") + c.line + "\n");
        int16_t tax = 9, end = 9;
        char path[261] = "unchanged";
        EXPECT_EQ(dialog.LoadEnv(&tax, &end, path), c.result);
        EXPECT_EQ(tax, c.tax);
        EXPECT_EQ(end, c.end);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(ConditionSettings, APathNoOutputPathCanBeIsNoLine)
{
    // 257 bytes of a path and a double-byte character: 259 bytes, the
    // longest output path, taken whole; a byte more is no line, since cut it
    // would name another file.
    const std::string longest = "Z:\\" + std::string(254, 'a') + "漢";
    for (const std::string& path : {longest, longest + "b"}) {
        SCOPED_TRACE(path.size());
        testsupport::WriteFileBytes(file, "ann/7/0x0a:1/3/" + path + "\n");
        int16_t tax = 9, end = 9;
        char read[261] = "unchanged";
        const bool fits = path.size() <= 259;
        EXPECT_EQ(dialog.LoadEnv(&tax, &end, read), fits ? 1 : 0);
        EXPECT_EQ(tax, fits ? 1 : 9);
        EXPECT_EQ(std::string(read), fits ? path : "unchanged");
    }
}

}  // namespace
