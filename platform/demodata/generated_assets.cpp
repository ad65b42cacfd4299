// The fixed-asset register of generated books: every 20 assets run through
// one plan of kinds and depreciation methods, with costs, dates and lives
// drawn from the seed and the year's figures worked out consistently (the
// core stores them as entered and computes nothing).
#include <ledgerheart/asset_records.h>
#include <ledgerheart/store/asset_tables.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "demodata_private.h"
#include "generator_private.h"

namespace demodata::detail {

namespace {

// When an asset was acquired: in the fiscal year, or within a range of years.
// Recent: in the eleven years before or (one in five) this year; Earlier:
// in the eleven years before only.
enum class Acquired { ThisYear, Before2007, From2008To2011, Recent, Earlier, AnyTime };

// One entry of the twenty-asset plan. Write picks it by index % 20 and draws the asset's cost,
// life and acquisition date within the limits it sets.
struct Slot {
    int32_t kind;
    DepreciationMethod method;
    // Write picks one of the three with random_() % 3. Repeating a value, as in {6, 6, 4}, makes
    // that life twice as likely.
    int16_t lives[3];  // drawn from these
    const char* name;
    const char* quantity;
    // Draw picks whole thousands inclusively and Write multiplies by 1000, so {100, 299} gives
    // 100,000 to 299,000 yen.
    int64_t minThousands, maxThousands;  // cost range in thousands of yen
    Acquired acquired;
};

// The plan of 20 assets. Slot 6 is sold and slot 16 retired in the year
// (10 % disposed of), slot 14 inherited in the year (5 %); slot 17 is an old
// asset in its last equal depreciation; slot 19 a capital expenditure; slots
// 8 and 18, every tenth asset, are lump-sum assets with breakdowns.
constexpr Slot kPlan[20] = {
    {1, kMethodStraight, {22, 34, 47}, "事務所建物", "1棟", 10000, 60000, Acquired::Recent},
    {5, kMethodDeclining200, {4, 5, 6}, "複合機", "1台", 300, 2000, Acquired::Recent},
    {4, kMethodDeclining200, {6, 6, 4}, "営業車", "1台", 1000, 4000, Acquired::Recent},
    {3, kMethodDeclining200, {10, 10, 9}, "加工機械", "1式", 1000, 10000, Acquired::Recent},
    {5, kMethodStraight, {5, 6, 8}, "応接セット", "1式", 200, 1000, Acquired::Recent},
    {2, kMethodStraight, {15, 20, 10}, "駐車場舗装", "1式", 1000, 5000, Acquired::Recent},
    {1, kMethodStraight, {24, 34, 38}, "倉庫", "1棟", 5000, 30000, Acquired::Recent},
    {5, kMethodSmallAmount, {0, 0, 0}, "タブレット", "1台", 100, 299, Acquired::ThisYear},
    {10, kMethodLumpSum, {3, 3, 3}, "パソコン一式", "3台", 100, 199, Acquired::ThisYear},
    {5, kMethodDeclining250, {5, 6, 8}, "測定器", "1台", 300, 3000, Acquired::From2008To2011},
    {4, kMethodOldDeclining, {6, 6, 4}, "旧営業車", "1台", 1000, 3000, Acquired::Before2007},
    {1, kMethodOldStraight, {30, 38, 47}, "旧社屋", "1棟", 20000, 80000, Acquired::Before2007},
    {11, kMethodStraight, {0, 0, 0}, "土地", "200m2", 5000, 50000, Acquired::AnyTime},
    {9, kMethodEqual, {5, 5, 5}, "開業費", "1式", 300, 1000, Acquired::Recent},
    {5, kMethodDeclining200, {5, 6, 8}, "事務機器", "2台", 300, 1500, Acquired::Earlier},
    {6, kMethodStraight, {5, 5, 3}, "ソフトウエア", "1式", 500, 3000, Acquired::Recent},
    {3, kMethodDeclining200, {10, 12, 9}, "包装機", "1台", 1000, 8000, Acquired::Recent},
    {4, kMethodOldDeclining, {6, 4, 6}, "旧トラック", "1台", 1500, 4000, Acquired::Before2007},
    {10, kMethodLumpSum, {3, 3, 3}, "事務用品一式", "4点", 100, 199, Acquired::ThisYear},
    {1, kMethodStraight, {22, 34, 47}, "店舗改装", "1式", 2000, 10000, Acquired::Recent},
};
// These are compared with index % 20, so the special treatment falls on every twentieth asset:
// assets 7, 27, 47 and so on for kSold.
constexpr int kSold = 6, kRetired = 16, kInherited = 14, kLastEqual = 17, kCapitalExpenditure = 19;

struct KindName {
    int32_t code;
    const char* name;
    int16_t method;  // 1 declining, 2 straight, 4 lump sum
};
// Written once per data set by WriteKinds; the codes are the ones kPlan's slots use as kind.
constexpr KindName kKinds[] = {
    {1, "建物", 2},       {2, "構築物", 2},        {3, "機械装置", 1},
    {4, "車両運搬具", 1}, {5, "工具器具備品", 1},  {6, "ソフトウエア", 2},
    {9, "繰延資産", 2},   {10, "一括償却資産", 4}, {11, "土地", 2},
};

struct Date {
    int32_t year, month, day;
    // Packs the date as YYYYMMDD, for example {2024, 4, 1} -> 20240401, so it compares directly
    // with dataSet.fiscalFirstDay.
    int32_t value() const { return year * 10000 + month * 100 + day; }
};

// The rate in thousandths a method uses for a useful life.
int32_t RateOf(DepreciationMethod method, int16_t life)
{
    // A zero life (small-amount and land slots) gives rate 0 and avoids dividing by zero.
    if (life <= 0) return 0;
    switch (method) {
        case kMethodOldDeclining:
            // Old declining-balance: the rate that leaves 10 % after `life` years. For life 6, 1 -
            // 0.1^(1/6) ≈ 0.3187, which gives 319.
            return static_cast<int32_t>(std::lround(1000 * (1 - std::pow(0.1, 1.0 / life))));
        case kMethodDeclining250:
            // Integer division truncates: life 8 gives 2500 / 8 = 312.
            return 2500 / life;
        case kMethodDeclining200:
            return 2000 / life;
        default:
            // For life 22, (1000 + 21) / 22 = 46, where plain division would give 45.
            return (1000 + life - 1) / life;  // straight-line rates are rounded up
    }
}

bool IsDeclining(DepreciationMethod method)
{
    return method == kMethodOldDeclining || method == kMethodDeclining250 || method == kMethodDeclining200;
}

void CopyText(char* field, size_t size, const std::string& text)
{
    // Copies at most size - 1 bytes and writes no terminator. The last byte stays zero only
    // because every caller passes a value-initialized record.
    std::memcpy(field, text.data(), std::min(size - 1, text.size()));
}

class AssetWriter {
public:
    // Keeps references to the connection and the data-set row, so the writer must not outlive
    // either. first_ is the first day of the fiscal year's first month: fiscalFirstDay 20240401
    // gives {2024, 4, 1}. The random stream is seeded from `seed`, so one seed reproduces the same
    // register.
    AssetWriter(store::Connection& connection, const store::DataSetRow& dataSet, uint64_t seed)
        : connection_(connection),
          dataSet_(dataSet),
          random_(seed ^ 0x4173736574730000ULL),
          assets_(connection, store::FixedAssetTable().InsertSql()),
          years_(connection, store::AssetYearTable().InsertSql()),
          breakdowns_(connection, store::AssetBreakdownTable().InsertSql()),
          individual_(dataSet.kind == 3 || dataSet.kind == 4),
          first_{static_cast<int32_t>(dataSet.fiscalFirstDay / 10000),
                 static_cast<int32_t>(dataSet.fiscalFirstDay / 100 % 100), 1}
    {
    }

