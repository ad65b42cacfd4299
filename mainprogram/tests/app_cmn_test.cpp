// The start-up preparation: program names, the steps each kind of start
// runs with the calls, messages and log lines they give (and where a failing
// step ends them), the second instance refused before it touches the first
// one's log and print database, copies and their owners, the versioned
// files ("2" is newer than "10") and the retries of the print-database copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "app_cmn.h"
#include "preparation_world.h"
#include "uty_instance.h"

namespace app_cmn_test {

namespace {

using testsupport::LedgoraEnv;
using testsupport::ScopedEnv;
using testsupport::ScriptHost;
using testsupport::U8;
using namespace preparation_world;

// Converts the log's CP932 bytes to UTF-8 so they can be compared with the u8 literals used
// throughout these tests.
std::string Utf8Of(const std::string& cp932)
{
    return layer::Cp932ToUtf8Lossy(cp932);
}

// Each test gets a temporary environment with the preparation books built in it. The environment
// manager and scripted answers are cleared on both ends, so one test's initiated environment or
// answers never reach the next.
class Preparation : public ::testing::Test {
protected:
    Preparation()
    {
        testsupport::BuildBooks(env_, kPreparationBooks);
        // Drops any environment an earlier test initiated, so Prepare initiates it from the
        // program's name again.
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
    }
    ~Preparation() override
    {
        // The log manager is released first. The tests also release it before each read of the log
        // file.
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        // Resets the name a test may have set with SetProgramNameForTests, so later tests see the
        // default program again.
        layer::SetProgramNameForTests("");
    }
    // Reads the log from the data folder's app\2 and converts it to UTF-8. Callers release the log
    // manager before calling this.
    std::string Log() const
    {
        return Utf8Of(testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName()));
    }
    // Maps the Windows path of environment file `number` (second argument 0) to its Linux path.
    // The optional is dereferenced unchecked, so the path must be mappable.
    std::filesystem::path AppFile(int number) const
    {
        return *layer::ToLinuxPath(ClFileMgr::GetAppFilePath(number, 0));
    }

    LedgoraEnv env_;
};

// The name is matched without regard to case: "LEDGORA.EXE" gives the same answer as
// "ledgora.exe". A trailing "SS" before ".exe" gives edition 1. A name the code does not know, or
// one without ".exe", gives type -1 and edition 0.
TEST(AppCmnNames, TypeAndEditionComeFromTheProgramsName)
{
    struct Case {
        const char* name;
        int32_t type, edition;
    };
    const Case cases[] = {
        {"ledgora.exe", 2, 0},
        {"LEDGORA.EXE", 2, 0},
        {"ledgoraSS.exe", 2, 1},
        {"ledgorastd.exe", 0, 0},
        {"ledgorasoloSS.exe", 1, 1},
        {"ledgoranet.exe", 3, 0},
        {"ledgoracare.exe", 4, 0},
        {"ledgoraclinic25.exe", 5, 0},
        {"ledgoraclinic25SS.exe", 5, 1},
        {"other.exe", -1, 0},
        {"ledgora", -1, 0},
    };
    // SCOPED_TRACE names the failing program in each expectation's message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClAppCmn::GetAppTypeFromName(c.name), c.type);
        EXPECT_EQ(ClAppCmn::GetEditionFromName(c.name), c.edition);
    }
}

