// The statement sections written to a real file and read back: headers
// labelled by their summary accounts, items with whole yen, total lines, the
// unclassified fixed asset, the changes in net assets.
#include <gtest/gtest.h>

#include <testsupport/yen.h>

#include "writer_fixture.h"

using fixture::Items;
using fixture::Output;
using namespace corptax;
using testsupport::Yen;

// Checks the static helpers and each statement section writer. Section tests build account items
// with Items, point accountItems at them, write one section through Output and compare the file's
// bytes, so every tab, CRLF and empty section counts. Raw amounts are in 1/10000 yen. The expected
// files show them cut toward zero to whole yen, with items worth less than one yen left out.
TEST(CleanAccountName, SkipsBlanksBracketsAndMarks)
{
    struct Case {
        const char* source;
        const char* cleaned;
    };
    // A mark's bytes that begin at a trail byte are no mark: ＝y is 81 81 79
    // and holds 【 (81 79); ゼ製] is 83 5B 90 BB 5D and holds [製]. A lead
    // byte cut from its trail hides no mark behind it.
    const Case cases[] = {
        {"売掛金（一般）", "売掛金一般"}, {"(製)材料費", "材料費"},
        {"【賞与】引当金", "賞与引当金"}, {" 現 金　", "現金"},
        {"[未]払金(完)", "払金"},         {"《特別》［区分］", "特別区分"},
        {"差額＝y調整", "差額＝y調整"},   {"ゼ製]品", "ゼ製]品"},
        {"売上（＝y）", "売上＝y"},       {"＝【注】", "＝注"},
        {"\x81(製)材料", "\x81材料"},
    };
    // The cases show two bracket rules. Half-width ( ) and [ ] groups go together with their
    // contents, as (製) and [未] do. Full-width brackets such as （）【】《》［］ go while their contents
    // stay. Blanks of both widths are dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        char out[64];
        // Prefilled with x so that EXPECT_STREQ fails if no terminator is written.
        std::memset(out, 'x', sizeof out);
        // The length is in bytes, taken from strlen, and a return of 1 means a result was written.
        EXPECT_EQ(ClOutPutXML::CleanAccountName(c.source, out, static_cast<int>(std::strlen(c.source))), 1);
        EXPECT_STREQ(out, c.cleaned);
    }
    char untouched[4] = "abc";
    // Empty input returns 0 and writes nothing, not even a terminator, so the buffer still holds
    // abc.
    EXPECT_EQ(ClOutPutXML::CleanAccountName("", untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
}

// Several natures can map to one name, and the order of the checks decides which one wins. A
// nature that matches no rule gives an empty string, not a null pointer, since EXPECT_STREQ with
// "" would fail on null.
TEST(CategoryName, FirstRuleThatHoldsWins)
{
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x80881010), "流動資産");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x80800008), "流動資産");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x80810000), "資産の部");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x80244000), "評価･換算差額等");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x40882010), "販管費");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x40200040), "差引損益");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x20100008), "仕掛品");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x08000080), "集計対象外");
    EXPECT_STREQ(ClOutPutXML::CategoryName(0x00000010), "");
}

