// The default line definitions of the blue/white return statements: every
// line code the statement export writes, in the row order of the printed
// forms, with the subtotal and income rows as formulas and no accounts (a
// description attaches its own accounts to the rows).
#include <iterator>

#include "demodata_private.h"

namespace demodata::detail {

namespace {

using store::kAssets;
using store::kLiabilitiesAndCapital;
using store::kManufacturingCost;
using store::kProfitAndLoss;

// Builds the default statement-line rows from constant tables. Each Row table becomes one
// statement, with row numbers taken from the position in the table, not from the code. The one
// balance-sheet table gives the blue balance sheet for each of the three sum types: it picks a
// name column by sum type and adds an income row. Formulas add and subtract row numbers of the
// same statement, and a letter before a number reaches another statement: "+c26" is row 26 of the
// manufacturing cost, "+p43" row 43 of the profit and loss. DefaultStatementLines' order of calls
// is the order of the returned rows.
constexpr int64_t kWhite = 4;

// One row; rows are numbered from 1 in table order. A null name marks a
// free line (its name is the user's, empty here).
struct Row {
    int64_t code;
    const char* name;
    const char* formula;
    // monthly becomes the row's monthly source; only the blue general sales and purchase rows set
    // it.
    int64_t monthly;
};

constexpr int64_t kSales = store::kMonthlySales, kPurchases = store::kMonthlyPurchases;

// 43 rows in which row 4 is already code 150 and codes 134 and 139 are skipped. "+34+35+36" at
// code 138 therefore sums codes 135 to 137, and the last row, "+33+37-42", is code 133 plus code
// 138 minus code 144.
constexpr Row kBlueGeneralProfitAndLoss[] = {
    {101, "売上(収入)金額", "", kSales},
    {104, "期首商品(製品)棚卸高", "", 0},
    {105, "仕入金額(製品製造原価)", "+c26", kPurchases},
    {150, "小計", "+2+3", 0},
    {106, "期末商品(製品)棚卸高", "", 0},
    {107, "差引原価", "+4-5", 0},
    {151, "差引金額", "+1-6", 0},
    {108, "租税公課", "", 0},
    {109, "荷造運賃", "", 0},
    {110, "水道光熱費", "", 0},
    {111, "旅費交通費", "", 0},
    {112, "通信費", "", 0},
    {113, "広告宣伝費", "", 0},
    {114, "接待交際費", "", 0},
    {115, "損害保険料", "", 0},
    {116, "修繕費", "", 0},
    {117, "消耗品費", "", 0},
    {118, "減価償却費", "", 0},
    {119, "福利厚生費", "", 0},
    {120, "給料賃金", "", 0},
    {121, "外注工賃", "", 0},
    {122, "利子割引料", "", 0},
    {123, "地代家賃", "", 0},
    {124, "貸倒金", "", 0},
    {125, nullptr, "", 0},
    {126, nullptr, "", 0},
    {127, nullptr, "", 0},
    {128, nullptr, "", 0},
    {129, nullptr, "", 0},
    {130, nullptr, "", 0},
    {131, "雑費", "", 0},
    {132, "経費計", "+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+31", 0},
    {133, "差引金額", "+7-32", 0},
    {135, "貸倒引当金(繰戻額等)", "", 0},
    {136, nullptr, "", 0},
    {137, nullptr, "", 0},
    {138, "繰戻額等計", "+34+35+36", 0},
    {140, "専従者給与", "", 0},
    {141, "貸倒引当金(繰入額等)", "", 0},
    {142, nullptr, "", 0},
    {143, nullptr, "", 0},
    {144, "繰入額等計", "+38+39+40+41", 0},
    {145, "青色申告特別控除前の所得金額", "+33+37-42", 0},
};

// 26 rows coded 301 to 326 in order, so row n is code 300 + n; row 26, code 326, is what "+c26" in
// the blue general profit and loss reads.
constexpr Row kBlueManufacturingCost[] = {
    {301, "期首原材料棚卸高", "", 0},
    {302, "原材料仕入高", "", 0},
    {303, "小計", "+1+2", 0},
    {304, "期末原材料棚卸高", "", 0},
    {305, "差引原材料費", "+3-4", 0},
    {306, "労務費", "", 0},
    {307, "外注工賃", "", 0},
    {308, "電力費", "", 0},
    {309, "水道光熱費", "", 0},
    {310, "修繕費", "", 0},
    {311, "減価償却費", "", 0},
    {312, nullptr, "", 0},
    {313, nullptr, "", 0},
    {314, nullptr, "", 0},
    {315, nullptr, "", 0},
    {316, nullptr, "", 0},
    {317, nullptr, "", 0},
    {318, nullptr, "", 0},
    {319, nullptr, "", 0},
    {320, "雑費", "", 0},
    {321, "製造経費計", "+7+8+9+10+11+12+13+14+15+16+17+18+19+20", 0},
    {322, "総製造費", "+5+6+21", 0},
    {323, "期首半製品・仕掛品棚卸高", "", 0},
    {324, "小計", "+22+23", 0},
    {325, "期末半製品・仕掛品棚卸高", "", 0},
    {326, "製品製造原価", "+24-25", 0},
};

// Codes 101 to 121 in order; row 21, code 121, is the income that "+p21" in the real-estate
// balance sheet reads.
constexpr Row kBlueRealEstateProfitAndLoss[] = {
    {101, "賃貸料", "", 0},
    {102, "礼金・権利金・更新料", "", 0},
    {103, nullptr, "", 0},
    {104, "収入金額計", "+1+2+3", 0},
    {105, "租税公課", "", 0},
    {106, "損害保険料", "", 0},
    {107, "修繕費", "", 0},
    {108, "減価償却費", "", 0},
    {109, "借入金利子", "", 0},
    {110, "地代家賃", "", 0},
    {111, "給料賃金", "", 0},
    {112, nullptr, "", 0},
    {113, nullptr, "", 0},
    {114, nullptr, "", 0},
    {115, nullptr, "", 0},
    {116, nullptr, "", 0},
    {117, "その他の経費", "", 0},
    {118, "必要経費計", "+5+6+7+8+9+10+11+12+13+14+15+16+17", 0},
    {119, "差引金額", "+4-18", 0},
    {120, "専従者給与", "", 0},
    {121, "青色申告特別控除前の所得金額", "+19-20", 0},
};

// Row 7, "+4-5+6", takes the opening farm-produce stock off and adds the closing one; row 46, code
// 146, is the income "+p46" reads.
constexpr Row kBlueFarmProfitAndLoss[] = {
    {101, "販売金額", "", 0},
    {102, "家事・事業消費金額", "", 0},
    {103, "雑収入", "", 0},
    {104, "小計", "+1+2+3", 0},
    {105, "農産物の棚卸高(期首)", "", 0},
    {106, "農産物の棚卸高(期末)", "", 0},
    {107, "収入金額計", "+4-5+6", 0},
    {108, "租税公課", "", 0},
    {109, "種苗費", "", 0},
    {110, "素畜費", "", 0},
    {111, "肥料費", "", 0},
    {112, "飼料費", "", 0},
    {113, "農具費", "", 0},
    {114, "農薬・衛生費", "", 0},
    {115, "諸材料費", "", 0},
    {116, "修繕費", "", 0},
    {117, "動力光熱費", "", 0},
    {118, "作業用衣料費", "", 0},
    {119, "農業共済掛金", "", 0},
    {120, "減価償却費", "", 0},
    {121, "荷造運賃手数料", "", 0},
    {122, "雇人費", "", 0},
    {123, "利子割引料", "", 0},
    {124, "地代・賃借料", "", 0},
    {125, "土地改良費", "", 0},
    {126, nullptr, "", 0},
    {127, nullptr, "", 0},
    {128, nullptr, "", 0},
    {129, nullptr, "", 0},
    {130, "雑費", "", 0},
    {131, "小計", "+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30", 0},
    {132, "農産物以外の棚卸高(期首)", "", 0},
    {133, "農産物以外の棚卸高(期末)", "", 0},
    {134, "経費から差し引く果樹牛馬等の育成費用", "", 0},
    {135, "経費計", "+31+32-33-34", 0},
    {136, "差引金額", "+7-35", 0},
    {137, "貸倒引当金(繰戻額等)", "", 0},
    {138, nullptr, "", 0},
    {139, nullptr, "", 0},
    {140, "繰戻額等計", "+37+38+39", 0},
    {141, "専従者給与", "", 0},
    {142, "貸倒引当金(繰入額等)", "", 0},
    {143, nullptr, "", 0},
    {144, nullptr, "", 0},
    {145, "繰入額等計", "+41+42+43+44", 0},
    {146, "青色申告特別控除前の所得金額", "+36+40-45", 0},
};

// The white statements: row 37 (general) and row 19 (real estate) are the
// deduction for family employees, which the export finds as code 998.
constexpr Row kWhiteGeneralProfitAndLoss[] = {
    {1, "売上(収入)金額", "", 0},
    {2, "家事消費", "", 0},
    {3, "その他の収入", "", 0},
    {4, "収入金額計", "+1+2+3", 0},
    {5, "期首商品(製品)棚卸高", "", 0},
    {6, "仕入金額", "", 0},
    {7, "小計", "+5+6", 0},
    {8, "期末商品(製品)棚卸高", "", 0},
    {9, "差引原価", "+7-8", 0},
    {10, "差引金額", "+4-9", 0},
    {11, "給料賃金", "", 0},
    {12, "外注工賃", "", 0},
    {13, "減価償却費", "", 0},
    {14, "貸倒金", "", 0},
    {15, "地代家賃", "", 0},
    {16, "利子割引料", "", 0},
    {17, "その他の経費", "+18+19+20+21+22+23+24+25+26+27+28+29+30+31+32+33+34", 0},
    {21, "租税公課", "", 0},
    {22, "荷造運賃", "", 0},
    {23, "水道光熱費", "", 0},
    {24, "旅費交通費", "", 0},
    {25, "通信費", "", 0},
    {26, "広告宣伝費", "", 0},
    {27, "接待交際費", "", 0},
    {28, "損害保険料", "", 0},
    {29, "修繕費", "", 0},
    {30, "消耗品費", "", 0},
    {31, "福利厚生費", "", 0},
    {32, nullptr, "", 0},
    {33, nullptr, "", 0},
    {34, nullptr, "", 0},
    {35, nullptr, "", 0},
    {36, nullptr, "", 0},
    {37, "雑費", "", 0},
    {18, "経費計", "+11+12+13+14+15+16+17", 0},
    {19, "専従者控除前の所得金額", "+10-35", 0},
    {998, "専従者控除", "", 0},
    {20, "所得金額", "+36-37", 0},
};

// Codes 21 to 25 sit at rows 12 to 16 and are summed by code 11. Code 12 at row 17 sums rows 6 to
// 11, and code 13 at row 18 subtracts it from row 4. Code 15 at row 20 takes code 998, at row 19,
// off code 13.
constexpr Row kWhiteRealEstateProfitAndLoss[] = {
    {1, "賃貸料", "", 0},
    {2, "礼金・権利金・更新料", "", 0},
    {3, "名義書換料・その他", "", 0},
    {4, "収入金額計", "+1+2+3", 0},
    {5, "必要経費", "", 0},
    {6, "給料賃金", "", 0},
    {7, "減価償却費", "", 0},
    {8, "貸倒金", "", 0},
    {9, "地代家賃", "", 0},
    {10, "借入金利子", "", 0},
    {11, "その他の経費", "+12+13+14+15+16", 0},
    {21, "租税公課", "", 0},
    {22, "損害保険料", "", 0},
    {23, "修繕費", "", 0},
    {24, nullptr, "", 0},
    {25, "雑費", "", 0},
    {12, "必要経費計", "+6+7+8+9+10+11", 0},
    {13, "差引金額", "+4-17", 0},
    {998, "専従者控除", "", 0},
    {15, "所得金額", "+18-19", 0},
};

// The income rows sit where the export looks for them.
static_assert(std::size(kBlueGeneralProfitAndLoss) == 43 && kBlueGeneralProfitAndLoss[42].code == 145);
// Row counts of 21 and 46 put codes 121 and 146 last, the rows "+p21" and "+p46" reach.
static_assert(std::size(kBlueRealEstateProfitAndLoss) == 21 && std::size(kBlueFarmProfitAndLoss) == 46);
// Index 36 is row 37 and index 18 is row 19, where code 998 must sit.
static_assert(kWhiteGeneralProfitAndLoss[36].code == 998 && kWhiteRealEstateProfitAndLoss[18].code == 998);

// Balance sheets: codes 201-224 are the asset rows 1-24, 225-247 the
// liability and capital rows 1-23; row 24 of the liabilities is the income
// before the blue-return deduction (code 999), taken from the profit and
// loss. Names per code for general, real estate and farm; null = free line.
struct BalanceName {
    // AddBalanceSheet indexes this by sumType, so the general, real-estate and farm sum types must
    // be 0, 1 and 2 for the right column to be taken.
    const char* names[3];
};

// Entry i is code 201 + i: entries 0 to 23 are the asset rows, 24 to 46 the liability and capital
// rows. A null in one column frees that row for that sum type only; entry 16, for example, is free
// for general but named for real estate and farm.
constexpr BalanceName kBalanceSheet[] = {
    {{"現金", "現金", "現金"}},
    {{"当座預金", "普通預金", "普通預金"}},
    {{"定期預金", "定期預金", "定期預金"}},
    {{"その他の預金", "その他の預金", "その他の預金"}},
    {{"受取手形", "受取手形", "売掛金"}},
    {{"売掛金", "未収賃貸料", "未収金"}},
    {{"有価証券", "未収金", "有価証券"}},
    {{"棚卸資産", "有価証券", "農産物等"}},
    {{"前払金", "前払金", "未収穫農産物等"}},
    {{"貸付金", "貸付金", "未成熟の果樹"}},
    {{"建物", "建物", "肥料その他の貯蔵品"}},
    {{"建物附属設備", "建物附属設備", "前払金"}},
    {{"機械装置", "構築物", "貸付金"}},
    {{"車両運搬具", "船舶", "建物・構築物"}},
    {{"工具器具備品", "工具器具備品", "農機具等"}},
    {{"土地", "土地", "果樹・牛馬等"}},
    {{nullptr, "借地権", "土地"}},
    {{nullptr, "公共施設負担金", "土地改良事業受益者負担金"}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{"事業主貸", "事業主貸", "事業主貸"}},
    {{"支払手形", "借入金", "買掛金"}},
    {{"買掛金", "未払金", "借入金"}},
    {{"借入金", "保証金・敷金", "未払金"}},
    {{"未払金", nullptr, "前受金"}},
    {{"前受金", nullptr, "預り金"}},
    {{"預り金", nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{"貸倒引当金", nullptr, "貸倒引当金"}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr}},
    {{"事業主借", "事業主借", "事業主借"}},
    {{"元入金", "元入金", "元入金"}},
};
// 47 = 24 asset rows + 23 liability and capital rows; the 24th liability row is added separately.
static_assert(std::size(kBalanceSheet) == 47);

store::StatementLineRow StatementLine(int64_t returnType, int64_t sumType, int64_t statement, int64_t rowNo,
                                      int64_t code, const char* name, const char* formula, int64_t monthly)
{
    store::StatementLineRow line;
    line.returnType = returnType;
    line.sumType = sumType;
    line.statement = statement;
    line.rowNo = rowNo;
    line.lineCode = code;
    // A null name becomes an empty name with freeName 1, leaving the row's name to the user.
    line.name = name != nullptr ? name : "";
    line.freeName = name == nullptr ? 1 : 0;
    line.formula = formula;
    line.monthlySource = monthly;
    return line;
}

template <size_t N>
void AddRows(std::vector<store::StatementLineRow>& lines, int64_t returnType, int64_t sumType,
             int64_t statement, const Row (&rows)[N])
{
    // Row numbers follow the table position, i + 1, whatever the code.
    for (size_t i = 0; i < N; ++i)
        lines.push_back(StatementLine(returnType, sumType, statement, static_cast<int64_t>(i) + 1,
                                      rows[i].code, rows[i].name, rows[i].formula, rows[i].monthly));
}

void AddBalanceSheet(std::vector<store::StatementLineRow>& lines, int64_t sumType, const char* income)
{
    for (size_t i = 0; i < std::size(kBalanceSheet); ++i) {
        // Worked through: entry 23 is code 224, asset row 24; entry 24 is code 225, liabilities
        // row 1; entry 46 is code 247, liabilities row 23.
        int64_t code = 201 + static_cast<int64_t>(i);
        bool asset = code <= 224;
        lines.push_back(StatementLine(kBlue, sumType, asset ? kAssets : kLiabilitiesAndCapital,
                                      asset ? code - 200 : code - 224, code, kBalanceSheet[i].names[sumType],
                                      "", 0));
    }
    // After the loop, the income row is added as liabilities row 24 with code 999 and the formula
    // passed in, which points at the profit-and-loss income row.
    lines.push_back(StatementLine(kBlue, sumType, kLiabilitiesAndCapital, 24, 999,
                                  "青色申告特別控除前の所得金額", income, 0));
}

}  // namespace

// The nine tables, in this order, give 338 rows: 43, 48, 26, 21, 48, 46, 48, 38 and 20. The
// manufacturing cost exists only for blue general, and the white returns get no balance sheet.
std::vector<store::StatementLineRow> DefaultStatementLines()
{
    std::vector<store::StatementLineRow> lines;
    AddRows(lines, kBlue, kGeneral, kProfitAndLoss, kBlueGeneralProfitAndLoss);
    AddBalanceSheet(lines, kGeneral, "+p43");
    AddRows(lines, kBlue, kGeneral, kManufacturingCost, kBlueManufacturingCost);
    AddRows(lines, kBlue, kRealEstate, kProfitAndLoss, kBlueRealEstateProfitAndLoss);
    AddBalanceSheet(lines, kRealEstate, "+p21");
    AddRows(lines, kBlue, kFarm, kProfitAndLoss, kBlueFarmProfitAndLoss);
    AddBalanceSheet(lines, kFarm, "+p46");
    AddRows(lines, kWhite, kGeneral, kProfitAndLoss, kWhiteGeneralProfitAndLoss);
    AddRows(lines, kWhite, kRealEstate, kProfitAndLoss, kWhiteRealEstateProfitAndLoss);
    return lines;
}

}  // namespace demodata::detail
