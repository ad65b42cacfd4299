// The cloud client on the real component: answers into messages, the login
// rules, the settings it loads and saves, the capacity, the advertising page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cloudkeep/kivo_component.h>
#include <cloudkeep/kivo_script.h>
#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/kivo_hpr.h>
#include <settingsvault/sys_env_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/call_record.h>
#include <win32/com_init.h>
#include <win32/module.h>

namespace {

// The protected parsing and showing of answers, for the tables below.
class Client : public ClKivoHpr {
public:
    // The base is built with nullptr, as for every client in these tests. The two
    // using-declarations make the protected parsing and showing callable from the tables.
    Client() : ClKivoHpr(nullptr) {}
    using ClKivoHpr::ParseResult;
    using ClKivoHpr::ShowResult;
};

class KivoHpr : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a fresh settings manager, a reset component, an empty call record
        // and a cleared last error. Because of that, Count and LastRecordedError see only this
        // test's work.
        ClSysEnvMgr::Release();
        layer::InstallKivoDataBank();
        layer::ResetKivoComponent();
        layer::ClearRecordedCalls();
        ClMsgMgr::SetLastError(0, "", 0);
    }
    void TearDown() override
    {
        // The component is reset again here, so a script set by one test never reaches the next.
        ClSysEnvMgr::Release();
        layer::ResetKivoComponent();
    }
    void WriteEnv(const std::string& bytes)
    {
        // env.ini is written with an [Env] header and CRLF lines. The manager is released only
        // after the write, so the next client reads the new values.
        testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\n" + bytes);
        ClSysEnvMgr::Release();
    }
    std::string SettingsFile() const
    {
        // Tests search the raw bytes of Cloudkeep.dat, for example for "Confirmed=1" or for the
        // absence of the password.
        return testsupport::ReadFileBytes(env_.data() / "app" / "13" / "Cloudkeep.dat");
    }
    static int Count(const std::string& call)
    {
        auto calls = layer::RecordedCalls();
        // Only exact entries count. For example, Count("SaveSettings") matches
        // "KivoDataBank::SaveSettings" and nothing else.
        return static_cast<int>(std::count(calls.begin(), calls.end(), "KivoDataBank::" + call));
    }

    testsupport::LedgoraEnv env_;
};

TEST_F(KivoHpr, AnswersBecomeCodesMessagesAndResults)
{
    struct Case {
        const char* answer;
        int32_t code;
        const char* message;
        int result;            // ShowResult with messages wanted
        const char* shown;     // the message number the user saw, or ""
        int32_t recordedCode;  // the last error after parsing
    };
    // An answer reads as code|message|rest. A missing or non-numeric code gives 0. The message is
    // kept only for codes of 100 and above, and it ends at the next '|'. Those codes also record
    // error -1000 with the whole answer. Code 1 alone returns 1. Code 2 shows 10047, code 100
    // shows 12757, codes from 101 show 10959, and other codes below 100 show nothing.
    const Case cases[] = {
        {"1", 1, "", 1, "", 0},
        {"1|ok", 1, "", 1, "", 0},
        {"2|x", 2, "", 0, "10047", 0},
        {"99|x", 99, "", 0, "", 0},
        {"0", 0, "", 0, "", 0},
        {"-5|x", -5, "", 0, "", 0},
        {"abc|x", 0, "", 0, "", 0},
        {"100|x", 100, "x", 0, "12757", -1000},
        {"205|満杯です|後の欄", 205, "満杯です", 0, "10959", -1000},
        {"205", 205, "", 0, "10959", -1000},
        {"101||y", 101, "", 0, "10959", -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The last error is reset each round, so recordedCode reflects this answer only.
        ClMsgMgr::SetLastError(0, "", 0);
        testsupport::ScriptHost host;
        int32_t code = 12345;
        char message[256];
        // With the buffer filled with '#', an expected "" proves ParseResult writes an empty
        // string even when there is no message.
        std::memset(message, '#', sizeof(message));
        Client::ParseResult(c.answer, &code, message);
        EXPECT_EQ(code, c.code);
        EXPECT_STREQ(message, c.message);
        EXPECT_EQ(layer::LastRecordedError().code, c.recordedCode);
        if (c.recordedCode) {
            EXPECT_EQ(layer::LastRecordedError().text, c.answer);
        }
        Client client;
        // The third argument 1 asks for messages, so the shown column is what a user would see.
        EXPECT_EQ(client.ShowResult(code, message, 1), c.result);
        auto messages = host.Messages();
        if (*c.shown) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.shown), std::string::npos);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(KivoHpr, AnswerMessageIsCutOnACharacterBoundary)
{
    // 127 double-byte characters and a 128th: 254 bytes fit, the next does not.
    std::string text = "300|";
    // The 256-byte buffer takes at most 255 bytes of text. That limit would end inside the 128th
    // character, so ParseResult stops one byte earlier, at 254.
    for (int i = 0; i < 128; ++i) text += "表";
    char message[256];
    int32_t code = 0;
    Client::ParseResult(text.c_str(), &code, message);
    EXPECT_EQ(std::strlen(message), 254u);
}

TEST_F(KivoHpr, MessagesOfCode101AndAboveOnlyWhenWanted)
{
    testsupport::ScriptHost host;
    Client client;
    // Without messages wanted, code 205 still answers 0 but shows nothing. With them, exactly one
    // message appears, and it holds the answer's text.
    EXPECT_EQ(client.ShowResult(205, "満杯です", 0), 0);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(client.ShowResult(205, "満杯です", 1), 0);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LinesHolding(u8"満杯です").size(), 1u);
}

