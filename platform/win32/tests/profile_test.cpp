// INI files as other programs write them: CR LF and LF, comments, quotes,
// blanks, case differences, odd lines; and rewrites that keep every byte
// they do not change.
#include <win32/profile.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/directory.h>
#include <win32/error.h>
#include <win32/file.h>

#include "helper_process.h"

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

namespace {

// ソ is 83 5C and ゾ is 83 5D: their trail bytes look like "\" and "]".
const std::string kKerumiDef =
    "; written by the filing program\r\n"
    "\r\n"
    "  [ProgramLevel]  \r\n"
    "SY35=1\r\n"
    " hj21 =  2 \t\r\n"
    "ST14_G=\"1\"\r\n"
    "UG16_G=''\r\n"
    "GC34=\r\n"
    "odd line without equals\r\n"
    ";ST14=9\r\n"
    "UG13_U = \"quoted\" and more\r\n"
    "[表示]\r\n"
    "名前=ソフト\r\n"
    "[ゾーン]\n"
    "区分=\"x\r\n"
    "[ProgramLevel]\r\n"
    "GK13=7\r\n"
    "[Other]\n"
    "key=a=b\n"
    "last=no line end";

// C: maps to the test root, and the Windows folder is C:\Windows, where bare file names are looked
// up. The destructor clears injected write faults so that a fault left unused by one test cannot
// hit the next.
class Profile : public ::testing::Test {
protected:
    Profile() : driveC_("LEDGORA_DRIVE_C", env_.root().str()), windows_("LEDGORA_WINDIR", "C:\\Windows") {}
    ~Profile() override { layer::ClearWriteFaults(); }

    // The buffer is filled with '#' first. The length check then proves that a NUL sits exactly at
    // the returned length, which excludes the NUL. The file defaults to C:\KerumiDef.ini and the
    // fallback to "default".
    std::string Get(const char* section, const char* key, const char* fallback = "default",
                    const char* path = "C:\\KerumiDef.ini")
    {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, path);
        EXPECT_EQ(length, std::strlen(buffer));
        return buffer;
    }

    testsupport::LedgoraEnv env_;
    ScopedEnv driveC_, windows_;
};

}  // namespace

TEST_F(Profile, ReadsValuesAsWindowsDoes)
{
    WriteFileBytes(env_.root() / "KerumiDef.ini", kKerumiDef);
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    // The [ゾーン] header ends in a bare LF and still parses. The lone quote in "x has no partner, so
    // it stays. key=a=b splits at the first "=". The last line, with no line end, is still read.
    const Case cases[] = {
        {"ProgramLevel", "SY35", "1"},
        {"programlevel", "HJ21", "2"},        // names ignore case; blanks around the value trimmed
        {"PROGRAMLEVEL", "st14_g", "1"},      // one pair of quotes removed
        {"ProgramLevel", "UG16_G", ""},       // empty quotes: empty, not the default
        {"ProgramLevel", "GC34", ""},         // present and empty: not the default
        {"ProgramLevel", "ST14", "default"},  // only in a comment
        {"ProgramLevel", "odd line without equals", "default"},
        {"ProgramLevel", "UG13_U", "\"quoted\" and more"},  // quotes that do not enclose stay
        {"ProgramLevel", "GK13", "default"},                // only in the second section of that name
        {"表示", "名前", "ソフト"},
        {"ゾーン", "区分", "\"x"},
        {"Other", "key", "a=b"},
        {"Other", "last", "no line end"},
        {"Missing", "SY35", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Get(c.section, c.key), c.value);
    }
}

