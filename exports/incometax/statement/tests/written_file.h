// A real file written through the XML writer and read back whole: the
// writer tests write a part of the statement file into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <linkframework/xml_writer.h>
#include <mfc/file.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace fixture {

class WrittenFile {
public:
    WrittenFile() : path_(testsupport::ZForm(folder_ / "part.xml"))
    {
        EXPECT_EQ(writer_.Open(&file_, path_.c_str()), 0);
    }
    ClXmlWriter* writer() { return &writer_; }
    // The bytes written, once the file is complete.
    std::string Bytes()
    {
        EXPECT_EQ(writer_.Commit(), 1);
        return testsupport::ReadFileBytes(folder_ / "part.xml");
    }

private:
    testsupport::TempFolder folder_;
    std::string path_;
    CFile file_;
    ClXmlWriter writer_;
};

}  // namespace fixture