TEST_F(KivoHpr, LoginCallsTheComponentAsTheTwoFlagsAndTheRequestSay)
{
    struct Case {
        bool first;
        bool confirmed;
        int32_t request;
        int calls;           // logins asked of the component
        bool passwordEmpty;  // the stored password emptied before the call
    };
    // In this table, the component is asked for a login unless first, confirmed and request are
    // all clear of the else: only the case {true, true, 0} makes no call. The stored password is
    // emptied before the call only when first is set and the client is not confirmed.
    const Case cases[] = {
        {false, false, 0, 1, false}, {false, true, 0, 1, false}, {true, false, 0, 1, true},
        {true, false, 1, 1, true},   {true, true, 1, 1, false},  {true, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.confirmed << c.request);
        layer::ResetKivoComponent();
        layer::SetKivoScript(u8"Login 1|");
        testsupport::ScriptHost host;
        ClKivoHpr client(nullptr);
        ASSERT_EQ(client.Init(), 1);
        client.SetAccountId("acct");
        client.SetAccountPassword("pw");
        client.SetFirstOption(c.first);
        // A nonzero argument clears the confirmed flag, as the package-style test shows with its
        // single put_Confirmed call. The unconfirmed cases therefore start cleared.
        ASSERT_EQ(client.SaveSettings(!c.confirmed), 1);
        if (c.confirmed) {
            // Only a login sets the flag: log in once, then start counting.
            client.SetFirstOption(0);
            ASSERT_EQ(client.Login(0, 1), 1);
            client.SetFirstOption(c.first);
        }
        client.SetLoginRequired(c.request);
        // The record is cleared here so that only the measured Login is counted.
        layer::ClearRecordedCalls();
        EXPECT_EQ(client.Login(0, 1), 1);
        EXPECT_EQ(Count("Login password empty"), c.calls && c.passwordEmpty ? 1 : 0);
        EXPECT_EQ(Count("Login password set"), c.calls && !c.passwordEmpty ? 1 : 0);
        // A login saves at once; an answer without a call saves nothing.
        EXPECT_EQ(Count("SaveSettings"), c.calls);
        EXPECT_TRUE(host.Messages().empty());
    }
}

TEST_F(KivoHpr, SuccessfulLoginConfirmsAndSavesAndIsNotRepeated)
{
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    client.SetAccountId("acct");
    client.SetAccountPassword("pw");
    client.SetFirstOption(0);
    // The first login confirms the client and saves at once. The saved file holds Confirmed=1 but
    // never the password "pw".
    ASSERT_EQ(client.Login(0, 0), 1);
    EXPECT_NE(SettingsFile().find("Confirmed=1"), std::string::npos);
    EXPECT_EQ(SettingsFile().find("pw"), std::string::npos);
    layer::ClearRecordedCalls();
    // Once confirmed, Login(0, 0) answers 1 without asking the component, while Login(0, 1) asks
    // it again.
    EXPECT_EQ(client.Login(0, 0), 1);
    EXPECT_EQ(Count("Login password set"), 0);
    EXPECT_EQ(client.Login(0, 1), 1);
    EXPECT_EQ(Count("Login password set"), 1);
}

