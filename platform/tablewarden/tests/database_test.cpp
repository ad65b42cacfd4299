// The database object over a built management store: statements with bound
// binary literals, rows filled into packed records by the binding table, the
// refusals with the error records they leave, and ClSysBaseDB's object.
#include <gtest/gtest.h>
#include <ledgerheart/store/schema.h>
#include <tablewarden/database.h>
#include <win32/error_info.h>

#include <cstring>
#include <string>
#include <vector>

#include <testsupport/books.h>

namespace database_test {

namespace {

// One data set whose id, entry serial 31 and bank-detail ids are the values the first test looks
// up through binary literals.
constexpr const char8_t* kBooks =
    u8R"(
user ann
dataset 1 "本"
  id 00112233445566778899aabbccddeeff
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 4110 "会費" nature=0x40000000 side=credit
  entry 2024-04-05 serial=31
    1110 1000 / 4110 1000
  bank-detail 0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a 0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b 0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c entry=1
)";

class DatabaseTest : public testing::Test {
protected:
    // The books must be built before the management file exists to be opened; a failed build ends
    // the test here.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env_, kBooks));
        database_.reset(layer::OpenDatabaseObject(layer::store::ManagementFile(env_.data())));
        ASSERT_TRUE(database_);
    }

    // Execute's status; on success the row set.
    HRESULT Execute(const char* sql, const std::vector<ColumnBinding>& bindings,
                    layer::ComPtr<ILgrRowSet>& rows)
    {
        layer::ComString text(sql);
        // The byte count is the entry count times 8, as Execute reads it back as `bindingBytes` /
        // 8 bindings.
        return database_->Execute(text.get(), bindings.data(),
                                  static_cast<ULONG>(bindings.size() * sizeof(ColumnBinding)), rows.put());
    }

    // The calling thread's error description and SQL state, as a caller
    // explaining the failure reads them.
    static std::pair<std::string, std::string> LastError()
    {
        layer::ComPtr<IErrorInfo> info;
        // GetErrorInfo answers S_FALSE when the thread has no error object, and it takes the
        // object away, so each call reads a record only once.
        if (GetErrorInfo(0, info.put()) != S_OK) return {};
        layer::ComPtr<IErrorRecords> records;
        info->QueryInterface(IID_IErrorRecords, records.putVoid());
        layer::ComPtr<IErrorInfo> first;
        records->GetErrorInfo(0, 1041, first.put());
        layer::ComString description;
        first->GetDescription(description.put());
        layer::ComPtr<IUnknown> custom;
        // The SQL state and native code come from the record's custom error object, not from its
        // description.
        records->GetCustomErrorObject(0, IID_ISQLErrorInfo, custom.put());
        layer::ComPtr<ISQLErrorInfo> sql;
        custom->QueryInterface(IID_ISQLErrorInfo, sql.putVoid());
        layer::ComString state;
        LONG native = 0;
        sql->GetSQLInfo(state.put(), &native);
        return {description.cp932(), state.cp932()};
    }

    testsupport::LedgoraEnv env_;
    layer::ComPtr<ILgrDatabase> database_;
};

