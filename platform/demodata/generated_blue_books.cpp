// A sole proprietor's blue books in generated data: the opening capital,
// the statement lines of the general and real-estate income with the chart's
// accounts attached to their rows, and the breakdowns the accounting screens
// would have saved for both incomes, their figures taken from the journal.
#include <ledgerheart/statement_records.h>
#include <ledgerheart/store/saved_blob_table.h>
#include <ledgerheart/store/statement_line_tables.h>

#include <algorithm>
#include <cstring>

#include "demodata_private.h"
#include "generator_private.h"

namespace demodata::detail {

namespace {

bool Contains(const std::vector<int64_t>& sorted, int64_t code)
{
    return std::binary_search(sorted.begin(), sorted.end(), code);
}

// Rows the chart's accounts go to, in turn: general expenses from tax and
// dues (row 8) to bad debts (row 24) and miscellaneous (31); real-estate
// expenses from tax and dues (5) to wages (11) and other expenses (17);
// balance-sheet rows of the general statement.
constexpr int64_t kGeneralExpenseRows[] = {8,  9,  10, 11, 12, 13, 14, 15, 16,
                                           17, 18, 19, 20, 21, 22, 23, 24, 31};
constexpr int64_t kRentExpenseRows[] = {5, 6, 7, 8, 9, 10, 11, 17};
// Farm expenses from tax and dues (row 8) to land improvement (25) and
// miscellaneous (30).
constexpr int64_t kFarmExpenseRows[] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                        18, 19, 20, 21, 22, 23, 24, 25, 30};
constexpr int64_t kAssetRows[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 15};
constexpr int64_t kLiabilityRows[] = {1, 2, 3, 4, 5, 6};
constexpr int64_t kDrawingsRow = 24, kContributionsRow = 22, kCapitalRow = 23;

template <size_t N>
int64_t RowInTurn(const int64_t (&rows)[N], size_t index)
{
    return rows[index % N];
}

void AttachAccounts(store::Connection& connection, const Chart& chart)
{
    store::Statement insert(connection, store::StatementLineAccountTable().InsertSql());
    auto attach = [&](int64_t sumType, int64_t statement, int64_t row, int64_t code) {
        store::StatementLineAccountTable().BindRow(insert, {kBlue, sumType, statement, row, code, 1});
        insert.Run();
    };
    size_t rentRevenues = 0;
    for (int64_t code : chart.revenues) {
        // Key money and renewal fees (row 2) beside every fourth rent account.
        if (Contains(chart.farmRevenues, code))
            attach(kFarm, store::kProfitAndLoss, 1, code);
        else if (Contains(chart.rentRevenues, code))
            attach(kRealEstate, store::kProfitAndLoss, rentRevenues++ % 4 == 3 ? 2 : 1, code);
        else
            attach(kGeneral, store::kProfitAndLoss, 1, code);
    }
    size_t general = 0, rent = 0, farm = 0;
    for (int64_t code : chart.expenses) {
        if (Contains(chart.farmExpenses, code))
            attach(kFarm, store::kProfitAndLoss, RowInTurn(kFarmExpenseRows, farm++), code);
        else if (Contains(chart.rentExpenses, code))
            attach(kRealEstate, store::kProfitAndLoss, RowInTurn(kRentExpenseRows, rent++), code);
        else
            attach(kGeneral, store::kProfitAndLoss, RowInTurn(kGeneralExpenseRows, general++), code);
    }
    for (size_t i = 0; i < chart.assets.size(); ++i)
        attach(kGeneral, store::kAssets, RowInTurn(kAssetRows, i), chart.assets[i]);
    for (size_t i = 0; i < chart.liabilities.size(); ++i)
        attach(kGeneral, store::kLiabilitiesAndCapital, RowInTurn(kLiabilityRows, i), chart.liabilities[i]);
    attach(kGeneral, store::kAssets, kDrawingsRow, kDrawings);
    attach(kGeneral, store::kLiabilitiesAndCapital, kContributionsRow, kContributions);
    attach(kGeneral, store::kLiabilitiesAndCapital, kCapitalRow, kCapital);
}

// A saved buffer filled field by field.
class Buffer {
public:
    explicit Buffer(size_t size) : bytes_(size, '\0') {}
    Buffer& Text(size_t offset, size_t width, const std::string& text)
    {
        bytes_.replace(offset, std::min(width - 1, text.size()), text, 0, std::min(width - 1, text.size()));
        return *this;
    }
    Buffer& I32(size_t offset, int64_t value) { return Put(offset, value, 4); }
    Buffer& U8(size_t offset, int64_t value) { return Put(offset, value, 1); }
    Buffer& Yen(size_t offset, int64_t yen) { return Put(offset, yen * kUnit, 8); }
    const std::string& bytes() const { return bytes_; }

private:
    Buffer& Put(size_t offset, int64_t value, size_t width)
    {
        PutLittleEndian(bytes_, offset, value, width);
        return *this;
    }
    std::string bytes_;
};

// A person row of the wage and family lists: name, age, months, wages, bonus
// and tax withheld, the name at `nameOffset`.
void Person(Buffer& buffer, size_t row, size_t nameOffset, const char* name, int64_t age, int64_t wages)
{
    buffer.Text(row + nameOffset, 41, name).I32(row + 48, age).I32(row + 52, 12).Yen(row + 56, wages);
    buffer.Yen(row + 64, wages / 6).Yen(row + 72, wages / 20);
}

// A row of address and name in two lines (at 6 and 47) and three amounts
// (at 88, 96 and 104), as the loan, interest and fee rows keep them.
void Counterpart(Buffer& buffer, size_t row, const char* upper, const char* lower, int64_t a, int64_t b,
                 int64_t c)
{
    buffer.Text(row + 6, 41, upper)
        .Text(row + 47, 41, lower)
        .Yen(row + 88, a)
        .Yen(row + 96, b)
        .Yen(row + 104, c);
}

void LandRent(Buffer& buffer, size_t row, const char* owner, const char* property, int64_t rent)
{
    buffer.Text(row, 41, owner).Text(row + 41, 41, "東京都中央区").Text(row + 82, 21, property);
    buffer.U8(row + 103, 1).Yen(row + 104, rent / 12).Yen(row + 112, rent).Yen(row + 120, rent);
}

// A customer or supplier slot: name, location, the year's amount.
void Counterparty(Buffer& buffer, size_t slot, const std::string& name, int64_t yen)
{
    buffer.Text(slot + 2, 21, name).Text(slot + 23, 41, "大阪府大阪市北区").Yen(slot + 64, yen);
}

std::vector<store::SavedBlobRow> GeneralBreakdowns(const BookTotals& totals)
{
    using ledgerheart::kIppanBufferSizes;
    std::vector<store::SavedBlobRow> saved;
    auto add = [&](int64_t sub, const Buffer& buffer) { saved.push_back({"ippan", sub, buffer.bytes()}); };
    Buffer first(kIppanBufferSizes[0]);
    first.Text(349, 64, "中央青色申告会").U8(521, 1);
    add(1, first);
    Buffer family(kIppanBufferSizes[1]);
    int64_t receivables = std::max<int64_t>(totals.sales / 12, 0);
    family.Yen(24, receivables).Yen(32, receivables * 55 / 1000).Yen(40, receivables * 55 / 1000);
    Person(family, 48, 0, "青木 花子", 52, 1800000);
    family.Text(48 + 41, 7, "妻");
    add(2, family);
    Buffer wages(kIppanBufferSizes[2]);
    Person(wages, 0, 7, "佐藤 一郎", 34, 3600000);
    Person(wages, 80, 7, "鈴木 次郎", 27, 2400000);
    wages.I32(400 + 48, 3).Yen(400 + 56, 2700000);  // the others line: three part-timers
    add(3, wages);
    Buffer interest(kIppanBufferSizes[3]);
    Counterpart(interest, 0, "東京都千代田区", "みどり銀行", 8000000, 120000, 120000);
    Counterpart(interest, 224, "東京都新宿区", "税理士 山本 太郎", 360000, 360000, 36750);
    add(4, interest);
    Buffer rent(kIppanBufferSizes[4]);
    LandRent(rent, 0, "株式会社 中央不動産", "店舗", 1440000);
    add(5, rent);
    Buffer matters(kIppanBufferSizes[5]);
    matters.Text(0, 961, "本年より店舗を移転しました。").Yen(963, totals.reducedSales / kUnit);
    matters.Yen(971, totals.reducedPurchases / kUnit);
    add(6, matters);
    // Four named customers and suppliers take 30, 20, 10 and 5 % of the year,
    // the rest are the others.
    Buffer trade(kIppanBufferSizes[6]);
    static const int64_t shares[] = {30, 20, 10, 5};
    for (size_t i = 0; i < 4; ++i) {
        Counterparty(trade, i * 72, "取引先" + std::to_string(i + 1), totals.sales / kUnit * shares[i] / 100);
        Counterparty(trade, 360 + i * 72, "仕入先" + std::to_string(i + 1),
                     totals.purchases / kUnit * shares[i] / 100);
        trade.Text(738 + i * 21, 21, "T" + std::to_string(1234567890123 + i));
        trade.Text(843 + i * 21, 21, "T" + std::to_string(9876543210123 + i));
    }
    trade.Yen(352, totals.sales / kUnit * 35 / 100).Yen(712, totals.purchases / kUnit * 35 / 100);
    trade.Yen(722, totals.reducedSales / kUnit).Yen(730, totals.reducedPurchases / kUnit);
    add(7, trade);
    return saved;
}

std::vector<store::SavedBlobRow> RealEstateBreakdowns(const BookTotals& totals, Random& random)
{
    using ledgerheart::kFudousanBufferSizes;
    using ledgerheart::kRentalRowSize;
    std::vector<store::SavedBlobRow> saved;
    auto add = [&](int64_t sub, const Buffer& buffer) { saved.push_back({"fudousan", sub, buffer.bytes()}); };
    Buffer first(kFudousanBufferSizes[0]);
    first.Yen(352, 240000);
    add(1, first);
    // The year's rents spread over three to seven tenants.
    size_t tenants = 3 + random() % 5;
    Buffer rentals(tenants * kRentalRowSize);
    int64_t yearly = std::max<int64_t>(totals.rents / kUnit / static_cast<int64_t>(tenants), 0);
    for (size_t i = 0; i < tenants; ++i) {
        size_t row = i * kRentalRowSize;
        std::string room = "みどりハイツ " + std::to_string(101 + i) + "号室";
        rentals.Text(row + 8, 41, "賃借人" + std::to_string(i + 1)).Text(row + 49, 41, room);
        rentals.Text(row + 90, 41, "東京都世田谷区").Text(row + 131, 11, "貸家").Text(row + 142, 22, "住宅");
        rentals.I32(row + 164, 20230401).I32(row + 168, 20250331).Yen(row + 172, 45);
        rentals.Yen(row + 180, yearly / 12).Yen(row + 188, yearly).Yen(row + 196, yearly / 12);
        rentals.Yen(row + 228, yearly / 6);
    }
    add(2, rentals);
    Buffer loans(kFudousanBufferSizes[2]);
    Counterpart(loans, 0, "東京都千代田区", "みどり銀行", 240000, 20000000, 240000);
    Counterpart(loans, 336, "東京都渋谷区", "管理会社 さくら", 120000, 120000, 0);
    add(3, loans);
    Buffer people(kFudousanBufferSizes[3]);
    Person(people, 0, 7, "管理人 田中 三郎", 66, 600000);
    people.I32(160, 1);
    Person(people, 168, 0, "青木 花子", 52, 600000);
    people.Text(168 + 41, 7, "妻");
    add(4, people);
    Buffer land(kFudousanBufferSizes[4]);
    LandRent(land, 0, "地主 高橋 四郎", "アパート敷地", 960000);
    add(5, land);
    Buffer matters(kFudousanBufferSizes[5]);
    matters.Text(0, 961, "外壁の塗装を行いました。");
    add(6, matters);
    Buffer repairs(kFudousanBufferSizes[6]);
    repairs.Text(5, 41, "東京都世田谷区").Text(46, 41, "株式会社 塗装工房").Text(87, 21, "外壁塗装");
    repairs.I32(108, 20240620).Yen(112, 880000).Yen(120, 880000);
    add(7, repairs);
    Buffer summary(kFudousanBufferSizes[7]);
    summary.I32(8, static_cast<int64_t>(tenants)).I32(52, 2);
    add(8, summary);
    return saved;
}

}  // namespace

