// The support-file reader: values to the end of their line, the last line
// without a break, the 30000-byte window, and the failure paths.
#include <gtest/gtest.h>

#include <linkframework/sp_inf_read.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/global_memory.h>

#include "test_files.h"
#include "test_folder.h"

namespace {

using linktest::ScopedCurrentFolder;
using linktest::WinPath;

// Each test writes SUPPORT.INF into its own temporary folder and makes that the emulated current
// folder; the reader takes no path, so every test relies on it finding the file there.
class SupportFile : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    // Declared after env, so the folder exists when it becomes current, and destroyed before env,
    // so the previous folder is back before the temporary one goes away.
    ScopedCurrentFolder here{WinPath(env.tmp())};
    void Write(const std::string& bytes) { testsupport::WriteFileBytes(env.tmp() / "SUPPORT.INF", bytes); }
};

TEST_F(SupportFile, ValuesEndWithTheirLine)
{
    const struct {
        const char* label;
        std::string file;
        const char* name;
        const char* version;
    } cases[] = {
        {"both", "[=製品名=]ルネカ２５ MAX\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.00.03\r\n", "ルネカ２５ MAX", "25.00.03"},
        {"last line without a break", "[=製品ﾊﾞｰｼﾞｮﾝ=]25.00.03\r\n[=製品名=]最後", "最後", "25.00.03"},
        {"empty value", "[=製品名=]\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]1\r\n", "", "1"},
        {"0x1A ends a value", "[=製品名=]AB\x1A\r\n", "AB", ""},
        {"first occurrence wins, also inside a multi-line value",
         "[=お問い合わせ内容=]一行目\r\n二行目[=製品名=]内側\r\n[=製品名=]外側\r\n", "内側", ""},
        {"a multi-line value before the key", "[=症状が再現する手順や条件=]a\r\nb\r\n[=製品名=]N\r\n", "N",
         ""},
        {"no keys", "nothing\r\n", "", ""},
    };
    // Each case overwrites the one file and builds a new reader after the write, since a reader
    // keeps what it first loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Write(c.file);
        CSpInfRead reader;
        EXPECT_STREQ(reader.GetProductName(), c.name);
        EXPECT_STREQ(reader.GetProductVersion(), c.version);
    }
}

TEST_F(SupportFile, KeysBehindTheFirst30000BytesAreNotFound)
{
    std::string file = "[=製品ﾊﾞｰｼﾞｮﾝ=]9\r\n";
    file += std::string(30000 - file.size() - 4, 'x');
    // The filler brings the file to 29996 bytes and the break to 29998, so only the key's first
    // two bytes lie inside the window.
    file += "\r\n[=製品名=]late\r\n";  // the key starts at byte 29998
    Write(file);
    CSpInfRead reader;
    EXPECT_STREQ(reader.GetProductName(), "");
    EXPECT_STREQ(reader.GetProductVersion(), "9");
}

TEST_F(SupportFile, AValueRunningToTheEndOfTheWindowStopsThere)
{
    std::string file = "[=製品名=]";
    file += std::string(30000 - file.size(), 'n');
    file += "tail";
    Write(file);
    CSpInfRead reader;
    // The key takes the window's first bytes (10 by this count) and the filler the rest; the value
    // stops at byte 30000, so "tail" is not read.
    EXPECT_EQ(std::string(reader.GetProductName()), std::string(30000 - 10, 'n'));
}

TEST_F(SupportFile, AMissingFileGivesEmptyValuesAndIsNotTriedAgain)
{
    CSpInfRead reader;
    // Load answers 0 for the missing file; this reader does not look again once the file exists,
    // while a new reader does.
    EXPECT_EQ(reader.Load(), 0);
    Write("[=製品名=]now\r\n");
    EXPECT_STREQ(reader.GetProductName(), "");
    CSpInfRead another;
    EXPECT_STREQ(another.GetProductName(), "now");
}

TEST_F(SupportFile, NoMemoryShowsTheMessageAndGivesEmptyValues)
{
    Write("[=製品名=]N\r\n");
    ui::ScriptedHost host({}, "");
    ui::ScopedHost use(host);
    // The next global allocation, the one the reader's load makes, fails: one message line in the
    // host's transcript and empty values are expected.
    layer::FailNextGlobalAlloc();
    CSpInfRead reader;
    EXPECT_STREQ(reader.GetProductName(), "");
    EXPECT_EQ(testsupport::LinesHolding(host, u8"ﾒﾓﾘが不足しています。").size(), 1u);
}

}  // namespace
