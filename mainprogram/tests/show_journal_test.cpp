// The bank-statement program's show-journal request: the journal row behind
// a bank detail (ITMT, then SWKT) opens the simple transfer-voucher entry
// (1, 178) with the journal-open block, message 10588 when the lookup fails,
// and nothing at all without the menu record or the user's right.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <noticedesk/msg_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/task_mgr.h>
#include <tablewarden/row_accessor_component.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/window_host.h>

#include "bank_feed_link.h"
#include "frame_with_books.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace show_journal_test {

namespace {

// The same sixteen bytes as the id of dataset 1 in kBooks, so lookups made with it reach those
// books; ReadsTheDetailAndTheJournalRowByTheirIds shows that an id of all zeros gets 5000 instead.
constexpr unsigned char kDataId[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                       0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

// Entry 2 (slip serial 41) has the journal's second and third lines; the
// bank detail 0a/0b/0c produced it. Entry 1's slip has no bank detail.
constexpr const char8_t* kBooks =
    u8R"(
user demo
session demo
select demo dataset=1
dataset 1 "本"
  id 00112233445566778899aabbccddeeff
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 1210 "預金" nature=0x80881010 side=debit
  account 4110 "会費" nature=0x40000000 side=credit
  entry 2024-04-05 serial=31
    1110 1000 / 4110 1000
  entry 2024-04-06 serial=41
    1210 600 / 4110 600
    1210 400 / 4110 400
  bank-detail 0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a 0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b 0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c entry=2
)";

// Fills the three ids with the bytes of the bank-detail line in kBooks (0a, 0b, 0c), so the
// default event names that detail; any other detail byte, such as 0x0d, names one that is not in
// ITMT.
StBANKFEEDEVENTDATA Event(unsigned char detail = 0x0c)
{
    StBANKFEEDEVENTDATA event{};
    std::memset(event.ownerId, 0x0a, 16);
    std::memset(event.passbookId, 0x0b, 16);
    std::memset(event.detailId, detail, 16);
    return event;
}

// Each case builds its books again in a new folder, so one case's extra lines or SQL never reach
// the next.
class ShowJournal : public frame_with_books::FrameWithBooks {
protected:
    // The books with extra lines, then a statement run on the built
    // management database (the rows a case takes away or changes).
    void Books(std::u8string_view extra, const char* change)
    {
        // Books returns void, so a failed ASSERT inside the build only leaves Books; callers wrap
        // it in ASSERT_NO_FATAL_FAILURE so that the test stops too.
        ASSERT_NO_FATAL_FAILURE(BuildInNewFolder(std::u8string(kBooks) + std::u8string(extra)));
        // An empty change skips the store. Otherwise the management file is opened in Existing
        // mode, which relies on the build above having made it.
        if (*change) {
            auto store = layer::store::Connection::Open(layer::store::ManagementFile(booksFolder_),
                                                        layer::store::OpenMode::Existing);
            store->Execute(change);
        }
        // Releases the data manager after any change, so the link's later lookups do not start
        // from what it held before.
        ClDataMgr::Release();
    }
};

TEST_F(ShowJournal, OpensTheEntryWithTheJournalRowOrZeroAndOnlyWithTheRight)
{
    // opens tells whether task (1, 178) appears at all. journalNo is the number expected at +60 of
    // the open block, 0 when the lookup failed. notFound tells whether one more message, 10588, is
    // shown.
    struct Case {
        const char* name;
        const char8_t* extra;
        const char* change;
        unsigned char detail;
        bool opens;
        int32_t journalNo;
        bool notFound;  // message 10588
    } cases[] = {
        {"detail found: its slip's first journal row", u8"", "", 0x0c, true, 2, false},
        {"detail not in ITMT", u8"", "", 0x0d, true, 0, true},
        {"slip without SWKT rows", u8"", "DELETE FROM SWKT", 0x0c, true, 0, true},
        {"detail with slip serial 0", u8"", "UPDATE ITMT SET ITMT_DENT_SerNo = 0", 0x0c, true, 0, true},
        {"the books list no menu record of (1, 178)", u8"menu 1 177 key=1177\n", "", 0x0c, false, 0, false},
        {"the user lacks the right", u8"rights demo 1177 1048\n", "", 0x0c, false, 0, false},
        {"the user has no rights at all", u8"rights demo\n", "", 0x0c, false, 0, false},
        {"a listed record whose key the user holds", u8"menu 1 178 key=7\nrights demo 7\n", "", 0x0c, true, 2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Books(c.extra, c.change));
        // Messages pile up across cases in the same host, so only those added after this count are
        // checked.
        size_t shown = host_.Messages().size();
        BankFeedLink link;
        StBANKFEEDEVENTDATA event = Event(c.detail);
        COPYDATASTRUCT request{kBankFeedShowJournal, sizeof event, &event};
        // Seeds a non-zero error record, so the check below proves the handler clears it rather
        // than never setting it.
        ClMsgMgr::SetLastError(-1, "test", 0);

        // The handler answers 0 in every one of these cases: when the entry opens, when the lookup
        // fails, and when the menu record or the right is missing.
        EXPECT_EQ(link.OnShowJournal(&request, kDataId), 0);
        EXPECT_EQ(layer::LastRecordedError().code, 0) << "the handler ends by clearing the record";
        auto messages = host_.Messages();
        ASSERT_EQ(messages.size(), shown + (c.notFound ? 1 : 0));
        if (c.notFound) {
            EXPECT_NE(messages.back().find("10588"), std::string::npos) << messages.back();
        }

        // Group 1, task 178 is the simple transfer-voucher entry. It opens only when the books
        // list its menu record and the user holds that record's key, or when the books list no
        // menu records at all.
        ClTask* task = ClTaskMgr::FindTask(1, 178, 0);
        ASSERT_EQ(task != nullptr, c.opens);
        if (!task) continue;
        // The task's parameter must be the link's one static block, so reading that block shows
        // exactly what the entry was given.
        ASSERT_EQ(task->GetParam(), &BankFeedLink::JournalOpenBlock());
        const auto* block = static_cast<const unsigned char*>(task->GetParam());
        int32_t kind, journalNo;
        // Kind at +0 and journal number at +60, as the layout test below pins them. For the detail
        // that is found, slip 41's first journal row is row 2.
        std::memcpy(&kind, block, 4);
        std::memcpy(&journalNo, block + 60, 4);
        EXPECT_EQ(kind, 181);
        EXPECT_EQ(journalNo, c.journalNo);
        // Closes the opened task, so the next case's FindTask cannot find a task left over from
        // this one.
        task->GetWnd()->DestroyWindow();
    }
}

TEST_F(ShowJournal, RequestsWithoutTheirDataAreRefusedAndOpenNothing)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8"", ""));
    BankFeedLink link;
    StBANKFEEDEVENTDATA event = Event();
    // One byte short of the whole event (the case calls it 55 bytes), so a handler that checks the
    // length must refuse it.
    COPYDATASTRUCT shortRequest{kBankFeedShowJournal, sizeof event - 1, &event};
    COPYDATASTRUCT noData{kBankFeedShowJournal, sizeof event, nullptr};
    COPYDATASTRUCT full{kBankFeedShowJournal, sizeof event, &event};
    struct Case {
        const char* name;
        const COPYDATASTRUCT* request;
        const unsigned char* dataId;
    } cases[] = {
        {"no request", nullptr, kDataId},
        {"no data", &noData, kDataId},
        {"55 bytes", &shortRequest, kDataId},
        {"no data id", &full, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each malformed request gets -1003 and leaves that code in the error record with the
        // source UtyPFEvent, unlike the valid requests above, whose record ends cleared.
        EXPECT_EQ(link.OnShowJournal(c.request, c.dataId), -1003);
        EXPECT_EQ(layer::LastRecordedError().code, -1003);
        EXPECT_EQ(layer::LastRecordedError().source, "UtyPFEvent");
    }
    // Refused requests show no message and open no task.
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_EQ(ClTaskMgr::FindTask(1, 178, 0), nullptr);
}

