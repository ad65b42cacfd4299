// Management database: the bank details tied to journal slips (ITMT) and
// the journal rows of those slips (SWKT), the tables the bank-statement
// bridge reads through the row accessor. Each spans data sets: its rows
// carry the data id.
//
// Column order is the order of the row records the readers bind (ITMT 8
// columns, SWKT 65); a SELECT of all columns answers them in that order.
// Columns no reader gives a meaning keep zero or empty values.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct BankDetailRow {
    std::string dataId;      // ITMT_DATT_Id, 16 bytes
    std::string ownerId;     // ITMT_OwnerId, 16 bytes: the account owner
    std::string passbookId;  // ITMT_PassbookId, 16 bytes
    std::string detailId;    // ITMT_IBMeisaiId, 16 bytes: the statement line
    int64_t slipSerial = 0;  // ITMT_DENT_SerNo: the slip the detail produced
    std::string rowId;       // ITMT_Id, 16 bytes
    std::string slipId;      // ITMT_DENT_Id, 16 bytes
    int64_t state = 0;       // ITMT_State, one byte
    bool operator==(const BankDetailRow&) const = default;
};

struct SlipRowRow {
    std::string rowId;         // SWKT_Id (column 1), 16 bytes
    int64_t slipSerial = 0;    // SWKT_DENT_SerNo (column 2)
    int64_t journalRowNo = 0;  // SWKT_RowNo (column 12): the journal line's serial
    std::string dataId;        // SWKT_DATT_Id (column 21), 16 bytes
    // What the columns without a meaning read back as.
    int64_t unusedInteger = 0;
    std::string unusedBytes;
    bool operator==(const SlipRowRow& other) const
    {
        return rowId == other.rowId && slipSerial == other.slipSerial && journalRowNo == other.journalRowNo &&
               dataId == other.dataId;
    }
};

const Table<BankDetailRow>& BankDetailTable();
const Table<SlipRowRow>& SlipRowTable();

}  // namespace layer::store
