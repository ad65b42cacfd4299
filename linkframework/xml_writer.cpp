// The line writer of the import files and its escape rules.
#include <linkframework/xml_writer.h>

#include <array>
#include <cstdint>
#include <cstring>

#include <linkframework/staging.h>
#include <mfc/stop_request.h>
#include <win32/file.h>
#include <win32/sjis.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// What a byte at a character start is to the file.
enum class ByteKind : uint8_t {
    Kept,     // a character of its own
    Special,  // one of the five that become entities
    Dropped,  // a control character other than TAB, CR, LF, or no character
    Lead,     // the first of two
};

std::array<ByteKind, 256> ByteKinds()
{
    std::array<ByteKind, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        bool control = (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
        bool halfWidthKana = b >= 0xA1 && b <= 0xDF;
        if (control)
            kinds[byte] = ByteKind::Dropped;
        else if (IsDBCSLeadByte(byte))
            kinds[byte] = ByteKind::Lead;
        else if (b >= 0x80 && !halfWidthKana)
            kinds[byte] = ByteKind::Dropped;  // 0x80, 0xA0, 0xFD-0xFF
        else if (b == '"' || b == '&' || b == '\'' || b == '<' || b == '>')
            kinds[byte] = ByteKind::Special;
    }
    return kinds;
}

const std::array<ByteKind, 256> kByteKinds = ByteKinds();

// The entity of one of the five special characters.
const char* EntityOf(unsigned char byte)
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

// Every text of the file passes here: the five special characters become
// entities and what would make the file ill-formed is left out, so that any
// value (a support-file line, a name typed by a user) keeps the file
// readable; valid text stays byte for byte. Left out: a control character
// other than TAB, CR and LF, a byte that is no Shift_JIS character, a lead
// byte cut from its trail (the next byte is then judged on its own), and a
// pair that code page 932 does not assign (both bytes).
void AppendEscaped(std::string& out, const char* text)
{
    if (text == nullptr) return;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* run = p;
    auto endRun = [&] { out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run)); };
    while (*p != '\0') {
        switch (kByteKinds[*p]) {
            case ByteKind::Kept:
                ++p;
                continue;
            case ByteKind::Lead:
                if (layer::Cp932PairIsChar(p[0], p[1])) {
                    p += 2;
                    continue;
                }
                endRun();
                p += layer::SjisIsTrailByte(p[1]) ? 2 : 1;
                break;
            case ByteKind::Special:
                endRun();
                out += EntityOf(*p++);
                break;
            case ByteKind::Dropped:
                endRun();
                ++p;
                break;
        }
        run = p;
    }
    endRun();
}

void AppendIndent(std::string& out, int depth)
{
    int16_t count = static_cast<int16_t>(depth);
    if (count > 0) out.append(static_cast<size_t>(count), '\t');
}

void AppendAttribute(std::string& out, const char* name, const char* value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
}

}  // namespace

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
    buffer_.clear();
    buffer_.reserve(kBufferSize + 1024);
    // The staging made the temporary file empty and for this run alone; it is
    // opened as it stands, never created again, so no other run's file can
    // be truncated through a name that was taken meanwhile.
    temporaryPath_ = TemporaryPathBeside(path);
    if (temporaryPath_.empty() || !file->Open(temporaryPath_.c_str(), CFile::modeWrite)) {
        temporaryPath_.clear();
        return -1;
    }
    file_ = file;
    return 0;
}

int ClXmlWriter::WriteRaw(const char* line)
{
    if (file_ == nullptr || failed_ || line == nullptr) return 0;
    buffer_ += line;
    return Written();
}

const char* ClXmlWriter::Escape(const char* text)
{
    static std::string shared;
    shared.clear();
    AppendEscaped(shared, text);
    return shared.c_str();
}

void ClXmlWriter::AppendOpening(const char* name, int depth, const char* attribute1, const char* value1,
                                const char* attribute2, const char* value2)
{
    AppendIndent(buffer_, depth);
    buffer_ += '<';
    buffer_ += name;
    if (attribute1 != nullptr && value1 != nullptr) {
        AppendAttribute(buffer_, attribute1, value1);
        if (attribute2 != nullptr && value2 != nullptr) AppendAttribute(buffer_, attribute2, value2);
    }
}

int ClXmlWriter::StartElement(const char* name, int depth, const char* attribute1, const char* value1,
                              const char* attribute2, const char* value2)
{
    if (file_ == nullptr || failed_) return 0;
    AppendOpening(name, depth, attribute1, value1, attribute2, value2);
    buffer_ += ">\r\n";
    return Written();
}

int ClXmlWriter::Element(const char* name, const char* value, int depth, const char* attribute1,
                         const char* value1, const char* attribute2, const char* value2)
{
    if (file_ == nullptr || failed_) return 0;
    AppendOpening(name, depth, attribute1, value1, attribute2, value2);
    buffer_ += '>';
    AppendEscaped(buffer_, value);
    buffer_ += "</";
    buffer_ += name;
    buffer_ += ">\r\n";
    return Written();
}

int ClXmlWriter::EndElement(const char* name, int depth)
{
    if (file_ == nullptr || failed_) return 0;
    AppendIndent(buffer_, depth);
    buffer_ += "</";
    buffer_ += name;
    buffer_ += ">\r\n";
    return Written();
}

int ClXmlWriter::Written()
{
    if (buffer_.size() >= kBufferSize && !Flush()) return 0;
    return 1;
}

bool ClXmlWriter::Flush()
{
    // A run asked to stop never completes its file: the write fails, and
    // Commit with it, so the temporary file goes.
    if (layer::StopRequested()) {
        failed_ = true;
        file_->Abort();
        buffer_.clear();
        return false;
    }
    if (buffer_.empty()) return true;
    try {
        file_->Write(buffer_.data(), static_cast<UINT>(buffer_.size()));
    } catch (const CFileException&) {
        failed_ = true;
        file_->Abort();
        buffer_.clear();
        return false;
    }
    buffer_.clear();
    return true;
}

int ClXmlWriter::Commit()
{
    if (file_ == nullptr) return 0;
    if (!failed_ && Flush()) {
        try {
            file_->Close();
        } catch (const CFileException&) {
            failed_ = true;
        }
    }
    if (failed_) {
        Discard();
        return 0;
    }
    file_ = nullptr;
    int replaced = ReplaceWithTemporary(temporaryPath_.c_str(), path_);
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
    file_->Abort();
    file_ = nullptr;
    buffer_.clear();
    if (!temporaryPath_.empty()) DeleteFileA(temporaryPath_.c_str());
    temporaryPath_.clear();
}
