// The DATA section of the consumption-tax file as one table: its 37 groups
// in file order, the 1,193 amount items of each in order, and for every
// item where each road takes its amount from and when it carries it.
//
// Road A writes from the totals of the journal (the rate records by block
// and rate position, the business-type records); road B from the saved
// return (amounts at byte offsets of the saved record). An item that does
// not carry its amount, or whose whole yen are 0, is written empty. The
// refund-statement groups KANPUH and KANPUK follow the table in the file;
// their writers are refund_sections.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace consumptiontax {

// Where road A takes an item's amount.
enum class SumSource : uint8_t {
    None,
    // `field` of the rate record of the group's rate position in `block`.
    RateField,
    // `field` of the business-type record of the rate position and `category`.
    BusinessField,
    // The block-0 rate field `remainderField` less the six business-type
    // fields `field` of categories 1 to 6, unrounded; rounded once.
    Remainder,
    // Purchases without a qualified invoice taken as they are: the tax of
    // blocks 1 and 2 at `field`, each rounded, added.
    KanbenTax,
    // The same for the amount with tax: the amount without tax at `field`
    // and the tax behind it, of both blocks, each rounded, added.
    KanbenTotal,
};

// When road A's item carries its amount.
enum class SumRule : uint8_t {
    Never,
    Always,
    SalesAccumulated,     // the sales method is 積み上げ
    SalesBack,            // the sales method is 割り戻し
    PurchaseAccumulated,  // the purchase method in effect is 積み上げ
    PurchaseBack,         // the purchase method in effect is 割り戻し
};

// Where road B takes an item's amount.
enum class SavedSource : uint8_t {
    None,
    Field,         // the amount at `saved`
    FieldTimes20,  // the amount at `saved` x 20 (securities)
    // Tax of the 80 % list at `saved` + 8 and of the 50 % list at
    // `saved50` + 8, added before rounding.
    KanbenTax,
    // ((80 % without tax + its tax) + 50 % without tax) + its tax.
    KanbenTotal,
};

// When road B's item carries its amount. Std: standard taxation; Non: not;
// Acc/Back: the sales method; P: the purchase method in effect; Gen: a
// saved general return; Simpl: a saved simplified return.
enum class SavedRule : uint8_t {
    Never,
    Std,
    StdAcc,
    StdBack,
    PurchaseAcc,
    PurchaseBack,
    Non,
    NonAcc,
    NonBack,
    StdGen,
    NonSimpl,
};

struct StDataItem {
    std::string name;
    SumSource sumSource = SumSource::None;
    uint8_t block = 0;
    uint8_t category = 0;
    uint16_t field = 0;
    uint16_t remainderField = 0;
    SumRule sumRule = SumRule::Never;
    SavedSource savedSource = SavedSource::None;
    uint32_t saved = 0;
    uint32_t saved50 = 0;
    SavedRule savedRule = SavedRule::Never;
};

struct StDataGroup {
    std::string name;
    // 0 10 %, 1 8 % reduced, 2 8 %, 3 5 %, 4 3 %; -1 for a group of no rate.
    int position;
    std::vector<StDataItem> items;
};

// Rate positions of the records and the groups.
inline constexpr int kRatePositions = 5;

// The table, built once.
const std::vector<StDataGroup>& DataItemScheme();

}  // namespace consumptiontax
