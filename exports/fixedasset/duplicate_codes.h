// The asset codes already written, for the duplicate check of the rows.
//
// Check(code): 1 when the code itself was remembered, 2 when it is longer
// than 6 bytes and its first 6 bytes were remembered; where both were, the
// one remembered first decides. Otherwise the code is remembered and the
// answer is 0. So a breakdown code made of an asset code and two more
// characters gives 2 after that asset's code, while the asset code after
// such a breakdown code gives 0.
// Cost: an index of the codes, so each check takes constant time however
// many codes there are (the rows of a large register would otherwise compare
// each code with every earlier one). The codes the rows make (6 or 8 bytes)
// are kept as one 64-bit number each in one open-addressed table (no
// allocation per code), longer ones as texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fixedasset {

class DuplicateCodes {
public:
    int Check(std::string_view code);
    // Makes room for `count` short codes at once (a register's assets), so
    // the index need not grow step by step.
    void Reserve(size_t count);
    size_t size() const { return remembered_; }

private:
    static constexpr size_t kPrefixLength = 6;

    // When the code was remembered, if it was.
    std::optional<size_t> Order(std::string_view code) const;

    // One slot of the table of short codes: `order` is when the code was
    // remembered plus one, 0 in a free slot.
    struct Slot {
        uint64_t packed = 0;
        size_t order = 0;
    };
    // The slot that holds `packed` or the free slot where it belongs.
    size_t SlotOf(uint64_t packed) const;
    void Grow();
    // Rebuilds the table with `slots` slots (a power of two, at least twice
    // the codes it holds).
    void Resize(size_t slots);

    size_t remembered_ = 0;
    size_t shortCount_ = 0;
    std::vector<Slot> shortCodes_;  // a power of two long, at most half full
    // Looked up by the code's bytes as they are, without a copy of them.
    struct LongCodeHash {
        using is_transparent = void;
        size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
    };
    std::unordered_map<std::string, size_t, LongCodeHash, std::equal_to<>> longCodes_;
};

}  // namespace fixedasset
