// Making a folder path level by level with its roll-back, and removing
// levels down to a folder that stays.
#include <gtest/gtest.h>

#include <datahelpers/path_helpers.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace {

namespace fs = std::filesystem;
using testsupport::U8;

// Each test gets its own temporary folder; `root` is declared after `env` so it is read from an
// already built environment, and `rootWin` is that folder in the backslash form the path functions
// take, ending in one backslash.
class FolderLevels : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    fs::path root = env.tmp();
    std::string rootWin = testsupport::ZForm(root) + "\\";
};

TEST_F(FolderLevels, CreatesTheMissingLevelsBelowAnExistingOne)
{
    fs::create_directory(root / "a");
    // Only "b" and "c" are missing; the call makes both below the existing "a" and answers 1.
    EXPECT_EQ(CreateFolderPath((rootWin + "a\\b\\c\\").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
}

TEST_F(FolderLevels, APathEndingInAFileNameMakesTheFilesFolder)
{
    // Without a trailing backslash the last level is taken as a file name, so only "n" is made.
    EXPECT_EQ(CreateFolderPath((rootWin + "n\\out.xml").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(root / "n"));
    EXPECT_FALSE(fs::exists(root / "n" / "out.xml"));
}

TEST_F(FolderLevels, NamesEndingInTrailByte5CAreOneLevelEach)
{
    EXPECT_EQ(CreateFolderPath((rootWin + "表\\ソ\\").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(root / U8(u8"表") / U8(u8"ソ")));
    // Exactly one entry at the root shows the 0x5C trail byte of 表 did not split it into two
    // levels.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1);
}

TEST_F(FolderLevels, AFailedLevelRemovesTheLevelsThisCallMade)
{
    fs::create_directory(root / "a");
    // "c/d" is not a name the file system takes, so the third level fails
    // after the second was made.
    EXPECT_EQ(CreateFolderPath((rootWin + "a\\b\\c/d\\").c_str()), 0);
    // The pre-existing "a" survives the roll-back; only the levels this call created are removed.
    EXPECT_TRUE(fs::is_directory(root / "a"));
    EXPECT_FALSE(fs::exists(root / "a" / "b"));
}

TEST_F(FolderLevels, RefusesPathsWithoutARoot)
{
    EXPECT_EQ(CreateFolderPath(nullptr), 0);
    EXPECT_EQ(CreateFolderPath(""), 0);
    // A relative path has no root to start from and is refused like null and empty text.
    EXPECT_EQ(CreateFolderPath("a\\b\\"), 0);
}

TEST_F(FolderLevels, RemovesDownToTheFolderToKeep)
{
    fs::create_directories(root / "x" / "y" / "z");
    std::string keep = rootWin + "X\\";  // compared without regard to case
    // "z" and "y" are removed and the walk stops at "x", which matches the folder to keep.
    EXPECT_EQ(RemoveFolderPath((rootWin + "x\\y\\z\\").c_str(), keep.c_str()), 1);
    EXPECT_TRUE(fs::is_directory(root / "x"));
    EXPECT_FALSE(fs::exists(root / "x" / "y"));
}

TEST_F(FolderLevels, WithoutAFolderToKeepOnlyTheDeepestExistingLevelGoes)
{
    fs::create_directories(root / "x" / "y");
    // "z" does not exist, so "y" is the deepest existing level and the only one removed.
    EXPECT_EQ(RemoveFolderPath((rootWin + "x\\y\\z\\").c_str(), nullptr), 1);
    EXPECT_TRUE(fs::is_directory(root / "x"));
    EXPECT_FALSE(fs::exists(root / "x" / "y"));
}

TEST_F(FolderLevels, RemovesNothingWhenTheFolderToKeepDoesNotBeginThePath)
{
    fs::create_directories(root / "x" / "y");
    EXPECT_EQ(RemoveFolderPath((rootWin + "x\\y\\").c_str(), (rootWin + "q\\").c_str()), 0);
    EXPECT_EQ(RemoveFolderPath((rootWin + "x\\y\\").c_str(), "Y:\\x\\"), 0);
    EXPECT_TRUE(fs::is_directory(root / "x" / "y"));
}

TEST_F(FolderLevels, ALevelThatCannotBeRemovedEndsWithZero)
{
    fs::create_directories(root / "x" / "y");
    testsupport::WriteFileBytes(root / "x" / "y" / "keep.txt", "k");
    // "y" still holds a file, so removing it fails and the call answers 0.
    EXPECT_EQ(RemoveFolderPath((rootWin + "x\\y\\").c_str(), rootWin.c_str()), 0);
    EXPECT_TRUE(fs::exists(root / "x" / "y" / "keep.txt"));
}

}  // namespace
