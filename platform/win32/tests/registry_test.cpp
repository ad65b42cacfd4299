// The file-backed registry: the read calls' results and bytes, keys ignoring
// case, and the store file rewritten whole or not at all.
#include <win32/registry.h>

#include <cstring>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>
#include <win32/file.h>

using testsupport::ReadFileBytes;

namespace {

// Key path used for the string value in the first test; its mixed case is opened through an
// all-different spelling to show key lookup ignores case.
const char* const kRegistration = "SOFTWARE\\Zamuro\\Wexo\\Registration";

class Registry : public ::testing::Test {
protected:
    // Clears any fault armed by FailNthWriteOf, so a failing write set up in one test never
    // reaches the store writes of the next.
    ~Registry() override { layer::ClearWriteFaults(); }
    // Each test gets its own environment; the store file lives at env_.settings() /
    // "registry.txt", so tests never see each other's values.
    testsupport::LedgoraEnv env_;
};

}  // namespace

TEST_F(Registry, AnswersValuesAtEveryBufferSize)
{
    // The data is three ASCII bytes plus the two Shift_JIS bytes of 表 (95 5C), so the stored
    // string is 5 bytes and 6 with its NUL.
    ASSERT_TRUE(layer::RegistryStore::Set(HKEY_LOCAL_MACHINE, kRegistration, "InstallFolder", "C:\\表"));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\ZAMURO\\wexo\\registration", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // An opened key's handle is at or above 0x10000; the last test shows Set refusing that same
    // value as a root.
    EXPECT_GE(key.value, 0x10000u);
    const std::string expected("C:\\表\0", 6);  // with its NUL

    DWORD type = 0, size = 0;
    // A null data pointer asks only for type and size; the size counts the terminating NUL.
    EXPECT_EQ(RegQueryValueExA(key, "installfolder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    BYTE buffer[16];
    struct Case {
        DWORD size;
        LONG result;
    };
    // Sizes 16 and 6 hold all 6 bytes; 5 and 1 are short and give ERROR_MORE_DATA, with size still
    // reporting the 6 bytes needed.
    for (const Case& c : {Case{16, ERROR_SUCCESS}, Case{6, ERROR_SUCCESS}, Case{5, ERROR_MORE_DATA},
                          Case{1, ERROR_MORE_DATA}}) {
        SCOPED_TRACE(c.size);
        // Filling with '#' makes any write visible: on success exactly 6 bytes change, on
        // ERROR_MORE_DATA none do.
        std::memset(buffer, '#', sizeof buffer);
        size = c.size;
        EXPECT_EQ(RegQueryValueExA(key, "InstallFolder", nullptr, nullptr, buffer, &size), c.result);
        EXPECT_EQ(size, 6u);
        if (c.result == ERROR_SUCCESS) {
            // Seven bytes are compared so the '#' at index 6 proves nothing was written past the
            // reported size.
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), expected + "#");
        } else {
            // A too-small buffer is left untouched, not filled with a truncated prefix.
            EXPECT_EQ(buffer[0], '#');
        }
    }
    // A data buffer without a size pointer is refused rather than written blind.
    EXPECT_EQ(RegQueryValueExA(key, "InstallFolder", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A second close of the same handle fails, so a closed key handle stays invalid.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// Only values are stored; a key exists because some value's path lies below it, so every ancestor
// of Settings can be opened.
TEST_F(Registry, KeysExistThroughTheValuesBelowThem)
{
    ASSERT_TRUE(layer::RegistryStore::SetDword(HKEY_CURRENT_USER, "Software\\Zamuro\\ledgora\\Settings",
                                               "Level", 258));
    HKEY parent = HKEY(), child = HKEY();
    // Leading and trailing backslashes in the subkey path are accepted and ignored.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\Software\\Zamuro\\", 0, KEY_READ, &parent), ERROR_SUCCESS);
    // Opening relative to an opened key joins the parent's path with the subkey, here ignoring
    // case again.
    ASSERT_EQ(RegOpenKeyExA(parent, "ledgora\\settings", 0, KEY_READ, &child), ERROR_SUCCESS);
    DWORD type = 0, number = 0, size = sizeof number;
    EXPECT_EQ(RegQueryValueExA(child, "LEVEL", nullptr, &type, reinterpret_cast<LPBYTE>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 258u);
    EXPECT_EQ(size, 4u);

    // Preset to a non-null handle so the failed open is seen writing a null handle back.
    HKEY missing = HKEY(uint32_t{77});
    // "Zam" is a string prefix of "Zamuro" but not a whole path component, so no key matches.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zam", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing);
    // The same path under another root is not found: roots keep separate keys.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zamuro", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(layer::RegistryStore::KeyExists(HKEY_CURRENT_USER, "software"));
    EXPECT_FALSE(layer::RegistryStore::KeyExists(HKEY_CURRENT_USER, "softwar"));
    RegCloseKey(child);
    RegCloseKey(parent);
}

TEST_F(Registry, RewritesTheStoreWholeOrNotAtAll)
{
    // The seeded comment and malformed line must survive every rewrite unchanged and ahead of the
    // value lines.
    testsupport::WriteFileBytes(env_.settings() / "registry.txt", "# kept\nnot a value line\n");
    ASSERT_TRUE(layer::RegistryStore::Set(HKEY_CURRENT_USER, "Software\\A", "tab\there", "50% 表\r\n"));
    ASSERT_TRUE(layer::RegistryStore::SetDword(HKEY_LOCAL_MACHINE, "Software\\A", "", 7));
    // Same key and name in other case: the earlier value is replaced, and the expected text shows
    // its line taking the new spelling and moving after the line written in between.
    ASSERT_TRUE(layer::RegistryStore::Set(HKEY_CURRENT_USER, "software\\a", "TAB\tHERE", "new"));
    // Each value line is the full key path, name, type and data joined by tabs; a tab in the name
    // is written as %09, and an empty name leaves an empty field.
    EXPECT_EQ(ReadFileBytes(env_.settings() / "registry.txt"),
              "# kept\nnot a value line\n"
              "HKEY_LOCAL_MACHINE\\Software\\A\t\tREG_DWORD\t7\n"
              "HKEY_CURRENT_USER\\software\\a\tTAB%09HERE\tREG_SZ\tnew\n");
    // Data with '%', CR and LF must come back byte for byte through Get, whatever the line
    // escaping does.
    ASSERT_TRUE(layer::RegistryStore::Set(HKEY_CURRENT_USER, "Software\\B", "v", "50% 表\r\n"));
    EXPECT_EQ(layer::RegistryStore::Get(HKEY_CURRENT_USER, "SOFTWARE\\B", "V")->data, "50% 表\r\n");

    const std::string before = ReadFileBytes(env_.settings() / "registry.txt");
    // Makes the first following write of registry.txt fail, so the Set below fails part-way
    // through storing.
    layer::FailNthWriteOf("registry.txt", 1);
    EXPECT_FALSE(layer::RegistryStore::Set(HKEY_CURRENT_USER, "Software\\C", "v", "lost"));
    // A failed Set leaves the file exactly as before: rewritten whole or not at all.
    EXPECT_EQ(ReadFileBytes(env_.settings() / "registry.txt"), before);
    EXPECT_TRUE(layer::RegistryStore::Delete(HKEY_CURRENT_USER, "Software\\B", "v"));
    EXPECT_FALSE(layer::RegistryStore::Get(HKEY_CURRENT_USER, "Software\\B", "v"));
    // 0x10000 is not one of the predefined roots, so Set refuses it as a root.
    EXPECT_FALSE(layer::RegistryStore::Set(HKEY(uint32_t{0x10000}), "x", "v", "t"));
}