TEST(BalanceSheet, SectionsItemsAndTheUnclassifiedAssetOnce)
{
    Items items;
    // Kind 2 makes this a header: its name and amount become the attributes of Assets instead of
    // an Item.
    items.Add(0x80800000, "資産の部", Yen(638000), 2)
        .Add(0x80881010, "現金", Yen(128000))
        .Add(0x80881020, "普通預金（一般）", -5000)  // -0.5 yen: no whole yen, no item
        .Add(0x80840008, "その他固定資産", Yen(100000))
        .Add(0x80840004, "区分なし", 9999)  // below one yen
        .Add(0x80281048, "【繰越】利益剰余金", Yen(130000), 3);
    ClOutPutXML out;
    out.accountItems = &items.list;
    Output file;
    // Sections with no items are still written as an open and close pair. Liabilities has no
    // header account, so it gets no attributes.
    ASSERT_EQ(out.WriteBalanceSheet(file.writer()), 1);
    // The net-asset label shows the account name with its 【】 brackets removed.
    EXPECT_EQ(file.Bytes(),
              "\t\t<BalanceSheet>\r\n"
              "\t\t\t<Assets Label=\"資産の部\" Amount=\"638000\">\r\n"
              "\t\t\t\t<CurrentAssets>\r\n"
              "\t\t\t\t\t<Item Label=\"現金\">128000</Item>\r\n"
              "\t\t\t\t</CurrentAssets>\r\n"
              "\t\t\t\t<NoncurrentAssets>\r\n"
              "\t\t\t\t\t<PropertyPlantAndEquipment>\r\n"
              "\t\t\t\t\t\t<Item Label=\"その他固定資産\">100000</Item>\r\n"
              "\t\t\t\t\t</PropertyPlantAndEquipment>\r\n"
              "\t\t\t\t\t<IntangibleAssets>\r\n"
              "\t\t\t\t\t</IntangibleAssets>\r\n"
              "\t\t\t\t\t<InvestmentsAndOtherAssets>\r\n"
              "\t\t\t\t\t</InvestmentsAndOtherAssets>\r\n"
              "\t\t\t\t</NoncurrentAssets>\r\n"
              "\t\t\t\t<DeferredAssets>\r\n"
              "\t\t\t\t</DeferredAssets>\r\n"
              "\t\t\t</Assets>\r\n"
              "\t\t\t<Liabilities>\r\n"
              "\t\t\t\t<CurrentLiabilities>\r\n"
              "\t\t\t\t</CurrentLiabilities>\r\n"
              "\t\t\t\t<NoncurrentLiabilities>\r\n"
              "\t\t\t\t</NoncurrentLiabilities>\r\n"
              "\t\t\t</Liabilities>\r\n"
              "\t\t\t<NetAssets>\r\n"
              "\t\t\t\t<Item Label=\"繰越利益剰余金\">130000</Item>\r\n"
              "\t\t\t</NetAssets>\r\n"
              "\t\t</BalanceSheet>\r\n");
}

TEST(IncomeStatement, TotalsPreferTheSecondNameAndLeaveZeroEmpty)
{
    Items items;
    // Kind 2 accounts come out either as sections holding items or as empty total elements with
    // only attributes, as GrossProfit and NetIncome show.
    items.Add(0x40888000, "売上高", Yen(150000), 2)
        .Add(0x40888010, "商品売上", Yen(150000))
        .Add(0x40880008, "売上総利益", Yen(150000), 2)
        .Add(0x40882000, "販売費及び一般管理費", Yen(20000), 2)
        .Add(0x40882010, "消耗品費", Yen(20000))
        .Add(0x40880000, "営業利益", -12349999, 2, "営業損益計")  // -1234.9999 yen
        .Add(0x40200080, "税引前当期純利益", 0, 2)
        .Add(0x40200100, "法人税、住民税及び事業税", Yen(70000))
        .Add(0x40200020, "前期繰越額", Yen(500000), 3)
        .Add(0x40200040, "当期純利益", Yen(60000), 2);
    ClOutPutXML out;
    out.accountItems = &items.list;
    Output file;
    // OperatingIncome takes the second name 営業損益計 as its label. -1234.9999 yen becomes -1234, cut
    // toward zero rather than floored to -1235. The zero pre-tax total gives Amount="", and the
    // kind 3 前期繰越額 appears nowhere.
    ASSERT_EQ(out.WriteIncomeStatement(file.writer()), 1);
    EXPECT_EQ(
        file.Bytes(),
        "\t\t<IncomeStatement>\r\n"
        "\t\t\t<NetSales Label=\"売上高\" Amount=\"150000\">\r\n"
        "\t\t\t\t<Item Label=\"商品売上\">150000</Item>\r\n"
        "\t\t\t</NetSales>\r\n"
        "\t\t\t<CostOfSales>\r\n"
        "\t\t\t</CostOfSales>\r\n"
        "\t\t\t<GrossProfit Label=\"売上総利益\" Amount=\"150000\"></GrossProfit>\r\n"
        "\t\t\t<SellingGeneralAndAdministrativeExpenses Label=\"販売費及び一般管理費\" Amount=\"20000\">\r\n"
        "\t\t\t\t<Item Label=\"消耗品費\">20000</Item>\r\n"
        "\t\t\t</SellingGeneralAndAdministrativeExpenses>\r\n"
        "\t\t\t<OperatingIncome Label=\"営業損益計\" Amount=\"-1234\"></OperatingIncome>\r\n"
        "\t\t\t<NonOperatingIncome>\r\n"
        "\t\t\t</NonOperatingIncome>\r\n"
        "\t\t\t<NonOperatingExpenses>\r\n"
        "\t\t\t</NonOperatingExpenses>\r\n"
        "\t\t\t<ExtraordinaryIncome>\r\n"
        "\t\t\t</ExtraordinaryIncome>\r\n"
        "\t\t\t<ExtraordinaryLoss>\r\n"
        "\t\t\t</ExtraordinaryLoss>\r\n"
        "\t\t\t<IncomeBeforeIncomeTaxes Label=\"税引前当期純利益\" Amount=\"\"></IncomeBeforeIncomeTaxes>\r\n"
        "\t\t\t<IncomeTaxes>\r\n"
        "\t\t\t\t<Item Label=\"法人税、住民税及び事業税\">70000</Item>\r\n"
        "\t\t\t</IncomeTaxes>\r\n"
        "\t\t\t<NetIncome Label=\"当期純利益\" Amount=\"60000\"></NetIncome>\r\n"
        "\t\t</IncomeStatement>\r\n");
}

