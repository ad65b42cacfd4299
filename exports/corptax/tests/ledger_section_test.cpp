// The HJ00780S section written to a real file from a collected ledger: a
// block per account with lines, zero written as "0", 諸口-free counters, the
// description escaped, accounts without lines left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_fixture.h"
#include "writer_fixture.h"

namespace ledger_section_test {

using fixture::Collection;
using fixture::MonthCondition;
using fixture::Output;

namespace {

// Two entries over the whole year: cash takes 20000 from sales and gives 5000 to the Ａ銀行
// sub-account. 未払金 gets no line at all. The full-width bracketed mark in the sales name tests
// cleaning, and the & in the first description tests escaping.
constexpr const char8_t* kBooks =
    u8R"(
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
  companies-act 1
  account 1110 "現金" nature=0x80881010 side=debit
  account 1120 "普通預金" nature=0x80881020 side=debit
  account 1120.1 "Ａ銀行"
  account 2110 "未払金" nature=0x80481010 side=credit
  account 4010 "売上高（一般）" nature=0x40888010 side=credit
  opening 1110 debit=100000
  entry 2024-04-10 voucher=1
    1110 20000 / 4010 20000 "売上&雑収入"
  entry 2024-05-01 voucher=2
    1120.1 5000 / 1110 5000 "預入"
)";

// Builds one HJ00780S02 line element laid out as the writer lays it out: five tabs of indent, CRLF
// endings and the eight children in fixed order. Values go in unchanged, so expected text must
// already be escaped by the caller.
std::string LineBlock(const char* number, const char* date, const char* own, const char* counter,
                      const char* counterSub, const char* description, const char* amount,
                      const char* balance)
{
    auto element = [](const char* name, const char* value) {
        return std::string("\t\t\t\t\t<") + name + ">" + value + "</" + name + ">\r\n";
    };
    return "\t\t\t\t<HJ00780S02>\r\n" + element("HJ00780S0050", number) + element("HJ00780S0060", date) +
           element("HJ00780S0070", own) + element("HJ00780S0080", counter) +
           element("HJ00780S0090", counterSub) + element("HJ00780S0100", description) +
           element("HJ00780S0110", amount) + element("HJ00780S0120", balance) + "\t\t\t\t</HJ00780S02>\r\n";
}

// Builds one HJ00780S01 account element: name, category, opening and closing at four tabs, then
// the already built line elements appended unchanged.
std::string AccountBlock(const char* name, const char* category, const char* opening, const char* closing,
                         const std::string& lines)
{
    return std::string("\t\t\t<HJ00780S01>\r\n") + "\t\t\t\t<HJ00780S0010>" + name + "</HJ00780S0010>\r\n" +
           "\t\t\t\t<HJ00780S0020>" + category + "</HJ00780S0020>\r\n" + "\t\t\t\t<HJ00780S0030>" + opening +
           "</HJ00780S0030>\r\n" + "\t\t\t\t<HJ00780S0040>" + closing + "</HJ00780S0040>\r\n" + lines +
           "\t\t\t</HJ00780S01>\r\n";
}

// The section as the file holds it, collected over the whole year with the
// ledger flag given.
std::string SectionBytes(int32_t ledgerFlag)
{
    Collection run(ledgerFlag);
    run.Collect(MonthCondition(1, 12, false, true));
    EXPECT_EQ(run.result, 1);
    // The writer is handed pointers to run's items and ledger, so run must stay alive until
    // WriteLedger returns. EXPECT is used here because a gtest ASSERT cannot return from a
    // function that yields a string.
    corptax::ClOutPutXML out;
    out.accountItems = &run.items;
    out.ledgerLines = &run.ledger;
    Output file;
    EXPECT_EQ(out.WriteLedger(file.writer()), 1);
    return file.Bytes();
}

}  // namespace