TEST_F(Preparation, RunsTheStepsAndLogsThoseAfterTheLogStarted)
{
    ScriptHost host;
    layer::SetProgramNameForTests("ledgoraSS.exe");
    // (1, 1) lets the object show step messages and write step lines. The ReportStep test below
    // contrasts this with (0, 0), which does neither.
    ClAppCmn preparation(1, 1);
    // appType -1 takes the type from the program's name, here 2 from "ledgoraSS.exe". The "type
    // given" case below passes 5, which reaches Initiate_ForApp instead.
    ASSERT_EQ(preparation.Prepare(-1, 0, 0, 0), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 2);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "ルネカ２５ MAX SaaS Edition");
    EXPECT_TRUE(std::string(preparation.ModulePath()).ends_with("\\ledgoraSS.exe"));
    // Only steps run after the log has started appear. The registry check is the first line after
    // the banner, and no line is written for the earlier environment and folder work.
    EXPECT_EQ(Log(), U8(u8"-----------------------------------------------------------------\n"
                        u8" 2026/04/01 09:00:00 開始 \n"
                        u8"-----------------------------------------------------------------\n"
                        u8"OK :アプリ環境(Reg)Check(0)\n"
                        u8"OK :システム日付Check(0)\n"
                        u8"OK :二重起動Check1(0)\n"
                        u8"OK :二重起動Check2(0)\n"
                        u8"OK :二重起動抑止処理1(0)\n"
                        u8"OK :二重起動抑止処理2(0)\n"));
    EXPECT_TRUE(host.Messages().empty());
    // The environment files came from their templates, the folders were made.
    EXPECT_TRUE(std::filesystem::exists(AppFile(0)));
    EXPECT_TRUE(std::filesystem::exists(AppFile(17)));
    EXPECT_TRUE(std::filesystem::exists(AppFile(18)));  // the print database
    EXPECT_TRUE(std::filesystem::is_directory(env_.data() / "app" / "6"));
    // A non-null mapping handle means the start holds the single-instance objects.
    // CloseInstanceObjects gives them up so that a later start is not refused as a second
    // instance.
    EXPECT_TRUE(preparation.MappingHandle());
    preparation.CloseInstanceObjects();
}

using Calls = std::vector<std::string>;
using LogLines = std::vector<const char8_t*>;

// How the program is started: its file name and the arguments of Prepare.
struct Start {
    const char* program;
    // sCopy and bCopy are 1 for an S-mode or B-mode copy and 0 otherwise. sModeNo is only checked,
    // through GetSModeNo, after a successful S-mode copy.
    int32_t appType, sCopy, bCopy, sModeNo;
};

struct PrepareCase {
    const char* name;
    Start start;
    void (*arrange)(PreparationWorld&);  // nullptr: a fresh world
    // The value Prepare must return: 0 on success, otherwise the failing step's code.
    int32_t code;
    Calls calls;                  // the stand-ins' record, the messages shown among them
    std::optional<LogLines> log;  // the lines after the opening banner; nullopt: no log written
    const char* files;            // the environment files there afterwards
    bool holdsObjects;            // the start keeps the single-instance objects
    const char8_t* shown;         // what the message shown holds, nullptr: not checked
};

