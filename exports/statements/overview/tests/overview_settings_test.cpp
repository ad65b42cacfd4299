// The settings file's text: a round trip, the parts a file may lack, and the
// records and values outside the format.
#include <gtest/gtest.h>

#include <string>

#include "item_files.h"
#include "overview_settings.h"

namespace overview_settings_test {

namespace {

using namespace statements::overview;

std::string Sjis(const char* text)
{
    return text;  // the literals are compiled as Shift_JIS
}

struct Read {
    SettingsRead result;
    StOverviewSettings values;
    std::vector<std::pair<int16_t, std::string>> records;
};

Read Parse(const std::string& text, bool startWithOne = false)
{
    AssignList assignments;
    if (startWithOne) assignments.push_back(NewAssignment(9, "KEPT"));
    Read read;
    read.values.endMonth = 77;
    read.result = ParseSettings(text, read.values, assignments);
    for (const StGAIKMKASSIGN* a : assignments) read.records.emplace_back(a->number, a->codeText);
    FreeAssignments(assignments);
    return read;
}

TEST(OverviewSettings, RoundTripOfValuesAndRecordsDerivedKeysIncluded)
{
    AssignList assignments;
    assignments.push_back(NewAssignment(1, "URIAGEDAKA"));
    assignments.push_back(NewAssignment(22, "0x00000000000000000000000000001110"));
    StOverviewSettings values;
    values.endMonth = 12;
    values.taxIncluded = 1;
    values.path = "D:\\out\\a b.xml";
    const std::string text = SettingsText(values, assignments);
    EXPECT_EQ(text, Sjis("[P1]\n12/1/0/D:\\out\\a b.xml\n[終了]\n[P2/P3]\n1/URIAGEDAKA[END]\n"
                         "22/0x00000000000000000000000000001110[END]\n[終了]\n"));
    const Read read = Parse(text);
    EXPECT_EQ(read.result, SettingsRead::Whole);
    EXPECT_EQ(read.values.endMonth, 12);
    EXPECT_EQ(read.values.taxIncluded, 1);
    EXPECT_EQ(read.values.path, "D:\\out\\a b.xml");
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].first, 22);
    EXPECT_EQ(read.records[1].second, "0x00000000000000000000000000001110");
    FreeAssignments(assignments);
}

TEST(OverviewSettings, EmptyListIsReadAndEmptiesTheAssignments)
{
    const Read read = Parse(Sjis("[P1]\n3/0/0/\n[終了]\n[P2/P3]\n[終了]\n"), true);
    EXPECT_EQ(read.result, SettingsRead::Whole);
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.values.path, "");
}

TEST(OverviewSettings, MissingPartsAndBadRecords)
{
    Read read = Parse("no parts", true);
    EXPECT_EQ(read.result, SettingsRead::None);
    EXPECT_EQ(read.values.endMonth, 77);
    ASSERT_EQ(read.records.size(), 1u);

    read = Parse(Sjis("[P1]\n5/1/9/D:\\x.xml\n[終了]\n"), true);
    EXPECT_EQ(read.result, SettingsRead::ValuesOnly);
    EXPECT_EQ(read.values.endMonth, 5);
    EXPECT_EQ(read.records.size(), 1u) << "the assignments stay";

    // The values part ends at its own [終了]: a path is never taken from
    // beyond it; a path over 260 bytes is not taken.
    read = Parse(Sjis("[P1]\n5/1\n[終了]\n[P2/P3]\n[終了]\n"));
    EXPECT_EQ(read.values.path, "");
    read = Parse(Sjis("[P1]\n5/1/0/") + std::string(261, 'p') + Sjis("\n[終了]\n[P2/P3]\n[終了]\n"));
    EXPECT_EQ(read.values.path, "");

    // Records: one without "/" or with a code text over 34 bytes is dropped;
    // one without [END] ends the reading; CR LF ends are taken.
    read = Parse(Sjis("[P1]\r\n3/0/0/D:\\p.xml\r\n[終了]\r\n[P2/P3]\r\n1/A[END]\r\nnoslash[END]\r\n2/") +
                 std::string(35, 'x') + Sjis("[END]\r\n3/B[END]\r\n4/C\r\n5/D[END]\r\n[終了]\r\n"));
    EXPECT_EQ(read.values.path, "D:\\p.xml");
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0], (std::pair<int16_t, std::string>{1, "A"}));
    EXPECT_EQ(read.records[1], (std::pair<int16_t, std::string>{3, "B"}));
}

TEST(OverviewSettings, PathHoldingThePartHeaderReadsBackWithItsAssignments)
{
    // A path with "[P2/P3]" in it is no header: the assignments' part is the
    // one behind the values' part. Parts written the other way round still
    // read.
    AssignList assignments;
    assignments.push_back(NewAssignment(4, "URIAGEDAKA"));
    StOverviewSettings values;
    values.endMonth = 3;
    values.path = "D:\\[P2/P3]A[END]\\a.xml";
    const Read read = Parse(SettingsText(values, assignments));
    FreeAssignments(assignments);
    EXPECT_EQ(read.result, SettingsRead::Whole);
    EXPECT_EQ(read.values.path, values.path);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0], (std::pair<int16_t, std::string>{4, "URIAGEDAKA"}));

    const Read swapped = Parse(Sjis("[P2/P3]\n7/B[END]\n[終了]\n[P1]\n5/1/0/D:\\x.xml\n[終了]\n"));
    EXPECT_EQ(swapped.result, SettingsRead::Whole);
    ASSERT_EQ(swapped.records.size(), 1u);
    EXPECT_EQ(swapped.records[0], (std::pair<int16_t, std::string>{7, "B"}));
}

}  // namespace

}  // namespace overview_settings_test
