// What the writer tests share: an application object over small books,
// a section written through the real XML writer into a file, and the items
// of that file read back by group and name.
#pragma once

#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <linkframework/xml_writer.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>
#include <win32/path_map.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "control_krs35.h"

namespace fixture {

// The items of a written section: (group, name) -> text, and the order of
// the groups and items as written.
struct Section {
    std::map<std::pair<std::string, std::string>, std::string> items;
    std::vector<std::string> groups;
    std::vector<std::string> lines;

    const std::string& At(const std::string& group, const std::string& name) const
    {
        static const std::string missing = "<missing>";
        auto found = items.find({group, name});
        return found != items.end() ? found->second : missing;
    }
};

// Reads "\t\t<GROUP>" and "\t\t\t<NAME>text</NAME>" lines (CR LF ends).
inline Section ParseSection(const std::string& bytes)
{
    Section section;
    std::string group;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find("\r\n", begin);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(begin, end - begin);
        begin = end + 2;
        section.lines.push_back(line);
        if (line.starts_with("\t\t\t<")) {
            size_t close = line.find('>');
            std::string name = line.substr(4, close - 4);
            size_t endTag = line.find("</", close);
            section.items[{group, name}] = line.substr(close + 1, endTag - close - 1);
        } else if (line.starts_with("\t\t<") && !line.starts_with("\t\t</")) {
            group = line.substr(3, line.size() - 4);
            section.groups.push_back(group);
        }
    }
    return section;
}

// Books of one data set selected by the test's user; the application object
// reads its settings as the run does.
class WriterTest : public ::testing::Test {
protected:
    void Build(std::u8string_view dataSet)
    {
        std::u8string description =
            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"消費税\"\n"
            u8"fiscal-year 2024-04-01 2025-03-31\n";
        testsupport::BuildBooks(env, description.append(dataSet));
    }
    void SetUp() override
    {
        Build(u8"tax filing=2\n");
        app.rateCount = 5;
        app.rateRecords.assign(15, StTAXREPORTRATEINFO{});
        app.businessRecords.assign(30, StTAXREPORTBUSINESSTYPEINFO{});
        app.savedValues.assign(ledgerheart::kSaveTaxInfoSize, 0);
        app.filingCategory = 2;
        app.roundingMode = 1;
    }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // The file `write` makes, read back; `written` receives its result.
    std::string Written(const std::function<int(ClXmlWriter&)>& write, int* written = nullptr)
    {
        testsupport::TempFolder folder;
        std::filesystem::path path = folder / "out.xml";
        std::string windowsPath = layer::ToWindowsPath(path).value_or("");
        CFile file;
        ClXmlWriter writer;
        EXPECT_EQ(writer.Open(&file, windowsPath.c_str()), 0);
        int result = write(writer);
        if (written != nullptr) *written = result;
        EXPECT_EQ(writer.Commit(), 1);
        return testsupport::ReadFileBytes(path);
    }

    Section Data(int twenty, int sales, int purchase)
    {
        return ParseSection(Written([&](ClXmlWriter& writer) {
            return app.WriteDataFromSum(writer, data, settings, twenty, sales, purchase);
        }));
    }
    Section SavedData(int twenty, int sales, int purchase)
    {
        return ParseSection(Written([&](ClXmlWriter& writer) {
            return app.WriteDataFromSaved(writer, data, twenty, sales, purchase);
        }));
    }

    template <class T>
    void PutSaved(uint32_t offset, T value)
    {
        std::memcpy(app.savedValues.data() + offset, &value, sizeof value);
    }

    testsupport::LedgoraEnv env;
    consumptiontax::ClControlKRS35 app;
    StDATAINFO data{};
    StSHOHIZEIINFO settings{};
};

// An amount of whole yen in 1/10000.
constexpr int64_t Yen(double yen)
{
    return static_cast<int64_t>(yen * 10000 + (yen < 0 ? -0.5 : 0.5));
}

}  // namespace fixture
