// The settings-line store: one LF-ended line per key, keys matched at line
// starts only, the saved line moved to the end, a failed write or a
// read-only file that leaves the file as it was (a failed write says why),
// and many users saving at once, each from a process of its own.
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <linkframework/settings_lines.h>
#include <testsupport/temp_env.h>
#include <win32/file.h>
#include <win32/module.h>

#include "many_writers.h"
#include "test_files.h"

namespace {

using linktest::WinFolder;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class SettingsLines : public ::testing::Test {
protected:
    ~SettingsLines() override { layer::ClearWriteFaults(); }

    std::set<std::string> FileNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(env.tmp()))
            names.insert(entry.path().filename().string());
        return names;
    }

    testsupport::LedgoraEnv env;
    std::filesystem::path file = env.tmp() / "corptaxbridge.env";
    std::string folder = WinFolder(env.tmp());
    ClSettingsLines store{folder.c_str(), "corptaxbridge.env"};
};

TEST(SettingsKey, JoinsUserNumberAndDataId)
{
    EXPECT_STREQ(MakeSettingsKey("ann", 7, "0x00ff"), "ann/7/0x00ff:");
    EXPECT_STREQ(MakeSettingsKey("bob", -1, ""), "bob/-1/:");
}

TEST_F(SettingsLines, SavesANewFileWithOneLfLine)
{
    EXPECT_TRUE(store.Save("ann/1/0x01:", "4/3/1/1/Z:\\out.xml"));
    EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:4/3/1/1/Z:\\out.xml\n");
    CString values;
    EXPECT_TRUE(store.Load("ann/1/0x01:", values));
    EXPECT_STREQ(values, "4/3/1/1/Z:\\out.xml");
}

TEST_F(SettingsLines, SavingAKeyAgainMovesItsOnlyLineToTheEnd)
{
    WriteFileBytes(file, "ann/1/0x01:1/1\nbob/1/0x01:2/2\ncid/1/0x01:3/3\n");
    EXPECT_TRUE(store.Save("ann/1/0x01:", "9/9"));
    EXPECT_TRUE(store.Save("ann/1/0x01:", "8/8"));
    EXPECT_EQ(ReadFileBytes(file), "bob/1/0x01:2/2\ncid/1/0x01:3/3\nann/1/0x01:8/8\n");
}

TEST_F(SettingsLines, AKeyMatchesOnlyAtALineStart)
{
    // "ann/..." is the tail of "joann/...": only joann's line holds it.
    WriteFileBytes(file, "joann/1/0x01:1/1/Z:\\jo.xml\n");
    CString values;
    EXPECT_FALSE(store.Load("ann/1/0x01:", values));
    EXPECT_TRUE(store.Save("ann/1/0x01:", "2/2/Z:\\ann.xml"));
    EXPECT_EQ(ReadFileBytes(file), "joann/1/0x01:1/1/Z:\\jo.xml\nann/1/0x01:2/2/Z:\\ann.xml\n");
    EXPECT_TRUE(store.Load("joann/1/0x01:", values));
    EXPECT_STREQ(values, "1/1/Z:\\jo.xml");
}

TEST_F(SettingsLines, ALastLineWithoutItsLfKeepsItsBytes)
{
    WriteFileBytes(file, "bob/1/0x01:2/2");
    CString values;
    EXPECT_TRUE(store.Load("bob/1/0x01:", values));
    EXPECT_STREQ(values, "2/2");
    EXPECT_TRUE(store.Save("ann/1/0x01:", "1/1"));
    EXPECT_EQ(ReadFileBytes(file), "bob/1/0x01:2/2\nann/1/0x01:1/1\n");
}

TEST_F(SettingsLines, ALargeFileIsRewrittenWhole)
{
    // Far beyond what 16-bit offsets could address.
    std::string others;
    for (int i = 0; i < 2000; ++i)
        others += "user" + std::to_string(i) + "/1/0x01:1/12/1/1/Z:\\some\\path.xml\n";
    WriteFileBytes(file, others + "ann/1/0x01:old\n" + others);
    EXPECT_TRUE(store.Save("ann/1/0x01:", "new"));
    EXPECT_EQ(ReadFileBytes(file), others + others + "ann/1/0x01:new\n");
}

