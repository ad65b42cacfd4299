// The set classes over the fixture: the cursor protocol, the selected data
// set, accounts, departments, tax settings and eras; the current user.
#include <gtest/gtest.h>
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/sys_user.h>
#include <ledgerheart/uty_db_hpr.h>

#include <cstring>

#include <testsupport/counting_vfs.h>

#include "fixture.h"

namespace sets_test {

using namespace ledgerheart;
using fixture::Find;

namespace {

template <class Set, class Record>
std::vector<Record> WalkAll(Set& set)
{
    uint32_t cursor = 0;
    // The cursor protocol runs in a fixed order: take a cursor, ready it, walk it, release it.
    // Each step goes through EXPECT, so a failed step is recorded while the helper still returns
    // whatever the walk produced.
    EXPECT_EQ(set.GetCursor(&cursor), 0);
    EXPECT_EQ(set.Ready(cursor), 0);
    std::vector<Record> records;
    Record record{};
    while (set.Walk(&record, cursor) == 0) records.push_back(record);
    EXPECT_EQ(set.ReleaseCursor(cursor), 0);
    return records;
}

// This helper follows WalkAll's order but readies with ReadyCursor and walks with WalkFind,
// keeping only the codes. Its calls go unchecked, so a cursor that fails only shows up as an empty
// or short list.
std::vector<int32_t> FindCodes(ClSetKamoku& set, const StFINDINFO* condition)
{
    uint32_t cursor = 0;
    set.GetCursor(&cursor);
    set.ReadyCursor(cursor);
    std::vector<int32_t> codes;
    StKAMOKUINFO record{};
    while (set.WalkFind(condition, &record, cursor) == 0) codes.push_back(+record.code);
    set.ReleaseCursor(cursor);
    return codes;
}

}  // namespace

class Sets : public fixture::BooksTest {};

TEST_F(Sets, DataSetWalkAndSelectedRecordAreTheSameBytes)
{
    ClSetData set;
    uint32_t cursor = 0;
    // ReadyDat is given 0 here, and the fixture's one data set comes back as the single record:
    // the second WalkDat at 62 already returns kEndOfData.
    ASSERT_EQ(set.GetDatCursor(&cursor), 0);
    ASSERT_EQ(set.ReadyDat(cursor, 0), 0);
    StDATAINFO walked{};
    ASSERT_EQ(set.WalkDat(&walked, cursor), 0);
    EXPECT_EQ(set.WalkDat(&walked, cursor), kEndOfData);
    EXPECT_EQ(set.ReleaseDatCursor(cursor), 0);
    EXPECT_EQ(+walked.dataNo, 1);
    EXPECT_EQ(+walked.fiscalFirstDay, 20240701);
    EXPECT_EQ(+walked.fiscalLastDay, 20250630);
    EXPECT_EQ(+walked.midYear, 1);
    EXPECT_EQ(+walked.companiesAct, 1);
    // The selection's first number, 7, is the same value GetSelectedNo returns for ann further
    // down.
    EXPECT_EQ(+walked.selectionFirstNo, 7);
    EXPECT_EQ(std::string(walked.name), "テスト法人");
    EXPECT_EQ(std::memcmp(walked.dataId, fixture::DataId().data(), 16), 0);

    const StDATAINFO* selected = set.GetSelectedInfo();
    ASSERT_NE(selected, nullptr);
    // memcmp over the whole struct also compares padding and unused bytes, so the selected record
    // must be byte-for-byte what the walk wrote, not just equal field by field.
    EXPECT_EQ(std::memcmp(selected, &walked, sizeof walked), 0);
    EXPECT_EQ(set.GetSelectedInfo(), selected);  // owned by the set, same place

    ClLgrPeriod* period = nullptr;
    // GetLgrPeriod creates a ClLgrPeriod that the caller then deletes, and its period is the data
    // set's fiscal first and last day.
    ASSERT_EQ(set.GetLgrPeriod(&period), 0);
    int32_t first = 0, last = 0;
    EXPECT_EQ(period->GetPeriod(&first, &last), 0);
    EXPECT_EQ(first, 20240701);
    EXPECT_EQ(last, 20250630);
    delete period;
}

TEST_F(Sets, UserSelectionAndIdText)
{
    ClSysUser user;
    char id[65];
    // Filling the buffer with 'x' first means EXPECT_STREQ only passes if GetCurUserID writes its
    // own terminator.
    std::memset(id, 'x', sizeof id);
    ASSERT_EQ(user.GetCurUserID(id), 0);
    EXPECT_STREQ(id, "ann");
    int32_t first = 0, second = 0;
    // For ann the second value is 1, the data set's number. For bob, who has no selection, and for
    // a user who does not exist, the call still returns 0 and sets the second value to -1.
    EXPECT_EQ(user.GetSelectedNo("ann", &first, &second), 0);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(user.GetSelectedNo("bob", &first, &second), 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(user.GetSelectedNo("nobody", &first, &second), 0);
    EXPECT_EQ(second, -1);

    const uint8_t bytes[16] = {0x00, 0x01, 0x0a, 0xff, 0x10, 0x20, 0x30, 0x40,
                               0x50, 0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0, 0xcd};
    char text[40];
    std::memset(text, 'x', sizeof text);
    // Sixteen bytes become "0x" plus 32 hex digits, which is 34 characters and a terminator,
    // within the 40-byte buffer. The 'x' prefill proves the terminator is written. The upper-case
    // variant differs only in the case of the letters.
    ASSERT_EQ(ClUtyDBHpr::Inst()->MakeIDStr(bytes, text), 0);
    EXPECT_STREQ(text, "0x00010aff102030405060708090a0b0cd");
    ASSERT_EQ(ClUtyDBHpr::Inst()->MakeIDUpperStr(bytes, text), 0);
    EXPECT_STREQ(text, "0x00010AFF102030405060708090A0B0CD");
    ClUtyDBHpr::Release();
}

TEST_F(Sets, WithoutSelectionTheSetsHaveNoDataSet)
{
    // The environment names bob for this test's scope. Closing the cached stores makes the next
    // open see the session table as it is after the delete below.
    testsupport::ScopedEnv user("LEDGORA_USER", std::string("bob"));
    layer::CloseLedgerStores();
    // The session names ann; without a session the environment decides.
    auto management = layer::store::OpenStore(
        layer::ManagementDatabase(), layer::store::StoreKind::Management, layer::store::OpenMode::Existing);
    // Once the session is gone, the user comes from the environment. Bob has no selection, so
    // every set below starts without a data set.
    management->Execute("DELETE FROM session");
    ClSetData set;
    EXPECT_EQ(set.GetSelectedInfo(), nullptr);
    ClLgrPeriod* period = nullptr;
    EXPECT_EQ(set.GetLgrPeriod(&period), kNotReady);
    ClSetShohizei tax;
    StSHOHIZEIINFO settings{};
    // Without a selection, the tax settings report kNotReady rather than zeros.
    EXPECT_EQ(tax.Get(&settings), kNotReady);
    std::string id = fixture::DataId();
    // SetCurDataID attaches the set to the fixture's 16-byte data id directly, and from then on
    // Get works even though nothing is selected.
    tax.SetCurDataID(id.data());
    EXPECT_EQ(tax.Get(&settings), 0);
    EXPECT_EQ(settings.KazeiKubun, 2);
}

TEST_F(Sets, AccountsWalkInCodeOrderAndFindByChain)
{
    ClSetKamoku set;  // never attached: works on the selected data set
    auto accounts = WalkAll<ClSetKamoku, StKAMOKUINFO>(set);
    // The 19 accounts come back in code order. The first one, 1000000, carries summaryFlag 1.
    ASSERT_EQ(accounts.size(), 19u);
    EXPECT_EQ(+accounts[0].code, 1000000);
    EXPECT_EQ(accounts[0].summaryFlag, 1);
    EXPECT_EQ(accounts[0].kind, 2);
    EXPECT_EQ(+accounts[8].code, 11000001);
    EXPECT_EQ(+accounts[8].mainNo, 1100);
    EXPECT_EQ(std::string(accounts[8].name), "Ａ銀行");
    EXPECT_EQ(+accounts[10].nature, 0x80880810u);
    EXPECT_EQ(accounts[10].kind, 1);

    StFINDINFO code = Find(2, 1, 3, 11000002, 0);
    EXPECT_EQ(FindCodes(set, &code), (std::vector<int32_t>{11000002}));
    StFINDINFO all = Find(2, 2, 3, 0, 0);
    EXPECT_EQ(FindCodes(set, &all).size(), 19u);
    // Natures compare exactly, as unsigned 32-bit values.
    StFINDINFO natures[2] = {Find(16, 1, 19, static_cast<int32_t>(0x80880810u), 2),
                             Find(16, 1, 19, 0x40882010, 0)};
    // 0x80880810 does not fit in int32_t, so it is cast; the set still has to compare it as the
    // unsigned value. 0x40882010 fits as it stands. Each nature selects one account, giving
    // 12000000 and 50000000.
    EXPECT_EQ(FindCodes(set, natures), (std::vector<int32_t>{12000000, 50000000}));
    // A second argument of 9 is refused by WalkFind itself with kBadArgument. Ready (used here
    // instead of ReadyCursor) has already succeeded.
    StFINDINFO bad = Find(2, 9, 3, 0, 0);
    uint32_t cursor = 0;
    set.GetCursor(&cursor);
    set.Ready(cursor);
    StKAMOKUINFO record{};
    EXPECT_EQ(set.WalkFind(&bad, &record, cursor), kBadArgument);
    set.ReleaseCursor(cursor);
}

TEST_F(Sets, ACodeSearchFirstReadsOneAccountAndTheWalkGoesOnAsIfAllWereRead)
{
    // A search for one code as a cursor's first walk reads that account
    // alone; whatever comes next on the cursor sees the accounts after it,
    // as a search through all of them would have left the cursor.
    ClSetKamoku set;
    auto all = WalkAll<ClSetKamoku, StKAMOKUINFO>(set);
    ASSERT_EQ(all.size(), 19u);
    // These are the codes at indexes 3 and 5 of the full walk, so one lies ahead of the other on
    // any cursor.
    const int32_t third = all[3].code, fifth = all[5].code;
    // The lambda runs the given code searches on one fresh cursor, recording -1 for each miss. If
    // thenWalk is set, it continues with plain Walk calls on the same cursor.
    auto walk = [&](std::vector<int32_t> searches, bool thenWalk) {
        uint32_t cursor = 0;
        set.GetCursor(&cursor);
        EXPECT_EQ(set.ReadyCursor(cursor), 0);
        std::vector<int32_t> seen;
        StKAMOKUINFO record{};
        for (int32_t code : searches) {
            StFINDINFO search = Find(2, 1, 3, code, 0);
            seen.push_back(set.WalkFind(&search, &record, cursor) == 0 ? +record.code : -1);
        }
        while (thenWalk && set.Walk(&record, cursor) == 0) seen.push_back(+record.code);
        set.ReleaseCursor(cursor);
        return seen;
    };
    std::vector<int32_t> rest;
    // The expected walk is the account found at index 3 followed by indexes 4 through 18: 1 + 15 =
    // 16 codes.
    for (size_t i = 4; i < all.size(); ++i) rest.push_back(+all[i].code);
    std::vector<int32_t> expected{third};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(walk({third}, true), expected) << "the walk goes on after the account found";
    EXPECT_EQ(walk({third, fifth}, false), (std::vector<int32_t>{third, fifth}));
    // Finding the fifth account moves the cursor past the third, so the later search for the third
    // misses.
    EXPECT_EQ(walk({fifth, third}, false), (std::vector<int32_t>{fifth, -1})) << "already passed";
    // A code that does not exist runs the cursor to the end, so the walk after it yields nothing.
    EXPECT_EQ(walk({12345678}, true), (std::vector<int32_t>{-1})) << "no such code: every account passed";
    StKAMOKUINFO found{};
    // memcpy rather than assignment, so the padding bytes of the walked record carry over as well.
    // The memcmp at 206 can then demand identical bytes.
    std::memcpy(&found, &all[3], sizeof found);
    StKAMOKUINFO searched{};
    uint32_t cursor = 0;
    set.GetCursor(&cursor);
    set.ReadyCursor(cursor);
    StFINDINFO search = Find(2, 1, 3, third, 0);
    ASSERT_EQ(set.WalkFind(&search, &searched, cursor), 0);
    set.ReleaseCursor(cursor);
    EXPECT_EQ(std::memcmp(&searched, &found, sizeof found), 0) << "the same bytes as the walk's record";
}

TEST_F(Sets, AFindReadsTheUsersSelectionInOneTransaction)
{
    // Every find asks whose books and which data set it works on; the
    // exports make a find per account, so those reads share one lock.
    layer::CloseLedgerStores();
    // CountingVfs counts journal checks per database file. Only the management store's count is
    // read below.
    testsupport::CountingVfs vfs;
    ClSetKamoku set;
    // The walk opens the stores before the baseline is taken, so the opening's own reads do not
    // count toward the difference at 221.
    const int32_t code = WalkAll<ClSetKamoku, StKAMOKUINFO>(set).at(3).code;  // opens the stores
    StFINDINFO search = Find(2, 1, 3, code, 0);
    const std::string management = layer::ManagementDatabase().string();
    const long before = vfs.journalLooks(management);
    ASSERT_EQ(FindCodes(set, &search), (std::vector<int32_t>{code}));
    // Exactly one check covers the whole FindCodes call, including the second WalkFind that ends
    // the search.
    EXPECT_EQ(vfs.journalLooks(management) - before, 1);
    layer::CloseLedgerStores();
}

TEST_F(Sets, CursorProtocolErrors)
{
    ClSetGengo set;
    StGENGOINFO record{};
    uint32_t cursor = 0;
    // Cursor 99 was never issued, so it is a bad argument. An issued cursor that has not been
    // readied is kNotReady instead.
    EXPECT_EQ(set.Walk(&record, 99), kBadArgument);
    ASSERT_EQ(set.GetCursor(&cursor), 0);
    EXPECT_EQ(set.Walk(&record, cursor), kNotReady);
    EXPECT_EQ(set.Ready(cursor), 0);
    EXPECT_EQ(set.ReleaseCursor(cursor), 0);
    // After release, the number is unknown again: walking or releasing it a second time is a bad
    // argument.
    EXPECT_EQ(set.Walk(&record, cursor), kBadArgument);
    EXPECT_EQ(set.ReleaseCursor(cursor), kBadArgument);
    uint32_t a = 0, b = 0;
    set.GetCursor(&a);
    set.GetCursor(&b);
    // Two live cursors from one set get different numbers.
    EXPECT_NE(a, b);
}

TEST_F(Sets, DepartmentsTaxSettingsAndEras)
{
    ClSetBumon departments;
    int32_t count = 0;
    EXPECT_EQ(departments.GetBmnCount(&count, 0), 0);
    // The fixture has two departments, and the count agrees with the number the walk returns.
    EXPECT_EQ(count, 2);
    auto all = WalkAll<ClSetBumon, StBUMONINFO>(departments);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].departmentClass, 1);
    EXPECT_EQ(all[1].incomeKind, 1);
    StBUMONINFO one{};
    EXPECT_EQ(departments.GetInfoByCode(1, &one), 0);
    EXPECT_EQ(std::string(one.name), "本部");
    // A department code that does not exist gives kEndOfData, not an error result.
    EXPECT_EQ(departments.GetInfoByCode(9, &one), kEndOfData);