TEST(CostReport, SubcontractSectionOnlyWhenItsAccountExists)
{
    Items items;
    // The item label drops its (製) prefix, as CleanAccountName does.
    items.Add(0x20800000, "材料費", Yen(3000), 2).Add(0x20800010, "(製)原材料費", Yen(3000));
    // Both passes share the same list, so the second pass holds the first pass's items plus the
    // subcontract account.
    for (bool subcontract : {false, true}) {
        SCOPED_TRACE(subcontract);
        if (subcontract) items.Add(0x20040000, "外注加工費", Yen(500), 2);
        ClOutPutXML out;
        out.accountItems = &items.list;
        Output file;
        ASSERT_EQ(out.WriteCostReport(file.writer()), 1);
        // SubcontractCost sits between LaborCost and OverheadExpenses only when its account
        // exists. The other sections are always written.
        std::string sub = subcontract ? "\t\t\t<SubcontractCost Label=\"外注加工費\" Amount=\"500\">\r\n"
                                        "\t\t\t</SubcontractCost>\r\n"
                                      : "";
        EXPECT_EQ(file.Bytes(),
                  "\t\t<ScheduleCostGoodsManufactured>\r\n"
                  "\t\t\t<MaterialCost Label=\"材料費\" Amount=\"3000\">\r\n"
                  "\t\t\t\t<Item Label=\"原材料費\">3000</Item>\r\n"
                  "\t\t\t</MaterialCost>\r\n"
                  "\t\t\t<LaborCost>\r\n"
                  "\t\t\t</LaborCost>\r\n" +
                      sub +
                      "\t\t\t<OverheadExpenses>\r\n"
                      "\t\t\t</OverheadExpenses>\r\n"
                      "\t\t\t<WorkProcessBeginningInventories>\r\n"
                      "\t\t\t</WorkProcessBeginningInventories>\r\n"
                      "\t\t\t<WorkProcessClosingInventories>\r\n"
                      "\t\t\t</WorkProcessClosingInventories>\r\n"
                      "\t\t</ScheduleCostGoodsManufactured>\r\n");
    }
}

