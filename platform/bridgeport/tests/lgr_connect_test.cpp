// The connection's road: which database and user Initiate takes, the guest
// mapping seen from another process, ExpSysLink's answer and warning, and a
// connection that is safe to end in any state.
#include <bridgeport/lgr_connect.h>
#include <gtest/gtest.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store_access.h>
#include <ledgerheart/sys_user.h>
#include <settingsvault/sys_env_mgr.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/handles.h>
#include <win32/mapping.h>
#include <win32/module.h>
#include <win32/window.h>

namespace {

using testsupport::U8;
using testsupport::ZForm;

// Books whose session user ann has selected data set 1, which exists; bob's selection names no
// data set.
constexpr const char8_t* kSelected =
    u8R"(
user ann "Ann"
user bob "Bob"
session ann
select ann dataset=1
select bob
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
)";

// The main program's copy of the database: another session user.
constexpr const char8_t* kCopy =
    u8R"(
user ann "Ann"
user carol "Carol"
session carol
select carol dataset=1
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
)";

// Books without a session user, so the current user comes from LEDGORA_USER; ann has selected data
// set 1 and bob has selected nothing.
constexpr const char8_t* kNoSession =
    u8R"(
user ann "Ann"
user bob "Bob"
select ann dataset=1
select bob
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
)";

// Whether another process finds the named mapping.
bool SeenFromAnotherProcess(const std::string& name)
{
    // Runs the mapping_probe helper from the module's folder, its path quoted for the shell; exit
    // status 0 means it found the mapping.
    std::string command = "'" + (layer::ModuleFolder() / "mapping_probe").string() + "' " + name;
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    // Status 2 is counted as a failure of the probe itself rather than as "not found", so it fails
    // the test instead of reading as false.
    EXPECT_NE(WEXITSTATUS(status), 2);
    return WEXITSTATUS(status) == 0;
}

bool SeenHere(const std::string& name)
{
    // The handle is closed at once, so the check itself never keeps the mapping alive for a later
    // check.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (mapping) CloseHandle(mapping);
    return static_cast<bool>(mapping);
}

// A host mapping as the main program makes it while it allows the link.
class HostMapping {
public:
    // No NUL is written: the path is cut to the mapping's size, and a shorter path ends where the
    // mapping's untouched bytes begin, which the empty-path case reads as no path.
    HostMapping(const std::string& name, const std::string& path, DWORD size = 261)
        : handle_(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str()))
    {
        void* view = MapViewOfFile(handle_, FILE_MAP_WRITE, 0, 0, 0);
        std::memcpy(view, path.data(), std::min<size_t>(path.size(), size));
        UnmapViewOfFile(view);
    }
    // Closing the handle ends the mapping once nothing else holds it, so the next case or block
    // starts without a host mapping.
    ~HostMapping() { CloseHandle(handle_); }

private:
    HANDLE handle_;
};

// How many descriptors of this process are open on `file`.
int OpenDescriptorsOn(const std::filesystem::path& file)
{
    // Targets are compared as paths, so `file` must be in canonical form; entries whose link
    // cannot be read are skipped through the error code.
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == file) ++count;
    }
    return count;
}

// Records the owner of each message box before the scripted host answers, so tests can check that
// the connection passes callerWindow through.
class OwnerRecordingHost : public ui::ScriptedHost {
public:
    using ui::ScriptedHost::ScriptedHost;
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override
    {
        owners.push_back(owner);
        return ui::ScriptedHost::MessageBox(owner, text, caption, type);
    }
    std::vector<std::string> Messages() const { return testsupport::Messages(*this); }
    std::vector<HWND> owners;
};

class LgrConnect : public ::testing::Test {
protected:
    // Both singletons are released and the core's stores closed, so no connection, user or open
    // database carries over from an earlier test.
    void SetUp() override
    {
        ClSysEnvMgr::Release();
        ClLgrConnect::Release();
        layer::CloseLedgerStores();
    }
    void TearDown() override
    {
        ClLgrConnect::Release();
        layer::CloseLedgerStores();
    }
    testsupport::LedgoraEnv env_;
    // Unset for each test, so only cases that set LEDGORA_USER, LEDGORA_EDITION or
    // LEDGORA_LINK_CANCEL see them.
    testsupport::ScopedEnv user_{"LEDGORA_USER", std::nullopt};
    testsupport::ScopedEnv edition_{"LEDGORA_EDITION", std::nullopt};
    testsupport::ScopedEnv cancel_{"LEDGORA_LINK_CANCEL", std::nullopt};
};

}  // namespace