TEST(AppCmnPrepare, EachKindOfStartRunsItsStepsAndLogsThem)
{
    const char8_t* const registryOk = u8"OK :アプリ環境(Reg)Check(0)";
    const char8_t* const dateOk = u8"OK :システム日付Check(0)";
    const char8_t* const dateNg = u8"NG :システム日付Check(3001)";
    const char8_t* const mngDBNg = u8"NG :管理データベースCheck(3013)";
    const char8_t* const mngDBNamed = u8"\\data\\mgmt.sqlite<LF>プログラムを終了します。";
    const char8_t* const logonOk = u8"OK :同一ログオンユーザー使用Check(0)";
    const char8_t* const check1Ok = u8"OK :二重起動Check1(0)";
    const char8_t* const check2Ok = u8"OK :二重起動Check2(0)";
    const char8_t* const objects1Ok = u8"OK :二重起動抑止処理1(0)";
    const char8_t* const objects2Ok = u8"OK :二重起動抑止処理2(0)";
    // The lines of a start that runs every step. A failing case lists the lines only up to its NG
    // line, because the failing step ends Prepare.
    const LogLines fullLog = {registryOk, dateOk, check1Ok, check2Ok, objects1Ok, objects2Ok};
    // Numbers of the environment files that exist afterwards, in the space-separated form of
    // EnvFilesMade.
    const char* const allFiles = "0 9 12 13 14 15 17 18";
    // The copy flags are recorded as -1 when off and 0 when on. A plain start records "2 -1 -1",
    // an S-mode copy "2 0 -1" and a B-mode copy "2 -1 0".
    const std::string ordinary = "ClSysEnvMgr::Initiate_ForApp 2 -1 -1";
    const std::string sCopy = "ClSysEnvMgr::Initiate_ForApp 2 0 -1";
    const std::string bCopy = "ClSysEnvMgr::Initiate_ForApp 2 -1 0";
    const std::string takeOver = "ClSettingInheritor::TakeOverSupportInf";
    // An ordinary start opens its log with "w", which truncates it. Copies open it with "a", so
    // the owner's log is kept and added to.
    const std::string logNew = "ClLogMgr::StartLog 0 w";
    const std::string logAdded = "ClLogMgr::StartLog 0 a";
    const std::string logMode = "ClLogMgr::SetLogMode 0";
    const Calls ordinaryCalls = {ordinary, takeOver, logNew, logMode};
    const Calls sCopyCalls = {sCopy, takeOver, logAdded, logMode};
    const Calls bCopyCalls = {bCopy, takeOver, logAdded, logMode};
    // Takes the list by value and appends to the copy, so the shared base lists stay as declared.
    auto with = [](Calls calls, std::initializer_list<std::string> more) {
        calls.insert(calls.end(), more);
        return calls;
    };
    const Start plain = {"ledgora.exe", -1, 0, 0, 0};
    const Start sMode = {"ledgora.exe", -1, 1, 0, 4};
    const Start bMode = {"ledgora.exe", -1, 0, 1, 0};

    // Where a case's calls stop shows where Prepare ended. A second instance, a blocked work
    // folder, a missing template, an unwritable file, missing books or a copy without owner all
    // end before TakeOverSupportInf, so no log is written. Failures after SetLogMode leave a log
    // ending in their NG line. A B-mode copy that finds one running ends with 3018 and shows no
    // message at all.
    const PrepareCase cases[] = {
        {"ordinary", plain, nullptr, 0, ordinaryCalls, fullLog, allFiles, true, nullptr},
        {"type given", Start{"ledgora.exe", 5, 0, 0, 0}, nullptr, 0,
         Calls{"ClSysEnvMgr::Initiate_ForApp 5 -1 -1", takeOver, logNew, logMode}, fullLog, allFiles, true,
         nullptr},
        {"another program name: no environment initiated", Start{"other.exe", -1, 0, 0, 0}, nullptr, 0,
         Calls{takeOver, logNew, logMode}, fullLog, allFiles, true, nullptr},
        {"database type 0: no registration file, no print database", plain, DatabaseType0, 0, ordinaryCalls,
         fullLog, "0 9 12 13 14 15", true, nullptr},
        {"an older print settings file is merged", plain, OlderPrintSettings, 0,
         Calls{ordinary, "ClSettingInheritor::MergeChohyoIni 9 Ledgora25 1",
               "ClSettingInheritor::UpdatePrnFiles 31 Ledgora25 0", takeOver, logNew, logMode},
         fullLog, allFiles, true, nullptr},
        {"logon-watch library present", plain, LogonWatchPresent, 0, ordinaryCalls,
         LogLines{registryOk, dateOk, logonOk, check1Ok, check2Ok, objects1Ok, objects2Ok}, allFiles, true,
         nullptr},
        {"same logon user", plain, SameLogonUser, 3002, with(ordinaryCalls, {"ClMsgMgr::DispMsg 10833"}),
         LogLines{registryOk, dateOk, u8"NG :同一ログオンユーザー使用Check(3002)"}, allFiles, false, nullptr},
        {"one runs already: ends before its files, log and print database", plain, InstanceRuns, 3004,
         Calls{ordinary, "ClMsgMgr::DispMsg 10834"}, std::nullopt, "", false, nullptr},
        {"one still holds the mutex", plain, InstanceEnding, 3005,
         with(ordinaryCalls, {"ClMsgMgr::DispMsg 10835"}),
         LogLines{registryOk, dateOk, check1Ok, u8"NG :二重起動Check2(3005)"}, allFiles, false, nullptr},
        {"clock in 2036", plain, ClockIn2036, 3001, with(ordinaryCalls, {"ClMsgMgr::DispMsg 10832"}),
         LogLines{registryOk, dateNg}, allFiles, false, nullptr},
        {"the log cannot be made", plain, LogBlocked, 3010,
         Calls{ordinary, takeOver, logNew, "ClMsgMgr::DispMsg 10831"}, std::nullopt, allFiles, false,
         nullptr},
        {"a work folder cannot be made", plain, WorkFolderBlocked, 3007,
         Calls{ordinary, "ClMsgMgr::DispMsg 10838"}, std::nullopt, "", false, nullptr},
        {"a template is missing", plain, TemplateMissing, 3008, Calls{ordinary, "ClMsgMgr::DispMsg 10838"},
         std::nullopt, "0 9 12 13 14 17", false, nullptr},
        {"an environment file cannot be written", plain, EnvFileUnwritable, 3012,
         Calls{ordinary, "ClMsgMgr::DispMsg 10839"}, std::nullopt, "0 9 12 13 14 15 17", false,
         u8"\\app\\1\\"},
        {"no books in the data folder: nothing is prepared in it", plain, NoBooks, 3016,
         Calls{ordinary, "ClMsgMgr::DispMsg 10837"}, std::nullopt, "", false, u8"\\data\\<LF>"},
        {"the management database cannot be read", plain, MngDBUnreadable, 3013,
         with(ordinaryCalls, {"ClMsgMgr::DispMsg 10836"}), LogLines{registryOk, mngDBNg}, allFiles, false,
         mngDBNamed},
        {"S-mode copy: no double-start checks, no objects", sMode, SOwnerRuns, 0, sCopyCalls,
         LogLines{registryOk, dateOk}, allFiles, false, nullptr},
        {"S-mode copy without owner", sMode, nullptr, 3014, Calls{sCopy, "ClMsgMgr::DispMsg 10988"},
         std::nullopt, "", false, nullptr},
        {"S-mode copy, clock in 2036", sMode, SOwnerRunsClockIn2036, 3001,
         with(sCopyCalls, {"ClMsgMgr::DispMsg 10832"}), LogLines{registryOk, dateNg}, allFiles, false,
         nullptr},
        {"S-mode copy, the management database cannot be read", sMode, SOwnerRunsMngDBUnreadable, 3013,
         with(sCopyCalls, {"ClMsgMgr::DispMsg 10836"}), LogLines{registryOk, mngDBNg}, allFiles, false,
         mngDBNamed},
        {"B-mode copy", bMode, BOwnerRuns, 0, bCopyCalls, fullLog, allFiles, true, nullptr},
        {"B-mode copy without owner", bMode, nullptr, 3017, Calls{bCopy, "ClMsgMgr::DispMsg 10991"},
         std::nullopt, "", false, nullptr},
        {"B-mode copy, one runs already: no message", bMode, BCopyRuns, 3018, Calls{bCopy}, std::nullopt, "",
         false, nullptr},
    };
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world for its program name. The arrange function then adjusts that
        // world before Prepare runs.
        PreparationWorld world(c.start.program);
        ScriptHost host;
        if (c.arrange) c.arrange(world);
        // Cleared after arranging, so only the calls Prepare makes are compared.
        layer::ClearRecordedCalls();
        ClAppCmn preparation(1, 1);
        EXPECT_EQ(preparation.Prepare(c.start.appType, c.start.sCopy, c.start.bCopy, c.start.sModeNo),
                  c.code);
        EXPECT_EQ(layer::RecordedCalls(), c.calls);
        // Each recorded DispMsg must have shown exactly one message in the host. For example,
        // "same logon user" records one DispMsg, so one message is expected.
        size_t shown = std::count_if(c.calls.begin(), c.calls.end(), [](const std::string& call) {
            return call.starts_with("ClMsgMgr::DispMsg");
        });
        EXPECT_EQ(host.Messages().size(), shown);
        // When given, the text must appear on exactly one line of the shown messages, for example
        // the management database path in case 3013.
        if (c.shown) {
            EXPECT_EQ(host.LinesHolding(c.shown).size(), 1u);
        }
        // Releases the log manager before the log is read, as the fixture's tests do.
        ClLogMgr::Release();
        std::optional<std::string> log = world.Log();
        // A case with nullopt must leave no log file at all, not merely an empty one.
        EXPECT_EQ(log.has_value(), c.log.has_value());
        if (log && c.log) {
            // The banner carries the clock's time ("2026-04-01T09:00:00" as "2026/04/01 09:00:00").
            std::string time = getenv("LEDGORA_CLOCK");
            std::replace(time.begin(), time.end(), '-', '/');
            std::replace(time.begin(), time.end(), 'T', ' ');
            std::string rule = "-----------------------------------------------------------------\n";
            // The expected text is the rule, the banner line with the clock's time, the rule
            // again, then each step line followed by a newline.
            std::string expected = rule + " " + time + U8(u8" 開始 \n") + rule;
            for (const char8_t* line : *c.log) expected += U8(line) + "\n";
            EXPECT_EQ(*log, expected);
        }
        EXPECT_EQ(world.EnvFilesMade(), c.files);
        // Only the starts that run every step hold the objects. A successful S-mode copy makes
        // none.
        EXPECT_EQ(preparation.MappingHandle() != HANDLE(), c.holdsObjects);
        if (c.start.sCopy == 1 && c.code == 0) {
            EXPECT_EQ(ClSysEnvMgr::GetSModeNo(), c.start.sModeNo);
        }
        // Closed on every iteration so the next case's double-start check does not find this one's
        // objects.
        preparation.CloseInstanceObjects();
    }
}

