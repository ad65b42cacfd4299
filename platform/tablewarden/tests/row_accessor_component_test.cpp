// The row accessor component as its caller drives it: created through the
// class registry, one open statement at a time, closed any number of times.
#include <gtest/gtest.h>
#include <ledgerheart/store/schema.h>
#include <tablewarden/row_accessor_component.h>

#include <cstring>

#include <testsupport/books.h>

namespace row_accessor_component_test {

namespace {

// One user and one dataset are enough for BuildBooks to write the management file that SetUp
// opens.
constexpr const char8_t* kBooks =
    u8R"(
user ann
dataset 1
  fiscal-year 2024-04-01 2025-03-31
)";

// A single binding of kind kBindInt32 and 4 bytes, so each fetched row fills one int32_t.
const ColumnBinding kOneInt[] = {{0, kBindInt32, 4}};

class RowAccessorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env_, kBooks));
        database_.reset(layer::OpenDatabaseObject(layer::store::ManagementFile(env_.data())));
        ASSERT_TRUE(database_);
        // The component is registered before CoCreateInstance looks it up by CLSID_LgrRowAccessor.
        layer::RegisterRowAccessorComponent();
        ASSERT_EQ(
            CoCreateInstance(CLSID_LgrRowAccessor, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                             IID_ILgrRowAccessor, accessor_.putVoid()),
            S_OK);
    }

    // By default one binding over 8 bytes is accepted; a count of 2 with the same 8 bytes is the
    // disagreeing case refused with E_INVALIDARG.
    HRESULT Open(const char* sql, ULONG count = 1, ULONG bytes = 8)
    {
        layer::ComString text(sql);
        return accessor_->OpenStatement(database_.get(), text.get(), 2, 0, kOneInt, count, bytes);
    }

    testsupport::LedgoraEnv env_;
    layer::ComPtr<ILgrDatabase> database_;
    layer::ComPtr<ILgrRowAccessor> accessor_;
};

TEST_F(RowAccessorTest, FetchesRowsOfOneStatementAtATime)
{
    int32_t value = -1;
    EXPECT_EQ(accessor_->FetchNext(&value, 4), E_UNEXPECTED) << "nothing open";
    ASSERT_EQ(Open("SELECT 7 UNION ALL SELECT 8"), S_OK);
    EXPECT_EQ(Open("SELECT 9"), E_UNEXPECTED) << "the first statement stays open";
    ASSERT_EQ(accessor_->FetchNext(&value, 4), S_OK);
    EXPECT_EQ(value, 7);
    ASSERT_EQ(accessor_->FetchNext(&value, 4), S_OK);
    EXPECT_EQ(value, 8);
    // Once the two rows are read, a further fetch answers DB_S_ENDOFROWSET rather than an error.
    EXPECT_EQ(accessor_->FetchNext(&value, 4), DB_S_ENDOFROWSET);

    EXPECT_EQ(accessor_->CloseStatement(), S_OK);
    // Closing with nothing open still answers S_OK.
    EXPECT_EQ(accessor_->CloseStatement(), S_OK);
    ASSERT_EQ(Open("SELECT 9"), S_OK) << "open again after close";
    ASSERT_EQ(accessor_->FetchNext(&value, 4), S_OK);
    EXPECT_EQ(value, 9);
}

TEST_F(RowAccessorTest, RefusesABindingCountThatDisagreesWithItsSizeAndAFailedStatementLeavesItClosed)
{
    EXPECT_EQ(Open("SELECT 1", 2, 8), E_INVALIDARG);
    // A statement that fails to prepare leaves nothing open, so the fetch below answers
    // E_UNEXPECTED and a later open still succeeds.
    EXPECT_EQ(Open("SELECT * FROM NOPE"), E_FAIL);
    int32_t value = 0;
    EXPECT_EQ(accessor_->FetchNext(&value, 4), E_UNEXPECTED);
    EXPECT_EQ(Open("SELECT 1"), S_OK);
}

}  // namespace

}  // namespace row_accessor_component_test
