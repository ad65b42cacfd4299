// CFile and CFileException: bytes on disk, the exceptions thrown by value,
// Open that never throws, and the write fault hook.
#include <mfc/file.h>

#include <sys/stat.h>

#include <cstring>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>
#include <win32/file.h>

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// drive_ maps C: to the env's root, so "C:\\x" paths land under env_.root(). env_ is declared
// first, so the root exists when drive_ is built.
class FileTest : public ::testing::Test {
protected:
    FileTest() : drive_("LEDGORA_DRIVE_C", env_.root().str()) {}
    // Clears any write fault a test set, so it cannot reach the next test.
    ~FileTest() override { layer::ClearWriteFaults(); }

    testsupport::LedgoraEnv env_;
    testsupport::ScopedEnv drive_;
};

}  // namespace

TEST_F(FileTest, WritesReadsAndSeeksTheExactBytes)
{
    CFile file;
    ASSERT_TRUE(file.Open("C:\\out.xml", CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone));
    // Bytes are written as given, with no line-end translation, so CR LF stays two bytes.
    file.Write("<?xml?>\r\n", 9);
    // Non-ASCII bytes come back unchanged in the check below.
    file.Write("\x95\x5C", 2);
    EXPECT_EQ(file.GetLength(), 11u);
    file.Close();
    EXPECT_EQ(ReadFileBytes(env_.root() / "out.xml"), "<?xml?>\r\n\x95\x5C");

    // The name in a different case opens the same file.
    ASSERT_TRUE(file.Open("C:\\OUT.XML", CFile::modeRead | CFile::typeBinary));
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    // Only 5 bytes are written, so the sixth byte of the buffer keeps its fill.
    EXPECT_EQ(std::string(buffer, 6), "<?xml#");
    // Seek(-2, end) on 11 bytes gives position 9. The first read gets the 2 remaining bytes and
    // the next gets 0 at the end.
    EXPECT_EQ(file.Seek(-2, CFile::end), 9u);
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Close();
    // A second Close on a closed file does nothing.
    file.Close();

    // modeNoTruncate keeps the 11 bytes; after the write the file holds 12, then SetLength(3) cuts
    // it.
    ASSERT_TRUE(file.Open("C:\\out.xml", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(file.SeekToEnd(), 11u);
    file.Write("+", 1);
    file.SetLength(3);
    file.Close();
    EXPECT_EQ(ReadFileBytes(env_.root() / "out.xml"), "<?x");

    // modeCreate without modeNoTruncate empties an existing file.
    ASSERT_TRUE(file.Open("C:\\out.xml", CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_EQ(ReadFileBytes(env_.root() / "out.xml"), "");
}

TEST_F(FileTest, OpenFailsWithoutThrowingAndEveryLaterCallFails)
{
    struct Case {
        const char* path;
        UINT flags;
        int cause;
        LONG osError;
    };
    fs::create_directories(env_.root() / "folder");
    // Each case fills the error with cause, OS code and the path as given. A forward slash inside
    // the path fails as badPath.
    for (const Case& c :
         {Case{"C:\\none.env", CFile::modeRead, CFileException::fileNotFound, 2},
          Case{"C:\\none\\x.env", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, 3},
          Case{"C:\\a/b.env", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, 123},
          Case{"C:\\folder", CFile::modeRead, CFileException::accessDenied, 5},
          Case{"Q:\\x.env", CFile::modeRead, CFileException::badPath, 3}}) {
        SCOPED_TRACE(c.path);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.osError);
        EXPECT_EQ(error.m_strFileName, c.path);
        // The failed Open leaves the file unopened: writes and GetLength throw invalidFile or a
        // CFileException, while Close and Abort stay quiet.
        try {
            file.Write("x", 1);
            ADD_FAILURE() << "a write after a failed Open must throw";
        } catch (const CFileException& thrown) {
            EXPECT_EQ(thrown.m_cause, CFileException::invalidFile);
        }
        EXPECT_THROW(file.GetLength(), CFileException);
        EXPECT_NO_THROW(file.Close());
        EXPECT_NO_THROW(file.Abort());
    }
    EXPECT_FALSE(CFile().Open("C:\\none.env", CFile::modeRead));
    // The opening constructor throws where Open only returns false.
    EXPECT_THROW(CFile("C:\\none.env", CFile::modeRead), CFileException);
}

TEST_F(FileTest, TheNthWriteOfANamedFileFailsAsAFullDisk)
{
    // Counts writes to the named file; only the 2nd fails.
    layer::FailNthWriteOf("out.xml", 2);
    CFile file("C:\\out.xml", CFile::modeCreate | CFile::modeWrite);
    file.Write("one,", 4);
    try {
        file.Write("two,", 4);
        FAIL() << "the second write must throw";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::diskFull);
        EXPECT_EQ(error.m_lOsError, 112);
        EXPECT_EQ(error.m_strFileName, "C:\\out.xml");
    }
    // The failed write left nothing, so the third write follows "one," directly.
    file.Write("three", 5);
    file.Close();
    EXPECT_EQ(ReadFileBytes(env_.root() / "out.xml"), "one,three");
}

TEST_F(FileTest, ReportsStatusOfFilesAndFolders)
{
    WriteFileBytes(env_.root() / "log.txt", "12345");
    WriteFileBytes(env_.root() / "ro.txt", "");
    ::chmod((env_.root() / "ro.txt").c_str(), 0444);
    fs::create_directories(env_.root() / "dir");
    struct Case {
        const char* path;
        ULONGLONG size;
        BYTE attribute;
        const char* fullName;
    };
    // The full name keeps the case as given, and a trailing backslash on a folder is dropped.
    for (const Case& c : {Case{"C:\\LOG.txt", 5, 0x00, "C:\\LOG.txt"},
                          Case{"C:\\ro.txt", 0, 0x01, "C:\\ro.txt"}, Case{"C:\\dir\\", 0, 0x10, "C:\\dir"}}) {
        SCOPED_TRACE(c.path);
        CFileStatus status;
        // Preset to 99 to show GetStatus overwrites the size.
        status.m_size = 99;
        ASSERT_TRUE(CFile::GetStatus(c.path, status));
        EXPECT_EQ(status.m_size, c.size);
        EXPECT_EQ(status.m_attribute, c.attribute);
        EXPECT_STREQ(status.m_szFullName, c.fullName);
    }
    CFileStatus status;
    // A missing file gives false rather than a throw.
    EXPECT_FALSE(CFile::GetStatus("C:\\none.txt", status));
}

TEST_F(FileTest, RemovesAndRenamesOrThrows)
{
    WriteFileBytes(env_.root() / "a.env", "a");
    WriteFileBytes(env_.root() / "b.env", "b");
    try {
        // Rename does not overwrite an existing target; it throws accessDenied.
        CFile::Rename("C:\\a.env", "C:\\b.env");
        FAIL() << "renaming onto an existing file must throw";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_EQ(error.m_lOsError, 183);
    }
    CFile::Remove("C:\\b.env");
    CFile::Rename("C:\\a.env", "C:\\b.env");
    EXPECT_EQ(ReadFileBytes(env_.root() / "b.env"), "a");
    EXPECT_FALSE(fs::exists(env_.root() / "a.env"));
    try {
        CFile::Remove("C:\\a.env");
        FAIL() << "removing a missing file must throw";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(error.m_strFileName, "C:\\a.env");
    }
}

TEST(FileException, DescribesTheCauseAndCutsTheMessage)
{
    CFileException error(CFileException::fileNotFound, 2, "C:\\表.env");
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(error.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "\"C:\\表.env\" が見つかりません。");
    // "C:\ then 表 (2 bytes): a 6-byte buffer holds 4 bytes, never half of 表.
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(error.GetErrorMessage(buffer, 6));
    EXPECT_EQ(std::string(buffer, 6), std::string("\"C:\\\0#", 6));
    // A zero-size buffer gives FALSE.
    EXPECT_FALSE(error.GetErrorMessage(buffer, 0));
    EXPECT_EQ(CFileException::OsErrorToException(112), CFileException::diskFull);
    // An OS code with no mapping gives genericException.
    EXPECT_EQ(CFileException::OsErrorToException(9999), CFileException::genericException);
}
