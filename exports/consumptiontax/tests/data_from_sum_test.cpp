// Road A's DATA section. A fingerprint fixture: every amount field of the
// totals holds a value naming its record and offset, and every one of the
// 1,193 items is checked against the field its name stands for and the
// rule of its variant, worked out here from the name alone, under each
// choice of methods. Then the rounding of the remainder and of the sums of
// purchases without an invoice, and a settings set that reports another
// rate count.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "item_scheme.h"
#include "writer_fixture.h"

namespace {

using fixture::Yen;

// Rate position k picks the suffix, 0 for "10" through 4 for "3"; an item's base name must end in
// its group's suffix.
constexpr const char* kSuffix[5] = {"10", "8K", "8", "5", "3"};

// Yen of rate field `offset` of block b, position k; of business field
// `offset` of record 6k + c - 1.
int64_t RateYen(int block, int k, int offset)
{
    // Offsets stay below 1000, so each record owns its own thousand; e.g. block 1, k 2, offset 109
    // gives (5 + 2) × 1000 + 109 = 7109.
    return (block * 5 + k) * 1000 + offset;
}
int64_t BusinessYen(int k, int c, int offset)
{
    // Records 0 to 29 and offsets up to 48 give 100000 to 102948, above every RateYen value (at
    // most 14497), so the two never collide; e.g. k 0, c 1, offset 24 gives 100024.
    return 100000 + (6 * k + c - 1) * 100 + offset;
}

// Writes each fingerprint as yen units straight into the bytes of the app's records, so the writer
// reads them through its own field layout.
void Fingerprint(consumptiontax::ClControlKRS35& app)
{
    for (int block = 0; block < 3; ++block)
        for (int k = 0; k < 5; ++k)
            for (int offset = 13; offset <= 497; offset += 8) {
                // The two local-tax fields lie off the 8-byte steps from 13.
                int field = offset <= 445 ? offset : offset == 453 ? 481 : offset == 461 ? 489 : -1;
                if (field < 0) continue;
                int64_t units = Yen(RateYen(block, k, field));
                // memcpy places the 8 bytes at odd offsets such as 13 without needing an aligned
                // int64_t store.
                std::memcpy(reinterpret_cast<char*>(&app.rateRecords[block * 5 + k]) + field, &units, 8);
            }
    for (int k = 0; k < 5; ++k)
        for (int c = 1; c <= 6; ++c)
            for (int offset = 8; offset <= 48; offset += 8) {
                int64_t units = Yen(BusinessYen(k, c, offset));
                // Business record 6k + c - 1 holds category c at position k, with fields at 8 to
                // 48.
                std::memcpy(reinterpret_cast<char*>(&app.businessRecords[6 * k + c - 1]) + offset, &units, 8);
            }
}

// One choice of filing category, 2割特例 flag, sales and purchase methods, with a label for the
// trace.
struct Methods {
    const char* what;
    int filing, twenty, sales, purchase;
    bool SalesAccumulated() const { return sales == 1; }
    // Simplified filing or 2割特例 makes purchases follow the sales method; otherwise only purchase
    // == 1 counts as accumulated, so 0 and 2 are both backward.
    bool PurchasesAccumulated() const { return filing == 1 || twenty != 0 ? sales == 1 : purchase == 1; }
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int RateFieldOf(const std::string& subject)
{
    // Each subject maps to the first of its three 8-byte word fields; matching is by equality, so
    // HIKAZEIURIAGEYUUKA cannot catch HIKAZEIURIAGEYUUKAIGAI.
    static const std::pair<const char*, int> fields[] = {
        {"KAZEIURIAGE", 13},           {"HIKAZEIURIAGEYUUKA", 37},
        {"MENZEIURIAGE", 45},          {"HIKAZEIURIAGEYUUKAIGAI", 53},
        {"HIKAZEISHISANYUSHUTSU", 61}, {"KAZEIURIAGEHENKAN", 69},
        {"HIKAZEIURIAGEHENKAN", 93},   {"MENZEIURIAGEHENKAN", 101},
        {"SHIIREKAZEI", 109},          {"SHIIREHIKAZEI", 133},
        {"SHIIREKYOTUU", 157},         {"YUNYUSHIIREKAZEI", 181},
        {"YUNYUSHIIREHIKAZEI", 205},   {"YUNYUSHIIREKYOTUU", 229},
        {"SHIIREHENKANKAZEI", 261},    {"SHIIREHENKANHIKAZEI", 285},
        {"SHIIREHENKANKYOTUU", 309},   {"YUNYUHENKANKAZEI", 333},
        {"YUNYUHENKANHIKAZEI", 357},   {"YUNYUHENKANKYOTUU", 381},
        {"KASHIDAORE", 405},           {"KASHIDAOREKAISHU", 429},
        {"YUNYUSHIIRETIHO", 481},      {"YUNYUHENKANTIHO", 489},
    };
    for (const auto& [name, field] : fields)
        if (subject == name) return field;
    return -1;
}

// The text an item must carry, from its name, the group's rate position and
// the methods.
std::string Expected(const std::string& name, int k, const Methods& m)
{
    // Names containing any of these words are always expected empty on this road.
    for (const char* never : {"GENSOKU", "TOKUTEISHIIRE", "HIKAZEISHISANHENKAN", "GIMUMENJO", "WARIAIHENDO",
                              "GYOMUYOTENYO", "KYOJUYOCHINTAI", "MENZEIKIKAN"})
        if (name.find(never) != std::string::npos) return "";
    size_t underscore = name.find('_');
    // The variant keeps its leading underscore, e.g. "_TSUMIAGE"; a name without one gets an empty
    // variant and substr keeps the whole name as base.
    std::string variant = underscore == std::string::npos ? "" : name.substr(underscore);
    std::string base = name.substr(0, underscore);
    EXPECT_TRUE(EndsWith(base, kSuffix[k])) << name;
    base.resize(base.size() - std::strlen(kSuffix[k]));
    int word = -1;
    const char* words[3] = {"ZEINUKI", "ZEIGAKU", "ZEIKOMI"};
    // All three words are seven letters, so one resize strips whichever matched; word stays -1 for
    // names with none, such as YUNYUSHIIRETIHO10.
    for (int w = 0; w < 3; ++w)
        if (EndsWith(base, words[w])) {
            word = w;
            base.resize(base.size() - 7);
        }
    const std::string& subject = base;

    // Per-category items such as KAZEIURIAGE1SHU and KAZEIHENKAN6SHU, plus the ZERO remainders.
    bool business = (subject.starts_with("KAZEIURIAGE") || subject.starts_with("KAZEIHENKAN")) &&
                    (EndsWith(subject, "SHU") || EndsWith(subject, "ZERO"));
    // These follow the sales method; every other subject follows the purchase rule of Methods.
    bool salesType = business || subject == "KAZEIURIAGE" || subject == "KAZEIURIAGEHENKAN" ||
                     subject.starts_with("KASHIDAORE");
    bool carries = true;
    if (variant == "_TSUMIAGE") carries = salesType ? m.SalesAccumulated() : m.PurchasesAccumulated();
    if (variant == "_WARIMODOSHI") carries = salesType ? !m.SalesAccumulated() : !m.PurchasesAccumulated();
    if (variant == "_INVOICEIGAI_TSUMIAGE_KANBEN") carries = m.PurchasesAccumulated();
    // The tax-included item of the 80 % and 50 % lists carries under either purchase method; its
    // other words carry only when purchases are backward.
    if (variant.starts_with("_INVOICEIGAI_WARIMODOSHI")) carries = word == 2 || !m.PurchasesAccumulated();
    if (!carries) return "";

    int64_t yen = 0;
    if (business) {
        bool returns = subject.starts_with("KAZEIHENKAN");
        // Sales categories hold tax-excluded, tax and tax-included at 24, 16, 8; returns at 48,
        // 40, 32.
        int businessField = (returns ? 48 : 24) - 8 * word;
        if (EndsWith(subject, "ZERO")) {
            // The remainder is the rate record's total less all six categories; for k 0, sales,
            // word 0: 13 − (600000 + 1500 + 144) = −601631.
            yen = RateYen(0, k, (returns ? 69 : 13) + 8 * word);
            for (int c = 1; c <= 6; ++c) yen -= BusinessYen(k, c, businessField);
        } else {
            // Both prefixes are 11 letters, so character 11 is the category digit.
            yen = BusinessYen(k, subject[11] - '0', businessField);
        }
    } else {
        int field = RateFieldOf(subject);
        EXPECT_GE(field, 0) << name;
        int offset = field + (word < 0 ? 0 : 8 * word);
        if (variant == "_INVOICEIGAI_TSUMIAGE_KANBEN") {
            // Sums blocks 1 and 2; for ZEIKOMI it adds their without-tax and tax fields, e.g.
            // SHIIREHIKAZEI at k 0: 5133 + 10133 + 5141 + 10141 = 30548.
            yen = RateYen(1, k, offset) + RateYen(2, k, offset);
            if (word == 2)  // without tax and tax of both blocks
                yen = RateYen(1, k, field) + RateYen(2, k, field) + RateYen(1, k, field + 8) +
                      RateYen(2, k, field + 8);
        } else {
            // Variants ending in 80 read block 1, in 50 block 2, everything else block 0.
            int block = EndsWith(variant, "80") ? 1 : EndsWith(variant, "50") ? 2 : 0;
            yen = RateYen(block, k, offset);
        }
    }
    // A zero amount is expected as empty text.
    return yen != 0 ? std::to_string(yen) : "";
}

class SumWriter : public fixture::WriterTest {};

TEST_F(SumWriter, EveryItemCarriesItsFieldByItsRule)
{
    Fingerprint(app);
    // Copies kept to prove afterwards that writing left the records untouched.
    auto rates = app.rateRecords;
    auto types = app.businessRecords;
    const Methods choices[] = {
        {"standard, both accumulated", 2, 0, 1, 1},
        {"standard, both backward", 2, 0, 0, 0},
        {"standard, sales accumulated, purchases backward", 2, 0, 1, 0},
        {"standard, purchases not chosen count as backward", 2, 0, 1, 2},
        {"simplified: purchases follow the sales", 1, 0, 1, 0},
        {"2割特例: purchases follow the sales", 2, 1, 0, 1},
    };
    for (const Methods& m : choices) {
        SCOPED_TRACE(m.what);
        app.filingCategory = static_cast<uint8_t>(m.filing);
        fixture::Section section = Data(m.twenty, m.sales, m.purchase);
        size_t checked = 0;
        for (const auto& group : consumptiontax::DataItemScheme()) {
            // A negative position falls back to k 0; Expected returns before the suffix check for
            // names in its never-written list.
            int k = group.position < 0 ? 0 : group.position;
            for (const auto& item : group.items) {
                EXPECT_EQ(section.At(group.name, item.name), Expected(item.name, k, m))
                    << group.name << " " << item.name;
                ++checked;
            }
        }
        // 1193 is the scheme's full count, so every item was compared.
        EXPECT_EQ(checked, 1193u);
        EXPECT_EQ(section.At("KANPUH", "KESSANZEIKUBUN"), "");
        EXPECT_EQ(section.At("KANPUK", "SONOTAKOTEISHISAN2"), "");
        // 39 is the scheme's 37 groups plus KANPUH and KANPUK, written empty on this path.
        EXPECT_EQ(section.groups.size(), 39u);
        EXPECT_EQ(section.lines.front(), "\t<DATA>");
        EXPECT_EQ(section.lines.back(), "\t</DATA>");
    }
    // The records are read, never written.
    EXPECT_EQ(std::memcmp(rates.data(), app.rateRecords.data(), rates.size() * sizeof rates[0]), 0);
    EXPECT_EQ(std::memcmp(types.data(), app.businessRecords.data(), types.size() * sizeof types[0]), 0);
}

TEST_F(SumWriter, RoundingOfRemaindersAndOfPurchasesWithoutInvoice)
{
    auto& rate10 = app.rateRecords[0];
    // 10 yen of taxable sales at 10 %, 4.5 yen in categories 1 and 2: each
    // category 4, the remainder 10 - 9 = 1 rounded once (not 10 - 4 - 4).
    rate10.KazeiUriageZeinuki = Yen(10);
    app.businessRecords[0].UriageZeinuki = Yen(4.5);
    app.businessRecords[1].UriageZeinuki = Yen(4.5);
    // Returns of 2 yen against 5 yen in category 3: the remainder -3.
    rate10.KazeiUriageHenkanZeinuki = Yen(2);
    app.businessRecords[2].HenkanZeinuki = Yen(5);
    // 0.6 yen of tax in each measure's block.
    app.rateRecords[5].ShiireKazeiZeigaku = Yen(0.6);
    app.rateRecords[10].ShiireKazeiZeigaku = Yen(0.6);
    // -0.5 yen of exports at 8 %.
    app.rateRecords[2].MenzeiUriage = Yen(-0.5);

    // Mode 1 cuts 4.5 to 4 and leaves the kanben tax empty, modes 0 and 2 take 4.5 to 5 and the
    // summed 1.2 yen to 2; the returns remainder 2 − 5 = −3 is exact in every mode.
    const struct {
        uint8_t mode;
        const char *first, *second, *remainder, *returnsRemainder, *kanbenTax, *exports;
    } cases[] = {
        {1, "4", "4", "1", "-3", "", ""},
        {0, "5", "5", "1", "-3", "2", ""},
        {2, "5", "5", "1", "-3", "2", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        app.roundingMode = c.mode;
        fixture::Section section = Data(0, 1, 1);
        EXPECT_EQ(section.At("D020214", "KAZEIURIAGE1SHUZEINUKI10_TSUMIAGE"), c.first);
        EXPECT_EQ(section.At("D020214", "KAZEIURIAGE2SHUZEINUKI10_TSUMIAGE"), c.second);
        EXPECT_EQ(section.At("D020214", "KAZEIURIAGEZEROZEINUKI10_TSUMIAGE"), c.remainder);
        EXPECT_EQ(section.At("D020224", "KAZEIHENKANZEROZEINUKI10_TSUMIAGE"), c.returnsRemainder);
        EXPECT_EQ(section.At("D020124", "SHIIREKAZEIZEIGAKU10_INVOICEIGAI_TSUMIAGE_KANBEN"), c.kanbenTax);
        EXPECT_EQ(section.At("D020110", "MENZEIURIAGEZEINUKI8"), c.exports);
        EXPECT_EQ(section.At("D020210", "MENZEIURIAGEZEINUKI8"), c.exports);
    }
}

TEST_F(SumWriter, AllZeroWritesEveryItemEmpty)
{
    fixture::Section section = Data(0, 0, 0);
    size_t items = 0;
    for (const auto& [key, text] : section.items) {
        EXPECT_EQ(text, "") << key.first << " " << key.second;
        ++items;
    }
    // 1193 DATA items plus 16 KANPUH and 17 KANPUK elements.
    EXPECT_EQ(items, 1193u + 16 + 17);
}

TEST_F(SumWriter, RecordsOfAnotherRateCountAreRefused)
{
    // Twelve records with a rate count of 4, against the five rate positions the scheme's groups
    // use.
    app.rateRecords.assign(12, StTAXREPORTRATEINFO{});
    app.rateCount = 4;
    int written = -1;
    std::string bytes = Written(
        [&](ClXmlWriter& writer) { return app.WriteDataFromSum(writer, data, settings, 0, 1, 1); }, &written);
    // The writer returns 0 and nothing follows the opening tag.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(bytes, "\t<DATA>\r\n");
}

}  // namespace