TEST_F(Profile, ASnapshotAnswersAsTheFileStoodWhenItWasRead)
{
    WriteFileBytes(env_.root() / "KerumiDef.ini", kKerumiDef);
    // Each snapshot reads the file once, when it is made. The snapshot of a missing file answers
    // every lookup from the defaults.
    const layer::ProfileSnapshot snapshot("C:\\KerumiDef.ini");
    const layer::ProfileSnapshot missing("C:\\none\\KerumiDef.ini");
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"programlevel", "HJ21", "2"},       {"ProgramLevel", "GC34", ""},
        {"ProgramLevel", "GK13", "default"}, {"表示", "名前", "ソフト"},
        {"Missing", "SY35", "default"},      {"Other", nullptr, std::string("key\0last\0", 9)},
    };
    // The file changes after the snapshot was taken: the answers do not.
    WriteFileBytes(env_.root() / "KerumiDef.ini", "[ProgramLevel]\r\nHJ21=9\r\nGK13=9\r\n[Other]\r\nx=1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + (c.key ? c.key : "(keys)"));
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        // GetString returns the number of bytes written before the NUL. The nullptr key lists the
        // section's key names, each ending in a NUL.
        DWORD length = snapshot.GetString(c.section, c.key, "default", buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, length), c.value);
        length = missing.GetString(c.section, c.key, "default", buffer, sizeof buffer);
        // For a missing file, a key lookup gives the default, but a key list gives nothing.
        EXPECT_EQ(std::string(buffer, length), c.key ? "default" : "");
    }
}

TEST_F(Profile, EndsLinesAtCrLfLfOrALoneCr)
{
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\r' && end[1] == '\0' ? "CR" : end[0] == '\n' ? "LF" : "CR LF");
        std::string text = std::string("[ProgramLevel]") + end + "GC34=1" + end + "HJ21=2" + end + "[Other]" +
                           end + "HJ21=9" + end;
        WriteFileBytes(env_.root() / "KerumiDef.ini", text);
        EXPECT_EQ(Get("ProgramLevel", "GC34"), "1");
        EXPECT_EQ(Get("ProgramLevel", "HJ21"), "2");
        EXPECT_EQ(Get("Other", "HJ21"), "9");
        // A write keeps the ends of the lines it leaves; the lines it writes end in CR LF.
        EXPECT_TRUE(WritePrivateProfileStringA("ProgramLevel", "HJ21", "3", "C:\\KerumiDef.ini"));
        EXPECT_TRUE(WritePrivateProfileStringA("Other", "New", "4", "C:\\KerumiDef.ini"));
        EXPECT_EQ(ReadFileBytes(env_.root() / "KerumiDef.ini"), std::string("[ProgramLevel]") + end +
                                                                    "GC34=1" + end + "HJ21=3\r\n[Other]" +
                                                                    end + "HJ21=9" + end + "New=4\r\n");
    }
}

TEST_F(Profile, GivesTheDefaultForAMissingFile)
{
    SetLastError(0);
    // The folder C:\none does not exist, so the default comes back with ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(Get("ProgramLevel", "SY35", "4", "C:\\none\\KerumiDef.ini"), "4");
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // No file was written in this test, so these calls show only how defaults are treated:
    // trailing blanks are trimmed, and a null default gives "".
    EXPECT_EQ(Get("ProgramLevel", "SY35", "4  ", "C:\\KerumiDef.ini"), "4");  // trailing blanks dropped
    EXPECT_EQ(Get("ProgramLevel", "SY35", nullptr, "C:\\KerumiDef.ini"), "");
}

TEST_F(Profile, CutsTheValueOnACharacterBoundary)
{
    WriteFileBytes(env_.root() / "a.ini", "[s]\r\nk=aソフト\r\n");  // 61 83 5C 83 74 83 67
    struct Case {
        DWORD size;
        std::string value;
    };
    // Size counts the NUL and the value is cut only between characters. With size 7 there is room
    // for 6 bytes: a, ソ and フ take 5, and ト would make 7, so "aソフ" is returned. With size 3 there
    // is room for 2 bytes: a takes 1, ソ would make 3, so only "a" fits.
    for (const Case& c : {Case{8, "aソフト"}, Case{7, "aソフ"}, Case{6, "aソフ"}, Case{5, "aソ"},
                          Case{4, "aソ"}, Case{3, "a"}, Case{1, ""}}) {
        SCOPED_TRACE(c.size);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, c.size, "C:\\a.ini"), c.value.size());
        EXPECT_EQ(std::string(buffer), c.value);
        // The byte after the NUL is untouched: nothing is written past the terminator.
        EXPECT_EQ(buffer[c.value.size() + 1], '#');
    }
    char untouched = '#';
    // A size of 0 writes no byte at all and returns 0.
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", &untouched, 0, "C:\\a.ini"), 0u);
    EXPECT_EQ(untouched, '#');
}

