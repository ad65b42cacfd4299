// The task tables as data: rows per group, their kinds, flags, classes and
// resource ids, each table ended by its own zero row, and the strings that
// name the tasks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <mfc/resources.h>
#include <screens/screen_classes.h>

#include "task_tables.h"

namespace {

// Copies a group's rows up to the first row whose group, task and kind are all zero. A group
// without a table gives an empty list.
std::vector<StTCB> Rows(int group)
{
    std::vector<StTCB> rows;
    const StTCB* table = TaskTables()[group];
    if (!table) return rows;
    // The loop stops only at that zero row, so a table missing its terminator would run on into
    // whatever memory follows.
    for (const StTCB* row = table; row->group || row->task || row->kind; ++row) rows.push_back(*row);
    return rows;
}

// Indexes every row of every group by (group, task) on the first call only. at() throws for a pair
// with no row, and a task listed twice in one group keeps its last row.
const StTCB& RowOf(int group, int task)
{
    static std::map<std::pair<int, int>, StTCB> rows;
    if (rows.empty())
        for (int g = 0; g < kTaskGroupCount; ++g)
            for (const StTCB& row : Rows(g)) rows[{g, row.task}] = row;
    return rows.at({group, task});
}

TEST(TaskTables, GroupsHaveTheirRowsAndNothingElseHasATable)
{
    // Rows per group. Groups missing from this map must have no table at all.
    const std::map<int, size_t> counts = {{0, 1},  {1, 161}, {2, 6}, {3, 9},  {4, 7},
                                          {5, 16}, {6, 4},   {9, 1}, {10, 14}};
    for (int group = 0; group < kTaskGroupCount; ++group) {
        SCOPED_TRACE(group);
        auto found = counts.find(group);
        if (found == counts.end()) {
            EXPECT_EQ(TaskTables()[group], nullptr);
            continue;
        }
        std::vector<StTCB> rows = Rows(group);
        EXPECT_EQ(rows.size(), found->second);
        std::set<int> tasks;
        for (const StTCB& row : rows) {
            EXPECT_EQ(row.group, group);
            // set::insert returns false on a repeat, which flags a task listed twice in one group.
            EXPECT_TRUE(tasks.insert(row.task).second) << "task " << row.task << " twice";
        }
    }
}

// Group six has exactly these four rows, so its zero row stops the walk after task 45 and it does
// not run into a neighbouring table.
TEST(TaskTables, GroupSixEndsWithItsOwnZeroRow)
{
    std::vector<int> tasks;
    for (const StTCB& row : Rows(6)) tasks.push_back(row.task);
    EXPECT_EQ(tasks, (std::vector<int>{66, 67, 35, 45}));
}

TEST(TaskTables, KindsDecideWindowClassAndResource)
{
    for (int group = 0; group < kTaskGroupCount; ++group) {
        for (const StTCB& row : Rows(group)) {
            SCOPED_TRACE(::testing::Message() << group << "-" << row.task);
            // Kind is 0, 1 or 2, and flag is 0 or 1.
            EXPECT_TRUE(row.kind == 0 || row.kind == 1 || row.kind == 2);
            EXPECT_TRUE(row.flag == 0 || row.flag == 1);
            // Kind 2 rows have neither a window class nor a resource; rows of kinds 0 and 1 need
            // both.
            if (row.kind == 2) {
                EXPECT_EQ(row.windowClass, nullptr);
                EXPECT_EQ(row.resourceId, 0);
            } else {
                // ASSERT ends the test at the first row without a window class, rather than
                // reporting every following row.
                ASSERT_NE(row.windowClass, nullptr);
                EXPECT_NE(row.resourceId, 0);
            }
            // Only the direct menu's window runs no command.
            if (group != 0) {
                // Every row outside group 0 must name a command class, which the direct
                // dereference at the end of the next test depends on.
                EXPECT_NE(row.commandClass, nullptr);
            }
        }
    }
}

TEST(TaskTables, RowsCarryTheirKindsFlagsResourcesAndClasses)
{
    struct Case {
        int group, task, kind, resourceId, flag;
        const char* window;
        const char* command;
    };
    // Most resource ids are 256 + task, as with task 10 → 266 and task 179 → 435. The rows marked
    // otherwise, such as task 252 → 501, pin the exceptions, and the group 10 rows pin where they
    // differ from group 1.
    const Case cases[] = {
        {1, 10, 1, 266, 1, "ClF010Wnd", "ClF010Proc"},
        {1, 24, 2, 0, 0, nullptr, "ClF140Proc"},
        {1, 179, 0, 435, 0, "ClB120Wnd", "ClB120Proc"},
        {1, 252, 0, 501, 0, "ClF270Wnd", "ClF270Proc"},  // resource ids other than 256 + task
        {1, 37, 1, 338, 0, "ClC050Wnd", "ClC050Proc"},
        {1, 97, 1, 273, 1, "ClX080Wnd", "ClX080Proc"},
        {1, 250, 1, 274, 0, "ClX090Wnd", "ClX090Proc"},
        {1, 209, 1, 2400, 0, "ClT150Wnd", "ClT150Proc"},
        {1, 41, 0, 297, 0, "ClI020Wnd", "ClI020Proc"},  // command from ledgerarchive
        {1, 222, 0, 478, 0, "ClT230Wnd", "ClT230Proc"},
        {1, 155, 1, 411, 0, "ClH060Wnd", "ClH060Proc"},
        {1, 191, 2, 0, 1, nullptr, "ClH100Proc"},
        {3, 8, 0, 777, 0, "ClM353Wnd", "ClM353Proc"},  // tasks 8 and 9 swap resources
        {3, 9, 0, 776, 0, "ClM352Wnd", "ClM352Proc"},
        {4, 7, 1, 1026, 0, "ClM424Wnd", "ClM420Proc"},
        {5, 5, 0, 1285, 0, "ClA040Wnd", "ClA040Proc"},
        {6, 66, 2, 0, 1, nullptr, "ClQ010Proc"},
        {10, 179, 1, 435, 0, "ClB120Wnd", "ClB120Proc"},  // kind 1 here, 0 in group 1
        {10, 206, 1, 462, 0, "ClC210Wnd", "ClC210Proc"},  // flag 0 here, 1 in group 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group << "-" << c.task);
        const StTCB& row = RowOf(c.group, c.task);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.resourceId, c.resourceId);
        EXPECT_EQ(row.flag, c.flag);
        if (c.window)
            EXPECT_STREQ(row.windowClass->m_lpszClassName, c.window);
        else
            EXPECT_EQ(row.windowClass, nullptr);
        EXPECT_STREQ(row.commandClass->m_lpszClassName, c.command);
    }
    // A command and a window class in the same row can come from different libraries; task 41
    // takes them from ledgerarchive and ledgergenesis.
    EXPECT_STREQ(screens::IdentityOf(RowOf(1, 41).commandClass)->library.c_str(), "ledgerarchive");
    EXPECT_STREQ(screens::IdentityOf(RowOf(1, 41).windowClass)->library.c_str(), "ledgergenesis");
    EXPECT_STREQ(screens::IdentityOf(RowOf(1, 222).commandClass)->library.c_str(), "insightfour");
}

TEST(TaskTables, StringsNameTheTasks)
{
    struct Case {
        unsigned id;
        const char* text;
    };
    // The strings keep their exact newline layout, including the leading empty part; id 480 has no
    // leading newline and id 57345 has none at all.
    const Case cases[] = {
        {435, "\n仕訳日記帳\n仕訳日記帳"},
        {106, "\nダイレクトメニュー\nダイレクトメニュー"},
        {281, "\n仕訳データ受入\n科目パターン設定"},
        {480, "ノルシェ連携設定\nノルシェ連携設定"},
        {509, "\n経営状況報告書作成"},
        {57345, "処理を選択してください。"},
        {1602, "\nケルミ連携切替\nケルミ連携切替"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(layer::FindStringResource(c.id), std::optional<std::string>(c.text));
    }
    // A task without a name has no string: its stand-in is named by its class.
    EXPECT_FALSE(layer::FindStringResource(256 + 162));
    // Only the byte lengths of these two strings are pinned, not their text.
    EXPECT_EQ(layer::FindStringResource(107)->size(), 25u);
    EXPECT_EQ(layer::FindStringResource(108)->size(), 30u);
}

}  // namespace
