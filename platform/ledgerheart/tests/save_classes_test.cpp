// The save classes hand back what was saved, byte for byte, in buffers the
// caller frees; absent values read as 5000 or zero buffers.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/save_classes.h>
#include <ledgerheart/tax_records.h>
#include <win32/memory.h>

#include <cstring>
#include <string>
#include <vector>

#include <testsupport/records.h>

#include "fixture.h"

namespace save_classes_test {

using namespace ledgerheart;
using testsupport::ValueAt;

namespace {

// Data set 1 has texts and records saved; data set 2 has nothing saved.
constexpr const char8_t* kSaved =
    u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "保存あり"
  fiscal-year 2024-04-01 2025-03-31
  kind 3
  saved kessansho 0 text="Note=1\r\n"
  saved kessansho 100 text="InputMode=1\r\n[Note_01]\r\nDisp=1\r\n"
  saved kessansho 1000 text="<Line>表示&amp;注記</Line>\r\n"
  saved taxsave 0 size=24576 u8@3=1 u8@4=2 u8@6=1 u8@7=1 u8@8=1 date@9=2024-04-01 date@13=2025-03-31 date@17=2024-04-02 date@21=2025-03-30 date@29=2024-05-01 date@33=2025-02-28 u8@39=2 u8@0x2689=3 u8@0x268A=4 u8@0x268B=5 cur@0x268C=7 cur@0x2704=8 u8@0x43C0=1 cur@0x43C5=9 cur@0x5FF8=10
  saved ippan 1 size=542 txt@349/64="組合" u8@521=2 cur@534=123
  saved ippan 6 size=1200 u8@1199=6
  saved fudousan 2 size=472 i32@4=11 i32@240=12
  saved nougyou 2 size=180 i32@4=-1
  saved nougyou 8 size=73 u8@0=7
dataset 2 "保存なし"
  fiscal-year 2024-01-01 2024-12-31
)";

// Creates a fresh save object for each call, attaches it to data set dataNo through the fixture
// and refreshes its cache, so no test shares cached state with another.
template <class Save>
std::unique_ptr<Save> Attached(int64_t dataNo)
{
    auto save = std::make_unique<Save>();
    fixture::Attach(*save, dataNo);
    // EXPECT rather than ASSERT: a failed refresh is recorded, but the object is still returned
    // and the later checks report their own failures.
    EXPECT_EQ(save->RefreshCache(), 0);
    return save;
}

}  // namespace

// Every test starts from kSaved, so data set 1 holds saved texts and records and data set 2 holds
// nothing.
class SaveClasses : public fixture::BooksTest {
protected:
    SaveClasses() : BooksTest(kSaved) {}
};

TEST_F(SaveClasses, StatementTextsComeBackAsSavedWithTheirLength)
{
    struct Case {
        int16_t kind;
        std::string text;
    };
    // "表" is 0x95 0x5C: its trail byte is a backslash and must survive.
    const std::vector<Case> cases = {{0, "Note=1\r\n"},
                                     {100, "InputMode=1\r\n[Note_01]\r\nDisp=1\r\n"},
                                     {1000, "<Line>表示&amp;注記</Line>\r\n"}};
    // One object reads all three kinds in turn, so reading one kind must not disturb the result
    // for the next.
    auto save = Attached<ClSaveKessansho>(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A non-null junk pointer and a length of -1 go in so the checks prove that GetDataType02
        // writes both outputs.
        char* text = reinterpret_cast<char*>(1);
        int32_t length = -1;
        ASSERT_EQ(save->GetDataType02(c.kind, &text, &length), kOk);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
        // The comparison covers exactly length bytes: "Note=1\r\n" must give 8, and a trail byte
        // such as the backslash in "表" must neither end nor shorten the copy.
        EXPECT_EQ(std::string(text, length), c.text);
        // Past the counted bytes the buffer also holds a terminating NUL, so it can be read as a C
        // string too.
        EXPECT_EQ(text[length], '\0');
        // The caller owns the returned text and releases it with CoTaskMemFree.
        CoTaskMemFree(text);
    }
}