    ClSetShohizei tax;
    StSHOHIZEIINFO settings;
    // With the 0xEE prefill, the zeros checked below prove that Get wrote ZeikomiKeiri and
    // reserved1 rather than leaving them alone.
    std::memset(&settings, 0xEE, sizeof settings);
    ASSERT_EQ(tax.Get(&settings), 0);
    EXPECT_EQ(settings.KazeiKubun, 2);
    EXPECT_EQ(settings.ZeikomiKeiri, 0);
    EXPECT_EQ(settings.reserved1, 0);
    EXPECT_EQ(tax.GetTaxRateCount(), 5);

    ClSetGengo eras;
    auto list = WalkAll<ClSetGengo, StGENGOINFO>(eras);
    ASSERT_EQ(list.size(), 5u);
    // Eras come back ordered by their first day. The fifth begins on 20190501.
    EXPECT_EQ(+list[0].firstDay, 18680101);
    EXPECT_EQ(+list[4].firstDay, 20190501);
    EXPECT_EQ(std::string(list[4].name), "令和");
    EXPECT_EQ(std::string(list[4].abbrev), "R");
    StGENGODATEINFO date{};
    date.date = 20240401;
    EXPECT_EQ(eras.GetGengo(3, &date), 0);
    // 2024 in the era starting 2019 is year 2024 - 2019 + 1 = 6.
    EXPECT_EQ(std::string(date.text), "令和6年4月1日");
    struct Boundary {
        int32_t date;
        std::string text;
    } boundaries[] = {{20190430, "平成31年4月30日"},
                      {20190501, "令和1年5月1日"},
                      {19890107, "昭和64年1月7日"},
                      {19890108, "平成1年1月8日"},
                      {18671231, ""}};
    for (const auto& boundary : boundaries) {
        SCOPED_TRACE(boundary.date);
        // The 'x' fill makes the empty-text case prove that GetGengo writes a terminator.
        std::memset(date.text, 'x', sizeof date.text);
        date.date = boundary.date;
        EXPECT_EQ(eras.GetGengo(3, &date), 0);
        EXPECT_EQ(std::string(date.text), boundary.text);
    }
}