TEST_F(KivoHpr, FailedLoginShowsItsMessageAndAFailedCallItsStatus)
{
    // The script answers the two logins in order: first with code 2, then with a failed call
    // carrying an HRESULT and its text. With the first argument 1, both failures reach the user.
    layer::SetKivoScript(u8"Login 2|ng\nLogin !80004005 サーバーに接続できません\n");
    testsupport::ScriptHost host;
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    client.SetFirstOption(0);
    EXPECT_EQ(client.Login(1, 0), 0);
    EXPECT_EQ(layer::LastRecordedError().code, -1000);
    // An answer code is recorded as status 2 under error -1000. A failed call, checked below, is
    // recorded with its HRESULT as status.
    EXPECT_EQ(layer::LastRecordedError().status, 2);
    EXPECT_EQ(Count("SaveSettings"), 0) << "a failed login saves nothing";

    EXPECT_EQ(client.Login(1, 0), 0) << "a client that is not logged in tries again";
    EXPECT_EQ(layer::LastRecordedError().code, -1000);
    EXPECT_EQ(layer::LastRecordedError().status, static_cast<int32_t>(0x80004005u));
    EXPECT_EQ(layer::LastRecordedError().text, "サーバーに接続できません");
    auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("10047"), std::string::npos);
}

TEST_F(KivoHpr, LoadSettingsResetsEveryTaskInTypeFiveAndFillsTheDefaultAccount)
{
    WriteEnv("AppType=5\r\nDefaultKivoId=kivo-default-id\r\n");
    {
        ClKivoHpr client(nullptr);
        ASSERT_EQ(client.Init(), 1);
        client.SetFirstOption(1);
        client.SetTaskRecord({"F090", 1, 9});
        client.SetTaskRecord({"ZZZZ", 4, 4});
        ASSERT_EQ(client.SaveSettings(0), 1);
    }
    layer::ClearRecordedCalls();
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    // With AppType=5 the load resets 89 task records and clears the first option. F090 comes back
    // zeroed, a code outside that set (ZZZZ) keeps its values, and S110EX001 is present.
    EXPECT_EQ(Count("SetTaskRecord"), 89);
    EXPECT_EQ(client.GetFirstOption(), 0);
    KivoTaskRecord record = client.GetTaskRecord("F090");
    EXPECT_EQ(record.code, "F090");
    EXPECT_EQ(record.value1, 0);
    EXPECT_EQ(record.value2, 0);
    EXPECT_EQ(client.GetTaskRecord("ZZZZ").value1, 4) << "a code outside the table is kept";
    EXPECT_EQ(client.GetTaskRecord("S110EX001").code, "S110EX001");
    ASSERT_EQ(client.SaveSettings(0), 1);
    // The default account from env.ini is written as AccountId on the next save.
    EXPECT_NE(SettingsFile().find("AccountId=kivo-default-id\r\n"), std::string::npos);
}

TEST_F(KivoHpr, PackageStyleOneNeitherLoadsNorSaves)
{
    WriteEnv("AppPackageStyle=1\r\nAppType=5\r\n");
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    // With AppPackageStyle=1, SaveSettings answers 1 without any load, save or task call on the
    // component.
    EXPECT_EQ(client.SaveSettings(1), 1);
    EXPECT_EQ(Count("LoadSettings"), 0);
    EXPECT_EQ(Count("SaveSettings"), 0);
    EXPECT_EQ(Count("SetTaskRecord"), 0);
    EXPECT_EQ(Count("put_Confirmed"), 1) << "the flag is still cleared";
}

