// The remembered asset codes and the duplicate check.
#include "duplicate_codes.h"

#include <algorithm>

namespace fixedasset {

namespace {

// Up to 8 bytes of a code as one number: the bytes from the highest down,
// then zeros. Codes hold no NUL, so no two codes give the same number.
constexpr size_t kPackedLength = 8;

uint64_t Packed(std::string_view code)
{
    uint64_t number = 0;
    for (size_t i = 0; i < kPackedLength; ++i)
        number = number << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
    return number;
}

// Spreads the packed bytes over the whole number (the codes differ mostly in
// their last digits).
uint64_t Mixed(uint64_t number)
{
    number ^= number >> 33;
    number *= 0xff51afd7ed558ccdULL;
    number ^= number >> 33;
    number *= 0xc4ceb9fe1a85ec53ULL;
    return number ^ (number >> 33);
}

constexpr size_t kFirstSlots = 1024;

}  // namespace

size_t DuplicateCodes::SlotOf(uint64_t packed) const
{
    const size_t mask = shortCodes_.size() - 1;
    size_t slot = Mixed(packed) & mask;
    while (shortCodes_[slot].order != 0 && shortCodes_[slot].packed != packed) slot = (slot + 1) & mask;
    return slot;
}

void DuplicateCodes::Grow()
{
    Resize(shortCodes_.empty() ? kFirstSlots : shortCodes_.size() * 2);
}

void DuplicateCodes::Resize(size_t slots)
{
    std::vector<Slot> old(slots);
    old.swap(shortCodes_);
    for (const Slot& slot : old)
        if (slot.order != 0) shortCodes_[SlotOf(slot.packed)] = slot;
}

void DuplicateCodes::Reserve(size_t count)
{
    // Beyond what any register holds, the index grows as it goes.
    constexpr size_t kMostReserved = size_t{1} << 24;
    size_t slots = shortCodes_.empty() ? kFirstSlots : shortCodes_.size();
    while (slots < 2 * std::min(count, kMostReserved)) slots *= 2;
    if (slots > shortCodes_.size()) Resize(slots);
}

std::optional<size_t> DuplicateCodes::Order(std::string_view code) const
{
    if (code.size() <= kPackedLength) {
        if (shortCodes_.empty()) return std::nullopt;
        const Slot& slot = shortCodes_[SlotOf(Packed(code))];
        if (slot.order != 0) return slot.order - 1;
    } else {
        auto found = longCodes_.find(code);
        if (found != longCodes_.end()) return found->second;
    }
    return std::nullopt;
}

int DuplicateCodes::Check(std::string_view code)
{
    std::optional<size_t> prefix =
        code.size() > kPrefixLength ? Order(code.substr(0, kPrefixLength)) : std::nullopt;
    std::optional<size_t> whole;
    if (code.size() <= kPackedLength) {
        // One probe finds the code or the free slot it is remembered in; the
        // table grows first, so that slot stays where it was found.
        if ((shortCount_ + 1) * 2 > shortCodes_.size()) Grow();
        const uint64_t packed = Packed(code);
        Slot& slot = shortCodes_[SlotOf(packed)];
        if (slot.order != 0) {
            whole = slot.order - 1;
        } else if (!prefix) {
            slot = {packed, ++remembered_};
            ++shortCount_;
            return 0;
        }
    } else {
        auto found = longCodes_.find(code);
        if (found != longCodes_.end()) {
            whole = found->second;
        } else if (!prefix) {
            longCodes_.emplace(std::string(code), remembered_++);
            return 0;
        }
    }
    if (whole && prefix) return *whole < *prefix ? 1 : 2;
    return whole ? 1 : 2;
}

}  // namespace fixedasset