TEST_F(LgrConnect, InitiateWithoutACurrentUserAnswersMinus1004)
{
    testsupport::BuildBooks(env_.data(), kNoSession);
    struct Case {
        const char* why;
        std::optional<std::string> variable;
        int32_t expected;
        std::string user;
    } cases[] = {
        {"no session user, LEDGORA_USER unset", std::nullopt, -1004, ""},
        {"not a user of the database", "carol", -1004, ""},
        {"not a user id", "../ann", -1004, ""},
        {"empty", "", -1004, ""},
        {"a user of the database", "ann", 0, "ann"},
    };
    // Each case releases the connection, so the next one starts from a fresh object; the guest
    // mapping must exist exactly when Initiate answered 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::ScopedEnv user("LEDGORA_USER", c.variable);
        ClLgrConnect* connection = ClLgrConnect::Inst();
        EXPECT_EQ(connection->Initiate(), c.expected);
        EXPECT_EQ(connection->ConnectedUser(), c.user);
        EXPECT_EQ(SeenHere("ledgora_PLINKGUEST"), c.expected == 0);
        ClLgrConnect::Release();
    }
}

// No books at all (5000) is told apart from a database that cannot be
// opened (-1000), also a missing copy that the main program named.
TEST_F(LgrConnect, InitiateAnswers5000WithoutBooksAndMinus1000WhenTheDatabaseCannotBeOpened)
{
    // A valid user is set, so every failure in these cases comes from the database rather than
    // from the user.
    testsupport::ScopedEnv user("LEDGORA_USER", "ann");
    auto copy = env_.root() / "copy.sqlite";
    struct Case {
        const char* name;
        std::string fileBytes;  // written as the data folder's mgmt.sqlite unless empty
        std::optional<std::string> hostPath;
        int32_t expected;
    } cases[] = {
        {"no database", "", std::nullopt, 5000},
        {"not a database", std::string(4096, 'x'), std::nullopt, -1000},
        {"host copy missing", "", ZForm(copy), -1000},
        {"host path on an unmapped drive", "", "Q:\\LDMNG\\mgmt.sqlite", -1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data folder's database is removed each round and rewritten only for the "not a
        // database" case, so no case sees an earlier case's file.
        std::filesystem::remove(env_.data() / "mgmt.sqlite");
        if (!c.fileBytes.empty()) testsupport::WriteFileBytes(env_.data() / "mgmt.sqlite", c.fileBytes);
        std::optional<HostMapping> host;
        // A host path that names a missing copy, or a path on a drive with no Linux form, answers
        // -1000, not 5000: 5000 is only for the data folder with nothing there.
        if (c.hostPath) host.emplace("ledgora_PLINKHOST", *c.hostPath);
        EXPECT_EQ(ClLgrConnect::Inst()->Initiate(), c.expected);
        // A failed Initiate never leaves the guest mapping held.
        EXPECT_FALSE(SeenHere("ledgora_PLINKGUEST"));
        // LogOut and Terminate still answer 0 after a failed Initiate.
        EXPECT_EQ(ClLgrConnect::Inst()->LogOut(), 0);
        EXPECT_EQ(ClLgrConnect::Inst()->Terminate(), 0);
        ClLgrConnect::Release();
    }
}

TEST_F(LgrConnect, GuestMappingHeldFromInitiateToTerminateAsAnotherProcessSeesIt)
{
    testsupport::BuildBooks(env_.data(), kSelected);
    ClLgrConnect* connection = ClLgrConnect::Inst();
    // Before Initiate no process holds the guest mapping.
    EXPECT_FALSE(SeenFromAnotherProcess("ledgora_PLINKGUEST"));
    ASSERT_EQ(connection->Initiate(), 0);
    EXPECT_TRUE(SeenFromAnotherProcess("ledgora_PLINKGUEST"));
    EXPECT_EQ(connection->LogOut(), 0);
    EXPECT_TRUE(SeenFromAnotherProcess("ledgora_PLINKGUEST")) << "LogOut keeps the connection";
    EXPECT_EQ(connection->Terminate(), 0);
    EXPECT_FALSE(SeenFromAnotherProcess("ledgora_PLINKGUEST"));

    // Connected again and released without Terminate: the destructor's Terminate must close the
    // guest mapping.
    ASSERT_EQ(ClLgrConnect::Inst()->Initiate(), 0);
    ClLgrConnect::Release();
    EXPECT_FALSE(SeenFromAnotherProcess("ledgora_PLINKGUEST")) << "Release ends a connection still open";
}

TEST_F(LgrConnect, TheManagementDatabaseIsOpenedOnceForTheWholeRun)
{
    testsupport::BuildBooks(env_.data(), kSelected);
    // Made canonical because the /proc/self/fd links name resolved paths, which OpenDescriptorsOn
    // compares exactly.
    const std::filesystem::path database = std::filesystem::canonical(layer::ManagementDatabase());
    ClLgrConnect* connection = ClLgrConnect::Inst();
    ASSERT_EQ(connection->Initiate(), 0);
    // One descriptor: the connection uses the core's own management connection instead of opening
    // the file again.
    EXPECT_EQ(OpenDescriptorsOn(database), 1) << "the connection and the core share one";
    ASSERT_EQ(connection->ExpSysLink(), 0);
    char userId[65] = {};
    // The core's user read and ExpSysLink's queries reuse that same descriptor, as the count of 1
    // afterwards checks.
    EXPECT_EQ(ClSysUser().GetCurUserID(userId), 0);
    EXPECT_STREQ(userId, "ann");
    EXPECT_EQ(OpenDescriptorsOn(database), 1);
    connection->Terminate();
    // Terminate drops the connection's share and closes the core's stores, so no descriptor is
    // left on the file.
    EXPECT_EQ(OpenDescriptorsOn(database), 0);
}

TEST_F(LgrConnect, TheHostMappingNamesTheDatabaseCopy)
{
    testsupport::BuildBooks(env_.data(), kSelected);
    // A second set of books with session user carol is copied under the data folder, so the copy
    // and the data folder's own database (session user ann) can be told apart.
    auto other = env_.root() / "other";
    testsupport::BuildBooks(other, kCopy);
    auto copy = env_.data() / "LDMNG" / "mgmt.sqlite";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(other / "mgmt.sqlite", copy);
    ClSysUser user;
    char id[65] = {};

    {
        HostMapping host("ledgora_PLINKHOST", ZForm(copy));
        ASSERT_EQ(ClLgrConnect::Inst()->Initiate(), 0);
        EXPECT_EQ(ClLgrConnect::Inst()->ConnectedUser(), "carol");
        ASSERT_EQ(user.GetCurUserID(id), 0);
        EXPECT_STREQ(id, "carol") << "the core reads the same copy";
        EXPECT_EQ(ClLgrConnect::Inst()->ExpSysLink(), 0);
        ClLgrConnect::Inst()->Terminate();
    }
    // Terminate resets the core to the data folder's database, so its session user ann is read
    // again.
    ASSERT_EQ(user.GetCurUserID(id), 0);
    EXPECT_STREQ(id, "ann") << "after Terminate the core reads the data folder's database again";

    {
        // A host mapping holding an empty path names no copy, so the data folder's database is
        // used.
        HostMapping empty("ledgora_PLINKHOST", "");
        ASSERT_EQ(ClLgrConnect::Inst()->Initiate(), 0);
        EXPECT_EQ(ClLgrConnect::Inst()->ConnectedUser(), "ann") << "an empty host mapping names no copy";
        ClLgrConnect::Inst()->Terminate();
    }
    {
        // A 16-byte mapping is too small for the 261-byte block, so ReadHostDatabase finds it
        // unusable; no Terminate is needed, since the next Initiate starts with one.
        HostMapping small("ledgora_PLINKHOST", ZForm(copy), 16);
        EXPECT_EQ(ClLgrConnect::Inst()->Initiate(), -1000) << "a host mapping too small to hold its block";
    }
    {
        // Mapping names take the edition as their prefix, so with edition "trial" the ledgora_
        // host mapping is ignored and the guest mapping is made under the trial_ name.
        testsupport::ScopedEnv edition("LEDGORA_EDITION", "trial");
        HostMapping otherEdition("ledgora_PLINKHOST", ZForm(copy));
        HostMapping host("trial_PLINKHOST", ZForm(copy));
        ASSERT_EQ(ClLgrConnect::Inst()->Initiate(), 0);
        EXPECT_EQ(ClLgrConnect::Inst()->ConnectedUser(), "carol");
        EXPECT_TRUE(SeenHere("trial_PLINKGUEST"));
        EXPECT_FALSE(SeenHere("ledgora_PLINKGUEST"));
    }
}

TEST_F(LgrConnect, ExpSysLinkWarnsWithoutASelectedDataSet)
{
    // No session user: the environment names ann (a data set selected) or bob (none).
    testsupport::BuildBooks(env_.data(), kNoSession);
    // bob, who selected nothing, gets the no-selection warning and 2; LEDGORA_LINK_CANCEL=1
    // answers 1 with no message for either user, and any other value such as "0" is not the hook.
    struct Case {
        const char* user;
        std::optional<std::string> cancelHook;
        int32_t expected;
        std::vector<std::string> messages;
    } cases[] = {
        {"ann", std::nullopt, 0, {}},
        {"bob",
         std::nullopt,
         2,
         {U8(u8"message \"決算書\" warning ok \"連携するデータが選択されていません。\" -> ok (unanswered)")}},
        {"bob", "1", 1, {}},
        {"ann", "1", 1, {}},
        {"ann", "0", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.cancelHook.value_or("(unset)"));
        testsupport::ScopedEnv user("LEDGORA_USER", c.user);
        testsupport::ScopedEnv cancel("LEDGORA_LINK_CANCEL", c.cancelHook);
        OwnerRecordingHost host({}, "");
        ui::ScopedHost use(host);
        ClLgrConnect* connection = ClLgrConnect::Inst();
        connection->caption = "決算書";
        connection->SetAppType(3);
        connection->SetUseDataType(1);
        ASSERT_EQ(connection->Initiate(), 0);
        // Set after Initiate: ExpSysLink reads callerWindow only when it shows a warning, and
        // every recorded owner must be this value.
        connection->callerWindow = HWND(12345);
        EXPECT_EQ(connection->ExpSysLink(), c.expected);
        EXPECT_EQ(host.Messages(), c.messages);
        EXPECT_EQ(host.owners, std::vector<HWND>(c.messages.size(), HWND(12345)));
        ClLgrConnect::Release();
    }
}

// A selection the store cannot give is a store that cannot be read, never a
// user who selected nothing.
TEST_F(LgrConnect, ExpSysLinkTellsASelectionThatCannotBeReadFromNoSelection)
{
    testsupport::BuildBooks(env_.data(), kSelected);
    OwnerRecordingHost host({}, "");
    ui::ScopedHost use(host);
    ClLgrConnect* connection = ClLgrConnect::Inst();
    connection->caption = "決算書";
    ASSERT_EQ(connection->Initiate(), 0);
    connection->callerWindow = HWND(12345);
    // A second, direct connection drops the selection table under the live connection, so
    // ExpSysLink's query fails and must answer -1000 with the unreadable warning, not 2.
    layer::store::Connection::Open(env_.data() / "mgmt.sqlite", layer::store::OpenMode::Existing)
        ->Execute("DROP TABLE selection");
    EXPECT_EQ(connection->ExpSysLink(), -1000);
    EXPECT_EQ(host.Messages(),
              std::vector<std::string>{
                  U8(u8"message \"決算書\" warning ok \"会計データの管理情報を読み込めません。<LF>"
                     u8"管理データベースが壊れているか、他のプログラムが使用中です。<LF><LF>"
                     u8"アプリケーションを終了します。\" -> ok (unanswered)")});
    EXPECT_EQ(host.owners, std::vector<HWND>{HWND(12345)});
}

TEST_F(LgrConnect, DispMsgShowsTheCallersTextThroughTheHost)
{
    // The scripted host answers yes, and DispMsg returns that answer as IDYES; "<LF>" in the
    // record marks each newline of the text.
    OwnerRecordingHost host(testsupport::ScriptSteps(u8"answer yes\n"), "");
    ui::ScopedHost use(host);
    ClLgrConnect* connection = ClLgrConnect::Inst();
    EXPECT_EQ(connection->DispMsg(
                  HWND(),
                  "動作環境が不正です。\nES_VELPACKAGENAMEが正しくインストールされているか確認してください。",
                  "決算書", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    EXPECT_EQ(host.Messages(),
              std::vector<std::string>{
                  U8(u8"message \"決算書\" question yesno \"動作環境が不正です。<LF>ES_VELPACKAGENAMEが"
                     u8"正しくインストールされているか確認してください。\" -> yes (step 1)")});
    // A null owner is passed through unchanged.
    EXPECT_EQ(host.owners, std::vector<HWND>{HWND()});
}

TEST_F(LgrConnect, SafeToEndInAnyStateAndMadeAgainAfterRelease)
{
    // Release with no object made yet is harmless.
    ClLgrConnect::Release();
    ClLgrConnect* connection = ClLgrConnect::Inst();
    // Without a connection, ExpSysLink answers -1004 before it checks the cancel hook or shows any
    // message.
    EXPECT_EQ(connection->ExpSysLink(), -1004) << "not connected";
    EXPECT_EQ(connection->LogOut(), 0);
    EXPECT_EQ(connection->Terminate(), 0);
    // A second Terminate in a row still answers 0.
    EXPECT_EQ(connection->Terminate(), 0);
    connection->caption = "消費税";
    connection->SetAppType(3);
    connection->SetUseDataType(3);
    EXPECT_EQ(connection->GetAppType(), 3);
    EXPECT_EQ(connection->GetUseDataType(), 3);
    ClLgrConnect::Release();
    // A second Release after the object is gone is harmless.
    ClLgrConnect::Release();
    ClLgrConnect* again = ClLgrConnect::Inst();
    ASSERT_NE(again, nullptr);
    // The object made after Release starts with a null caption and both recorded types back at 0.
    EXPECT_EQ(again->caption, nullptr);
    EXPECT_FALSE(again->callerWindow);
    EXPECT_EQ(again->GetAppType(), 0);
    EXPECT_EQ(again->GetUseDataType(), 0);
}