    void WriteKinds()
    {
        for (const auto& kind : kKinds) {
            StSHISANKUBUNINFO record{};
            record.kindCode = kind.code;
            CopyText(record.name, sizeof record.name, kind.name);
            record.method = kind.method;
            // Kind 11 (land) gets a residual ratio of 0, and every other kind gets 10.
            record.residualRatio = kind.code == 11 ? 0 : 10;
            store::AssetKindTable().Insert(connection_, {kind.code, Bytes(record)});
        }
    }

    // Builds one asset's register record and its figures for this year, then inserts the asset row
    // and the year row, plus breakdown rows for lump-sum slots. The values depend on the order of
    // the random_() calls here, so reordering them changes every register generated from a given
    // seed. Index 25, for example, uses slot 5 with code "000026" and name "駐車場舗装 2".
    void Write(int64_t index)
    {
        const int slotIndex = static_cast<int>(index % 20);
        const Slot& slot = kPlan[slotIndex];
        StKOTEISHISANINFO asset{};
        StKOTEINENINFO year{};
        char code[24];  // six digits: the register holds at most 999,999 assets
        std::snprintf(code, sizeof code, "%06lld", static_cast<long long>(index + 1));
        // The 16-byte asset id comes from the data id and index + 1, so rebuilding the same data
        // set gives the same ids.
        std::string id = MakeKey(dataSet_.dataId, 'F', index + 1);
        std::memcpy(asset.assetId, id.data(), 16);
        CopyText(asset.assetCode, sizeof asset.assetCode, code);
        asset.kindCode = slot.kind;
        CopyText(asset.name, sizeof asset.name,
                 std::string(slot.name) + " " + std::to_string(index / 20 + 1));
        CopyText(asset.quantity, sizeof asset.quantity, slot.quantity);
        int64_t cost = Draw(slot.minThousands, slot.maxThousands) * 1000;
        int16_t life = slot.lives[random_() % 3];
        Date acquired = AcquisitionDate(slot.acquired);
        asset.acquisitionDate = acquired.value();
        asset.inServiceDate = acquired.value();
        asset.method = slot.method;
        asset.usefulLife = life;
        asset.rate = slot.kind == 11 ? 0 : RateOf(slot.method, life);
        bool old = slot.method == kMethodOldDeclining || slot.method == kMethodOldStraight;
        asset.residualRate = old ? 10 : 0;
        asset.residualValue = old ? cost / 10 * kUnit : 0;
        // Shares are in ten-thousandths (8000 = 80 %) for business use and in percent for SG&A.
        // Only individuals' vehicles are part private, and only corporations' machines are part
        // manufacturing cost.
        asset.businessShare = individual_ && slot.kind == 4 ? 8000 : 10000;
        asset.sgaShare = !individual_ && slot.kind == 3 ? 60 : 100;
        asset.monthsDivisor = 12;
        asset.incomeCategory = !individual_ ? 0 : slot.kind == 1 || slot.kind == 2 || slot.kind == 11 ? 2 : 1;
        asset.acquisitionCost = cost * kUnit;

        // Months of the year the asset depreciates, and its book value at the
        // start of its year here (its cost when it came in this year).
        bool inYear = acquired.value() >= dataSet_.fiscalFirstDay;
        int32_t monthsOwned = MonthsSince(acquired);  // whole months before the fiscal year
        // For an asset that came in this year, depreciation starts in its acquisition month. Older
        // assets start in fiscal month 0.
        int32_t firstMonth = inYear ? MonthIndex(acquired) : 0;
        int32_t lastMonth = 11;
        if (slotIndex == kSold || slotIndex == kRetired) {
            // The drawn disposal month is raised to firstMonth, so an asset acquired this year is
            // never disposed of before it came in.
            lastMonth = std::max(firstMonth, static_cast<int32_t>(random_() % 12));
            asset.decreaseKind = slotIndex == kSold ? 4 : 5;
            asset.disposalDate = InYear(lastMonth).value();
        }
        // opening stays 0 for assets acquired in the year. atStart is then their full cost.
        int64_t opening = inYear ? 0 : OpeningBook(slot, cost, life, asset.rate, monthsOwned);
        int64_t atStart = inYear ? cost : opening;
        // The inherited slot always draws its date from Acquired::Earlier, so opening holds a
        // computed book value here. That value moves to inheritedBookValue, while atStart keeps it
        // as the base for this year.
        if (slotIndex == kInherited) {
            // Taken over this year at its book value; it depreciates from then.
            Date taken = InYear(static_cast<int32_t>(random_() % 6));
            asset.inServiceDate = taken.value();
            asset.inheritance = 1;
            asset.inheritedBookValue = opening * kUnit;
            // InYear(i) falls in fiscal month i, so MonthIndex gives back the drawn 0-5.
            firstMonth = MonthIndex(taken);
            opening = 0;
        }
        if (slotIndex == kLastEqual) {
            // Down to 5 % of its cost, written off in equal parts over five years.
            asset.equalDepreciation = 1;
            // For cost 2,000,000 this gives 100,000. YearsDepreciation then takes cost / 100 =
            // 20,000 of it, a fifth of the remaining 5 %.
            atStart = opening = std::max<int64_t>(cost / 20, 1);
        }
        if (slotIndex == kCapitalExpenditure) {
            CopyText(asset.capitalExpenditure, sizeof asset.capitalExpenditure, "増築");
            CopyText(asset.memo, sizeof asset.memo, "資本的支出");
        }
        int32_t months = lastMonth - firstMonth + 1;
        int64_t depreciation = YearsDepreciation(slot, slotIndex, cost, life, asset.rate, atStart, months);
        int64_t special = 0;
        if (!individual_ && slot.kind == 3 && inYear)
            special = std::min(cost * 30 / 100, atStart - depreciation - 1);
        special = std::max<int64_t>(special, 0);
        // What is left of the asset after the year's depreciation: its closing
        // book value, or what went out with it when it was disposed of.
        int64_t left = atStart - depreciation - special;
        // The sale price is 50 % to 120 % of what was left: 200,000 left with a draw of 75 gives
        // 150,000.
        if (asset.decreaseKind == 4) asset.disposalPrice = left * Draw(50, 120) / 100 * kUnit;
        asset.openingBookValue = opening * kUnit;
        asset.depreciationMonths = static_cast<int16_t>(months);
        asset.depreciationBase = DepreciationBase(slot.method, cost, atStart) * kUnit;
        asset.sgaAmount = (depreciation + special) * asset.sgaShare / 100 * kUnit;
        asset.manufacturingAmount = (depreciation + special) * kUnit - asset.sgaAmount;
        asset.accumulatedDepreciation = (cost - left) * kUnit;
        asset.closingBookValue = asset.decreaseKind != 0 ? 0 : left * kUnit;
        // Applies once the asset has been owned for 60 % of its life in whole months before the
        // year. For life 5 that is 5 * 12 * 6 / 10 = 36 months.
        if ((slot.method == kMethodDeclining200 || slot.method == kMethodDeclining250) &&
            monthsOwned >= life * 12 * 6 / 10)
            asset.revisedCost = opening * kUnit;

        year.calculated = depreciation * kUnit;
        year.special = special * kUnit;
        // Only the business share of the year's depreciation is expensed: 100,000 at 8000 gives
        // 80,000.
        year.expensed = (depreciation + special) * asset.businessShare / 10000 * kUnit;

        store::FixedAssetRow row;
        row.assetId = id;
        row.assetCode = code;
        row.acquisitionDate = asset.acquisitionDate;
        row.registerType = individual_ ? 11 : 0;
        row.record = Bytes(asset);
        store::FixedAssetTable().BindRow(assets_, row);
        assets_.Run();
        store::AssetYearTable().BindRow(years_, {id, dataSet_.fiscalFirstDay, Bytes(year)});
        years_.Run();
        if (slot.method == kMethodLumpSum) WriteBreakdowns(id, acquired, cost);
    }

private:
    template <class Record>
    static std::string Bytes(const Record& record)
    {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }

