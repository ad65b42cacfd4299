// The application object in one process: the file of a road asks about a
// failed section only while the file still takes lines (Yes writes on with
// status 0, No keeps the previous file with status 2, a file that cannot be
// made ends at once), the display texts, the match of a saved return, and
// the old-rate amounts of the totals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <mfc/afx.h>
#include <testsupport/script_host.h>
#include <testsupport/text.h>

#include "resource.h"
#include "writer_fixture.h"

namespace {

using fixture::Yen;

// Each test gets a fresh temporary folder and its Windows form of out.xml, which is an empty
// string if conversion fails.
class Reports : public fixture::WriterTest {
protected:
    testsupport::TempFolder folder;
    std::filesystem::path target = folder / "out.xml";
    std::string windowsTarget = layer::ToWindowsPath(target).value_or("");
};

TEST_F(Reports, AFailedSectionIsAskedAboutWhileTheFileTakesLines)
{
    layer::ResourceRegistration resources(consumptiontax::StringTable(), consumptiontax::DialogTable());
    // Without the saved record BASIC and DATA of road B fail before they
    // write a line.
    app.savedValues.clear();
    // Known content shows whether a declined run left the file untouched.
    testsupport::WriteFileBytes(target, "previous");
    {
        testsupport::ScriptHost host(u8"answer no\n");
        // The single "no" answer stops the run: the result is 0, the status 2, and exactly one
        // message is shown.
        EXPECT_EQ(app.WriteReportFromSaved(HWND(), windowsTarget.c_str(), data, 0, 1, 1), 0);
        EXPECT_EQ(app.completionStatus, 2);
        EXPECT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.LinesHolding(u8"基本情報の出力に失敗しました。").size(), 1u);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(target), "previous") << "declined: the previous file stays";

    // completionStatus stays on the app between calls, so it is reset before each run.
    app.completionStatus = 0;
    {
        // One "yes" per failed section lets the run write on. It returns 1 with status 0, and the
        // file keeps only the declaration and SYSTEM.
        testsupport::ScriptHost host(u8"answer yes\nanswer yes\n");
        EXPECT_EQ(app.WriteReportFromSaved(HWND(), windowsTarget.c_str(), data, 0, 1, 1), 1);
        EXPECT_EQ(app.completionStatus, 0);
        EXPECT_EQ(host.LinesHolding(u8"連動情報の出力に失敗しました。").size(), 1u);
    }
    std::string bytes = testsupport::ReadFileBytes(target);
    EXPECT_TRUE(
        bytes.starts_with("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<REPORT>\r\n\t<SYSTEM>\r\n"));
    EXPECT_TRUE(bytes.ends_with("\t</SYSTEM>\r\n</REPORT>\r\n")) << "SYSTEM, then nothing of BASIC and DATA";

    // A folder that does not exist: nothing can be written, nothing is asked.
    app.completionStatus = 0;
    std::string missing = layer::ToWindowsPath(folder / "missing" / "out.xml").value_or("");
    testsupport::ScriptHost host;
    // A path in a missing folder fails before any section. There is one message and no question,
    // the status is 2 and the result is 0.
    EXPECT_EQ(app.WriteReportFromSaved(HWND(), missing.c_str(), data, 0, 1, 1), 0);
    EXPECT_EQ(app.completionStatus, 2);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find(testsupport::U8(u8"XMLファイルの出力に失敗しました。")),
              std::string::npos);
}

class DisplayTexts : public fixture::WriterTest {};

TEST_F(DisplayTexts, TextsOfTheTaxSettings)
{
    // Narrow literals are Shift_JIS, as the texts are.
    const struct {
        const char8_t* settings;
        const char *filing, *label, *value;
        uint8_t category, business, rounding;
    } cases[] = {
        {u8"tax filing=0 rounding=2\n", " 免税", "", "", 0, 0, 2},
        {u8"tax filing=1 main-business=0\n", " 簡易課税", "主となる事業分類", " 指定なし", 1, 0, 0},
        {u8"tax filing=1 main-business=6 rounding=1\n", " 簡易課税", "主となる事業分類",
         " 第六種事業 不動産業", 1, 6, 1},
        {u8"tax filing=2 credit-method=0\n", " 原則課税", "課税仕入控除", " 個別対応方式", 2, 0, 0},
        {u8"tax filing=2 credit-method=1\n", " 原則課税", "課税仕入控除", " 一括比例配分方式", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.settings));
        Build(c.settings);
        consumptiontax::ClControlKRS35 fresh;
        // Each case builds its own data set and a fresh app. Index 0 gives the name, 1 the period,
        // 2 the filing category, and 3 and 4 the setting label and value, which are empty for
        // exempt data.
        fresh.GetSelectedDataInfo(&data);
        EXPECT_EQ(std::string(fresh.GetDisplayText(0, data)), " 消費税");
        EXPECT_EQ(std::string(fresh.GetDisplayText(1, data)), " 2024/04/01～2025/03/31");
        EXPECT_EQ(std::string(fresh.GetDisplayText(2, data)), c.filing);
        EXPECT_EQ(std::string(fresh.GetDisplayText(3, data)), c.label);
        EXPECT_EQ(std::string(fresh.GetDisplayText(4, data)), c.value);
        EXPECT_EQ(fresh.filingCategory, c.category);
        EXPECT_EQ(fresh.mainBusinessCategory, c.business);
        EXPECT_EQ(fresh.roundingMode, c.rounding);
        // Closing the stores and releasing the data manager lets the next Build start from
        // nothing.
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

}  // namespace

