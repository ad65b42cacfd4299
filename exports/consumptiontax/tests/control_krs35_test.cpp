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
    testsupport::WriteFileBytes(target, "previous");
    {
        testsupport::ScriptHost host(u8"answer no\n");
        EXPECT_EQ(app.WriteReportFromSaved(HWND(), windowsTarget.c_str(), data, 0, 1, 1), 0);
        EXPECT_EQ(app.completionStatus, 2);
        EXPECT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.LinesHolding(u8"基本情報の出力に失敗しました。").size(), 1u);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(target), "previous") << "declined: the previous file stays";

    app.completionStatus = 0;
    {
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
        fresh.GetSelectedDataInfo(&data);
        EXPECT_EQ(std::string(fresh.GetDisplayText(0, data)), " 消費税");
        EXPECT_EQ(std::string(fresh.GetDisplayText(1, data)), " 2024/04/01～2025/03/31");
        EXPECT_EQ(std::string(fresh.GetDisplayText(2, data)), c.filing);
        EXPECT_EQ(std::string(fresh.GetDisplayText(3, data)), c.label);
        EXPECT_EQ(std::string(fresh.GetDisplayText(4, data)), c.value);
        EXPECT_EQ(fresh.filingCategory, c.category);
        EXPECT_EQ(fresh.mainBusinessCategory, c.business);
        EXPECT_EQ(fresh.roundingMode, c.rounding);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

}  // namespace