    int64_t Draw(int64_t low, int64_t high)
    {
        // An inclusive range [low, high] drawn with a modulo, so high must not be below low.
        return low + static_cast<int64_t>(random_() % (high - low + 1));
    }

    // The day of fiscal month `index` (0-11) with a drawn day of the month.
    Date InYear(int32_t index)
    {
        // Counts from the fiscal year's first month and wraps into the next calendar year. With
        // first month 4, index 10 gives 3 + 10 = 13, which is February of the next year. Days stay
        // 1-28 so every month is valid.
        int32_t months = first_.month - 1 + index;
        return {first_.year + months / 12, months % 12 + 1, static_cast<int32_t>(1 + random_() % 28)};
    }

    int32_t MonthIndex(const Date& date) const
    {
        // Compares year and month only. With a fiscal start of 2024-04, a date in October 2023
        // gives -12 + 10 - 4 = -6.
        return (date.year - first_.year) * 12 + date.month - first_.month;
    }

    // Dates in or after the fiscal year's first month give 0.
    int32_t MonthsSince(const Date& date) const { return std::max(0, -MonthIndex(date)); }

    // Recent returns a date in the year one time in five; otherwise it falls through, like
    // Earlier, to a year drawn from the eleven before the fiscal year. AnyTime draws from 1980
    // through the year before.
    Date AcquisitionDate(Acquired when)
    {
        auto month = [&] { return static_cast<int32_t>(1 + random_() % 12); };
        auto day = [&] { return static_cast<int32_t>(1 + random_() % 28); };
        switch (when) {
            case Acquired::ThisYear:
                return InYear(static_cast<int32_t>(random_() % 12));
            case Acquired::Before2007:
                return {static_cast<int32_t>(Draw(1995, 2006)), month(), day()};
            case Acquired::From2008To2011:
                return {static_cast<int32_t>(Draw(2008, 2011)), month(), day()};
            case Acquired::AnyTime:
                return {static_cast<int32_t>(Draw(1980, first_.year - 1)), month(), day()};
            case Acquired::Recent:
                if (random_() % 5 == 0) return InYear(static_cast<int32_t>(random_() % 12));
                break;
            case Acquired::Earlier:
                break;
        }
        return {static_cast<int32_t>(Draw(first_.year - 11, first_.year - 1)), month(), day()};
    }

