// The settings-line store: one LF-ended line per key, keys matched at line
// starts only, the saved line moved to the end, a failed write or a
// read-only file that leaves the file as it was (a failed write says why),
// and many users saving at once, each from a process of its own.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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

// Binds the store to corptaxbridge.env in a temporary folder. The destructor clears injected write
// faults so none outlives a test that stops early.
class SettingsLines : public ::testing::Test {
protected:
    ~SettingsLines() override { layer::ClearWriteFaults(); }

    // Lists the folder's file names, so a test can show that no temporary file is left beside the
    // settings file.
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
    ClSettingsLines store{(folder + "corptaxbridge.env").c_str()};
};

TEST_F(SettingsLines, SavesANewFileWithOneLfLine)
{
    // A line is the key followed directly by the values and a lone LF. Load hands back what
    // follows the key.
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
    // Each save drops the key's old line and appends the new one, so two saves leave a single ann
    // line, at the end.
    EXPECT_EQ(ReadFileBytes(file), "bob/1/0x01:2/2\ncid/1/0x01:3/3\nann/1/0x01:8/8\n");
}

TEST_F(SettingsLines, AKeyMatchesOnlyAtALineStart)
{
    // "ann/..." is the tail of "joann/...": only joann's line holds it.
    WriteFileBytes(file, "joann/1/0x01:1/1/Z:\\jo.xml\n");
    CString values;
    // "ann/1/0x01:" occurs only inside joann's line, never at a line start. So nothing is found,
    // and the save appends a line of its own rather than touching joann's.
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
    // The rewrite gives bob's last line the LF it lacked.
    EXPECT_EQ(ReadFileBytes(file), "bob/1/0x01:2/2\nann/1/0x01:1/1\n");
}

TEST_F(SettingsLines, ALargeFileIsRewrittenWhole)
{
    // Far beyond what 16-bit offsets could address.
    std::string others;
    // Each line is about 40 bytes, so the two runs of 2000 lines hold far more than 65535 bytes.
    // ann's line from their middle must come out at the end.
    for (int i = 0; i < 2000; ++i)
        others += "user" + std::to_string(i) + "/1/0x01:1/12/1/1/Z:\\some\\path.xml\n";
    WriteFileBytes(file, others + "ann/1/0x01:old\n" + others);
    EXPECT_TRUE(store.Save("ann/1/0x01:", "new"));
    EXPECT_EQ(ReadFileBytes(file), others + others + "ann/1/0x01:new\n");
}

TEST_F(SettingsLines, RefusesLineBreaksInKeysAndValues)
{
    // A line break in the values would start a second line under another user's key. Such a value,
    // a key holding a line break and an empty key are all refused before any file is made.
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
    // The save goes through a temporary file named like ~ledgora-*.tmp, which the injected faults
    // target. In the first round its first write fails; in the second its flush fails.
    for (bool failFlush : {false, true}) {
        SCOPED_TRACE(failFlush ? "the flush fails" : "the write fails");
        if (failFlush)
            layer::FailNextFlushOf("~ledgora-*.tmp");
        else
            layer::FailNthWriteOf("~ledgora-*.tmp", 1);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save("ann/1/0x01:", "new"));
        // stderr gets one line naming the program, the file and the system's reason with its error
        // number.
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(),
            note + (failFlush ? "Input/output error (error 29)\n" : "No space left on device (error 112)\n"));
        // Clears the faults before reading back, so the next round starts with only its own fault.
        layer::ClearWriteFaults();
        EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:old\n");
        // Only the settings file remains, so the temporary one is gone.
        EXPECT_EQ(FileNames(), std::set<std::string>{"corptaxbridge.env"});
    }
    std::filesystem::remove(file);
    // With no settings file at all, a failed first save must leave neither a partial settings file
    // nor a temporary one.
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
    // Both faults are armed, so any save that writes the temporary file would fail. The saved line
    // is already the file's last, so the save answers TRUE without writing anything, as the empty
    // stderr, the unchanged bytes and the unchanged write time show.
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
    // With the file read-only the save fails, and the content, the permission bits and the
    // folder's file list all stay as they were.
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
    // Each of the 20 commands saves a different user's line, and RunAtOnce runs each command in a
    // process of its own.
    for (int i = 0; i < 20; ++i) {
        commands.push_back({"save", folder, "corptaxbridge.env", "user" + std::to_string(i) + "/1/0x01:",
                            "4/3/1/1/Z:\\out" + std::to_string(i) + ".xml"});
    }
    linktest::RunAtOnce(env.root() / "gate", commands, "saved");
    std::string saved = ReadFileBytes(file);
    // No save may lose another's line: 20 new lines plus the old one make 21 LFs. The old line is
    // never saved again, so it stays first.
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
    // A failed Load leaves values as they were, whether or not the file exists.
    CString values = "untouched";
    EXPECT_FALSE(store.Load("ann/1/0x01:", values));
    WriteFileBytes(file, "bob/1/0x01:1\n");
    EXPECT_FALSE(store.Load("ann/1/0x01:", values));
    EXPECT_STREQ(values, "untouched");
}

