// The main program's members of the data helper on built books: the
// depreciation-option check and the one-time mark of auxiliary item 7,
// whose notice comes only with the first write.
#include <gtest/gtest.h>

#include <datahelpers/cmn_proc_hpr.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>

namespace {

// One data set selected by the session user; `settings` are its lines.
void Build(const testsupport::LedgoraEnv& env, const std::u8string& settings)
{
    ClDataMgr::Release();
    testsupport::BuildBooks(env,
                            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"法人\"\n" + settings);
}

StDATAINFO Selected()
{
    auto* dataSets = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindDataSets, 0));
    const StDATAINFO* info = dataSets->GetSelectedInfo();
    return info ? *info : StDATAINFO{};
}

TEST(CheckDepreciationOption, AsksForTheCheckUnlessTheOptionIsSet)
{
    struct Case {
        const char8_t* settings;
        int32_t result;
    };
    const Case cases[] = {
        {u8"fiscal-year 2024-04-01 2025-03-31\ndepreciation-setting 0\n",
         1},  // the option record is not read
        {u8"fiscal-year 2024-04-01 2025-03-31\ndepreciation-setting 1\n", 2},  // no record: option not set
        {u8"fiscal-year 2024-04-01 2025-03-31\ndepreciation-setting 1\nasset-option u8@16=1\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.settings));
        testsupport::LedgoraEnv env;
        Build(env, c.settings);
        StDATAINFO info = Selected();
        ClCmnProcHpr helper;
        EXPECT_EQ(helper.CheckDepreciationOption(&info), c.result);
    }
    ClCmnProcHpr helper;
    EXPECT_EQ(helper.CheckDepreciationOption(nullptr), 0);
    StDATAINFO none{};
    none.dataNo = -1;
    EXPECT_EQ(helper.CheckDepreciationOption(&none), 0);
    ClDataMgr::Release();
}

TEST(MarkDataFlag7, WritesTheMarkOnceAndNoticesOnlySimplifiedCategoriesFourAndFive)
{
    struct Case {
        const char8_t* settings;
        int32_t first;
        uint8_t stored;  // item 7 in the books afterwards
    };
    const Case cases[] = {
        {u8"fiscal-year 2015-04-01 2016-03-31\ntax filing=1 main-business=4\n", 1, 1},
        {u8"fiscal-year 2015-04-01 2016-03-31\ntax filing=1 main-business=3\n", 0, 1},
        {u8"fiscal-year 2015-04-01 2016-03-31\ntax filing=2 main-business=5\n", 0, 1},
        {u8"fiscal-year 2015-04-01 2016-03-31\nintro-month 99\ntax filing=1 main-business=4\n", 0, 1},
        {u8"fiscal-year 2014-04-01 2015-03-31\ntax filing=1 main-business=4\n", 0, 0},  // before 20150401
        {u8"fiscal-year 2015-04-01 2016-03-31\naux 7 1\ntax filing=1 main-business=4\n", 0,
         1},  // marked already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.settings));
        testsupport::LedgoraEnv env;
        Build(env, c.settings);
        StDATAINFO info = Selected();
        ClCmnProcHpr helper;
        EXPECT_EQ(helper.MarkDataFlag7(&info), c.first);
        EXPECT_EQ(Selected().aux[12], c.stored);
        EXPECT_EQ(helper.MarkDataFlag7(&info), 0);  // never a second notice
    }
    ClDataMgr::Release();
}

}  // namespace
