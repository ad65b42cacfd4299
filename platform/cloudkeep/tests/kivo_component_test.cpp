// The cloud data-bank component: what its settings file keeps (and never
// keeps), its scripted answers, and the texts it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <cloudkeep/kivo_component.h>
#include <cloudkeep/kivo_script.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/error_info.h>

namespace {

using testsupport::ZForm;

// Exercises the data-bank COM component through its interface: settings saved to and loaded from a
// file under a temporary data folder, the scripted answers that stand in for the cloud calls, and
// the inputs it turns away. B wraps a literal as a ComString. Text turns an out-parameter call
// into either its text or "failed N". ThreadErrorDescription reads the error info a failing call
// left on the thread. Component creates one instance when built and releases it when its scope
// ends, so each test's scopes decide when an instance goes away.
layer::ComString B(const char* text)
{
    return layer::ComString(text);
}

// A text operation's answer, or its status when it failed.
template <class Call>
std::string Text(Call call)
{
    // put() hands the call the string's out slot; the text is read back only when the call
    // succeeded.
    layer::ComString out;
    HRESULT status = call(out.put());
    // A negative HRESULT is a failure, so a call returning E_INVALIDARG (0x80070057) gives "failed
    // -2147024809" instead of a text, and one EXPECT_EQ can cover both outcomes.
    return status < 0 ? "failed " + std::to_string(status) : out.cp932();
}

std::string ThreadErrorDescription()
{
    IErrorInfo* info = nullptr;
    // GetErrorInfo gives S_FALSE and no object when no error info is set, which reads as "none"; a
    // successful call also clears the thread's error info, so each failure is seen once.
    if (GetErrorInfo(0, &info) != S_OK || !info) return "none";
    layer::ComString text;
    info->GetDescription(text.put());
    // The reference GetErrorInfo handed over is dropped once the description has been copied out.
    info->Release();
    return text.cp932();
}

// One component, released at the end of the scope.
struct Component {
    Component()
    {
        void* object = nullptr;
        // A failed creation is reported but does not stop the constructor, and bank then stays
        // null.
        EXPECT_EQ(
            CoCreateInstance(CLSID_KivoDataBank, nullptr, CLSCTX_INPROC_SERVER, IID_IKivoDataBank, &object),
            S_OK);
        bank = static_cast<IKivoDataBank*>(object);
    }
    ~Component() { bank->Release(); }
    IKivoDataBank* operator->() const { return bank; }
    IKivoDataBank* bank = nullptr;
};

class KivoComponent : public testing::Test {
protected:
    void SetUp() override
    {
        // Installing and then resetting here, and resetting again in TearDown, keeps a script or a
        // remembered password from one test out of the next.
        layer::InstallKivoDataBank();
        layer::ResetKivoComponent();
    }
    void TearDown() override { layer::ResetKivoComponent(); }
    // env_ is declared before path_, so it is built first and path_ can take its data folder;
    // swapping the two would read an unbuilt member.
    testsupport::LedgoraEnv env_;
    // The same file is also opened directly in the tests as env_.data() / "kivo" /
    // "Cloudkeep.dat".
    std::string path_ = ZForm(env_.data() / "kivo" / "Cloudkeep.dat");
};

TEST_F(KivoComponent, SettingsFileKeepsEverythingButThePassword)
{
    {
        // The inner scope releases the first component before the file is read, so nothing later
        // depends on that instance.
        Component bank;
        ASSERT_EQ(bank->put_AccountId(B("acct-01").get()), S_OK);
        ASSERT_EQ(bank->put_AccountPassword(B("s3cret-pass").get()), S_OK);
        ASSERT_EQ(bank->put_FirstOption(VARIANT_FALSE), S_OK);
        ASSERT_EQ(bank->put_Confirmed(VARIANT_TRUE), S_OK);
        ASSERT_EQ(bank->put_LoginRequest(1), S_OK);
        // The values 1 and -7 check that a negative number survives the file.
        ASSERT_EQ(bank->SetTaskRecord({"F090", 1, -7}), S_OK);
        // "1|" is the answer of a successful save, and LoadSettings answers the same way below.
        EXPECT_EQ(Text([&](BSTR* out) { return bank->SaveSettings(B(path_.c_str()).get(), out); }), "1|");
    }
    auto file = env_.data() / "kivo" / "Cloudkeep.dat";
    std::string bytes = testsupport::ReadFileBytes(file);
    EXPECT_NE(bytes.find("acct-01"), std::string::npos);
    // Searching for the prefix "s3cret" also catches a partial copy of the password.
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // Permission bits 0600: the owner may read and write, group and others get nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A new component of the same process finds it all, the password from memory.
    Component again;
    EXPECT_EQ(Text([&](BSTR* out) { return again->LoadSettings(B(path_.c_str()).get(), out); }), "1|");
    VARIANT_BOOL first = VARIANT_TRUE, confirmed = VARIANT_FALSE;
    int32_t request = 0;
    EXPECT_EQ(Text([&](BSTR* out) { return again->get_AccountId(out); }), "acct-01");
    again->get_FirstOption(&first);
    again->get_Confirmed(&confirmed);
    again->get_LoginRequest(&request);
    EXPECT_EQ(first, VARIANT_FALSE);
    EXPECT_EQ(confirmed, VARIANT_TRUE);
    EXPECT_EQ(request, 1);
    KivoTaskRecord record;
    // A saved code comes back with both of its values.
    ASSERT_EQ(again->GetTaskRecord("F090", &record), S_OK);
    EXPECT_EQ(record.code, "F090");
    EXPECT_EQ(record.value1, 1);
    EXPECT_EQ(record.value2, -7);
    // An unknown code is not an error: the call succeeds and leaves code empty.
    ASSERT_EQ(again->GetTaskRecord("F100", &record), S_OK);
    EXPECT_FALSE(record.code.has_value());
    // The password comes back although the file lacks it, taken from what the first component left
    // in memory.
    EXPECT_EQ(Text([&](BSTR* out) { return again->get_AccountPassword(out); }), "s3cret-pass");

    // Another process (the memory forgotten) has no password.
    layer::ResetKivoComponent();
    Component later;
    EXPECT_EQ(Text([&](BSTR* out) { return later->LoadSettings(B(path_.c_str()).get(), out); }), "1|");
    // With that memory gone, the load still succeeds and the password is empty.
    EXPECT_EQ(Text([&](BSTR* out) { return later->get_AccountPassword(out); }), "");
}

TEST_F(KivoComponent, MissingFileGivesDefaultsAndUnreadableValuesStayDefault)
{
    Component bank;
    auto load = [&](BSTR* out) { return bank->LoadSettings(B(path_.c_str()).get(), out); };
    // With no settings file the load still answers "1|" and every value keeps its default,
    // FirstOption being true.
    EXPECT_EQ(Text(load), "1|");
    VARIANT_BOOL first = VARIANT_FALSE;
    bank->get_FirstOption(&first);
    EXPECT_EQ(first, VARIANT_TRUE);

    std::filesystem::create_directories(env_.data() / "kivo");
    // FirstOption=yes is not a value the reader takes, so it stays true; F090=1 lacks its second
    // number and is dropped; F100=2,3 is whole and gives value2 3.
    testsupport::WriteFileBytes(
        env_.data() / "kivo" / "Cloudkeep.dat",
        "[KivoDataBank]\r\nAccountId=x\r\nFirstOption=yes\r\n[Tasks]\r\nF090=1\r\nF100=2,3\r\n");
    // A file holding such lines is still a successful load.
    EXPECT_EQ(Text(load), "1|");
    bank->get_FirstOption(&first);
    EXPECT_EQ(first, VARIANT_TRUE);
    KivoTaskRecord record;
    bank->GetTaskRecord("F090", &record);
    EXPECT_FALSE(record.code.has_value());
    bank->GetTaskRecord("F100", &record);
    EXPECT_EQ(record.value2, 3);
}

TEST_F(KivoComponent, AnAccountIdWithBlanksOrQuotesAtItsEndsReadsBackTheSame)
{
    Component bank;
    auto save = [&](BSTR* out) { return bank->SaveSettings(B(path_.c_str()).get(), out); };
    auto load = [&](BSTR* out) { return bank->LoadSettings(B(path_.c_str()).get(), out); };
    // Leading and trailing blanks, quotes around the whole id, a lone quote and a quote inside:
    // each must survive a save and a load unchanged.
    for (const char* id : {" acct 01 ", "\"acct\"", "'a'", "\"", "a\"b"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(bank->put_AccountId(B(id).get()), S_OK);
        EXPECT_EQ(Text(save), "1|");
        EXPECT_EQ(Text(load), "1|");
        EXPECT_EQ(Text([&](BSTR* out) { return bank->get_AccountId(out); }), id);
    }
}

TEST_F(KivoComponent, ATaskNameWithBlanksAtItsEndsIsNotTaken)
{
    // Pieces of a line with a NUL give the name " ", which would read the
    // entry without a name.
    std::filesystem::create_directories(env_.data() / "kivo");
    // The length 35 is given because the literal holds NUL bytes, and building from a plain char
    // pointer would stop at the first one: 9 bytes of section line, 10 of F090, 10 of the NUL line
    // and 6 of "=5,6".
    testsupport::WriteFileBytes(env_.data() / "kivo" / "Cloudkeep.dat",
                                std::string("[Tasks]\r\nF090=1,2\r\nA\0 \0=9,9\r\n=5,6\r\n", 35));
    Component bank;
    EXPECT_EQ(Text([&](BSTR* out) { return bank->LoadSettings(B(path_.c_str()).get(), out); }), "1|");
    KivoTaskRecord record;
    // Looking up the name " " finds nothing, so the NUL line was not taken as a task.
    ASSERT_EQ(bank->GetTaskRecord(" ", &record), S_OK);
    EXPECT_FALSE(record.code.has_value());
    // F090 still reads with value2 2, so the bad line cost only itself.
    ASSERT_EQ(bank->GetTaskRecord("F090", &record), S_OK);
    EXPECT_EQ(record.value2, 2);
}

TEST_F(KivoComponent, ATaskNameEndingInALeadByteWhoseTrailWasABlankIsNotTaken)
{
    // The reader takes the blanks off "A\x81   " and gives "A\x81", a name
    // ending in a lead byte, which saved as "A\x81=" leaves a reader that
    // pairs a lead byte with any byte to swallow its "=". A lead byte
    // followed by "?" stays a whole name and reads back.
    std::filesystem::create_directories(env_.data() / "kivo");
    testsupport::WriteFileBytes(env_.data() / "kivo" / "Cloudkeep.dat",
                                "[Tasks]\r\nA\x81   =9,9\r\nB\xfc?0=3,4\r\nF090=1,2\r\n");
    Component bank;
    auto save = [&](BSTR* out) { return bank->SaveSettings(B(path_.c_str()).get(), out); };
    auto load = [&](BSTR* out) { return bank->LoadSettings(B(path_.c_str()).get(), out); };
    ASSERT_EQ(Text(load), "1|");
    // Saving right after the load rewrites the file from what was taken, so the search below shows
    // whether the trimmed name was written.
    ASSERT_EQ(Text(save), "1|");
    EXPECT_EQ(testsupport::ReadFileBytes(env_.data() / "kivo" / "Cloudkeep.dat").find("A\x81"),
              std::string::npos);
    // Loading the rewritten file checks that what the save wrote reads back.
    ASSERT_EQ(Text(load), "1|");
    KivoTaskRecord record;
    ASSERT_EQ(bank->GetTaskRecord("A\x81", &record), S_OK);
    EXPECT_FALSE(record.code.has_value());
    // Both whole names come back from the rewritten file with their codes unchanged and value2 4
    // and 2.
    for (auto [code, value2] : {std::pair{"B\xfc?0", 4}, {"F090", 2}}) {
        ASSERT_EQ(bank->GetTaskRecord(code, &record), S_OK);
        EXPECT_EQ(record.code, code);
        EXPECT_EQ(record.value2, value2);
    }
}

TEST_F(KivoComponent, ScriptedAnswersAreUsedInTurnAndTheLastStays)
{
    // Each script line names a method and an answer; a method's answers are used in order and its
    // last one repeats. "!8007000E text" makes the call fail with that status and sets the text as
    // the thread's error description.
    layer::SetKivoScript(
        u8"Login 205|容量が足りません\nLogin 1\nget_UsedCapacity !8007000E 接続が切れました\n");
    Component bank;
    auto login = [&](BSTR* out) { return bank->Login(out); };
    EXPECT_EQ(Text(login), "205|" + std::string("容量が足りません"));
    // The second Login answer is the last one, so the third call gets it again.
    EXPECT_EQ(Text(login), "1");
    EXPECT_EQ(Text(login), "1");
    // Cast to HRESULT, the status prints as the negative number -2147024882, which is what Text
    // gives.
    EXPECT_EQ(Text([&](BSTR* out) { return bank->get_UsedCapacity(out); }),
              "failed " + std::to_string(static_cast<HRESULT>(0x8007000Eu)));
    EXPECT_EQ(ThreadErrorDescription(), "接続が切れました");
    // get_TotalCapacity has no script line, so it gives its built-in answer, 5368709120, which is
    // 5 × 1073741824.
    EXPECT_EQ(Text([&](BSTR* out) { return bank->get_TotalCapacity(out); }), "5368709120");
}

TEST_F(KivoComponent, ScriptFileIsReadFromTheEnvironment)
{
    auto file = env_.root() / "cloud.txt";
    // The file mixes a comment line, a blank line and a CRLF ending, and each must be passed over
    // or stripped for the two answers to read.
    testsupport::WriteFileBytes(file,
                                "# a comment\n\nget_UsedCapacity 1073741824\r\nput_AccountId !80070057\n");
    testsupport::ScopedEnv script("LEDGORA_CLOUDKEEP_SCRIPT", file.string());
    // The reset comes after the variable is set, so the fresh state takes its script from the
    // file.
    layer::ResetKivoComponent();
    Component bank;
    EXPECT_EQ(Text([&](BSTR* out) { return bank->get_UsedCapacity(out); }), "1073741824");
    // !80070057 is E_INVALIDARG, so even a setter that would accept "x" fails.
    EXPECT_EQ(bank->put_AccountId(B("x").get()), E_INVALIDARG);
}

TEST_F(KivoComponent, WithoutScriptALoginNeedsAnIdAndAPasswordAndNeverRecordsIt)
{
    Component bank;
    auto login = [&](BSTR* out) { return bank->Login(out); };
    // Earlier records are cleared so the count below covers only these logins.
    layer::ClearRecordedCalls();
    // With no id or password the answer starts with "2|"; only its first two characters are
    // checked.
    EXPECT_EQ(Text(login).substr(0, 2), "2|");
    bank->put_AccountId(B("acct").get());
    bank->put_AccountPassword(B("pw-hidden").get());
    EXPECT_EQ(Text(login), "1|");
    auto calls = layer::RecordedCalls();
    // Exactly one record says a password was set, and no record holds the password text itself.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "KivoDataBank::Login password set"), 1);
    for (const auto& call : calls) EXPECT_EQ(call.find("pw-hidden"), std::string::npos);
}

TEST_F(KivoComponent, RefusesTextsThatWouldBreakItsFile)
{
    Component bank;
    bank->put_AccountId(B("good").get());
    // CR LF followed by a section header would start a new section in the settings file.
    EXPECT_EQ(bank->put_AccountId(B("evil\r\n[Tasks]").get()), E_INVALIDARG);
    // An "=" inside a code would end the name early in the file's name=value line.
    EXPECT_EQ(bank->SetTaskRecord({"F0=9", 1, 1}), E_INVALIDARG);
    EXPECT_EQ(bank->SetTaskRecord({std::nullopt, 1, 1}), E_INVALIDARG);
    // The refused id left the earlier "good" in place.
    EXPECT_EQ(Text([&](BSTR* out) { return bank->get_AccountId(out); }), "good");
    void* other = nullptr;
    EXPECT_EQ(bank->QueryInterface(GUID{1, 2, 3, {}}, &other), E_NOINTERFACE);
}

TEST_F(KivoComponent, CreationCanBeMadeToFailAsWhenNotInstalled)
{
    layer::FailComCreation(CLSID_KivoDataBank, true);
    // object starts non-null so the check below shows that the failed call cleared it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_KivoDataBank, nullptr, CLSCTX_INPROC_SERVER, IID_IKivoDataBank, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    // Turned off again so that later creations in this process succeed.
    layer::FailComCreation(CLSID_KivoDataBank, false);
}

}  // namespace
