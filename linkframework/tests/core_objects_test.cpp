// The reads every component makes of the core the same way: the walks of
// the account set and of the account sums, the find by code and the tax
// settings, on small books; and their failures, handed on with the cursor
// released, never taken for "none".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>

namespace core_objects_test {

namespace {

// One data set with an April-to-March year, tax filing 2, included 1, a summary over 1110 and
// 1120, four accounts and one entry. The walks see these codes as 100000, 11100000, 11200000,
// 11200001 and 40100000.
constexpr const char8_t* kBooks =
    u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
  tax filing=2 included=1
  summary 10 "資産の部" nature=0x80800000 side=debit members=1110,1120
  account 1110 "現金" nature=0x80881010 side=debit
  account 1120 "普通預金" nature=0x80881020 side=debit
  account 1120.1 "Ａ銀行"
  account 4010 "売上高" nature=0x40888010 side=credit
  entry 2024-04-10
    1110 1000 / 4010 1000 "売上"
)";

class CoreReads : public ::testing::Test {
protected:
    // ASSERT_NO_FATAL_FAILURE stops the test when the books cannot be built, before any read runs
    // on them.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env, kBooks)); }
    void TearDown() override
    {
        // Stores are closed and the data manager released, so nothing of these books stays open
        // after the test.
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // Runs SQL on the data set's store, as damage would leave it.
    void Damage(const char* sql)
    {
        // The core's store connections are closed first, so the SQL runs on the data set's file
        // with no connection of the core open on it.
        layer::CloseLedgerStores();
        layer::store::OpenStore(layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1)),
                                layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing)
            ->Execute(sql);
    }

    // The cursor the account set hands out next: 1 while none is held.
    uint32_t NextCursor()
    {
        // A cursor is taken and given straight back. A walk that kept its own cursor would push
        // this number above 1.
        uint32_t cursor = 0;
        EXPECT_EQ(core::AccountSet()->GetCursor(&cursor), ledgerheart::kOk);
        EXPECT_EQ(core::AccountSet()->ReleaseCursor(cursor), ledgerheart::kOk);
        return cursor;
    }

    std::vector<int32_t> Codes(const StFINDINFO* condition = nullptr, size_t most = 100)
    {
        std::vector<int32_t> codes;
        // walked keeps WalkAccounts' result. The taker answers false once most codes are held, so
        // most = 2 stops after the second account.
        walked = core::WalkAccounts(
            [&](const StKAMOKUINFO& account) {
                codes.push_back(account.code);
                return codes.size() < most;
            },
            condition);
        return codes;
    }

    // The months of the year, as the collections ask for them.
    StFINDINFO* WholeYear()
    {
        // Four find records for months 4 to 3, April to March, from the selected data set. They
        // are a fixture member, so the pointer outlives the walk.
        MakeFindInfo(months, *core::DataSetList()->GetSelectedInfo(), 4, 3);
        return months;
    }

    testsupport::LedgoraEnv env;
    int32_t walked = -1;
    StFINDINFO months[4] = {};
};

TEST_F(CoreReads, TheAccountSetIsWalkedInCodeOrderUntilTheTakerStops)
{
    const std::vector<int32_t> all = {100000, 11100000, 11200000, 11200001, 40100000};
    EXPECT_EQ(Codes(), all);
    EXPECT_EQ(walked, ledgerheart::kOk);
    // A taker that stops is no failure: the walk still returns kOk.
    EXPECT_EQ(Codes(nullptr, 2), std::vector<int32_t>(all.begin(), all.begin() + 2));
    EXPECT_EQ(walked, ledgerheart::kOk) << "stopped by the taker, not by the set";
    // Nature equal to 0x40888010 matches only account 4010, seen as 40100000.
    StFINDINFO income{};
    income.item = kFindItemNature;
    income.comparison = kFindEqual;
    income.width = kFindWidthUnsignedLong;
    income.value = 0x40888010;
    EXPECT_EQ(Codes(&income), std::vector<int32_t>{40100000});
    EXPECT_EQ(NextCursor(), 1u) << "every walk released its cursor";

    StKAMOKUINFO found{};
    EXPECT_EQ(core::FindAccountByCode(11200001, &found), ledgerheart::kOk);
    EXPECT_EQ(found.code, 11200001);
    // A missing code gives kEndOfData, and the output keeps what the previous find put there.
    EXPECT_EQ(core::FindAccountByCode(99990000, &found), ledgerheart::kEndOfData);
    EXPECT_EQ(found.code, 11200001) << "nothing found, nothing changed";
    EXPECT_EQ(NextCursor(), 1u);
}