TEST_F(ShowJournal, ReadsTheDetailAndTheJournalRowByTheirIds)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8"", ""));
    BankFeedLink link;
    StBANKFEEDEVENTDATA event = Event();
    // ReadBankDetail takes the event's raw bytes as the id block. Event() fills its three ids with
    // the bytes 0a, 0b and 0c, the ids of the detail that produced entry 2.
    const auto* ids = reinterpret_cast<const unsigned char*>(&event);
    StITMT detail;
    // The detail that is found carries slip serial 41, which is entry 2's slip.
    ASSERT_EQ(link.ReadBankDetail(kDataId, ids, &detail), 0);
    EXPECT_EQ(int32_t{detail.slipSerial}, 41);
    unsigned char otherData[16] = {};
    EXPECT_EQ(link.ReadBankDetail(otherData, ids, &detail), 5000) << "the data id is one of the four";
    EXPECT_EQ(int32_t{detail.slipSerial}, 0) << "the record is zeroed";
    // A missing id block is refused with -1003, the same code as a malformed request.
    EXPECT_EQ(link.ReadBankDetail(kDataId, nullptr, &detail), -1003);

    StSWKT row;
    // Slip 41's first journal row is row 2, the journal number the open block carries in the first
    // case above.
    ASSERT_EQ(link.ReadJournalRow(kDataId, 41, &row), 0);
    EXPECT_EQ(int32_t{row.journalRowNo}, 2);
    EXPECT_EQ(link.ReadJournalRow(kDataId, 31, &row), 5000) << "entry 1's slip has no rows";
    // Slip serial 0 is refused outright with -1003, not looked up to get 5000, and the code is
    // recorded.
    EXPECT_EQ(link.ReadJournalRow(kDataId, 0, &row), -1003);
    EXPECT_EQ(layer::LastRecordedError().code, -1003);
}

