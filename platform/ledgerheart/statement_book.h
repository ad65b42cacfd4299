// The blue/white statements of a data set computed from its line
// definitions and account sums, and the walk over one statement's lines
// that both statement rules use.
//
// A line's value per sum column is the sum of its accounts (each on its
// normal side, with the sign of the definition) plus its formula (signed
// references to other rows of the same statement, or, with a letter, of
// another statement of the same return and sum type: p profit and loss,
// a assets, l liabilities and capital, c manufacturing cost). Sums are
// taken with tax when the books are kept with tax. Profit-and-loss and
// cost lines carry the whole year (columns 0-14) as their amount; balance
// sheet lines carry column 0 as the opening and the whole year as the
// closing balance. A formula that leads back to itself counts as 0.
#pragma once

#include <ledgerheart/statement_records.h>
#include <ledgerheart/store/statement_line_tables.h>
#include <ledgerheart/sum_records.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

class StatementBook {
public:
    // kOk and the book of the data set; otherwise the failure code.
    static int32_t Load(const std::string& dataId, std::unique_ptr<StatementBook>* book);

    std::vector<StAOSUMINFO> Lines(int64_t returnType, int64_t sumType, int64_t statement) const;
    // Monthly sales and purchases of the blue general statement.
    StAOSUMINFO_TSUKIBETSU Monthly() const;

private:
    using Columns = std::array<int64_t, 15>;
    struct Key {
        int64_t returnType, sumType, statement, rowNo;
        auto operator<=>(const Key&) const = default;
    };

    Columns Evaluate(const Key& key, std::vector<Key>& path) const;
    Columns AccountColumns(int64_t code) const;

    std::map<Key, layer::store::StatementLineRow> lines_;
    std::multimap<Key, layer::store::StatementLineAccountRow> accounts_;
    std::map<int64_t, StKAMOKUSUMINFO> sums_;
    bool taxIncluded_ = false;
    mutable std::map<Key, Columns> evaluated_;
};

// One statement selected for a walk: 5000 from First when it has no lines.
class StatementWalk {
public:
    void Select(std::vector<StAOSUMINFO> lines);
    int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
    int32_t First(StAOSUMINFO* line);
    int32_t Next(StAOSUMINFO* line);

private:
    bool selected_ = false;
    std::vector<StAOSUMINFO> lines_;
    size_t next_ = 0;
};

}  // namespace ledgerheart::detail