TEST_F(Preparation, ASecondStartEndsBeforeItTouchesTheFirstsLogAndPrintDatabase)
{
    ScriptHost host;
    ClAppCmn first(1, 1);
    ASSERT_EQ(first.Prepare(-1, 0, 0, 0), 0);
    // The first start's log bytes and its print database are fixed here. The second start must
    // leave both exactly as they are.
    std::string log = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    testsupport::WriteFileBytes(AppFile(18), "the first one's print data");
    // Released so the second start has to open its own log; it is refused before doing so.
    ClLogMgr::Release();
    ClAppCmn second(1, 1);
    // 3004 with message 10834: the second start ends before it opens the log with "w" or copies
    // the print database.
    EXPECT_EQ(second.Prepare(-1, 0, 0, 0), 3004);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(
        host.Messages().front().find(U8(u8"プログラムは既に起動しています。<LF><LF>(メッセージ番号: 10834)")),
        std::string::npos);
    EXPECT_EQ(testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName()), log);
    EXPECT_EQ(testsupport::ReadFileBytes(AppFile(18)), "the first one's print data");
    // Once the first start's objects are closed, the same refusal no longer applies, and the third
    // start returns 0.
    first.CloseInstanceObjects();
    // Once the first has gone, a start goes through.
    ClAppCmn third(1, 1);
    EXPECT_EQ(third.Prepare(-1, 0, 0, 0), 0);
    third.CloseInstanceObjects();
}

