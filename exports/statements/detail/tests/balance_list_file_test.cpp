// The accounts of DATA from lists the books cannot produce: sub-accounts
// whose account was not kept, a repeated account record that is missing, an
// account left open at the end; and a report whose file fails to be written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <linkframework/xml_writer.h>
#include <testsupport/temp_env.h>
#include <win32/file.h>
#include <win32/path_map.h>

#include "out_put_xml.h"

namespace balance_list_file_test {

namespace {

using statements::detail::BalanceList;
using statements::detail::ClOutPutXML;
using statements::detail::StKMKZANDAKA;

// The records of a test, owned here: {code, name, has-sub, balance in yen}.
struct Record {
    // The cases write an account as its number times 10000 and a sub-account as that plus its own
    // number, so 11200001 comes out as sub-account "1" of account "1120".
    int32_t code;
    const char* name;
    // The cases set 1 on an account record that has sub-accounts, both where it opens them and on
    // the repeat that follows them, and 0 on sub-accounts and plain accounts.
    uint8_t hasSub;
    // Whole yen here; Records turns it into the 1/10000 units the balance field holds.
    int64_t yen;
};

// Owns the records it makes, deleting them when it goes out of scope; `list` only points at them
// and is handed to ClOutPutXML as it stands.
class Records {
public:
    explicit Records(const std::vector<Record>& records)
    {
        for (const auto& r : records) {
            auto* record = new StKMKZANDAKA{};
            record->code = r.code;
            // The name field is 17 bytes (it starts at offset 4 and hasSub sits at 21). Copying at
            // most 16 bytes leaves the last byte zero from the value-initialization, so every name
            // stays terminated.
            std::strncpy(record->name, r.name, 16);
            record->hasSub = r.hasSub;
            // 7 yen becomes 70000 units, which the writer turns back into "7". A zero balance
            // gives an empty amount element, as the "Paid" case expects.
            record->balance = r.yen * 10000;
            list.push_back(record);
        }
    }
    ~Records()
    {
        for (auto* record : list) delete record;
    }
    BalanceList list;
};

// The expected opening of an account element, left open for its sub-accounts; kEnd closes it.
// `count` comes already padded to four characters, as in "   1".
std::string Account(const char* count, const char* code, const char* name, const char* amount)
{
    return std::string("\t\t<KANJYOKAMOKU Count=\"") + count + "\">\r\n\t\t\t<KANJYOKAMOKU_CODE>" + code +
           "</KANJYOKAMOKU_CODE>\r\n\t\t\t<KANJYOKAMOKU_NAME>" + name + "</KANJYOKAMOKU_NAME>\r\n" +
           "\t\t\t<KANJYOKAMOKU_ZANDAKA>" + amount + "</KANJYOKAMOKU_ZANDAKA>\r\n";
}

// The expected sub-account element, one level deeper than its account and closed in itself.
std::string Sub(const char* count, const char* code, const char* name, const char* amount)
{
    return std::string("\t\t\t<HOJYOKAMOKU Count=\"") + count + "\">\r\n\t\t\t\t<HOJYOKAMOKU_CODE>" + code +
           "</HOJYOKAMOKU_CODE>\r\n\t\t\t\t<HOJYOKAMOKU_NAME>" + name + "</HOJYOKAMOKU_NAME>\r\n" +
           "\t\t\t\t<HOJYOKAMOKU_ZANDAKA>" + amount + "</HOJYOKAMOKU_ZANDAKA>\r\n\t\t\t</HOJYOKAMOKU>\r\n";
}

const std::string kEnd = "\t\t</KANJYOKAMOKU>\r\n";

TEST(BalanceListData, EveryEndTagClosesAnElementTheWriterOpened)
{
    // The account count runs on through the list (1, 2, 3), while each account's sub-accounts
    // count from 1 again. Records that cannot belong to the open account leave no trace in DATA.
    const struct {
        const char* label;
        std::vector<Record> records;
        std::string data;
    } cases[] = {
        {"no records", {}, ""},
        {"a sub-account before any account is left out",
         {{11200001, "Orphan", 0, 5}, {11100000, "Cash", 0, 7}},
         Account("   1", "1110", "Cash", "7") + kEnd},
        {"a sub-account of another account than the open one is left out",
         {{11200000, "Bank", 1, 30},
          {11300001, "Orphan", 0, 5},
          {11200001, "North", 0, 30},
          {11200000, "Bank", 1, 30}},
         Account("   1", "1120", "Bank", "30") + Sub("   1", "1", "North", "30") + kEnd},
        {"the repeat missing after a sub-account: the next account closes the open one",
         {{11200000, "Bank", 1, 30}, {11200001, "North", 0, 30}, {11300000, "Due", 0, 4}},
         Account("   1", "1120", "Bank", "30") + Sub("   1", "1", "North", "30") + kEnd +
             Account("   2", "1130", "Due", "4") + kEnd},
        {"the repeat missing without sub-accounts: the next account is still written",
         {{11200000, "Bank", 1, 30},
          {11300000, "Due", 1, 4},
          {11300001, "Old", 0, 4},
          {11300000, "Due", 1, 4},
          {11400000, "Paid", 0, 0}},
         Account("   1", "1120", "Bank", "30") + kEnd + Account("   2", "1130", "Due", "4") +
             Sub("   1", "1", "Old", "4") + kEnd + Account("   3", "1140", "Paid", "") + kEnd},
        {"the list ends while an account is open",
         {{11200000, "Bank", 1, 30}, {11200002, "South", 0, 30}},
         Account("   1", "1120", "Bank", "30") + Sub("   1", "2", "South", "30") + kEnd},
    };
    // Each case writes to a file of its own in a fresh temporary folder, so no case sees another's
    // output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempFolder folder;
        std::string path = layer::ToWindowsPath(folder / "out.xml").value();
        Records records(c.records);
        ClOutPutXML out;
        out.balances = &records.list;
        CFile file;
        ClXmlWriter writer;
        // Open answers 0 when the file is ready; WriteData and Commit answer 1 when they succeed.
        ASSERT_EQ(writer.Open(&file, path.c_str()), 0);
        EXPECT_EQ(out.WriteData(&writer), 1);
        ASSERT_EQ(writer.Commit(), 1);
        // WriteData writes only the DATA element, so the expectation wraps the case's elements in
        // its tags.
        EXPECT_EQ(testsupport::ReadFileBytes(folder / "out.xml"), "\t<DATA>\r\n" + c.data + "\t</DATA>\r\n");
    }
}

TEST(BalanceListReport, AWriteThatFailsKeepsThePreviousFile)
{
    // 3,000 accounts with a sub-account each make about 1.3 MB: a full
    // buffer the writer's thread writes, then the rest written at the end.
    // Whichever write fails, the report fails and the previous file stays,
    // with no temporary file left beside it.
    std::vector<Record> many;
    // Three records for each n: account n with hasSub 1, its sub-account 1, then the repeat that
    // closes the account.
    for (int32_t n = 1; n <= 3000; ++n) {
        many.push_back({n * 10000, "Account", 1, n});
        many.push_back({n * 10000 + 1, "Sub-account", 0, n});
        many.push_back({n * 10000, "Account", 1, n});
    }
    Records records(many);
    StDATAINFO dataSet{};
    std::strcpy(dataSet.name, "Forest");
    // The first round makes the first write of the temporary file fail, and the second round the
    // second write.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        testsupport::TempFolder folder;
        testsupport::WriteFileBytes(folder / "out.xml", "previous");
        std::string path = layer::ToWindowsPath(folder / "out.xml").value();
        ClOutPutXML out;
        out.balances = &records.list;
        layer::FailNthWriteOf("~ledgora-*.tmp", failing);
        EXPECT_EQ(out.WriteReport(path.c_str(), 1, &dataSet), 0);
        // Cleared right after the report, before the checks and before the next round sets its own
        // fault.
        layer::ClearWriteFaults();
        EXPECT_TRUE(testsupport::ReadFileBytes(folder / "out.xml") == "previous")
            << "the previous file was replaced";
        // Only one entry may be left in the folder: out.xml itself.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

}  // namespace

}  // namespace balance_list_file_test
