// Case files as the programs get them (line ends by name, byte marks, no
// hidden CR in an expected file) and the files placed beside the program.
#include <gtest/gtest.h>

#include <stdexcept>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_folder.h"

namespace {

using testsupport::U8;

// Each file is written and then read back under its own name. The name decides whether a bare LF
// becomes CR LF: the .xml, .ini, .INF, .dat, .csv and .SSC cases convert, while .env and .txt keep
// LF. A <0xNN> mark in the written text reaches the result as that single byte, and the byte is
// not converted. A lone CR, as in lone.ini, is kept and gets no LF.
TEST(CaseFileBytes, LineEndsFollowTheNameAndMarksStateTheRest)
{
    // ＜ and ＞ are 81 83 and 81 84 in Shift_JIS.
    const struct {
        const char* name;
        const char8_t* text;
        std::string bytes;
    } cases[] = {
        {"kessan.xml", u8"<a>\n</a>\n", "<a>\r\n</a>\r\n"},
        {"KerumiDef.ini", u8"[P]\nA=1\n", "[P]\r\nA=1\r\n"},
        {"SUPPORT.INF", u8"x\n", "x\r\n"},
        {"statementoverviewbridge_GaiKmk.dat", u8"1,2\n", "1,2\r\n"},
        {"assets.csv", u8"1,2\n3,4\n", "1,2\r\n3,4\r\n"},
        {"syurui.SSC", u8"[S]\n", "[S]\r\n"},
        {"corptaxbridge.env", u8"demo/1\n", "demo/1\n"},
        {"assetexportbridgeSysErr.txt", u8"\n＜W＞\nA\nB<0x0D>\n", "\n\x81\x83W\x81\x84\nA\nB\r\n"},
        {"assets.csv", u8"a<0x0A>b\n", "a\nb\r\n"},
        {"bad.xml", u8"<0x81><0xFA><0x57>\n", "\x81\xFA\x57\r\n"},
        {"lone.ini", u8"[P]\rA=1\r", "[P]\rA=1\r"},
    };
    testsupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // assets.csv is written twice into the same folder. The second write replaces the first,
        // so each check reads only its own text.
        testsupport::WriteFileBytes(folder / c.name, U8(c.text));
        EXPECT_EQ(e2e::CaseFileBytes(folder / c.name), c.bytes);
    }
    // The second argument names the file whose rules apply. A .head file takes kessan.xml's CR LF
    // ends even though its own name has no such rule.
    testsupport::WriteFileBytes(folder / "kessan.xml.head", "<a>\n");
    EXPECT_EQ(e2e::CaseFileBytes(folder / "kessan.xml.head", "kessan.xml"), "<a>\r\n")
        << "converted by the name it stands for";
}

// An expected file may carry a CR only as a mark. A literal CR byte is refused with runtime_error
// rather than passed on.
TEST(ExpectedFileBytes, RefusesACarriageReturnTheFileDoesNotState)
{
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(folder / "log.txt", "A<0x0D>\n");
    EXPECT_EQ(e2e::ExpectedFileBytes(folder / "log.txt", "log.txt"), "A\r\n");
    testsupport::WriteFileBytes(folder / "log.txt", "A\r\n");
    EXPECT_THROW(e2e::ExpectedFileBytes(folder / "log.txt", "log.txt"), std::runtime_error);
}

class BesideFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every file holds its own name as its bytes. That lets a plan's source be told apart by
        // folder alone. "ov" stands beside ov_A.dat and ov_B.dat without matching the pattern
        // ov_*.dat.
        for (const char* name : {"KerumiDef.ini", "SUPPORT.INF", "ov_A.dat", "ov_B.dat", "ov"})
            testsupport::WriteFileBytes(bin / name, name);
        for (const char* name : {"case.txt", "ov_B.dat", "KerumiDef.ini"})
            testsupport::WriteFileBytes(own / name, name);
    }
    std::map<std::string, e2e::BesideFile> Plan(std::vector<e2e::Placement> placements)
    {
        placements.insert(placements.begin(), {{"KerumiDef.ini", e2e::Provided::Sample, 0},
                                               {"SUPPORT.INF", e2e::Provided::Sample, 0}});
        return e2e::PlanBesideFiles(placements, bin.path(), own.path());
    }

    testsupport::TempFolder bin, own;
};

TEST_F(BesideFiles, ShippedFilesLessOneAndTheCasesOwnApplyInOrder)
{
    // Placements apply in order. The pattern brings ov_A and ov_B from bin, the None lines drop
    // ov_A and SUPPORT.INF, and Case switches ov_B's source to the case folder. That leaves
    // KerumiDef.ini from bin and ov_B.dat from own.
    auto plan = Plan({{"ov_*.dat", e2e::Provided::Sample, 3},
                      {"ov_A.dat", e2e::Provided::None, 4},
                      {"ov_B.dat", e2e::Provided::Case, 5},
                      {"SUPPORT.INF", e2e::Provided::None, 6}});
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan["KerumiDef.ini"].source, bin / "KerumiDef.ini");
    EXPECT_FALSE(plan["KerumiDef.ini"].fromCase);
    EXPECT_EQ(plan["ov_B.dat"].source, own / "ov_B.dat");
    EXPECT_TRUE(plan["ov_B.dat"].fromCase);
}

TEST_F(BesideFiles, APlacementThatMatchesNothingNamesItsLine)
{
    const struct {
        e2e::Placement placement;
        const char* error;
    } cases[] = {
        {{"ov_C.dat", e2e::Provided::Case, 7}, "case.txt:7: no file matches ov_C.dat in the case folder"},
        {{"ov_*.DAT", e2e::Provided::Sample, 8},
         "case.txt:8: no file matches ov_*.DAT in the build's bin folder"},
        {{"ov_A.dat", e2e::Provided::None, 9}, "case.txt:9: no file matches ov_A.dat beside the program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            Plan({c.placement});
            // This is reached only when Plan returns instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
