// The remembered asset codes and the duplicate check.
#include "duplicate_codes.h"

namespace fixedasset {

int DuplicateCodes::Check(std::string_view code)
{
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::string key(code);
    auto whole = order_.find(key);
    size_t wholeAt = whole != order_.end() ? whole->second : kNone;
    size_t prefixAt = kNone;
    if (code.size() > kPrefixLength) {
        auto prefix = order_.find(key.substr(0, kPrefixLength));
        if (prefix != order_.end()) prefixAt = prefix->second;
    }
    if (wholeAt == kNone && prefixAt == kNone) {
        order_.emplace(std::move(key), order_.size());
        return 0;
    }
    return wholeAt < prefixAt ? 1 : 2;
}

}  // namespace fixedasset
