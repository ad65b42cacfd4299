// The run in one process on books it cannot read: a store damaged before
// the run (no bytes, cut in half, noise) is an error, never an exempt
// business; a store that cannot be read for a moment during the checks
// ends the run instead of being taken for an empty answer. Either way:
// the message of a failed data access, status 2, no file, no goodbye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <demodata/builder.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <mfc/afx.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/path_map.h>

#include "control_krs35.h"
#include "resource.h"

namespace books_unreadable_test {

namespace {

// Standard taxation over April 2024 to March 2025: a sale at 10 %, an
// import whose parts are undetermined (category 33) and a purchase at the
// old 8 %.
constexpr const char8_t* kBooks =
    u8R"b(user ann
session ann
select ann dataset=1
dataset 1 "消費税"
  fiscal-year 2024-04-01 2025-03-31
  kind 1
  tax filing=2
  account 1110 "現金" nature=0x80881001 side=debit
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2130 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 4010 "売上高" nature=0x40888010 side=credit
  account 5010 "仕入高" nature=0x40884010 side=debit
  entry 2024-05-10
    1110 110,000 / 4010 100,000 tax=10,000 cat=1 rate=10
  entry 2024-06-10
    5010 1,000 tax=100 cat=33 / 1110 1,100
  entry 2024-07-10
    5010 1,000 tax=80 cat=21 rate=8 / 1110 1,080
)b";

// The message box of a failed data access (its code on a line of its own).
constexpr char8_t kFailedAccess[] = u8"(エラーコード: -";

class Books : public ::testing::Test {
protected:
    void SetUp() override { testsupport::BuildBooks(env, kBooks); }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    std::filesystem::path Store() const
    {
        return layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1));
    }
    // Run alone: the conditions (road A, the whole year, `extra`) executed
    // with the output file typed in.
    std::u8string Script(const char8_t* extra) const
    {
        std::string path = layer::ToWindowsPath(output).value_or("");
        return u8"dialog 130\nset 1008 " + std::u8string(path.begin(), path.end()) + u8"\n" + extra +
               u8"key F12\n";
    }
    // The run ended failed, after one message of a failed data access, with
    // no file and no goodbye.
    void ExpectFailedRead(consumptiontax::ClControlKRS35& app, const testsupport::ScriptHost& host)
    {
        EXPECT_EQ(app.completionStatus, 2);
        EXPECT_EQ(host.LinesHolding(kFailedAccess).size(), 1u);
        EXPECT_TRUE(host.LinesHolding(u8"消費税情報の出力が終了しました").empty());
        EXPECT_TRUE(host.LinesHolding(u8"免税").empty());
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_EQ(app.ExitInstance(), 2) << "the exit status is the completion status";
    }

    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{consumptiontax::StringTable(), consumptiontax::DialogTable()};
    std::filesystem::path output = env.root() / "sy.xml";
};

TEST_F(Books, DamagedBeforeTheRunAreAnErrorNotAnExemptBusiness)
{
    const std::string whole = testsupport::ReadFileBytes(Store());
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"no bytes", ""},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"noise", std::string(whole.size(), '\x5A')},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        testsupport::WriteFileBytes(Store(), damage.bytes);
        testsupport::ScriptHost host(Script(u8""));
        consumptiontax::ClControlKRS35 app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(host.LinesHolding(u8"集計条件\" opened").empty()) << "no conditions are offered";
        ExpectFailedRead(app, host);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

// A host that takes a store away when a message box holding `when` comes
// up, and puts it back as soon as a window is shown (the progress window):
// books that another program held for a moment.
class StoreGoneForAMoment : public testsupport::ScriptHost {
public:
    StoreGoneForAMoment(std::u8string_view script, std::filesystem::path store, std::string when)
        : testsupport::ScriptHost(script), store_(std::move(store)), when_(std::move(when))
    {
    }
    ~StoreGoneForAMoment() override
    {
        if (gone_) std::filesystem::rename(Aside(), store_);
    }
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override
    {
        int answer = testsupport::ScriptHost::MessageBox(owner, text, caption, type);
        if (!gone_ && text.find(when_) != std::string_view::npos) {
            std::filesystem::rename(store_, Aside());
            gone_ = true;
        }
        return answer;
    }
    void WindowChanged(const layer::WindowEvent& event) override
    {
        testsupport::ScriptHost::WindowChanged(event);
        if (gone_ && event.change == layer::WindowChange::Shown) {
            std::filesystem::rename(Aside(), store_);
            gone_ = false;
        }
    }

private:
    std::filesystem::path Aside() const { return store_.string() + ".aside"; }

    std::filesystem::path store_;
    std::string when_;
    bool gone_ = false;
};

TEST_F(Books, AReadThatFailsForAMomentDuringTheChecksEndsTheRun)
{
    // Both go right after the message about the undetermined import and
    // are back before the totals, which would then succeed.
    const struct {
        const char* what;
        std::filesystem::path gone;
        const char8_t* extra;
    } cases[] = {
        // 2割特例 asks whether old rates were used: unknown is no "none".
        {"the data set's store, while old rates are looked for", Store(), u8"check 1039\n"},
        // The days of the chosen months choose the edition's rate for
        // lines that name none.
        {"the management database, while the months' days are read", env.data() / "mgmt.sqlite", u8""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(output);
        StoreGoneForAMoment host(Script(c.extra), c.gone, "輸入取引の本体分");
        consumptiontax::ClControlKRS35 app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(host.LinesHolding(u8"輸入取引の本体分").size(), 1u);
        ExpectFailedRead(app, host);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

}  // namespace

}  // namespace books_unreadable_test
