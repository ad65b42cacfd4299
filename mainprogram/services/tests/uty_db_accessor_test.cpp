// The row accessor on built books, as the bank-statement bridge uses it: a
// bank detail found by its four ids, the journal rows of its slip, and the
// accessor's states and failures with what it records.
#include <gtest/gtest.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <noticedesk/msg_mgr.h>
#include <services/db_row_records.h>
#include <services/uty_db_accessor.h>
#include <sharedground/data_mgr.h>

#include <cstring>
#include <string>

#include <testsupport/books.h>

namespace {

// The books built for each test hold one dataset with three accounts and two entries, serials 31
// and 41; the second entry has two lines. There is also one bank detail that points at entry 2.
constexpr const char8_t* kBooks =
    u8R"(
user ann
dataset 1 "本"
  id 00112233445566778899aabbccddeeff
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 1210 "預金" nature=0x80881010 side=debit
  account 4110 "会費" nature=0x40000000 side=credit
  entry 2024-04-05 serial=31
    1110 1000 / 4110 1000
  entry 2024-04-06 serial=41
    1210 600 / 4110 600
    1210 400 / 4110 400
  bank-detail 0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a 0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b 0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c entry=2
)";

// Selects the single bank detail by the dataset id and the detail's three ids, the same hex values
// written in kBooks.
constexpr const char* kDetailQuery =
    "SELECT * FROM ITMT WHERE ITMT_DATT_Id = 0x00112233445566778899aabbccddeeff AND "
    "ITMT_OwnerId = 0x0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a AND ITMT_PassbookId = "
    "0x0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b "
    "AND ITMT_IBMeisaiId = 0x0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c";

// {0DA91465-8BF0-4D41-B4C3-F0F6D4AEAD2B} in storage order: the first three
// fields little-endian.
constexpr const char* kDatabaseGuidText = "0x6514a90df08b414db4c3f0f6d4aead2b";

// SetUp builds the books, registers the row accessor component and takes the database object
// through the data manager singleton. TearDown turns component creation back on, so that a test
// which made it fail does not reach the next test, and then releases the data manager.
class AccessorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env_, kBooks));
        // Registration has to come before any accessor Open, because Open creates the component.
        layer::RegisterRowAccessorComponent();
        database_ = ClDataMgr::Inst()->GetSetMgr()->GetSysSrvDBObject()->GetDBObject();
        ASSERT_NE(database_, nullptr);
    }
    void TearDown() override
    {
        layer::FailComCreation(CLSID_LgrRowAccessor, false);
        ClDataMgr::Release();
    }

    testsupport::LedgoraEnv env_;
    ILgrDatabase* database_ = nullptr;
};

TEST_F(AccessorTest, FindsTheJournalRowsOfTheSlipABankDetailProduced)
{
    ClUtyDBAccessorCls<ClITMT, StITMT> details;
    ASSERT_EQ(details.Open(database_, kDetailQuery, 2), 0);
    StITMT detail;
    ASSERT_EQ(details.MoveNext(&detail), 0);
    EXPECT_EQ(int32_t{detail.slipSerial}, 41);
    // MoveNext answers 0 for each row it fills and 5000 once the rows are used up.
    EXPECT_EQ(details.MoveNext(&detail), 5000);
    EXPECT_EQ(details.Close(), 0);

    ClUtyDBAccessorCls<ClSWKT, StSWKT> rows;
    ASSERT_EQ(rows.Open(database_,
                        "SELECT * FROM SWKT WHERE SWKT_DATT_Id = 0x00112233445566778899aabbccddeeff AND "
                        "SWKT_DENT_SerNo = 41",
                        2),
              0);
    StSWKT row;
    // Entry 2's lines are the journal's second and third.
    ASSERT_EQ(rows.MoveNext(&row), 0);
    EXPECT_EQ(int32_t{row.journalRowNo}, 2);
    ASSERT_EQ(rows.MoveNext(&row), 0);
    EXPECT_EQ(int32_t{row.journalRowNo}, 3);
    EXPECT_EQ(rows.MoveNext(&row), 5000);
    // Reaching the end is also recorded as the last error, with code 5000 and the accessor's name
    // as its source.
    EXPECT_EQ(layer::LastRecordedError().code, 5000);
    EXPECT_EQ(layer::LastRecordedError().source, "UtyDBAccessorCls");
}

