// A data folder built from a description for one test: the session user
// "ann" and her selection.
#pragma once

#include <string>

#include <sharedground/data_mgr.h>
#include <testsupport/books.h>

namespace linktest {

inline void BuildData(const testsupport::LedgoraEnv& env, const std::u8string& lines)
{
    ClDataMgr::Release();
    testsupport::BuildBooks(env, u8"user ann\nsession ann\n" + lines);
}

}  // namespace linktest
