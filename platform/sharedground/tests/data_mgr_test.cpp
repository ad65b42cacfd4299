// The data, set and link managers: one set object per kind behind every
// receiver, the user object and sets working on a data folder, and managers
// made again after Release.
#include <gtest/gtest.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>

#include <cstring>
#include <string>

#include <testsupport/books.h>
#include <testsupport/temp_env.h>

namespace {

// u8: descriptions are UTF-8, while narrow literals here become Shift_JIS.
constexpr const char8_t* kDescription =
    u8R"(
user ann "Ann"
session ann
select ann dataset=2 first=7
dataset 1 "第一法人"
  fiscal-year 2024-04-01 2025-03-31
dataset 2 "第二法人"
  fiscal-year 2024-07-01 2025-06-30
  tax filing=2 included=1
)";

// Each test builds the books from kDescription. TearDown releases both managers and closes the
// ledger stores, so the next test starts with new instances.
class DataMgr : public ::testing::Test {
protected:
    void SetUp() override { testsupport::BuildBooks(env_, kDescription); }
    void TearDown() override
    {
        ClDataMgr::Release();
        ClLinkMgr::Release();
        layer::CloseLedgerStores();
    }

    testsupport::LedgoraEnv env_;
};

}  // namespace

// Kinds 1, 2, 4, 5 and 13 give their set classes. The same object comes back through ClDataMgr,
// through its ClSetMgr (asked with 0 rather than 1) and through IfDataMgr. Kinds 0, 3, 6, 12, 14
// and -1 give null.
TEST_F(DataMgr, OneSetObjectPerKindBehindEveryReceiver)
{
    ClDataMgr* data = ClDataMgr::Inst(nullptr);
    IfDataMgr* asInterface = data;
    ClSetMgr* sets = data->GetSetMgr();
    ASSERT_NE(sets, nullptr);
    // Inst without an argument returns the instance already made.
    EXPECT_EQ(ClDataMgr::Inst(), data);
    EXPECT_EQ(data->GetSetMgr(), sets);

    EXPECT_NE(dynamic_cast<ClSetKamoku*>(data->GetSetObject(1, 1)), nullptr);
    EXPECT_NE(dynamic_cast<ClSetBumon*>(data->GetSetObject(2, 1)), nullptr);
    EXPECT_NE(dynamic_cast<ClSetShohizei*>(data->GetSetObject(4, 1)), nullptr);
    EXPECT_NE(dynamic_cast<ClSetData*>(data->GetSetObject(5, 1)), nullptr);
    EXPECT_NE(dynamic_cast<ClSetGengo*>(data->GetSetObject(13, 1)), nullptr);
    for (int32_t kind : {1, 2, 4, 5, 13}) {
        SCOPED_TRACE(kind);
        ClSetBase* set = data->GetSetObject(kind, 1);
        EXPECT_EQ(sets->GetSetObject(kind, 0), set);
        EXPECT_EQ(asInterface->GetSetObject(kind, 1), set);
    }
    for (int32_t kind : {0, 3, 6, 12, 14, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(data->GetSetObject(kind, 1), nullptr);
    }
}

TEST_F(DataMgr, UserAndSetsReadTheCurrentUsersSelection)
{
    ClDataMgr* data = ClDataMgr::Inst(nullptr);
    ClSysUser* user = data->GetSysUserObject();
    ASSERT_NE(user, nullptr);
    char userId[65];
    // The buffer is filled with 0x7F so that the string check only passes if GetCurUserID writes
    // its terminating NUL.
    std::memset(userId, 0x7F, sizeof userId);
    ASSERT_EQ(user->GetCurUserID(userId), 0);
    EXPECT_STREQ(userId, "ann");
    int32_t first = 0, second = 0;
    ASSERT_EQ(user->GetSelectedNo(userId, &first, &second), 0);
    // first and second come from the line "select ann dataset=2 first=7".
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 2);

    auto* dataSets = static_cast<ClSetData*>(data->GetSetObject(5, 1));
    const StDATAINFO* selected = dataSets->GetSelectedInfo();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->dataNo, 2);
    // Dataset 2's fiscal year begins 2024-07-01, which reads as the number 20240701.
    EXPECT_EQ(selected->fiscalFirstDay, 20240701);

    auto* tax = static_cast<ClSetShohizei*>(data->GetSetObject(4, 1));
    EXPECT_EQ(tax->AttachSetMgr(data->GetSetMgr()), 0);
    EXPECT_EQ(tax->SetCurDataID(selected->dataId), 0);
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(tax->Get(&settings), 0);
    // These are filing=2 and included=1 from dataset 2's tax line.
    EXPECT_EQ(settings.KazeiKubun, 2);
    EXPECT_EQ(settings.ZeikomiKeiri, 1);

    // A rule object attaches to the same set manager and to the process's option link.
    ClRuleKamoku rule;
    EXPECT_EQ(rule.AttachSetMgr(ClDataMgr::Inst(nullptr)->GetSetMgr()), 0);
    EXPECT_EQ(rule.SetCurDataID(selected->dataId), 0);
    EXPECT_EQ(rule.AttachOptLink(ClLinkMgr::Inst()->GetOptLink()), 0);
}

// After Release, Inst makes a new manager, and it reads the same selection, dataset 2, from the
// books.
TEST_F(DataMgr, MadeAgainAfterRelease)
{
    ClSetBase* before = ClDataMgr::Inst(nullptr)->GetSetObject(5, 1);
    ASSERT_NE(before, nullptr);
    ClDataMgr::Release();
    ClDataMgr* again = ClDataMgr::Inst(nullptr);
    ASSERT_NE(again, nullptr);
    auto* dataSets = static_cast<ClSetData*>(again->GetSetObject(5, 1));
    ASSERT_NE(dataSets, nullptr);
    ASSERT_NE(dataSets->GetSelectedInfo(), nullptr);
    EXPECT_EQ(dataSets->GetSelectedInfo()->dataNo, 2);
}

// The hook set for kind 4 leaves the kind 5 lookup alone. It fails exactly one kind 4 lookup, and
// the next one succeeds again.
TEST_F(DataMgr, TestHookFailsOnlyTheNextLookupOfItsKind)
{
    ClDataMgr* data = ClDataMgr::Inst(nullptr);
    layer::FailNextSetObject(4);
    EXPECT_NE(data->GetSetObject(5, 1), nullptr);
    EXPECT_EQ(data->GetSetObject(4, 1), nullptr);
    EXPECT_NE(data->GetSetObject(4, 1), nullptr);
}

// Releasing the link manager keeps its option link: the object got before Release is the one got
// after it.
TEST_F(DataMgr, OptionLinkIsOneObjectForTheWholeProcess)
{
    ClLinkMgr* link = ClLinkMgr::Inst();
    ASSERT_NE(link, nullptr);
    ClOptLink* optLink = link->GetOptLink();
    ASSERT_NE(optLink, nullptr);
    ClLinkMgr::Release();
    ASSERT_NE(ClLinkMgr::Inst(), nullptr);
    EXPECT_EQ(ClLinkMgr::Inst()->GetOptLink(), optLink);
}