TEST_F(Profile, ListsSectionsAndKeys)
{
    WriteFileBytes(env_.root() / "KerumiDef.ini", kKerumiDef);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // The list is each key and its NUL, then one more NUL. The return of 9 leaves out that final
    // NUL.
    EXPECT_EQ(GetPrivateProfileStringA("Other", nullptr, "", buffer, sizeof buffer, "C:\\KerumiDef.ini"), 9u);
    EXPECT_EQ(std::string(buffer, 11), std::string("key\0last\0\0#", 11));
    std::memset(buffer, '#', sizeof buffer);
    // With 6 bytes, "last" does not fit and is dropped whole. The buffer ends in NULs within its
    // size, and the byte at index 6 stays '#'.
    EXPECT_EQ(GetPrivateProfileStringA("Other", nullptr, "", buffer, 6, "C:\\KerumiDef.ini"), 4u);
    EXPECT_EQ(std::string(buffer, 7), std::string("key\0\0\0#", 7));
    std::memset(buffer, '#', sizeof buffer);
    // 13 + 5 + 7 + 13 + 6 = 44 bytes of names with their NULs, then the last NUL.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, "C:\\KerumiDef.ini"),
              44u);
    // Section headers come in file order with their blanks trimmed. ProgramLevel is listed twice
    // because the file holds it twice.
    EXPECT_EQ(std::string(buffer, 46),
              std::string("ProgramLevel\0表示\0ゾーン\0ProgramLevel\0Other\0\0#", 46));
}

TEST_F(Profile, FindsBareNamesInTheWindowsFolderAndRelativePathsInTheCurrentOne)
{
    fs::create_directories(env_.root() / "Windows");
    fs::create_directories(env_.root() / "app");
    WriteFileBytes(env_.root() / "Windows/win.ini", "[w]\r\nk=windows\r\n");
    WriteFileBytes(env_.root() / "app/win.ini", "[w]\r\nk=app\r\n");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\app"));
    // A bare name is looked up in LEDGORA_WINDIR, that is root/Windows. A path starting ".\" is
    // looked up in the current folder, C:\app.
    EXPECT_EQ(Get("w", "k", "", "win.ini"), "windows");
    EXPECT_EQ(Get("w", "k", "", ".\\win.ini"), "app");
}

TEST_F(Profile, ReadsNumbers)
{
    WriteFileBytes(env_.root() / "n.ini",
                   "[n]\r\na=123\r\nb= -5 \r\nc=12ab\r\nd=\r\ne=99999999999\r\nf=x\r\n");
    struct Case {
        const char* key;
        UINT value;
    };
    // Leading blanks and a sign are accepted. Digits stop at the first non-digit, so 12ab gives
    // 12. An empty value or a missing key gives the default 77. A value too large is capped at
    // 2147483647. A value with no digits gives 0. The section name "N" finds [n] because case is
    // ignored.
    for (const Case& c : {Case{"a", 123}, Case{"b", static_cast<UINT>(-5)}, Case{"c", 12}, Case{"d", 77},
                          Case{"e", 2147483647u}, Case{"f", 0}, Case{"none", 77}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetPrivateProfileIntA("N", c.key, 77, "C:\\n.ini"), c.value);
    }
}

