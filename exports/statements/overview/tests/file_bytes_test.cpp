// Whole-file replacement: a file that already holds the bytes is kept, any
// other is replaced through a temporary file, a read-only one is refused
// even when its bytes would not change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <testsupport/temp_env.h>
#include <win32/path_map.h>

#include "file_bytes.h"

namespace file_bytes_test {

namespace {

namespace fs = std::filesystem;
using statements::overview::ReplaceWholeFile;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

ino_t InodeOf(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(ReplaceWholeFile, KeepsAFileHoldingTheBytesAndReplacesOrRefusesTheRest)
{
    struct Case {
        const char* what;
        const char* before;  // nullptr: no file
        bool readOnly;
        bool written;
        bool sameFile;  // the file before is still the one under the name
        const char* after;
    };
    const Case cases[] = {
        {"the same bytes", "[P1]\r\nsame\r\n", false, true, true, "[P1]\r\nsame\r\n"},
        {"one byte more", "[P1]\r\nsame\r", false, true, false, "[P1]\r\nsame\r\n"},
        {"other bytes of the same length", "[P1]\r\nsome\r\n", false, true, false, "[P1]\r\nsame\r\n"},
        {"a read-only file with the same bytes", "[P1]\r\nsame\r\n", true, false, true, "[P1]\r\nsame\r\n"},
        {"no file", nullptr, false, true, false, "[P1]\r\nsame\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        const fs::path target = folder / "UG30_G_user_1_data.env";
        ino_t inode = 0;
        if (c.before != nullptr) {
            WriteFileBytes(target, c.before);
            if (c.readOnly) ::chmod(target.c_str(), 0444);
            inode = InodeOf(target);
        }
        const auto path = layer::ToWindowsPath(target);
        ASSERT_TRUE(path);
        EXPECT_EQ(ReplaceWholeFile(path->c_str(), "[P1]\r\nsame\r\n"), c.written);
        EXPECT_EQ(ReadFileBytes(target), c.after);
        if (c.before != nullptr) {
            EXPECT_EQ(InodeOf(target) == inode, c.sameFile);
        }
        if (c.readOnly) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

}  // namespace

}  // namespace file_bytes_test
