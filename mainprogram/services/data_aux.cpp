// The auxiliary area of a data set's record by item key.
#include <services/data_aux.h>

#include <cstring>

namespace {

// Each row holds a key, its byte offset within the 256-byte area, and its byte count.
struct AuxItem {
    int32_t key;
    int32_t offset;
    int32_t length;
};

constexpr int32_t kAreaSize = 256;
constexpr int32_t kFlag7 = 7;

// The rows are packed end to end: key 5 sits at 4 for 4 bytes, key 6 at 8, and key 7 at 12. The
// key -1 row closes the table.
constexpr AuxItem kItems[] = {
    {1, 0, 1},   {2, 1, 1},   {3, 2, 1},   {4, 3, 1},   {5, 4, 4},   {6, 8, 4},   {7, 12, 1},  {8, 13, 1},
    {9, 14, 1},  {10, 15, 1}, {11, 16, 1}, {12, 17, 1}, {13, 18, 1}, {14, 19, 1}, {15, 20, 1}, {16, 21, 1},
    {17, 22, 1}, {18, 23, 1}, {19, 24, 1}, {20, 25, 1}, {21, 26, 1}, {22, 27, 1}, {23, 28, 1}, {24, 29, 1},
    {25, 30, 1}, {26, 31, 1}, {27, 32, 1}, {28, 33, 1}, {29, 34, 1}, {30, 35, 1}, {31, 36, 1}, {-1, 0, 0},
};

// An offset of 255 with length 1 ends at 256 and passes; 255 with length 2 fails.
bool InArea(int32_t offset, int32_t length)
{
    return offset >= 0 && length >= 0 && offset + length <= kAreaSize;
}

}  // namespace

// The first matching row wins. An unknown key leaves the outputs as the caller set them and still
// answers 0, so callers preset them.
int32_t ClUtyDataAux::GetItemPos(int32_t key, int32_t* offset, int32_t* length) const
{
    for (const AuxItem& item : kItems) {
        if (item.key != key) continue;
        if (offset) *offset = item.offset;
        if (length) *length = item.length;
        break;
    }
    return 0;
}

int32_t ClUtyDataAux::ReadArea(const StDATAINFO* info, int32_t offset, int32_t length, void* buffer) const
{
    // Null pointers or an out-of-area range answer -1 before any byte is copied.
    if (!info || !buffer || !InArea(offset, length)) return -1;
    std::memcpy(buffer, info->aux + offset, static_cast<size_t>(length));
    return 0;
}

int32_t ClUtyDataAux::WriteArea(StDATAINFO* info, int32_t offset, int32_t length, const void* bytes) const
{
    if (!info || !bytes || !InArea(offset, length)) return -1;
    std::memcpy(info->aux + offset, bytes, static_cast<size_t>(length));
    return 0;
}

int32_t ClUtyDataAux::GetDataFlag7(const StDATAINFO* info) const
{
    if (!info) return -1;
    int32_t offset = 0, length = 0;
    GetItemPos(kFlag7, &offset, &length);
    // The buffer starts zeroed, so a zero-length read, as for a key the table lacks, answers 0.
    uint8_t buffer[4] = {};
    if (ReadArea(info, offset, length, buffer) != 0) return 0;
    return buffer[0];
}

int32_t ClUtyDataAux::SetDataFlag7(StDATAINFO* info, int32_t value) const
{
    if (!info) return -1;
    int32_t offset = 0, length = 0;
    GetItemPos(kFlag7, &offset, &length);
    uint8_t buffer[4] = {};
    // Only the low byte is kept; for example, 0x101 stores 1.
    buffer[0] = static_cast<uint8_t>(value & 0xFF);
    return WriteArea(info, offset, length, buffer);
}
