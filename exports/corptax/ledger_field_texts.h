// The texts of a ledger line's name and date fields as the file holds them,
// made once per distinct field: the names of a ledger's accounts and its
// dates repeat on line after line, so cleaning and escaping them again for
// every line would be most of the work of writing it.
//
// Keys: the field's 31 bytes whole, which determine its text; a field that
// differs only after its NUL is another key with the same text.
// Limits: at most kMostFields texts of each kind are kept (the account master
// and the chosen months hold far fewer); past that the kind starts afresh,
// so memory stays flat whatever the books hold. A text answered stays valid
// until the next call.
#pragma once

#include <linkframework/xml_writer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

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
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    using Texts = std::unordered_map<Key, XmlEscapedText, KeyHash>;
    template <typename Make>
    const XmlEscapedText& Find(Texts& texts, const Field& field, Make make);

    Texts cleanedNames_;
    Texts stored_;
    XmlEscapedText empty_;
};

}  // namespace corptax
