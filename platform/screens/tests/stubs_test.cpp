// The stand-in classes of the screen libraries: which library supplies a
// class, and the text a stand-in shows.
#include <gtest/gtest.h>

#include <mfc/resources.h>
#include <screens/screen_classes.h>
#include <sharedground/base_wnd.h>

namespace {

using Books = screens::ScreenLibrary<"ledgerbooks">;
using Archive = screens::ScreenLibrary<"ledgerarchive">;

TEST(ScreenClasses, EachClassComesFromTheLibraryTheTableNames)
{
    CRuntimeClass* window = Books::Wnd("B120");
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->m_lpszClassName, "ClB120Wnd");
    EXPECT_TRUE(window->IsDerivedFrom(ClBaseWnd::GetThisClass()));
    EXPECT_EQ(Books::Wnd("B120"), window);
    EXPECT_EQ(CRuntimeClass::FromName("ClB120Wnd"), window);
    // I020's window is ledgergenesis's, its command ledgerarchive's.
    EXPECT_NE(Archive::Proc("I020"), nullptr);
    EXPECT_EQ(Archive::Wnd("I020"), nullptr);
    // A command-only code has no window class anywhere.
    EXPECT_EQ(Archive::Wnd("F140"), nullptr);
    EXPECT_EQ(Books::Proc("F140"), nullptr);
    EXPECT_EQ(Books::Wnd("Z999"), nullptr);
}

TEST(ScreenClasses, TheProgramsOwnClassesAreNoStandIns)
{
    // The direct menu, the edit, window and help commands, the version
    // window and the portal are the program's own classes.
    for (const char* code : {"D010", "E010", "W040", "H060", "H160", "Q020"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(screens::FindScreenClass(code), nullptr);
    }
    for (const screens::ScreenClassRow& row : screens::ScreenClassTable()) {
        SCOPED_TRACE(row.code);
        EXPECT_TRUE(row.windowLibrary == nullptr || std::string_view(row.windowLibrary) != "ledgora");
        EXPECT_TRUE(row.commandLibrary == nullptr || std::string_view(row.commandLibrary) != "ledgora");
    }
}

TEST(ScreenClasses, StubTextNamesTaskLibraryAndClass)
{
    EXPECT_EQ(screens::StubText("仕訳日記帳", "ledgerbooks", "ClB120Wnd", 1, 179),
              "「仕訳日記帳」（ledgerbooks の ClB120Wnd、タスク 1-179）はこの版には含まれていません。");
}

TEST(ScreenClasses, TaskNameIsTheMiddlePartOfTheCommandsStringElseTheResources)
{
    const layer::StringResource strings[] = {
        {435, "\n仕訳日記帳\n仕訳日記帳"},
        {480, "ノルシェ連携設定\nノルシェ連携設定"},
        {509, "\n経営状況報告書作成"},
        {1282, "\n月次残高推移表\n月次残高推移表"},
    };
    layer::StringTableRegistration registration(strings);
    struct Case {
        int group, task, resourceId;
        const char* name;
    };
    const Case cases[] = {
        {1, 179, 435, "仕訳日記帳"},          // the command id's string
        {1, 224, 480, "ノルシェ連携設定"},    // no empty first part
        {1, 253, 509, "経営状況報告書作成"},  // two parts only
        {10, 2, 1282, "月次残高推移表"},      // no string of the command id: the resource's
        {1, 209, 2400, ""},                   // neither has one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(screens::TaskName(c.group, c.task, 0, 0, c.resourceId), c.name);
    }
}

}  // namespace