    // The book value after `months` of depreciation, at least 1 yen.
    static int64_t OpeningBook(const Slot& slot, int64_t cost, int16_t life, int32_t rate, int32_t months)
    {
        // Land never depreciates, so its opening book value is its cost.
        if (slot.kind == 11) return cost;
        double book;
        if (slot.method == kMethodLumpSum || slot.method == kMethodSmallAmount)
            book = 0;
        else if (IsDeclining(slot.method))
            book = cost * std::pow(1 - rate / 1000.0, months / 12.0);
        else if (slot.method == kMethodEqual)
            book = cost - static_cast<double>(cost) * months / (12.0 * life);
        else
            book = cost -
                   (slot.method == kMethodOldStraight ? cost * 0.9 : cost) * rate / 1000.0 * months / 12.0;
        // The result is truncated and never below 1, so lump-sum and small-amount assets come out
        // as 1 rather than 0.
        return std::max<int64_t>(static_cast<int64_t>(book), 1);
    }

    static int64_t YearsDepreciation(const Slot& slot, int slotIndex, int64_t cost, int16_t life,
                                     int32_t rate, int64_t atStart, int32_t months)
    {
        // The year's depreciation over `months` months. Declining methods work on atStart:
        // 1,000,000 at rate 400 over 6 months gives 200,000. Straight methods work on cost or its
        // 90 %.
        int64_t amount;
        if (slot.kind == 11)
            amount = 0;
        else if (slot.method == kMethodSmallAmount)
            amount = cost;
        else if (slot.method == kMethodLumpSum)
            amount = cost / 3;
        else if (slotIndex == kLastEqual)
            amount = std::max<int64_t>(cost / 100, 1);
        else if (slot.method == kMethodEqual)
            amount = cost / life * months / 12;
        else if (IsDeclining(slot.method))
            amount = atStart * rate / 1000 * months / 12;
        else
            amount = (slot.method == kMethodOldStraight ? cost * 9 / 10 : cost) * rate / 1000 * months / 12;
        // Small-amount and lump-sum assets go down to nothing, others keep 1 yen.
        int64_t floor = slot.method == kMethodSmallAmount || slot.method == kMethodLumpSum ? 0 : 1;
        // The clamp keeps the amount between 0 and atStart less the floor, so no asset's book
        // value goes negative. Small-amount assets expense their whole cost at once.
        return std::clamp<int64_t>(amount, 0, std::max<int64_t>(atStart - floor, 0));
    }

