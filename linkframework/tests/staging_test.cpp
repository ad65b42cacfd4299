// Temporary files beside their targets: each one its own from the moment its
// name is chosen, taken names skipped, the files of ended writers removed,
// targets that nearly fill the path limit still written, and a replacement
// that flushes first and never replaces a read-only file; whole files read,
// and replaced by bytes, leaving the old file on any failure. Then many writers
// at once, as separate processes, into one folder and to one path.
#include <linkframework/staging.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>
#include <linkframework/xml_writer.h>
#include <mfc/stop_request.h>
#include <testsupport/temp_env.h>
#include <win32/error.h>
#include <win32/file.h>

#include "many_writers.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using linktest::WinFolder;
using linktest::WinPath;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The name staging gives this process for one draw: the pid and the draw as eight lowercase hex
// digits, so draw 7 in process 1234 gives "~ledgora-1234-00000007.tmp".
std::string OwnName(uint32_t random)
{
    // Nine bytes: eight digits and the terminator; %08x pads with zeros, so 0xbadf00d becomes
    // "0badf00d".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", random);
    return "~ledgora-" + std::to_string(::getpid()) + "-" + hex + ".tmp";
}

// The id of a process that has ended: a child that exited and was reaped.
pid_t EndedProcessId()
{
    pid_t pid = ::fork();
    if (pid == 0) _exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

class Staging : public ::testing::Test {
protected:
    // An armed fault that no write reached is cleared here so it cannot fail the next test.
    ~Staging() override { layer::ClearWriteFaults(); }

    // Only the folder's own entries, not those of subfolders; tests compare these sets to prove no
    // temporary file is left.
    std::set<std::string> Names(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    testsupport::LedgoraEnv env;
    fs::path target = env.tmp() / "out.xml";
    std::string targetWin = WinPath(target);
};

TEST_F(Staging, EachTemporaryFileIsMadeWhenItsNameIsChosen)
{
    // Two writers that choose before either writes must not share a file.
    std::string first = TemporaryPathBeside(targetWin.c_str());
    // The first path gets no bytes before the second is chosen, so the names differ only because
    // the first file already exists.
    std::string second = TemporaryPathBeside(targetWin.c_str());
    EXPECT_NE(first, second);
    const std::string own = "~ledgora-" + std::to_string(::getpid()) + "-";
    for (const auto& path : {first, second}) {
        SCOPED_TRACE(path);
        // The folder part keeps its final backslash so it compares equal to WinFolder.
        std::string folder = path.substr(0, path.rfind('\\') + 1);
        std::string name = path.substr(folder.size());
        EXPECT_EQ(folder, WinFolder(env.tmp()));
        ASSERT_EQ(name.size(), own.size() + 8 + 4);
        EXPECT_EQ(name.substr(0, own.size()), own);
        // The first byte after the prefix that is not a lowercase hex digit must be the '.' of
        // ".tmp": exactly eight digits.
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", own.size()), own.size() + 8);
        EXPECT_EQ(name.substr(own.size() + 8), ".tmp");
        fs::path onDisk = env.tmp() / name;
        EXPECT_TRUE(fs::is_regular_file(onDisk));
        EXPECT_EQ(fs::file_size(onDisk), 0u);
    }
}

TEST_F(Staging, ATakenNameIsSkippedAndNeverOpened)
{
    // Old numbered names fill the folder as a killed writer of an earlier
    // version may have left them.
    for (int n = 0; n < 1000; ++n) WriteFileBytes(env.tmp() / ("~" + std::to_string(n) + ".tmp"), "old");
    WriteFileBytes(env.tmp() / OwnName(7), "another writer's");
    // Draws 7 and 7 hit the taken name and 9 is free; next ends at 3, so each draw was used once
    // and the third was kept.
    std::vector<uint32_t> draws{7, 7, 9};
    size_t next = 0;
    std::string chosen = TemporaryPathBeside(targetWin.c_str(), [&] { return draws[next++]; });
    EXPECT_EQ(chosen, WinFolder(env.tmp()) + OwnName(9));
    EXPECT_EQ(next, 3u);
    // The taken file's bytes are intact: choosing a name did not open it for writing or truncate
    // it.
    EXPECT_EQ(ReadFileBytes(env.tmp() / OwnName(7)), "another writer's");

    // A source that only ever draws taken names gives up instead of looping.
    EXPECT_EQ(TemporaryPathBeside(targetWin.c_str(), [] { return 7u; }), "");
    EXPECT_EQ(TemporaryPathBeside(WinPath(env.tmp() / "missing" / "out.xml").c_str()), "");
}

TEST_F(Staging, RemovesTheFilesOfEndedWritersOnly)
{
    const std::string ended = std::to_string(EndedProcessId());
    // The parent of the test process is still running, so its files count as in use.
    const std::string running = std::to_string(::getppid());
    const std::string stale = "~ledgora-" + ended + "-0badf00d.tmp";
    // Each kept name differs from the stale one in one way: a live pid, this pid, uppercase hex,
    // no draw, a letter before the pid, another form or another prefix.
    const std::set<std::string> kept = {
        "~ledgora-" + running + "-00000001.tmp",  // its writer still runs
        OwnName(3),                               // this process's own, maybe in use
        "~ledgora-" + ended + "-0BADF00D.tmp",    // not this system's form
        "~ledgora-" + ended + ".tmp",
        "~ledgora-x" + ended + "-00000002.tmp",
        "~0.tmp",
        "report.tmp",
    };
    WriteFileBytes(env.tmp() / stale, std::string(1000, 'x'));
    for (const auto& name : kept) WriteFileBytes(env.tmp() / name, "keep");
    // A folder with the stale form also stays: only the regular file is removed.
    fs::create_directory(env.tmp() / ("~ledgora-" + ended + "-00000004.tmp"));

    // Removal of stale files happens as part of choosing a name; no separate call is made.
    std::string chosen = TemporaryPathBeside(targetWin.c_str());
    ASSERT_FALSE(chosen.empty());
    std::set<std::string> names = Names(env.tmp());
    EXPECT_FALSE(names.count(stale));
    for (const auto& name : kept) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_TRUE(fs::is_directory(env.tmp() / ("~ledgora-" + ended + "-00000004.tmp")));
}

TEST_F(Staging, ATargetThatNearlyFillsThePathLimitIsWritten)
{
    // A 259-byte target with a 5-byte name: no temporary name beside it fits
    // in 259 bytes, so its long-path form is used.
    std::string base = WinFolder(env.tmp());
    // Characters left for the two folder names: base plus a, backslash, b and "\k.xml" then totals
    // 259, the -1 below paying for the backslash between them.
    size_t room = 259 - base.size() - std::string("\\k.xml").size();
    // Keeps each folder name under 200 characters.
    ASSERT_LT(room, 2 * 200u);
    fs::path folder = env.tmp() / std::string(room / 2, 'a') / std::string(room - room / 2 - 1, 'b');
    fs::create_directories(folder);
    std::string longTarget = WinPath(folder / "k.xml");
    ASSERT_EQ(longTarget.size(), 259u);

    std::string temporary = TemporaryPathBeside(longTarget.c_str());
    EXPECT_TRUE(temporary.starts_with("\\\\?\\" + base));
    // Removed so the later check of the folder sees only k.xml.
    EXPECT_TRUE(DeleteFileA(temporary.c_str()));

    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, longTarget.c_str()), 0);
    writer.Element("K", "v", 0);
    EXPECT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(folder / "k.xml"), "<K>v</K>\r\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{"k.xml"});
}