// The conditions codec: numbers while a "/" follows, as many as the line may
// hold; then the path whole. A line short of its required numbers, or with a
// path no output path can be, is no line.
TEST(SettingsConditions, ReadsNumbersThenThePathOrNoLine)
{
    // 3 + 256 bytes is the longest path the codec takes; one byte more makes the line no line.
    const std::string longest = "D:\\" + std::string(256, 'p');  // 259 bytes
    const struct {
        const char* label;
        std::string line;
        size_t count, required;
        bool taken;
        size_t read;                   // the numbers the line held
        std::vector<int32_t> numbers;  // all `count`, 7 where none was read
        std::string path;
    } cases[] = {
        {"every number", "4/3/1/1/D:\\a.xml", 4, 3, true, 4, {4, 3, 1, 1}, "D:\\a.xml"},
        {"an optional number left out", "4/3/1/D:\\a.xml", 4, 3, true, 3, {4, 3, 1, 7}, "D:\\a.xml"},
        {"an empty path", "0/12/", 2, 2, true, 2, {0, 12}, ""},
        {"short of the required numbers", "4/3", 4, 3, false, 0, {7, 7, 7, 7}, "kept"},
        {"empty", "", 2, 2, false, 0, {7, 7}, "kept"},
        {"no slash", "garbage", 3, 3, false, 0, {7, 7, 7}, "kept"},
        {"fields that are no numbers read as atoi does",
         "x/ 7/-2z/D:\\a",
         3,
         3,
         true,
         3,
         {0, 7, -2},
         "D:\\a"},
        {"a slash in the path stays in it", "1/2/D:\\a/b.xml", 2, 2, true, 2, {1, 2}, "D:\\a/b.xml"},
        {"more slashes than numbers", "1/2/3/x", 2, 2, true, 2, {1, 2}, "3/x"},
        {"the path ends at a NUL", std::string("1/D:\\a\0tail", 11), 1, 1, true, 1, {1}, "D:\\a"},
        {"no numbers: the whole line", "D:\\x/y.csv", 0, 0, true, 0, {}, "D:\\x/y.csv"},
        {"the longest path", "1/" + longest, 1, 1, true, 1, {1}, longest},
        {"a path one byte too long", "1/" + longest + "q", 1, 1, false, 0, {7}, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // 7 marks the entries that no number was read into.
        std::vector<int32_t> numbers(c.count, 7);
        std::string path = "kept";
        size_t taken = 0;
        // ReadConditionValues reads at most count numbers, each ended by a slash, and stops early
        // at a field with no slash after it. It fails if it reads fewer than required, and
        // otherwise takes the rest of the line up to a NUL as the path. Example: "4/3" with count
        // 4 gives one number, then no slash, fewer than 3, so it fails. "1/2/3/x" with count 2
        // stops after two numbers and keeps "3/x". On failure numbers, taken and path are left
        // alone.
        EXPECT_EQ(ReadConditionValues(c.line, numbers, c.required, taken, path), c.taken);
        EXPECT_EQ(taken, c.read);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(SettingsLines, ConditionsSavedReadBackAndAPathTooLongIsNeitherSavedNorRead)
{
    const int32_t saved[] = {4, -3, 1, 1};
    // SaveConditions joins the numbers with slashes, signs included, and ends the line with the
    // path.
    EXPECT_TRUE(store.SaveConditions("ann/1/0x01:", saved, "Z:\\out.xml"));
    EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:4/-3/1/1/Z:\\out.xml\n");
    int32_t read[4] = {};
    char path[261];
    // The buffer is filled with x, so the STREQ relies on LoadConditions writing the path's
    // terminator.
    std::memset(path, 'x', sizeof path);
    EXPECT_TRUE(store.LoadConditions("ann/1/0x01:", read, 4, path));
    EXPECT_EQ(std::vector<int32_t>(read, read + 4), std::vector<int32_t>(saved, saved + 4));
    EXPECT_STREQ(path, "Z:\\out.xml");

    const std::string tooLong = "Z:\\" + std::string(257, 'p');  // 260 bytes
    // A 260-byte path and a null path are both refused, and the file keeps its line.
    EXPECT_FALSE(store.SaveConditions("ann/1/0x01:", saved, tooLong.c_str()));
    EXPECT_FALSE(store.SaveConditions("ann/1/0x01:", saved, nullptr));
    EXPECT_EQ(ReadFileBytes(file), "ann/1/0x01:4/-3/1/1/Z:\\out.xml\n");
    WriteFileBytes(file, "ann/1/0x01:4/3/1/1/" + tooLong + "\n");
    std::strcpy(path, "untouched");
    // A stored line whose path is too long loads as not found: path stays as it was, and read
    // keeps the -3 from the load above.
    EXPECT_FALSE(store.LoadConditions("ann/1/0x01:", read, 4, path));
    EXPECT_STREQ(path, "untouched");
    EXPECT_EQ(read[1], -3) << "no line changes nothing";
}

}  // namespace
