// The balance sheet, the income statement and the schedule of cost of goods
// manufactured: section headers, their accounts and total lines, picked by
// account nature, written in the order of a table per statement.
#include <initializer_list>

#include "out_put_xml.h"

namespace corptax {

namespace {

enum class Op {
    Plain,         // start tag without attributes
    Header,        // start tag labelled by the first item of the nature
    Items,         // the accounts holding every bit of the mask
    End,           // end tag
    Total,         // total line of the first item of the nature
    Unclassified,  // fixed assets without a sub-section (value: warn flag)
    IncomeTaxes,   // the tax lines below income before taxes
};

// The meaning of value depends on op: the mask for Items, an exact nature for Header and Total,
// and the warn flag for Unclassified. It is unused for Plain, End and IncomeTaxes. name is nullptr
// for the steps that write no tag of their own.
struct Step {
    Op op;
    uint32_t value;
    const char* name;
    int depth;
};

// Runs one statement's table in order and turns each step into a call on out or the writer. It
// returns 1 only when every step wrote.
int WriteSteps(ClOutPutXML& out, ClXmlWriter* writer, std::initializer_list<Step> steps)
{
    if (writer == nullptr) return 0;
    for (const Step& step : steps) {
        int ok = 0;
        // The switch has no default, so an Op not listed here leaves ok at 0 and fails the table.
        switch (step.op) {
            case Op::Plain:
                ok = writer->StartElement(step.name, step.depth);
                break;
            case Op::Header:
                ok = out.WriteSectionHeader(writer, step.value, step.name, step.depth);
                break;
            case Op::Items:
                ok = out.WriteItems(writer, step.value, step.depth);
                break;
            case Op::End:
                ok = writer->EndElement(step.name, step.depth);
                break;
            case Op::Total:
                ok = out.WriteTotalLine(writer, step.value, step.name, step.depth);
                break;
            case Op::Unclassified:
                ok = out.WriteUnclassifiedFixedAssets(writer, step.depth, static_cast<int>(step.value));
                break;
            case Op::IncomeTaxes:
                ok = out.WriteIncomeTaxItems(writer, step.depth);
                break;
        }
        // The first failing step ends the table with 0, and the tags it opened stay unclosed. The
        // failure propagates up through WriteReport's DATA chain.
        if (ok == 0) return 0;
    }
    return 1;
}

}  // namespace

int ClOutPutXML::WriteBalanceSheet(ClXmlWriter* writer)
{
    // BalanceSheet sits at depth 2 under DATA at depth 1, and each Header/End pair shares a name
    // and depth. A Header whose nature no item has exactly still opens its tag, without Label or
    // Amount. Items picks the kind 0 or 3 accounts holding all mask bits: 0x80848000 & 0x80880000
    // is 0x80800000, so such a nature is left out of the first Items line. Only the first
    // Unclassified step carries 1. WriteUnclassifiedFixedAssets returns 1 at once for any other
    // value, so those accounts appear only under property, plant and equipment.
    return WriteSteps(*this, writer,
                      {
                          {Op::Plain, 0, "BalanceSheet", 2},
                          {Op::Header, 0x80800000, "Assets", 3},
                          {Op::Header, 0x80880000, "CurrentAssets", 4},
                          {Op::Items, 0x80880000, nullptr, 5},
                          {Op::End, 0, "CurrentAssets", 4},
                          {Op::Header, 0x80840000, "NoncurrentAssets", 4},
                          {Op::Header, 0x80848000, "PropertyPlantAndEquipment", 5},
                          {Op::Items, 0x80848000, nullptr, 6},
                          {Op::Unclassified, 1, nullptr, 6},
                          {Op::End, 0, "PropertyPlantAndEquipment", 5},
                          {Op::Header, 0x80844000, "IntangibleAssets", 5},
                          {Op::Items, 0x80844000, nullptr, 6},
                          {Op::Unclassified, 0, nullptr, 6},
                          {Op::End, 0, "IntangibleAssets", 5},
                          {Op::Header, 0x80842000, "InvestmentsAndOtherAssets", 5},
                          {Op::Items, 0x80842000, nullptr, 6},
                          {Op::Unclassified, 0, nullptr, 6},
                          {Op::End, 0, "InvestmentsAndOtherAssets", 5},
                          {Op::End, 0, "NoncurrentAssets", 4},
                          {Op::Header, 0x80820000, "DeferredAssets", 4},
                          {Op::Items, 0x80820000, nullptr, 5},
                          {Op::End, 0, "DeferredAssets", 4},
                          {Op::End, 0, "Assets", 3},
                          {Op::Header, 0x80400000, "Liabilities", 3},
                          {Op::Header, 0x80480000, "CurrentLiabilities", 4},
                          {Op::Items, 0x80480000, nullptr, 5},
                          {Op::End, 0, "CurrentLiabilities", 4},
                          {Op::Header, 0x80440000, "NoncurrentLiabilities", 4},
                          {Op::Items, 0x80440000, nullptr, 5},
                          {Op::End, 0, "NoncurrentLiabilities", 4},
                          {Op::End, 0, "Liabilities", 3},
                          {Op::Header, 0x80200000, "NetAssets", 3},
                          {Op::Items, 0x80200000, nullptr, 4},
                          {Op::End, 0, "NetAssets", 3},
                          {Op::End, 0, "BalanceSheet", 2},
                      });
}

int ClOutPutXML::WriteIncomeStatement(ClXmlWriter* writer)
{
    // Total lines stand between sections at depth 3. When no item has the total's exact nature,
    // WriteTotalLine returns 1 and writes nothing, so the statement goes on. IncomeTaxes is opened
    // with a plain tag. WriteIncomeTaxItems then writes the 0x40200000 accounts except 0x40200080,
    // 0x40200020 and 0x40200010. The first of these is the IncomeBeforeIncomeTaxes total just
    // written.
    return WriteSteps(*this, writer,
                      {
                          {Op::Plain, 0, "IncomeStatement", 2},
                          {Op::Header, 0x40888000, "NetSales", 3},
                          {Op::Items, 0x40888000, nullptr, 4},
                          {Op::End, 0, "NetSales", 3},
                          {Op::Header, 0x40884000, "CostOfSales", 3},
                          {Op::Items, 0x40884000, nullptr, 4},
                          {Op::End, 0, "CostOfSales", 3},
                          {Op::Total, 0x40880008, "GrossProfit", 3},
                          {Op::Header, 0x40882000, "SellingGeneralAndAdministrativeExpenses", 3},
                          {Op::Items, 0x40882000, nullptr, 4},
                          {Op::End, 0, "SellingGeneralAndAdministrativeExpenses", 3},
                          {Op::Total, 0x40880000, "OperatingIncome", 3},
                          {Op::Header, 0x40848000, "NonOperatingIncome", 3},
                          {Op::Items, 0x40848000, nullptr, 4},
                          {Op::End, 0, "NonOperatingIncome", 3},
                          {Op::Header, 0x40844000, "NonOperatingExpenses", 3},
                          {Op::Items, 0x40844000, nullptr, 4},
                          {Op::End, 0, "NonOperatingExpenses", 3},
                          {Op::Total, 0x40800000, "OrdinaryIncome", 3},
                          {Op::Header, 0x40480000, "ExtraordinaryIncome", 3},
                          {Op::Items, 0x40480000, nullptr, 4},
                          {Op::End, 0, "ExtraordinaryIncome", 3},
                          {Op::Header, 0x40440000, "ExtraordinaryLoss", 3},
                          {Op::Items, 0x40440000, nullptr, 4},
                          {Op::End, 0, "ExtraordinaryLoss", 3},
                          {Op::Total, 0x40200080, "IncomeBeforeIncomeTaxes", 3},
                          {Op::Plain, 0, "IncomeTaxes", 3},
                          {Op::IncomeTaxes, 0, nullptr, 4},
                          {Op::End, 0, "IncomeTaxes", 3},
                          {Op::Total, 0x40200040, "NetIncome", 3},
                          {Op::End, 0, "IncomeStatement", 2},
                      });
}

int ClOutPutXML::WriteCostReport(ClXmlWriter* writer)
{
    // This nature is looked up by exact match. It decides whether the SubcontractCost section is
    // written at all.
    constexpr uint32_t kSubcontract = 0x20040000;
    // The schedule is split into three tables so the SubcontractCost section can sit between
    // LaborCost and OverheadExpenses or be absent. The tag opened here is closed only by the last
    // table.
    int ok = WriteSteps(*this, writer,
                        {
                            {Op::Plain, 0, "ScheduleCostGoodsManufactured", 2},
                            {Op::Header, 0x20800000, "MaterialCost", 3},
                            {Op::Items, 0x20800000, nullptr, 4},
                            {Op::End, 0, "MaterialCost", 3},
                            {Op::Header, 0x20400000, "LaborCost", 3},
                            {Op::Items, 0x20400000, nullptr, 4},
                            {Op::End, 0, "LaborCost", 3},
                        });
    // FindItemByNature matches exactly and ignores kind. An item of this nature of any kind
    // therefore brings in the section, even if Items then writes no line.
    if (ok && FindItemByNature(kSubcontract, nullptr) == 1)
        ok = WriteSteps(*this, writer,
                        {
                            {Op::Header, kSubcontract, "SubcontractCost", 3},
                            {Op::Items, kSubcontract, nullptr, 4},
                            {Op::End, 0, "SubcontractCost", 3},
                        });
    // The && stops at a failed earlier table, so a partial schedule is never followed by more
    // tags. A skipped subcontract section leaves ok at 1.
    return ok && WriteSteps(*this, writer,
                            {
                                {Op::Header, 0x20200000, "OverheadExpenses", 3},
                                {Op::Items, 0x20200000, nullptr, 4},
                                {Op::End, 0, "OverheadExpenses", 3},
                                {Op::Total, 0x20080000, "TotalProductionCostUtilized", 3},
                                {Op::Header, 0x20108000, "WorkProcessBeginningInventories", 3},
                                {Op::Items, 0x20108000, nullptr, 4},
                                {Op::End, 0, "WorkProcessBeginningInventories", 3},
                                {Op::Total, 0x20100008, "SubtotalScheduleCostGoodsManufactured", 3},
                                {Op::Header, 0x20102000, "WorkProcessClosingInventories", 3},
                                {Op::Items, 0x20102000, nullptr, 4},
                                {Op::End, 0, "WorkProcessClosingInventories", 3},
                                {Op::Total, 0x40884200, "CostFinishedGoods", 3},
                                {Op::End, 0, "ScheduleCostGoodsManufactured", 2},
                            });
}

const char* ClOutPutXML::CategoryName(uint32_t nature)
{
    struct Rule {
        uint32_t mask;
        const char* name;
    };
    // Rules are tried in order, so the more specific masks sit before the wider ones holding a
    // subset of their bits. Nature 0x80800008 fails 0x80880000, 0x80840000 and 0x80820000 and
    // matches 0x80800008. Nature 0x40880008 fails 0x40888000, 0x40884000 and 0x40882000 and stops
    // at 0x40880000.
    static const Rule kRules[] = {
        {0x80880000, "流動資産"},         {0x80840000, "固定資産"},   {0x80820000, "繰延資産"},
        {0x80800008, "流動資産"},         {0x80800000, "資産の部"},   {0x80480000, "流動負債"},
        {0x80440000, "固定負債"},         {0x80400000, "負債の部"},   {0x80280000, "株主資本"},
        {0x80240000, "評価･換算差額等"},  {0x80220000, "新株予約権"}, {0x80200000, "純資産の部"},
        {0x80100000, "負債・純資産合計"}, {0x80000000, "貸借対照表"}, {0x40888000, "売上高"},
        {0x40884000, "売上原価"},         {0x40882000, "販管費"},     {0x40880000, "営業損益"},
        {0x40848000, "営業外収益"},       {0x40844000, "営業外費用"}, {0x40840000, "営業外損益"},
        {0x40480000, "特別利益"},         {0x40440000, "特別損失"},   {0x40800000, "経常損益"},
        {0x40400000, "特別損益"},         {0x40200000, "差引損益"},   {0x40000000, "損益計算書"},
        {0x20800000, "材料費"},           {0x20400000, "労務費"},     {0x20200000, "製造経費"},
        {0x20100000, "仕掛品"},           {0x20080000, "製造原価"},   {0x20000000, "製造原価報告書"},
        {0x10000000, "特別勘定"},         {0x08000000, "集計対象外"},
    };
    // A rule fits when the nature holds every bit of its mask, and the first fit wins.
    for (const Rule& rule : kRules)
        if ((nature & rule.mask) == rule.mask) return rule.name;
    // No mask is zero, so nature 0, or any nature no rule fits, gets an empty name.
    return "";
}

}  // namespace corptax
