// The key of a user's remembered conditions and the settings file each
// component's row names for it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <linkframework/component_row.h>
#include <linkframework/settings_key.h>
#include <testsupport/temp_env.h>

#include "test_files.h"

namespace settings_key_test {

namespace {

// Fills a key with the given row, user, first number and data id text. The second number is always
// 5, so any trace of it in a key text or file name would show.
StSettingsKey Key(const StComponentRow* row, const char* user, int32_t first, const char* dataId)
{
    StSettingsKey key;
    key.row = row;
    std::strcpy(key.userId, user);
    key.firstSelectedNo = first;
    key.secondSelectedNo = 5;
    std::strcpy(key.dataIdText, dataId);
    return key;
}

}  // namespace

TEST(SettingsKey, JoinsUserFirstNumberAndDataIdButNotTheSecondNumber)
{
    // The text is the user, first number and data id text joined by slashes and ended by a colon.
    // This is the same form as the keys the settings-line tests store.
    EXPECT_STREQ(SettingsKeyText(Key(&kCorpTaxBridge, "ann", 7, "0x00ff")), "ann/7/0x00ff:");
    // The row takes no part in the text: a null row still gives one, with -1 signed and an empty
    // data id field.
    EXPECT_STREQ(SettingsKeyText(Key(nullptr, "bob", -1, "")), "bob/-1/:");
}

// Seven of the eight rows name one fixed file shared by all users. kStatementOverviewBridge
// instead joins a prefix, G, the user, the first number and the data id text with underscores.
// Passing true as the second argument turns UG16 into UG30.
TEST(SettingsFile, EachRowNamesTheFileOfItsUsersLines)
{
    // The user "ann", first selected number 7, data id text "0x0a".
    const struct {
        const StComponentRow& row;
        const char* name;
        const char* newFormat;  // the same but where the row has a format of its own
    } rows[] = {
        {kConsumptionTaxBridge, "consumptiontaxbridge.env", "consumptiontaxbridge.env"},
        {kIncomeTaxAssetBridge, "incometaxassetbridge.env", "incometaxassetbridge.env"},
        {kCorpTaxBridge, "corptaxbridge.env", "corptaxbridge.env"},
        {kGroupTaxBridge, "grouptaxbridge.env", "grouptaxbridge.env"},
        {kStatementOverviewBridge, "UG16_G_ann_7_0x0a.env", "UG30_G_ann_7_0x0a.env"},
        {kIncomeTaxBridge, "incometaxbridge.env", "incometaxbridge.env"},
        {kAssetExportBridge, "assetexportbridge.env", "assetexportbridge.env"},
        {kStatementDetailBridge, "statementdetailbridge.env", "statementdetailbridge.env"},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row.caption);
        const StSettingsKey key = Key(&c.row, "ann", 7, "0x0a");
        EXPECT_STREQ(SettingsFileName(key), c.name);
        EXPECT_STREQ(SettingsFileName(key, true), c.newFormat);
    }
    // No row gives no name: the result is empty.
    EXPECT_STREQ(SettingsFileName(Key(nullptr, "ann", 7, "0x0a")), "");
}

TEST(SettingsFile, StandsInTheSettingsFolderMadeWhenMissing)
{
    testsupport::LedgoraEnv env;
    const std::string folder = linktest::WinFolder(env.data() / "app" / "1");
    // The path is the settings folder (data/app/1 with its final backslash) plus the file name,
    // and by default the folder is made.
    EXPECT_EQ(std::string(SettingsFilePath(Key(&kGroupTaxBridge, "ann", 7, "0x0a"))),
              folder + "grouptaxbridge.env");
    EXPECT_TRUE(std::filesystem::is_directory(env.data() / "app" / "1"));
    EXPECT_EQ(std::string(SettingsFilePath(Key(&kStatementOverviewBridge, "bob", 2, "0x0b"), true)),
              folder + "UG30_G_bob_2_0x0b.env");
    EXPECT_STREQ(SettingsFilePath(Key(nullptr, "ann", 7, "0x0a")), "") << "no row, no file";
}

// A load takes the path alone: a missing folder is not made for it.
TEST(SettingsFile, IsNamedForALoadWithoutMakingTheFolder)
{
    testsupport::LedgoraEnv env;
    const std::string folder = linktest::WinFolder(env.data() / "app" / "1");
    // MissingFolder::LeftMissing still builds the full path, here with the UG16 prefix because the
    // second argument is false.
    EXPECT_EQ(std::string(SettingsFilePath(Key(&kStatementOverviewBridge, "bob", 2, "0x0b"), false,
                                           MissingFolder::LeftMissing)),
              folder + "UG16_G_bob_2_0x0b.env");
    EXPECT_FALSE(std::filesystem::exists(env.data() / "app" / "1"));
}

}  // namespace settings_key_test
