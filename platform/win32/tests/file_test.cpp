// Files and folders by Windows path: return values, last errors and the
// bytes that reach the disk.
#include <win32/file.h>

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>

#include "helper_process.h"

namespace file_test {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Drives the layer's Win32 file calls on Windows-style paths and checks their return values, their
// last errors and the bytes on the real disk. The FileCalls fixture points drive C at a c folder
// under the temporary root through ScopedEnv, so a call on "C:\x" reaches C("x"), and the test
// reads the result directly with ReadFileBytes. Its destructor clears the layer's write faults
// after each test. Create and Write wrap CreateFileA and WriteFile with the sharing and byte
// counts the tests need. The lock test also starts a helper process that holds a lock.
class FileCalls : public ::testing::Test {
protected:
    // driveC_ reads env_.root(), which works because env_ is declared first and is therefore built
    // first; the c folder is created before any C: path is used.
    FileCalls() : driveC_("LEDGORA_DRIVE_C", (env_.root() / "c").string()) { fs::create_directories(C()); }
    ~FileCalls() override { layer::ClearWriteFaults(); }

    // Maps a relative part to its host path with its case kept, so C("Out") names the folder
    // created as C:\Out.
    fs::path C(const std::string& rest = "") const { return env_.root() / "c" / rest; }

    testsupport::LedgoraEnv env_;
    testsupport::ScopedEnv driveC_;
};

HANDLE Create(const char* path, DWORD disposition, DWORD access = GENERIC_READ | GENERIC_WRITE)
{
    // Both share modes are passed, so a second handle may open a file that is already open, as the
    // lock and information tests do.
    return CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, HANDLE());
}

bool Write(HANDLE file, const std::string& bytes)
{
    // Starts off any expected count, so a count the call never set cannot pass.
    DWORD written = 0xDEAD;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Succeeds only when the call reports success and every byte was written.
    return ok && written == bytes.size();
}

}  // namespace