// Every column of the slip-row table, stored with a value of its own, lands
// at its record offset: the table's columns and the binding agree.
TEST_F(AccessorTest, EverySlipRowColumnLandsAtItsOffset)
{
    std::string values;
    // Bindings give each column's type, offset and size in the record, in column order. Column i +
    // 1 gets a value that carries its own number: for column 21 a bytes column gets x'15', a text
    // column 'T21', and any other column the number 21.
    auto bindings = ClSWKT::Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        char value[16];
        int column = static_cast<int>(i) + 1;
        if (bindings[i].type == kBindBytes)
            std::snprintf(value, sizeof value, "x'%02x'", column);
        else if (bindings[i].type == kBindText)
            std::snprintf(value, sizeof value, "'T%02d'", column);
        else
            std::snprintf(value, sizeof value, "%d", column);
        // The values are joined with ", ", with none before the first.
        values += (i ? ", " : "") + std::string(value);
    }
    {
        // The connection lives only inside this block, so it is dropped before the accessor opens
        // the table.
        auto store = layer::store::Connection::Open(layer::store::ManagementFile(env_.data()),
                                                    layer::store::OpenMode::Existing);
        store->Execute("INSERT INTO SWKT VALUES (" + values + ")");
    }
    ClUtyDBAccessorCls<ClSWKT, StSWKT> rows;
    // Column 21 holds x'15', column 2 the number 2.
    ASSERT_EQ(rows.Open(database_, "SELECT * FROM SWKT WHERE SWKT_DATT_Id = 0x15 AND SWKT_DENT_SerNo = 2", 2),
              0);
    StSWKT row;
    ASSERT_EQ(rows.MoveNext(&row), 0);
    // The record is read as raw bytes at each binding's offset.
    auto bytes = reinterpret_cast<const unsigned char*>(&row);
    for (size_t i = 0; i < bindings.size(); ++i) {
        int column = static_cast<int>(i) + 1;
        SCOPED_TRACE(column);
        const unsigned char* at = bytes + bindings[i].offset;
        switch (bindings[i].type) {
            case kBindText: {
                char expected[4];
                std::snprintf(expected, sizeof expected, "T%02d", column);
                // Four bytes covers "Tnn" and its terminating NUL.
                EXPECT_EQ(std::memcmp(at, expected, 4), 0);  // with its NUL
                break;
            }
            case kBindBoolean:
                // A boolean column given a nonzero number lands as two 0xFF bytes, the 16-bit true
                // value.
                EXPECT_EQ(at[0], 0xFF);
                EXPECT_EQ(at[1], 0xFF);
                break;
            default:
                EXPECT_EQ(at[0], column);  // bytes: the first byte; integers: the low byte
                // All of a field's bytes after the first must be zero. This holds the column
                // numbers to the low byte of little-endian integers.
                for (uint32_t k = 1; k < bindings[i].size; ++k) EXPECT_EQ(at[k], 0);
        }
    }
    // journalRowNo is bound to column 12, which holds 12.
    EXPECT_EQ(int32_t{row.journalRowNo}, 12);
}

