// Named file mappings and mutexes between two real processes: existence
// follows the holders, a killed holder leaves nothing behind, names are
// checked.
#include <win32/mapping.h>
#include <win32/mutex.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>

#include "helper_process.h"

namespace fs = std::filesystem;

namespace {

// A helper process that holds its objects until this test kills it.
class Holder {
public:
    explicit Holder(const std::vector<std::string>& arguments) : started_(testhelper::Start(arguments))
    {
        // The helper's first output line reports what it created and is kept for the test to
        // check.
        answer_ = started_.ReadLine();
    }
    ~Holder() { Kill(); }
    const std::string& answer() const { return answer_; }
    // SIGKILL: the holder gets no chance to close anything.
    void Kill()
    {
        // A pid of -1 marks a holder already killed, so the destructor after an explicit Kill does
        // nothing.
        if (started_.pid < 0) return;
        ::kill(started_.pid, SIGKILL);
        // Waiting reaps the child, so the kill is complete before the test checks what remains.
        started_.Wait();
        started_.pid = -1;
    }

private:
    testhelper::Started started_;
    std::string answer_;
};

std::string OpenInHelper(const std::string& name)
{
    // The output is absent:<error code> or view:<text>, each ending in a newline, as the expected
    // strings show.
    return testhelper::Run({"map-open", name}).output;
}

}  // namespace

TEST(NamedMapping, IsSharedBetweenProcessesWhileAnyHolderLives)
{
    testsupport::LedgoraEnv env;
    // The helper creates a 261-byte mapping holding the given text and keeps it.
    Holder host({"map-create", "ledgora_PLINKHOST", "261", "C:\\LDMNG\\mng.db", "hold"});
    ASSERT_EQ(host.answer(), "created:C:\\LDMNG\\mng.db");

    HANDLE opened = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "ledgora_PLINKHOST");
    ASSERT_TRUE(opened);
    auto* view = static_cast<char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view, "C:\\LDMNG\\mng.db");

    HANDLE again =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "Global\\ledgora_PLINKHOST");
    ASSERT_TRUE(again);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    std::strcpy(view, "changed here");
    EXPECT_TRUE(FlushViewOfFile(view, 0));
    EXPECT_EQ(OpenInHelper("Local\\ledgora_PLINKHOST"), "view:changed here\n");

    // The creator is gone, but this process still holds the mapping.
    host.Kill();
    // The creator is killed, but this process's handles and view keep the mapping alive.
    EXPECT_EQ(OpenInHelper("ledgora_PLINKHOST"), "view:changed here\n");
    EXPECT_TRUE(CloseHandle(again));
    EXPECT_TRUE(CloseHandle(opened));
    // The view alone still holds it.
    EXPECT_EQ(OpenInHelper("ledgora_PLINKHOST"), "view:changed here\n");
    // With the last view gone no holder remains: a helper finds the name absent with code 2, and
    // the backing file has been removed.
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_EQ(OpenInHelper("ledgora_PLINKHOST"), "absent:2\n");
    EXPECT_FALSE(fs::exists(env.runtime() / "ledgora" / "map-ledgora_PLINKHOST"));
}

TEST(NamedMapping, AKilledHolderLeavesNothingBehind)
{
    testsupport::LedgoraEnv env;
    {
        Holder host({"map-create", "single", "256", "stale bytes", "hold"});
        ASSERT_EQ(host.answer(), "created:stale bytes");
        EXPECT_EQ(OpenInHelper("single"), "view:stale bytes\n");
    }
    // The killed holder's backing file is still on disk, but nobody holds it.
    EXPECT_TRUE(fs::exists(env.runtime() / "ledgora" / "map-single"));
    // The killed holder's leftover file does not count as an existing mapping.
    SetLastError(0);
    EXPECT_FALSE(OpenFileMappingA(FILE_MAP_READ, FALSE, "single"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Another killed creator of the same name is followed by a new create. It reports
    // ERROR_SUCCESS, and all 256 bytes are zero rather than the dead holder's text.
    Holder killedAgain({"map-create", "single", "256", "stale again", "hold"});
    ASSERT_EQ(killedAgain.answer(), "created:stale again");
    killedAgain.Kill();
    HANDLE fresh = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, "single");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<const char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(view, 256), std::string(256, '\0'));
    UnmapViewOfFile(view);
    CloseHandle(fresh);
}

