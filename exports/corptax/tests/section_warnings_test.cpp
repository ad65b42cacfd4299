// The warnings the statement sections show the user, as the scripted host
// records them: an unclassified fixed asset (once, naming the account) and a
// missing net-income account.
#include <gtest/gtest.h>
#include <testsupport/script_host.h>
#include <testsupport/text.h>
#include <ui/scripted_host.h>

#include <string>
#include <vector>

#include "writer_fixture.h"

using fixture::Items;
using fixture::Output;
using namespace corptax;

using testsupport::Messages;
using testsupport::U8;

// Runs section writers under a scripted host that records each message instead of showing it. Each
// test then asserts that exactly one message came out and that it holds the expected text.
TEST(SectionWarnings, UnclassifiedFixedAssetIsNamedOnce)
{
    ui::ScriptedHost host({}, "");
    ui::ScopedHost use(host);
    Items items;
    // Code 19900000 appears in the message as 1990, next to the formal name.
    items.Add(0x80840008, "その他固定資産", 1000000000, 0, "", 0, 19900000);
    ClOutPutXML out;
    out.accountItems = &items.list;
    out.progressWindow = HWND(12345);
    Output file;
    ASSERT_EQ(out.WriteBalanceSheet(file.writer()), 1);
    auto messages = Messages(host);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(U8(u8"\"決算書\" warning ok")), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(U8(u8"科目コード<TAB>： 1990<CR><LF>正式名称<TAB>： その他固定資産")),
              std::string::npos)
        << messages[0];
}

TEST(SectionWarnings, MissingNetIncomeAccountIsNamed)
{
    ui::ScriptedHost host({}, "");
    ui::ScopedHost use(host);
    Items items;
    items.Add(0x80281048, "繰越利益剰余金", 1300000000, 3);
    ClOutPutXML out;
    out.accountItems = &items.list;
    out.progressWindow = HWND(12345);
    Output file;
    // Returns 0 here because retained earnings are present but no net-income account is. The
    // warning names the nature the writer looked for.
    EXPECT_EQ(out.WriteChangesNetAssets(file.writer()), 0);
    auto messages = Messages(host);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(U8(u8"当期純利益の科目（科目性格 40200040）が見つかりません。")),
              std::string::npos)
        << messages[0];
}
