// The ledger's name and date texts, each made once.
#include "ledger_field_texts.h"

#include <cstring>

#include "out_put_xml.h"

namespace corptax {

size_t LedgerFieldTexts::KeyHash::operator()(const Key& key) const
{
    // Four words cover the 31 bytes (the last two overlap by one byte).
    uint64_t words[4];
    std::memcpy(&words[0], key.data(), 8);
    std::memcpy(&words[1], key.data() + 8, 8);
    std::memcpy(&words[2], key.data() + 16, 8);
    std::memcpy(&words[3], key.data() + key.size() - 8, 8);
    uint64_t hash = 0;
    for (uint64_t word : words) hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash ^ (hash >> 29));
}

template <typename Make>
const XmlEscapedText& LedgerFieldTexts::Find(Texts& texts, const Field& field, Make make)
{
    // Most lines have no sub-account names: empty fields skip the lookup.
    if (field[0] == '\0') return empty_;
    Key key;
    std::memcpy(key.data(), field, key.size());
    if (auto found = texts.find(key); found != texts.end()) return found->second;
    if (texts.size() >= kMostFields) texts.clear();
    return texts.emplace(key, make()).first->second;
}

const XmlEscapedText& LedgerFieldTexts::CleanedName(const Field& field)
{
    return Find(cleanedNames_, field, [&field] { return XmlEscapedText(corptax::CleanedName(field)); });
}

const XmlEscapedText& LedgerFieldTexts::Stored(const Field& field)
{
    return Find(stored_, field, [&field] { return XmlEscapedText(FieldText(field)); });
}

}  // namespace corptax
