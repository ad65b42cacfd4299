// The check of the management database before the main program uses it:
// intact books pass whether or not a user is chosen, no books at all are
// told apart, and every file that stands there but cannot be read as a
// management store fails, left byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>

namespace main_program_store_test {

namespace {

namespace fs = std::filesystem;
using layer::store::Connection;
using layer::store::OpenMode;

// Books with a user, a session and a selection of data set 1, so the check runs with a user
// chosen; kBooksWithoutSession below leaves out the session and selection to show that the check
// passes without one.
constexpr char8_t kBooks[] =
    u8R"(
user ann "会計"
session ann
select ann dataset=1
dataset 1 "法人"
fiscal-year 2024-04-01 2025-03-31
)";

constexpr char8_t kBooksWithoutSession[] =
    u8R"(
user ann "会計"
dataset 1 "法人"
fiscal-year 2024-04-01 2025-03-31
)";

// Opens the existing file as a database and runs the SQL on it, for damages that keep the file
// readable as a database but change its tables.
void Change(const fs::path& file, const char* sql)
{
    Connection::Open(file, OpenMode::Existing)->Execute(sql);
}

// The seed is fixed, so every run writes the same bytes; each byte is the low eight bits of one
// 32-bit draw.
std::string Noise(size_t size)
{
    std::mt19937 generator(36);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// One check case: `damage` receives the data folder and the management database's path, and
// `result` is what CheckManagementDatabase must return afterwards.
struct Case {
    const char* name;
    const char8_t* books;  // built first; nullptr: an empty data folder
    // What is done to the management database after the build.
    void (*damage)(const fs::path& data, const fs::path& file);
    int32_t result;
};

void Nothing(const fs::path&, const fs::path&) {}
void Removed(const fs::path&, const fs::path& file)
{
    fs::remove(file);
}
void Emptied(const fs::path&, const fs::path& file)
{
    testsupport::WriteFileBytes(file, "");
}
void Noisy(const fs::path&, const fs::path& file)
{
    testsupport::WriteFileBytes(file, Noise(4096));
}
void CutInHalf(const fs::path&, const fs::path& file)
{
    std::string bytes = testsupport::ReadFileBytes(file);
    testsupport::WriteFileBytes(file, bytes.substr(0, bytes.size() / 2));
}
// The path still exists afterwards, but as a directory rather than a regular file; the check must
// leave it a directory.
void AFolder(const fs::path&, const fs::path& file)
{
    fs::remove(file);
    fs::create_directory(file);
}
// Puts a real store of the other kind in place: data set 1's file overwrites the management
// database.
void ADataSetStore(const fs::path& data, const fs::path& file)
{
    fs::copy_file(layer::store::DataSetFile(data, demodata::DefaultDataId(1)), file,
                  fs::copy_options::overwrite_existing);
}
// Replaces the file with a valid database whose only table is unrelated to the books.
void AnotherProgramsDatabase(const fs::path&, const fs::path& file)
{
    fs::remove(file);
    layer::store::Connection::Open(file, OpenMode::Create)
        ->Execute("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
}
void ATableMissing(const fs::path&, const fs::path& file)
{
    Change(file, "DROP TABLE user_right");
}
void AColumnMissing(const fs::path&, const fs::path& file)
{
    Change(file, "ALTER TABLE selection DROP COLUMN first_no");
}

}  // namespace

TEST(ManagementDatabaseCheck, PassesIntactBooksAndFailsEveryFileItCannotRead)
{
    const Case cases[] = {
        {"intact books", kBooks, Nothing, 0},
        {"intact books, no user chosen", kBooksWithoutSession, Nothing, 0},
        {"no books made", nullptr, Nothing, 5000},
        {"the database taken away", kBooks, Removed, 5000},
        {"an empty file", kBooks, Emptied, -1000},
        {"random bytes", kBooks, Noisy, -1000},
        {"cut in half", kBooks, CutInHalf, -1000},
        {"a folder", kBooks, AFolder, -1000},
        {"a data-set store", kBooks, ADataSetStore, -1000},
        {"another program's database", kBooks, AnotherProgramsDatabase, -1000},
        {"a table missing", kBooks, ATableMissing, -1000},
        {"a column missing", kBooks, AColumnMissing, -1000},
    };
    // Each case builds in its own environment, so one case's damage never reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LedgoraEnv env;
        if (c.books) {
            ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env, c.books));
        }
        // Stores opened while building are closed before the file is damaged, and again after the
        // check, so no connection stays open across a case.
        layer::CloseLedgerStores();
        fs::path file = layer::ManagementDatabase();
        c.damage(env.data(), file);
        // Bytes are kept only for a regular file, since a removed file or a folder has none to
        // compare.
        std::optional<std::string> before;
        if (fs::is_regular_file(file)) before = testsupport::ReadFileBytes(file);

        EXPECT_EQ(layer::CheckManagementDatabase(), c.result);

        // The check must only read the file; any change to its bytes fails the case.
        if (before) {
            EXPECT_EQ(testsupport::ReadFileBytes(file), *before);
        }
        // True only for the folder case; in every other case the check must not leave a directory
        // at the path.
        EXPECT_EQ(fs::is_directory(file), c.damage == AFolder);
        layer::CloseLedgerStores();
    }
}

}  // namespace main_program_store_test
