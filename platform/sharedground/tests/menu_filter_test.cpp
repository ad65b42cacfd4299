// The menu records of tasks and the rights checks over them: every task of
// the program's tables has a record while the books list none, only the
// listed ones once they do; a user holds every right until the books
// describe the user's rights.
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <sharedground/filter_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/task_mgr.h>

#include <cstring>
#include <string>

#include <testsupport/books.h>
#include <testsupport/temp_env.h>

namespace {

// Two kind 2 rows of group 1, ending with the all-zero row where FindRow stops. Their class and
// resource fields are empty because no task is ever created.
const StTCB kGroup1[] = {{1, 177, 2, nullptr, 0, nullptr, 0}, {1, 178, 2, nullptr, 0, nullptr, 0}, {}};

class MenuFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static so the tables outlive SetUp, since SetTCBGrp keeps only the pointer. Group 0 has
        // no table.
        static const StTCB* tables[kTaskGroupCount] = {nullptr, kGroup1};
        ClTaskMgr::SetTCBGrp(tables);
    }
    void TearDown() override { layer::CloseLedgerStores(); }
    void Books(std::u8string_view extra)
    {
        ASSERT_NO_FATAL_FAILURE(
            testsupport::BuildBooks(env_, u8"user ann\nuser bob\nsession ann\n" + std::u8string(extra)));
    }

    testsupport::LedgoraEnv env_;
};

// Reads the int32 at a byte offset of the record through memcpy, so nothing depends on alignment.
// The tests read offsets 0, 4, 24 and 228: group, task, key and second key.
int32_t At(const StMNKINFO* record, size_t offset)
{
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(record) + offset, 4);
    return value;
}

TEST_F(MenuFilter, BooksWithoutMenusGiveEveryTaskOfTheTablesARecordAndEveryRight)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8""));
    const StMNKINFO* record = ClMenuMgr::GetMenuInfo(1, 178);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(At(record, 0), 1);
    EXPECT_EQ(At(record, 4), 178);
    // With no menus listed, the key comes from group and task: 1 * 1000 + 178 = 1178.
    EXPECT_EQ(At(record, 24), 1178);
    EXPECT_EQ(At(record, 228), 0);
    EXPECT_EQ(ClMenuMgr::GetMenuInfo(1, 179), nullptr) << "not a task of the tables";
    // With no rights described, every nonzero key is held.
    EXPECT_NE(ClFilterMgr::FilterCheckKengen(1178), 0);
    EXPECT_NE(ClFilterMgr::FilterCheck(1178, 555), 0);
    EXPECT_EQ(ClFilterMgr::FilterCheckKengen(0), 0) << "key 0 is never held";
}

TEST_F(MenuFilter, ListedMenusAndDescribedRightsAreTheOnlyOnes)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8"menu 1 178 key=20 key2=21\nmenu 1 500 key=30\nrights ann 20 30\n"));
    const StMNKINFO* record = ClMenuMgr::GetMenuInfo(1, 178);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(At(record, 24), 20);
    EXPECT_EQ(At(record, 228), 21);
    EXPECT_EQ(ClMenuMgr::GetMenuInfo(1, 177), nullptr) << "in the tables but not listed";
    ASSERT_NE(ClMenuMgr::GetMenuInfo(1, 500), nullptr) << "listed though not in the tables";

    struct Case {
        int32_t key, second, kengen, check;
    } cases[] = {{20, 21, 1, 0}, {20, 30, 1, 1}, {20, 0, 1, 1}, {21, 0, 0, 0}, {30, 20, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.second));
        EXPECT_EQ(ClFilterMgr::FilterCheckKengen(c.key), c.kengen);
        EXPECT_EQ(ClFilterMgr::FilterCheck(c.key, c.second), c.check);
    }
}

TEST_F(MenuFilter, AUserDescribedWithoutRightsHoldsNone)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8"rights ann\nrights bob 5\n"));
    EXPECT_EQ(ClFilterMgr::FilterCheckKengen(1178), 0);
    // bob's rights do not count for the session user ann.
    EXPECT_EQ(ClFilterMgr::FilterCheckKengen(5), 0) << "bob's right is not the session user's";
}

}  // namespace
