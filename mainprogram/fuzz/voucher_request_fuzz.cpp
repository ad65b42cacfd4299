// The voucher request (WM_COPYDATA 1) with any bytes and any size: the whole
// input is the record, in a heap block of exactly its size, so a read past
// cbData is seen. A record shorter than 75 bytes, or whose digit run at +10
// or +74 stands for a number beyond int32, is ignored; an accepted request
// names the numbers spelt by the record's own digits there (leading zeros
// dropped, an empty run 0). The entry task chosen for a journal line made of
// the input's bytes gets a block whose voucher number is the request's.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "voucher_request.h"

using fuzzsupport::Check;

namespace {

constexpr size_t kShortest = 75;

// The digits from `offset` up to the first non-digit or the end.
std::string DigitsAt(const uint8_t* data, size_t size, size_t offset)
{
    std::string digits;
    for (size_t at = offset; at < size && data[at] >= '0' && data[at] <= '9'; ++at)
        digits += static_cast<char>(data[at]);
    return digits;
}

// The number the digits spell, as text, or nothing beyond int32; compared as
// text so that the check shares no arithmetic with the reader.
std::optional<std::string> Spelt(const std::string& digits)
{
    size_t first = digits.find_first_not_of('0');
    std::string number = first == std::string::npos ? "0" : digits.substr(first);
    if (number.size() > 10 || (number.size() == 10 && number > "2147483647")) return std::nullopt;
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> record(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(record.get(), data, size);
    std::optional<VoucherRequest> request = ParseVoucherRequest(size ? record.get() : nullptr, size);

    std::optional<std::string> voucher, origin;
    if (size >= kShortest) {
        voucher = Spelt(DigitsAt(data, size, 10));
        origin = Spelt(DigitsAt(data, size, 74));
    }
    Check(request.has_value() == (voucher && origin),
          "accepted exactly when long enough and both numbers fit");
    if (!request) return 0;
    Check(std::to_string(request->voucherNo) == *voucher, "voucher number made of the record's digits");
    Check(std::to_string(request->origin) == *origin, "origin made of the record's digits");

    StSWKTINFO line{};
    std::memcpy(&line, data, std::min(size, sizeof line));
    for (bool userWantsFull : {false, true}) {
        int32_t task = ChooseVoucherTask(line, userWantsFull);
        Check(task == kTaskVoucherEntry || task == kTaskSimpleVoucherEntry || task == kTaskTotalsBatchEntry,
              "one of the three entry tasks");
        const void* block = FillVoucherBlock(task, *request, line);
        Check(block != nullptr, "a block for each entry task");
        int32_t first;
        std::memcpy(&first, block, sizeof first);
        Check(first == (task == kTaskSimpleVoucherEntry ? kJournalOpenKind : request->voucherNo),
              "the block names the requested voucher");
    }
    return 0;
}
