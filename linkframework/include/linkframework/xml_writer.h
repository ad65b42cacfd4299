// ClXmlWriter: the line writer of the import files. Shift_JIS text, one
// element a line, TABs for depth, CR LF line ends.
//
// Text: every value and attribute value goes through Escape, the one place
// that keeps the file well-formed whatever the data hold. The five XML
// special characters become entities; control characters other than TAB,
// CR and LF, bytes that are no Shift_JIS character, a lead byte without its
// trail and a pair that code page 932 does not assign are left out. Valid
// text (the extension rows and half-width katakana too) stays byte for byte.
//
// Staging: Open creates a temporary file in the target's folder and every
// write goes there. Commit closes it and renames it over the target in one
// step, so the target is either the previous file or the complete new one.
// Close (or the destructor) without a successful Commit removes the
// temporary file and leaves the target untouched.
// Buffering: lines gather in a buffer of kBufferSize bytes that goes to the
// file when it is full and at Commit, so a large file costs a few writes, not
// one per line. Full buffers are written by a thread of their own while the next
// ones fill (xml_writer_thread.h); it starts with the first full buffer, so
// a file under one buffer is written by the caller's thread alone at Commit.
// The thread has ended whenever Commit, Close or the destructor returns.
// Errors: a failed write of a buffer (CFileException) closes the file; the
// line that hands over the next buffer after the failure is known (or, at
// the latest, Commit) and every later line answer 0, and Commit then fails
// (the temporary file is removed). A stop request fails the line that
// fills a buffer in the same way. A file that Open or Commit could not
// write is noted with its cause (NoteUnwrittenFile).
// Limits: lines, attribute values and escaped values grow as needed; callers
// cut free texts (company names, note lines) to their field limits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <mfc/file.h>

// The allocator of the writer's buffers: growing a buffer leaves its new
// bytes unset, so that a buffer costs pages only as far as lines are made in
// it (a small file touches a few of its megabyte, not all).
template <class T>
struct UnsetBytesAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
using XmlBuffer = std::vector<char, UnsetBytesAllocator<char>>;

// A text in the form the file holds it (see Text below), made once for a
// value written many times: the names of an account repeat on every line of
// its ledger. Only the constructor fills it, so its bytes always went
// through the escape rules.
class XmlEscapedText {
public:
    XmlEscapedText() = default;
    explicit XmlEscapedText(std::string_view text);
    std::string_view Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A tag without attributes at one depth, its bytes made once for a line
// written over and over: the opening (depth TABs, "<name>") and the closing
// ("</name>", CR LF).
class XmlTag {
public:
    XmlTag(std::string_view name, int depth);
    std::string_view Opening() const { return opening_; }
    std::string_view Closing() const { return closing_; }
    // The TABs before an end tag.
    size_t Tabs() const { return tabs_; }

private:
    std::string opening_;
    std::string closing_;
    size_t tabs_;
};

class XmlWriterThread;

class ClXmlWriter {
public:
    // 1 MiB: every full buffer costs a hand-over to the writing thread, its
    // wake-ups and a write call, which at 64 KiB weighed a tenth of a large
    // file's making.
    static constexpr size_t kBufferSize = 1024 * 1024;

    ClXmlWriter();
    ~ClXmlWriter();
    ClXmlWriter(const ClXmlWriter&) = delete;
    ClXmlWriter& operator=(const ClXmlWriter&) = delete;

    // 0 when the temporary file for `path` is open in `file` (not owned);
    // -1 when an argument is null or the file cannot be created.
    int Open(CFile* file, const char* path);
    // Writes the bytes of `line` (without its NUL) as they are, for the
    // declaration; texts go through the element calls. 1, or 0 when no file
    // is open or the write failed.
    int WriteRaw(const char* line);

    // The text as the file holds it (see Text above), in one buffer shared
    // by the whole program that the next call overwrites.
    static const char* Escape(const char* text);

    // Depth TABs (none for depth <= 0), the tag, CR LF. An attribute is
    // written only when its name and value are both given, and the second
    // only together with the first. A null value counts as empty; a value
    // given with its length is escaped as a whole (a NUL in it is a control
    // character, left out).
    int StartElement(std::string_view name, int depth, const char* attribute1 = nullptr,
                     const char* value1 = nullptr, const char* attribute2 = nullptr,
                     const char* value2 = nullptr);
    int Element(std::string_view name, std::string_view value, int depth, const char* attribute1 = nullptr,
                const char* value1 = nullptr, const char* attribute2 = nullptr, const char* value2 = nullptr);
    int Element(std::string_view name, const char* value, int depth, const char* attribute1 = nullptr,
                const char* value1 = nullptr, const char* attribute2 = nullptr, const char* value2 = nullptr);
    // The same lines for a tag made beforehand: the value escaped, escaped
    // beforehand, or a whole number in decimal ("-" for negatives).
    int StartElement(const XmlTag& tag);
    int Element(const XmlTag& tag, std::string_view value);
    int Element(const XmlTag& tag, const XmlEscapedText& value);
    int Element(const XmlTag& tag, int64_t number);
    int EndElement(const XmlTag& tag);
    int EndElement(std::string_view name, int depth);

    // 1 when the complete file now stands at the path given to Open; 0 when
    // a write failed or the file could not be closed or renamed (the
    // temporary file is then removed and the target left as it was).
    int Commit();
    // Always 0: ends the file; without a Commit the temporary file goes.
    int Close();

    // The path given to Open.
    const CString& Path() const { return path_; }

private:
    // Writes depth TABs, "<name" and the attributes (without ">") with room
    // for `rest` more bytes after them; answers where they end.
    char* PutOpening(std::string_view name, int depth, const char* attribute1, const char* value1,
                     const char* attribute2, const char* value2, size_t rest);
    // Depth TABs and "<name", with room for `rest` more bytes after them.
    char* PutBareOpening(std::string_view name, int depth, size_t rest);
    // The same as PutOpening for a tag with at least the first attribute;
    // kept apart so that the common tag without attributes takes a short
    // path.
    [[gnu::noinline]] char* PutOpeningWithAttributes(std::string_view name, int depth, const char* attribute1,
                                                     const char* value1, const char* attribute2,
                                                     const char* value2, size_t rest);
    // The tag's opening, with room for `rest` more bytes and the closing
    // after them; PutTagClosing writes the closing and ends the line.
    char* PutTagOpening(const XmlTag& tag, size_t rest);
    int PutTagClosing(char* out, const XmlTag& tag);
    // Room for `bytes` more at the end of the buffer, which grows when one
    // line needs more than is left; End sets where the written bytes end.
    char* Room(size_t bytes)
    {
        return buffer_.size() - used_ >= bytes ? buffer_.data() + used_ : Grow(bytes);
    }
    [[gnu::noinline]] char* Grow(size_t bytes);
    void End(char* end) { used_ = static_cast<size_t>(end - buffer_.data()); }
    // 1 while nothing failed; sends the buffer to the file once it is full.
    int Written();
    // Hands the full buffer to the writing thread, started at the first.
    bool HandOver();
    // Writes what the thread has not yet and then the buffer, on this thread.
    bool Flush();
    // Ends the writing after a failure; `error` is the system error of a
    // failed write, 0 for a stop.
    void Fail(DWORD error);
    void Discard();

    CFile* file_ = nullptr;
    CString path_;
    std::string temporaryPath_;
    XmlBuffer buffer_;
    size_t used_ = 0;
    std::unique_ptr<XmlWriterThread> thread_;
    bool failed_ = false;
    DWORD writeError_ = 0;  // of the first write that failed
};