TEST_F(Profile, RewritesOnlyWhatChangesAndKeepsEveryOtherByte)
{
    const std::string before =
        "; head\r\n"
        "[Main]\n"
        "LastCheckDate=20260101\r\n"
        "Other = keep  \r\n"
        "\r\n"
        "[Registration]\r\n"
        "Serial=1\r\n"
        "Name=n\r\n"
        "[Tail]\r\n"
        "x=1";
    WriteFileBytes(env_.root() / "app.ini", before);
    // An empty value keeps the key, with nothing after "=", and the key keeps its spelling from
    // the file.
    EXPECT_TRUE(WritePrivateProfileStringA("main", "lastcheckdate", "", "C:\\app.ini"));
    // New keys go after the section's last key line, so the blank line stays at the end of [Main].
    // A null value deletes the Serial line.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "Added", "v w", "C:\\app.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Registration", "Serial", nullptr, "C:\\app.ini"));
    // x=1 had no line end; it gains CR LF before y=2 is added. A section that does not exist is
    // appended at the end of the file.
    EXPECT_TRUE(WritePrivateProfileStringA("Tail", "y", "2", "C:\\app.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "k", "表", "C:\\app.ini"));
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"),
              "; head\r\n"
              "[Main]\n"
              "LastCheckDate=\r\n"
              "Other = keep  \r\n"
              "Added=v w\r\n"
              "\r\n"
              "[Registration]\r\n"
              "Name=n\r\n"
              "[Tail]\r\n"
              "x=1\r\n"
              "y=2\r\n"
              "[New]\r\n"
              "k=表\r\n");
    // A null key with a null value removes the whole section. Deleting from a section that does
    // not exist succeeds and changes nothing.
    EXPECT_TRUE(WritePrivateProfileStringA("registration", nullptr, nullptr, "C:\\app.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Gone", "k", nullptr, "C:\\app.ini"));
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"),
              "; head\r\n[Main]\nLastCheckDate=\r\nOther = keep  \r\nAdded=v w\r\n\r\n"
              "[Tail]\r\nx=1\r\ny=2\r\n[New]\r\nk=表\r\n");
    EXPECT_EQ(Get("Main", "Added", "", "C:\\app.ini"), "v w");
}

TEST_F(Profile, CreatesTheFileOnlyWhenSomethingIsWritten)
{
    // Deleting from a file that does not exist succeeds without creating it. An empty value, by
    // contrast, is content and does create the file.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "k", nullptr, "C:\\new.ini"));
    EXPECT_FALSE(fs::exists(env_.root() / "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "LastCheckDate", "", "C:\\new.ini"));
    EXPECT_EQ(ReadFileBytes(env_.root() / "new.ini"), "[Main]\r\nLastCheckDate=\r\n");

    // Renamed into place, a new file is written: a flush of its folder that
    // fails afterwards is only a warning, and the file stays.
    layer::FailNextFlushOf(env_.root().path().filename().string());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "k", "1", "C:\\flushed.ini"));
    std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("warning: "), std::string::npos) << warned;
    EXPECT_EQ(ReadFileBytes(env_.root() / "flushed.ini"), "[Main]\r\nk=1\r\n");
}

TEST_F(Profile, WritesAFileWhoseNameNearlyFillsALinuxName)
{
    // 83 double-byte characters and ".ini": 170 bytes in Windows form, 253 in
    // UTF-8 on disk, where a name holds at most 255.
    std::string name = "C:\\";
    std::string onDisk;
    for (int i = 0; i < 83; ++i) {
        name += "表";
        onDisk += reinterpret_cast<const char*>(u8"表");
    }
    name += ".ini";
    onDisk += ".ini";
    // The second write replaces the value in a file that already exists under the long name, and
    // the read maps the name the same way.
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "k", "v", name.c_str()));
    EXPECT_EQ(ReadFileBytes(env_.root() / onDisk), "[Main]\r\nk=v\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "k", "w", name.c_str()));
    EXPECT_EQ(Get("Main", "k", "", name.c_str()), "w");
}

