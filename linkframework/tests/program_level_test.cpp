// [ProgramLevel] of KerumiDef.ini in the current folder.
#include <gtest/gtest.h>

#include <bridgeport/lgr_connect.h>
#include <linkframework/program_level.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>

#include "test_files.h"
#include "test_folder.h"

namespace {

// Each case gets a fresh temporary folder made current, so KerumiDef.ini exists only when the case
// writes it. The table maps the values this way: 1, or a missing key or section (which take the
// default "1" passed below), is Compatible; 0, a negative number or text that is no number is
// FilingProgramTooOld; 2 is ComponentTooOld; an empty value or no file is Missing.
TEST(ReadProgramLevel, MapsTheValueToALevel)
{
    const struct {
        const char* label;
        const char* file;  // null: no KerumiDef.ini
        const char* key;
        ProgramLevel level;
    } cases[] = {
        {"no file", nullptr, "HJ21", ProgramLevel::Missing},
        {"value 1", "[ProgramLevel]\r\nHJ21=1\r\n", "HJ21", ProgramLevel::Compatible},
        {"key missing takes the default 1", "[ProgramLevel]\r\nSY35=4\r\n", "HJ21", ProgramLevel::Compatible},
        {"section missing", "[Other]\r\nHJ21=2\r\n", "HJ21", ProgramLevel::Compatible},
        {"value 0", "[ProgramLevel]\r\nHJ21=0\r\n", "HJ21", ProgramLevel::FilingProgramTooOld},
        {"negative", "[ProgramLevel]\r\nHJ21=-3\r\n", "HJ21", ProgramLevel::FilingProgramTooOld},
        {"text", "[ProgramLevel]\r\nHJ21=abc\r\n", "HJ21", ProgramLevel::FilingProgramTooOld},
        {"value 2", "[ProgramLevel]\r\nHJ21=2\r\n", "HJ21", ProgramLevel::ComponentTooOld},
        {"empty value", "[ProgramLevel]\r\nHJ21=\r\n", "HJ21", ProgramLevel::Missing},
        {"case and blanks", "[programlevel]\nhj21 = 1 \n", "HJ21", ProgramLevel::Compatible},
        {"other key", "[ProgramLevel]\r\nGC34=2\r\nHJ21=1\r\n", "GC34", ProgramLevel::ComponentTooOld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::LedgoraEnv env;
        linktest::ScopedCurrentFolder here(linktest::WinPath(env.tmp()));
        if (c.file) testsupport::WriteFileBytes(env.tmp() / "KerumiDef.ini", c.file);
        // The "case and blanks" row shows that section and key names match whatever their case,
        // that blanks around the value are ignored, and that LF-only line ends are read.
        EXPECT_EQ(ReadProgramLevel(c.key, "1"), c.level);
    }
}

TEST(ProgramLevelMessage, NamesWhoMustBeUpdated)
{
    // Only Compatible has no message, and the null tells the caller there is nothing to show.
    EXPECT_EQ(ProgramLevelMessage(ProgramLevel::Compatible), nullptr);
    EXPECT_STREQ(ProgramLevelMessage(ProgramLevel::Missing),
                 "動作環境が不正です。\nES_VELPACKAGENAMEが正しくインストールされているか確認してください。");
    // The two too-old levels share their first line and differ in the second, which names which of
    // the two sides must be updated.
    EXPECT_STREQ(ProgramLevelMessage(ProgramLevel::FilingProgramTooOld),
                 "ご利用の連動コンポーネントは、インストールされているES_VELPACKAGENAMEでは使用できません。\n"
                 "ES_VELPACKAGENAMEの最新版を入手してインストールしてからご利用ください。");
    EXPECT_STREQ(ProgramLevelMessage(ProgramLevel::ComponentTooOld),
                 "ご利用の連動コンポーネントは、インストールされているES_VELPACKAGENAMEでは使用できません。\n"
                 "連動コンポーネントの最新版を入手してインストールしてからご利用ください。");
}

TEST(CheckProgramLevel, ShowsTheLevelsMessageThroughTheConnection)
{
    testsupport::LedgoraEnv env;
    linktest::ScopedCurrentFolder here(linktest::WinPath(env.tmp()));
    ui::ScriptedHost host({}, "");
    ui::ScopedHost use(host);
    ClLgrConnect::Inst()->caption = "決算書";

    // No KerumiDef.ini exists yet, so the level is Missing and the result is 0. With a third
    // argument of 0 nothing is shown.
    EXPECT_EQ(CheckProgramLevel("HJ21", "1", 0, HWND()), 0);
    EXPECT_TRUE(host.Lines().empty()) << "no message without the flag";
    EXPECT_EQ(CheckProgramLevel("HJ21", "1", 1, HWND()), 0);
    // With the flag set, the Missing message appears once, under the caption taken from the
    // ClLgrConnect instance set above.
    EXPECT_EQ(
        testsupport::LinesHolding(host, u8"message \"決算書\" warning ok \"動作環境が不正です。").size(), 1u);

    testsupport::WriteFileBytes(env.tmp() / "KerumiDef.ini", "[ProgramLevel]\r\nHJ21=1\r\n");
    EXPECT_EQ(CheckProgramLevel("HJ21", "1", 1, HWND()), 1);
    // HJ21=1 makes the result 1 and adds no message, so the count stays at the one line from the
    // earlier call.
    EXPECT_EQ(host.Lines().size(), 1u);
    // Releases the instance whose caption this test set.
    ClLgrConnect::Release();
}

}  // namespace
