// Byte streams sorted into regions of an unlinked temporary file. Each
// region fills a block in memory; a full block goes to the next free slot of
// the file, and a region reads back as its blocks in the order written.
// Records never straddle two blocks: the writer asks for room for its
// largest record before each one. Memory holds one block per region (made
// when the region gets its first record) and one for reading.
//
// Errors: a file that cannot be made, written or read throws StoreError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ledgerheart::detail {

class RegionFile {
public:
    // Blocks of the write budget shared out among `plannedRegions`, in whole
    // pages; regions added past those (a journal naming accounts the books
    // do not hold) buffer a kilobyte each.
    explicit RegionFile(size_t plannedRegions);
    ~RegionFile();
    RegionFile(const RegionFile&) = delete;
    RegionFile& operator=(const RegionFile&) = delete;

    // A new, empty region: its number.
    size_t AddRegion();
    // At least `bytes` (at most a kilobyte) of room at the end of the
    // region, to be taken by Used.
    uint8_t* Room(size_t region, size_t bytes);
    void Used(size_t region, size_t bytes) { regions_[region].used += bytes; }
    // Writes what the blocks still hold; reading may begin.
    void Flush();

    void StartReading(size_t region);
    // The next block of the region being read; empty at its end.
    std::span<const uint8_t> NextBlock();

private:
    struct Region {
        std::unique_ptr<uint8_t[]> block;  // made on the first record
        size_t capacity = 0;
        size_t used = 0;
        std::vector<std::pair<uint64_t, uint32_t>> written;  // slot, bytes
    };
    void WriteBlock(Region& region);

    int fd_ = -1;
    size_t plannedRegions_;
    size_t blockSize_;  // the slot of each block in the file
    uint64_t slots_ = 0;
    std::vector<Region> regions_;
    std::vector<uint8_t> readBuffer_;
    const Region* reading_ = nullptr;
    size_t readNext_ = 0;
};

}  // namespace ledgerheart::detail
