// Ledger lines as guessed items' zigzagged differences in counted bytes.
#include "packed_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

namespace {

// Items are copied as whole words, and a count keeps a value's first bytes. That holds only when
// those bytes are its low ones.
static_assert(std::endian::native == std::endian::little, "an item's low bytes are its first");

// The head holds fourteen 4-bit counts in bits 0 to 55 and the description's length in the top
// byte.
constexpr size_t kHead = 8;
// The most a head can announce, counts past the items' widths included.
constexpr size_t kLargestBody = kPackedItems * 8 + sizeof(LineRow::description) - 1;
constexpr unsigned kDescriptionShift = 56;

// Example: a difference of -1 (all ones) becomes 1, +1 becomes 2, and -2 becomes 3. Small values
// of either sign come out small.
uint64_t Zigzag(uint64_t difference)
{
    return (difference << 1) ^ (0 - (difference >> 63));
}

// The inverse of Zigzag: 3 gives 1 xor all-ones, which is -2.
uint64_t Unzigzag(uint64_t value)
{
    return (value >> 1) ^ (0 - (value & 1));
}

// A 32-bit difference zigzags within 32 bits: it fits four bytes.
uint64_t Zigzag32(uint32_t difference)
{
    // Worked in 32 bits, so a date one less than the base (0xFFFFFFFF) zigzags to 1, not to a
    // 64-bit value needing eight bytes.
    return static_cast<uint32_t>((difference << 1) ^ (0 - (difference >> 31)));
}

uint32_t Unzigzag32(uint64_t value)
{
    // Only the low 32 bits can be set by Zigzag32.
    auto word = static_cast<uint32_t>(value);
    return (word >> 1) ^ (0 - (word & 1));
}

// The side sits in byte 0 and the five one-byte fields in bytes 1 to 5. XOR with the previous word
// is zero when none changed. Example: only the shape going from 1 to 2 gives 3 << 32, which is
// five bytes.
uint64_t OneByteItems(const LineRow& line, uint8_t side)
{
    return uint64_t{side} | uint64_t{line.debitCategory} << 8 | uint64_t{line.creditCategory} << 16 |
           uint64_t{line.fullVoucher} << 24 | uint64_t{line.shape} << 32 | uint64_t{line.entryKind} << 40;
}

// Each item is stored as a whole word; the next one overwrites the bytes
// past its count.
class ItemWriter {
public:
    explicit ItemWriter(uint8_t* at) : at_(at) {}
    void Put(uint64_t value)
    {
        // The count is the bytes needed to hold the value: 0 takes none, 255 one, 256 two, at most
        // eight, so it fits a nibble.
        auto bytes = static_cast<unsigned>(std::bit_width(value) + 7) / 8;
        // All eight bytes are written even when fewer count, so the buffer needs a word of room
        // past every item's start.
        std::memcpy(at_, &value, sizeof value);
        at_ += bytes;
        // The shift moves four bits per item; the 14 items end at bit 56, below the description's
        // length.
        head_ |= uint64_t{bytes} << shift_;
        shift_ += 4;
    }
    uint8_t* at() const { return at_; }
    uint64_t head() const { return head_; }

private:
    uint8_t* at_;
    uint64_t head_ = 0;
    unsigned shift_ = 0;
};

class ItemReader {
public:
    ItemReader(const uint8_t* at, uint64_t head) : at_(at), head_(head) {}
    uint64_t Take()
    {
        // kMask[n] keeps the low n bytes of a word; kMask[0] gives zero for an item stored in no
        // bytes.
        static constexpr uint64_t kMask[9] = {0,           0xff,         0xffff,         0xffffff,
                                              0xffffffff,  0xffffffffff, 0xffffffffffff, 0xffffffffffffff,
                                              ~uint64_t{0}};
        // The low nibble is this item's count; shifting the head brings the next item's nibble
        // down.
        auto bytes = static_cast<unsigned>(head_ & 15);
        head_ >>= 4;
        uint64_t value;
        // A whole word is read, which may run into the next items' bytes; the mask drops them.
        std::memcpy(&value, at_, sizeof value);
        at_ += bytes;
        return value & kMask[bytes];
    }
    const uint8_t* at() const { return at_; }

private:
    const uint8_t* at_;
    uint64_t head_;
};

[[noreturn]] void Corrupt()
{
    throw StoreError("ledger pass: a line in the temporary file is cut short");
}

// The bytes of the line the head announces after the head; throws when an
// item's count is more than a word or the description longer than a line's.
size_t BodyBytes(uint64_t head)
{
    // The length must leave room for the terminating zero that UnpackLine writes.
    size_t bytes = head >> kDescriptionShift;
    if (bytes > sizeof(LineRow::description) - 1) Corrupt();
    for (size_t i = 0; i < kPackedItems; ++i) {
        auto count = static_cast<size_t>(head >> (4 * i) & 15);
        // Put never writes a count over 8, and a larger one would index past kMask.
        if (count > 8) Corrupt();
        bytes += count;
    }
    return bytes;
}

}  // namespace

