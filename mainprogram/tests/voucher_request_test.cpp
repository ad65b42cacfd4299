// The voucher request (WM_COPYDATA 1): its record, the entry task the
// voucher's first line asks for, the three parameter blocks, and the frame
// opening the task from the books given the user's rights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <noticedesk/msg_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/task_mgr.h>
#include <tablewarden/row_accessor_component.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/error.h>

#include "frame_with_books.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"
#include "voucher_request.h"

namespace voucher_request_test {

namespace {

// A request record of `size` bytes (spaces) with `voucher` written at
// offset 10 and `origin` at offset 74, each as far as the record reaches.
std::string VoucherRecord(const std::string& voucher, const std::string& origin, size_t size = 80)
{
    // The record is first made long enough to hold the whole origin and only then cut to size, so
    // a short size truncates the origin. Size 76 keeps "15" as its last two bytes; size 74 drops
    // it.
    std::string record(std::max<size_t>(size, 74 + origin.size()), ' ');
    // A voucher of 64 characters fills offsets 10 to 73 and so runs right up to the origin.
    record.replace(10, voucher.size(), voucher);
    record.replace(74, origin.size(), origin);
    record.resize(size);
    return record;
}

int32_t IntAt(const void* block, size_t offset)
{
    int32_t value;
    // memcpy reads the four bytes whatever their alignment, in the machine's byte order.
    std::memcpy(&value, static_cast<const unsigned char*>(block) + offset, 4);
    return value;
}

TEST(VoucherRequestRecord, ReadsBothDigitRunsAndIgnoresWhatItCannotRead)
{
    struct Case {
        const char* name;
        std::string record;
        bool read;
        int32_t voucherNo, origin;
    } cases[] = {
        {"both numbers, ended by spaces", VoucherRecord("123", "14"), true, 123, 14},
        {"ended by NUL",
         VoucherRecord(std::string("45\0"
                                   "9",
                                   4),
                       std::string("7\0"
                                   "1",
                                   3)),
         true, 45, 7},
        {"origin running to the record's end", VoucherRecord("9", "15", 76), true, 9, 15},
        {"no digits: zero", VoucherRecord("x1", "-3"), true, 0, 0},
        {"the largest int32", VoucherRecord("2147483647", "0"), true, 2147483647, 0},
        {"exactly 75 bytes", VoucherRecord("8", "3", 75), true, 8, 3},
        {"74 bytes: too short", VoucherRecord("8", "3", 74), false, 0, 0},
        {"voucher beyond int32", VoucherRecord("2147483648", "1"), false, 0, 0},
        {"origin beyond int32", VoucherRecord("1", "99999999999999999999", 100), false, 0, 0},
        {"voucher digits running into the origin", VoucherRecord(std::string(64, '1'), "1"), false, 0, 0},
    };
    // Cases that cannot be read must give no value at all; the rest are checked field by field. A
    // run stops at the first non-digit: a NUL after 45 ends that run, and "x1" and "-3" read as 0.
    // Sixty-four ones followed by the origin's 1 form one run of 65 digits, which overflows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<VoucherRequest> parsed = ParseVoucherRequest(c.record.data(), c.record.size());
        ASSERT_EQ(parsed.has_value(), c.read);
        if (!parsed) continue;
        EXPECT_EQ(parsed->voucherNo, c.voucherNo);
        EXPECT_EQ(parsed->origin, c.origin);
    }
    // Null data is refused whatever size is given.
    EXPECT_FALSE(ParseVoucherRequest(nullptr, 100));
}

TEST(VoucherRequestRecord, NeverReadsPastTheGivenSize)
{
    // Digits fill the heap block to its end: reading on would be caught by
    // the address sanitizer.
    std::vector<char> record(75, '5');
    // From offset 10 every byte is a 5, so the run overflows after ten digits, before it reaches
    // the end.
    std::optional<VoucherRequest> parsed = ParseVoucherRequest(record.data(), record.size());
    EXPECT_FALSE(parsed) << "ten digits 5555555555 exceed int32";
    // Blanking offsets 10 to 73 and writing 12 leaves the origin as the single 5 in the last byte,
    // so a run read up to the record's end gives 5.
    std::memset(record.data() + 10, ' ', 64);
    std::memcpy(record.data() + 10, "12", 2);
    parsed = ParseVoucherRequest(record.data(), record.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->origin, 5);
}

TEST(VoucherRequestTask, FirstLineAndUserSettingChooseTheEntry)
{
    struct Case {
        uint8_t kind, fullVoucher;
        bool userWantsFull;
        int32_t task;
    } cases[] = {
        {0, 0, false, 178}, {0, 0, true, 177},
        {3, 0, false, 177}, {0x83, 0, false, 177},
        {0, 1, false, 177}, {0, 2, false, 178},
        {7, 0, false, 48},  {0x87, 0, true, 48},
        {7, 1, true, 48},   {0x03 | 0x40, 0, false, 178},
    };
    // The totals kinds 7 and 0x87 win over everything. Otherwise the user's setting, kinds 3 and
    // 0x83, or flag 1 give 177. All else gives 178, flag 2 and kind 0x43 included.
    for (const Case& c : cases) {
        StSWKTINFO line{};
        line.entryKind = c.kind;
        line.fullVoucher = c.fullVoucher;
        EXPECT_EQ(ChooseVoucherTask(line, c.userWantsFull), c.task)
            << "kind " << int(c.kind) << " flag " << int(c.fullVoucher) << " user " << c.userWantsFull;
    }
}

TEST(VoucherRequestBlocks, EachTaskGetsItsBytes)
{
    StSWKTINFO line{};
    line.serial = 4711;
    line.date = 20240506;
    line.debitCode = 1110;
    line.creditCode = 4110;
    line.creditAmount = 0;

    // Task 177's block holds the voucher number, the date, a zero, the origin and the origin flag
    // at +0 to +16, with the rest zero.
    const void* voucher = FillVoucherBlock(177, VoucherRequest{321, 15}, line);
    const int32_t expected177[] = {321, 20240506, 0, 15, 1, 0, 0};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(IntAt(voucher, i * 4), expected177[i]) << "+" << i * 4;
    // Origins 14 and 15 set the flag at +16; origin 13 does not.
    EXPECT_EQ(IntAt(FillVoucherBlock(177, VoucherRequest{321, 13}, line), 16), 0) << "origin 13: no flag";
    EXPECT_EQ(IntAt(FillVoucherBlock(177, VoucherRequest{321, 14}, line), 16), 1);

    // The credit account only with a credit amount.
    const void* totals = FillVoucherBlock(48, VoucherRequest{322, 0}, line);
    EXPECT_EQ(IntAt(totals, 0), 322);
    EXPECT_EQ(IntAt(totals, 4), 1110);
    line.creditAmount = 1;
    EXPECT_EQ(IntAt(FillVoucherBlock(48, VoucherRequest{322, 0}, line), 4), 4110);
    // A zero credit code falls back to the debit code even when there is a credit amount.
    line.creditCode = 0;
    EXPECT_EQ(IntAt(FillVoucherBlock(48, VoucherRequest{322, 0}, line), 4), 1110);

    const auto* simple =
        static_cast<const unsigned char*>(FillVoucherBlock(178, VoucherRequest{323, 14}, line));
    // The whole 282-byte block is compared, so every byte outside the kind at +0, the date at +8,
    // the serial at +60 and the flag at +68 must be zero.
    std::vector<unsigned char> expected178(282, 0);
    const int32_t fields[][2] = {{0, 181}, {8, 20240506}, {60, 4711}, {68, 1}};
    for (const auto& field : fields) std::memcpy(expected178.data() + field[0], &field[1], 4);
    EXPECT_EQ(std::vector<unsigned char>(simple, simple + 282), expected178);

    // A task other than 177, 48 and 178 gets no block.
    EXPECT_EQ(FillVoucherBlock(24, VoucherRequest{1, 1}, line), nullptr);
}

// Voucher 50: two lines of a full voucher entry (kind 3); voucher 60 a
// plain entry (the books' third line); voucher 70 a totals entry whose
// first line has no credit. Codes are stored with four sub-account digits.
constexpr const char8_t* kVoucherFrameBooks =
    u8R"(
user demo
session demo
select demo dataset=1
dataset 1 "本"
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 4110 "会費" nature=0x40000000 side=credit
  entry 2024-04-05 voucher=50 kind=3
    1110 1000 / 4110 1000
    1110 500 / 4110 500
  entry 2024-04-06 voucher=60
    1110 600 / 4110 600
  entry 2024-04-07 voucher=70 kind=7
    1110 700 / -
    - / 4110 700
)";

