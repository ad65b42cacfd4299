// Regions of blocks in an unlinked temporary file.
#include "region_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

namespace {

// All blocks together, the bounds of one block, and the buffer of a
// region past the planned ones.
constexpr size_t kWriteBudget = 8 * 1024 * 1024;
constexpr size_t kPage = 4096;
constexpr size_t kLargestBlock = 256 * 1024;
constexpr size_t kUnplannedBuffer = 1024;

std::string TemporaryTemplate()
{
    // TMPDIR is used only when it is an absolute path; otherwise /tmp is used.
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr && *folder == '/' ? folder : "/tmp";
    if (path.back() != '/') path += '/';
    // mkostemp replaces the six X's with a unique name.
    return path + "ledgerheart-ledger-XXXXXX";
}

[[noreturn]] void Fail(const char* what)
{
    // strerror reads errno, so Fail must be called before anything else can change errno.
    throw StoreError(std::string("ledger pass: ") + what + ": " + std::strerror(errno));
}

}  // namespace

// Example: 100 planned regions get 8 MiB / 100 = 83886 bytes, rounded down to 81920 (20 pages). 10
// regions clamp to 256 KiB, 5000 regions round to zero and are raised to one page, and 0 is taken
// as 1.
RegionFile::RegionFile(size_t plannedRegions)
    : plannedRegions_(plannedRegions),
      blockSize_(std::clamp(kWriteBudget / std::max<size_t>(1, plannedRegions) / kPage * kPage, kPage,
                            kLargestBlock)),
      readBuffer_(blockSize_)
{
    std::string path = TemporaryTemplate();
    // The file is unlinked as soon as it is made, so it disappears when the descriptor is closed;
    // O_CLOEXEC keeps child processes from inheriting it.
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) Fail("cannot make a temporary file");
    ::unlink(path.c_str());
}

RegionFile::~RegionFile()
{
    // A descriptor is held only when mkostemp succeeded.
    if (fd_ >= 0) ::close(fd_);
}

size_t RegionFile::AddRegion()
{
    regions_.emplace_back();
    // Regions past the planned count buffer only 1 KiB, but each of their blocks still takes a
    // full blockSize_ slot in the file.
    regions_.back().capacity = regions_.size() <= plannedRegions_ ? blockSize_ : kUnplannedBuffer;
    return regions_.size() - 1;
}

uint8_t* RegionFile::Room(size_t region, size_t bytes)
{
    Region& r = regions_[region];
    // A record larger than the region's whole buffer could never fit, even in an empty block.
    if (bytes > r.capacity) throw StoreError("ledger pass: a record larger than a block");
    // The buffer is made on first use, and made again after Flush released it.
    if (!r.block) r.block.reset(new uint8_t[r.capacity]);
    // When the record would not fit, the filled part is written out and `used` returns to 0, so
    // the room starts at the beginning of the buffer.
    if (r.used + bytes > r.capacity) WriteBlock(r);
    return r.block.get() + r.used;
}

void RegionFile::Flush()
{
    for (Region& region : regions_) {
        // Each region's partly filled block is written and its memory released, leaving only the
        // read buffer.
        WriteBlock(region);
        region.block.reset();
    }
}

void RegionFile::WriteBlock(Region& region)
{
    // An empty block takes no slot.
    if (region.used == 0) return;
    // Slots are handed out in write order across all regions. Every capacity is at most
    // blockSize_, so a block fits its slot; slot 3 with 81920-byte blocks starts at byte 245760.
    uint64_t slot = slots_++;
    const uint8_t* bytes = region.block.get();
    size_t size = region.used;
    auto offset = static_cast<off_t>(slot * blockSize_);
    while (size > 0) {
        ssize_t done = ::pwrite(fd_, bytes, size, offset);
        // An interrupted call is retried. Any other failure, or a write of zero bytes, throws.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) Fail("cannot write the temporary file");
        bytes += done;
        size -= static_cast<size_t>(done);
        offset += done;
    }
    // The slot and byte count are kept so the block can be read back at its true length.
    region.written.emplace_back(slot, static_cast<uint32_t>(region.used));
    region.used = 0;
}

void RegionFile::StartReading(size_t region)
{
    // Reading begins again at the region's first written block.
    reading_ = &regions_[region];
    readNext_ = 0;
}

std::span<const uint8_t> RegionFile::NextBlock()
{
    // An empty span before StartReading or after the region's last block.
    if (reading_ == nullptr || readNext_ == reading_->written.size()) return {};
    auto [slot, size] = reading_->written[readNext_++];
    auto offset = static_cast<off_t>(slot * blockSize_);
    size_t got = 0;
    while (got < size) {
        // Every block is read into the one shared buffer, so the returned span holds only until
        // the next NextBlock call.
        ssize_t done = ::pread(fd_, readBuffer_.data() + got, size - got, offset + static_cast<off_t>(got));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) Fail("cannot read the temporary file");
        got += static_cast<size_t>(done);
    }
    return {readBuffer_.data(), size};
}

}  // namespace ledgerheart::detail
