// What the writer tests share: a real import file written through the XML
// writer and read back, and account items made by hand.
#pragma once

#include <gtest/gtest.h>
#include <linkframework/xml_writer.h>
#include <testsupport/temp_env.h>
#include <win32/path_map.h>

#include <cstring>
#include <string>

#include "out_put_xml.h"

namespace fixture {

// An output file in a folder of its own, open for writing. It leaves the
// LEDGORA_* folders alone: a ledger reads the books while it is written.
class Output {
public:
    Output() : path_(folder_ / "out.xml")
    {
        windowsPath_ = layer::ToWindowsPath(path_).value_or("");
        EXPECT_EQ(writer_.Open(&file_, windowsPath_.c_str()), 0);
    }
    ClXmlWriter* writer() { return &writer_; }
    // The bytes of the file, once complete.
    std::string Bytes()
    {
        EXPECT_EQ(writer_.Commit(), 1);
        return testsupport::ReadFileBytes(path_);
    }

private:
    testsupport::TempFolder folder_;
    std::filesystem::path path_;
    std::string windowsPath_;
    CFile file_;
    ClXmlWriter writer_;
};

// The items of a test, owned here. Amounts in 1/10000 yen.
class Items {
public:
    ~Items()
    {
        for (auto* item : list) delete item;
    }
    Items& Add(uint32_t nature, const char* formal, int64_t closing, int16_t kind = 0,
               const char* second = "", int64_t opening = 0, int32_t code = 0)
    {
        auto* item = new corptax::StACCOUNTITEM{};
        item->code = code;
        std::strncpy(item->formalName, formal, 30);
        std::strncpy(item->secondName, second, 30);
        item->opening = opening;
        item->closing = closing;
        item->movement = closing - opening;
        item->nature = nature;
        item->kind = kind;
        list.push_back(item);
        return *this;
    }
    corptax::AccountItemList list;
};

}  // namespace fixture