TEST_F(KivoHpr, FailedSettingsAnswersAndCallsAnswerZero)
{
    // LoadSettings answers with code 4, SaveSettings with code 0, and get_FirstOption fails
    // outright. GetFirstOption is not guarded, so its ComError reaches the caller.
    layer::SetKivoScript(u8"LoadSettings 4|壊れています\nSaveSettings 0|\nget_FirstOption !80004005 x\n");
    testsupport::ScriptHost host;
    ClKivoHpr client(nullptr);
    EXPECT_EQ(client.Init(), 1) << "Init goes on without the settings";
    EXPECT_EQ(client.LoadSettings(), 0);
    EXPECT_EQ(layer::LastRecordedError().code, -1000);
    EXPECT_EQ(client.SaveSettings(0), 0);
    EXPECT_EQ(client.Login(0, 0), 0);
    EXPECT_THROW(client.GetFirstOption(), ComError) << "an unguarded operation lets the error pass";
    EXPECT_EQ(host.Messages().size(), 1u) << "only the failed call is shown";
}

TEST_F(KivoHpr, InitHandsOverIdentityAndTheUpdateSettingsOnlyWhenTheFileExists)
{
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    EXPECT_EQ(client.IsInitialized(), 1);
    // Each Init hands over the owner window and the version symbol exactly once.
    EXPECT_EQ(Count("put_OwnerWindow"), 1);
    EXPECT_EQ(Count("put_VersionSymbol"), 1);
    EXPECT_EQ(Count("put_OnlineUpdateSettingsPath"), 0);

    auto folder = env_.data() / "common" / "Zamuro";
    std::filesystem::create_directories(folder);
    // Creating OnlineUpdate_Ledgora25.ini under data()/common/Zamuro is what makes the second Init
    // pass its path.
    testsupport::WriteFileBytes(folder / "OnlineUpdate_Ledgora25.ini", "[x]\r\n");
    layer::ClearRecordedCalls();
    ClKivoHpr second(nullptr);
    ASSERT_EQ(second.Init(), 1);
    EXPECT_EQ(Count("put_OnlineUpdateSettingsPath"), 1);
}

