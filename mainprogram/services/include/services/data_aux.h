// ClUtyDataAux: the auxiliary area of a data set's record (256 bytes at
// byte 1235 of StDATAINFO), read and written by item key.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>

// Items: 31 keys and an end row; keys 5 and 6 are 4 bytes, the others 1.
// Ranges: a range that ends beyond byte 256 of the area, or that starts or
// runs backwards (a negative offset or length), is refused with -1 and
// nothing is read or written.
class ClUtyDataAux {
public:
    // Always 0; the outputs stay as they are for a key the table lacks.
    int32_t GetItemPos(int32_t key, int32_t* offset, int32_t* length) const;
    int32_t ReadArea(const StDATAINFO* info, int32_t offset, int32_t length, void* buffer) const;
    int32_t WriteArea(StDATAINFO* info, int32_t offset, int32_t length, const void* bytes) const;
    // The byte of item 7 (0 when it cannot be read); -1 without a record.
    int32_t GetDataFlag7(const StDATAINFO* info) const;
    // Stores the low byte of `value` in item 7: 0, or -1.
    int32_t SetDataFlag7(StDATAINFO* info, int32_t value) const;
};
