// Columns of the bank-detail and slip-row tables.
#include <ledgerheart/store/bank_detail_tables.h>

#include <cstdio>
#include <deque>
#include <string>

namespace layer::store {

const Table<BankDetailRow>& BankDetailTable()
{
    using R = BankDetailRow;
    static const Table<R> table{
        "ITMT",
        {BytesColumn("ITMT_DATT_Id", &R::dataId), BytesColumn("ITMT_OwnerId", &R::ownerId),
         BytesColumn("ITMT_PassbookId", &R::passbookId), BytesColumn("ITMT_IBMeisaiId", &R::detailId),
         IntegerColumn("ITMT_DENT_SerNo", &R::slipSerial), BytesColumn("ITMT_Id", &R::rowId),
         BytesColumn("ITMT_DENT_Id", &R::slipId), IntegerColumn("ITMT_State", &R::state)},
        "",
        {{"ITMT_detail", "ITMT_DATT_Id, ITMT_OwnerId, ITMT_PassbookId, ITMT_IBMeisaiId"}}};
    return table;
}

namespace {

// The kinds of SWKT's 65 columns in runs, as its row record lays them out:
// 'b' bytes or text (kept as BLOB), 'i' any integer.
constexpr struct {
    int count;
    char kind;
} kSlipRowRuns[] = {{1, 'b'}, {8, 'i'},  {1, 'b'}, {4, 'i'}, {1, 'b'}, {5, 'i'},
                    {3, 'b'}, {6, 'i'},  {3, 'b'}, {6, 'i'}, {1, 'b'}, {5, 'i'},
                    {2, 'b'}, {11, 'i'}, {2, 'b'}, {1, 'i'}, {1, 'b'}, {4, 'i'}};

// Columns are numbered from 1 by walking the runs, which must add up to 65. The four columns that
// rows actually use get real names and members; all others get a generated name and a placeholder
// member of the run's kind.
std::vector<Column<SlipRowRow>> SlipRowColumns()
{
    using R = SlipRowRow;
    std::vector<Column<R>> columns;
    int number = 0;
    for (const auto& run : kSlipRowRuns) {
        for (int i = 0; i < run.count; ++i) {
            ++number;
            // The named cases agree with the runs: column 1 is bytes, 2 and 12 fall in integer
            // runs, and 21 opens a bytes run of three.
            switch (number) {
                case 1:
                    columns.push_back(BytesColumn("SWKT_Id", &R::rowId));
                    continue;
                case 2:
                    columns.push_back(IntegerColumn("SWKT_DENT_SerNo", &R::slipSerial));
                    continue;
                case 12:
                    columns.push_back(IntegerColumn("SWKT_RowNo", &R::journalRowNo));
                    continue;
                case 21:
                    columns.push_back(BytesColumn("SWKT_DATT_Id", &R::dataId));
                    continue;
                default:
                    break;
            }
            // The table keeps the names' addresses: a deque never moves them.
            static std::deque<std::string> names;
            char name[24];
            // Column 5, for example, is named SWKT_C05.
            std::snprintf(name, sizeof name, "SWKT_C%02d", number);
            const char* stable = names.emplace_back(name).c_str();
            columns.push_back(run.kind == 'b' ? BytesColumn(stable, &R::unusedBytes)
                                              : IntegerColumn(stable, &R::unusedInteger));
        }
    }
    return columns;
}

}  // namespace

const Table<SlipRowRow>& SlipRowTable()
{
    static const Table<SlipRowRow> table{
        "SWKT", SlipRowColumns(), "", {{"SWKT_slip", "SWKT_DATT_Id, SWKT_DENT_SerNo"}}};
    return table;
}

}  // namespace layer::store