TEST_F(SettingsLines, RefusesLineBreaksInKeysAndValues)
{
    EXPECT_FALSE(store.Save("ann/1/0x01:", "1/1/Z:\\a\nbob/1/0x01:evil"));
    EXPECT_FALSE(store.Save("ann\n/1/0x01:", "1"));
    EXPECT_FALSE(store.Save("", "1"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsLines, AFailedWriteLeavesTheFileAsItWas)
{
    WriteFileBytes(file, "ann/1/0x01:old\n");
    // The log says why: a full disk (ERROR_DISK_FULL, ENOSPC) or a device
    // error (ERROR_WRITE_FAULT, EIO), in the system's words.
    const std::string note = std::string(layer::ProgramName()) + ": the settings file " + folder +
                             "corptaxbridge.env was not written: ";
    for (bool failFlush : {false, true}) {
        SCOPED_TRACE(failFlush ? "the flush fails" : "the write fails");
        if (failFlush)
            layer::FailNextFlushOf("~ledgora-*.tmp");
        else
            layer::FailNthWriteOf("~ledgora-*.tmp", 1);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save("ann/1/0x01:", "new"));
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(),
            note + (failFlush ? "Input/output error (error 29)\n" : "No space left on device (error 112)\n"));
        layer::ClearWriteFaults();
        EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:old\n");
        EXPECT_EQ(FileNames(), std::set<std::string>{"corptaxbridge.env"});
    }
    std::filesystem::remove(file);
    layer::FailNthWriteOf("~ledgora-*.tmp", 1);
    EXPECT_FALSE(store.Save("ann/1/0x01:", "new"));
    EXPECT_TRUE(FileNames().empty()) << "a first save that fails leaves no file";
}

TEST_F(SettingsLines, SavingWhatTheFileHoldsWritesNothing)
{
    // A write or a flush of a temporary file would fail here: a save that
    // reaches them returns FALSE and says so on stderr.
    const std::string content = "bob/1/0x01:1\nann/1/0x01:4/3/1/1/Z:\\out.xml\n";
    WriteFileBytes(file, content);
    const auto written = std::filesystem::last_write_time(file);
    layer::FailNthWriteOf("~ledgora-*.tmp", 1);
    layer::FailNextFlushOf("~ledgora-*.tmp");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Save("ann/1/0x01:", "4/3/1/1/Z:\\out.xml"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFileBytes(file), content);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(FileNames(), std::set<std::string>{"corptaxbridge.env"});
    // The same line elsewhere than at the end is a change: it moves.
    EXPECT_FALSE(store.Save("bob/1/0x01:", "1"));
    layer::ClearWriteFaults();
    EXPECT_TRUE(store.Save("bob/1/0x01:", "1"));
    EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:4/3/1/1/Z:\\out.xml\nbob/1/0x01:1\n");
}

TEST_F(SettingsLines, AReadOnlyFileIsLeftAsItIs)
{
    WriteFileBytes(file, "ann/1/0x01:old\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(store.Save("ann/1/0x01:", "new"));
    EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:old\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0444));
    EXPECT_EQ(FileNames(), std::set<std::string>{"corptaxbridge.env"});
}

TEST_F(SettingsLines, TwentyUsersSavingAtOnceKeepTwentyLines)
{
    WriteFileBytes(file, "old/1/0x01:kept\n");
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 20; ++i) {
        commands.push_back({"save", folder, "corptaxbridge.env", "user" + std::to_string(i) + "/1/0x01:",
                            "4/3/1/1/Z:\\out" + std::to_string(i) + ".xml"});
    }
    linktest::RunAtOnce(env.root() / "gate", commands, "saved");
    std::string saved = ReadFileBytes(file);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 21);
    EXPECT_TRUE(saved.starts_with("old/1/0x01:kept\n"));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        CString values;
        EXPECT_TRUE(store.Load(("user" + std::to_string(i) + "/1/0x01:").c_str(), values));
        EXPECT_EQ(std::string(values), "4/3/1/1/Z:\\out" + std::to_string(i) + ".xml");
    }
    EXPECT_EQ(FileNames(), std::set<std::string>{"corptaxbridge.env"});
}

TEST_F(SettingsLines, NoFileOrNoLineIsNotFound)
{
    CString values = "untouched";
    EXPECT_FALSE(store.Load("ann/1/0x01:", values));
    WriteFileBytes(file, "bob/1/0x01:1\n");
    EXPECT_FALSE(store.Load("ann/1/0x01:", values));
    EXPECT_STREQ(values, "untouched");
}

}  // namespace
