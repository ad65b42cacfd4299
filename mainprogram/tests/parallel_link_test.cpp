// The parallel-link switch run through the scripted host on real books: the
// permission copies the management database into LDMNG and names the copy
// in the host mapping; the withdrawal is refused while a guest mapping
// stands; a failed step never leaves the permission half given.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/look_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/file.h>
#include <win32/handles.h>
#include <win32/mapping.h>
#include <win32/path_map.h>

#include "parallel_link_dlg.h"
#include "parallel_link_host.h"
#include "q010_proc.h"

namespace parallel_link_test {

namespace fs = std::filesystem;

namespace {

using testsupport::U8;

constexpr char8_t kBooks[] =
    u8R"(
user demo "デモ担当"
session demo
select demo dataset=1
dataset 1 "法人"
fiscal-year 2024-04-01 2025-03-31
)";

// What the world looked like right after a click of the switch button.
struct Snapshot {
    int32_t state = -1;
    std::optional<std::string> hostPath;  // the host mapping's path, none without the mapping
};

std::optional<std::string> HostMappingPath(const char* name = "ledgora_PLINKHOST")
{
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (!mapping) return std::nullopt;
    std::string path;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 261)) {
        path = static_cast<const char*>(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return path;
}

// The switch with a look after each click of button 1.
class WatchedSwitch : public ClParallelLinkDlg {
public:
    WatchedSwitch() : ClParallelLinkDlg(nullptr, 1) {}
    std::vector<Snapshot> clicks;
    std::function<void(int)> afterClick;

    void OnOK() override
    {
        ClParallelLinkDlg::OnOK();
        clicks.push_back({State(), HostMappingPath()});
        if (afterClick) afterClick(static_cast<int>(clicks.size()));
    }
};

class ParallelLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClSysEnvMgr::Release();
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env_, kBooks));
        layer::ClearRecordedCalls();
    }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClSysEnvMgr::Release();
    }

    fs::path Database() const { return layer::ManagementDatabase(); }
    fs::path TmpFolder() const { return Database().parent_path() / "LDMNG"; }
    std::string CopyWindowsPath() const { return *layer::ToWindowsPath(TmpFolder() / Database().filename()); }
    static std::vector<std::string> CallsHolding(const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& call : layer::RecordedCalls())
            if (call.find(part) != std::string::npos) found.push_back(call);
        return found;
    }
    static std::pair<int32_t, int32_t> Selection()
    {
        int32_t first = 0, second = 0;
        EXPECT_EQ(ClLoginMgr::GetCurSelectData(&first, &second), 0);
        return {first, second};
    }

    testsupport::LedgoraEnv env_;
    testsupport::ScopedEnv edition_{"LEDGORA_EDITION", std::nullopt};
};

}  // namespace

