// Columns of the saved-values table.
#include <ledgerheart/store/saved_blob_table.h>

namespace layer::store {

const Table<SavedBlobRow>& SavedBlobTable()
{
    using R = SavedBlobRow;
    // Saved values are addressed by the (kind, sub) pair. data holds raw bytes, and inserting a
    // pair that already exists conflicts with the primary key.
    static const Table<R> table{
        "saved_blob",
        {TextColumn("kind", &R::kind), IntegerColumn("sub", &R::sub), BytesColumn("data", &R::data)},
        "PRIMARY KEY (kind, sub)",
        {}};
    return table;
}

}  // namespace layer::store
