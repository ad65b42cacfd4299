// Descriptions with a fault are refused with the line named, and a refused
// build leaves the data folder exactly as it was.
#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <unistd.h>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace {

// u8: descriptions are UTF-8 while narrow literals here become Shift_JIS.
using testsupport::U8;

const std::string kHead =
    U8(u8R"(user ann "Ann"
select ann dataset=1
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
  account 1000 "現金" nature=0x80881010 side=debit
  summary 10 "資産" nature=0x80800000 side=debit members=1000
  account 4000 "収益" nature=0x40888010 side=credit
)");  // 7 lines

std::string Build(const std::string& text, const std::filesystem::path& folder)
{
    // d.txt is only the name put before each error; the result is the error text, empty when the
    // build succeeds.
    return demodata::BuildFromText(text, "d.txt", folder);
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    // Reads only the folder's top level, mapping each entry's file name to its bytes, so comparing
    // two snapshots compares names and contents at once.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = testsupport::ReadFileBytes(entry.path());
    return files;
}

}  // namespace

TEST(DescriptionErrors, NameTheLineAndWhatIsWrong)
{
    // tail is added after kHead, and message need only appear somewhere in the error, which lets a
    // case give a message without its line, as the Shift_JIS case does.
    struct Case {
        const char8_t* tail;
        std::string message;
    } cases[] = {
        {u8"  flurb 1\n", "d.txt:8: unknown keyword \"flurb\""},
        {u8"  entry 2024-05-01\n    1000 100 / 4000 90\n", "d.txt:8: the entry does not balance"},
        {u8"  entry 2024-05-01\n    1000 100 / 4100 100\n", "d.txt:9: account 4100 is not defined"},
        {u8"  entry 2025-04-01\n", "d.txt:8: the posting date lies outside the fiscal year"},
        // Five lines of 2 x 99,999,999,999,999 yen each side: totals past what 64 bits hold.
        {u8"  entry 2024-05-01\n"
         u8"    1000 99999999999999 tax=99999999999999 / 4000 99999999999999 tax=99999999999999\n"
         u8"    1000 99999999999999 tax=99999999999999 / 4000 99999999999999 tax=99999999999999\n"
         u8"    1000 99999999999999 tax=99999999999999 / 4000 99999999999999 tax=99999999999999\n"
         u8"    1000 99999999999999 tax=99999999999999 / 4000 99999999999999 tax=99999999999999\n"
         u8"    1000 99999999999999 tax=99999999999999 / 4000 99999999999999 tax=99999999999999\n",
         "d.txt:8: the entry's totals are too large"},
        {u8"  entry 2024-05-01\n    1000 100 / 10 100\n", "d.txt:9: summary account 10 takes no postings"},
        {u8"  entry 2024-05-01\n", "d.txt:8: an entry needs at least one journal line"},
        {u8"    1000 100 / 4000 100\n", "d.txt:8: a journal line belongs under an entry line"},
        {u8"  entry 2024-05-01\n    1000 1.23456 / 4000 1.23456\n", "d.txt:9: \"1.23456\" is not an amount"},
        {u8"  account 1000 \"重複\" nature=1 side=debit\n",
         "d.txt:8: account 1000 is defined twice (first on line 5)"},
        {u8"  account 2000.1 \"補助\"\n", "d.txt:8: sub-account 2000.1 needs its account defined before it"},
        {u8"  summary 20 \"負債\" nature=0x80400000 side=credit members=2000\n",
         "d.txt:8: summary member 2000 is not an account"},
        {u8"  account 5000 \"名前\n", "d.txt:8: a quoted text is not closed"},
        {u8"  account 5000 \"\xF0\x9F\x98\x80\" nature=1 side=debit\n",
         "has a character that Shift_JIS cannot hold"},
        {u8"  account 5000 \"費用\" side=debit\n", "d.txt:8: an account needs nature="},
        {u8"  opening 1000 debit=1 dept=3\n", "d.txt:8: department 3 is not defined"},
        {u8"  saved ippan 1 size=16 i64@12=1\n", "d.txt:8: field i64@12 lies outside the 16-byte record"},
        {u8"  saved ippan 1 size=16 txt@4/-1=\"x\"\n", "d.txt:8: a text field needs its width"},
        {u8"  saved ippan 1 size=16 txt@4/13=\"x\"\n",
         "d.txt:8: field txt@4/13 lies outside the 16-byte record"},
        {u8"  saved taxsave 0 size=16\n", "d.txt:8: saved taxsave is 24576 bytes"},
        {u8"  saved kessansho 5 text=\"x\"\n", "d.txt:8: saved kessansho takes 0, 100 or 1000"},
        {u8"  saved kessansho 0 size=4\n", "d.txt:8: a saved text takes text= alone"},
        {u8"  saved ippan 8 size=4\n", "d.txt:8: saved ippan takes buffers 1-7"},
        {u8"  saved fudousan 2 size=300\n", "d.txt:8: this list is whole rows of 236 bytes"},
        {u8"select bob\n", "d.txt:8: user bob is not defined"},
        {u8"  statement-line blue general pl 2 \"x\"\n",
         "d.txt:8: rows of blue general pl run 1, 2, 3, ... without gaps; row 2 has no row 1"},
        {u8"  statement-line blue general pl 1 \"x\" formula=+3\n",
         "d.txt:8: the formula of blue general pl row 1 names row 3 of blue general pl, which is not "
         "defined"},
        {u8"  statement-line white general pl 1 \"a\" formula=+2\n  statement-line white general pl 2 \"b\" "
         u8"formula=-1\n",
         "leads back to itself"},
        {u8"  statement-line blue general pl 1 \"x\" formula=+q1\n",
         "d.txt:8: formula= is row numbers with signs"},
        {u8"  statement-accounts blue farm pl 1 accounts=1000\n",
         "d.txt:8: statement row blue farm pl 1 is not defined"},
        {u8"  statement-line blue general pl 1 \"a\"\n  statement-line blue general pl 1 \"b\"\n",
         "d.txt:9: statement row defined twice (first on line 8)"},
        {u8"  statement-line blue general pl 1 \"a\"\n  statement-lines default\n",
         "d.txt:9: statement-lines default comes before the data set's own lines"},
        {u8"  statement-lines default\n  statement-accounts blue general pl 1 accounts=10\n",
         "d.txt:9: summary account 10 takes no postings"},
        {u8"dataset 2 \"無期\"\n", "d.txt:8: the data set needs fiscal-year FIRST LAST"},
        {u8"saved-setting ann 1 ADX00000 0\n", "d.txt:8: a saved record has 1 to 65536 bytes"},
        {u8"saved-setting ann 1 ADX00000 4 i32@4=1\n", "d.txt:8: field i32@4 lies outside the 4-byte record"},
        {u8"saved-setting ann 1 K 4\nsaved-setting ann 1 K 8\n", "d.txt:9: saved record K is defined twice"},
        {u8"menu 1 178\n", "d.txt:8: a menu record needs its rights key: key=N"},
        {u8"menu 1 178 key=1\nmenu 1 178 key=2\n", "d.txt:9: the menu record of a task is defined twice"},
        {u8"rights zed 1\n", "d.txt:8: user zed is not defined"},
        {u8"rights ann 0\n", "d.txt:8: rights key 0 grants nothing"},
        {u8"rights ann 1\nrights ann 2\n", "d.txt:9: the rights of user ann are given twice"},
        {u8"  tax none filing=2\n", "d.txt:8: unknown option filing="},
    };
    // Each case builds into a fresh environment, so the folder starts empty and any management
    // database found afterwards came from the refused build.
    for (const auto& c : cases) {
        std::string tail = U8(c.tail);
        SCOPED_TRACE(tail);
        testsupport::LedgoraEnv env;
        std::string error = Build(kHead + tail, env.data());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused build must not leave the management database behind, whatever the fault.
        EXPECT_FALSE(std::filesystem::exists(env.data() / "mgmt.sqlite"));
    }
}

