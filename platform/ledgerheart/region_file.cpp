// Regions of records in an unlinked temporary file.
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

// All write buffers together, and the read buffer.
constexpr size_t kWriteBudget = 4 * 1024 * 1024;
constexpr size_t kReadBytes = 64 * 1024;

std::string TemporaryTemplate()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr && *folder == '/' ? folder : "/tmp";
    if (path.back() != '/') path += '/';
    return path + "ledgerheart-ledger-XXXXXX";
}

[[noreturn]] void Fail(const char* what)
{
    throw StoreError(std::string("ledger pass: ") + what + ": " + std::strerror(errno));
}

}  // namespace

RegionFile::RegionFile(size_t recordSize, const std::vector<uint64_t>& counts)
    : recordSize_(recordSize),
      bufferRecords_(std::max<size_t>(1, kWriteBudget / (std::max<size_t>(1, counts.size()) * recordSize))),
      start_(counts.size()),
      room_(counts),
      written_(counts.size()),
      buffered_(counts.size()),
      buffers_(bufferRecords_ * recordSize * counts.size()),
      readBuffer_(std::max<size_t>(1, kReadBytes / recordSize) * recordSize)
{
    uint64_t next = 0;
    for (size_t region = 0; region < counts.size(); ++region) {
        start_[region] = next;
        next += counts[region];
    }
    std::string path = TemporaryTemplate();
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) Fail("cannot make a temporary file");
    ::unlink(path.c_str());
}

RegionFile::~RegionFile()
{
    if (fd_ >= 0) ::close(fd_);
}

void RegionFile::Add(size_t region, const void* record)
{
    if (written_[region] + buffered_[region] >= room_[region])
        throw StoreError("ledger pass: more lines than were counted (the books changed meanwhile)");
    char* buffer = buffers_.data() + region * bufferRecords_ * recordSize_;
    std::memcpy(buffer + buffered_[region] * recordSize_, record, recordSize_);
    if (++buffered_[region] == bufferRecords_) FlushRegion(region);
}

void RegionFile::Flush()
{
    for (size_t region = 0; region < buffered_.size(); ++region) FlushRegion(region);
}

void RegionFile::FlushRegion(size_t region)
{
    if (buffered_[region] == 0) return;
    const char* buffer = buffers_.data() + region * bufferRecords_ * recordSize_;
    Write(buffer, buffered_[region] * recordSize_, (start_[region] + written_[region]) * recordSize_);
    written_[region] += buffered_[region];
    buffered_[region] = 0;
}

void RegionFile::Write(const char* bytes, size_t size, uint64_t offset)
{
    while (size > 0) {
        ssize_t done = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) Fail("cannot write the temporary file");
        bytes += done;
        size -= static_cast<size_t>(done);
        offset += static_cast<uint64_t>(done);
    }
}

void RegionFile::StartReading(size_t region)
{
    readNext_ = start_[region];
    readEnd_ = start_[region] + written_[region];
    readHave_ = readAt_ = 0;
}

bool RegionFile::Read(void* record)
{
    if (readAt_ == readHave_) {
        if (readNext_ == readEnd_) return false;
        size_t records = std::min<uint64_t>(readBuffer_.size() / recordSize_, readEnd_ - readNext_);
        size_t size = records * recordSize_;
        size_t got = 0;
        while (got < size) {
            ssize_t done = ::pread(fd_, readBuffer_.data() + got, size - got,
                                   static_cast<off_t>(readNext_ * recordSize_ + got));
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) Fail("cannot read the temporary file");
            got += static_cast<size_t>(done);
        }
        readNext_ += records;
        readHave_ = records;
        readAt_ = 0;
    }
    std::memcpy(record, readBuffer_.data() + readAt_ * recordSize_, recordSize_);
    ++readAt_;
    return true;
}

}  // namespace ledgerheart::detail
