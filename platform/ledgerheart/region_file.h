// Fixed-size records sorted into regions of a temporary file: each region
// takes the records added to it in the order they come, and is read back
// on its own. The file is unlinked as soon as it is made, so nothing stays
// behind; memory holds only the write buffers and one read buffer.
//
// Errors: a file that cannot be made, written or read throws StoreError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ledgerheart::detail {

class RegionFile {
public:
    // Regions 0, 1, ... with room for `counts[i]` records each.
    RegionFile(size_t recordSize, const std::vector<uint64_t>& counts);
    ~RegionFile();
    RegionFile(const RegionFile&) = delete;
    RegionFile& operator=(const RegionFile&) = delete;

    // Throws when the region is full.
    void Add(size_t region, const void* record);
    // Writes what the buffers still hold; reading may begin.
    void Flush();

    void StartReading(size_t region);
    // The next record of the region being read: false at its end.
    bool Read(void* record);

private:
    void FlushRegion(size_t region);
    void Write(const char* bytes, size_t size, uint64_t offset);

    int fd_ = -1;
    size_t recordSize_;
    size_t bufferRecords_;
    std::vector<uint64_t> start_;    // first record of each region
    std::vector<uint64_t> room_;     // records it takes
    std::vector<uint64_t> written_;  // records of each region on file or buffered
    std::vector<uint32_t> buffered_;
    std::vector<char> buffers_;
    std::vector<char> readBuffer_;
    uint64_t readNext_ = 0, readEnd_ = 0;  // records of the region being read
    size_t readHave_ = 0, readAt_ = 0;     // records in the read buffer
};

}  // namespace ledgerheart::detail
