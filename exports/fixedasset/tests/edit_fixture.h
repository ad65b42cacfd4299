// What the writer tests share: the three files of one export in a folder of
// their own, written through ClCSVEdit and read back once committed, and
// asset records made by hand.
#pragma once

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>
#include <win32/path_map.h>

#include <cstring>
#include <string>
#include <vector>

#include "csv_edit.h"

namespace fixture {

inline std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + separator.size())
        parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

// The lines of a file whose every line ends in CR LF.
inline std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines = Split(bytes, "\r\n");
    EXPECT_EQ(lines.back(), "") << "the file ends with CR LF";
    lines.pop_back();
    return lines;
}

class Files {
public:
    Files() : csvPath_(layer::ToWindowsPath(folder_ / "assets.csv").value())
    {
        EXPECT_EQ(edit.OpenFile(fixedasset::kLogFile, csvPath_.c_str()), 1);
        EXPECT_EQ(edit.OpenFile(fixedasset::kAssetFile, csvPath_.c_str()), 1);
        EXPECT_EQ(edit.OpenFile(fixedasset::kKindFile, csvPath_.c_str()), 1);
    }
    void Commit() { EXPECT_TRUE(edit.Commit()); }
    std::string Csv() const { return testsupport::ReadFileBytes(folder_ / "assets.csv"); }
    std::string Ssc() const { return testsupport::ReadFileBytes(folder_ / "syurui.SSC"); }
    std::string Log() const { return testsupport::ReadFileBytes(folder_ / "assetexportbridgeSysErr.txt"); }
    const testsupport::TempFolder& folder() const { return folder_; }

    fixedasset::ClCSVEdit edit;

private:
    testsupport::TempFolder folder_;
    std::string csvPath_;
};

template <size_t N>
void Put(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A straight-line tool bought in 2020, nothing else entered.
inline StKOTEISHISANINFO Asset(const std::string& code = "A1", int16_t method = 6, int32_t kind = 5)
{
    StKOTEISHISANINFO asset{};
    Put(asset.assetCode, code);
    asset.kindCode = kind;
    asset.method = method;
    asset.acquisitionDate = 20200401;
    asset.inServiceDate = 20200401;
    asset.businessShare = 10000;
    asset.sgaShare = 100;
    asset.monthsDivisor = 12;
    return asset;
}

// The fields of one row written alone, and the log it left.
struct Row {
    std::vector<std::string> fields;
    std::string log;
    const std::string& operator[](size_t column) const { return fields.at(column); }
};

inline Row WriteRow(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year = {},
                    const StIKKATSUINFO& breakdown = {})
{
    Files files;
    StDATAINFO dataSet{};
    dataSet.fiscalFirstDay = 20240401;
    dataSet.fiscalLastDay = 20250331;
    files.edit.WriteAssetRow(asset, year, StKOTEITSUKIINFO{}, breakdown, dataSet);
    files.Commit();
    std::vector<std::string> lines = Lines(files.Csv());
    Row row{lines.empty() ? std::vector<std::string>{} : Split(lines.front(), ","), files.Log()};
    EXPECT_LE(lines.size(), 1u);
    return row;
}

}  // namespace fixture