TEST_F(FileCalls, WritesAndReadsBackTheExactBytes)
{
    HANDLE file = Create("C:\\out.bin", CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_GE(file.value, 0x10000u);
    // Creating a new file leaves the last error at ERROR_SUCCESS, unlike replacing an existing
    // one.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // CR LF and a NUL must reach the disk unchanged; the length 6 is passed, so the NUL is kept.
    ASSERT_TRUE(Write(file, std::string("a\r\n\0\x95\x5C", 6)));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadFileBytes(C("out.bin")), std::string("a\r\n\0\x95\x5C", 6));

    // Opening by an upper-case name finds the file written in lower case.
    file = Create("C:\\OUT.BIN", OPEN_EXISTING, GENERIC_READ);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    DWORD read = 0;
    // Reads 4 of the 6 bytes, and the rest of the buffer keeps its '#'s, so only the bytes read
    // were written.
    ASSERT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 8), std::string("a\r\n\0####", 8));
    ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
    // Only 2 bytes remain; the next read at end of file succeeds with 0.
    EXPECT_EQ(read, 2u);
    ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
    EXPECT_EQ(read, 0u);
    SetLastError(0);
    // The handle was opened read-only, so writing fails with ERROR_ACCESS_DENIED.
    EXPECT_FALSE(WriteFile(file, "x", 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileCalls, AFileWrittenInLargeAmountsReadsBackWholeWithItsLastChange)
{
    // Past every few megabytes the disk is asked to start on the file while
    // it is written: the bytes, a rewrite behind the position and the
    // answers of each call stay those of a plain write.
    HANDLE file = Create("C:\\large.bin", CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::string expected;
    for (char fill = 'a'; fill < 'g'; ++fill) {
        // Six pieces of 3 MiB plus 17 bytes, filled a to f, about 18 MiB in all, so the writes
        // cross the multi-megabyte marks at odd offsets.
        std::string piece(3 * 1024 * 1024 + 17, fill);
        // The last error is set to junk before each write, which proves that a successful write
        // resets it to ERROR_SUCCESS.
        SetLastError(12345);
        ASSERT_TRUE(Write(file, piece));
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        expected += piece;
    }
    // Goes back to offset 5 and overwrites 9 bytes lying in the first piece, far behind the
    // current position.
    ASSERT_EQ(SetFilePointer(file, 5, nullptr, FILE_BEGIN), 5u);
    ASSERT_TRUE(Write(file, "REWRITTEN"));
    expected.replace(5, 9, "REWRITTEN");
    ASSERT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    // The compare sits inside EXPECT_TRUE, so a failure prints no 18 MiB strings.
    EXPECT_TRUE(ReadFileBytes(C("large.bin")) == expected);
}

TEST_F(FileCalls, DispositionsAnswerAsWindowsDoes)
{
    WriteFileBytes(C("old.txt"), "old content");
    // CREATE_ALWAYS on an existing file truncates it and still succeeds, with ERROR_ALREADY_EXISTS
    // as the last error.
    HANDLE file = Create("C:\\old.txt", CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(file);
    EXPECT_EQ(ReadFileBytes(C("old.txt")), "");

    WriteFileBytes(C("keep.txt"), "keep");
    // OPEN_ALWAYS reports the same error on an existing file but leaves its content.
    file = Create("C:\\keep.txt", OPEN_ALWAYS);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(file);
    EXPECT_EQ(ReadFileBytes(C("keep.txt")), "keep");

    struct Case {
        const char* path;
        DWORD disposition;
        DWORD error;
    };
    fs::create_directories(C("folder"));
    // Each case must fail with its own error: a missing file versus a missing folder on the way, a
    // folder opened as a file, drive Q:, and a forward slash inside the name, which is refused and
    // creates no folder a.
    for (const Case& c : {Case{"C:\\keep.txt", CREATE_NEW, ERROR_FILE_EXISTS},
                          Case{"C:\\missing.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
                          Case{"C:\\missing\\x.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
                          Case{"C:\\missing\\x.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
                          Case{"C:\\folder", OPEN_EXISTING, ERROR_ACCESS_DENIED},
                          Case{"Q:\\x.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
                          Case{"C:\\a/b.txt", CREATE_ALWAYS, ERROR_INVALID_NAME}}) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_EQ(Create(c.path, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(ReadFileBytes(C("keep.txt")), "keep");
    EXPECT_FALSE(fs::exists(C("a")));
}

TEST_F(FileCalls, SeeksSizesAndTruncates)
{
    HANDLE file = Create("C:\\seek.bin", CREATE_ALWAYS);
    ASSERT_TRUE(Write(file, "0123456789"));
    DWORD high = 7;
    // Size 10 comes in the low word, and high must be overwritten from 7 to 0.
    EXPECT_EQ(GetFileSize(file, &high), 10u);
    EXPECT_EQ(high, 0u);
    // 3 back from an end of 10 is 7, and one forward from there is 8.
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 8u);
    SetLastError(0);
    // 8 - 9 would be -1, so the call fails with INVALID_SET_FILE_POINTER and ERROR_NEGATIVE_SEEK.
    EXPECT_EQ(SetFilePointer(file, -9, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    // Cuts the file at position 4, leaving "0123".
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_TRUE(FlushFileBuffers(file));
    CloseHandle(file);
    EXPECT_EQ(ReadFileBytes(C("seek.bin")), "0123");
}

TEST_F(FileCalls, ClosesEachHandleOnceAndNeverReusesAValue)
{
    HANDLE first = Create("C:\\a.txt", CREATE_ALWAYS);
    ASSERT_TRUE(CloseHandle(first));
    SetLastError(0);
    // A second close of the same value fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CloseHandle(HANDLE()));
    HANDLE second = Create("C:\\a.txt", OPEN_EXISTING);
    // The reopened file gets a new handle value, distinct from the closed one.
    EXPECT_NE(second, first);
    SetLastError(0);
    // Writing through the closed value fails with ERROR_INVALID_HANDLE even though the file is
    // open again under second.
    EXPECT_FALSE(WriteFile(first, "x", 1, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(second);
}

TEST_F(FileCalls, DeletesFilesButNotFolders)
{
    WriteFileBytes(C("gone.txt"), "x");
    fs::create_directories(C("folder"));
    // Names are matched without case, so Gone.TXT deletes gone.txt.
    EXPECT_TRUE(DeleteFileA("C:\\Gone.TXT"));
    EXPECT_FALSE(fs::exists(C("gone.txt")));
    struct Case {
        const char* path;
        DWORD error;
    };
    // Deleting again gives file-not-found and a missing folder gives path-not-found; a folder
    // gives access-denied and is kept.
    for (const Case& c :
         {Case{"C:\\gone.txt", ERROR_FILE_NOT_FOUND}, Case{"C:\\nowhere\\x", ERROR_PATH_NOT_FOUND},
          Case{"C:\\folder", ERROR_ACCESS_DENIED}}) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_FALSE(DeleteFileA(c.path));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(fs::is_directory(C("folder")));
}

TEST_F(FileCalls, CopiesAndMovesWithTheirOverwriteRules)
{
    WriteFileBytes(C("src.db"), std::string("\0db\r\n", 5));
    WriteFileBytes(C("dst.db"), "older");
    SetLastError(0);
    // With fail-if-exists set to TRUE, an existing target is refused with ERROR_FILE_EXISTS and
    // keeps its bytes.
    EXPECT_FALSE(CopyFileA("C:\\src.db", "C:\\dst.db", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadFileBytes(C("dst.db")), "older");
    EXPECT_TRUE(CopyFileA("C:\\src.db", "C:\\dst.db", FALSE));
    EXPECT_EQ(ReadFileBytes(C("dst.db")), std::string("\0db\r\n", 5));
    EXPECT_TRUE(CopyFileA("C:\\src.db", "C:\\new.db", TRUE));
    EXPECT_EQ(ReadFileBytes(C("new.db")), std::string("\0db\r\n", 5));
    SetLastError(0);
    EXPECT_FALSE(CopyFileA("C:\\none.db", "C:\\x.db", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    SetLastError(0);
    // Plain MoveFileA does not replace: an existing target fails with ERROR_ALREADY_EXISTS, a
    // different error from CopyFileA's.
    EXPECT_FALSE(MoveFileA("C:\\src.db", "C:\\dst.db"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileA("C:\\src.db", "C:\\moved.db"));
    EXPECT_FALSE(fs::exists(C("src.db")));
    WriteFileBytes(C("next.db"), "next");
    // MOVEFILE_REPLACE_EXISTING lets the move replace moved.db.
    EXPECT_TRUE(MoveFileExA("C:\\next.db", "C:\\moved.db", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadFileBytes(C("moved.db")), "next");
    // Nothing but the files themselves is left behind.
    size_t entries = std::distance(fs::directory_iterator(C()), fs::directory_iterator());
    EXPECT_EQ(entries, 3u);  // dst.db, new.db, moved.db
}

TEST_F(FileCalls, CreatesAndRemovesOneFolderLevel)
{
    // Creates exactly one level; a missing parent gives ERROR_PATH_NOT_FOUND.
    EXPECT_TRUE(CreateDirectoryA("C:\\Out", nullptr));
    EXPECT_TRUE(fs::is_directory(C("Out")));
    struct Case {
        const char* path;
        DWORD error;
    };
    // Names match without case, so C:\out hits the Out just made.
    for (const Case& c : {Case{"C:\\out", ERROR_ALREADY_EXISTS}, Case{"C:\\a\\b", ERROR_PATH_NOT_FOUND}}) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryA(c.path, nullptr));
        EXPECT_EQ(GetLastError(), c.error);
    }
    WriteFileBytes(C("Out/f.txt"), "x");
    SetLastError(0);
    // A folder holding a file is not removed and gives ERROR_DIR_NOT_EMPTY; a file given as the
    // folder gives ERROR_DIRECTORY.
    EXPECT_FALSE(RemoveDirectoryA("C:\\Out"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    SetLastError(0);
    EXPECT_FALSE(RemoveDirectoryA("C:\\Out\\f.txt"));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    fs::remove(C("Out/f.txt"));
    // A trailing backslash and a different case still name the folder.
    EXPECT_TRUE(RemoveDirectoryA("C:\\out\\"));
    EXPECT_FALSE(fs::exists(C("Out")));
}

TEST_F(FileCalls, ReportsAttributesAndAccess)
{
    fs::create_directories(C("dir"));
    WriteFileBytes(C("plain.txt"), "x");
    WriteFileBytes(C("locked.txt"), "x");
    ::chmod(C("locked.txt").c_str(), 0444);
    // A folder reports FILE_ATTRIBUTE_DIRECTORY, a writable file FILE_ATTRIBUTE_NORMAL, and mode
    // 0444 maps to FILE_ATTRIBUTE_READONLY.
    EXPECT_EQ(GetFileAttributesA("C:\\dir\\"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("C:\\plain.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA("C:\\locked.txt"), FILE_ATTRIBUTE_READONLY);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA("C:\\none.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Modes 0 (exists), 2 (write), 4 (read) and 6 (both) all pass for a plain file and a folder
    // and all fail for a missing name.
    for (int mode : {0, 2, 4, 6}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(_access("C:\\PLAIN.txt", mode), 0);
        EXPECT_EQ(_access("C:\\dir", mode), 0);
        EXPECT_EQ(_access("C:\\none.txt", mode), -1);
    }
    // Write access follows the read-only attribute, whoever runs the test:
    // a folder its owner cannot write still has no such attribute.
    fs::create_directories(C("sealed"));
    ::chmod(C("sealed").c_str(), 0555);
    EXPECT_EQ(_access("C:\\sealed", 6), 0);
    EXPECT_EQ(_access("C:\\locked.txt", 2), -1);
    EXPECT_EQ(_access("C:\\locked.txt", 4), 0);
    ::chmod(C("sealed").c_str(), 0755);
    // Mode 1 is refused even for a plain file, and the UNC paths answer -1.
    EXPECT_EQ(_access("C:\\plain.txt", 1), -1);
    EXPECT_EQ(_access("\\\\srv\\share", 0), -1);
    EXPECT_EQ(_access("\\\\srv\\share\\", 6), -1);
}

TEST_F(FileCalls, TheWriteFaultHookFailsOnlyTheChosenWriteOfThatFile)
{
    // The second write to out.xml fails; the name matches without case, and writes to other files
    // do not count toward it.
    layer::FailNthWriteOf("OUT.XML", 2);
    HANDLE other = Create("C:\\other.xml", CREATE_ALWAYS);
    HANDLE file = Create("C:\\out.xml", CREATE_ALWAYS);
    EXPECT_TRUE(Write(other, "o1"));
    EXPECT_TRUE(Write(file, "one,"));
    EXPECT_TRUE(Write(other, "o2"));
    DWORD written = 99;
    SetLastError(0);
    EXPECT_FALSE(WriteFile(file, "two,", 4, &written, nullptr));
    // The failed write reports ERROR_DISK_FULL and a count of 0, and its bytes never reach the
    // file, so "three" follows "one," directly.
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(Write(file, "three"));
    CloseHandle(file);
    CloseHandle(other);
    EXPECT_EQ(ReadFileBytes(C("out.xml")), "one,three");
    EXPECT_EQ(ReadFileBytes(C("other.xml")), "o1o2");
}

TEST_F(FileCalls, RefusesToReplaceAReadOnlyFile)
{
    WriteFileBytes(C("new.xml"), "new");
    WriteFileBytes(C("kept.xml"), "kept");
    ::chmod(C("kept.xml").c_str(), 0444);
    SetLastError(0);
    EXPECT_FALSE(
        MoveFileExA("C:\\new.xml", "C:\\kept.xml", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    // A read-only target refuses the replacing move with ERROR_ACCESS_DENIED, while plain
    // MoveFileA gives ERROR_ALREADY_EXISTS as for any existing target.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_FALSE(MoveFileA("C:\\new.xml", "C:\\kept.xml"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    SetLastError(0);
    EXPECT_FALSE(CopyFileA("C:\\new.xml", "C:\\kept.xml", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadFileBytes(C("kept.xml")), "kept");
    // The failed calls left both the bytes and the 0444 mode of the target in place.
    EXPECT_EQ(fs::status(C("kept.xml")).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(ReadFileBytes(C("new.xml")), "new");

    ::chmod(C("kept.xml").c_str(), 0644);
    // Once the target is writable, the same replace succeeds and the source name is gone.
    EXPECT_TRUE(
        MoveFileExA("C:\\new.xml", "C:\\kept.xml", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(ReadFileBytes(C("kept.xml")), "new");
    EXPECT_FALSE(fs::exists(C("new.xml")));
}

TEST_F(FileCalls, LocksARangeUntilItsHolderUnlocksClosesOrEnds)
{
    // Waiting for the helper's "locked" line ensures its lock on byte 0 is held before this
    // process tries.
    auto holder = testhelper::Start({"lock", "C:\\lock.bin", "hold"});
    ASSERT_EQ(holder.ReadLine(), "locked");
    HANDLE mine = Create("C:\\lock.bin", OPEN_EXISTING);
    OVERLAPPED first{};
    SetLastError(0);
    // Byte 0 is held by the helper, so a lock without waiting fails with ERROR_LOCK_VIOLATION.
    EXPECT_FALSE(LockFileEx(mine, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first));
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
    OVERLAPPED second{};
    second.Offset = 1;
    EXPECT_TRUE(LockFileEx(mine, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &second))
        << "the next byte is free";
    // Byte 1 is unlocked again, so only byte 0 is in play below.
    EXPECT_TRUE(UnlockFileEx(mine, 0, 1, 0, &second));

    ::kill(holder.pid, SIGKILL);
    holder.Wait();
    // After the helper is killed and reaped, the waiting lock on byte 0 succeeds.
    EXPECT_TRUE(LockFileEx(mine, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &first)) << "its holder has ended";

    // Two handles of one process wait for each other too.
    HANDLE other = Create("C:\\lock.bin", OPEN_EXISTING);
    std::atomic<bool> locked{false};
    // The waiter blocks on byte 0, which mine holds, until the unlock below.
    std::thread waiter([&] {
        OVERLAPPED range{};
        EXPECT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range));
        locked = true;
    });
    // Checked while the waiter should still be blocked; a thread that had already taken the lock
    // would fail this check.
    EXPECT_FALSE(locked);
    EXPECT_TRUE(UnlockFileEx(mine, 0, 1, 0, &first));
    waiter.join();
    EXPECT_TRUE(locked);
    EXPECT_TRUE(CloseHandle(other));
    // The lock taken through other went away with CloseHandle, so byte 0 can be taken without
    // waiting.
    EXPECT_TRUE(LockFileEx(mine, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first))
        << "closing a handle releases its locks";

    HANDLE reader = Create("C:\\lock.bin", OPEN_EXISTING, GENERIC_READ);
    SetLastError(0);
    // A read-only handle cannot take a lock (ERROR_ACCESS_DENIED), and a null OVERLAPPED gives
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(LockFileEx(reader, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &second));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_FALSE(LockFileEx(mine, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(reader);
    CloseHandle(mine);
}

TEST_F(FileCalls, TheFaultHooksTakeWildcardsAndFailFlushesToo)
{
    // Patterns match without case, with * standing for any run, so both hooks catch ~ab12.tmp but
    // not out.xml.
    layer::FailNthWriteOf("~*.TMP", 1);
    layer::FailNextFlushOf("~*.tmp");
    HANDLE plain = Create("C:\\out.xml", CREATE_ALWAYS);
    HANDLE staged = Create("C:\\~ab12.tmp", CREATE_ALWAYS);
    EXPECT_TRUE(Write(plain, "x"));
    EXPECT_TRUE(FlushFileBuffers(plain));
    // The first write to the staged file fails and is lost, while later writes go through, so the
    // file ends up holding only "y".
    EXPECT_FALSE(Write(staged, "lost"));
    EXPECT_TRUE(Write(staged, "y"));
    SetLastError(0);
    // The flush hook fails one flush with ERROR_WRITE_FAULT.
    EXPECT_FALSE(FlushFileBuffers(staged));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
    EXPECT_TRUE(FlushFileBuffers(staged)) << "only the next flush fails";
    CloseHandle(staged);
    CloseHandle(plain);
    EXPECT_EQ(ReadFileBytes(C("~ab12.tmp")), "y");

    HANDLE reader = Create("C:\\out.xml", OPEN_EXISTING, GENERIC_READ);
    SetLastError(0);
    // Flushing a read-only handle fails with ERROR_ACCESS_DENIED.
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(reader);
}

// The rename is where a file is written: a flush of its folder that fails
// afterwards is told (the last error, a warning) but never undoes it.
TEST_F(FileCalls, AFolderFlushThatFailsAfterARenameLeavesTheFileInPlace)
{
    WriteFileBytes(C("new.xml"), "new");
    WriteFileBytes(C("kept.xml"), "old");
    // "c" matches the folder that drive C maps to, so the folder flush after the rename fails.
    layer::FailNextFlushOf("c");
    SetLastError(0);
    EXPECT_TRUE(
        MoveFileExA("C:\\new.xml", "C:\\kept.xml", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    // The move still answers TRUE and the target is replaced; only the last error shows the failed
    // flush.
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
    EXPECT_EQ(ReadFileBytes(C("kept.xml")), "new");
    EXPECT_FALSE(fs::exists(C("new.xml")));

    WriteFileBytes(C("next.xml"), "next");
    // A move whose flush works sets ERROR_SUCCESS, so a stale fault from before is not mistaken
    // for a new one.
    SetLastError(ERROR_WRITE_FAULT);
    EXPECT_TRUE(
        MoveFileExA("C:\\next.xml", "C:\\kept.xml", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    layer::FailNextFlushOf("c");
    SetLastError(0);
    // FlushFolderOf flushes the folder holding the path: it fails once while the hook is set and
    // succeeds afterwards.
    EXPECT_FALSE(layer::FlushFolderOf("C:\\kept.xml"));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
    EXPECT_TRUE(layer::FlushFolderOf("C:\\kept.xml"));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // A copy goes through a temporary file and a rename as well.
    layer::FailNextFlushOf("c");
    ::testing::internal::CaptureStderr();
    // The copy succeeds, and the failed flush shows as a warning on stderr that names the target's
    // host path.
    EXPECT_TRUE(CopyFileA("C:\\kept.xml", "C:\\copy.xml", FALSE));
    std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("warning: " + C("copy.xml").string() + " is in place"), std::string::npos)
        << warned;
    EXPECT_EQ(ReadFileBytes(C("copy.xml")), "next");
}

TEST_F(FileCalls, FileInformationTellsWhetherANameStillHoldsTheFileOpen)
{
    WriteFileBytes(C("a.env"), "first");
    WriteFileBytes(C("b.env"), "second!");
    // held keeps the original a.env open through the replace below.
    HANDLE held = Create("C:\\a.env", OPEN_EXISTING);
    // A different name case and read-only access still reach the same file, with the same volume
    // serial and file index.
    HANDLE again = Create("C:\\A.ENV", OPEN_EXISTING, GENERIC_READ);
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    ASSERT_TRUE(GetFileInformationByHandle(held, &first));
    ASSERT_TRUE(GetFileInformationByHandle(again, &second));
    EXPECT_EQ(first.nFileSizeLow, 5u);
    EXPECT_EQ(first.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(first.nNumberOfLinks, 1u);
    EXPECT_EQ(first.dwVolumeSerialNumber, second.dwVolumeSerialNumber);
    EXPECT_EQ(std::pair(first.nFileIndexHigh, first.nFileIndexLow),
              std::pair(second.nFileIndexHigh, second.nFileIndexLow));
    CloseHandle(again);

    // Replacing a.env with b.env gives the name a new file, while held still refers to the old one
    // with its old index.
    ASSERT_TRUE(MoveFileExA("C:\\b.env", "C:\\a.env", MOVEFILE_REPLACE_EXISTING));
    ::chmod(C("a.env").c_str(), 0444);
    HANDLE now = Create("C:\\a.env", OPEN_EXISTING, GENERIC_READ);
    BY_HANDLE_FILE_INFORMATION replaced{}, stillHeld{};
    ASSERT_TRUE(GetFileInformationByHandle(now, &replaced));
    ASSERT_TRUE(GetFileInformationByHandle(held, &stillHeld));
    EXPECT_NE(std::pair(replaced.nFileIndexHigh, replaced.nFileIndexLow),
              std::pair(stillHeld.nFileIndexHigh, stillHeld.nFileIndexLow));
    EXPECT_EQ(std::pair(stillHeld.nFileIndexHigh, stillHeld.nFileIndexLow),
              std::pair(first.nFileIndexHigh, first.nFileIndexLow));
    // The size and attribute come from the new file: the 7 bytes of "second!" and mode 0444.
    EXPECT_EQ(replaced.nFileSizeLow, 7u);
    EXPECT_EQ(replaced.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    CloseHandle(now);
    CloseHandle(held);
    SetLastError(0);
    // After CloseHandle, held is refused as an invalid handle.
    EXPECT_FALSE(GetFileInformationByHandle(held, &first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace file_test