size_t PackLine(const LineRow& line, uint8_t side, PackBase* base, uint8_t* out)
{
    // The entry step is computed unsigned so wrapping is defined. It also serves as the guess for
    // how far the serial and voucher number moved.
    auto entryStep = static_cast<uint32_t>(line.entryNo) - base->entryNo;
    ItemWriter items(out + kHead);
    items.Put(Zigzag32(static_cast<uint32_t>(line.date) - base->date));
    items.Put(Zigzag32(entryStep));
    items.Put(Zigzag32(static_cast<uint32_t>(line.lineNo) - base->lineNo));
    // Example: base serial 100 and entry 10, line serial 102 and entry 12. The step is 2 and the
    // residue 102-100-2 is 0, which takes no bytes.
    items.Put(Zigzag32(static_cast<uint32_t>(line.serial) - base->serial - entryStep));
    items.Put(Zigzag32(static_cast<uint32_t>(line.voucherNo) - base->voucherNo - entryStep));
    items.Put(Zigzag32(static_cast<uint32_t>(line.debitCode) - base->debitCode));
    items.Put(Zigzag32(static_cast<uint32_t>(line.creditCode) - base->creditCode));
    items.Put(Zigzag32(static_cast<uint32_t>(line.debitDept) - base->debitDept));
    items.Put(Zigzag32(static_cast<uint32_t>(line.creditDept) - base->creditDept));
    // The amounts are worked as unsigned so their differences wrap rather than overflow.
    auto debitAmount = static_cast<uint64_t>(line.debitAmount);
    auto debitTax = static_cast<uint64_t>(line.debitTax);
    auto creditTax = static_cast<uint64_t>(line.creditTax);
    items.Put(Zigzag(debitAmount));
    items.Put(Zigzag(debitTax));
    items.Put(Zigzag(creditTax));
    // The credit amount is guessed as debit amount plus debit tax minus credit tax. Example: 1000,
    // 100 and 0 with a credit of 1100 leave 0.
    items.Put(Zigzag(static_cast<uint64_t>(line.creditAmount) - (debitAmount + debitTax - creditTax)));
    uint64_t bytes = OneByteItems(line, side);
    items.Put(bytes ^ base->bytes);

    // The length is clamped to the field less its terminator, and trailing zero bytes are dropped;
    // zeros before the last non-zero byte are kept.
    size_t length = std::min<size_t>(line.descriptionLength, sizeof line.description - 1);
    while (length > 0 && line.description[length - 1] == 0) --length;
    uint64_t head = items.head() | uint64_t{length} << kDescriptionShift;
    std::memcpy(out, &head, sizeof head);
    // The description overwrites the spare bytes that the last Put wrote past its count.
    std::memcpy(items.at(), line.description, length);

    // The base becomes this line only after it is packed. UnpackLine advances its own base item by
    // item, so lines must be unpacked in the order they were packed, from a base that also started
    // at zeros.
    base->date = static_cast<uint32_t>(line.date);
    base->entryNo = static_cast<uint32_t>(line.entryNo);
    base->lineNo = static_cast<uint32_t>(line.lineNo);
    base->serial = static_cast<uint32_t>(line.serial);
    base->voucherNo = static_cast<uint32_t>(line.voucherNo);
    base->debitCode = static_cast<uint32_t>(line.debitCode);
    base->creditCode = static_cast<uint32_t>(line.creditCode);
    base->debitDept = static_cast<uint32_t>(line.debitDept);
    base->creditDept = static_cast<uint32_t>(line.creditDept);
    base->bytes = bytes;
    // The head, the items' counted bytes and the description; the word-sized writes may have
    // touched up to eight bytes past this.
    return static_cast<size_t>(items.at() + length - out);
}

