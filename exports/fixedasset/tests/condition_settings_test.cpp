// The remembered path: one line per user and data set, found only at the
// start of a line, cut to what the path field takes.
#include <gtest/gtest.h>
#include <linkframework/component_row.h>
#include <testsupport/temp_env.h>

#include <cstring>

#include "condition_entry.h"

namespace {

// Each test gets a fresh LedgoraEnv, so the settings file starts absent unless the test writes it
// itself.
class Settings : public ::testing::Test {
protected:
    static void Key(fixedasset::ClConditionEntry& entry, const char* user, int32_t number, const char* dataId)
    {
        entry.given.key.row = &kAssetExportBridge;
        std::strcpy(entry.given.key.userId, user);
        entry.given.key.firstSelectedNo = number;
        std::strcpy(entry.given.key.dataIdText, dataId);
    }
    std::filesystem::path File() const { return env.data() / "app" / "1" / "assetexportbridge.env"; }

    testsupport::LedgoraEnv env;
};

}  // namespace

TEST_F(Settings, OneLinePerUserAndDataSet)
{
    fixedasset::ClConditionEntry ann, bob, other;
    Key(ann, "ann", 1, "0x01");
    Key(bob, "bob", 1, "0x01");
    Key(other, "ann", 2, "0x01");
    // Saving for ann a second time replaces ann's line instead of adding one, and the new line
    // comes after bob's.
    EXPECT_EQ(ann.SaveEnv("D:\\a.csv"), 1);
    EXPECT_EQ(bob.SaveEnv("D:\\b.csv"), 1);
    EXPECT_EQ(ann.SaveEnv("D:\\c.csv"), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(File()), "bob/1/0x01:D:\\b.csv\nann/1/0x01:D:\\c.csv\n");
    char path[261] = {};
    EXPECT_EQ(ann.LoadEnv(path), 1);
    EXPECT_STREQ(path, "D:\\c.csv");
    // other differs from ann only in its number, so no line starts with "ann/2/0x01" and LoadEnv
    // returns 0.
    EXPECT_EQ(other.LoadEnv(path), 0) << "another data set has its own line";
}

TEST_F(Settings, AKeyCountsOnlyAtTheStartOfALineAndAnEmptyPathIsFound)
{
    // The test writes the file directly, so it must create the folder first.
    std::filesystem::create_directories(File().parent_path());
    // The first line contains "ann/1/0x01:" only from its second byte on, so it must not match;
    // the second line has the key with nothing after the colon.
    testsupport::WriteFileBytes(File(), "xann/1/0x01:D:\\wrong.csv\nann/1/0x01:\n");
    // Starting from "marker" proves that LoadEnv wrote the empty path rather than leaving the
    // buffer as it was.
    char path[261] = "marker";
    fixedasset::ClConditionEntry entry;
    Key(entry, "ann", 1, "0x01");
    EXPECT_EQ(entry.LoadEnv(path), 1);
    EXPECT_STREQ(path, "");
}

TEST_F(Settings, APathIsKeptWholeOrNotAtAllNeverCut)
{
    // 257 bytes and ア: 259 bytes, the longest output path, kept whole.
    std::string longest = "D:\\" + std::string(254, 'p') + "ア";
    // One more byte: cut to fit, it would name another file.
    std::string tooLong = "D:\\" + std::string(255, 'p') + "ア";
    fixedasset::ClConditionEntry entry;
    Key(entry, "ann", 1, "0x01");
    std::filesystem::create_directories(File().parent_path());
    EXPECT_EQ(entry.SaveEnv(longest.c_str()), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(File()), "ann/1/0x01:" + longest + "\n");
    char path[261] = {};
    EXPECT_EQ(entry.LoadEnv(path), 1);
    EXPECT_EQ(std::string(path), longest);

    // The 260-byte path is refused with 0, and the file still holds the line of the last
    // successful save.
    EXPECT_EQ(entry.SaveEnv(tooLong.c_str()), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(File()), "ann/1/0x01:" + longest + "\n") << "the last path stays";
    testsupport::WriteFileBytes(File(), "ann/1/0x01:" + tooLong + "\n");
    // Filling the buffer with 'x' first means nothing left over from the earlier load can pass for
    // a result.
    std::memset(path, 'x', sizeof path);
    EXPECT_EQ(entry.LoadEnv(path), 0) << "a line written by hand that no path can be";
}
