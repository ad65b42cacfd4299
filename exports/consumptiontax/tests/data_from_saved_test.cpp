// Road B's DATA section from a saved return: items read at their areas'
// offsets (category 6 from its own area, the reduced rate's lying right
// after category 5), securities x 20, the sums of purchases without an
// invoice added before rounding, and the rules by filing category, method
// and the saved return's own filing method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer_fixture.h"

namespace {

using fixture::Yen;

// One expected element: its group, its name and the exact text it must read as; an empty text
// expects the element written without a value.
struct Item {
    const char* group;
    const char* name;
    const char* text;
};

// Fixture for the saved-return road, with helpers that fill the saved image and check a whole list
// of elements in one call.
class SavedWriter : public fixture::WriterTest {
protected:
    // Each listed offset holds its own number in yen.
    void FillOffsets(const std::vector<uint32_t>& offsets)
    {
        // Writing each offset as its own value makes every expected text name the offset it came
        // from; e.g. 0x3143 holds 12611 yen, the text expected of KAZEIURIAGEZEINUKI10_TSUMIAGE.
        for (uint32_t offset : offsets) PutSaved<int64_t>(offset, Yen(offset));
    }
    void Expect(const fixture::Section& section, const std::vector<Item>& items)
    {
        // The streamed group and name tell which element failed, since one call checks many.
        for (const auto& item : items)
            EXPECT_EQ(section.At(item.group, item.name), item.text) << item.group << " " << item.name;
    }
};

TEST_F(SavedWriter, StandardTaxationOfAGeneralReturn)
{
    // Byte 3 of the saved return holds its own filing method: 1 here for the general return, set
    // to 2 near the end for the simplified case.
    PutSaved<uint8_t>(3, 1);
    FillOffsets({0x3143,        0x3143 + 0x10, 0x3804 + 0x58, 0x32CB + 0x40, 0x32CB + 0xB8, 0x32CB + 0x80,
                 0x32CB + 0xE8, 0x36B3,        0x36BB,        0x398C,        0x37A3 + 0x28, 0x460D,
                 0x460D + 0x10, 0x48DD + 0x88, 0x3423 + 0x20, 0x42DE,        0x0814 + 8,    0x01FD + 0x10,
                 0x43C5,        0x34CB,        0x3143 + 0x18, 0x3453});
    // 1234.5 × 20 = 24690, the text expected of HIKAZEIURIAGEYUUKAZEINUKI10; rounding first would
    // give 24680 or 24700, so the half yen shows the multiplication comes first.
    PutSaved<int64_t>(0x3143 + 0x20, Yen(1234.5));  // securities
    // Purchases without an invoice, HIKAZEI: 0.6 yen of tax in each list,
    // 10 yen without tax in each.
    PutSaved<int64_t>(0x460D + 0x18, Yen(10));
    PutSaved<int64_t>(0x460D + 0x20, Yen(0.6));
    PutSaved<int64_t>(0x48DD + 0x18, Yen(10));
    PutSaved<int64_t>(0x48DD + 0x20, Yen(0.6));
    // The arguments follow Data's order: no 2割特例, sales accumulated, purchases accumulated.
    fixture::Section section = SavedData(0, 1, 1);
    // With purchases accumulated, _TSUMIAGE items carry and _WARIMODOSHI ones stay empty, except
    // the tax-included 80 % item, which carries 17949 either way; on a general return the
    // simplified groups D0202xx and D02400 stay empty while D02300 carries 0x43C5 as 17349.
    Expect(section, {
                        {"D020114", "KAZEIURIAGEZEINUKI10_TSUMIAGE", "12611"},
                        {"D020114", "KAZEIURIAGEZEIKOMI10_WARIMODOSHI", ""},
                        {"D020114", "HIKAZEIURIAGEYUUKAZEINUKI10", "24690"},
                        {"D020114", "MENZEIURIAGEZEINUKI10", "12635"},
                        {"D020113", "HIKAZEISHISANYUSHUTSUZEINUKI8K", "14428"},
                        {"D020124", "SHIIREKYOTUUZEIKOMI10_TSUMIAGE", "13067"},
                        {"D020124", "SHIIREHENKANHIKAZEIZEIGAKU10_TSUMIAGE", "13187"},
                        {"D020124", "YUNYUSHIIREKYOTUUZEIGAKU10", "13131"},
                        {"D020124", "YUNYUHENKANKAZEIZEIGAKU10", "13235"},
                        {"D020124", "YUNYUSHIIRETIHO10", "14003"},
                        {"D020124", "YUNYUHENKANTIHO10", "14011"},
                        {"D020123", "YUNYUSHIIRETIHO8K", "14732"},
                        {"D020120", "TOKUTEISHIIREHENKANKYOTUUZEINUKI8", "14283"},
                        {"D020124", "SHIIREKAZEIZEINUKI10_INVOICEIGAI_WARIMODOSHI80", ""},
                        {"D020124", "SHIIREKAZEIZEIKOMI10_INVOICEIGAI_WARIMODOSHI80", "17949"},
                        {"D020124", "SHIIREHENKANKYOTUUZEIKOMI10_INVOICEIGAI_WARIMODOSHI50", "18789"},
                        // 0.6 + 0.6 = 1.2 before rounding; 10 + 0.6 + 10 + 0.6 = 21.2.
                        {"D020124", "SHIIREHIKAZEIZEIGAKU10_INVOICEIGAI_TSUMIAGE_KANBEN", "1"},
                        {"D020124", "SHIIREHIKAZEIZEIKOMI10_INVOICEIGAI_TSUMIAGE_KANBEN", "21"},
                        {"D020124", "SHIIREKAZEIZEIGAKU10_INVOICEIGAI_TSUMIAGE_GENSOKU", ""},
                        {"D020134", "KASHIDAOREKAISHUZEIGAKU10_TSUMIAGE", "13379"},
                        {"D02204", "KYOJUYOCHINTAI10", "17118"},
                        {"D02201", "GIMUMENJOKYOTUU5", "2076"},
                        {"D02202", "KAZEIGYOMUYOTENYO3", "525"},
                        {"D02300", "MENZEIKIKANKAZEIURIAGE", "17349"},
                        {"D02400", "MENZEIKIKANKAZEIURIAGE", ""},
                        {"D020214", "KAZEIURIAGE1SHUZEINUKI10_TSUMIAGE", ""},
                        {"D020214", "MENZEIURIAGEZEINUKI10", ""},
                        {"D020234", "KASHIDAOREKAISHUZEIGAKU10_TSUMIAGE", ""},
                    });
    // Purchases backward: the 80 % list's amounts without tax and tax carry.
    section = SavedData(0, 1, 0);
    // Purchases backward bring out the 80 % list's tax-excluded item and empty the accumulated
    // purchase items, KANBEN included.
    Expect(section, {{"D020124", "SHIIREKAZEIZEINUKI10_INVOICEIGAI_WARIMODOSHI80", "17933"},
                     {"D020124", "SHIIREKYOTUUZEIKOMI10_TSUMIAGE", ""},
                     {"D020124", "SHIIREHIKAZEIZEIGAKU10_INVOICEIGAI_TSUMIAGE_KANBEN", ""}});
    // 2割特例 on a general return: purchases follow the sales method.
    section = SavedData(1, 1, 0);
    // The purchase argument 0 is overridden: sales are accumulated, so the accumulated purchase
    // item carries again.
    Expect(section, {{"D020124", "SHIIREKYOTUUZEIKOMI10_TSUMIAGE", "13067"}});
    // 2割特例 beside a simplified return: the purchase method stands.
    PutSaved<uint8_t>(3, 2);
    section = SavedData(1, 1, 0);
    // Both go empty: the purchase method 0 now holds, and D02300 is not written once the saved
    // method is simplified.
    Expect(section,
           {{"D020124", "SHIIREKYOTUUZEIKOMI10_TSUMIAGE", ""}, {"D02300", "MENZEIKIKANKAZEIURIAGE", ""}});
}

TEST_F(SavedWriter, SimplifiedTaxationOfASimplifiedReturn)
{
    // Filing category 1 selects simplified taxation, as in the sum road's choices.
    app.filingCategory = 1;
    PutSaved<uint8_t>(3, 2);
    // Category 5 at 8K lies four 0x18-byte records into the area at 0x39E4: 14820 + 96 = 14916.
    const uint32_t category5Of8K = 0x39E4 + 4 * 0x18;
    // Traced: 0x34CB + 96 + 8 = 13619 is category 5's tax at 10 %; 0x3A5C = 14916 + 0x18 = 14940
    // comes back as category 6 at 8K, right after category 5, while category 6 at 10 % reads
    // 0x370B + 0x10 = 14107 from its own area.
    FillOffsets({0x34CB + 4 * 0x18 + 8, 0x370B + 0x10, category5Of8K, 0x3A5C, 0x3AEC + 8, 0x3143 + 0x18,
                 0x3143 + 0x48, 0x3423, 0x43C5, 0x3143, 0x0715 + 0x18});
    // MENZEIKIKANKAZEIURIAGE from 0x43C5 now lands in D02400 instead of D02300, and the general
    // groups go empty.
    fixture::Section section = SavedData(0, 1, 0);
    Expect(section, {
                        {"D020214", "KAZEIURIAGE5SHUZEIGAKU10_TSUMIAGE", "13619"},
                        {"D020214", "KAZEIURIAGE5SHUZEIGAKU10_WARIMODOSHI", ""},
                        {"D020214", "KAZEIURIAGE6SHUZEIKOMI10_TSUMIAGE", "14107"},
                        {"D020213", "KAZEIURIAGE5SHUZEINUKI8K_TSUMIAGE", "14916"},
                        {"D020213", "KAZEIURIAGE6SHUZEINUKI8K_TSUMIAGE", "14940"},
                        {"D020223", "KAZEIHENKAN6SHUZEIGAKU8K_TSUMIAGE", "15092"},
                        {"D020222", "KAZEIHENKAN2SHUZEINUKI3_TSUMIAGE", "1837"},
                        {"D020214", "KAZEIURIAGEZEROZEINUKI10_TSUMIAGE", ""},
                        {"D020214", "MENZEIURIAGEZEINUKI10", "12635"},
                        {"D020224", "MENZEIURIAGEHENKANZEINUKI10", "12683"},
                        {"D020234", "KASHIDAOREZEINUKI10_TSUMIAGE", "13347"},
                        {"D020134", "KASHIDAOREZEINUKI10_TSUMIAGE", ""},
                        {"D020114", "KAZEIURIAGEZEINUKI10_TSUMIAGE", ""},
                        {"D020114", "MENZEIURIAGEZEINUKI10", ""},
                        {"D02300", "MENZEIKIKANKAZEIURIAGE", ""},
                        {"D02400", "MENZEIKIKANKAZEIURIAGE", "17349"},
                    });
    // Sales backward moves the same field, 13619, from the _TSUMIAGE item to its _WARIMODOSHI
    // twin.
    section = SavedData(0, 0, 0);
    Expect(section, {{"D020214", "KAZEIURIAGE5SHUZEIGAKU10_TSUMIAGE", ""},
                     {"D020214", "KAZEIURIAGE5SHUZEIGAKU10_WARIMODOSHI", "13619"}});
}

TEST_F(SavedWriter, AnAmountThatLeaves64BitsFailsTheRun)
{
    PutSaved<uint8_t>(3, 1);
    // INT64_MAX / 10 times 20 passes INT64_MAX, so the run must fail by throwing an int instead of
    // writing the amount.
    PutSaved<int64_t>(0x3143 + 0x20, INT64_MAX / 10);  // securities x 20 overflows
    EXPECT_THROW(SavedData(0, 1, 1), int);
    // Outside standard taxation the securities item does not carry: nothing fails.
    app.filingCategory = 1;
    // With filing category 1 the securities item is never computed, so the same value leaves the
    // run intact.
    EXPECT_NO_THROW(SavedData(0, 1, 1));
}

}  // namespace