const uint8_t* UnpackLine(const uint8_t* in, const uint8_t* end, PackBase* base, LineRow* line, uint8_t* side)
{
    // Without a whole head, no counts can be read.
    if (end - in < static_cast<ptrdiff_t>(kHead)) Corrupt();
    uint64_t head;
    std::memcpy(&head, in, sizeof head);
    size_t body = BodyBytes(head);
    // The announced body must lie wholly before `end`.
    if (static_cast<size_t>(end - in) - kHead < body) Corrupt();
    // Items are read as whole words: a line that ends the bytes is read from
    // a copy with room after it.
    uint8_t copy[kLargestBody + 8];
    const uint8_t* at = in + kHead;
    // When fewer than eight bytes follow the body, the last Take could read past `end`. The body
    // is then read from a zero-padded copy, so reads stay in bounds and the mask gives the same
    // values.
    if (static_cast<size_t>(end - at) < body + 8) {
        std::memset(copy, 0, sizeof copy);
        std::memcpy(copy, at, body);
        at = copy;
    }
    ItemReader items(at, head);
    // The items are taken in the order PackLine put them; the unsigned additions wrap back to the
    // packed values.
    base->date += Unzigzag32(items.Take());
    uint32_t entryStep = Unzigzag32(items.Take());
    base->entryNo += entryStep;
    base->lineNo += Unzigzag32(items.Take());
    base->serial += Unzigzag32(items.Take()) + entryStep;
    base->voucherNo += Unzigzag32(items.Take()) + entryStep;
    base->debitCode += Unzigzag32(items.Take());
    base->creditCode += Unzigzag32(items.Take());
    base->debitDept += Unzigzag32(items.Take());
    base->creditDept += Unzigzag32(items.Take());
    uint64_t debitAmount = Unzigzag(items.Take());
    uint64_t debitTax = Unzigzag(items.Take());
    uint64_t creditTax = Unzigzag(items.Take());
    // The same guess is rebuilt from the amounts just decoded, so the residue restores the credit
    // amount exactly.
    uint64_t creditAmount = Unzigzag(items.Take()) + (debitAmount + debitTax - creditTax);
    // XOR flips back the bits that changed since the previous line.
    base->bytes ^= items.Take();
    size_t length = head >> kDescriptionShift;
    // The description follows all 14 items. BodyBytes kept its length below the field's size, so
    // the terminator fits.
    std::memcpy(line->description, items.at(), length);
    line->description[length] = 0;
    line->descriptionLength = static_cast<uint8_t>(length);

    line->date = static_cast<int32_t>(base->date);
    line->entryNo = static_cast<int32_t>(base->entryNo);
    line->lineNo = static_cast<int32_t>(base->lineNo);
    line->serial = static_cast<int32_t>(base->serial);
    line->voucherNo = static_cast<int32_t>(base->voucherNo);
    line->debitCode = static_cast<int32_t>(base->debitCode);
    line->creditCode = static_cast<int32_t>(base->creditCode);
    line->debitDept = static_cast<int32_t>(base->debitDept);
    line->creditDept = static_cast<int32_t>(base->creditDept);
    line->debitAmount = static_cast<int64_t>(debitAmount);
    line->debitTax = static_cast<int64_t>(debitTax);
    line->creditAmount = static_cast<int64_t>(creditAmount);
    line->creditTax = static_cast<int64_t>(creditTax);
    uint64_t bytes = base->bytes;
    *side = static_cast<uint8_t>(bytes);
    line->debitCategory = static_cast<uint8_t>(bytes >> 8);
    line->creditCategory = static_cast<uint8_t>(bytes >> 16);
    line->fullVoucher = static_cast<uint8_t>(bytes >> 24);
    line->shape = static_cast<uint8_t>(bytes >> 32);
    line->entryKind = static_cast<uint8_t>(bytes >> 40);
    // The next line starts right after this one's description.
    return in + kHead + body;
}

}  // namespace ledgerheart::detail