    static int64_t DepreciationBase(DepreciationMethod method, int64_t cost, int64_t atStart)
    {
        if (IsDeclining(method)) return atStart;
        // Declining methods base this year on the starting book value, and straight methods on
        // cost. Old straight-line uses 90 % of cost.
        return method == kMethodOldStraight ? cost * 9 / 10 : cost;
    }

    void WriteBreakdowns(const std::string& id, const Date& acquired, int64_t cost)
    {
        static const char* const names[] = {"ノートパソコン", "モニター", "プリンタ"};
        // Two or three parts, which stays within the three names.
        int count = 2 + static_cast<int>(random_() % 2);
        int64_t left = cost;
        for (int i = 0; i < count; ++i) {
            StIKKATSUINFO breakdown{};
            CopyText(breakdown.number, sizeof breakdown.number, std::to_string(i + 1));
            CopyText(breakdown.name, sizeof breakdown.name, names[i]);
            breakdown.acquisitionDate = acquired.value();
            // Each part is cost / count and the last takes the remainder, so the parts add up to
            // the cost: 100,000 in three parts gives 33,333, 33,333 and 33,334.
            int64_t part = i + 1 == count ? left : cost / count;
            left -= part;
            breakdown.cost = part * kUnit;
            breakdown.quantity = 100;
            store::AssetBreakdownTable().BindRow(breakdowns_, {id, i + 1, Bytes(breakdown)});
            breakdowns_.Run();
        }
    }

    store::Connection& connection_;
    const store::DataSetRow& dataSet_;
    Random random_;
    store::Statement assets_, years_, breakdowns_;
    bool individual_;
    Date first_;
};

}  // namespace

// Writes the kind table first, then assets 0 to count - 1 in order. Each asset's slot and code
// follow from its index, and the drawn values follow from the seed and the draws made before it.
void WriteAssets(store::Connection& connection, const store::DataSetRow& dataSet, int64_t count,
                 uint64_t seed)
{
    AssetWriter writer(connection, dataSet, seed);
    writer.WriteKinds();
    for (int64_t i = 0; i < count; ++i) writer.Write(i);
}

}  // namespace demodata::detail
