// The era texts of the ledger's posting dates: one read of the era table
// serves every date of the run.
#include <gtest/gtest.h>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>

#include "collection_fixture.h"
#include "ledger_date_text.h"

namespace ledger_date_text_test {

namespace {

constexpr const char8_t* kBooks =
    u8R"(
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
)";

std::string Text(const corptax::LedgerDateText::Field* field)
{
    return field == nullptr ? "(null)" : std::string(field->data());
}

class LedgerDateTextTest : public ::testing::Test {
protected:
    void SetUp() override { fixture::Build(env_, kBooks); }
    void TearDown() override { ClDataMgr::Release(); }
    testsupport::LedgoraEnv env_;
};

TEST_F(LedgerDateTextTest, EveryDateFromOneReadOfTheEraTable)
{
    corptax::LedgerDateText dates;
    EXPECT_EQ(Text(dates.Format(20240401)), "令和6年4月1日");
    // The table is gone from the books now: the dates after the first are
    // made from the read already made.
    layer::store::Connection::Open(layer::ManagementDatabase(), layer::store::OpenMode::Existing)
        ->Execute("DROP TABLE era");
    const struct {
        int32_t date;
        const char* text;
    } cases[] = {
        {20250331, "令和7年3月31日"},
        {20190501, "令和1年5月1日"},    // style 0 writes the first year as 1
        {20190430, "平成31年4月30日"},  // the last day of the era before
        {18000101, ""},                 // before the first era
        {20240401, "令和6年4月1日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(Text(dates.Format(c.date)), c.text);
    }
}

TEST_F(LedgerDateTextTest, AnEraTableThatCannotBeReadGivesNoText)
{
    layer::store::Connection::Open(layer::ManagementDatabase(), layer::store::OpenMode::Existing)
        ->Execute("DROP TABLE era");
    corptax::LedgerDateText dates;
    EXPECT_EQ(dates.Format(20240401), nullptr);
    EXPECT_EQ(dates.Format(20240402), nullptr) << "nor for a later date";
}

}  // namespace

}  // namespace ledger_date_text_test
