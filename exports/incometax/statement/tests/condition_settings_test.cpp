// The settings line of incometaxbridge read back: two numbers, the kind
// and the path; a line short of them is no line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <linkframework/component_row.h>
#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"

using namespace incometax::statement;

TEST(ConditionSettings, LoadEnvReadsKindAndPath)
{
    testsupport::LedgoraEnv env;
    // This is the key the loads and saves use. It matches the user id, first selected number and
    // data id text set on each entry below.
    const std::string key = "ann/1/0x00:";
    const struct {
        const char* label;
        std::string values;
        int loaded;
        int16_t kind;
        std::string path;
    } cases[] = {
        {"a saved line", "0/0/3/D:\\out\\a.xml", 1, 3, "D:\\out\\a.xml"},
        {"a caller's run saved no path", "0/0/4/", 1, 4, ""},
        {"no slash", "garbage", 0, -1, "untouched"},
        {"a slash first", "/D:\\x.xml", 0, -1, "untouched"},
        {"a kind that is no number", "0/0/x/D:\\x.xml", 1, 0, "D:\\x.xml"},
        {"a path no output path can be", "0/0/1/" + std::string(300, 'p'), 0, -1, "untouched"},
        {"short of its three numbers", "3/D:\\x.xml", 0, -1, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case saves its own values under the same key in incometaxbridge.env of the
        // component settings folder, then loads them back.
        ClSettingsLines store(ComponentSettingsFolder() + "incometaxbridge.env");
        ASSERT_TRUE(store.Save(key.c_str(), c.values.c_str()));
        ClConditionEntry conditions;
        conditions.given.key.row = &kIncomeTaxBridge;
        std::strcpy(conditions.given.key.userId, "ann");
        conditions.given.key.firstSelectedNo = 1;
        std::strcpy(conditions.given.key.dataIdText, "0x00");
        int16_t kind = -1;
        // A failed load must leave kind and path as set here. The 300-byte path case fails while a
        // 261-byte buffer is passed.
        char path[261] = "untouched";
        EXPECT_EQ(conditions.LoadEnv(&kind, path), c.loaded);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(std::string(path), c.path);
    }
}

TEST(ConditionSettings, SaveEnvKeepsTheRememberedPathWhenGivenNone)
{
    testsupport::LedgoraEnv env;
    ClConditionEntry conditions;
    conditions.given.key.row = &kIncomeTaxBridge;
    std::strcpy(conditions.given.key.userId, "ann");
    conditions.given.key.firstSelectedNo = 2;
    std::strcpy(conditions.given.key.dataIdText, "0xab");
    std::strcpy(conditions.savedPath, "D:\\old.xml");
    // When given no path, SaveEnv writes savedPath. The third save shows it is savedPath rather
    // than the path of the second save, and only the last line for the key remains.
    ASSERT_EQ(conditions.SaveEnv(0, 0, 3, nullptr), 1);
    ASSERT_EQ(conditions.SaveEnv(0, 0, 2, "D:\\new.xml"), 1);
    ASSERT_EQ(conditions.SaveEnv(0, 0, 1, nullptr), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(env.data() / "app" / "1" / "incometaxbridge.env"),
              "ann/2/0xab:0/0/1/D:\\old.xml\n");
}