// Four binary literals become four BLOB parameters; a match shows each was bound as its 16 bytes.
TEST_F(DatabaseTest, FindsTheBankDetailByItsIdsBoundAsBytes)
{
    // The row record of the bank-detail table: four ids, the slip serial, two
    // ids and a byte, 101 bytes without gaps.
    const std::vector<ColumnBinding> bindings = {
        {0, kBindBytes, 16}, {16, kBindBytes, 16}, {32, kBindBytes, 16}, {48, kBindBytes, 16},
        {64, kBindInt32, 4}, {68, kBindBytes, 16}, {84, kBindBytes, 16}, {100, kBindUint8, 1}};
    layer::ComPtr<ILgrRowSet> rows;
    ASSERT_EQ(Execute("SELECT * FROM ITMT WHERE ITMT_DATT_Id = 0x00112233445566778899aabbccddeeff AND "
                      "ITMT_OwnerId = 0x0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a AND "
                      "ITMT_PassbookId = 0x0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b AND "
                      "ITMT_IBMeisaiId = 0x0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c",
                      bindings, rows),
              S_OK);
    unsigned char row[101];
    // 0x7F everywhere, so a zero read back was written by the fetch.
    std::memset(row, 0x7F, sizeof row);
    ASSERT_EQ(rows->Fetch(row, sizeof row), S_OK);
    EXPECT_EQ(row[0], 0x00);
    EXPECT_EQ(row[15], 0xff);
    EXPECT_EQ(row[16], 0x0a);
    EXPECT_EQ(row[63], 0x0c);
    int32_t serial;
    std::memcpy(&serial, row + 64, 4);
    EXPECT_EQ(serial, 31);
    // The last column's byte is 0 here; the 0x7F fill shows Fetch zeroed or wrote it.
    EXPECT_EQ(row[100], 0);

    std::memset(row, 0x7F, sizeof row);
    // The second row does not exist; the record is still zeroed before the end is answered.
    EXPECT_EQ(rows->Fetch(row, sizeof row), DB_S_ENDOFROWSET);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[100], 0) << "the record is zeroed even when no row comes";
    // Close may be called twice, and a fetch after it still answers the end.
    EXPECT_EQ(rows->Close(), S_OK);
    EXPECT_EQ(rows->Close(), S_OK);
    EXPECT_EQ(rows->Fetch(row, sizeof row), DB_S_ENDOFROWSET);
}

// -70000 is FFFEEE90 in 32 bits, written 90 EE FE FF; -12345 is ...FFCFC7, written C7 CF then six
// FF. The 2-byte blob is zero-filled to 4, and the 3-byte text leaves its NUL.
TEST_F(DatabaseTest, FillsEachValueTypeAtItsOffset)
{
    // int16 -2, int32 -70000, currency -1.2345 yen (-12345), boolean 5 -> -1
    // and 0, uint8 200, bytes shorter than the field, text, NULL.
    const std::vector<ColumnBinding> bindings = {
        {0, kBindInt16, 2},    {2, kBindInt32, 4},    {6, kBindCurrency, 8},
        {14, kBindBoolean, 2}, {16, kBindBoolean, 2}, {18, kBindUint8, 1},
        {19, kBindBytes, 4},   {23, kBindText, 4},    {27, kBindInt32, 4}};
    layer::ComPtr<ILgrRowSet> rows;
    // The text literal holds the pair 95 5C; the quote is walked by characters, so the 5C stays
    // inside the string.
    ASSERT_EQ(Execute("SELECT -2, -70000, -12345, 5, 0, 200, x'0102', 'a\x95\x5C', NULL", bindings, rows),
              S_OK);
    unsigned char row[31];
    std::memset(row, 0x7F, sizeof row);
    ASSERT_EQ(rows->Fetch(row, sizeof row), S_OK);
    const unsigned char expected[31] = {0xFE, 0xFF,                                      // -2
                                        0x90, 0xEE, 0xFE, 0xFF,                          // -70000
                                        0xC7, 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // -12345
                                        0xFF, 0xFF, 0x00, 0x00,                          // true, false
                                        200,  0x01, 0x02, 0x00, 0x00,                    // bytes
                                        'a',  0x95, 0x5C, 0x00,                          // text
                                        0x00, 0x00, 0x00, 0x00};                         // NULL
    EXPECT_EQ(std::memcmp(row, expected, sizeof row), 0);
}

