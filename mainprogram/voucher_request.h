// The voucher request another program sends the main frame (WM_COPYDATA 1):
// its text record, the entry task it asks for and the parameter block that
// task is opened with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <ledgerheart/sum_records.h>

#include "bank_feed_link.h"

inline constexpr uintptr_t kCopyDataVoucher = 1;
inline constexpr uintptr_t kCopyDataPage = 15;

struct VoucherRequest {
    int32_t voucherNo;
    int32_t origin;  // the program the voucher was entered in
};

// The two numbers of a request record: decimal digits from offset 10 and
// from offset 74, each ended by NUL, any other non-digit or the record's
// end. Nothing when the record ends before offset 75, or when a number does
// not fit an int32 (the request is then ignored rather than read as a
// wrapped or cut number).
std::optional<VoucherRequest> ParseVoucherRequest(const void* data, size_t size);

inline constexpr int32_t kTaskVoucherEntry = 177;
inline constexpr int32_t kTaskSimpleVoucherEntry = 178;
inline constexpr int32_t kTaskTotalsBatchEntry = 48;

// The entry task of group 1 for the voucher's first line: the full voucher
// entry when the user wants it (user-environment byte 389), the line's
// route is a voucher entry (3, 0x83) or the line is flagged for it;
// otherwise the simple entry; the journal-totals entry for its own routes
// (7, 0x87) in every case.
int32_t ChooseVoucherTask(const StSWKTINFO& line, bool userWantsFullVoucher);

#pragma pack(push, 1)
// The parameter block of task (1, 177), the transfer-voucher entry (28
// bytes, little-endian).
struct StVOUCHEROPENPARAM {
    int32_t voucherNo;   // 0
    int32_t entryDate;   // 4, the line's field at +16
    int32_t zero8;       // 8
    int32_t origin;      // 12
    int32_t originFlag;  // 16, 1 for origins 14 and 15
    int32_t zero20;      // 20
    int32_t zero24;      // 24
};
// The parameter block of task (1, 48), the journal-totals batch entry (8
// bytes): the voucher number and the account the line is booked to.
struct StTOTALSOPENPARAM {
    int32_t voucherNo;    // 0
    int32_t accountCode;  // 4
};
#pragma pack(pop)
static_assert(sizeof(StVOUCHEROPENPARAM) == 28);
static_assert(sizeof(StTOTALSOPENPARAM) == 8);

// Each kind's static block, zeroed and filled for the request; the result
// stays valid until the next request of the same kind. Null for any other
// task.
const void* FillVoucherBlock(int32_t task, const VoucherRequest& request, const StSWKTINFO& line);