TEST_F(AccessorTest, StatesAnswerAsTheCallerRelies)
{
    ClUtyDBAccessorCls<ClITMT, StITMT> accessor;
    StITMT record;
    std::memset(&record, 0x7F, sizeof record);
    // Before Open, MoveNext fails with -1004, writes nothing to the record and records the code.
    EXPECT_EQ(accessor.MoveNext(&record), -1004);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&record)[0], 0x7F) << "untouched before Open";
    EXPECT_EQ(layer::LastRecordedError().code, -1004);

    // A query matching no rows still opens, and a successful Open resets the recorded error to 0.
    ASSERT_EQ(accessor.Open(database_, "SELECT * FROM ITMT WHERE ITMT_State = 9", 2), 0);
    EXPECT_EQ(layer::LastRecordedError().code, 0);
    EXPECT_EQ(accessor.Open(database_, kDetailQuery, 2), -1004) << "the first query stays open";
    std::memset(&record, 0x7F, sizeof record);
    // At the end of the rows MoveNext zeroes the record, so it compares equal to a
    // value-initialized StITMT.
    EXPECT_EQ(accessor.MoveNext(&record), 5000);
    const StITMT zero{};
    EXPECT_EQ(std::memcmp(&record, &zero, sizeof record), 0);

    // Close can be repeated and answers 0 both times. Afterwards MoveNext fails just as it did
    // before Open.
    EXPECT_EQ(accessor.Close(), 0);
    EXPECT_EQ(accessor.Close(), 0);
    EXPECT_EQ(accessor.MoveNext(&record), -1004);

    // The component of the first Open serves the next: creation could no
    // longer succeed.
    layer::FailComCreation(CLSID_LgrRowAccessor, true);
    ASSERT_EQ(accessor.Open(database_, kDetailQuery, 2), 0);
    EXPECT_EQ(accessor.MoveNext(&record), 0);
    EXPECT_EQ(int32_t{record.slipSerial}, 41);
}

TEST_F(AccessorTest, FailuresRecordTheirCodeStatusAndText)
{
    layer::FailComCreation(CLSID_LgrRowAccessor, true);
    ClUtyDBAccessorCls<ClITMT, StITMT> uncreated;
    // When the component cannot be created, Open answers -1002 and records the COM status
    // REGDB_E_CLASSNOTREG.
    EXPECT_EQ(uncreated.Open(database_, kDetailQuery, 2), -1002);
    EXPECT_EQ(layer::LastRecordedError().status, REGDB_E_CLASSNOTREG);
    layer::FailComCreation(CLSID_LgrRowAccessor, false);

    ClUtyDBAccessorCls<ClITMT, StITMT> accessor;
    // A statement the database refuses gives -5000 and E_FAIL. The text holds the statement, then
    // the first error record's GUID, source, description, SQL state and error number.
    EXPECT_EQ(accessor.Open(database_, "SELECT * FROM NOPE", 2), -5000);
    auto refused = layer::LastRecordedError();
    EXPECT_EQ(refused.status, E_FAIL);
    EXPECT_EQ(refused.source, "UtyDBAccessorCls");
    std::string head = std::string("SELECT * FROM NOPE\n1番目のエラー情報\nErrorGUID  : ") +
                       kDatabaseGuidText + "\nSource     : tablewarden\nDescription: ";
    EXPECT_EQ(refused.text.substr(0, head.size()), head);
    EXPECT_NE(refused.text.find("no such table"), std::string::npos);
    std::string tail = "\nSQLState   : HY000\nSQLErrorNo : 1\n";
    // Makes sure the text is long enough before its end is cut out below.
    ASSERT_GE(refused.text.size(), tail.size());
    EXPECT_EQ(refused.text.substr(refused.text.size() - tail.size()), tail);
    StITMT record;
    EXPECT_EQ(accessor.MoveNext(&record), -1004) << "a failed Open leaves it closed";

    // 85 40 lies in an unassigned row: the statement has no COM string.
    EXPECT_EQ(accessor.Open(database_, "SELECT '\x85\x40'", 2), -5000);
    // Here the text is only the statement, with no error record after it.
    EXPECT_EQ(layer::LastRecordedError().status, static_cast<int32_t>(0x80070459u));
    EXPECT_EQ(layer::LastRecordedError().text, "SELECT '\x85\x40'");

    // A state of 300 does not fit the record's byte.
    ASSERT_EQ(accessor.Open(database_, "SELECT x'01', x'02', x'03', x'04', 5, x'06', x'07', 300", 2), 0);
    // A row that cannot be stored into the record makes MoveNext answer -5001 with E_FAIL. Its
    // text starts directly with the error-record header, with no statement, and names the column.
    EXPECT_EQ(accessor.MoveNext(&record), -5001);
    auto failed = layer::LastRecordedError();
    EXPECT_EQ(failed.status, E_FAIL);
    EXPECT_EQ(failed.text.rfind("\n1番目のエラー情報\nErrorGUID  : ", 0), 0u) << failed.text;
    EXPECT_NE(failed.text.find("column 8"), std::string::npos);
}

}  // namespace