TEST_F(SaveClasses, MissingTextsAndOtherKindsAreNotFound)
{
    struct Case {
        int64_t dataNo;
        int16_t kind;
    };
    // Data set 2 saved nothing, and data set 1 saved only kinds 0, 100 and 1000, so kinds 1, 200
    // and -1 are absent. Each of these must return kEndOfData with text set to null and length to
    // 0, not with the sentinels left in place.
    for (const Case& c : std::vector<Case>{{2, 0}, {2, 1000}, {1, 1}, {1, 200}, {1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.dataNo << "/" << c.kind);
        auto save = Attached<ClSaveKessansho>(c.dataNo);
        char* text = reinterpret_cast<char*>(1);
        int32_t length = -1;
        EXPECT_EQ(save->GetDataType02(c.kind, &text, &length), kEndOfData);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0);
    }
}

TEST_F(SaveClasses, FailuresLeaveNoTextToFree)
{
    // Never attached, so kNotReady, and text is still cleared.
    ClSaveKessansho unattached;
    char* text = reinterpret_cast<char*>(1);
    int32_t length = 0;
    EXPECT_EQ(unattached.GetDataType02(0, &text, &length), kNotReady);
    EXPECT_EQ(text, nullptr);

    ClSaveKessansho unknown;
    // An id that names no data set gives kBadArgument, not kEndOfData; the 12 characters and their
    // NUL fit in the 16-byte array.
    const char id[16] = "no such data";
    unknown.SetCurDataID(id);
    // The sentinel is reset because the previous call already set text to null.
    text = reinterpret_cast<char*>(1);
    EXPECT_EQ(unknown.GetDataType02(0, &text, &length), kBadArgument);
    EXPECT_EQ(text, nullptr);

    auto save = Attached<ClSaveKessansho>(1);
    // A null output pointer is rejected with kBadArgument even on an attached object, as is a null
    // id passed to SetCurDataID.
    EXPECT_EQ(save->GetDataType02(0, nullptr, &length), kBadArgument);
    EXPECT_EQ(save->GetDataType02(0, &text, nullptr), kBadArgument);
    EXPECT_EQ(save->SetCurDataID(nullptr), kBadArgument);
}

TEST_F(SaveClasses, StoreThatCannotBeOpenedFailsWithoutText)
{
    // Removing mgmt.sqlite and then closing the stores makes the next call open the store again
    // and fail, which must give kFailure (distinct from kNotReady and kBadArgument) and still
    // leave text null.
    std::filesystem::remove(env_.data() / "mgmt.sqlite");
    layer::CloseLedgerStores();
    ClSaveKessansho save;
    std::string id = fixture::DataId(1);
    // Only the id is set; unlike Attached, RefreshCache is not called.
    save.SetCurDataID(id.data());
    char* text = reinterpret_cast<char*>(1);
    int32_t length = 0;
    EXPECT_EQ(save.GetDataType02(0, &text, &length), kFailure);
    EXPECT_EQ(text, nullptr);
}

