// Condition chains: parsing, evaluation on a record, and translation into a
// WHERE expression with bound values.
#include "ledgerheart_private.h"

#include <win32/memory.h>

namespace ledgerheart::detail {

namespace {

// Reading stops after the 64th entry, whatever that entry's link says.
constexpr int kMaxEntries = 64;
// The outer chain is depth 0. A nested entry in a chain already at depth 8 fails the parse, so
// chains nest at most 8 levels below the outer one.
constexpr int kMaxDepth = 8;

// The comparison and the value of an entry that compares, as its width
// states the value.
int32_t ParseComparison(const StFINDINFO& entry, Term* term)
{
    // Only these five comparisons pass. That is why Compare and Operator can treat any other code
    // as at most.
    switch (entry.comparison) {
        case kFindEqual:
        case kFindNotEqual:
        case kFindAtLeast:
        case kFindLess:
        case kFindAtMost:
            break;
        default:
            return kBadArgument;
    }
    switch (entry.width) {
        case kFindWidthShort:
            // The low half is sign-extended, so a value of 0x0001FFFF becomes -1.
            term->value = static_cast<int16_t>(entry.value & 0xFFFF);
            return kOk;
        case kFindWidthLong:
        case kFindWidthAssetLong:
            term->value = entry.value;
            return kOk;
        case kFindWidthUnsignedLong:
            // The 32 bits are read unsigned, so a value of -1 becomes 4294967295.
            term->value = static_cast<uint32_t>(entry.value);
            return kOk;
        default:
            return kBadArgument;
    }
}

// Fills out with OR-ed groups of AND-ed terms: entries A and B or C give groups [A, B] and [C].
// The first failing entry returns its code, leaving out with what was parsed before it.
int32_t Parse(const StFINDINFO* chain, Condition* out, int depth)
{
    // One empty group to receive the first term.
    out->groups.assign(1, {});
    for (int i = 0; i < kMaxEntries; ++i) {
        const StFINDINFO& entry = chain[i];
        Term term;
        term.item = entry.item;
        term.side = entry.side;
        term.comparison = entry.comparison;
        term.width = entry.width;
        // A nested chain and an entry that is always true compare nothing:
        // their callers leave comparison and width unset.
        if (entry.item != kFindItemAlways && entry.item != kFindItemNested) {
            if (int32_t result = ParseComparison(entry, &term); result != kOk) return result;
        }
        // A tax category is kept per side, so its entry must name debit or credit. Side is checked
        // for no other item here.
        if (entry.item == kFindItemTaxCategory && entry.side != kFindSideDebit &&
            entry.side != kFindSideCredit)
            return kBadArgument;
        if (entry.item == kFindItemNested) {
            // A chain that resolves to null, or a nested entry in a chain already at kMaxDepth,
            // fails the whole parse.
            auto inner = static_cast<const StFINDINFO*>(layer::ResolvePtr(entry.nested));
            if (inner == nullptr || depth >= kMaxDepth) return kBadArgument;
            // Shared, so copies of the term refer to the same inner condition.
            term.nested = std::make_shared<Condition>();
            if (int32_t result = Parse(inner, term.nested.get(), depth + 1); result != kOk) return result;
        }
        out->groups.back().push_back(std::move(term));
        // Or closes the current group and opens the next one. And keeps adding to the current
        // group. Any other link ends the chain after this entry.
        if (entry.link == kFindLinkOr)
            out->groups.emplace_back();
        else if (entry.link != kFindLinkAnd)
            return kOk;
    }
    return kOk;
}

// Precondition: the comparison is one that ParseComparison accepted. kFindAtMost reaches the
// default.
bool Compare(int64_t left, int16_t comparison, int64_t right)
{
    switch (comparison) {
        case kFindEqual:
            return left == right;
        case kFindNotEqual:
            return left != right;
        case kFindAtLeast:
            return left >= right;
        case kFindLess:
            return left < right;
        default:
            return left <= right;
    }
}

// The same mapping as Compare, written as SQL operators.
const char* Operator(int16_t comparison)
{
    switch (comparison) {
        case kFindEqual:
            return " = ";
        case kFindNotEqual:
            return " != ";
        case kFindAtLeast:
            return " >= ";
        case kFindLess:
            return " < ";
        default:
            return " <= ";
    }
}

// The value as the item's domain sees it: the nature mask is unsigned 32-bit,
// so its value's 32 bits compare unsigned whatever width the caller chose.
int64_t DomainValue(const Term& term)
{
    // An entry value of -1 on the nature item compares as 4294967295.
    return term.item == kFindItemNature ? static_cast<int64_t>(static_cast<uint32_t>(term.value))
                                        : term.value;
}

// One comparison with its value appended to `values`; "0" (false) for an
// item the walked thing does not carry.
std::string TermSql(const Term& term, const ItemColumn& column, std::vector<int64_t>& values)
{
    // column maps item and side to a SQL expression, or to nothing when the walked thing lacks the
    // item.
    auto expression = column(term.item, term.side);
    if (!expression) return std::string("0");
    values.push_back(DomainValue(term));
    std::string sql = *expression;
    // Placeholders are numbered from 1 by their position in values. The first value appended with
    // an equal comparison gives "expr = ?1".
    sql.append(Operator(term.comparison)).append("?").append(std::to_string(values.size()));
    return sql;
}

}  // namespace

int32_t ParseCondition(const StFINDINFO* chain, Condition* out)
{
    // Cleared first, so a null chain leaves no groups. Evaluate reads no groups as true and
    // ConditionSql as "1".
    out->groups.clear();
    if (chain == nullptr) return kOk;
    return Parse(chain, out, 0);
}

// Groups are OR-ed and terms AND-ed, each loop stopping at the first result that decides it.
// Nested terms are evaluated against the same value source.
bool Evaluate(const Condition& condition, const ItemValue& value)
{
    if (condition.groups.empty()) return true;
    for (const auto& group : condition.groups) {
        bool all = true;
        for (const auto& term : group) {
            bool holds;
            if (term.item == kFindItemAlways) {
                holds = true;
            } else if (term.item == kFindItemNested) {
                holds = Evaluate(*term.nested, value);
            } else {
                // value answers nothing for an item the record lacks, and that makes the term
                // false.
                auto actual = value(term.item, term.side);
                holds = actual && Compare(*actual, term.comparison, DomainValue(term));
            }
            if (!holds) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

// Every term and every group is parenthesized: groups [A, B] and [C] give "((A) AND (B)) OR
// ((C))". Nested conditions share values, so placeholder numbers run on across them in writing
// order.
std::string ConditionSql(const Condition& condition, const ItemColumn& column, std::vector<int64_t>& values)
{
    if (condition.groups.empty()) return "1";
    std::string sql;
    for (const auto& group : condition.groups) {
        std::string conjunction;
        for (const auto& term : group) {
            std::string part = term.item == kFindItemAlways   ? std::string("1")
                               : term.item == kFindItemNested ? ConditionSql(*term.nested, column, values)
                                                              : TermSql(term, column, values);
            conjunction.append(conjunction.empty() ? "(" : " AND (").append(part).append(")");
        }
        sql.append(sql.empty() ? "(" : " OR (").append(conjunction).append(")");
    }
    return sql;
}

}  // namespace ledgerheart::detail