// Cash runs 100000 + 20000 = 120000, then 120000 - 5000 = 115000, which is its closing. 普通預金 opens
// at 0, written as "0", and closes at 5000. 未払金 has no lines, so it gets no block. The sales name
// is written without its bracketed mark.
TEST(LedgerSection, BlocksOfTheAccountsWithLines)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env, kBooks);
    EXPECT_EQ(
        SectionBytes(1),
        "\t\t<HJ00780S>\r\n" +
            AccountBlock(
                "現金", "流動資産", "100000", "115000",
                LineBlock("1", "令和6年4月10日", "", "売上高一般", "", "売上&amp;雑収入", "20000", "120000") +
                    LineBlock("2", "令和6年5月1日", "", "普通預金", "Ａ銀行", "預入", "-5000", "115000")) +
            AccountBlock("普通預金", "流動資産", "0", "5000",
                         LineBlock("2", "令和6年5月1日", "Ａ銀行", "現金", "", "預入", "5000", "5000")) +
            AccountBlock(
                "売上高一般", "売上高", "0", "20000",
                LineBlock("1", "令和6年4月10日", "", "現金", "", "売上&amp;雑収入", "20000", "20000")) +
            "\t\t</HJ00780S>\r\n");
}

// The three name elements of every line in the file, in order.
std::vector<std::string> NameTriples(const std::string& bytes)
{
    // Reads the text between a tag and its closing tag, searching from from. It moves from to the
    // closing tag, so the next search starts past this value.
    auto valueOf = [&bytes](const std::string& name, size_t& from) {
        std::string open = "<" + name + ">", close = "</" + name + ">";
        size_t start = bytes.find(open, from) + open.size();
        size_t end = bytes.find(close, start);
        from = end;
        return bytes.substr(start, end - start);
    };
    std::vector<std::string> triples;
    // Each HJ00780S0070 opens one line's triple. valueOf leaves at at the end of the 0090 value,
    // so the next search resumes at the following line.
    for (size_t at = bytes.find("<HJ00780S0070>"); at != std::string::npos;
         at = bytes.find("<HJ00780S0070>", at)) {
        std::string own = valueOf("HJ00780S0070", at);
        std::string counter = valueOf("HJ00780S0080", at);
        triples.push_back(own + "|" + counter + "|" + valueOf("HJ00780S0090", at));
    }
    return triples;
}

TEST(LedgerSection, NamesCleanedAndEscapedOnEveryLineTheyRecurOn)
{
    // A mark at the 30-byte edge, the five special characters, the extension
    // row FA57 and half-width katakana, sub-account names on both sides; each
    // name recurs on lines of several accounts.
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"books(
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 1110.1 "【本店】(製)"
  account 4010 "ああああああああああああああ（" nature=0x40888010 side=credit
  account 4020 "R&D<研究>\"'費" nature=0x40888010 side=credit
  account 4040 "＂ｶﾞｿﾘﾝ代＂" nature=0x40888010 side=credit
  account 4040.1 "支店<1>"
  entry 2024-04-10 voucher=1
    1110.1 1000 / 4010 1000 "a"
  entry 2024-04-11 voucher=2
    1110 2000 / 4020 2000 "b"
  entry 2024-04-12 voucher=3
    1110.1 3000 / 4040.1 3000 "c"
  entry 2024-04-13 voucher=4
    1110 4000 / 4010 4000 "d"
)books");
    // The name of account 4040 as the file should hold it. Unlike the ASCII quote in 4020's name,
    // its wide quote marks get no &quot; escape.
    const std::string kana = "\xFA\x57ｶﾞｿﾘﾝ代\xFA\x57";
    // Cash lines come in voucher order 1 to 4. The revenue lines follow by account: 4010 (vouchers
    // 1 and 4), then 4020, then 4040. 【本店】(製) is cleaned to 本店, and the 30-byte 4010 name loses
    // its trailing （, on whichever side of a line they appear.
    const std::vector<std::string> expected = {
        // 現金
        "本店|ああああああああああああああ|",
        "|R&amp;D&lt;研究&gt;&quot;&apos;費|",
        "本店|" + kana + "|支店&lt;1&gt;",
        "|ああああああああああああああ|",
        // the three revenue accounts
        "|現金|本店",
        "|現金|",
        "|現金|",
        "支店&lt;1&gt;|現金|本店",
    };
    EXPECT_EQ(NameTriples(SectionBytes(1)), expected);
}

TEST(LedgerSection, NoLedgerWritesNothing)
{
    // With ledger flag 0 nothing at all is written, not even the section's opening and closing
    // tags.
    testsupport::LedgoraEnv env;
    fixture::Build(env, kBooks);
    EXPECT_EQ(SectionBytes(0), "");
}

}  // namespace ledger_section_test