TEST_F(SaveClasses, SavedTaxReturnIsCopiedWhole)
{
    auto save = Attached<ClSaveTaxShiryo>(1);
    // Filling with 0xEE shows any byte that the call leaves unwritten.
    std::vector<uint8_t> buffer(kSaveTaxInfoSize, 0xEE);
    ASSERT_EQ(save->GetTaxSaveInfo(buffer.data()), kOk);
    StSaveTaxInfo info;
    // The bytes are copied into the record so the expectations read through the field names whose
    // offsets the layout test pins.
    std::memcpy(&info, buffer.data(), sizeof info);
    // Unary plus promotes byte fields to int so gtest prints numbers instead of characters.
    EXPECT_EQ(+info.filingMethod, 1);
    EXPECT_EQ(+info.creditMethod, 2);
    EXPECT_EQ(+info.salesMethod, 1);
    EXPECT_EQ(+info.purchaseMethod, 1);
    EXPECT_EQ(+info.oldRates, 1);
    // A date saved as 2024-04-01 comes back as the integer 20240401.
    EXPECT_EQ(+info.savedFirstDay, 20240401);
    EXPECT_EQ(+info.savedLastDay, 20250331);
    EXPECT_EQ(+info.businessYearFrom, 20240402);
    EXPECT_EQ(+info.businessYearTo, 20250330);
    EXPECT_EQ(+info.rangeFirstDay, 20240501);
    EXPECT_EQ(+info.rangeLastDay, 20250228);
    EXPECT_EQ(+info.midYearPlusOne, 2);
    // The bytes saved at 0x2689 and 0x268B are elements 0 and 2 of refundTreatment.
    EXPECT_EQ(+info.refundTreatment[0], 3);
    EXPECT_EQ(+info.refundTreatment[2], 5);
    EXPECT_EQ(+info.refundAmounts[0], fixture::Yen(7));
    // 0x2704 minus 0x268C is 0x78, or 120 bytes, which is 15 eight-byte slots, so the amount saved
    // at 0x2704 lands in element 15.
    EXPECT_EQ(+info.refundAmounts[15], fixture::Yen(8));
    EXPECT_EQ(+info.twentyPercentRule, 1);
    EXPECT_EQ(+info.exemptPeriodTaxableSales, fixture::Yen(9));
    int64_t last;
    // 0x5FF8 plus 8 is 0x6000, or 24576, so these are the record's last eight bytes, which proves
    // the copy runs to the end.
    std::memcpy(&last, buffer.data() + 0x5FF8, sizeof last);
    EXPECT_EQ(last, fixture::Yen(10));
    // Byte 0 was never saved, yet it reads 0 rather than 0xEE: the whole record is overwritten,
    // unsaved bytes included.
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(SaveClasses, NothingSavedGivesAZeroBufferAndSuccess)
{
    auto save = Attached<ClSaveTaxShiryo>(2);
    std::vector<uint8_t> buffer(kSaveTaxInfoSize, 0xEE);
    ASSERT_EQ(save->GetTaxSaveInfo(buffer.data()), kOk);
    // Every byte must be zero, so no 0xEE survives when nothing was saved.
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), static_cast<long>(buffer.size()));
    // A null buffer gives kBadArgument, and an unattached object gives kNotReady.
    EXPECT_EQ(save->GetTaxSaveInfo(nullptr), kBadArgument);
    ClSaveTaxShiryo unattached;
    EXPECT_EQ(unattached.GetTaxSaveInfo(buffer.data()), kNotReady);
}

// Reading the last byte of each minimum size proves the buffer reaches it
// (the sanitizer build refuses a read past an allocation).
template <size_t N>
void ExpectAtLeast(uint8_t* const (&buffers)[N], const size_t (&minimums)[N])
{
    // The trace numbers the buffers from 1.
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(buffers[i], nullptr);
        // A minimum of 0 needs only a non-null pointer, so no byte is read.
        if (minimums[i] != 0) {
            // volatile keeps the read from being optimized away, so the sanitizer still sees it.
            volatile uint8_t last = buffers[i][minimums[i] - 1];
            (void)last;
        }
    }
}

TEST_F(SaveClasses, GeneralBuffersHoldWhatWasSavedAndZerosElsewhere)
{
    auto save = Attached<ClSaveAoSiro>(1);
    // Value-initialization starts every buffer pointer at null.
    StAOSIROSAVEINFO_IPPAN info{};
    ASSERT_EQ(save->GetDataIppan(&info), kOk);
    ExpectAtLeast(info.buffers, kIppanBufferSizes);
    EXPECT_STREQ(reinterpret_cast<const char*>(info.buffers[0] + 349), "組合");
    // Saved record "ippan 1" comes back in buffers[0], so record n lands at index n minus 1.
    EXPECT_EQ(+info.buffers[0][521], 2);
    int64_t income;
    std::memcpy(&income, info.buffers[0] + 534, sizeof income);
    EXPECT_EQ(income, fixture::Yen(123));
    EXPECT_EQ(+info.buffers[5][1199], 6);  // saved longer than the minimum: kept whole
    // Record 2 was not saved, so buffers[1] comes back zeroed.
    EXPECT_EQ(+info.buffers[1][0], 0);
    // Every buffer is the caller's to free, even those filled only with zeros.
    for (auto* buffer : info.buffers) CoTaskMemFree(buffer);
}

