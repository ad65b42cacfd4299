// The last-error record and the fatal-error check, with the messages seen
// through a scripted dialog host.
#include <gtest/gtest.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>

#include <string>
#include <vector>

#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

using testsupport::U8;

TEST(MsgMgrSetLastError, ReturnsTheCodeAndRecordsWhatCameWithIt)
{
    // Every overload, and the Inst() form below, returns the code it was given and overwrites each
    // field of the record.
    EXPECT_EQ(ClMsgMgr::SetLastError(-1003, "textaccessor", 112), -1003);
    layer::RecordedError record = layer::LastRecordedError();
    EXPECT_EQ(record.code, -1003);
    EXPECT_EQ(record.status, 0);
    EXPECT_EQ(record.text, "");
    EXPECT_EQ(record.source, "textaccessor");
    EXPECT_EQ(record.line, 112);

    EXPECT_EQ(ClMsgMgr::Inst()->SetLastError(-1000, static_cast<int32_t>(0x80004005), "UtyDBAccessorCls", 40),
              -1000);
    record = layer::LastRecordedError();
    // The status is kept exactly as given, with 0x80004005 stored as a negative int32_t.
    EXPECT_EQ(record.status, static_cast<int32_t>(0x80004005));
    EXPECT_EQ(record.source, "UtyDBAccessorCls");

    // 5000 is recorded like any other code: only 0 clears the record.
    EXPECT_EQ(ClMsgMgr::SetLastError(5000, 3, "行がありません", "UtyDBAccessorCls", 77), 5000);
    record = layer::LastRecordedError();
    EXPECT_EQ(record.code, 5000);
    EXPECT_EQ(record.text, "行がありません");
    EXPECT_EQ(record.line, 77);

    // Code 0 resets all five fields, including those the earlier call filled.
    EXPECT_EQ(ClMsgMgr::SetLastError(0, nullptr, 0), 0);
    record = layer::LastRecordedError();
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.status, 0);
    EXPECT_EQ(record.text, "");
    EXPECT_EQ(record.source, "");
    EXPECT_EQ(record.line, 0);
}

TEST(MsgMgrSetLastError, TheRecordOutlivesTheManagerObject)
{
    // The record lives apart from the manager object, so Release leaves it in place, and Inst
    // makes a new object afterwards.
    ASSERT_NE(ClMsgMgr::Inst(), nullptr);
    ClMsgMgr::SetLastError(-1004, nullptr, 9);
    ClMsgMgr::Release();
    EXPECT_EQ(layer::LastRecordedError().code, -1004);
    EXPECT_EQ(layer::LastRecordedError().source, "") << "a null source is recorded as empty";
    EXPECT_NE(ClMsgMgr::Inst(), nullptr) << "made again after Release";
    ClMsgMgr::Release();
}

TEST(MsgMgrCheckFatalErrorWithMsg, NegativeCodesAreFatalAndShownOnlyWhenAsked)
{
    testsupport::LedgoraEnv env;
    ClSysEnvMgr::Release();
    // Each case gives the inputs, whether the check reports the code fatal, and the one transcript
    // line expected, where <LF> stands for a newline in the message.
    struct Case {
        int32_t code;
        int32_t messageArgument;
        int32_t show;
        int32_t fatal;
        std::u8string message;  // the transcript line, empty when nothing is shown
    } cases[] = {
        {0, 0, 1, 0, u8""},
        {5000, -1, 1, 0, u8""},
        {1, 0, 1, 0, u8""},
        {-1000, 0, 0, 1, u8""},
        {-1000, 0, 1, 1,
         u8"message \"ルネカ２５ MAX\" error ok \"データの読み書きに失敗しました。<LF><LF>(エラーコード: "
         u8"-1000)\" -> ok "
         u8"(unanswered)"},
        {-1004, -1, 1, 1,
         u8"message \"ルネカ２５ MAX\" error ok "
         u8"\"処理に必要なデータが準備されていません。<LF><LF>(エラーコード: -1004)\" "
         u8"-> ok (unanswered)"},
        {-7, 0, 1, 1,
         u8"message \"ルネカ２５ MAX\" error ok \"処理中にエラーが発生しました。<LF><LF>(エラーコード: -7)\" "
         u8"-> ok "
         u8"(unanswered)"},
        {-1001, 0, 2, 1, u8""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A host is made inside the loop, one per case, so its Messages() are compared for this
        // case alone.
        testsupport::ScriptHost host;
        EXPECT_EQ(ClMsgMgr::CheckFatalErrorWithMsg(c.code, c.messageArgument, c.show, nullptr), c.fatal);
        std::vector<std::string> shown = host.Messages();
        // Non-negative codes, and a `show` other than 1, must leave the transcript empty.
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{U8(c.message)});
        }
    }
}
