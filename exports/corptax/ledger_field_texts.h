// The texts of a ledger line's name and date fields as the file holds them,
// made once per distinct field: the names of a ledger's accounts and its
// dates repeat on line after line, so cleaning and escaping them again for
// every line would be most of the work of writing it.
//
// Keys: the field's 31 bytes whole, which determine its text; a field that
// differs only after its NUL is another key with the same text. Each kind
// keeps its keys in one flat table probed in turn (every line asks twice or
// more, so a lookup must cost little more than comparing the bytes).
// Limits: at most kMostFields texts of each kind are kept (the account master
// and the chosen months hold far fewer); past that the kind starts afresh,
// so memory stays flat whatever the books hold. A text answered stays valid
// until the next call.
#pragma once

#include <linkframework/xml_writer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corptax {

class LedgerFieldTexts {
public:
    using Field = char[31];
    static constexpr size_t kMostFields = 1 << 14;

    // The field cleaned as CleanedName cleans it, then escaped.
    const XmlEscapedText& CleanedName(const Field& field);
    // The field's text escaped, as stored.
    const XmlEscapedText& Stored(const Field& field);

private:
    using Key = std::array<char, sizeof(Field)>;
    struct Slot {
        Key key;
        uint32_t text;  // 1 + the text's index; 0 while the slot is free
    };
    // The table stays at most half full, so a probe soon meets a free slot.
    struct Kind {
        std::vector<Slot> slots;
        unsigned shift = 0;  // 64 - log2(slots.size())
        std::vector<XmlEscapedText> texts;
        // The field asked last and its slot's text, kept where it pays: the
        // lines of one ledger mostly repeat the date of the line before.
        Key lastKey{};
        uint32_t last = 0;
    };
    template <bool kRemember, typename Make>
    const XmlEscapedText& Find(Kind& kind, const Field& field, Make make);
    static void Remember(Kind& kind, const Slot& slot);
    static Slot& FreeSlotFor(Kind& kind, const char* field);
    static void Resize(Kind& kind, size_t slots);

    Kind cleanedNames_;
    Kind stored_;
    XmlEscapedText empty_;
};

}  // namespace corptax