class VoucherFrame : public frame_with_books::FrameWithBooks {
protected:
    void Books(std::u8string_view extra)
    {
        // The case's extra lines are appended to the shared books before they are built in a fresh
        // folder.
        ASSERT_NO_FATAL_FAILURE(BuildInNewFolder(std::u8string(kVoucherFrameBooks) + std::u8string(extra)));
        // ClDataMgr is released after the build and before the frame handles the next request.
        ClDataMgr::Release();
    }

    void Send(const std::string& record)
    {
        COPYDATASTRUCT request{kCopyDataVoucher, static_cast<DWORD>(record.size()),
                               const_cast<char*>(record.data())};
        // SendMessage returns only after the frame has handled the request, so any task it opens
        // already exists when it returns.
        frame_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request));
    }
};

TEST_F(VoucherFrame, OpensTheEntryOfTheVouchersFirstLineGivenTheRight)
{
    // secondField is the int at +4 for tasks 177 and 48 and the int at +60 for task 178. Here that
    // is the date 2024-04-05 as 20240405, the third line's serial 3, and debit account 1110 as
    // 11100000, since voucher 70's first line has no credit.
    struct Case {
        const char* name;
        const char8_t* rights;
        const char* voucher;
        int32_t task;  // 0: nothing opens
        int32_t secondField;
    } cases[] = {
        {"voucher entry route: (1, 177) with the date", u8"", "50", 177, 20240405},
        {"plain entry: (1, 178) with the line's serial at +60", u8"", "60", 178, 3},
        {"totals route: (1, 48) with the debit account", u8"", "70", 48, 11100000},
        {"a voucher without lines opens nothing", u8"", "99", 0, 0},
        {"the user lacks the right to (1, 177)", u8"rights demo 1178 1048\n", "50", 0, 0},
        {"a second key the user lacks", u8"menu 1 178 key=7 key2=8\nrights demo 7\n", "60", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Books(c.rights));
        // Last error is set to 77 beforehand so the check below shows that a voucher with no lines
        // sets it to 0.
        SetLastError(77);
        Send(VoucherRecord(c.voucher, "14"));
        // All three tasks are checked in every case so that only the expected one is open. Each
        // opened window is destroyed so the next case starts with none.
        for (int32_t task : {177, 178, 48}) {
            ClTask* opened = ClTaskMgr::FindTask(1, task, 0);
            ASSERT_EQ(opened != nullptr, task == c.task) << "task " << task;
            if (!opened) continue;
            const void* block = opened->GetParam();
            ASSERT_NE(block, nullptr);
            if (task == 178) {
                EXPECT_EQ(IntAt(block, 0), 181);
                EXPECT_EQ(IntAt(block, 60), c.secondField);
                EXPECT_EQ(IntAt(block, 68), 1);
            } else {
                // For tasks 177 and 48 the voucher number sits at +0.
                EXPECT_EQ(IntAt(block, 0), std::stoi(c.voucher));
                EXPECT_EQ(IntAt(block, 4), c.secondField);
            }
            opened->GetWnd()->DestroyWindow();
        }
        if (std::string(c.voucher) == "99") {
            EXPECT_EQ(GetLastError(), 0u) << "an empty voucher clears";
        }
    }
}

TEST_F(VoucherFrame, ADisabledFrameOrAShortRecordOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Books(u8""));
    frame_->EnableWindow(FALSE);
    Send(VoucherRecord("50", "1"));
    EXPECT_EQ(ClTaskMgr::FindTask(1, 177, 0), nullptr);
    frame_->EnableWindow(TRUE);
    // A 74-byte record is one byte short of the shortest record accepted.
    Send(VoucherRecord("50", "1", 74));
    EXPECT_EQ(ClTaskMgr::FindTask(1, 177, 0), nullptr);
    // The same record opens task 177 once the frame is enabled, which shows that only the frame
    // state and the record length refused it before.
    Send(VoucherRecord("50", "1"));
    ClTask* opened = ClTaskMgr::FindTask(1, 177, 0);
    ASSERT_NE(opened, nullptr);
    opened->GetWnd()->DestroyWindow();
}

}  // namespace

}  // namespace voucher_request_test