TEST(DescriptionErrors, ARefusedBuildLeavesTheFolderAsItWas)
{
    testsupport::LedgoraEnv env;
    // A good build of data set 1 with one balanced entry gives the snapshot the refused builds are
    // compared with.
    ASSERT_EQ(Build(kHead + "  entry 2024-05-01\n    1000 100 / 4000 100\n", env.data()), "");
    auto before = Snapshot(env.data());
    // Two entries after the build; the refused builds must not add a third.
    ASSERT_EQ(before.size(), 2u);

    // A fault found by the parser.
    EXPECT_NE(Build(kHead + "  entry 2024-05-01\n    1000 5 / 4000 6\n", env.data()), "");
    // The 5 against 6 entry does not balance, so the parser refuses it and the existing files keep
    // their bytes.
    EXPECT_EQ(Snapshot(env.data()), before);

    // A fault found while writing: the management file cannot be staged.
    auto blocker = env.data() / ("mgmt.sqlite.building-" + std::to_string(::getpid()));
    std::filesystem::create_directories(blocker / "inside");
    // Data set 2 would change the folder if the build went through, so the unchanged snapshot
    // shows nothing was renamed into place.
    EXPECT_NE(Build(kHead + "dataset 2 \"x\"\n  fiscal-year 2024-01-01 2024-12-31\n", env.data()), "");
    // The blocker goes before the snapshot, which would otherwise list it as an extra entry.
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(Snapshot(env.data()), before);
}

