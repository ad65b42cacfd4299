// The DATA item scheme: every group and item of the section with both
// roads' sources and rules, built from the rows that make up each kind of
// group.
#include "item_scheme.h"

#include <array>

namespace consumptiontax {

namespace {

// Indexed by rate position 0 to 4: the suffix ends every item name of a rated group and the digit
// ends its group name, so position 2 gives items ending "8" in a group such as D020110.
constexpr const char* kSuffix[kRatePositions] = {"10", "8K", "8", "5", "3"};
constexpr char kGroupDigit[kRatePositions] = {'4', '3', '0', '1', '2'};
// The amount word w (0 to 2) picks both a name part and a field 8 bytes further on per step, so
// this order must match the record layout.
constexpr const char* kWords[3] = {"ZEINUKI", "ZEIGAKU", "ZEIKOMI"};
constexpr const char* kKinds[3] = {"KAZEI", "HIKAZEI", "KYOTUU"};
// Marks a rate position with no such area; the purchase half then leaves out the items that would
// read it.
constexpr int kNone = -1;

// Start of each area of the saved record, by rate position.
using AreaStarts = std::array<int, kRatePositions>;
// Road B's base offsets by rate position; each item adds an inner offset plus 8 per amount word.
constexpr AreaStarts kSales = {0x3143, 0x3804, 0x30E3, 0x023D, 0x029D};
constexpr AreaStarts kPurchases = {0x32CB, 0x3864, 0x31A3, 0x02FD, 0x0425};
constexpr AreaStarts kBadDebts = {0x3423, 0x39B4, 0x33F3, 0x054D, 0x057D};
constexpr AreaStarts kWithoutInvoice80 = {0x460D, 0x457D, 0x44ED, 0x445D, 0x43CD};
constexpr AreaStarts kWithoutInvoice50 = {0x48DD, 0x484D, 0x47BD, 0x472D, 0x469D};
constexpr AreaStarts kSpecified = {0x37D3, kNone, 0x37A3, kNone, kNone};
constexpr AreaStarts kImportLocal = {0x36B3, 0x398C, 0x36A3, kNone, kNone};
constexpr AreaStarts kCategories = {0x34CB, 0x39E4, 0x3453, 0x05AD, 0x0625};
constexpr AreaStarts kCategory6 = {0x370B, 0x3A5C, 0x36F3, 0x36DB, 0x36C3};
constexpr AreaStarts kReturns = {0x35BB, 0x3A74, 0x3543, 0x069D, 0x0715};
constexpr AreaStarts kReturns6 = {0x376B, 0x3AEC, 0x3753, 0x373B, 0x3723};
constexpr AreaStarts kExemptTaxable = {0x30CB, 0x399C, 0x30B3, 0x01E5, 0x01FD};
constexpr AreaStarts kExemptOther = {0x3693, 0x3B34, 0x3683, 0x0814, 0x0824};
constexpr AreaStarts kResidentialRent = {0x42DE, 0x42E6, 0x42D6, 0x42CE, 0x42C6};
// The one exempt-period amount, read by both exempt-period groups, which differ only in their
// saved rule.
constexpr uint32_t kExemptPeriodSales = 0x43C5;

// Rate-record fields (the amount without tax; tax and the amount with tax
// follow 8 and 16 bytes on).
constexpr uint16_t kTaxableSales = 13, kSecurities = 37, kExports = 45, kNonTaxableSales = 53,
                   kNonTaxableExports = 61, kSalesReturns = 69, kNonTaxableReturns = 93, kExportReturns = 101,
                   kPurchaseFields = 109, kPurchaseReturnFields = 261, kImportFields = 181,
                   kImportReturnFields = 333, kBadDebtFields = 405, kRecoveredFields = 429,
                   kImportLocalTax = 481, kImportLocalReturn = 489;
// Business-type record fields of the amount without tax (tax and the
// amount with tax lie 8 and 16 bytes before).
constexpr uint16_t kCategorySales = 24, kCategoryReturns = 48;

// Road A's half of an item; the defaults, written `{}`, give no source and the Never rule, so that
// road leaves the item empty.
struct Sum {
    SumSource source = SumSource::None;
    uint16_t field = 0;
    SumRule rule = SumRule::Never;
    uint8_t block = 0;
};
// Road B's half; offset50 is read only by the Kanben sources, for the 50 % list.
struct Saved {
    SavedSource source = SavedSource::None;
    uint32_t offset = 0;
    SavedRule rule = SavedRule::Never;
    uint32_t offset50 = 0;
};

// A rate-field source; block stays 0 except for the 80 % and 50 % lists, which pass 1 and 2.
Sum Rate(uint16_t field, SumRule rule, uint8_t block = 0)
{
    return {SumSource::RateField, field, rule, block};
}
Saved At(uint32_t offset, SavedRule rule)
{
    return {SavedSource::Field, offset, rule};
}
// Steps from the amount without tax to its tax (word 1) or its amount with tax (word 2):
// WordField(13, 2) is 29.
uint16_t WordField(uint16_t first, int word)
{
    return static_cast<uint16_t>(first + 8 * word);
}

class GroupBuilder {
public:
    GroupBuilder(std::string name, int position) : group_{std::move(name), position, {}} {}