TEST_F(Staging, TheReplacementFlushesFirstAndNeverReplacesAReadOnlyFile)
{
    struct Case {
        const char* what;
        bool failFlush;
        bool readOnly;
        bool stopAsked;
        BOOL replaced;
        DWORD error;
    };
    for (const Case& c : {Case{"a failed flush", true, false, false, FALSE, ERROR_WRITE_FAULT},
                          Case{"a read-only target", false, true, false, FALSE, ERROR_ACCESS_DENIED},
                          // The flush of a large file is where a stop signal most
                          // likely lands: it is heard before the rename.
                          Case{"a run asked to stop", false, false, true, FALSE, ERROR_OPERATION_ABORTED},
                          Case{"a plain target", false, false, false, TRUE, ERROR_SUCCESS}}) {
        SCOPED_TRACE(c.what);
        // A read-only target from the previous case must become writable again before it is
        // overwritten with "old".
        if (fs::exists(target)) ::chmod(target.c_str(), 0644);
        WriteFileBytes(target, "old");
        if (c.readOnly) ::chmod(target.c_str(), 0444);
        if (c.failFlush) layer::FailNextFlushOf("~ledgora-*.tmp");
        std::string temporary = TemporaryPathBeside(targetWin.c_str());
        // "new" goes into the temporary file by its last path component, under the test's own
        // folder.
        WriteFileBytes(env.tmp() / temporary.substr(temporary.rfind('\\') + 1), "new");
        if (c.stopAsked) {
            // With the handler installed, SIGTERM only records a stop instead of ending the
            // process.
            layer::CatchStopSignals();
            raise(SIGTERM);
        }
        // Cleared so a success leaves ERROR_SUCCESS and a failure shows the code
        // ReplaceWithTemporary set.
        SetLastError(0);
        EXPECT_EQ(ReplaceWithTemporary(temporary.c_str(), targetWin.c_str()), c.replaced);
        // Cleared before the checks so a recorded stop does not reach the next case.
        layer::ClearStopRequest();
        if (!c.replaced) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(ReadFileBytes(target), c.replaced ? "new" : "old");
        // In every case, failures included, the temporary file is gone afterwards.
        EXPECT_EQ(Names(env.tmp()), std::set<std::string>{"out.xml"}) << "the temporary file is gone";
        if (c.readOnly) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
        }
    }
}

