// The remembered conditions: the line written, the older line without the
// ledger flag, a path behind the last "/", and lines that cannot be read.
#include <gtest/gtest.h>

#include <cstring>

#include <linkframework/component_row.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"

namespace {

using corptax::ClConditionEntry;

class ConditionSettings : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    // The file sits under the data folder's app/1. Each line is the key user/first selected
    // number/data id text, then a colon and the values.
    std::filesystem::path file = env.data() / "app" / "1" / "corptaxbridge.env";
    ClConditionEntry dialog;

    void SetUp() override
    {
        dialog.given.key.row = &kCorpTaxBridge;
        std::strcpy(dialog.given.key.userId, "ann");
        dialog.given.key.firstSelectedNo = 7;
        std::strcpy(dialog.given.key.dataIdText, "0x0a");
    }
    void Remember(const std::string& values)
    {
        std::filesystem::create_directories(file.parent_path());
        // Replaces the whole file with one line under this dialog's key, ann/7/0x0a.
        testsupport::WriteFileBytes(file, "ann/7/0x0a:" + values + "\n");
    }
};

TEST_F(ConditionSettings, SavesOneLineWithTheFourNumbersAndThePath)
{
    // The arguments are start month, end month, type, ledger flag and path, in the order they are
    // written, separated by "/". A successful save returns 1.
    EXPECT_EQ(dialog.SaveEnv(4, 3, 2, 0, "Z:\\out.xml"), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(file), "ann/7/0x0a:4/3/2/0/Z:\\out.xml\n");
}

TEST_F(ConditionSettings, ANullPathKeepsTheRememberedOne)
{
    // A null path writes the path already held in savedPath.
    std::strcpy(dialog.savedPath, "Z:\\kept.xml");
    EXPECT_EQ(dialog.SaveEnv(1, 12, 1, 1, nullptr), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(file), "ann/7/0x0a:1/12/1/1/Z:\\kept.xml\n");
}

TEST_F(ConditionSettings, LoadsTheValuesOfTheKeysLine)
{
    const struct {
        const char* line;
        int result;
        int16_t start, end, type;
        int32_t ledger;
        const char* path;
    } cases[] = {
        {"4/3/2/0/Z:\\out.xml", 1, 4, 3, 2, 0, "Z:\\out.xml"},
        {"4/3/2/Z:\\old.xml", 1, 4, 3, 2, 1, "Z:\\old.xml"},    // the older line: ledger flag 1
        {"4/3/1/1/Z:\\a/b.xml", 1, 4, 3, 1, 1, "Z:\\a/b.xml"},  // all behind the numbers is the path
        {"4/3/1/1/", 1, 4, 3, 1, 1, ""},
        {"4/3", 0, 0, 0, 0, 0, ""},  // too few fields: the defaults stand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Remember(c.line);
        int16_t start = 0, end = 0, type = 0;
        int32_t ledger = 0;
        char path[261] = {};
        EXPECT_EQ(dialog.LoadEnv(&start, &end, &type, &ledger, path), c.result);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(ledger, c.ledger);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(ConditionSettings, AnotherUsersKeyIsNotOurs)
{
    std::filesystem::create_directories(file.parent_path());
    // The line joann/7/0x0a ends with this dialog's key ann/7/0x0a, but the whole user must match,
    // so nothing loads and 0 is returned.
    testsupport::WriteFileBytes(file, "joann/7/0x0a:5/6/1/1/Z:\\jo.xml\n");
    int16_t start = 0, end = 0, type = 0;
    int32_t ledger = 0;
    char path[261] = {};
    EXPECT_EQ(dialog.LoadEnv(&start, &end, &type, &ledger, path), 0);
}

}  // namespace
