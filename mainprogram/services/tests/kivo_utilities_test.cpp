// The registry-key holder and the case mapping into a buffer.
#include <gtest/gtest.h>

#include <cstring>

#include <services/kivo_utilities.h>
#include <testsupport/temp_env.h>
#include <win32/error.h>

namespace {

TEST(ClUtyRegKey, OpensOnceAndReadsOnlyWithAKeyAndAName)
{
    testsupport::LedgoraEnv env;
    ASSERT_TRUE(
        layer::RegistryStore::Set(HKEY_LOCAL_MACHINE, "Software\\Ledgora\\Test", "Folder", "C:\\データ"));
    ASSERT_TRUE(layer::RegistryStore::SetDword(HKEY_LOCAL_MACHINE, "Software\\Ledgora\\Test", "Count", 3));

    ClUtyRegKey key;
    char buffer[32];
    // The '#' fill shows which bytes each failed read clears.
    std::memset(buffer, '#', sizeof(buffer));
    // 87 is ERROR_INVALID_PARAMETER, used for a read with no open key, for an empty or null key
    // name and for a second Open. A missing key gives 2, ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(key.ReadString("Folder", buffer, sizeof(buffer)), 87) << "no key open";
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, ""), 87);
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, nullptr), 87);
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, "Software\\Ledgora\\Missing"), 2);
    // Key names match without regard to case.
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, "software\\ledgora\\test"), 0);
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, "Software\\Ledgora\\Test"), 87) << "open already";
    EXPECT_EQ(key.ReadString("Folder", buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "C:\\データ");
    EXPECT_EQ(key.ReadString(nullptr, buffer, sizeof(buffer)), 87);
    EXPECT_EQ(buffer[0], '\0');
    // A value too long for the buffer fails, and all 5 bytes given are zeroed.
    EXPECT_NE(key.ReadString("Folder", buffer, 5), 0) << "too small";
    EXPECT_EQ(std::memcmp(buffer, "\0\0\0\0\0", 5), 0);
    EXPECT_NE(key.ReadString("Count", buffer, sizeof(buffer)), 0) << "not a text";
    EXPECT_EQ(buffer[0], '\0');
    key.Close();
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, "Software\\Ledgora\\Test"), 0) << "open again after Close";
}

TEST(LCMapText, LowerCasesIntoTheBufferOrRefuses)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    // The full-width Ｃ is lower-cased as well, to ｃ.
    EXPECT_EQ(LCMapText("AbＣ", buffer, sizeof(buffer), LCMAP_LOWERCASE), 0);
    EXPECT_STREQ(buffer, "abｃ");
    EXPECT_EQ(LCMapText("ABCDEFG", buffer, 8, LCMAP_LOWERCASE), 0) << "exact fit with its NUL";
    EXPECT_STREQ(buffer, "abcdefg");
    // Eight characters need 9 bytes with the NUL. The 8-byte buffer refuses them with -1 and is
    // zeroed.
    EXPECT_EQ(LCMapText("ABCDEFGH", buffer, 8, LCMAP_LOWERCASE), -1);
    EXPECT_EQ(std::memcmp(buffer, "\0\0\0\0\0\0\0\0", 8), 0) << "left zeroed";
    EXPECT_EQ(LCMapText("", buffer, 8, LCMAP_LOWERCASE), 0);
    EXPECT_EQ(LCMapText(nullptr, buffer, 8, LCMAP_LOWERCASE), -1);
}

}  // namespace
