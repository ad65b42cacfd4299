// The breakdown lists where their rows end: the rentals at their maximum
// or an end marker, the farm lists at an end marker, the others
// inventories and the raising costs at their counts, with the flags raised.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "out_put_xml.h"
#include "written_file.h"

using namespace incometax::statement;

namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class Lists : public ::testing::Test {
protected:
    Lists()
    {
        // Eight real-estate and nine farm buffers of 4096 zero bytes each are linked into the
        // saved-data records, so any field a test leaves alone reads as zero.
        for (size_t i = 0; i < 8; ++i) {
            realEstateBuffers_[i].assign(4096, 0);
            realEstate_.buffers[i] = realEstateBuffers_[i].data();
        }
        for (size_t i = 0; i < 9; ++i) {
            farmBuffers_[i].assign(4096, 0);
            farm_.buffers[i] = farmBuffers_[i].data();
        }
        output_.realEstate = &realEstate_;
        output_.farm = &farm_;
        output_.warningFlags = flags_.data();
    }
    template <class T>
    void Put(std::vector<uint8_t>& buffer, size_t offset, T value)
    {
        std::memcpy(buffer.data() + offset, &value, sizeof value);
    }
    // The text is copied without its NUL; the zeroed buffer ends it.
    void PutText(std::vector<uint8_t>& buffer, size_t offset, const char* text)
    {
        std::memcpy(buffer.data() + offset, text, std::strlen(text));
    }
    template <class Write>
    std::string Written(Write write)
    {
        fixture::WrittenFile file;
        // Each write must return 1; the written bytes are then handed back for counting.
        EXPECT_EQ(write(file.writer()), 1);
        return file.Bytes();
    }

    std::array<std::vector<uint8_t>, 8> realEstateBuffers_;
    std::array<std::vector<uint8_t>, 9> farmBuffers_;
    StAOSIROSAVEINFO_FUDOUSAN realEstate_{};
    StAOSIROSAVEINFO_NOUGYOU farm_{};
    std::array<int32_t, kWarningFlagCount> flags_{};
    ClOutPutXML output_;
};

}  // namespace

TEST_F(Lists, RentalsEndAtTheirMaximumOrTheEndMarker)
{
    // Three rentals and the end row: a maximum of 2 leaves the third out
    // without a word.
    auto& rows = realEstateBuffers_[1];
    // Rows are 236 bytes apart. The name goes at offset 131, and the end marker, an int32 of -1,
    // at offset 4 of the row after the last.
    for (size_t row = 0; row < 3; ++row) PutText(rows, row * 236 + 131, "貸家");
    Put<int32_t>(rows, 3 * 236 + 4, -1);
    EXPECT_EQ(
        Count(Written([&](ClXmlWriter* w) { return output_.WriteRentalList(w, 2); }), "<FUDOUSAN_UTIWAKE "),
        2u);
    EXPECT_EQ(Count(Written([&](ClXmlWriter* w) { return output_.WriteRentalList(w, 9999); }),
                    "<FUDOUSAN_UTIWAKE "),
              3u);
    // A marker in the first row writes nothing at all, and none of the three writes raises a flag.
    Put<int32_t>(rows, 4, -1);
    EXPECT_EQ(Written([&](ClXmlWriter* w) { return output_.WriteRentalList(w, 9999); }), "");
    for (int32_t flag : flags_) EXPECT_EQ(flag, 0);
}

TEST_F(Lists, FarmProductsEndAtTheMarkerButNotTheMiscellaneousIncome)
{
    // The third field crop carries the end marker.
    Put<int32_t>(farmBuffers_[1], 2 * 90 + 4, -1);
    // The field crops stop at the marker after two rows, while the miscellaneous income list still
    // writes three.
    std::string bytes = Written([&](ClXmlWriter* w) { return output_.WriteFarmProductLists(w, 6, 3); });
    EXPECT_EQ(Count(bytes, "<TAHATA_UTIWAKE "), 2u);
    EXPECT_EQ(Count(bytes, "<KAJU_UTIWAKE "), 0u);
    EXPECT_EQ(Count(bytes, "<TIKUSANBUTU_UTIWAKE "), 0u);
    EXPECT_EQ(Count(bytes, "<ZATU_UTIWAKE "), 3u);
}

TEST_F(Lists, AnInventoryEndMarkerEndsEveryInventoryList)
{
    auto& rows = farmBuffers_[3];
    PutText(rows, 12, "苗代");
    // Row 0 holds a name and row 1 the marker. The marker ends the list after one row, and the
    // name in slot 17 is never written as another inventory.
    Put<int32_t>(rows, 61 + 4, -1);
    PutText(rows, 17 * 61 + 12, "肥料");
    std::string bytes = Written([&](ClXmlWriter* w) { return output_.WriteFarmInventoryLists(w, 5, 7, 3); });
    EXPECT_EQ(Count(bytes, "<MISYUUKAKU_UTIWAKE "), 1u);
    EXPECT_EQ(Count(bytes, "<HANBAIDOUBUTU_UTIWAKE "), 0u);
    EXPECT_EQ(Count(bytes, "<SYUBYOU_UTIWAKE "), 0u);
    EXPECT_EQ(Count(bytes, "<SONOTA_UTIWAKE "), 0u);
}

TEST_F(Lists, OthersInventoriesTakeThreeRows)
{
    auto& rows = farmBuffers_[3];
    // Slots 17 to 20 all hold text. Three are written, and the fourth raises flag 10.
    for (size_t slot = 17; slot < 21; ++slot) PutText(rows, slot * 61 + 12, "その他");
    std::string bytes = Written([&](ClXmlWriter* w) { return output_.WriteFarmInventoryLists(w, 5, 7, 3); });
    EXPECT_EQ(Count(bytes, "<SONOTA_UTIWAKE "), 3u);
    EXPECT_EQ(flags_[10], 1) << "a fourth slot that holds something";
}

TEST_F(Lists, RaisingCostsTakeTwoRows)
{
    // Two rows and the end row: no flag.
    auto& rows = farmBuffers_[7];
    PutText(rows, 8, "みかん");
    PutText(rows, 73 + 8, "子牛");
    // Rows are 73 bytes apart. Names go at offset 8 and the marker at offset 4 of the third row.
    Put<int32_t>(rows, 2 * 73 + 4, -1);
    std::string bytes = Written([&](ClXmlWriter* w) { return output_.WriteFarmRaisingCostList(w, 2); });
    EXPECT_EQ(Count(bytes, "<KAJUGYUUBA_UTIWAKE "), 2u);
    EXPECT_EQ(flags_[11], 0);
    EXPECT_EQ(Count(bytes, "<KEISANHOUHOU4></KEISANHOUHOU4>"), 1u);
    // A third row before the end row counts even when it holds nothing.
    Put<int32_t>(rows, 2 * 73 + 4, 0);
    // With the marker moved to the fourth row, the empty third row counts: two rows are still
    // written, but flag 11 is set.
    Put<int32_t>(rows, 3 * 73 + 4, -1);
    bytes = Written([&](ClXmlWriter* w) { return output_.WriteFarmRaisingCostList(w, 2); });
    EXPECT_EQ(Count(bytes, "<KAJUGYUUBA_UTIWAKE "), 2u);
    EXPECT_EQ(flags_[11], 1);
}