namespace {

class SavedMatch : public fixture::WriterTest {};

TEST_F(SavedMatch, SavedValuesAreOfferedOnlyForTheDataSetAsItIs)
{
    // Saved for a general return with 個別対応方式 (byte 4 = 0 + 1), the
    // period 2024-04-01 to 2025-03-31 and the mid-year setting 0 (+ 1).
    constexpr const char8_t* kSaved =
        u8"saved taxsave 0 size=24576 u8@3=1 u8@4=1 date@9=2024-04-01 date@13=2025-03-31 u8@39=1\n";
    const struct {
        const char* what;
        std::u8string dataSet;
        int match;
    } cases[] = {
        {"standard, 個別対応方式", u8"tax filing=2 credit-method=0\n" + std::u8string(kSaved), 1},
        {"exempt, 個別対応方式 (byte 3 is 1 outside simplified taxation)",
         u8"tax filing=0 credit-method=0\n" + std::u8string(kSaved), 1},
        {"simplified", u8"tax filing=1\n" + std::u8string(kSaved), 0},
        {"一括比例配分方式", u8"tax filing=2 credit-method=1\n" + std::u8string(kSaved), 0},
        {"the mid-year setting changed since", u8"mid-year 1\ntax filing=2\n" + std::u8string(kSaved), 0},
        {"nothing saved", u8"tax filing=2\n", 0},
        {"another period",
         u8"tax filing=2\nsaved taxsave 0 size=24576 u8@3=1 u8@4=1 date@9=2023-04-01 "
         u8"date@13=2024-03-31 u8@39=1\n",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.dataSet);
        consumptiontax::ClControlKRS35 fresh;
        fresh.GetSelectedDataInfo(&data);
        // Only the return value is checked. The 0xEE filler just keeps the buffer from starting at
        // zero.
        std::vector<uint8_t> buffer(ledgerheart::kSaveTaxInfoSize, 0xEE);
        EXPECT_EQ(fresh.ReadSavedTaxInfo(buffer.data(), data), c.match);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

class OldRates : public fixture::WriterTest {};

TEST_F(OldRates, OnlyAmountsAtOldRatesCount)
{
    const struct {
        const char* what;
        int record;  // rate record (0-14), or 100 + business-type record
        size_t offset;
        int expected;
    } cases[] = {
        {"10 %", 0, 13, 0},
        {"8 % reduced, block 2", 6, 453 - 8, 0},
        {"8 %", 2, 13, 1},
        {"5 %, recovered bad debts with tax (the last field read)", 3, 445, 1},
        {"3 %, 80 % list", 9, 109, 1},
        {"5 %, local tax on imports (not read)", 3, 481, 0},
        {"5 %, the field at 5 (not read)", 3, 5, 0},
        {"business type, 8 %", 100 + 12, 8, 1},
        {"business type, 8 % reduced", 100 + 11, 48, 0},
    };
    // Records repeat in groups of five: 10 %, 8 % reduced (KeigenFlag 1), 8 %, 5 % and 3 %. Record
    // 6 is therefore reduced 8 % and record 9 is 3 %.
    const int32_t rates[5] = {1000, 800, 800, 500, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reassigning every record clears the amount left by the previous case, so each case has
        // exactly one non-zero field.
        app.rateRecords.assign(15, StTAXREPORTRATEINFO{});
        app.businessRecords.assign(30, StTAXREPORTBUSINESSTYPEINFO{});
        for (int i = 0; i < 15; ++i) {
            app.rateRecords[i].TaxRate = rates[i % 5];
            app.rateRecords[i].KeigenFlag = i % 5 == 1 ? 1 : 0;
        }
        // One yen is the smallest amount that counts. The same eight bytes are written at the
        // case's offset, so a case tests only whether that field is read.
        int64_t amount = 1;
        char* record = c.record >= 100 ? reinterpret_cast<char*>(&app.businessRecords[c.record - 100])
                                       : reinterpret_cast<char*>(&app.rateRecords[c.record]);
        std::memcpy(record + c.offset, &amount, sizeof amount);
        // A field inside a 10 % or reduced 8 % record gives 0, as do offsets 5 and 481. Any read
        // field of an 8 %, 5 % or 3 % record gives 1.
        EXPECT_EQ(app.HasOldRateAmounts(), c.expected);
    }
}

class BothRoads : public fixture::WriterTest {};

TEST_F(BothRoads, WriteTheSameElementsInTheSameOrder)
{
    auto names = [](const fixture::Section& section) {
        std::vector<std::string> tags;
        // Keeping the text up to the first '>' compares tags and ignores values. A line without
        // '>' gives npos+1 = 0 and so an empty tag.
        for (const std::string& line : section.lines) tags.push_back(line.substr(0, line.find('>') + 1));
        return tags;
    };
    std::vector<std::string> fromSum = names(Data(0, 1, 1));
    std::vector<std::string> fromSaved = names(SavedData(0, 1, 1));
    // The expected count is 1 + 78 + 1193 + 16 + 17 + 1 = 1306 tags, and road B must produce the
    // same sequence.
    EXPECT_EQ(fromSum.size(), 1 + 39 * 2 + 1193 + 16 + 17 + 1);
    EXPECT_EQ(fromSum, fromSaved);
}

}  // namespace
