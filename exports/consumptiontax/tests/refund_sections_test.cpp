// The refund-statement groups on both roads: which group is emptied for a
// kind of data set and a filing category, the treatment texts, the
// individual's rows by business form (a row that applies shows 0 as "0"),
// and the saved record's amounts in element order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer_fixture.h"

namespace {

using fixture::Yen;

class RefundSections : public fixture::WriterTest {
protected:
    // KANPUK is written only if KANPUH's writer returns true, as && stops at the first false.
    fixture::Section Sum()
    {
        return fixture::ParseSection(Written([&](ClXmlWriter& writer) {
            return app.WriteKanpuHFromSum(writer, data, settings) &&
                   app.WriteKanpuKFromSum(writer, data, settings);
        }));
    }
    fixture::Section Saved()
    {
        return fixture::ParseSection(Written([&](ClXmlWriter& writer) {
            return app.WriteKanpuHFromSaved(writer, data) && app.WriteKanpuKFromSaved(writer, data);
        }));
    }
    // Whether every element of a group is empty.
    static bool Empty(const fixture::Section& section, const std::string& group)
    {
        size_t count = 0;
        for (const auto& [key, text] : section.items) {
            if (key.first != group) continue;
            ++count;
            if (!text.empty()) return false;
        }
        return count == (group == "KANPUH" ? 16u : 17u);
    }
    // Gives both totals records amounts and fills 16 saved 8-byte slots from 0x268C with 1 to 16
    // yen, so a saved element's text is its slot number plus one.
    void FillTotals()
    {
        app.kanpuHojin.ShohinShiire.Kessan = Yen(1000);
        app.kanpuHojin.KoteiShisan = Yen(500);
        app.kanpuKojin.JigyoShiire.Kessan = Yen(700);
        app.kanpuKojin.FudousanHitsuyou.Kessan = Yen(300);
        app.kanpuKojin.SonotaHitsuyou.HikazeiBun = Yen(-20);
        for (size_t i = 0; i < 16; ++i) PutSaved<int64_t>(0x268C + 8 * static_cast<uint32_t>(i), Yen(i + 1));
    }
};

TEST_F(RefundSections, WhichGroupIsEmptiedOnEachRoad)
{
    FillTotals();
    const struct {
        const char* what;
        uint8_t kind, filing;
        bool sumH, sumK, savedH, savedK;  // true: written with its amounts
    } cases[] = {
        {"corporation, standard", 0, 2, true, false, true, false},
        {"corporation (kind 1), simplified: only the totals fill KANPUH", 1, 1, true, false, false, false},
        {"individual (blue), standard", 3, 2, false, true, false, true},
        {"individual (white), exempt", 4, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Kinds 0 and 1 are corporate and 3 and 4 individual here; business form 3 applies every
        // individual row.
        data.kind = c.kind;
        data.businessForm = 3;
        app.filingCategory = c.filing;
        fixture::Section sum = Sum(), saved = Saved();
        EXPECT_EQ(sum.groups, (std::vector<std::string>{"KANPUH", "KANPUK"}));
        // EXPECT_NE turns "written with its amounts" into "not empty".
        EXPECT_NE(Empty(sum, "KANPUH"), c.sumH);
        EXPECT_NE(Empty(sum, "KANPUK"), c.sumK);
        EXPECT_NE(Empty(saved, "KANPUH"), c.savedH);
        EXPECT_NE(Empty(saved, "KANPUK"), c.savedK);
    }
}

TEST_F(RefundSections, TotalsOfACorporation)
{
    // 0.3 yen rounds to 0 and leaves HANBAIIPPAN2 empty, yet still counts as a results amount and
    // sets KESSANZEIKUBUN to 1.
    app.kanpuHojin.HanbaiIppan.HikazeiBun = Yen(0.3);  // rounds to 0, but is an amount
    app.kanpuHojin.KurinobeShisan = Yen(250.7);
    // ZeikomiKeiri 1 gives SHISANZEIKUBUN 1; 0, set below, gives 2.
    settings.ZeikomiKeiri = 1;
    fixture::Section section = Sum();
    EXPECT_EQ(section.At("KANPUH", "KESSANZEIKUBUN"), "1");
    EXPECT_EQ(section.At("KANPUH", "HANBAIIPPAN2"), "");
    EXPECT_EQ(section.At("KANPUH", "SHISANZEIKUBUN"), "1");
    EXPECT_EQ(section.At("KANPUH", "KURINOBESHISAN1"), "250");
    EXPECT_EQ(section.At("KANPUH", "KOTEISHISAN1"), "");
    settings.ZeikomiKeiri = 0;
    app.kanpuHojin.HanbaiIppan.HikazeiBun = 0;
    section = Sum();
    EXPECT_EQ(section.At("KANPUH", "KESSANZEIKUBUN"), "") << "every results amount 0";
    EXPECT_EQ(section.At("KANPUH", "SHISANZEIKUBUN"), "2");
}

TEST_F(RefundSections, RowsOfAnIndividualByBusinessForm)
{
    FillTotals();
    data.kind = 3;
    const std::vector<std::string> names = {
        "JIGYOSHIIRE1",         "JIGYOSHIIRE2",         "JIGYOHITSUYOU1",     "JIGYOHITSUYOU2",
        "JIGYOKOTEISHISAN1",    "JIGYOKOTEISHISAN2",    "FUDOUSANHITSUYOU1",  "FUDOUSANHITSUYOU2",
        "FUDOUSANKOTEISHISAN1", "FUDOUSANKOTEISHISAN2", "SONOTASHIIRE1",      "SONOTASHIIRE2",
        "SONOTAHITSUYOU1",      "SONOTAHITSUYOU2",      "SONOTAKOTEISHISAN1", "SONOTAKOTEISHISAN2"};
    const struct {
        uint8_t form;
        std::vector<std::string> texts;
    } cases[] = {
        {1, {"700", "0", "0", "0", "0", "", "", "", "", "", "", "", "", "", "", ""}},
        {2, {"", "", "", "", "", "", "300", "0", "0", "", "", "", "", "", "", ""}},
        {3, {"700", "0", "0", "0", "0", "", "300", "0", "0", "", "0", "0", "0", "-20", "", ""}},
        {0, {"700", "0", "0", "0", "0", "", "300", "0", "0", "", "0", "0", "0", "-20", "", ""}},
        {7, {"700", "0", "0", "0", "0", "", "300", "0", "0", "", "0", "0", "0", "-20", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        data.businessForm = c.form;
        // Form 1 writes only the business rows, 2 only the real-estate rows, 3, 0 and 7 all three;
        // an applied row shows unfilled amounts as "0", others stay empty, and each KOTEISHISAN2
        // row is empty in every case.
        fixture::Section section = Sum();
        EXPECT_EQ(section.At("KANPUK", "KESSANZEIKUBUN"), "2");
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(section.At("KANPUK", names[i]), c.texts[i]) << names[i];
    }
}

TEST_F(RefundSections, SavedAmountsAndTreatmentBytes)
{
    FillTotals();
    const struct {
        uint8_t treatment;
        const char* text;
    } cases[] = {{0, "1"}, {1, "1"}, {2, "2"}, {3, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.treatment));
        // The three bytes just before the amounts hold treatment flags: 2 writes "2", while 0, 1
        // and 3 write "1".
        PutSaved<uint8_t>(0x2689, c.treatment);
        PutSaved<uint8_t>(0x268A, c.treatment);
        PutSaved<uint8_t>(0x268B, c.treatment);
        data.kind = 0;
        fixture::Section corporate = Saved();
        EXPECT_EQ(corporate.At("KANPUH", "KESSANZEIKUBUN"), c.text);
        // Amounts follow element order: slot 0 is SHOHINSHIIRE1, slot 7 SONOTASONEKI2, slot 9
        // KOTEISHISAN2, slot 13 SONOTASISAN2.
        EXPECT_EQ(corporate.At("KANPUH", "SHOHINSHIIRE1"), "1");
        EXPECT_EQ(corporate.At("KANPUH", "SONOTASONEKI2"), "8");
        EXPECT_EQ(corporate.At("KANPUH", "SHISANZEIKUBUN"), c.text);
        EXPECT_EQ(corporate.At("KANPUH", "KOTEISHISAN2"), "10");
        EXPECT_EQ(corporate.At("KANPUH", "SONOTASISAN2"), "14");
        data.kind = 4;
        fixture::Section individual = Saved();
        EXPECT_EQ(individual.At("KANPUK", "KESSANZEIKUBUN"), c.text);
        // The individual's elements use the same slots: slot 5 is JIGYOKOTEISHISAN2 and slot 15
        // SONOTAKOTEISHISAN2.
        EXPECT_EQ(individual.At("KANPUK", "JIGYOKOTEISHISAN2"), "6");
        EXPECT_EQ(individual.At("KANPUK", "SONOTAKOTEISHISAN2"), "16");
    }
    // Only the assets amounts: the results' treatment stays empty.
    for (uint32_t i = 0; i < 8; ++i) PutSaved<int64_t>(0x268C + 8 * i, 0);
    data.kind = 0;
    fixture::Section assetsOnly = Saved();
    // The flag bytes still hold the last case's 3, so SHISANZEIKUBUN reads "1" while
    // KESSANZEIKUBUN, with no results amount, stays empty.
    EXPECT_EQ(assetsOnly.At("KANPUH", "KESSANZEIKUBUN"), "");
    EXPECT_EQ(assetsOnly.At("KANPUH", "SHISANZEIKUBUN"), "1");
}

}  // namespace