TEST(ChangesNetAssets, GroupsWithTheirBalancesAndTheNetIncome)
{
    Items items;
    // 資本金 has equal opening and closing balances, so its group holds no ChangesItemsDuringPeriod.
    items.Add(0x80288000, "資本金", Yen(1000000), 0, "", Yen(1000000))
        .Add(0x80281040, "別途積立金", Yen(250000), 0, "", Yen(200000))
        .Add(0x80281040, "修繕積立金", Yen(30000))
        .Add(0x80281048, "繰越利益剰余金", Yen(130000), 3)
        .Add(0x80248000, "評価差額", 5000)  // below one yen: the group writes nothing
        .Add(0x40200040, "当期純利益", Yen(130000), 2);
    ClOutPutXML out;
    out.accountItems = &items.list;
    // statementType is written unchanged as Select.
    out.statementType = 2;
    Output file;
    ASSERT_EQ(out.WriteChangesNetAssets(file.writer()), 1);
    // Two accounts share nature 0x80281040. The first keeps its own name with 200000 + 50000 =
    // 250000. The second is reported under 任意積立金 and, because its opening is zero, has no
    // BalanceEndPreviousPeriod. Retained earnings show the net-income account's 130000 as a
    // ChangesItem, and 評価差額, at 0.5 yen, writes no group.
    EXPECT_EQ(file.Bytes(),
              "\t\t<StatementChangesNetAssets>\r\n"
              "\t\t\t<Select>2</Select>\r\n"
              "\t\t\t<ChangesNetAssetsItem>\r\n"
              "\t\t\t\t<AccountList>資本金</AccountList>\r\n"
              "\t\t\t\t<BalanceEndPreviousPeriod>1000000</BalanceEndPreviousPeriod>\r\n"
              "\t\t\t\t<BalanceEndCurrentPeriod>1000000</BalanceEndCurrentPeriod>\r\n"
              "\t\t\t</ChangesNetAssetsItem>\r\n"
              "\t\t\t<ChangesNetAssetsItem>\r\n"
              "\t\t\t\t<AccountList>別途積立金</AccountList>\r\n"
              "\t\t\t\t<BalanceEndPreviousPeriod>200000</BalanceEndPreviousPeriod>\r\n"
              "\t\t\t\t<ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t\t<TotalChangesItemsDuringPeriod>50000</TotalChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t</ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t<BalanceEndCurrentPeriod>250000</BalanceEndCurrentPeriod>\r\n"
              "\t\t\t</ChangesNetAssetsItem>\r\n"
              "\t\t\t<ChangesNetAssetsItem>\r\n"
              "\t\t\t\t<AccountList>任意積立金</AccountList>\r\n"
              "\t\t\t\t<ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t\t<TotalChangesItemsDuringPeriod>30000</TotalChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t</ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t<BalanceEndCurrentPeriod>30000</BalanceEndCurrentPeriod>\r\n"
              "\t\t\t</ChangesNetAssetsItem>\r\n"
              "\t\t\t<ChangesNetAssetsItem>\r\n"
              "\t\t\t\t<AccountList>繰越利益剰余金</AccountList>\r\n"
              "\t\t\t\t<ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t\t<TotalChangesItemsDuringPeriod>130000</TotalChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t\t<ChangesItem>\r\n"
              "\t\t\t\t\t\t<Reason>当期純利益</Reason>\r\n"
              "\t\t\t\t\t\t<Amount>130000</Amount>\r\n"
              "\t\t\t\t\t</ChangesItem>\r\n"
              "\t\t\t\t</ChangesItemsDuringPeriod>\r\n"
              "\t\t\t\t<BalanceEndCurrentPeriod>130000</BalanceEndCurrentPeriod>\r\n"
              "\t\t\t</ChangesNetAssetsItem>\r\n"
              "\t\t</StatementChangesNetAssets>\r\n");
}

TEST(ChangesNetAssets, RetainedEarningsWithoutANetIncomeAccountFails)
{
    Items items;
    items.Add(0x80281048, "繰越利益剰余金", Yen(130000), 3);
    ClOutPutXML out;
    out.accountItems = &items.list;
    Output file;
    // Retained earnings with a balance take their ChangesItem from the net-income account, so
    // without that account the section fails with 0.
    EXPECT_EQ(out.WriteChangesNetAssets(file.writer()), 0);
    // With nothing to show, the net income is not needed.
    Items quiet;
    quiet.Add(0x80281048, "繰越利益剰余金", 0, 3);
    out.accountItems = &quiet.list;
    Output second;
    EXPECT_EQ(out.WriteChangesNetAssets(second.writer()), 1);
}