    // Copies both roads' halves into a new item; the returned reference is good only until the
    // next Add, since push_back may move the items.
    StDataItem& Add(std::string name, const Sum& sum, const Saved& saved)
    {
        StDataItem item;
        item.name = std::move(name);
        item.sumSource = sum.source;
        item.field = sum.field;
        item.sumRule = sum.rule;
        item.block = sum.block;
        item.savedSource = saved.source;
        item.saved = saved.offset;
        item.saved50 = saved.offset50;
        item.savedRule = saved.rule;
        group_.items.push_back(std::move(item));
        return group_.items.back();
    }
    // Leaves the builder's group moved-from, so it is the last call on a builder.
    StDataGroup Take() { return std::move(group_); }

private:
    StDataGroup group_;
};

// For example, GroupName("D02011", 0) is "D020114".
std::string GroupName(const char* head, int k)
{
    return std::string(head) + kGroupDigit[k];
}

// Subject + amount word + suffix + variant for the three words, the variants
// accumulated and backward in turn.
template <class Make>
void ByVariantAndWord(const char* const* variants, int variantCount, Make make)
{
    // Variant outer, word inner: a six-item run goes ZEINUKI, ZEIGAKU, ZEIKOMI with _TSUMIAGE,
    // then the same three with _WARIMODOSHI.
    for (int v = 0; v < variantCount; ++v)
        for (int w = 0; w < 3; ++w) make(v, w, variants[v]);
}

constexpr const char* kMethodVariants[2] = {"_TSUMIAGE", "_WARIMODOSHI"};

// Nineteen items: two six-item method runs and seven single items, the last of which neither road
// carries.
StDataGroup SalesGroup(int k)
{
    GroupBuilder g(GroupName("D02011", k), k);
    std::string s = kSuffix[k];
    // Both variants of a word share the rate field and saved offset and differ only in their
    // rules, so the method in effect decides which name gets the amount.
    auto methodRows = [&](const char* subject, uint16_t field, int savedInner) {
        ByVariantAndWord(kMethodVariants, 2, [&](int v, int w, const char* variant) {
            g.Add(std::string(subject) + kWords[w] + s + variant,
                  Rate(WordField(field, w), v == 0 ? SumRule::SalesAccumulated : SumRule::SalesBack),
                  At(kSales[k] + savedInner + 8 * w, v == 0 ? SavedRule::StdAcc : SavedRule::StdBack));
        });
    };
    methodRows("KAZEIURIAGE", kTaxableSales, 0x00);
    g.Add("MENZEIURIAGEZEINUKI" + s, Rate(kExports, SumRule::Always), At(kSales[k] + 0x18, SavedRule::Std));
    // The only FieldTimes20 item of the scheme: road B takes the saved amount times 20.
    g.Add("HIKAZEIURIAGEYUUKAZEINUKI" + s, Rate(kSecurities, SumRule::Always),
          {SavedSource::FieldTimes20, static_cast<uint32_t>(kSales[k] + 0x20), SavedRule::Std});
    g.Add("HIKAZEIURIAGEYUUKAIGAIZEINUKI" + s, Rate(kNonTaxableSales, SumRule::Always),
          At(kSales[k] + 0x28, SavedRule::Std));
    g.Add("HIKAZEISHISANYUSHUTSUZEINUKI" + s, Rate(kNonTaxableExports, SumRule::Always),
          At(kSales[k] + 0x58, SavedRule::Std));
    methodRows("KAZEIURIAGEHENKAN", kSalesReturns, 0x30);
    g.Add("MENZEIURIAGEHENKANZEINUKI" + s, Rate(kExportReturns, SumRule::Always),
          At(kSales[k] + 0x48, SavedRule::Std));
    g.Add("HIKAZEIURIAGEHENKANZEINUKI" + s, Rate(kNonTaxableReturns, SumRule::Always),
          At(kSales[k] + 0x50, SavedRule::Std));
    // Both rules are Never, so this item is always written empty.
    g.Add("HIKAZEISHISANHENKANZEINUKI" + s, {}, {});
    return g.Take();
}

// One half of a purchase group: the purchases (returns false) or their returns.
void PurchaseHalf(GroupBuilder& g, int k, bool returns)
{
    std::string s = kSuffix[k];
    std::string subject = returns ? "SHIIREHENKAN" : "SHIIRE";
    uint16_t first = returns ? kPurchaseReturnFields : kPurchaseFields;
    // A return half reads the same areas as its purchases, shifted by these offsets; the list
    // offset applies to both invoice lists.
    int savedHalf = returns ? 0x98 : 0x00;
    int listHalf = returns ? 0x48 : 0x00;
    // For example, returns, kind 1, word 2: 261 + 24 + 16 = 301.
    auto field = [&](int kind, int w) { return static_cast<uint16_t>(first + 24 * kind + 8 * w); };

    for (int v = 0; v < 2; ++v)
        for (int kind = 0; kind < 3; ++kind)
            for (int w = 0; w < 3; ++w)
                g.Add(subject + kKinds[kind] + kWords[w] + s + kMethodVariants[v],
                      Rate(field(kind, w), v == 0 ? SumRule::PurchaseAccumulated : SumRule::PurchaseBack),
                      At(kPurchases[k] + savedHalf + 0x18 * kind + 8 * w,
                         v == 0 ? SavedRule::PurchaseAcc : SavedRule::PurchaseBack));
    // Tax and with-tax names only (w from 1), with no source on either road, so these six are
    // always written empty.
    for (int kind = 0; kind < 3; ++kind)
        for (int w = 1; w < 3; ++w)
            g.Add(subject + kKinds[kind] + kWords[w] + s + "_INVOICEIGAI_TSUMIAGE_GENSOKU", {}, {});
    // Kanben items have no ZEINUKI name: the tax item sums the kind's tax field over both blocks,
    // the total item starts from its field without tax, and road B adds the 80 % list at list80 to
    // the 50 % list at list50.
    for (int kind = 0; kind < 3; ++kind)
        for (int w = 1; w < 3; ++w) {
            bool tax = w == 1;
            uint32_t list80 = static_cast<uint32_t>(kWithoutInvoice80[k] + listHalf + 0x18 * kind);
            uint32_t list50 = static_cast<uint32_t>(kWithoutInvoice50[k] + listHalf + 0x18 * kind);
            g.Add(subject + kKinds[kind] + kWords[w] + s + "_INVOICEIGAI_TSUMIAGE_KANBEN",
                  {tax ? SumSource::KanbenTax : SumSource::KanbenTotal, field(kind, tax ? 1 : 0),
                   SumRule::PurchaseAccumulated},
                  {tax ? SavedSource::KanbenTax : SavedSource::KanbenTotal, list80, SavedRule::PurchaseAcc,
                   list50});
        }
    // The 80 % list reads block 1 and the 50 % list block 2; each list's amount with tax is
    // carried whatever the purchase method, its other two words only under the backward method.
    for (int list = 0; list < 2; ++list) {
        const AreaStarts& area = list == 0 ? kWithoutInvoice80 : kWithoutInvoice50;
        const char* variant = list == 0 ? "_INVOICEIGAI_WARIMODOSHI80" : "_INVOICEIGAI_WARIMODOSHI50";
        for (int kind = 0; kind < 3; ++kind)
            for (int w = 0; w < 3; ++w) {
                bool withTax = w == 2;
                g.Add(subject + kKinds[kind] + kWords[w] + s + variant,
                      Rate(field(kind, w), withTax ? SumRule::Always : SumRule::PurchaseBack,
                           static_cast<uint8_t>(list + 1)),
                      At(area[k] + listHalf + 0x18 * kind + 8 * w,
                         withTax ? SavedRule::Std : SavedRule::PurchaseBack));
            }
    }
    // Only positions 0 and 2 have this area; their three items per half are carried by road B
    // alone.
    if (kSpecified[k] != kNone) {
        std::string word = returns ? "TOKUTEISHIIREHENKAN" : "TOKUTEISHIIRE";
        for (int kind = 0; kind < 3; ++kind)
            g.Add(word + kKinds[kind] + "ZEINUKI" + s, {},
                  At(kSpecified[k] + (returns ? 0x18 : 0) + 8 * kind, SavedRule::Std));
    }
    // Positions 0 to 2 get one tax item per kind, then the local item TIHO.
    if (kImportLocal[k] != kNone) {
        std::string word = returns ? "YUNYUHENKAN" : "YUNYUSHIIRE";
        uint16_t imports = returns ? kImportReturnFields : kImportFields;
        // The + 8 picks each kind's tax field; for example, purchases, kind 2: 181 + 48 + 8 = 237.
        for (int kind = 0; kind < 3; ++kind)
            g.Add(word + kKinds[kind] + "ZEIGAKU" + s,
                  Rate(static_cast<uint16_t>(imports + 24 * kind + 8), SumRule::Always),
                  At(kPurchases[k] + (returns ? 0xE8 : 0x50) + 0x18 * kind, SavedRule::Std));
        g.Add(word + "TIHO" + s, Rate(returns ? kImportLocalReturn : kImportLocalTax, SumRule::Always),
              At(kImportLocal[k] + (returns ? 8 : 0), SavedRule::Std));
    }
}

// Purchases first, then their returns, in one group: 110 items at positions 0 and 2, 104 at
// position 1, and 96 at positions 3 and 4.
StDataGroup PurchaseGroup(int k)
{
    GroupBuilder g(GroupName("D02012", k), k);
    PurchaseHalf(g, k, false);
    PurchaseHalf(g, k, true);
    return g.Take();
}

// The bad debts; `again` for the second list, carried outside standard taxation.
StDataGroup BadDebtGroup(int k, bool again)
{
    GroupBuilder g(GroupName(again ? "D02023" : "D02013", k), k);
    std::string s = kSuffix[k];
    // Twelve items: the bad debts' six-item method run, then the recovered amounts' run, 0x18
    // further on in the saved area.
    for (int recovered = 0; recovered < 2; ++recovered)
        ByVariantAndWord(kMethodVariants, 2, [&](int v, int w, const char* variant) {
            // Both lists read the same saved offsets; only the rule changes, Std for the first
            // list and Non for the second.
            SavedRule rule = again ? (v == 0 ? SavedRule::NonAcc : SavedRule::NonBack)
                                   : (v == 0 ? SavedRule::StdAcc : SavedRule::StdBack);
            g.Add(std::string(recovered ? "KASHIDAOREKAISHU" : "KASHIDAORE") + kWords[w] + s + variant,
                  Rate(WordField(recovered ? kRecoveredFields : kBadDebtFields, w),
                       v == 0 ? SumRule::SalesAccumulated : SumRule::SalesBack),
                  At(kBadDebts[k] + (recovered ? 0x18 : 0) + 8 * w, rule));
        });
    return g.Take();
}

StDataGroup ExemptionGroup(int k)
{
    GroupBuilder g(GroupName("D0220", k), k);
    std::string s = kSuffix[k];
    g.Add("GIMUMENJOKAZEI" + s, {}, At(kExemptTaxable[k] + 0x00, SavedRule::Std));
    g.Add("GIMUMENJOHIKAZEI" + s, {}, At(kExemptOther[k] + 0x00, SavedRule::Std));
    g.Add("GIMUMENJOKYOTUU" + s, {}, At(kExemptOther[k] + 0x08, SavedRule::Std));
    g.Add("KAZEIURIAGEWARIAIHENDO" + s, {}, At(kExemptTaxable[k] + 0x08, SavedRule::Std));
    g.Add("KAZEIGYOMUYOTENYO" + s, {}, At(kExemptTaxable[k] + 0x10, SavedRule::Std));
    g.Add("KYOJUYOCHINTAI" + s, {}, At(kResidentialRent[k], SavedRule::Std));
    return g.Take();
}

// Position -1, and one item whose saved rule is the only difference between D02300 and D02400.
StDataGroup ExemptPeriodGroup(const char* name, SavedRule rule)
{
    GroupBuilder g(name, -1);
    g.Add("MENZEIKIKANKAZEIURIAGE", {}, At(kExemptPeriodSales, rule));
    return g.Take();
}

constexpr const char* kCategoryParts[6] = {"1SHU", "2SHU", "3SHU", "4SHU", "5SHU", "6SHU"};

// Sales (or, `returns`, their returns) by business category.
StDataGroup CategoryGroup(int k, bool returns)
{
    // Forty-three items: method runs for categories 1 to 6, one remainder run, then the export
    // item.
    GroupBuilder g(GroupName(returns ? "D02022" : "D02021", k), k);
    std::string s = kSuffix[k];
    std::string subject = returns ? "KAZEIHENKAN" : "KAZEIURIAGE";
    uint16_t categoryField = returns ? kCategoryReturns : kCategorySales;
    uint16_t rateField = returns ? kSalesReturns : kTaxableSales;
    for (int c = 1; c <= 6; ++c) {
        // Categories 1 to 5 sit 0x18 apart in one area (category 3 at start + 0x30); category 6
        // has an area of its own.
        int savedStart = c <= 5 ? (returns ? kReturns : kCategories)[k] + (c - 1) * 0x18
                                : (returns ? kReturns6 : kCategory6)[k];
        ByVariantAndWord(kMethodVariants, 2, [&](int v, int w, const char* variant) {
            // Business fields lie before their base: for sales, word 0 reads field 24, word 1
            // field 16 and word 2 field 8.
            StDataItem& item = g.Add(subject + kCategoryParts[c - 1] + kWords[w] + s + variant,
                                     {SumSource::BusinessField, static_cast<uint16_t>(categoryField - 8 * w),
                                      v == 0 ? SumRule::SalesAccumulated : SumRule::SalesBack},
                                     At(savedStart + 8 * w, v == 0 ? SavedRule::NonAcc : SavedRule::NonBack));
            // Set through the reference before any later Add can move the items.
            item.category = static_cast<uint8_t>(c);
        });
    }
    // ZERO items: road A takes the block-0 rate field of the same word less the six categories'
    // business fields; road B never carries them.
    ByVariantAndWord(kMethodVariants, 2, [&](int v, int w, const char* variant) {
        StDataItem& item = g.Add(subject + "ZERO" + kWords[w] + s + variant,
                                 {SumSource::Remainder, static_cast<uint16_t>(categoryField - 8 * w),
                                  v == 0 ? SumRule::SalesAccumulated : SumRule::SalesBack},
                                 {});
        item.remainderField = WordField(rateField, w);
    });
    // Reads the same saved offset as the sales group's export item, but under the Non rule instead
    // of Std.
    if (returns)
        g.Add("MENZEIURIAGEHENKANZEINUKI" + s, Rate(kExportReturns, SumRule::Always),
              At(kSales[k] + 0x48, SavedRule::Non));
    else
        g.Add("MENZEIURIAGEZEINUKI" + s, Rate(kExports, SumRule::Always),
              At(kSales[k] + 0x18, SavedRule::Non));
    return g.Take();
}

// File order: sales, purchases, bad debts and exemptions by rate position, then D02300, both
// category groups, the second bad-debt list and D02400, giving 37 groups and 1,193 items.
std::vector<StDataGroup> BuildScheme()
{
    std::vector<StDataGroup> groups;
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(SalesGroup(k));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(PurchaseGroup(k));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(BadDebtGroup(k, false));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(ExemptionGroup(k));
    groups.push_back(ExemptPeriodGroup("D02300", SavedRule::StdGen));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(CategoryGroup(k, false));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(CategoryGroup(k, true));
    for (int k = 0; k < kRatePositions; ++k) groups.push_back(BadDebtGroup(k, true));
    groups.push_back(ExemptPeriodGroup("D02400", SavedRule::NonSimpl));
    return groups;
}

}  // namespace

const std::vector<StDataGroup>& DataItemScheme()
{
    // A local static, built once on the first call even under threads and kept for the program's
    // life, so the returned reference never dangles.
    static const std::vector<StDataGroup> scheme = BuildScheme();
    return scheme;
}

}  // namespace consumptiontax