void BookTotals::Add(const store::JournalLineRow& line, const Chart& chart)
{
    auto withTax = [](int64_t amount, int64_t tax) { return amount + tax; };
    for (bool debit : {true, false}) {
        int64_t code = debit ? line.debitCode : line.creditCode;
        int64_t value =
            debit ? withTax(line.debitAmount, line.debitTax) : withTax(line.creditAmount, line.creditTax);
        bool reduced = (debit ? line.debitReduced : line.creditReduced) != 0;
        // The farm's lines are no part of the general breakdowns.
        if (Contains(chart.farmRevenues, code) || Contains(chart.farmExpenses, code)) continue;
        if (Contains(chart.revenues, code)) {
            int64_t signedValue = debit ? -value : value;
            if (Contains(chart.rentRevenues, code)) {
                rents += signedValue;
            } else {
                sales += signedValue;
                if (reduced) reducedSales += signedValue;
            }
        } else if (Contains(chart.expenses, code) && !Contains(chart.rentExpenses, code)) {
            int64_t signedValue = debit ? value : -value;
            purchases += signedValue;
            if (reduced) reducedPurchases += signedValue;
        }
    }
}

void WriteBlueBooks(store::Connection& connection, const Chart& chart, const BookTotals& totals,
                    uint64_t seed)
{
    Random random(seed ^ 0x426C7565426F6F6BULL);
    // The owner brought five million yen of cash into the business.
    store::OpeningBalanceTable().Insert(connection, {chart.assets.front(), 0, 5000000 * kUnit, 0});
    store::OpeningBalanceTable().Insert(connection, {kCapital, 0, 0, 5000000 * kUnit});
    for (const auto& line : DefaultStatementLines()) store::StatementLineTable().Insert(connection, line);
    AttachAccounts(connection, chart);
    for (const auto& saved : GeneralBreakdowns(totals)) store::SavedBlobTable().Insert(connection, saved);
    for (const auto& saved : RealEstateBreakdowns(totals, random))
        store::SavedBlobTable().Insert(connection, saved);
}

}  // namespace demodata::detail
