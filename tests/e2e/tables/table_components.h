// The eight components as the tables of cases run them: how each program is
// started, the books it exports, what a run that exports leaves, and the
// dialog script that executes its conditions as they stand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace e2e {

struct Component {
    const char* program;
    const char8_t* caption;
    const char* books;   // a description of the end-to-end cases
    const char* dataId;  // names its data set's store, data/ds-<id>.sqlite
    int functionId;      // 0: started by the user, not by a filing program
    const char* extension;
    const char* settingsFile;  // written by a run that exports
    // How that file begins: the key of the user's line ("user/first/data
    // id:"), or, for the overview, whose file is the user's own, its first
    // part.
    const char* settingsHead;
    const char* caseLines;  // more lines of case.txt
    // The files written beside the output file, in its folder.
    std::vector<const char*> besideFiles;

    // Started by the user, with no caller to tell the end.
    bool Alone() const { return functionId == 0; }
};

inline const Component kComponents[] = {
    {"corptaxbridge",
     u8"決算書",
     "corptax/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     3,
     ".xml",
     "corptaxbridge.env",
     "demo/1/0x0123456789abcdef0123456789abcdef:",
     "",
     {}},
    {"grouptaxbridge",
     u8"決算書",
     "corptax/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     3,
     ".xml",
     "grouptaxbridge.env",
     "demo/1/0x0123456789abcdef0123456789abcdef:",
     "",
     {}},
    {"consumptiontaxbridge",
     u8"消費税",
     "consumptiontax/run_data.txt",
     "5359333500000000000000000000a010",
     6,
     ".xml",
     "consumptiontaxbridge.env",
     "demo/1/0x5359333500000000000000000000a010:",
     "",
     {}},
    {"incometaxassetbridge",
     u8"所得税(減価償却)",
     "incometaxasset/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     2,
     ".xml",
     "incometaxassetbridge.env",
     "staff/1/0x0123456789abcdef0123456789abcdef:",
     "",
     {}},
    {"incometaxbridge",
     u8"所得税",
     "incometax/road_data.txt",
     "00aa11bb22cc33dd44ee55ff66778899",
     1,
     ".xml",
     "incometaxbridge.env",
     "ann/1/0x00aa11bb22cc33dd44ee55ff66778899:",
     "",
     {}},
    {"statementoverviewbridge",
     u8"事業概況書",
     "statementoverview/content_data.txt",
     "00112233445566778899aabbccddeeff",
     2,
     ".xml",
     "UG30_G_demo_1_0x00112233445566778899aabbccddeeff.env",
     "[P1]\n",
     "beside statementoverviewbridge*.dat sample\n",
     {}},
    {"statementdetailbridge",
     u8"科目内訳書",
     "statementdetail/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     5,
     ".xml",
     "statementdetailbridge.env",
     "demo/1/0x0123456789abcdef0123456789abcdef:",
     "",
     {}},
    {"assetexportbridge",
     u8"減価償却",
     "fixedasset/run_data.txt",
     "0123456789abcdef0123456789abcdef",
     0,
     ".csv",
     "assetexportbridge.env",
     "demo/1/0x0123456789abcdef0123456789abcdef:",
     "",
     {"syurui.SSC"}},
};

inline void PrintTo(const Component& component, std::ostream* out)
{
    *out << component.program;
}

// The conditions executed as they stand; the fixed-asset export is given
// `path` and may replace the old file there.
inline std::string ConditionsScript(const Component& component, const std::string& path)
{
    if (std::string(component.program) == "statementoverviewbridge") return "dialog sheet\nkey F12\n";
    if (!component.Alone()) return "dialog 130\nkey F12\n";
    return "dialog 130\nset 1007 " + path + "\nkey F12\n" + testsupport::U8(u8"answer yes 同名のファイル\n");
}

// A file of a case folder that a table makes, its folders made.
inline void Place(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFileBytes(file, bytes);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
}

}  // namespace e2e