// The frame hands request 14 to the link only from a window of the launched
// program's process: a window of any other process (here this one, with no
// program launched) opens nothing.
TEST_F(ShowJournal, TheFrameRefusesARequestFromAWindowNotOfTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8"", ""));
    layer::WindowRequest window;
    window.className = "Sender";
    HWND sender = layer::CreateLayerWindow(window, nullptr);
    ASSERT_TRUE(sender);
    StBANKFEEDEVENTDATA event = Event();
    COPYDATASTRUCT request{kBankFeedShowJournal, sizeof event, &event};
    // In WM_COPYDATA the wParam carries the sending window. Here it belongs to this test's own
    // process, so the frame must drop the request before it reaches the link.
    frame_->SendMessage(WM_COPYDATA, sender.value, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(ClTaskMgr::FindTask(1, 178, 0), nullptr);
    EXPECT_TRUE(host_.Messages().empty());
    DestroyWindow(sender);
}

// The block's layout: 282 bytes, kind at +0, entry date at +8, journal
// number at +60, origin flag at +68.
TEST(JournalOpenBlock, FieldsLieAtTheirOffsets)
{
    // Each field gets a distinct value, so a field placed at the wrong offset would read as a
    // different number.
    StJOURNALOPENPARAM block{};
    block.kind = 0x01020304;
    block.entryDate = 0x11121314;
    block.journalNo = 0x21222324;
    block.originFlag = 0x31323334;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    EXPECT_EQ(sizeof block, 282u);
    for (auto [offset, value] :
         {std::pair{0, 0x01020304}, {8, 0x11121314}, {60, 0x21222324}, {68, 0x31323334}}) {
        int32_t read;
        std::memcpy(&read, bytes + offset, 4);
        EXPECT_EQ(read, value) << "offset " << offset;
    }
    // The low byte 0x04 coming first confirms little-endian storage, which the four-byte memcpy
    // reads of the block rely on.
    EXPECT_EQ(bytes[0], 0x04) << "little-endian";
}

}  // namespace

}  // namespace show_journal_test
