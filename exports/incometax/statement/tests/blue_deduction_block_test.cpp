// The deduction block as the general statement writes it: the income
// before the deduction is the profit-and-loss line of row 43, found by its
// row, never another statement's line that happens to stand 43rd.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <testsupport/yen.h>

#include "out_put_xml.h"
#include "saved_layouts.h"
#include "written_file.h"

namespace blue_deduction_block_test {

using namespace incometax::statement;
using testsupport::Yen;

namespace {

StAOSUMINFO Line(int32_t row, int32_t code, int64_t closing)
{
    StAOSUMINFO line{};
    line.rowNo = row;
    line.lineCode = code;
    line.closing = closing;
    return line;
}

class DeductionBlock : public ::testing::Test {
protected:
    DeductionBlock() : first_(542, 0)
    {
        general_.buffers[0] = first_.data();
        output_.general = &general_;
        output_.statementLines = &lines_;
        output_.incomeBeforeDeduction = &income_;
        dataSet_.kind = kBlueReturn;
        dataSet_.businessForm = 1;
    }
    void Choose(uint8_t choice) { first_[general::kDeductionChoice] = choice; }
    int Write(std::string* bytes)
    {
        fixture::WrittenFile file;
        int result = output_.WriteBlueDeductionGeneral(file.writer(), &dataSet_);
        *bytes = file.Bytes();
        return result;
    }

    std::vector<uint8_t> first_;
    StAOSIROSAVEINFO_IPPAN general_{};
    StatementLineList lines_;
    StKOUJOMAEINFO income_{};
    StDATAINFO dataSet_{};
    ClOutPutXML output_;
};

}  // namespace

TEST_F(DeductionBlock, TakesTheProfitAndLossRow43)
{
    // Ten profit-and-loss rows, then balance-sheet lines: the 43rd line of
    // the list is an asset, and row 43 stands last.
    for (int32_t row = 1; row <= 10; ++row)
        lines_.Append(Line(row, 100 + row, Yen(1)), StatementKind::ProfitAndLoss);
    for (int32_t row = 1; row <= 40; ++row)
        lines_.Append(Line(row, 200 + row, Yen(9000000)), StatementKind::Assets);
    Choose(1);
    std::string bytes;
    EXPECT_EQ(Write(&bytes), 0) << "no row 43 of the profit and loss: the block fails";

    lines_.Append(Line(43, 145, Yen(800000)), StatementKind::ProfitAndLoss);
    ASSERT_EQ(Write(&bytes), 1);
    EXPECT_EQ(bytes,
              "\t\t\t\t<FUDOUSANSYOTOKU>0</FUDOUSANSYOTOKU>\r\n"
              "\t\t\t\t<AOIROKOUJOMAESYOTOKU>800000</AOIROKOUJOMAESYOTOKU>\r\n"
              "\t\t\t\t<AOIROKOUJO_SENTAKU>1</AOIROKOUJO_SENTAKU>\r\n"
              "\t\t\t\t<AOIROKOUJO_KOUJYOGAKU>650000</AOIROKOUJO_KOUJYOGAKU>\r\n"
              "\t\t\t\t<JOUKIIGAI_KOUJYOGAKU></JOUKIIGAI_KOUJYOGAKU>\r\n");
}

TEST_F(DeductionBlock, FarmIncomeCountsOnlyForFormsWithFarmIncome)
{
    // Income 40,000, choice 0 (limit 100,000), a farm loss of 30,000: with
    // farm income (form 4) the deduction is 40,000 - 30,000 = 10,000.
    lines_.Append(Line(43, 145, Yen(40000)), StatementKind::ProfitAndLoss);
    income_.farm = Yen(-30000);
    Choose(0);
    const struct {
        uint8_t form;
        const char* deduction;
    } cases[] = {{1, "40000"}, {3, "40000"}, {4, "10000"}, {6, "10000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        dataSet_.businessForm = c.form;
        std::string bytes;
        ASSERT_EQ(Write(&bytes), 1);
        EXPECT_NE(bytes.find(std::string("<JOUKIIGAI_KOUJYOGAKU>") + c.deduction + "<"), std::string::npos)
            << bytes;
    }
}

TEST_F(DeductionBlock, ChoiceOutOfRangeFails)
{
    lines_.Append(Line(43, 145, Yen(40000)), StatementKind::ProfitAndLoss);
    Choose(3);
    std::string bytes;
    EXPECT_EQ(Write(&bytes), 0);
    EXPECT_EQ(bytes.find("AOIROKOUJO_SENTAKU"), std::string::npos);
}

}  // namespace blue_deduction_block_test
