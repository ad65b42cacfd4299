// The remembered asset codes and the duplicate check.
#include "duplicate_codes.h"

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

}  // namespace

std::optional<size_t> DuplicateCodes::Order(std::string_view code) const
{
    if (code.size() <= kPackedLength) {
        auto found = shortCodes_.find(Packed(code));
        if (found != shortCodes_.end()) return found->second;
    } else {
        auto found = longCodes_.find(std::string(code));
        if (found != longCodes_.end()) return found->second;
    }
    return std::nullopt;
}

void DuplicateCodes::Remember(std::string_view code)
{
    if (code.size() <= kPackedLength)
        shortCodes_.emplace(Packed(code), remembered_);
    else
        longCodes_.emplace(std::string(code), remembered_);
    ++remembered_;
}

int DuplicateCodes::Check(std::string_view code)
{
    std::optional<size_t> whole = Order(code);
    std::optional<size_t> prefix =
        code.size() > kPrefixLength ? Order(code.substr(0, kPrefixLength)) : std::nullopt;
    if (!whole && !prefix) {
        Remember(code);
        return 0;
    }
    if (whole && prefix) return *whole < *prefix ? 1 : 2;
    return whole ? 1 : 2;
}

}  // namespace fixedasset
