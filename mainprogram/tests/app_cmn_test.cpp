// The start-up preparation: program names, the steps and their log lines,
// the date, the second instance refused before it touches the first one's
// log and print database, copies and their owners, the versioned files
// ("2" is newer than "10") and the retries of the print-database copy.
#include <gtest/gtest.h>

#include <fstream>

#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "app_cmn.h"

namespace {

using testsupport::LedgoraEnv;
using testsupport::ScopedEnv;
using testsupport::ScriptHost;
using testsupport::U8;

std::string Utf8Of(const std::string& cp932)
{
    return layer::Cp932ToUtf8Lossy(cp932);
}

class Preparation : public ::testing::Test {
protected:
    Preparation()
    {
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
    }
    ~Preparation() override
    {
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::SetProgramNameForTests("");
    }
    std::string Log() const
    {
        return Utf8Of(testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName()));
    }
    std::filesystem::path AppFile(int number) const
    {
        return *layer::ToLinuxPath(ClFileMgr::GetAppFilePath(number, 0));
    }

    LedgoraEnv env_;
};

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
    ClAppCmn preparation(1, 1);
    ASSERT_EQ(preparation.Prepare(-1, 0, 0, 0), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 2);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "ルネカ２５ MAX SaaS Edition");
    EXPECT_TRUE(std::string(preparation.ModulePath()).ends_with("\\ledgoraSS.exe"));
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
    EXPECT_TRUE(preparation.MappingHandle());
    preparation.CloseInstanceObjects();
}

TEST_F(Preparation, ASecondStartEndsBeforeItTouchesTheFirstsLogAndPrintDatabase)
{
    ScriptHost host;
    ClAppCmn first(1, 1);
    ASSERT_EQ(first.Prepare(-1, 0, 0, 0), 0);
    std::string log = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    testsupport::WriteFileBytes(AppFile(18), "the first one's print data");
    ClLogMgr::Release();
    ClAppCmn second(1, 1);
    EXPECT_EQ(second.Prepare(-1, 0, 0, 0), 3004);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(
        host.Messages().front().find(U8(u8"プログラムは既に起動しています。<LF><LF>(メッセージ番号: 10834)")),
        std::string::npos);
    EXPECT_EQ(testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName()), log);
    EXPECT_EQ(testsupport::ReadFileBytes(AppFile(18)), "the first one's print data");
    first.CloseInstanceObjects();
    // Once the first has gone, a start goes through.
    ClAppCmn third(1, 1);
    EXPECT_EQ(third.Prepare(-1, 0, 0, 0), 0);
    third.CloseInstanceObjects();
}

TEST_F(Preparation, TheSystemDateMayBeAtMost2035)
{
    struct Case {
        const char* clock;
        int32_t code;
    };
    const Case cases[] = {{"2035-12-31T23:59:59", 0}, {"2036-01-01T00:00:00", 3001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ScriptHost host;
        ScopedEnv clock("LEDGORA_CLOCK", std::string(c.clock));
        ClAppCmn preparation(1, 1);
        EXPECT_EQ(preparation.Prepare(-1, 0, 0, 0), c.code);
        EXPECT_EQ(host.LinesHolding(u8"10832").size(), c.code ? 1u : 0u);
        if (c.code) {
            EXPECT_NE(Log().find(U8(u8"NG :システム日付Check(3001)\n")), std::string::npos);
        }
        preparation.CloseInstanceObjects();
        ClLogMgr::Release();
    }
}

TEST_F(Preparation, CopiesNeedTheirOwnersAndNeverTruncateTheirLog)
{
    ScriptHost host;
    layer::SetProgramNameForTests("ledgoraclinic25.exe");
    ClAppCmn copy(1, 1);
    EXPECT_EQ(copy.Prepare(-1, 1, 0, 0), 3014);  // no owner runs
    EXPECT_EQ(host.LinesHolding(u8"10988").size(), 1u);
    EXPECT_EQ(copy.Prepare(-1, 0, 1, 0), 3017);
    EXPECT_EQ(host.LinesHolding(u8"10991").size(), 1u);

    ClAppCmn owner(1, 1);
    ClSysEnvMgr::Release();
    ASSERT_EQ(owner.Prepare(-1, 0, 0, 0), 0);
    ClLogMgr::Release();
    std::string ownersLog = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    layer::ScriptAnswers("ClSModeChildMgr::GetOwnerStatus", {1});
    ClAppCmn sCopy(1, 1);
    ASSERT_EQ(sCopy.Prepare(-1, 1, 0, 4), 0);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetSModeNo(), 4);
    EXPECT_FALSE(sCopy.MappingHandle());  // an S-mode copy makes no single-instance objects
    ClLogMgr::Release();
    std::string log = testsupport::ReadFileBytes(env_.data() / "app" / "2" / layer::LogFileName());
    EXPECT_TRUE(log.starts_with(ownersLog));
    EXPECT_NE(Utf8Of(log.substr(ownersLog.size())).find(U8(u8"OK :システム日付Check(0)\n")),
              std::string::npos);
    owner.CloseInstanceObjects();
}

TEST_F(Preparation, AVersionedFileIsReplacedWhenItsTemplateComparesGreaterByteWise)
{
    ScriptHost host;
    ClAppCmn first(1, 1);
    ASSERT_EQ(first.Prepare(-1, 0, 0, 0), 0);
    first.CloseInstanceObjects();
    ClLogMgr::Release();
    // The template says 25.00.00; a target at "10" is older byte-wise ("2" > "1"),
    // one at "3" is newer.
    struct Case {
        const char* version;
        bool replaced;
    };
    const Case cases[] = {{"10", true}, {"3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string kept = std::string("[FILE_INFORMATION]\r\nVER=") + c.version + "\r\n[Mine]\r\nKept=1\r\n";
        testsupport::WriteFileBytes(AppFile(12), kept);
        ClAppCmn again(1, 1);
        ASSERT_EQ(again.Prepare(-1, 0, 0, 0), 0);
        again.CloseInstanceObjects();
        ClLogMgr::Release();
        std::string now = testsupport::ReadFileBytes(AppFile(12));
        EXPECT_EQ(now == kept, !c.replaced);
        if (c.replaced) {
            EXPECT_NE(now.find("VER=25.00.00"), std::string::npos);
        }
    }
}

TEST(CopyWithRetries, TriesUpToTenTimesWithAPauseBetween)
{
    struct Case {
        int succeedsAt;
        int answer;
        uint32_t waited;
    };
    const Case cases[] = {{1, 1, 0}, {6, 6, 500}, {11, 0, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.succeedsAt);
        int tries = 0;
        uint32_t waited = 0;
        int answer = CopyWithRetries([&] { return ++tries == c.succeedsAt; },
                                     [&](uint32_t ms) { waited += ms; }, 10, 100);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(waited, c.waited);
    }
}

}  // namespace
