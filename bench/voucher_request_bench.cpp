// Benchmark, not a test: the main frame's voucher request (WM_COPYDATA 1) on
// generated books, where every entry is its own voucher. Each request reads
// its record, makes and attaches a voucher rule as the frame does, counts
// and reads the voucher's lines (the voucher-number index), chooses the
// entry task and fills its block. Prints the time per request, spread over
// the whole journal, and the slowest.
//
//   bench-voucher-request [LINES [ACCOUNTS [SEED [REQUESTS]]]]   (default 1000000 1000 1 10000)
#include <ledgerheart/rule_denpyo.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>
#include <win32/memory.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench_support.h"
#include "voucher_request.h"

namespace {

// The record another program sends: the voucher number's digits at +10,
// the origin's at +74.
std::string Record(int64_t voucherNo)
{
    std::string record(80, '\0');
    std::string digits = std::to_string(voucherNo);
    record.replace(10, digits.size(), digits);
    record[74] = '1';
    return record;
}

// One request as the frame handles it, up to the block it would open the
// task with; false when the voucher was not found or its block is not its own.
bool Request(const std::string& record, const std::string& dataId)
{
    std::optional<VoucherRequest> parsed = ParseVoucherRequest(record.data(), record.size());
    if (!parsed) return false;
    auto rule = std::make_unique<ClRuleDenpyo>();
    rule->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
    rule->AttachOptLink(ClLinkMgr::GetOptLink());
    rule->SetCurDataID(dataId.data());
    uint32_t count = 0;
    if (rule->GetSwkCountInDen(parsed->voucherNo, &count) != 0 || count < 1) return false;
    StSWKTINFO* lines = nullptr;
    if (rule->GetSwkInDen(parsed->voucherNo, &lines) != 0 || !lines) return false;
    StSWKTINFO line = lines[0];
    CoTaskMemFree(lines);
    int32_t task = ChooseVoucherTask(line, false);
    const void* block = FillVoucherBlock(task, *parsed, line);
    int32_t first = 0;
    if (block) std::memcpy(&first, block, sizeof first);
    return block &&
           (task == kTaskSimpleVoucherEntry ? first == kJournalOpenKind : first == parsed->voucherNo);
}

}  // namespace

int main(int argc, char** argv)
{
    auto [lines, accounts, seed, requests] = bench::ReadLookupArguments(argc, argv);
    bench::GeneratedBooks books({lines, accounts, seed});
    const std::string& dataId = books.dataId();

    // Every entry of the generated books is its own voucher, numbered 1 to LINES.
    int64_t step = std::max<int64_t>(1, lines / std::max<int64_t>(requests, 1));
    bench::LookupTimer timer;
    for (int64_t voucherNo = 1; voucherNo <= lines && timer.count() < requests; voucherNo += step)
        timer.Time([&] { return Request(Record(voucherNo), dataId); });
    timer.Report("voucher requests", lines);
    return timer.wrong() == 0 ? 0 : 1;
}
