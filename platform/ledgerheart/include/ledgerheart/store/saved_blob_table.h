// Data-set database: values the accounting screens would have saved, stored
// as entered: kind "taxsave" (the consumption-tax return), "kessansho" with
// sub 0/100/1000 (statement texts), "ippan" 1-7, "fudousan" 1-8 and
// "nougyou" 1-9 (blue/white buffers).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct SavedBlobRow {
    std::string kind;
    int64_t sub = 0;
    std::string data;
    bool operator==(const SavedBlobRow&) const = default;
};

const Table<SavedBlobRow>& SavedBlobTable();

}  // namespace layer::store
