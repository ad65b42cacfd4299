// Books a test describes, built into its data folder, and the ledger's
// readers attached to them as the exports attach theirs. Link
// ledgora_test_books to use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/find_records.h>
#include <ledgerheart/store_access.h>
#include <testsupport/temp_env.h>

namespace testsupport {

// Builds the books a UTF-8 description states (platform/demodata/README.md)
// into `dataFolder`. The ledger stores an earlier build left open are closed
// first, so a test may build again. A description that does not build fails
// the test (fatally: wrap the call in ASSERT_NO_FATAL_FAILURE to stop there).
inline void BuildBooks(const std::filesystem::path& dataFolder, std::u8string_view description)
{
    layer::CloseLedgerStores();
    std::string_view text(reinterpret_cast<const char*>(description.data()), description.size());
    ASSERT_EQ(demodata::BuildFromText(text, "books", dataFolder), "");
}

// The same into the environment's data folder.
inline void BuildBooks(const LedgoraEnv& env, std::u8string_view description)
{
    BuildBooks(env.data(), description);
}

// A rule or save object attached to a built data set (by its number; the
// id a description gives when it names none).
template <class Attachable>
void Attach(Attachable& object, int64_t dataNo = 1)
{
    std::string id = demodata::DefaultDataId(dataNo);
    object.AttachSetMgr(nullptr);
    object.SetCurDataID(id.data());
    object.AttachOptLink(nullptr);
}

// One condition entry {item, comparison, width, value, link} on a side of
// the journal (0: either).
inline StFINDINFO Find(int32_t item, int16_t comparison, int16_t width, int32_t value, int16_t link,
                       int16_t side = 0)
{
    StFINDINFO entry{};
    entry.item = item;
    entry.side = side;
    entry.comparison = comparison;
    entry.width = width;
    entry.value = value;
    entry.link = link;
    return entry;
}

}  // namespace testsupport
