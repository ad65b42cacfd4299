// The output-path checks with each component's rules: what an empty path
// does, whether a letter without a root directory passes as a drive, a
// caller's fixed path over an existing file, and paths (and the files beside
// them) that do not fit; and the offered default path.
#include <gtest/gtest.h>

#include <linkframework/output_path.h>
#include <testsupport/temp_env.h>
#include <ui/script.h>
#include <ui/scripted_host.h>

#include <testsupport/script_host.h>

namespace output_path_test {

namespace {

struct Case {
    const char* label;
    const char* path;
    BOOL fixed;
    StOutputPathRules rules;
    const char8_t* script;
    BOOL accepted;
    int focused;
    int browsed;
    const char8_t* seen;
};

class OutputPath : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv drive{"LEDGORA_DRIVE_D", env.tmp().string()};
};

TEST_F(OutputPath, ChecksWithTheComponentsRules)
{
    testsupport::WriteFileBytes(env.tmp() / "old.xml", "old");
    // D:\ (3 bytes), a name and ".xml" (4): 259 bytes is the longest path.
    const std::string longest = "D:\\" + std::string(252, 'a') + ".xml";
    const std::string oneTooLong = "D:\\" + std::string(253, 'a') + ".xml";
    const std::string farTooLong = "D:\\" + std::string(293, 'a') + ".xml";
    // Its folder of 230 bytes leaves no room for a 30-byte name beside it.
    const std::string besideTooLong = "D:\\" + std::string(226, 'f') + "\\out.csv";
    const StOutputPathRules withBeside = {false, false, "a-name-of-thirty-bytes-in-all."};
    const Case cases[] = {
        {"empty, then the file dialog", "", FALSE, kBrowseWhenEmpty, u8"", FALSE, 0, 1,
         u8"データ出力先が指定されていません。"},
        {"empty, only warned", "", FALSE, kWarnWhenEmpty, u8"", FALSE, 1, 0,
         u8"データ出力先が指定されていません。"},
        // Q: is no drive of this machine: GetDriveType answers 1.
        {"a letter without a root, refused as a drive", "Q:\\out.xml", FALSE, kWarnWhenEmptyNoRootless, u8"",
         FALSE, 1, 0, u8"ドライブ名が有効でありません。"},
        {"a letter without a root, on to the folder", "Q:\\out.xml", FALSE, kWarnWhenEmpty, u8"answer no\n",
         FALSE, 1, 0, u8"指定されたフォルダは存在しません。"},
        {"an existing file, replaced after Yes", "D:\\old.xml", FALSE, kBrowseWhenEmpty, u8"answer yes\n",
         TRUE, 0, 0, u8"同名のファイルが存在します。"},
        {"a caller's path over an existing file", "D:\\old.xml", TRUE, kWarnWhenEmpty, u8"", TRUE, 0, 0,
         nullptr},
        {"259 bytes, the longest path", longest.c_str(), FALSE, kBrowseWhenEmpty, u8"", TRUE, 0, 0, nullptr},
        {"260 bytes, too long", oneTooLong.c_str(), FALSE, kBrowseWhenEmpty, u8"", FALSE, 1, 0,
         u8"データの出力先が長すぎます。"},
        {"300 bytes of a caller, too long", farTooLong.c_str(), TRUE, kWarnWhenEmpty, u8"", FALSE, 1, 0,
         u8"データの出力先が長すぎます。"},
        {"a file beside it would not fit", besideTooLong.c_str(), FALSE, withBeside, u8"", FALSE, 1, 0,
         u8"データの出力先が長すぎます。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto parsed = ui::ParseScript(std::u8string_view(c.script));
        ASSERT_TRUE(parsed.errors.empty());
        ui::ScriptedHost host(parsed.steps, "");
        ui::ScopedHost use(host);
        CWnd owner;
        int focused = 0, browsed = 0;
        StOutputPathDialog dialog{&owner, "所得税", [&] { ++focused; }, [&] { ++browsed; }};
        EXPECT_EQ(CheckOutputPath(c.path, c.fixed, c.rules, dialog), c.accepted);
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(browsed, c.browsed);
        if (c.seen) {
            EXPECT_EQ(testsupport::LinesHolding(host, c.seen).size(), 1u);
            EXPECT_EQ(testsupport::LinesHolding(host, u8"message \"所得税\"").size(), 1u) << "the caption";
        } else {
            EXPECT_TRUE(testsupport::LinesHolding(host, u8"message").empty()) << "nothing asked";
        }
    }
}

TEST_F(OutputPath, TheDefaultIsTheOutputFolderElseTheTemporaryOneWithTheWildcard)
{
    {
        testsupport::ScopedEnv output("LEDGORA_OUTPUT", "D:\\out\\");
        EXPECT_STREQ(DefaultOutputPath("*.xml"), "D:\\out\\*.xml");
    }
    // The temporary folder (drive D: here) with its final backslash.
    testsupport::ScopedEnv none("LEDGORA_OUTPUT", std::nullopt);
    EXPECT_STREQ(DefaultOutputPath("*.csv"), "D:\\*.csv");
}

}  // namespace

}  // namespace output_path_test