TEST_F(KivoHpr, CapacityReadsDigitsOnly)
{
    layer::SetKivoScript(
        u8"get_UsedCapacity 1048576\nget_UsedCapacity 12MB\nget_UsedCapacity 999999999999999\n"
        u8"get_TotalCapacity !80004005 x\n");
    testsupport::ScriptHost host;
    ClKivoHpr client(nullptr);
    ASSERT_EQ(client.Init(), 1);
    _CDecimal used;
    // Only an all-digit answer is accepted. "12MB" and the 15-digit answer both give 0 and leave
    // used at 1048576. The total's failed call gives 0 and the one message shown.
    ASSERT_EQ(client.GetUsedCapacity(&used), 1);
    EXPECT_EQ(used.GetLong(), 1048576);
    EXPECT_EQ(client.GetUsedCapacity(&used), 0);
    EXPECT_EQ(client.GetUsedCapacity(&used), 0) << "15 digits";
    EXPECT_EQ(used.GetLong(), 1048576) << "left as it was";
    _CDecimal total;
    EXPECT_EQ(client.GetTotalCapacity(&total), 0);
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(KivoHpr, ComponentThatCannotBeCreatedIsRecordedAndShown)
{
    testsupport::ScriptHost host;
    // Creation is made to fail only around this Init. The failure is recorded as -1002 with
    // REGDB_E_CLASSNOTREG and shown once. Afterwards Login answers 0, while SetAccountId throws
    // ComError.
    layer::FailComCreation(CLSID_KivoDataBank, true);
    ClKivoHpr client(nullptr);
    EXPECT_EQ(client.Init(), 0);
    layer::FailComCreation(CLSID_KivoDataBank, false);
    EXPECT_EQ(client.IsInitialized(), 0);
    EXPECT_EQ(layer::LastRecordedError().code, -1002);
    EXPECT_EQ(layer::LastRecordedError().status, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(client.Login(0, 0), 0) << "no component: a failed call, not a crash";
    EXPECT_THROW(client.SetAccountId("x"), ComError);
}

TEST_F(KivoHpr, ComInitialisedForTheClientsLifetime)
{
    // Counting from before keeps the check independent of any other COM use in the process. The
    // client adds one initialisation and gives it back when destroyed.
    int before = layer::ComInitializations();
    {
        ClKivoHpr client(nullptr);
        EXPECT_EQ(layer::ComInitializations(), before + 1);
    }
    EXPECT_EQ(layer::ComInitializations(), before);
}

TEST(KivoAdvertisingUrl, FillsThePlaceholders)
{
    struct Case {
        const char* address;
        const char* key;
        int32_t style;
        const char* url;
    };
    // %SYMBOL% becomes "ledgora" and %VERSION% becomes "250000", each at every place it occurs.
    // %USER_SERIAL_KEY% loses its hyphens, so "1234-5678-90" becomes 1234567890. An empty key, or
    // style 1 with any key, drops the whole "&id=..." parameter with its ampersand.
    const Case cases[] = {
        {"https://ad.example/p", "1234-5678", 0, "https://ad.example/p"},
        {"https://ad.example/%SYMBOL%/%VERSION%?a=1&id=%USER_SERIAL_KEY%", "1234-5678-90", 0,
         "https://ad.example/ledgora/250000?a=1&id=1234567890"},
        {"https://ad.example/%SYMBOL%?a=1&id=%USER_SERIAL_KEY%", "", 0, "https://ad.example/ledgora?a=1"},
        {"https://ad.example/?a=1&id=%USER_SERIAL_KEY%&b=%SYMBOL%", "1-2", 1,
         "https://ad.example/?a=1&b=ledgora"},
        {"https://x/%VERSION%%VERSION%", "", 0, "https://x/250000250000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(KivoAdvertisingUrl(c.address, "LedGora", "25.00.00", c.key, c.style), c.url);
    }
    std::string longAddress = "https://x/" + std::string(600, 'a');
    // A 610-character address comes back cut to 511 characters.
    EXPECT_EQ(KivoAdvertisingUrl(longAddress.c_str(), "L", "1", "", 0).size(), 511u);
}

TEST_F(KivoHpr, AdvertisingPageOpensOnlyASecureAddress)
{
    // LEDGORA_LAUNCH_LOG points to the file that records each launch as tab-separated fields,
    // which the check below searches for "\topen\t" followed by the address.
    testsupport::ScopedEnv log("LEDGORA_LAUNCH_LOG", (env_.root() / "launch.log").string());
    auto support = layer::ModuleFolder() / "support" / "Cloudkeep.ini";
    std::filesystem::create_directories(support.parent_path());
    struct Case {
        const char* file;  // the support file, or null for none
        const char* opened;
    };
    // With no support file the page opened is about:blank. An https address is opened with its
    // placeholders filled. A file:, local-path or http address launches nothing and shows message
    // 10565 instead.
    const Case cases[] = {
        {nullptr, "about:blank"},
        {"[URL]\r\nADV=https://ad.example/%SYMBOL%\r\n", "https://ad.example/ledgora"},
        {"[URL]\r\nADV=file:///etc/passwd\r\n", nullptr},
        {"[URL]\r\nADV=C:\\tools\\run.exe\r\n", nullptr},
        {"[URL]\r\nADV=http://ad.example/\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "none");
        // The support file and the log are removed each round, so no case sees the previous case's
        // address or launches.
        std::filesystem::remove(support);
        std::filesystem::remove(env_.root() / "launch.log");
        if (c.file) testsupport::WriteFileBytes(support, c.file);
        testsupport::ScriptHost host;
        ClKivoHpr client(nullptr);
        client.OpenAdvertisingPage();
        std::string launched = testsupport::ReadFileBytes(env_.root() / "launch.log");
        if (c.opened) {
            EXPECT_NE(launched.find(std::string("\topen\t") + c.opened + "\t"), std::string::npos)
                << launched;
            EXPECT_TRUE(host.Messages().empty());
        } else {
            EXPECT_EQ(launched, "");
            ASSERT_EQ(host.Messages().size(), 1u);
            EXPECT_NE(host.Messages()[0].find("10565"), std::string::npos);
        }
    }
    // The support file lives in the module folder, outside env_, so it is removed here.
    std::filesystem::remove(support);
}

}  // namespace
