// The ledger's name and date texts, each made once.
#include "ledger_field_texts.h"

#include <bit>
#include <cstring>

#include "out_put_xml.h"

namespace corptax {

namespace {

constexpr size_t kFirstSlots = 64;

// The 31 bytes as four words (the last two overlap by one byte).
struct Words {
    uint64_t w[4];
    explicit Words(const char* bytes)
    {
        std::memcpy(&w[0], bytes, 8);
        std::memcpy(&w[1], bytes + 8, 8);
        std::memcpy(&w[2], bytes + 16, 8);
        std::memcpy(&w[3], bytes + sizeof(LedgerFieldTexts::Field) - 8, 8);
    }
};

bool SameField(const char* a, const char* b)
{
    Words x(a), y(b);
    return ((x.w[0] ^ y.w[0]) | (x.w[1] ^ y.w[1]) | (x.w[2] ^ y.w[2]) | (x.w[3] ^ y.w[3])) == 0;
}

// The slot to start probing at: the top bits of a multiplicative hash,
// which every byte moves.
size_t Home(const char* field, unsigned shift)
{
    Words words(field);
    uint64_t hash = 0;
    for (uint64_t word : words.w) hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash >> shift);
}

}  // namespace

void LedgerFieldTexts::Resize(Kind& kind, size_t slots)
{
    // The texts are gone when the kind starts afresh: so are their keys.
    std::vector<Slot> old;
    if (!kind.texts.empty()) old.swap(kind.slots);
    kind.slots.assign(slots, Slot{});
    kind.shift = 64 - static_cast<unsigned>(std::countr_zero(slots));
    for (const Slot& slot : old)
        if (slot.text != 0) FreeSlotFor(kind, slot.key.data()) = slot;
}

LedgerFieldTexts::Slot& LedgerFieldTexts::FreeSlotFor(Kind& kind, const char* field)
{
    size_t mask = kind.slots.size() - 1;
    size_t i = Home(field, kind.shift);
    while (kind.slots[i].text != 0) i = (i + 1) & mask;
    return kind.slots[i];
}

void LedgerFieldTexts::Remember(Kind& kind, const Slot& slot)
{
    kind.lastKey = slot.key;
    kind.last = slot.text;
}

template <bool kRemember, typename Make>
const XmlEscapedText& LedgerFieldTexts::Find(Kind& kind, const Field& field, Make make)
{
    // Most lines have no sub-account names: empty fields skip the lookup.
    if (field[0] == '\0') return empty_;
    if (kRemember && kind.last != 0 && SameField(kind.lastKey.data(), field))
        return kind.texts[kind.last - 1];
    if (!kind.slots.empty()) {
        size_t mask = kind.slots.size() - 1;
        for (size_t i = Home(field, kind.shift);; i = (i + 1) & mask) {
            const Slot& slot = kind.slots[i];
            if (slot.text == 0) break;
            if (SameField(slot.key.data(), field)) {
                if (kRemember) Remember(kind, slot);
                return kind.texts[slot.text - 1];
            }
        }
    }
    if (kind.texts.size() >= kMostFields) {
        kind.texts.clear();
        kind.last = 0;
        Resize(kind, kFirstSlots);
    } else if (kind.slots.empty() || (kind.texts.size() + 1) * 2 > kind.slots.size()) {
        Resize(kind, kind.slots.empty() ? kFirstSlots : kind.slots.size() * 2);
    }
    Slot& slot = FreeSlotFor(kind, field);
    std::memcpy(slot.key.data(), field, slot.key.size());
    kind.texts.push_back(make());
    slot.text = static_cast<uint32_t>(kind.texts.size());
    if (kRemember) Remember(kind, slot);
    return kind.texts.back();
}

const XmlEscapedText& LedgerFieldTexts::CleanedName(const Field& field)
{
    // The counter account changes from line to line: remembering the last
    // name would cost more than it saves.
    return Find<false>(cleanedNames_, field,
                       [&field] { return XmlEscapedText(corptax::CleanedName(field)); });
}

const XmlEscapedText& LedgerFieldTexts::Stored(const Field& field)
{
    return Find<true>(stored_, field, [&field] { return XmlEscapedText(FieldText(field)); });
}

}  // namespace corptax