// The rename is where the file is written: a flush of the folder that fails
// after it (made by the replacement, or by its caller after several) leaves
// the new file in place and says so on stderr.
TEST_F(Staging, AFolderFlushThatFailsAfterTheRenameKeepsTheNewFileAndWarns)
{
    // Only the start of the message is fixed; the error text follows it, so the check searches
    // rather than compares.
    const std::string warning =
        "warning: " + targetWin + " is in place, but its folder was not flushed to the disk: ";
    for (FolderFlush folderFlush : {FolderFlush::Now, FolderFlush::Later}) {
        SCOPED_TRACE(folderFlush == FolderFlush::Now ? "now" : "later");
        WriteFileBytes(target, "old");
        std::string temporary = TemporaryPathBeside(targetWin.c_str());
        WriteFileBytes(env.tmp() / temporary.substr(temporary.rfind('\\') + 1), "new");
        // This pattern is meant for the folder, unlike the temporary-file pattern used elsewhere,
        // so the file itself flushes and the rename happens.
        layer::FailNextFlushOf("tmp");
        ::testing::internal::CaptureStderr();
        SetLastError(0);
        // The replacement still answers TRUE and leaves the last error at ERROR_SUCCESS: the new
        // file is in place.
        EXPECT_EQ(ReplaceWithTemporary(temporary.c_str(), targetWin.c_str(), folderFlush), TRUE);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        std::string said = ::testing::internal::GetCapturedStderr();
        if (folderFlush == FolderFlush::Later) {
            EXPECT_EQ(said, "") << "the caller flushes the folder";
            ::testing::internal::CaptureStderr();
            // With Later, the warning comes from this call instead of the replacement.
            FlushFolderOfReplaced(targetWin.c_str());
            said = ::testing::internal::GetCapturedStderr();
        }
        EXPECT_NE(said.find(warning), std::string::npos) << said;
        EXPECT_EQ(ReadFileBytes(target), "new");
        EXPECT_EQ(Names(env.tmp()), std::set<std::string>{"out.xml"});
    }
}

