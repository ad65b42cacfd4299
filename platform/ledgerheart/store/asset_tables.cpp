// Columns of the fixed-asset tables.
#include <ledgerheart/store/asset_tables.h>

namespace layer::store {

const Table<FixedAssetRow>& FixedAssetTable()
{
    using R = FixedAssetRow;
    static const Table<R> table{
        "fixed_asset",
        {BytesColumn("asset_id", &R::assetId, "PRIMARY KEY CHECK (length(asset_id) = 16)"),
         BytesColumn("asset_code", &R::assetCode), IntegerColumn("acq_date", &R::acquisitionDate),
         IntegerColumn("register_type", &R::registerType), BytesColumn("rec", &R::record)},
        "",
        {{"fixed_asset_order", "asset_code, asset_id"}, {"fixed_asset_acquired", "acq_date"}}};
    return table;
}

const Table<AssetYearRow>& AssetYearTable()
{
    using R = AssetYearRow;
    static const Table<R> table{
        "asset_year",
        {BytesColumn("asset_id", &R::assetId, "NOT NULL REFERENCES fixed_asset(asset_id)"),
         IntegerColumn("fiscal_first_day", &R::fiscalFirstDay), BytesColumn("rec", &R::record)},
        "PRIMARY KEY (asset_id, fiscal_first_day)",
        {}};
    return table;
}

const Table<AssetBreakdownRow>& AssetBreakdownTable()
{
    using R = AssetBreakdownRow;
    static const Table<R> table{
        "asset_breakdown",
        {BytesColumn("asset_id", &R::assetId, "NOT NULL REFERENCES fixed_asset(asset_id)"),
         IntegerColumn("seq", &R::seq), BytesColumn("rec", &R::record)},
        "PRIMARY KEY (asset_id, seq)",
        {}};
    return table;
}

const Table<AssetKindRow>& AssetKindTable()
{
    using R = AssetKindRow;
    static const Table<R> table{
        "asset_kind",
        {IntegerColumn("code", &R::code, "PRIMARY KEY"), BytesColumn("rec", &R::record)},
        "",
        {}};
    return table;
}

const Table<AssetOptionRow>& AssetOptionTable()
{
    using R = AssetOptionRow;
    static const Table<R> table{
        "asset_option",
        {IntegerColumn("id", &R::id, "PRIMARY KEY CHECK (id = 1)"), BytesColumn("rec", &R::record)},
        "",
        {}};
    return table;
}

}  // namespace layer::store