TEST(DescriptionErrors, AManagementDatabaseNeverArrivesBeforeItsDataSets)
{
    testsupport::LedgoraEnv env;
    // The data set's own file cannot be put in place: the build fails and no
    // management database names a data set that is not there.
    auto dataSetFile = layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1));
    // The final path of data set 1's file becomes a non-empty folder, so renaming the staged file
    // onto it fails during Commit.
    std::filesystem::create_directories(dataSetFile / "inside");
    // kHead alone defines data set 1, which is enough to need its file.
    EXPECT_NE(Build(kHead, env.data()), "");
    // Because the management database is staged last, Commit throws before renaming it, and the
    // destructor removes its temporary.
    EXPECT_FALSE(std::filesystem::exists(env.data() / "mgmt.sqlite"));
    // No temporary survives the failed build either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.data()), {}), 1)
        << "only the blocking folder";
}

// "tax none" writes the store without its table of tax settings: the core
// then fails to read them rather than answer an exempt business.
TEST(DescriptionTaxSettings, NoneLeavesTheStoreWithoutItsTable)
{
    const struct {
        const char* line;
        int32_t read;
        uint8_t filing;
    } cases[] = {{"  tax filing=2\n", 0, 2}, {"  tax none\n", -1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testsupport::LedgoraEnv env;
        // Both descriptions are valid: only the read of the settings differs.
        ASSERT_EQ(Build(kHead + c.line, env.data()), "");
        std::string dataId = demodata::DefaultDataId(1);
        ClSetShohizei settings;
        // The tax settings are read for data set 1 through its default data id.
        settings.SetCurDataID(dataId.data());
        StSHOHIZEIINFO read{};
        EXPECT_EQ(settings.Get(&read), c.read);
        EXPECT_EQ(read.KazeiKubun, c.filing);
        // Closed after each case so the next case's build and reads start with no ledger store
        // open.
        layer::CloseLedgerStores();
    }
}

TEST(DescriptionTool, BuildsTheBundledDemoAndReportsErrors)
{
    testsupport::LedgoraEnv env;
    // The bundled demo description lies in a demo folder beside the test binary, found through
    // /proc/self/exe.
    auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::filesystem::path tool = DEMODATA_TOOL;
    auto demo = folder / "demo" / "npo_demo.txt";
    ASSERT_TRUE(std::filesystem::exists(demo));
    std::string command = tool.string() + " " + demo.string() + " " + env.data().string();
    // std::system gives 0 when the tool exits with 0 after building the demo.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(env.data() / "mgmt.sqlite"));

    auto bad = env.root() / "bad.txt";
    testsupport::WriteFileBytes(bad, "dataset 1 \"x\"\n  nonsense\n");
    auto errors = env.root() / "errors.txt";
    command =
        tool.string() + " " + bad.string() + " " + (env.root() / "other").string() + " 2>" + errors.string();
    // WEXITSTATUS takes the tool's exit code, 1 for a refused description, out of the status
    // std::system returns.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(errors), bad.string() + ":2: unknown keyword \"nonsense\"\n");
    // Nothing is built for a refused description.
    EXPECT_FALSE(std::filesystem::exists(env.root() / "other" / "mgmt.sqlite"));
}

// The demo's sole proprietor belongs to its user staff: --session makes that
// user the session user of the built books, so a demo run reaches the set.
TEST(DescriptionTool, SessionChoosesTheUserOfTheBuiltBooks)
{
    testsupport::LedgoraEnv env;
    auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::filesystem::path tool = DEMODATA_TOOL;
    auto demo = folder / "demo" / "npo_demo.txt";
    // --session comes before the description and the data folder.
    std::string command = tool.string() + " --session staff " + demo.string() + " " + env.data().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    layer::CloseLedgerStores();
    // The built books record staff as the session user.
    EXPECT_EQ(layer::CurrentLedgerUser(), "staff");
    ClSetData data;
    const StDATAINFO* selected = data.GetSelectedInfo();
    ASSERT_NE(selected, nullptr);
    // The data set selected for staff is number 2, of kind 3.
    EXPECT_EQ(selected->dataNo, 2);
    EXPECT_EQ(selected->kind, 3);

    auto errors = env.root() / "errors.txt";
    command = tool.string() + " --session nobody " + demo.string() + " " + (env.root() / "other").string() +
              " 2>" + errors.string();
    // An unknown session user is refused with exit code 1; its message names the description
    // without a line, and no management database is written.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(errors),
              demo.string() + ": session user nobody is not a user of the description\n");
    EXPECT_FALSE(std::filesystem::exists(env.root() / "other" / "mgmt.sqlite"));
}
