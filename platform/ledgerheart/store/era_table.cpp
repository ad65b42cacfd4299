// Columns of the era table and the eras a new management database starts with.
#include <ledgerheart/store/era_table.h>

namespace layer::store {

const Table<EraRow>& EraTable()
{
    using R = EraRow;
    static const Table<R> table{
        "era",
        {IntegerColumn("first_day", &R::firstDay, "PRIMARY KEY"), IntegerColumn("era_no", &R::eraNo),
         BytesColumn("name", &R::name), BytesColumn("abbreviation", &R::abbreviation)},
        "",
        {}};
    return table;
}

std::vector<EraRow> DefaultEras()
{
    return {{18680101, 1, "明治", "M"},
            {19120730, 2, "大正", "T"},
            {19261225, 3, "昭和", "S"},
            {19890108, 4, "平成", "H"},
            {20190501, 5, "令和", "R"}};
}

}  // namespace layer::store