TEST(NamedMapping, RefusesBadNamesSizesAndFiles)
{
    testsupport::LedgoraEnv env;
    struct Case {
        const char* name;
        DWORD size;
        DWORD error;
    };
    // Slashes, dot-only or double-dot names, a nested or empty name after a prefix, and an empty
    // name are invalid names. A size of 0 is an invalid parameter.
    for (const Case& c : {Case{"a/b", 16, ERROR_INVALID_NAME}, Case{"..", 16, ERROR_INVALID_NAME},
                          Case{"a..b", 16, ERROR_INVALID_NAME}, Case{"Global\\a\\b", 16, ERROR_INVALID_NAME},
                          Case{"Global\\", 16, ERROR_INVALID_NAME}, Case{"", 16, ERROR_INVALID_NAME},
                          Case{"ok", 0, ERROR_INVALID_PARAMETER}}) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, c.size, c.name));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A value that is no open file cannot back a mapping.
    EXPECT_FALSE(CreateFileMappingA(HANDLE(uint32_t{0x10000}), nullptr, PAGE_READWRITE, 0, 16, "ok"));
    // None of the refused calls added anything, so the root folder still holds exactly four
    // entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(env.root().path()), fs::directory_iterator()), 4);

    // An unnamed 16-byte mapping. Its last byte is writable, a 17-byte view is too large, and only
    // the view's start address unmaps it.
    HANDLE unnamed = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
    ASSERT_TRUE(unnamed);
    auto* view = static_cast<char*>(MapViewOfFile(unnamed, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    view[15] = 'x';
    EXPECT_FALSE(MapViewOfFile(unnamed, FILE_MAP_READ, 0, 0, 17));
    EXPECT_FALSE(UnmapViewOfFile(view + 1));
    EXPECT_TRUE(UnmapViewOfFile(view));
    CloseHandle(unnamed);
}

TEST(NamedMapping, IsRefusedWhenTheRuntimeFolderIsNotPrivate)
{
    testsupport::LedgoraEnv env;
    // A runtime subfolder open to everyone (0777) makes creation fail with ERROR_ACCESS_DENIED,
    // and no backing file appears.
    fs::create_directory(env.runtime() / "ledgora");
    ::chmod((env.runtime() / "ledgora").c_str(), 0777);
    SetLastError(0);
    EXPECT_FALSE(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "x"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists(env.runtime() / "ledgora" / "map-x"));
}

TEST(NamedMutex, ExistsWhileAnyProcessHoldsIt)
{
    testsupport::LedgoraEnv env;
    // Before any holder exists, the name is absent with code 2.
    EXPECT_EQ(testhelper::Run({"mutex-open", "ledgora_mutex"}).output, "absent:2\n");
    Holder owner({"mutex-create", "ledgora_mutex", "hold"});
    ASSERT_EQ(owner.answer(), "created");

    HANDLE mine = CreateMutexA(nullptr, FALSE, "ledgora_mutex");
    ASSERT_TRUE(mine);
    // Creating a name that is already held opens it and reports ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE probe = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\ledgora_mutex");
    ASSERT_TRUE(probe);
    EXPECT_TRUE(ReleaseMutex(probe));
    EXPECT_TRUE(CloseHandle(probe));

    owner.Kill();
    // The killed owner no longer holds the mutex, but this process's handle keeps it present;
    // closing that handle makes it absent.
    EXPECT_EQ(testhelper::Run({"mutex-open", "ledgora_mutex"}).output, "present\n");
    EXPECT_TRUE(CloseHandle(mine));
    EXPECT_EQ(testhelper::Run({"mutex-open", "ledgora_mutex"}).output, "absent:2\n");

    Holder crashed({"mutex-create", "ledgora_mutex", "hold"});
    ASSERT_EQ(crashed.answer(), "created");
    // A killed sole holder leaves nothing behind. Opening fails with ERROR_FILE_NOT_FOUND, and a
    // new create reports ERROR_SUCCESS.
    crashed.Kill();
    SetLastError(0);
    EXPECT_FALSE(OpenMutexA(SYNCHRONIZE, FALSE, "ledgora_mutex"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE fresh = CreateMutexA(nullptr, TRUE, "ledgora_mutex");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // A handle value that names no mutex cannot be released.
    EXPECT_FALSE(ReleaseMutex(HANDLE(uint32_t{0x7FFFFFFE})));
    CloseHandle(fresh);
}
