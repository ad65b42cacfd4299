// Data-set database: the fixed-asset register as entered. The core does no
// depreciation arithmetic: the records are stored and handed out as they
// are; the columns beside them exist for selection and order.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct FixedAssetRow {
    std::string assetId;    // 16 bytes
    std::string assetCode;  // as at record offset 32, for ordering
    int64_t acquisitionDate = 0;
    int64_t registerType = 0;  // 0 corporations, 11 individuals
    std::string record;        // the 554-byte asset record
    bool operator==(const FixedAssetRow&) const = default;
};

// The 960-byte year record of an asset for the fiscal year starting `fiscalFirstDay`.
struct AssetYearRow {
    std::string assetId;
    int64_t fiscalFirstDay = 0;
    std::string record;
    bool operator==(const AssetYearRow&) const = default;
};

// Breakdowns of a lump-sum asset in entry order (256 bytes each).
struct AssetBreakdownRow {
    std::string assetId;
    int64_t seq = 0;
    std::string record;
    bool operator==(const AssetBreakdownRow&) const = default;
};

// Asset kinds (128 bytes each), in code order.
struct AssetKindRow {
    int64_t code = 0;
    std::string record;
    bool operator==(const AssetKindRow&) const = default;
};

struct AssetOptionRow {
    int64_t id = 1;
    std::string record;
    bool operator==(const AssetOptionRow&) const = default;
};

const Table<FixedAssetRow>& FixedAssetTable();
const Table<AssetYearRow>& AssetYearTable();
const Table<AssetBreakdownRow>& AssetBreakdownTable();
const Table<AssetKindRow>& AssetKindTable();
const Table<AssetOptionRow>& AssetOptionTable();

}  // namespace layer::store
