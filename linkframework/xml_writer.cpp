// The line writer of the import files and its escape rules.
#include <linkframework/xml_writer.h>

#include <array>
#include <bitset>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>

#include <linkframework/staging.h>
#include <mfc/stop_request.h>
#include <win32/file.h>
#include <win32/mbcs.h>
#include <win32/sjis.h>

#include "xml_writer_thread.h"

namespace {

// A buffer ready to fill: room for a full buffer and the line that fills it.
void MakeRoom(XmlBuffer& buffer)
{
    constexpr size_t room = ClXmlWriter::kBufferSize + 1024;
    if (buffer.size() < room) buffer.resize(room);
}

// The longest entity ("&quot;", "&apos;"): no byte of text grows beyond it.
constexpr size_t kMostPerByte = 6;

// What a byte at a character start is to the file.
enum class ByteKind : uint8_t {
    Kept,     // a character of its own
    Special,  // one of the five that become entities
    Dropped,  // a control character other than TAB, CR, LF, or no character
    Lead,     // the first of two
};

constexpr std::array<ByteKind, 256> ByteKinds()
{
    std::array<ByteKind, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        bool control = (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
        bool halfWidthKana = b >= 0xA1 && b <= 0xDF;
        if (control)
            kinds[byte] = ByteKind::Dropped;
        else if (layer::IsSjisLead(byte))
            kinds[byte] = ByteKind::Lead;
        else if (b >= 0x80 && !halfWidthKana)
            kinds[byte] = ByteKind::Dropped;  // 0x80, 0xA0, 0xFD-0xFF
        else if (b == '"' || b == '&' || b == '\'' || b == '<' || b == '>')
            kinds[byte] = ByteKind::Special;
    }
    return kinds;
}

constexpr std::array<ByteKind, 256> kByteKinds = ByteKinds();

using PairTable = std::bitset<0x10000>;

// The entity of one of the five special characters.
std::string_view EntityOf(unsigned char byte)
{
    switch (byte) {
        case '"':
            return "&quot;";
        case '&':
            return "&amp;";
        case '\'':
            return "&apos;";
        case '<':
            return "&lt;";
        default:
            return "&gt;";
    }
}

char* Put(char* out, std::string_view bytes)
{
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Where writing and reading stand after a byte that needed more than a copy.
struct Step {
    char* out;
    const unsigned char* in;
};

// A byte of text that does not stand for itself as it is: writes what the
// file holds of it (an entity, or nothing) and steps over it; kept apart so
// that the loops of the common bytes stay small.
[[gnu::noinline]] Step EscapeOther(char* out, const unsigned char* p, const unsigned char* end)
{
    unsigned char b = *p;
    switch (kByteKinds[b]) {
        case ByteKind::Special:
            return {Put(out, EntityOf(b)), p + 1};
        case ByteKind::Lead:  // cut from its trail, or a pair code page 932 lacks
            return {out, p + (end - p >= 2 && layer::SjisIsTrailByte(p[1]) ? 2 : 1)};
        default:
            return {out, p + 1};
    }
}

// True when `p` starts a pair that code page 932 assigns; `p` + 1 is in the text.
bool IsAssignedPair(const PairTable& pairs, const unsigned char* p)
{
    return pairs[(static_cast<size_t>(p[0]) << 8) | p[1]];
}

// Every text of the file passes here: the five special characters become
// entities and what would make the file ill-formed is left out, so that any
// value (a support-file line, a name typed by a user) keeps the file
// readable; valid text stays byte for byte. Left out: a control character
// other than TAB, CR and LF, a byte that is no Shift_JIS character, a lead
// byte cut from its trail (the next byte is then judged on its own), and a
// pair that code page 932 does not assign (both bytes).
// `out` has room for kMostPerByte bytes a byte of `text`; answers the end of
// what was written.
char* EscapeInto(char* out, std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Most values are short and ASCII: copied byte by byte as they are
    // judged, without a call per value; the pair table is fetched at the
    // first lead byte only.
    const PairTable* pairs = nullptr;
    while (p < end) {
        ByteKind kind = kByteKinds[*p];
        if (kind == ByteKind::Kept) {
            *out++ = static_cast<char>(*p++);
            continue;
        }
        if (kind == ByteKind::Lead && end - p >= 2) {
            if (pairs == nullptr) pairs = &layer::Cp932AssignedPairs();
            if (IsAssignedPair(*pairs, p)) {
                out[0] = static_cast<char>(p[0]);
                out[1] = static_cast<char>(p[1]);
                out += 2;
                p += 2;
                continue;
            }
        }
        Step step = EscapeOther(out, p, end);
        out = step.out;
        p = step.in;
    }
    return out;
}

// Short bytes (tag names, most values, a tag's opening and closing) in two
// fixed copies that overlap, without a call; neither reads or writes past
// the bytes.
[[gnu::always_inline]] inline char* PutShort(char* out, std::string_view bytes)
{
    const char* in = bytes.data();
    size_t size = bytes.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size > 16 && size <= 32) {
        std::memcpy(out, in, 16);
        std::memcpy(out + size - 16, in + size - 16, 16);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else if (size < 4) {
        for (size_t i = 0; i < size; ++i) out[i] = in[i];
    } else {
        std::memcpy(out, in, size);
    }
    return out + size;
}

// The most digits and sign an int64_t takes.
constexpr size_t kMostDigits = 20;

// The TABs of a depth: its low 16 bits as a signed count, none below 1.
size_t IndentOf(int depth)
{
    int16_t count = static_cast<int16_t>(depth);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

// Depths up to this many TABs are written with one fixed-size copy, which
// needs room for all of them whatever the depth.
constexpr size_t kTabRun = 16;
constexpr char kTabs[kTabRun + 1] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

// Room to ask for `tabs` TABs.
size_t TabRoom(size_t tabs)
{
    return tabs > kTabRun ? tabs : kTabRun;
}

char* PutTabs(char* out, size_t tabs)
{
    if (tabs <= kTabRun)
        std::memcpy(out, kTabs, kTabRun);
    else
        std::memset(out, '\t', tabs);
    return out + tabs;
}

size_t AttributeRoom(const char* name, const char* value)
{
    return 4 + std::strlen(name) + kMostPerByte * std::strlen(value);
}

char* PutAttribute(char* out, const char* name, const char* value)
{
    *out++ = ' ';
    out = Put(out, name);
    out = Put(out, "=\"");
    out = EscapeInto(out, value);
    *out++ = '"';
    return out;
}

}  // namespace

XmlEscapedText::XmlEscapedText(std::string_view text)
{
    bytes_.resize(kMostPerByte * text.size());
    bytes_.resize(static_cast<size_t>(EscapeInto(bytes_.data(), text) - bytes_.data()));
}

XmlTag::XmlTag(std::string_view name, int depth) : tabs_(IndentOf(depth))
{
    opening_.assign(tabs_, '\t').append("<").append(name).append(">");
    closing_.assign("</").append(name).append(">\r\n");
}

ClXmlWriter::ClXmlWriter() = default;

ClXmlWriter::~ClXmlWriter()
{
    Close();
}

int ClXmlWriter::Open(CFile* file, const char* path)
{
    if (file == nullptr || path == nullptr) return -1;
    Close();
    path_ = path;
    failed_ = false;
    used_ = 0;
    MakeRoom(buffer_);
    // The staging made the temporary file empty and for this run alone; it is
    // opened as it stands, never created again, so no other run's file can
    // be truncated through a name that was taken meanwhile.
    temporaryPath_ = TemporaryPathBeside(path);
    if (temporaryPath_.empty() || !file->Open(temporaryPath_.c_str(), CFile::modeWrite)) {
        const DWORD error = GetLastError();
        // The staging made the file; nothing of this run stays beside the target.
        if (!temporaryPath_.empty()) DeleteFileA(temporaryPath_.c_str());
        temporaryPath_.clear();
        NoteUnwrittenFile("the import file", path, error);
        return -1;
    }
    writeError_ = 0;
    file_ = file;
    return 0;
}

char* ClXmlWriter::Grow(size_t bytes)
{
    buffer_.resize(used_ + bytes);
    return buffer_.data() + used_;
}

int ClXmlWriter::WriteRaw(const char* line)
{
    if (file_ == nullptr || failed_ || line == nullptr) return 0;
    size_t length = std::strlen(line);
    End(Put(Room(length), std::string_view(line, length)));
    return Written();
}

const char* ClXmlWriter::Escape(const char* text)
{
    static std::string shared;
    std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
    shared.resize(kMostPerByte * view.size());
    shared.resize(static_cast<size_t>(EscapeInto(shared.data(), view) - shared.data()));
    return shared.c_str();
}

char* ClXmlWriter::PutOpening(std::string_view name, int depth, const char* attribute1, const char* value1,
                              const char* attribute2, const char* value2, size_t rest)
{
    if (attribute1 != nullptr && value1 != nullptr)
        return PutOpeningWithAttributes(name, depth, attribute1, value1, attribute2, value2, rest);
    return PutBareOpening(name, depth, rest);
}

char* ClXmlWriter::PutBareOpening(std::string_view name, int depth, size_t rest)
{
    size_t tabs = IndentOf(depth);
    char* out = PutTabs(Room(TabRoom(tabs) + 1 + name.size() + rest), tabs);
    *out++ = '<';
    return PutShort(out, name);
}

char* ClXmlWriter::PutOpeningWithAttributes(std::string_view name, int depth, const char* attribute1,
                                            const char* value1, const char* attribute2, const char* value2,
                                            size_t rest)
{
    bool second = attribute2 != nullptr && value2 != nullptr;
    size_t attributes = AttributeRoom(attribute1, value1) + (second ? AttributeRoom(attribute2, value2) : 0);
    char* out = PutBareOpening(name, depth, attributes + rest);
    out = PutAttribute(out, attribute1, value1);
    if (second) out = PutAttribute(out, attribute2, value2);
    return out;
}

int ClXmlWriter::StartElement(std::string_view name, int depth, const char* attribute1, const char* value1,
                              const char* attribute2, const char* value2)
{
    if (file_ == nullptr || failed_) return 0;
    char* out = PutOpening(name, depth, attribute1, value1, attribute2, value2, 3);
    End(Put(out, ">\r\n"));
    return Written();
}

int ClXmlWriter::Element(std::string_view name, std::string_view value, int depth, const char* attribute1,
                         const char* value1, const char* attribute2, const char* value2)
{
    if (file_ == nullptr || failed_) return 0;
    size_t rest = 1 + kMostPerByte * value.size() + 2 + name.size() + 3;
    char* out = PutOpening(name, depth, attribute1, value1, attribute2, value2, rest);
    *out++ = '>';
    out = EscapeInto(out, value);
    out = Put(out, "</");
    out = PutShort(out, name);
    End(Put(out, ">\r\n"));
    return Written();
}

int ClXmlWriter::Element(std::string_view name, const char* value, int depth, const char* attribute1,
                         const char* value1, const char* attribute2, const char* value2)
{
    return Element(name, value == nullptr ? std::string_view() : std::string_view(value), depth, attribute1,
                   value1, attribute2, value2);
}

char* ClXmlWriter::PutTagOpening(const XmlTag& tag, size_t rest)
{
    return PutShort(Room(tag.Opening().size() + rest + tag.Closing().size()), tag.Opening());
}

int ClXmlWriter::PutTagClosing(char* out, const XmlTag& tag)
{
    End(PutShort(out, tag.Closing()));
    return Written();
}

int ClXmlWriter::StartElement(const XmlTag& tag)
{
    if (file_ == nullptr || failed_) return 0;
    char* out = PutTagOpening(tag, 2);
    End(Put(out, "\r\n"));
    return Written();
}

int ClXmlWriter::Element(const XmlTag& tag, std::string_view value)
{
    if (file_ == nullptr || failed_) return 0;
    return PutTagClosing(EscapeInto(PutTagOpening(tag, kMostPerByte * value.size()), value), tag);
}

int ClXmlWriter::Element(const XmlTag& tag, const XmlEscapedText& value)
{
    if (file_ == nullptr || failed_) return 0;
    std::string_view bytes = value.Bytes();
    return PutTagClosing(PutShort(PutTagOpening(tag, bytes.size()), bytes), tag);
}

int ClXmlWriter::Element(const XmlTag& tag, int64_t number)
{
    if (file_ == nullptr || failed_) return 0;
    char* out = PutTagOpening(tag, kMostDigits);
    return PutTagClosing(std::to_chars(out, out + kMostDigits, number).ptr, tag);
}

int ClXmlWriter::EndElement(const XmlTag& tag)
{
    if (file_ == nullptr || failed_) return 0;
    size_t tabs = tag.Tabs();
    return PutTagClosing(PutTabs(Room(TabRoom(tabs) + tag.Closing().size()), tabs), tag);
}

int ClXmlWriter::EndElement(std::string_view name, int depth)
{
    if (file_ == nullptr || failed_) return 0;
    size_t tabs = IndentOf(depth);
    char* out = PutTabs(Room(TabRoom(tabs) + 2 + name.size() + 3), tabs);
    out = Put(out, "</");
    out = PutShort(out, name);
    End(Put(out, ">\r\n"));
    return Written();
}

int ClXmlWriter::Written()
{
    if (used_ >= kBufferSize && !HandOver()) return 0;
    return 1;
}

bool ClXmlWriter::HandOver()
{
    // A run asked to stop never completes its file: the write fails, and
    // Commit with it, so the temporary file goes.
    if (layer::StopRequested()) {
        Fail(0);
        return false;
    }
    if (!thread_) {
        try {
            thread_ = std::make_unique<XmlWriterThread>(*file_);
        } catch (const std::exception&) {
            // Without a thread the buffer is written here, as it can be.
            return Flush();
        }
    }
    if (!thread_->Hand(buffer_, used_)) {
        Fail(thread_->Finish().error);
        return false;
    }
    MakeRoom(buffer_);
    used_ = 0;
    return true;
}

bool ClXmlWriter::Flush()
{
    if (layer::StopRequested()) {
        Fail(0);
        return false;
    }
    if (thread_) {
        XmlWriterThread::Outcome outcome = thread_->Finish();
        thread_.reset();
        if (!outcome.written) {
            Fail(outcome.error);
            return false;
        }
    }
    if (used_ == 0) return true;
    try {
        file_->Write(buffer_.data(), static_cast<UINT>(used_));
    } catch (const CFileException& error) {
        Fail(static_cast<DWORD>(error.m_lOsError));
        return false;
    }
    used_ = 0;
    return true;
}

void ClXmlWriter::Fail(DWORD error)
{
    writeError_ = error;
    failed_ = true;
    // The thread is joined before the file it writes is closed.
    thread_.reset();
    file_->Abort();
    used_ = 0;
}

int ClXmlWriter::Commit()
{
    if (file_ == nullptr) return 0;
    if (!failed_ && Flush()) {
        try {
            file_->Close();
        } catch (const CFileException& error) {
            writeError_ = static_cast<DWORD>(error.m_lOsError);
            failed_ = true;
        }
    }
    if (failed_) {
        Discard();
        if (writeError_ != 0) NoteUnwrittenFile("the import file", path_, writeError_);
        return 0;
    }
    file_ = nullptr;
    int replaced = ReplaceWithTemporary(temporaryPath_.c_str(), path_);
    if (!replaced) NoteUnwrittenFile("the import file", path_, GetLastError());
    temporaryPath_.clear();
    return replaced ? 1 : 0;
}

int ClXmlWriter::Close()
{
    if (file_ != nullptr) Discard();
    return 0;
}

void ClXmlWriter::Discard()
{
    thread_.reset();
    file_->Abort();
    file_ = nullptr;
    used_ = 0;
    if (!temporaryPath_.empty()) DeleteFileA(temporaryPath_.c_str());
    temporaryPath_.clear();
}
