// The refund-statement groups KANPUH (a corporation's) and KANPUK (an
// individual's) at the end of DATA, from the totals of road A or the saved
// return of road B. Both groups are always written; the one that does not
// fit the data set is written with every element empty.
#include <array>
#include <cstring>
#include <string>

#include <linkframework/record_text.h>

#include "control_krs35.h"
#include "data_set_kind.h"

namespace consumptiontax {

namespace {

// Element names of KANPUH in the order they are written: 0 is the results' treatment, 1 to 8 are
// two amounts for each of the four result lines, 9 is the assets' treatment, and 10 to 15 are
// three pairs of asset amounts.
constexpr const char* kCorporateNames[16] = {
    "KESSANZEIKUBUN",  "SHOHINSHIIRE1",   "SHOHINSHIIRE2", "HANBAIIPPAN1",   "HANBAIIPPAN2", "EIGYOGAIHIYOU1",
    "EIGYOGAIHIYOU2",  "SONOTASONEKI1",   "SONOTASONEKI2", "SHISANZEIKUBUN", "KOTEISHISAN1", "KOTEISHISAN2",
    "KURINOBESHISAN1", "KURINOBESHISAN2", "SONOTASISAN1",  "SONOTASISAN2"};
// Element names of KANPUK: 0 is the treatment, then two amounts (1 and 2) for each of the eight
// lines of KanpuKojin, in the same order as its fields.
constexpr const char* kIndividualNames[17] = {
    "KESSANZEIKUBUN",    "JIGYOSHIIRE1",         "JIGYOSHIIRE2",         "JIGYOHITSUYOU1",
    "JIGYOHITSUYOU2",    "JIGYOKOTEISHISAN1",    "JIGYOKOTEISHISAN2",    "FUDOUSANHITSUYOU1",
    "FUDOUSANHITSUYOU2", "FUDOUSANKOTEISHISAN1", "FUDOUSANKOTEISHISAN2", "SONOTASHIIRE1",
    "SONOTASHIIRE2",     "SONOTAHITSUYOU1",      "SONOTAHITSUYOU2",      "SONOTAKOTEISHISAN1",
    "SONOTAKOTEISHISAN2"};

// Byte offsets into savedValues. The three treatment offsets are read as single bytes by
// SavedWithTax; kRefundAmounts is where SavedAmount's run of 8-byte amounts begins.
constexpr uint32_t kIndividualTreatment = 0x2689;
constexpr uint32_t kResultsTreatment = 0x268A;
constexpr uint32_t kAssetsTreatment = 0x268B;
constexpr uint32_t kRefundAmounts = 0x268C;

bool IsCorporation(const StDATAINFO& data)
{
    return IsCorporationKind(data.kind);
}
bool IsIndividual(const StDATAINFO& data)
{
    return IsIndividualKind(data.kind);
}

// "1" for amounts with tax, "2" without, empty when every amount is 0.
const char* Treatment(bool anyAmount, bool withTax)
{
    // The treatment is empty whenever every amount is zero, whatever withTax says. For example,
    // (false, true) gives "".
    return !anyAmount ? "" : withTax ? "1" : "2";
}

// The caller has already opened the group. This writes each name with empty text at depth 3, then
// closes the group, and returns 0 at the first write that fails.
template <size_t N>
int WriteEmptyGroup(ClXmlWriter& writer, const char* group, const char* const (&names)[N])
{
    for (const char* name : names)
        if (!writer.Element(name, "", 3)) return 0;
    return writer.EndElement(group, 2) != 0 ? 1 : 0;
}

bool AnyNonZero(const int64_t* amounts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (amounts[i] != 0) return true;
    return false;
}

// Amount number index is 8 bytes wide, starting at kRefundAmounts + 8 * index; index 3 starts 24
// bytes in. memcpy reads it without needing alignment.
int64_t SavedAmount(const std::vector<uint8_t>& saved, size_t index)
{
    int64_t value = 0;
    std::memcpy(&value, saved.data() + kRefundAmounts + 8 * index, sizeof value);
    return value;
}

// A saved treatment byte: 2 without tax, anything else with tax.
bool SavedWithTax(const std::vector<uint8_t>& saved, uint32_t offset)
{
    // Only the byte value 2 means without tax. For example, 0 or 1 both give true.
    return saved[offset] != 2;
}

}  // namespace

int ClControlKRS35::WriteKanpuHFromSum(ClXmlWriter& writer, const StDATAINFO& data,
                                       const StSHOHIZEIINFO& settings)
{
    if (!writer.StartElement("KANPUH", 2)) return 0;
    // An individual's data set still gets KANPUH, with every element empty.
    if (IsIndividual(data)) return WriteEmptyGroup(writer, "KANPUH", kCorporateNames);
    const KanpuHojin& h = kanpuHojin;
    // Kessan and HikazeiBun of each line, in the order of element names 1 to 8. MikakuteiYunyu is
    // not written.
    const int64_t results[8] = {
        h.ShohinShiire.Kessan,  h.ShohinShiire.HikazeiBun,  h.HanbaiIppan.Kessan,  h.HanbaiIppan.HikazeiBun,
        h.EigyogaiHiyou.Kessan, h.EigyogaiHiyou.HikazeiBun, h.SonotaSoneki.Kessan, h.SonotaSoneki.HikazeiBun};
    const int64_t assets[2] = {h.KoteiShisan, h.KurinobeShisan};
    bool withTax = settings.ZeikomiKeiri != 0;
    // Amounts are rounded to whole yen, and a rounded zero becomes empty text, so zero amounts are
    // left blank here. KANPUK writes them as 0.
    auto yen = [&](int64_t amount) {
        int64_t whole = RoundAmount(amount);
        return whole != 0 ? YenText(whole) : std::string();
    };
    // Elements 11 and 13 to 15 are never assigned, so they are written empty.
    std::array<std::string, 16> values;
    // Built, not assigned from the text: GCC 12 takes the inlined assignment
    // for an overlapping copy and warns (-Wrestrict).
    values[0] = std::string(Treatment(AnyNonZero(results, 8), withTax));
    for (size_t i = 0; i < 8; ++i) values[1 + i] = yen(results[i]);
    values[9] = std::string(Treatment(AnyNonZero(assets, 2), withTax));
    values[10] = yen(h.KoteiShisan);
    values[12] = yen(h.KurinobeShisan);
    for (size_t i = 0; i < values.size(); ++i)
        if (!writer.Element(kCorporateNames[i], values[i].c_str(), 3)) return 0;
    return writer.EndElement("KANPUH", 2) != 0 ? 1 : 0;
}

int ClControlKRS35::WriteKanpuKFromSum(ClXmlWriter& writer, const StDATAINFO& data,
                                       const StSHOHIZEIINFO& settings)
{
    // The income kinds a business form leaves out: general only writes the
    // business lines, real estate only the real-estate lines, the mixed
    // forms every line.
    int mask = data.businessForm == 1                             ? 1
               : data.businessForm == 2                           ? 2
               : data.businessForm <= 6 && data.businessForm >= 3 ? 4
                                                                  : 0;
    if (!writer.StartElement("KANPUK", 2)) return 0;
    // Lines are written only for an individual whose filingCategory is 2. Anything else gets the
    // empty group.
    if (IsCorporation(data) || filingCategory != 2)
        return WriteEmptyGroup(writer, "KANPUK", kIndividualNames);

    const KanpuKojin& k = kanpuKojin;
    const KanpuAmounts* lines[8] = {&k.JigyoShiire,      &k.JigyoHitsuyou,       &k.JigyoKoteiShisan,
                                    &k.FudousanHitsuyou, &k.FudousanKoteiShisan, &k.SonotaShiire,
                                    &k.SonotaHitsuyou,   &k.SonotaKoteiShisan};
    // Per line: its income kind (2 business, 1 real estate, 3 other) and
    // whether its first and second amounts are written.
    const struct {
        int kind;
        bool first, second;
    } rows[8] = {{2, true, true},  {2, true, true}, {2, true, false}, {1, true, true},
                 {1, true, false}, {3, true, true}, {3, true, true},  {3, false, false}};
    // The amounts are interleaved: 2i holds line i's Kessan and 2i+1 its HikazeiBun, which matches
    // kIndividualNames[1 + 2i] and [2 + 2i].
    int64_t amounts[16];
    for (size_t i = 0; i < 8; ++i) {
        amounts[2 * i] = lines[i]->Kessan;
        amounts[2 * i + 1] = lines[i]->HikazeiBun;
    }
    // The treatment looks at all 16 amounts, including those the mask or the rows leave blank.
    if (!writer.Element("KESSANZEIKUBUN", Treatment(AnyNonZero(amounts, 16), settings.ZeikomiKeiri != 0), 3))
        return 0;
    for (size_t i = 0; i < 16; ++i) {
        // Element i belongs to row i / 2. For example, i = 5 is row 2 (JigyoKoteiShisan) and its
        // second amount, which is never written.
        const auto& row = rows[i / 2];
        bool present = i % 2 == 0 ? row.first : row.second;
        // A row that applies shows its amount, 0 included.
        std::string text;
        // How the mask works: form 1 gives mask 1, and only kind 2 (business) has 2 & 1 == 0, so
        // only business is written. Form 2 gives mask 2, so only kind 1 (real estate) is written.
        // Forms 3 to 6 give mask 4, and every kind passes. Any other form gives 0, and every kind
        // passes too.
        if (present && (row.kind & mask) == 0) text = YenText(RoundAmount(amounts[i]));
        if (!writer.Element(kIndividualNames[1 + i], text.c_str(), 3)) return 0;
    }
    return writer.EndElement("KANPUK", 2) != 0 ? 1 : 0;
}

// Saved amounts 0 to 7 are the results and 8 to 13 the assets. Each treatment comes from its own
// saved byte, not from settings.
int ClControlKRS35::WriteKanpuHFromSaved(ClXmlWriter& writer, const StDATAINFO& data)
{
    if (!writer.StartElement("KANPUH", 2)) return 0;
    if (IsIndividual(data) || filingCategory != 2) return WriteEmptyGroup(writer, "KANPUH", kCorporateNames);
    int64_t amounts[14];
    for (size_t i = 0; i < 14; ++i) amounts[i] = SavedAmount(savedValues, i);
    if (!writer.Element("KESSANZEIKUBUN",
                        Treatment(AnyNonZero(amounts, 8), SavedWithTax(savedValues, kResultsTreatment)), 3))
        return 0;
    for (size_t i = 0; i < 8; ++i)
        if (!WriteAmountItem(writer, kCorporateNames[1 + i], amounts[i], 0)) return 0;
    if (!writer.Element("SHISANZEIKUBUN",
                        Treatment(AnyNonZero(amounts + 8, 6), SavedWithTax(savedValues, kAssetsTreatment)),
                        3))
        return 0;
    // Name index 2 + i skips SHISANZEIKUBUN at 9: i = 8 writes KOTEISHISAN1 (10), and i = 13
    // writes SONOTASISAN2 (15).
    for (size_t i = 8; i < 14; ++i)
        if (!WriteAmountItem(writer, kCorporateNames[2 + i], amounts[i], 0)) return 0;
    return writer.EndElement("KANPUH", 2) != 0 ? 1 : 0;
}

// The 16 saved amounts go straight to names 1 to 16, without the business-form mask that
// WriteKanpuKFromSum applies.
int ClControlKRS35::WriteKanpuKFromSaved(ClXmlWriter& writer, const StDATAINFO& data)
{
    if (!writer.StartElement("KANPUK", 2)) return 0;
    if (IsCorporation(data) || filingCategory != 2)
        return WriteEmptyGroup(writer, "KANPUK", kIndividualNames);
    int64_t amounts[16];
    for (size_t i = 0; i < 16; ++i) amounts[i] = SavedAmount(savedValues, i);
    if (!writer.Element("KESSANZEIKUBUN",
                        Treatment(AnyNonZero(amounts, 16), SavedWithTax(savedValues, kIndividualTreatment)),
                        3))
        return 0;
    for (size_t i = 0; i < 16; ++i)
        if (!WriteAmountItem(writer, kIndividualNames[1 + i], amounts[i], 0)) return 0;
    return writer.EndElement("KANPUK", 2) != 0 ? 1 : 0;
}

}  // namespace consumptiontax
