// Folder listings: wildcards, "." and "..", links reported as files, and
// the end of the listing.
#include <win32/find.h>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>
#include <win32/file.h>

namespace fs = std::filesystem;

namespace {

// Collects every name that a FindFirstFileA/FindNextFileA listing yields for pattern, in the order
// the layer returns them. When attributes is given, it also fills that vector with each entry's
// attributes in the same order. A pattern that matches nothing gives an empty vector, and the
// error code is not checked in that case.
std::vector<std::string> List(const char* pattern, std::vector<DWORD>* attributes = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern, &data);
    // A failed first call gives no handle to close, so the function returns here, before the
    // end-of-listing checks.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(data.cFileName);
        if (attributes) attributes->push_back(data.dwFileAttributes);
    } while (FindNextFileA(find, &data));
    // The loop stops only when FindNextFileA fails, so the listing must end with
    // ERROR_NO_MORE_FILES and not with some other error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    return names;
}

}  // namespace

TEST(FindFile, ListsMatchesWithLinksAsFiles)
{
    testsupport::LedgoraEnv env;
    // This maps drive C: to the temporary root, so "C:\\ldmng" below reaches env.root()/LDMNG even
    // though the folder name is written in lower case.
    testsupport::ScopedEnv drive("LEDGORA_DRIVE_C", env.root().str());
    fs::create_directories(env.root() / "LDMNG" / "sub");
    fs::create_directories(env.root() / "elsewhere");
    testsupport::WriteFileBytes(env.root() / "LDMNG" / "mng.DB", "12345");
    testsupport::WriteFileBytes(env.root() / "LDMNG" / "noext", "");
    testsupport::WriteFileBytes(env.root() / "LDMNG" / reinterpret_cast<const char*>(u8"表.db"), "");
    fs::create_directory_symlink(env.root() / "elsewhere", env.root() / "LDMNG" / "link");

    std::vector<DWORD> attributes;
    EXPECT_EQ(List("C:\\ldmng\\*.*", &attributes),
              (std::vector<std::string>{".", "..", "link", "mng.DB", "noext", "sub", "表.db"}));
    // The symbolic link to a folder is reported as FILE_ATTRIBUTE_NORMAL, like a file, while "sub"
    // and the two dot entries carry FILE_ATTRIBUTE_DIRECTORY.
    EXPECT_EQ(attributes,
              (std::vector<DWORD>{FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_NORMAL,
                                  FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_DIRECTORY,
                                  FILE_ATTRIBUTE_NORMAL}));
    // "*.db" also matches "mng.DB", so the extension is matched without regard to case.
    EXPECT_EQ(List("C:\\LDMNG\\*.db"), (std::vector<std::string>{"mng.DB", "表.db"}));
    EXPECT_EQ(List("C:\\LDMNG\\n?ext"), (std::vector<std::string>{"noext"}));
    EXPECT_EQ(List("C:\\LDMNG\\MNG.db"), (std::vector<std::string>{"mng.DB"}));

    WIN32_FIND_DATAA data;
    ASSERT_NE(FindFirstFileA("C:\\LDMNG\\mng.db", &data), INVALID_HANDLE_VALUE);
    // The size is 5 because five bytes were written to mng.DB above.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    SetLastError(0);
    // The last error is cleared first, so only the failing call can set it. A folder that exists
    // but has no match gives ERROR_FILE_NOT_FOUND, while a folder that does not exist gives
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(FindFirstFileA("C:\\LDMNG\\*.xml", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    SetLastError(0);
    EXPECT_EQ(FindFirstFileA("C:\\none\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // FindClose refuses a value that no FindFirstFileA call returned.
    EXPECT_FALSE(FindClose(HANDLE(uint32_t{0x10})));
}
