// The text file of the accessors and its buffered stream.
#include <textaccessor/text_file.h>

#include <algorithm>

#include <noticedesk/msg_mgr.h>
#include <textaccessor/text_accessor.h>
#include <win32/error.h>
#include <win32/file.h>

ClTextStream::~ClTextStream()
{
    if (IsOpen()) Close();
}

// Refuses a second open while a file is open, marking the stream failed. Read-only opens an
// existing file; a writable one is created fresh with kTFTruncate, else opened or created. The
// buffer is allocated once and kept across reopens.
bool ClTextStream::Open(const char* path, int32_t mode)
{
    if (IsOpen()) {
        failed_ = true;
        return false;
    }
    writable_ = (mode & kTFWrite) != 0;
    DWORD access = GENERIC_READ | (writable_ ? GENERIC_WRITE : 0);
    DWORD disposition = !writable_ ? OPEN_EXISTING : (mode & kTFTruncate) ? CREATE_ALWAYS : OPEN_ALWAYS;
    file_ = path != nullptr ? CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          disposition, FILE_ATTRIBUTE_NORMAL, HANDLE())
                            : INVALID_HANDLE_VALUE;
    if (!IsOpen()) {
        writable_ = false;
        // A new start: what failed an earlier file is not this one's cause.
        error_ = GetLastError();
        failed_ = true;
        return false;
    }
    // Append only applies to writable streams; a read-only stream starts at the beginning.
    if (writable_ && (mode & kTFAppend) != 0) SetFilePointer(file_, 0, nullptr, FILE_END);
    failed_ = false;
    error_ = 0;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    used_ = 0;
    return true;
}

// Writes the buffered bytes in as many calls as WriteFile needs. A zero-byte write counts as a
// failure, so the loop cannot spin forever.
bool ClTextStream::Flush()
{
    size_t done = 0;
    while (!failed_ && done < used_) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(used_ - done);
        if (!WriteFile(file_, buffer_.get() + done, chunk, &written, nullptr) || written == 0)
            FailWithLastError();
        done += written;
    }
    // The buffer is emptied even when a write failed.
    used_ = 0;
    return !failed_;
}

bool ClTextStream::Close()
{
    // Closing an unopened stream reports the state left by the last open or close.
    if (!IsOpen()) return !failed_;
    // Buffered bytes must reach the file before the handle is closed.
    if (writable_) Flush();
    if (!CloseHandle(file_)) FailWithLastError();
    file_ = INVALID_HANDLE_VALUE;
    writable_ = false;
    return !failed_;
}

void ClTextStream::FailWithLastError()
{
    // The first error code is kept; later failures don't overwrite it.
    if (!failed_) error_ = GetLastError();
    failed_ = true;
}

ClTextFile::~ClTextFile()
{
    stream_.Close();
}

int32_t ClTextFile::Open(const char* path, int32_t mode)
{
    // Stream failures become -1000 in the message manager; success clears it to 0.
    if (!stream_.Open(path, mode)) return ClMsgMgr::SetLastError(-1000, "TextFile", 88);
    return ClMsgMgr::SetLastError(0, nullptr, 0);
}

int32_t ClTextFile::Close()
{
    if (!stream_.IsOpen()) return ClMsgMgr::SetLastError(0, nullptr, 0);
    if (!stream_.Close()) return ClMsgMgr::SetLastError(-1000, "TextFile", 112);
    return ClMsgMgr::SetLastError(0, nullptr, 0);
}

int32_t ClTextFile::Attach(ClTextAccessor* accessor)
{
    if (accessor == nullptr) return ClMsgMgr::SetLastError(-1003, "TextFile", 129);
    return accessor->Attach(&stream_);
}