TEST_F(SaveClasses, EachVariableListEndsWithItsOwnEndRow)
{
    auto save = Attached<ClSaveAoSiro>(1);
    StAOSIROSAVEINFO_FUDOUSAN estate{};
    ASSERT_EQ(save->GetDataFudousan(&estate), kOk);
    ExpectAtLeast(estate.buffers, kFudousanBufferSizes);
    // Two saved rental rows, then the end row the core adds.
    EXPECT_EQ(ValueAt<int32_t>(estate.buffers[1], 4), 11);
    // Rows here are 236 bytes: the values saved at offsets 4 and 240 are rows 0 and 1, and row 2
    // at 2 times 236 plus 4, which is 476, holds the -1 end row that the core appends.
    EXPECT_EQ(ValueAt<int32_t>(estate.buffers[1], 236 + 4), 12);
    EXPECT_EQ(ValueAt<int32_t>(estate.buffers[1], 2 * 236 + 4), -1);
    for (auto* buffer : estate.buffers) CoTaskMemFree(buffer);

    StAOSIROSAVEINFO_NOUGYOU farm{};
    ASSERT_EQ(save->GetDataNougyou(&farm), kOk);
    ExpectAtLeast(farm.buffers, kNougyouBufferSizes);
    // The product list's saved marker stays where it was saved; the core
    // writes none into fixed lists: the inventory list stays zero.
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[1], 4), -1);
    // The -1 at offset 4 is the saved value itself; with 90-byte rows, the next row's field is
    // still 0, so no end row was added to this list.
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[1], 90 + 4), 0);
    // List 4 was never saved and stays zero.
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[3], 4), 0);
    // Record 8 was saved with 73 bytes, and the core's end row (-1 at offset 4) follows directly
    // at row 1, 73 plus 4 bytes in.
    EXPECT_EQ(farm.buffers[7][0], 7);
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[7], 4), 0);
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[7], 73 + 4), -1);
    for (auto* buffer : farm.buffers) CoTaskMemFree(buffer);
}

TEST_F(SaveClasses, NothingSavedGivesZeroBuffersWithEmptyLists)
{
    auto save = Attached<ClSaveAoSiro>(2);
    StAOSIROSAVEINFO_IPPAN general{};
    StAOSIROSAVEINFO_FUDOUSAN estate{};
    StAOSIROSAVEINFO_NOUGYOU farm{};
    ASSERT_EQ(save->GetDataIppan(&general), kOk);
    ASSERT_EQ(save->GetDataFudousan(&estate), kOk);
    ASSERT_EQ(save->GetDataNougyou(&farm), kOk);
    ExpectAtLeast(general.buffers, kIppanBufferSizes);
    // Even with nothing saved, the variable lists (estate list 2 and farm list 8) start with the
    // end row, while the fixed farm list 2 stays all zero.
    EXPECT_EQ(ValueAt<int32_t>(estate.buffers[1], 4), -1);
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[7], 4), -1);
    EXPECT_EQ(ValueAt<int32_t>(farm.buffers[1], 4), 0);
    for (auto* buffer : general.buffers) CoTaskMemFree(buffer);
    for (auto* buffer : estate.buffers) CoTaskMemFree(buffer);
    for (auto* buffer : farm.buffers) CoTaskMemFree(buffer);
}

TEST_F(SaveClasses, UnattachedObjectHandsOutNoBuffers)
{
    ClSaveAoSiro save;
    StAOSIROSAVEINFO_IPPAN general;
    // Filling with 0xEE proves that the failing call sets every buffer pointer to null.
    std::memset(&general, 0xEE, sizeof general);
    EXPECT_EQ(save.GetDataIppan(&general), kNotReady);
    for (auto* buffer : general.buffers) EXPECT_EQ(buffer, nullptr);
    // With a null argument the result is kBadArgument even though the object is not attached, so
    // the argument check is made before the attachment check.
    EXPECT_EQ(save.GetDataFudousan(nullptr), kBadArgument);
}

}  // namespace save_classes_test
