// The line writer of the import files and its escape rules.
#include <linkframework/xml_writer.h>

#include <cstdint>
#include <cstring>

#include <linkframework/staging.h>
#include <mfc/stop_request.h>
#include <win32/file.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// The second byte of a Shift_JIS character is never one of the five, so a
// byte walk keeps double-byte text whole.
void AppendEscaped(std::string& out, const char* text)
{
    if (text == nullptr) return;
    const char* run = text;
    for (const char* p = text;; ++p) {
        const char* entity = nullptr;
        switch (*p) {
            case '\0':
                out.append(run, static_cast<size_t>(p - run));
                return;
            case '"':
                entity = "&quot;";
                break;
            case '&':
                entity = "&amp;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            default:
                continue;
        }
        out.append(run, static_cast<size_t>(p - run));
        out += entity;
        run = p + 1;
    }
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
    temporaryPath_ = TemporaryPathBeside(path);
    if (temporaryPath_.empty() || !file->Open(temporaryPath_.c_str(), CFile::modeCreate | CFile::modeWrite)) {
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
