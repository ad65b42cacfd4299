// Books built for a test: into the environment's data folder, where a
// second build replaces the first, and a description that does not build
// fails the test with the builder's reason.
#include <testsupport/books.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(BuildBooks, BuildsIntoTheDataFolderAndASecondBuildReplacesTheFirst)
{
    testsupport::LedgoraEnv env;
    testsupport::BuildBooks(env, u8"user ann\nsession ann\n");
    EXPECT_EQ(layer::CurrentLedgerUser(), "ann");
    testsupport::BuildBooks(env, u8"user bob\nsession bob\n");
    EXPECT_EQ(layer::CurrentLedgerUser(), "bob");
    layer::CloseLedgerStores();
}

TEST(BuildBooks, ADescriptionThatDoesNotBuildFailsTheTest)
{
    EXPECT_FATAL_FAILURE(
        {
            testsupport::TempFolder folder;
            testsupport::BuildBooks(folder.path(), u8"user ann\nbogus 1\n");
        },
        "books:2");
}