TEST_F(ParallelLink, AllowCopiesTheDatabaseAndWithdrawTakesEverythingBack)
{
    testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nclick 1\nkey Esc\n");
    WatchedSwitch dialog;
    std::optional<std::string> copyBytes;
    fs::perms folderPerms{}, copyPerms{};
    dialog.afterClick = [&](int click) {
        if (click != 1) return;
        copyBytes = testsupport::ReadFileBytes(TmpFolder() / Database().filename());
        folderPerms = fs::status(TmpFolder()).permissions();
        copyPerms = fs::status(TmpFolder() / Database().filename()).permissions();
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    ASSERT_EQ(dialog.clicks.size(), 2u);
    EXPECT_EQ(dialog.clicks[0].state, 1);
    EXPECT_EQ(dialog.clicks[0].hostPath, CopyWindowsPath());
    EXPECT_EQ(copyBytes, testsupport::ReadFileBytes(Database()));
    EXPECT_EQ(folderPerms, fs::perms::owner_all);
    EXPECT_EQ(copyPerms, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dialog.clicks[1].state, 0);
    EXPECT_EQ(dialog.clicks[1].hostPath, std::nullopt);
    EXPECT_FALSE(fs::exists(TmpFolder()));

    // Released with the server database's first number -1, selected again
    // with the numbers it had; the selection itself never changed.
    EXPECT_EQ(CallsHolding("ClDataMgr::ChangeData"),
              (std::vector<std::string>{"ClDataMgr::ChangeData -1 -1 1 1", "ClDataMgr::ChangeData 1 1 1 1"}));
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
    // Closing while not allowed asks nothing and writes the log entry.
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(CallsHolding("::OutputLog "),
              std::vector<std::string>{"ClOperationLogMgr::OutputLog 3 ケルミ連携切替 -1"});
    EXPECT_EQ(CallsHolding("UseOutputLogType").size(), 8u);
}

TEST_F(ParallelLink, OpensWithTheTextsAndColoursOfState0)
{
    testsupport::ScriptHost host(u8"dialog 2408\nkey Esc\n");
    ClParallelLinkDlg dialog(nullptr, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string> opened(host.Lines().begin(), host.Lines().begin() + 6);
    EXPECT_EQ(opened,
              (std::vector<std::string>{
                  U8(u8"dialog 2408 \"ケルミ連携切替\" opened"),
                  U8(u8"  static 131 \" ケルミ連動コンポーネントからの接続を許可します。<LF> "
                     u8"※連動コンポーネントから接続中は本製品の操作は行えません。\" text-color 0,0,0 "
                     u8"back-color 255,255,225 frame-color 160,160,160"),
                  U8(u8"  static 132 \"ケルミ連動コンポーネントからの接続を許可していません。\" text-color "
                     u8"255,0,0"),
                  U8(u8"  static 133 \"ケルミ連動コンポーネントから本製品のデータに接続を行う場合は、<LF>"
                     u8"「接続を許可する」ボタンをクリックしてください。\""),
                  U8(u8"  button 1 \"接続を許可する\" default focused"),
                  U8(u8"  button 2 \"閉じる\""),
              }));
    // Opened with flag 0: no log entry.
    EXPECT_TRUE(CallsHolding("::OutputLog ").empty());
}

TEST_F(ParallelLink, AConnectedComponentKeepsThePermissionUntilItLeaves)
{
    testsupport::ScriptHost host(
        u8"dialog 2408\nclick 1\nkey Esc\nanswer yes\nanswer ok\nclick 1\nanswer ok\n"
        u8"dialog 2408\nkey Esc\nanswer no\ndialog 2408\nclick 1\n"
        u8"dialog 2408\nkey Esc\n");
    WatchedSwitch dialog;
    HANDLE guest;
    dialog.afterClick = [&](int click) {
        if (click == 1)
            guest = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 261,
                                       "ledgora_PLINKGUEST");
        if (click == 2) CloseHandle(guest);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // Esc asks (35102), then refuses (35101); the button refuses at once;
    // once the component left, No keeps the dialog and the button withdraws.
    std::vector<std::string> numbers;
    for (const std::string& line : host.Messages())
        numbers.push_back(line.substr(line.find(U8(u8"番号: ")) + 8, 5) + line.substr(line.rfind("->")));
    EXPECT_EQ(numbers, (std::vector<std::string>{"35102-> yes (step 4)", "35101-> ok (step 5)",
                                                 "35101-> ok (step 7)", "35102-> no (step 10)"}));
    ASSERT_EQ(dialog.clicks.size(), 3u);
    EXPECT_EQ(dialog.clicks[1].state, 1);
    EXPECT_EQ(dialog.clicks[1].hostPath, CopyWindowsPath());
    EXPECT_EQ(dialog.clicks[2].state, 0);
    EXPECT_FALSE(fs::exists(TmpFolder()));
    EXPECT_EQ(HostMappingPath(), std::nullopt);
}

// A guest test that cannot be made (no edition name for the type) counts
// as a connected component: the permission stays.
TEST_F(ParallelLink, AGuestCheckThatFailsCountsAsConnected)
{
    testsupport::ScriptHost host(
        u8"dialog 2408\nclick 1\nkey Esc\nanswer yes\nanswer ok\nclick 1\nanswer ok\n"
        u8"dialog 2408\nkey Esc\nanswer yes\n");
    WatchedSwitch dialog;
    auto useType = [&](const char* type) {
        testsupport::WriteFileBytes(env_.settings() / "env.ini",
                                    std::string("[Env]\r\nAppType=") + type + "\r\n");
        ClSysEnvMgr::Release();
    };
    dialog.afterClick = [&](int click) { useType(click == 1 ? "9" : "2"); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::vector<std::string> numbers;
    for (const std::string& line : host.Messages())
        numbers.push_back(line.substr(line.find(U8(u8"番号: ")) + 8, 5));
    EXPECT_EQ(numbers, (std::vector<std::string>{"35102", "35101", "35101", "35102"}));
    ASSERT_EQ(dialog.clicks.size(), 2u);
    EXPECT_EQ(dialog.clicks[1].state, 1);
    EXPECT_FALSE(fs::exists(TmpFolder()));
}

TEST_F(ParallelLink, DatabaseType0NamesNoCopy)
{
    testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\nAppDBType=0\r\n");
    testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nkey Esc\nanswer yes\n");
    WatchedSwitch dialog;
    bool folderWhileAllowed = true;
    dialog.afterClick = [&](int) { folderWhileAllowed = fs::exists(TmpFolder()); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialog.clicks.size(), 1u);
    EXPECT_EQ(dialog.clicks[0].hostPath, std::string());
    EXPECT_FALSE(folderWhileAllowed);
    // The local database keeps its first number when it is released.
    EXPECT_EQ(CallsHolding("ClDataMgr::ChangeData"),
              (std::vector<std::string>{"ClDataMgr::ChangeData 1 -1 1 1", "ClDataMgr::ChangeData 1 1 1 1"}));
}

// An old LDMNG goes whole before the new copy; a symbolic link in it, or
// standing as LDMNG itself, goes without its target being touched.
TEST_F(ParallelLink, AnOldCopyFolderGoesButNeverThroughALink)
{
    struct Row {
        const char* name;
        std::function<void(const fs::path& tmp, const fs::path& outside)> make;
    };
    const Row rows[] = {
        {"sub-folders and a link inside",
         [](const fs::path& tmp, const fs::path& outside) {
             fs::create_directories(tmp / "a" / "b");
             testsupport::WriteFileBytes(tmp / "a" / "b" / "old.db", "old");
             testsupport::WriteFileBytes(tmp / "stale.db", "old");
             fs::create_directory_symlink(outside, tmp / "a" / "link");
         }},
        {"LDMNG is a link",
         [](const fs::path& tmp, const fs::path& outside) { fs::create_directory_symlink(outside, tmp); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::path outside = env_.root() / "outside";
        fs::remove_all(TmpFolder());
        fs::remove_all(outside);
        fs::create_directories(outside);
        testsupport::WriteFileBytes(outside / "keep.txt", "keep");
        row.make(TmpFolder(), outside);

        testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nkey Esc\nanswer yes\n");
        WatchedSwitch dialog;
        std::vector<std::string> names;
        dialog.afterClick = [&](int) {
            for (const auto& entry : fs::directory_iterator(TmpFolder()))
                names.push_back(entry.path().filename().string());
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(names, std::vector<std::string>{Database().filename().string()});
        EXPECT_FALSE(fs::is_symlink(TmpFolder()));
        EXPECT_EQ(testsupport::ReadFileBytes(outside / "keep.txt"), "keep");
        EXPECT_TRUE(host.Messages().size() == 1u);  // 35102 only
    }
}

// A host mapping that already stands belongs to someone else: it is left as
// it is and the permission is undone.
TEST_F(ParallelLink, AnExistingHostMappingIsRefused)
{
    HANDLE theirs =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 261, "ledgora_PLINKHOST");
    ASSERT_TRUE(theirs);
    void* view = MapViewOfFile(theirs, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    std::memcpy(view, "Z:\\theirs.db", 13);
    UnmapViewOfFile(view);

    testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nanswer ok\nkey Esc\n");
    WatchedSwitch dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialog.clicks.size(), 1u);
    EXPECT_EQ(dialog.clicks[0].state, 0);
    EXPECT_EQ(HostMappingPath(), "Z:\\theirs.db");
    EXPECT_FALSE(fs::exists(TmpFolder()));
    EXPECT_EQ(CallsHolding("ClDataMgr::ChangeData"),
              (std::vector<std::string>{"ClDataMgr::ChangeData -1 -1 1 1", "ClDataMgr::ChangeData 1 1 1 1"}));
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find(U8(u8"(エラーコード: -1000)")), std::string::npos);
    CloseHandle(theirs);
}

// A withdrawal step that fails (here the copy folder cannot be emptied: it
// holds a name no Windows call can give) still lets the others run: the
// mapping goes, the selection comes back, the state is 0, and the failure
// is shown.
TEST_F(ParallelLink, AFailedWithdrawalStepStillEndsThePermission)
{
    testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nclick 1\nanswer ok\nkey Esc\n");
    WatchedSwitch dialog;
    CString button;
    dialog.afterClick = [&](int click) {
        if (click == 1) testsupport::WriteFileBytes(TmpFolder() / "\xff\xfe", "x");
        if (click == 2) dialog.GetDlgItemText(IDOK, button);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialog.clicks.size(), 2u);
    EXPECT_EQ(dialog.clicks[1].state, 0);
    EXPECT_EQ(dialog.clicks[1].hostPath, std::nullopt);
    EXPECT_EQ(CallsHolding("ClDataMgr::ChangeData").back(), "ClDataMgr::ChangeData 1 1 1 1");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find(U8(u8"(エラーコード: -10204)")), std::string::npos);
    EXPECT_STREQ(button.GetString(), "接続を許可する");
}

TEST(ParallelLinkHost, NamesFollowTheApplicationType)
{
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv edition("LEDGORA_EDITION", std::nullopt);
    const std::pair<int, const char*> rows[] = {
        {0, "ledgorastd"},  {1, "ledgorasolo"},     {2, "ledgora"}, {3, "ledgoranet"},
        {4, "ledgoracare"}, {5, "ledgoraclinic25"}, {6, ""}};
    for (const auto& [type, edition] : rows) {
        SCOPED_TRACE(type);
        ClSysEnvMgr::Release();
        testsupport::WriteFileBytes(env.settings() / "env.ini",
                                    "[Env]\r\nAppType=" + std::to_string(type) + "\r\n");
        ClParallelLinkHost host;
        char name[261];
        ASSERT_EQ(host.GetHostName(name), 0);
        EXPECT_STREQ(name, *edition ? (std::string(edition) + "_PLINKHOST").c_str() : "");
        ASSERT_EQ(host.GetGuestName(name), 0);
        EXPECT_STREQ(name, *edition ? (std::string(edition) + "_PLINKGUEST").c_str() : "");
        if (!*edition) {
            int32_t noGuest = -1;
            EXPECT_EQ(host.Open("Z:\\x.db"), -1000);
            EXPECT_EQ(host.CheckGuest(&noGuest), -1000);
        }
    }
    ClSysEnvMgr::Release();
    ClParallelLinkHost host;
    EXPECT_EQ(host.GetHostName(nullptr), -1003);
    EXPECT_EQ(host.CheckGuest(nullptr), -1003);
}

TEST_F(ParallelLink, TheCommandRunsTheSwitchAndAnswers0)
{
    testsupport::ScriptHost host(u8"dialog 2408\nclick 1\nkey Esc\nanswer yes\n");
    ClQ010Proc command;
    EXPECT_EQ(command.Execute(), 0);
    EXPECT_EQ(host.LinesHolding(u8"dialog 2408 \"ケルミ連携切替\" opened").size(), 1u);
    EXPECT_EQ(CallsHolding("::OutputLog ").size(), 1u);
    EXPECT_FALSE(fs::exists(TmpFolder()));
}

}  // namespace parallel_link_test
