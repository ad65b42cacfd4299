// "bank-detail OWNER PASSBOOK DETAIL entry=N": a bank-statement line that
// produced the slip of entry N. It gives a row of the bank-detail table and,
// once per entry, the journal rows of that slip in the slip-row table.
#include "demodata_private.h"

namespace demodata::detail {

// Turns one bank-detail description line into rows. It checks three positional 16-byte hex ids and
// the entry= option, finds the entry already defined with that number, and appends a bank-detail
// row carrying that entry's slip serial. A repeat of the same three ids is refused.
void BankDetailLine(const Line& line, DataSetState& state)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 3, options, {"entry"});
    NoFields(line, options);
    if (!options.values.count("entry")) Fail(line.number, "bank-detail needs entry=N, the entry it produced");
    int64_t entryNo = ParseInteger(line.number, options.values["entry"]);
    DataSet& dataSet = *state.dataSet;
    const Entry* produced = nullptr;
    for (const Entry& entry : dataSet.entries)
        if (entry.entry.entryNo == entryNo) produced = &entry;
    if (!produced) Fail(line.number, "entry " + std::to_string(entryNo) + " is not defined before this line");

    store::BankDetailRow detail;
    const std::string& dataId = dataSet.info.dataId;
    detail.dataId = dataId;
    detail.ownerId = ParseHexBytes(line.number, Need(line, positional, 0, "the owner id").value, 16);
    detail.passbookId = ParseHexBytes(line.number, Need(line, positional, 1, "the passbook id").value, 16);
    detail.detailId = ParseHexBytes(line.number, Need(line, positional, 2, "the detail id").value, 16);
    detail.slipSerial = produced->entry.slipSerial;
    // Row ids count from 1: the third bank detail of a data set gets MakeKey(dataId, 'I', 3).
    detail.rowId = MakeKey(dataId, 'I', static_cast<int64_t>(dataSet.bankDetails.size()) + 1);
    detail.slipId = MakeKey(dataId, 'S', entryNo);
    for (const auto& existing : dataSet.bankDetails)
        if (existing.ownerId == detail.ownerId && existing.passbookId == detail.passbookId &&
            existing.detailId == detail.detailId)
            Fail(line.number, "this bank detail is given twice");
    dataSet.bankDetails.push_back(detail);

    // A second bank detail for the same entry stops here, so that entry's journal lines are not
    // added as slip rows twice.
    for (const auto& row : dataSet.slipRows)
        if (row.slipSerial == produced->entry.slipSerial) return;
    for (const auto& journalLine : produced->lines) {
        store::SlipRowRow row;
        row.rowId = MakeKey(dataId, 'W', journalLine.serial);
        row.slipSerial = produced->entry.slipSerial;
        row.journalRowNo = journalLine.serial;
        row.dataId = dataId;
        dataSet.slipRows.push_back(row);
    }
}

}  // namespace demodata::detail