TEST_F(Preparation, BooksThatCannotBeReadAreToldOnce)
{
    // Whether books were made is only a look at the path; reading them is
    // the management database step's, which notes the cause on stderr once.
    testsupport::WriteFileBytes(layer::ManagementDatabase(), "not a database, not even SQLite");
    layer::CloseLedgerStores();
    ScriptHost host;
    ClAppCmn preparation(1, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(preparation.Prepare(-1, 0, 0, 0), 3013);
    const std::string noted = ::testing::internal::GetCapturedStderr();
    const std::string cause = "mgmt.sqlite: file is not a database";
    size_t notes = 0;
    // Counts every occurrence of the cause. Exactly one is expected, so the step must not repeat
    // the note.
    for (size_t at = noted.find(cause); at != std::string::npos; at = noted.find(cause, at + 1)) ++notes;
    EXPECT_EQ(notes, 1u) << noted;
    EXPECT_EQ(host.LinesHolding(u8"10836").size(), 1u) << "the message names the store once";
    // Closed again so no store opened on the broken file outlives the test.
    layer::CloseLedgerStores();
}

TEST_F(Preparation, TheSystemDateMayBeAtMost2035)
{
    struct Case {
        const char* clock;
        int32_t code;
    };
    // The last second allowed passes with 0. One second later fails with 3001.
    const Case cases[] = {{"2035-12-31T23:59:59", 0}, {"2036-01-01T00:00:00", 3001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ScriptHost host;
        // Sets the clock that the program reads for this iteration. The banner check in the table
        // test reads the same variable.
        ScopedEnv clock("LEDGORA_CLOCK", std::string(c.clock));
        ClAppCmn preparation(1, 1);
        EXPECT_EQ(preparation.Prepare(-1, 0, 0, 0), c.code);
        // Message 10832 is shown only when the date check fails.
        EXPECT_EQ(host.LinesHolding(u8"10832").size(), c.code ? 1u : 0u);
        if (c.code) {
            EXPECT_NE(Log().find(U8(u8"NG :システム日付Check(3001)\n")), std::string::npos);
        }
        // Objects and log are released per iteration so the second case is neither refused as a
        // second instance nor blocked by the first's log.
        preparation.CloseInstanceObjects();
        ClLogMgr::Release();
    }
}

TEST_F(Preparation, CopiesNeedTheirOwnersAndNeverTruncateTheirLog)
{
    ScriptHost host;
    layer::SetProgramNameForTests("ledgoraclinic25.exe");
    ClAppCmn copy(1, 1);
    // Without a running owner, an S-mode copy fails with 3014 and a B-mode copy with 3017, each
    // with its own message.
    EXPECT_EQ(copy.Prepare(-1, 1, 0, 0), 3014);  // no owner runs
    EXPECT_EQ(host.LinesHolding(u8"10988").size(), 1u);
    EXPECT_EQ(copy.Prepare(-1, 0, 1, 0), 3017);
    EXPECT_EQ(host.LinesHolding(u8"10991").size(), 1u);

    ClAppCmn owner(1, 1);
    // Drops the environment the failed copies initiated, so the owner initiates its own.
    ClSysEnvMgr::Release();
    ASSERT_EQ(owner.Prepare(-1, 0, 0, 0), 0);
    ClLogMgr::Release();
    std::string ownersLog = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    testsupport::WriteFileBytes(AppFile(18), "the owner's print data");
    // The scripted answer 1 makes the owner-status query report a running owner to the S-mode
    // copy.
    layer::ScriptAnswers("ClSModeChildMgr::GetOwnerStatus", {1});
    ClAppCmn sCopy(1, 1);
    ASSERT_EQ(sCopy.Prepare(-1, 1, 0, 4), 0);
    // The copy records its number, 4, while its S mode reads 0.
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetSModeNo(), 4);
    EXPECT_FALSE(sCopy.MappingHandle());  // an S-mode copy makes no single-instance objects
    // The copy does not replace the owner's print database.
    EXPECT_EQ(testsupport::ReadFileBytes(AppFile(18)), "the owner's print data");
    ClLogMgr::Release();
    std::string log = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    // The copy appended ("a") instead of truncating: its log begins with the owner's bytes, and
    // its own date line follows them.
    EXPECT_TRUE(log.starts_with(ownersLog));
    EXPECT_NE(Utf8Of(log.substr(ownersLog.size())).find(U8(u8"OK :システム日付Check(0)\n")),
              std::string::npos);
    owner.CloseInstanceObjects();
}

TEST_F(Preparation, AVersionedFileIsReplacedWhenItsTemplateComparesGreaterByteWise)
{
    ScriptHost host;
    ClAppCmn first(1, 1);
    // The first start creates the environment files from their templates. Each case then
    // overwrites file 12 with an older or newer version.
    ASSERT_EQ(first.Prepare(-1, 0, 0, 0), 0);
    first.CloseInstanceObjects();
    ClLogMgr::Release();
    // The template says 25.00.00; a target at "10" is older byte-wise ("2" > "1"),
    // one at "3" is newer.
    struct Case {
        const char* version;
        bool replaced;
    };
    // Versions are compared as bytes against the template's "25.00.00". "10" loses because '1' <
    // '2', so the file is replaced. "3" wins because '3' > '2', so it is kept.
    const Case cases[] = {{"10", true}, {"3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A user section is included so that keeping the file can be told apart from rewriting it.
        std::string kept = std::string("[FILE_INFORMATION]\r\nVER=") + c.version + "\r\n[Mine]\r\nKept=1\r\n";
        testsupport::WriteFileBytes(AppFile(12), kept);
        ClAppCmn again(1, 1);
        ASSERT_EQ(again.Prepare(-1, 0, 0, 0), 0);
        again.CloseInstanceObjects();
        ClLogMgr::Release();
        std::string now = testsupport::ReadFileBytes(AppFile(12));
        // The file keeps its exact bytes only when it is not replaced.
        EXPECT_EQ(now == kept, !c.replaced);
        if (c.replaced) {
            EXPECT_NE(now.find("VER=25.00.00"), std::string::npos);
        }
    }
}

TEST_F(Preparation, ReportStepShowsTheCodesMessageAndLogsOkOrNg)
{
    ScriptHost host;
    // StartLog needs the app\2 folder to exist in order to create the log there.
    std::filesystem::create_directories(env_.data() / "app" / "2");
    // StartLog alone writes no banner, so the log holds only the lines ReportStep adds.
    ASSERT_EQ(ClLogMgr::StartLog(0, "w"), 0);
    struct Case {
        int32_t code;
        int32_t message;        // 0: none
        const char8_t* insert;  // how its text ends with the insert, nullptr: no insert
    };
    // 3010, 3014 and 3017 are shown by their steps themselves; 3011, 3018 and
    // -1001 show nothing.
    const Case cases[] = {
        {0, 0, nullptr},
        {3001, 10832, nullptr},
        {3002, 10833, nullptr},
        {3003, 10841, u8"(3003)<LF><LF>(メッセージ番号: 10841)"},
        {3004, 10834, nullptr},
        {3005, 10835, nullptr},
        {3006, 10841, u8"(3006)<LF><LF>(メッセージ番号: 10841)"},
        {3007, 10838, nullptr},
        {3008, 10838, nullptr},
        {3009, 10840, nullptr},
        {3010, 0, nullptr},
        {3011, 0, nullptr},
        {3012, 10839, u8"\\app\\1\\<LF><LF>(メッセージ番号: 10839)"},
        {3014, 0, nullptr},
        {3015, 10987, nullptr},
        {3017, 0, nullptr},
        {3018, 0, nullptr},
        {-1001, 0, nullptr},
    };
    // %s receives "OK" or "NG" and %d the code.
    const char* step = "%s :手順(%d)\n";
    ClAppCmn shown(1, 1);
    ClAppCmn quiet(0, 0);
    std::string expectedLog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        layer::ClearRecordedCalls();
        size_t messagesBefore = host.Messages().size();
        // ReportStep returns the code unchanged, whatever it showed or logged.
        EXPECT_EQ(shown.ReportStep(c.code, step, 1), c.code);
        EXPECT_EQ(quiet.ReportStep(c.code, step, 1), c.code);  // neither a message nor a line
        // Only the shown object's call records a DispMsg; the quiet one records nothing.
        EXPECT_EQ(layer::RecordedCalls(),
                  c.message ? Calls{"ClMsgMgr::DispMsg " + std::to_string(c.message)} : Calls{});
        EXPECT_EQ(host.Messages().size(), messagesBefore + (c.message ? 1 : 0));
        if (c.insert) {
            // A double quote after the insert shows that the message text ends with it.
            EXPECT_NE(host.Messages().back().find(U8(c.insert) + "\""), std::string::npos)
                << host.Messages().back();
        }
        // Every code adds one line from the shown object, OK for 0 and NG otherwise, including
        // codes such as 3011 and -1001 that show no message.
        expectedLog += std::string(c.code ? "NG" : "OK") + U8(u8" :手順(") + std::to_string(c.code) + ")\n";
    }
    // Without the log flag: the message, no line.
    EXPECT_EQ(shown.ReportStep(3001, step, 0), 3001);
    EXPECT_EQ(host.LinesHolding(u8"10832").size(), 2u);
    ClLogMgr::Release();
    EXPECT_EQ(Log(), expectedLog);
}

TEST(CopyWithRetries, TriesUpToTenTimesWithAPauseBetween)
{
    struct Case {
        int succeedsAt;
        int answer;
        uint32_t waited;
    };
    // The answer is the number of the try that succeeded, 0 if none did. There is one pause of 100
    // ms before each retry and none after the last try. Success on try 6 waits 5 × 100 = 500 ms.
    // Ten failing tries wait 9 × 100 = 900 ms.
    const Case cases[] = {{1, 1, 0}, {6, 6, 500}, {11, 0, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.succeedsAt);
        int tries = 0;
        uint32_t waited = 0;
        // Each call counts a try and succeeds only on try number succeedsAt; 11 never comes within
        // the 10 tries.
        int answer = CopyWithRetries([&] { return ++tries == c.succeedsAt; },
                                     [&](uint32_t ms) { waited += ms; }, 10, 100);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(waited, c.waited);
    }
}

}  // namespace

}  // namespace app_cmn_test