TEST_F(CoreReads, AnAccountSetThatCannotBeReadIsAFailureNeverNone)
{
    const struct {
        const char* label;
        const char* damage;  // else no account set object
    } cases[] = {
        {"no account set", nullptr},
        {"the accounts' table gone", "PRAGMA foreign_keys = OFF; DROP TABLE account"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without damage, a failure of the account set object is armed instead, and armed again
        // before the find.
        if (c.damage != nullptr) Damage(c.damage);
        if (c.damage == nullptr) layer::FailNextSetObject(kSetKindAccounts);
        std::vector<int32_t> codes = Codes();
        EXPECT_NE(walked, ledgerheart::kOk);
        // kEndOfData would read as an empty set, so a failure must differ from both it and kOk.
        EXPECT_NE(walked, ledgerheart::kEndOfData);
        EXPECT_TRUE(codes.empty());
        if (c.damage == nullptr) layer::FailNextSetObject(kSetKindAccounts);
        int32_t found = core::FindAccountByCode(11100000, nullptr);
        EXPECT_NE(found, ledgerheart::kOk);
        EXPECT_NE(found, ledgerheart::kEndOfData) << "a failed search is no account missing";
        EXPECT_EQ(NextCursor(), 1u) << "a failed walk released its cursor";
    }
}

TEST_F(CoreReads, ATakerThatThrowsEndsTheWalkAndTheThrowGoesOn)
{
    // The decimal type's overflow is an int thrown from inside the taker.
    auto overflow = [](const auto&) -> int32_t { throw -1; };
    EXPECT_THROW(core::WalkAccounts([&](const StKAMOKUINFO& account) { return overflow(account) != 0; }),
                 int);
    EXPECT_EQ(NextCursor(), 1u) << "the cursor was given back";
    EXPECT_THROW(core::WalkAccountSums({WholeYear()}, overflow), int);
    std::vector<int32_t> codes;
    // After the throw, the sum walk over the same months is run again and must succeed with rows.
    EXPECT_EQ(core::WalkAccountSums({WholeYear()},
                                    [&](const StKAMOKUSUMINFO& sums) {
                                        codes.push_back(sums.code);
                                        return ledgerheart::kOk;
                                    }),
              ledgerheart::kOk)
        << "the next walk of the sums begins afresh";
    EXPECT_FALSE(codes.empty());
}

TEST_F(CoreReads, TheAccountSumWalkTakesEveryRowBetweenItsSteps)
{
    std::vector<std::string> seen;
    std::vector<int32_t> codes;
    const core::StAccountSumSteps steps{
        [&] { seen.push_back("attached"); },
        [&](uint32_t count) { seen.push_back("counted " + std::to_string(count)); }};
    const int32_t result = core::WalkAccountSums(
        {WholeYear()},
        [&](const StKAMOKUSUMINFO& sums) {
            codes.push_back(sums.code);
            return ledgerheart::kOk;
        },
        steps);
    EXPECT_EQ(result, ledgerheart::kOk);
    ASSERT_FALSE(codes.empty());
    // The attached step runs once, then the count step once, with a count equal to the rows the
    // taker saw.
    EXPECT_EQ(seen, (std::vector<std::string>{"attached", "counted " + std::to_string(codes.size())}));
    // The summary, code 100000, has the lowest code and comes first.
    EXPECT_EQ(codes.front(), 100000);
}

TEST_F(CoreReads, AnAccountSumWalkEndsAtItsFirstFailure)
{
    // A code of the taker's own, to tell its failure from the core's.
    const int32_t kTakerFailed = -1002;
    const struct {
        const char* label;
        const char* damage;
        bool badCondition;
        int32_t failAtRow;  // the taker's answer there; -1 never
        size_t rowsTaken;
        bool counted;
    } cases[] = {
        {"the taker fails at the second row", nullptr, false, 1, 2, true},
        {"a find record the core refuses: MoveReady fails", nullptr, true, -1, 0, false},
        {"the summary members' table gone", "DROP TABLE summary_member", false, -1, 0, false},
    };
    StFINDINFO refused{};
    // The record names an item but leaves the comparison zero, which MoveReady refuses.
    refused.item = kFindItemAccountCode;  // with no comparison
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.damage != nullptr) Damage(c.damage);
        size_t taken = 0;
        bool counted = false;
        const int32_t result = core::WalkAccountSums(
            {c.badCondition ? &refused : WholeYear()},
            [&](const StKAMOKUSUMINFO&) {
                // taken counts from 0, so failAtRow 1 fails the second row: row 0 gives kOk, row 1
                // gives -1002, and taken ends at 2. With -1 no row matches.
                return static_cast<int32_t>(taken++) == c.failAtRow ? kTakerFailed : ledgerheart::kOk;
            },
            {nullptr, [&](uint32_t) { counted = true; }});
        EXPECT_NE(result, ledgerheart::kOk);
        EXPECT_NE(result, ledgerheart::kEndOfData);
        if (c.failAtRow >= 0) {
            EXPECT_EQ(result, kTakerFailed);
        }
        EXPECT_EQ(taken, c.rowsTaken);
        EXPECT_EQ(counted, c.counted);
    }
}

TEST_F(CoreReads, TaxSettingsAreReadByTheirFieldsOrNotAtAll)
{
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(core::ReadSelectedTaxSettings(&settings), ledgerheart::kOk);
    // filing=2 and included=1 in the books come back as KazeiKubun 2 and ZeikomiKeiri 1.
    EXPECT_EQ(settings.KazeiKubun, 2);
    EXPECT_EQ(settings.ZeikomiKeiri, 1);

    Damage("DROP TABLE tax_settings");
    StSHOHIZEIINFO kept{};
    // A marker: a failed read must leave it as it was.
    kept.ZeikomiKeiri = 0x5A;
    const int32_t result = core::ReadSelectedTaxSettings(&kept);
    EXPECT_NE(result, ledgerheart::kOk);
    EXPECT_NE(result, ledgerheart::kEndOfData);
    EXPECT_EQ(kept.ZeikomiKeiri, 0x5A) << "a failed read is no settings of zeros";
    // A null second argument is refused with kBadArgument.
    EXPECT_EQ(core::ReadTaxSettings(&kept, nullptr), ledgerheart::kBadArgument);
}

}  // namespace

}  // namespace core_objects_test