TEST_F(Profile, RefusesWritesThatWouldBreakTheFileAndLeavesItWhole)
{
    const std::string before = "[Main]\r\nk=1\r\n";
    WriteFileBytes(env_.root() / "app.ini", before);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each case is refused: a null section, "]" in a section, "=" in a key, a line break in a
    // value or a section, a key starting with ";" or "[", and a key that is only blank. Every
    // refusal sets ERROR_INVALID_PARAMETER and leaves the file byte for byte as it was.
    for (const Case& c :
         {Case{nullptr, "k", "v"}, Case{"a]b", "k", "v"}, Case{"Main", "a=b", "v"},
          Case{"Main", "k", "line\r\nk2=x"}, Case{"Main\n", "k", "v"}, Case{"Main", ";k", "v"},
          Case{"Main", "[k", "v"}, Case{"Main", " ", "v"},
          // A lead byte at the end would take the "=" or "]" behind it.
          Case{"Main", "k\x81", "v"}, Case{"Main", "k\x81 ", "v"}, Case{"Ma\x81", "k", "v"}}) {
        SCOPED_TRACE(c.key);
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, "C:\\app.ini"));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"), before);

    // The first write to app.ini, named here in upper case, fails with ERROR_DISK_FULL. The old
    // contents stay, and the count of folder entries shows that no other file is left behind.
    layer::FailNthWriteOf("APP.INI", 1);
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "k", "2", "C:\\app.ini"));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"), before);
    size_t entries = std::distance(fs::directory_iterator(env_.root().path()), fs::directory_iterator());
    EXPECT_EQ(entries, 5u);  // app.ini and the four folders of the test environment

    SetLastError(0);
    // A write into a folder that does not exist fails with ERROR_PATH_NOT_FOUND and creates
    // nothing.
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "k", "2", "C:\\missing\\app.ini"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Profile, NamesMatchWithoutTheBlanksAroundThem)
{
    WriteFileBytes(env_.root() / "app.ini", "[ Main ]\r\n k =1\r\n");
    EXPECT_EQ(Get(" Main\t", "k ", "default", "C:\\app.ini"), "1");
    // Names are trimmed both when looking up and when writing. The existing "[ Main ]" header
    // stays as it was, but the rewritten key line and the new section are written without blanks.
    EXPECT_TRUE(WritePrivateProfileStringA("Main ", " k", "2", "C:\\app.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA(" New ", "\tn ", "3", "C:\\app.ini"));
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"), "[ Main ]\r\nk=2\r\n[New]\r\nn=3\r\n");
    EXPECT_EQ(Get("New", "n", "default", "C:\\app.ini"), "3");
    EXPECT_EQ(Get(" new", " N", "default", "C:\\app.ini"), "3");
}

TEST_F(Profile, LeavesAReadOnlyFileAsItIs)
{
    const std::string before = "[Main]\r\nk=1\r\n";
    WriteFileBytes(env_.root() / "app.ini", before);
    ::chmod((env_.root() / "app.ini").c_str(), 0444);
    SetLastError(0);
    // A file with mode 0444 is refused with ERROR_ACCESS_DENIED. Its contents and its mode both
    // stay as they were.
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "k", "2", "C:\\app.ini"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadFileBytes(env_.root() / "app.ini"), before);
    EXPECT_EQ(fs::status(env_.root() / "app.ini").permissions() & fs::perms::all, fs::perms(0444));
}

TEST_F(Profile, WritersInManyProcessesAtOnceKeepEachOthersValues)
{
    // Twenty programs each write a key of their own into one file; each must
    // write on the file as the one before left it.
    const fs::path gate = env_.root() / "gate";
    WriteFileBytes(gate, "");
    // The test holds an exclusive flock on the gate before any writer starts. O_CLOEXEC keeps the
    // descriptor, and so the lock, out of the started helpers.
    int gateLock = ::open(gate.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(gateLock, LOCK_EX), 0);
    std::vector<testhelper::Started> writers;
    for (int i = 0; i < 20; ++i) {
        writers.push_back(testhelper::Start(
            {"profile-write", gate.string(), "C:\\shared.ini", "Users", "user" + std::to_string(i), "v"}));
        // Waiting for "ready" from each writer means all twenty are running before the gate opens.
        ASSERT_EQ(writers.back().ReadLine(), "ready");
    }
    ::close(gateLock);  // all go at once
    for (auto& writer : writers) EXPECT_EQ(writer.Wait().output, "written\n");
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // The "lost" fallback makes any key overwritten by another writer show up plainly.
        EXPECT_EQ(Get("Users", ("user" + std::to_string(i)).c_str(), "lost", "C:\\shared.ini"), "v");
    }
    size_t entries = std::distance(fs::directory_iterator(env_.root().path()), fs::directory_iterator());
    EXPECT_EQ(entries, 6u) << "shared.ini, the gate and the four folders: no temporary file left";
}