TEST_F(Staging, ACopyBesideTakesTheFirstFreePreviousName)
{
    WriteFileBytes(target, "first");
    EXPECT_EQ(CopyBeside(targetWin.c_str()), targetWin + ".previous");
    WriteFileBytes(target, "second");
    // ".previous" is taken by the first copy, so the second takes ".previous2" and the first copy
    // is left as it was.
    EXPECT_EQ(CopyBeside(targetWin.c_str()), targetWin + ".previous2");
    EXPECT_EQ(ReadFileBytes(env.tmp() / "out.xml.previous"), "first") << "a copy already there stays";
    EXPECT_EQ(ReadFileBytes(env.tmp() / "out.xml.previous2"), "second");
    SetLastError(0);
    EXPECT_EQ(CopyBeside(WinPath(env.tmp() / "missing.xml").c_str()), "");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Staging, AWholeFileReadTellsReadFromMissingFromFailed)
{
    // Built with an explicit length so the NUL byte is kept; the read must return all five bytes.
    WriteFileBytes(env.tmp() / "full.env", std::string("a\0b\r\n", 5));
    WriteFileBytes(env.tmp() / "empty.env", "");
    // A folder by that name exists but cannot be read as a file, so it counts as Failed, not
    // Missing.
    fs::create_directory(env.tmp() / "folder.env");
    struct Case {
        const char* name;
        WholeFileRead found;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"full.env", WholeFileRead::Read, std::string("a\0b\r\n", 5)},
          Case{"empty.env", WholeFileRead::Read, ""}, Case{"missing.env", WholeFileRead::Missing, "before"},
          Case{"folder.env", WholeFileRead::Failed, "before"}}) {
        SCOPED_TRACE(c.name);
        // Preset so the cases show Read replaces the bytes even when the file is empty, while
        // Missing and Failed leave them alone.
        std::string bytes = "before";
        EXPECT_EQ(ReadWholeFile(WinPath(env.tmp() / c.name).c_str(), bytes), c.found);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(Staging, ReplacingWithBytesLeavesTheOldFileAndNoTemporaryOnAnyFailure)
{
    struct Case {
        const char* what;
        bool failWrite;
        bool failFlush;
        BOOL replaced;
        DWORD error;
    };
    for (const Case& c : {Case{"a full disk", true, false, FALSE, ERROR_DISK_FULL},
                          Case{"a failed flush", false, true, FALSE, ERROR_WRITE_FAULT},
                          Case{"a plain target", false, false, TRUE, ERROR_SUCCESS}}) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(target, "old");
        // The first write to the temporary file fails as a full disk would.
        if (c.failWrite) layer::FailNthWriteOf("~ledgora-*.tmp", 1);
        if (c.failFlush) layer::FailNextFlushOf("~ledgora-*.tmp");
        SetLastError(0);
        EXPECT_EQ(ReplaceWithBytes(targetWin.c_str(), "new bytes"), c.replaced);
        // Cleared in each case, since a fault not reached would fail the next case's writes.
        layer::ClearWriteFaults();
        if (!c.replaced) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(ReadFileBytes(target), c.replaced ? "new bytes" : "old");
        EXPECT_EQ(Names(env.tmp()), std::set<std::string>{"out.xml"}) << "the temporary file is gone";
    }
    EXPECT_FALSE(ReplaceWithBytes(WinPath(env.tmp() / "missing" / "out.xml").c_str(), "new"))
        << "no temporary file can be made in a missing folder";
    // The missing folder is not created on the way.
    EXPECT_FALSE(fs::exists(env.tmp() / "missing"));
}

class ManyWriters : public Staging {
protected:
    static constexpr int kWriters = 20;
    // About 4 MiB each: several writes of the writer's buffer.
    static constexpr int kLines = 160000;
};

TEST_F(ManyWriters, IntoOneFolderEachCommitsItsOwnCompleteFile)
{
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kWriters; ++i)
        commands.push_back({"write", WinPath(env.tmp() / ("out" + std::to_string(i) + ".xml")),
                            "w" + std::to_string(i), std::to_string(kLines)});
    // Runs the commands as separate processes at once, using the gate path, and waits for each to
    // report "committed".
    linktest::RunAtOnce(env.root() / "gate", commands, "committed");
    std::set<std::string> expectedNames;
    for (int i = 0; i < kWriters; ++i) {
        std::string name = "out" + std::to_string(i) + ".xml";
        // Compared inside EXPECT_TRUE so a mismatch does not print two 4 MiB strings.
        EXPECT_TRUE(ReadFileBytes(env.tmp() / name) == linktest::ExportText("w" + std::to_string(i), kLines))
            << name << " is not its writer's complete file";
        expectedNames.insert(name);
    }
    EXPECT_EQ(Names(env.tmp()), expectedNames) << "no temporary file is left";
}

TEST_F(ManyWriters, ToOnePathTheLastRenameLeavesOneWritersCompleteFile)
{
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < kWriters; ++i)
        commands.push_back({"write", targetWin, "w" + std::to_string(i), std::to_string(kLines)});
    linktest::RunAtOnce(env.root() / "gate", commands, "committed");
    std::string written = ReadFileBytes(target);
    int matches = 0;
    for (int i = 0; i < kWriters; ++i)
        matches += written == linktest::ExportText("w" + std::to_string(i), kLines);
    EXPECT_EQ(matches, 1) << "the file is not one writer's complete file";
    // The losing writers' temporary files are removed too.
    EXPECT_EQ(Names(env.tmp()), std::set<std::string>{"out.xml"});
}

}  // namespace