TEST(SetsWithoutStore, AMissingOrDamagedStoreIsAFailure)
{
    // This test does not use the books fixture: the environment has no stores, so readying the
    // data-set cursor fails with kFailure.
    testsupport::LedgoraEnv env;
    layer::CloseLedgerStores();
    ClSetData set;
    uint32_t cursor = 0;
    set.GetDatCursor(&cursor);
    EXPECT_EQ(set.ReadyDat(cursor, 0), kFailure);
    StDATAINFO record{};
    EXPECT_EQ(set.WalkDat(&record, cursor), kNotReady);  // release after a failed walk still works
    EXPECT_EQ(set.ReleaseDatCursor(cursor), 0);
    EXPECT_EQ(set.GetSelectedInfo(), nullptr);

    // 8192 bytes of 0x01 do not form an SQLite file. GetSelectedNo and the era cursor both report
    // kFailure instead of letting an exception escape the test.
    testsupport::WriteFileBytes(env.data() / "mgmt.sqlite", std::string(8192, '\x01'));
    ClSysUser user;
    int32_t first = 0, second = 0;
    EXPECT_EQ(user.GetSelectedNo("ann", &first, &second), kFailure);
    ClSetGengo eras;
    eras.GetCursor(&cursor);
    EXPECT_EQ(eras.Ready(cursor), kFailure);
}

}  // namespace sets_test
