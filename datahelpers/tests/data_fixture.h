// A data folder built from a description for one test: the session user
// "ann" and her selection.
#pragma once

#include <string>

#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <testsupport/temp_env.h>

namespace linktest {

inline void BuildData(const testsupport::LedgoraEnv& env, const std::u8string& lines)
{
    layer::CloseLedgerStores();
    ClDataMgr::Release();
    std::string description = "user ann\nsession ann\n" + std::string(lines.begin(), lines.end());
    ASSERT_EQ(demodata::BuildFromText(description, "fixture", env.data()), "");
}

}  // namespace linktest