// Each refusal answers no row set, its status, and a record whose state tells SQLite's failure
// (HY000) from the layer's (42000).
TEST_F(DatabaseTest, RefusalsAnswerTheirStatusAndLeaveAnErrorRecord)
{
    struct Case {
        const char* name;
        const char* sql;
        std::vector<ColumnBinding> bindings;
        HRESULT status;
        const char* state;
        const char* inDescription;
    };
    const Case cases[] = {
        {"unknown table", "SELECT * FROM NOPE", {{0, kBindInt32, 4}}, E_FAIL, "HY000", "no such table"},
        {"columns and bindings differ", "SELECT 1, 2", {{0, kBindInt32, 4}}, E_FAIL, "42000", "2 columns"},
        {"size its type refuses", "SELECT 1", {{0, kBindInt32, 2}}, E_INVALIDARG, "42000", "size"},
        {"unknown type", "SELECT 1", {{0, 99, 4}}, E_INVALIDARG, "42000", "unknown type"},
        {"odd binary literal", "SELECT 0x123", {{0, kBindBytes, 4}}, E_FAIL, "42000", "odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer::ComPtr<ILgrRowSet> rows;
        EXPECT_EQ(Execute(c.sql, c.bindings, rows), c.status);
        // A failed Execute must leave the out pointer null.
        EXPECT_FALSE(rows);
        auto [description, state] = LastError();
        EXPECT_EQ(state, c.state);
        EXPECT_NE(description.find(c.inDescription), std::string::npos) << description;
    }
}

// Execute accepts these; the failure shows only when a value, or the binding's end, meets the
// record at Fetch.
TEST_F(DatabaseTest, AFetchThatCannotFillItsRecordFailsAndLeavesItZero)
{
    struct Case {
        const char* sql;
        ColumnBinding binding;
        ULONG rowSize;
        HRESULT status;
    };
    const Case cases[] = {
        {"SELECT 70000", {0, kBindInt16, 2}, 2, E_FAIL},
        {"SELECT -1", {0, kBindUint8, 1}, 1, E_FAIL},
        {"SELECT x'010203'", {0, kBindBytes, 2}, 2, E_FAIL},
        {"SELECT 'abcd'", {0, kBindText, 4}, 4, E_FAIL},    // no room for the NUL
        {"SELECT 1", {2, kBindInt32, 4}, 5, E_INVALIDARG},  // the binding ends past the record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        layer::ComPtr<ILgrRowSet> rows;
        ASSERT_EQ(Execute(c.sql, {c.binding}, rows), S_OK);
        unsigned char row[8];
        std::memset(row, 0x7F, sizeof row);
        EXPECT_EQ(rows->Fetch(row, c.rowSize), c.status);
        // Only a fill failure is checked for zero; the E_INVALIDARG case makes no promise about
        // the record.
        if (c.status == E_FAIL) {
            EXPECT_EQ(row[0], 0);
        }
        // Every fetch failure, the binding refusal too, leaves a description for the thread.
        EXPECT_NE(LastError().first, "");
    }
}

TEST_F(DatabaseTest, AnswersTheVersionQueryAndSupportsErrorInformation)
{
    layer::ComPtr<ILgrRowSet> rows;
    // "@@VERSION" becomes an expression, so a single text column comes back; 1024 bytes leave room
    // for its NUL.
    ASSERT_EQ(Execute("SELECT @@VERSION", {{0, kBindText, 1024}}, rows), S_OK);
    char version[1024];
    ASSERT_EQ(rows->Fetch(version, sizeof version), S_OK);
    // rfind from position 0 checks only that the text starts with "SQLite 3.".
    EXPECT_EQ(std::string(version).rfind("SQLite 3.", 0), 0u) << version;

    layer::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(database_->QueryInterface(IID_ISupportErrorInfo, support.putVoid()), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ILgrDatabase), S_OK);
    // Error information is claimed for the database interface alone.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IErrorInfo), S_FALSE);
}

TEST(SysBaseDB, GivesNoObjectWithoutAStoreAndFollowsTheStoreInUse)
{
    testsupport::LedgoraEnv env;
    ClSysSrvDB database;
    // No books are built yet, so the store cannot be opened and no object is made.
    EXPECT_EQ(database.GetDBObject(), nullptr);
    ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env, kBooks));
    ILgrDatabase* first = database.GetDBObject();
    ASSERT_NE(first, nullptr);
    // While the store in use is unchanged the same object is answered again, not made anew.
    EXPECT_EQ(database.GetDBObject(), first);

    testsupport::TempFolder other;
    ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(other.path(), kBooks));
    // Pointing the management database at a second store makes GetDBObject answer an object over
    // that one.
    layer::UseManagementDatabase(layer::store::ManagementFile(other.path()));
    ILgrDatabase* second = database.GetDBObject();
    EXPECT_NE(second, nullptr);
    layer::UseManagementDatabase({});
}

}  // namespace

}  // namespace database_test
