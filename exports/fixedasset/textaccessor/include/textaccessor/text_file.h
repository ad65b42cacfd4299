// ClTextFile: a file the text record accessors write their lines to, and
// ClTextStream, the file's stream that accessors are attached to.
//
// Streams: binary (nothing translates line ends), written through a buffer
// of their own, in which writers may also make their bytes (Room, Advance).
// The failed state (a file that did not open, a write or a close that
// failed, a write to a stream with no file) stays until the next successful
// Open; every write to a failed stream is dropped.
// Open modes (TFOpenMode, a bit set): write creates the file when missing;
// with truncate it is emptied, with append the writes go to its end; without
// write the file is only opened for reading (writes fail). Other programs
// may read and write the file meanwhile.
// Errors, recorded with ClMsgMgr::SetLastError: Open -1000 (TextFile, 88)
// for a file already open or one that cannot be opened; Close -1000
// (TextFile, 112) when the close fails or the stream failed before; Attach
// -1003 (TextFile, 129) for a null accessor. Success clears the last error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <win32/handles.h>

class ClTextAccessor;

enum TFOpenMode : int32_t { kTFRead = 1, kTFWrite = 2, kTFAppend = 4, kTFTruncate = 8 };
// The mode every file of the fixed-asset export is opened with.
inline constexpr int32_t kTFCreate = kTFWrite | kTFTruncate;

class ClTextStream {
public:
    ClTextStream() = default;
    ~ClTextStream();
    ClTextStream(const ClTextStream&) = delete;
    ClTextStream& operator=(const ClTextStream&) = delete;

    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    bool Failed() const { return failed_; }
    void MarkFailed() { failed_ = true; }
    // The system's error of the open, write or close that failed the
    // stream first; 0 when none did (or the stream failed otherwise).
    DWORD Error() const { return error_; }

    // Appends the bytes; dropped (and the stream failed) without a writable
    // file. The buffer goes to the file whenever it is full.
    void Write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            char* room = Room(1);
            if (room == nullptr) return;
            size_t part = std::min(bytes.size(), kBufferSize - used_);
            std::memcpy(room, bytes.data(), part);
            used_ += part;
            bytes.remove_prefix(part);
        }
    }
    void Put(char byte)
    {
        if (char* room = Room(1)) {
            *room = byte;
            ++used_;
        }
    }
    // Where the next `size` bytes (at most kBufferSize) may be made in the
    // buffer itself, Advance telling how many were; null (and the stream
    // failed) without a writable file, or when the buffer could not be
    // emptied.
    char* Room(size_t size)
    {
        if (!Accepts() || size > kBufferSize) return nullptr;
        if (kBufferSize - used_ < size && !Flush()) return nullptr;
        return buffer_.get() + used_;
    }
    void Advance(size_t size) { used_ += size; }

    static constexpr size_t kBufferSize = 64 * 1024;

    // For ClTextFile: opens `path` in a TFOpenMode; false (stream failed)
    // when it cannot be opened.
    bool Open(const char* path, int32_t mode);
    // Writes what is buffered and closes; false when either failed.
    bool Close();

private:
    // True when writes may go to the buffer; otherwise the stream fails.
    bool Accepts()
    {
        if (writable_ && !failed_) return true;
        failed_ = true;
        return false;
    }
    bool Flush();
    // Fails the stream with the thread's last error, the first one kept.
    void FailWithLastError();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool writable_ = false;
    bool failed_ = false;
    DWORD error_ = 0;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

class ClTextFile {
public:
    ClTextFile() = default;
    // Closes a file still open (a failing close only fails the stream).
    virtual ~ClTextFile();
    ClTextFile(const ClTextFile&) = delete;
    ClTextFile& operator=(const ClTextFile&) = delete;

    int32_t Open(const char* path, int32_t mode);
    int32_t Close();
    int32_t Attach(ClTextAccessor* accessor);

    ClTextStream& Stream() { return stream_; }

private:
    ClTextStream stream_;
};
