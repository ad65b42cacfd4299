// The line writer of the import files and its escape rules.
#include <linkframework/xml_writer.h>

#include <cstdint>
#include <cstring>

#include <linkframework/staging.h>
#include <win32/file.h>

namespace {

std::string EscapeText(const char* text)
{
    std::string out;
    if (text == nullptr) return out;
    // The second byte of a Shift_JIS character is never one of the five, so
    // a byte walk keeps double-byte text whole.
    for (const char* p = text; *p != '\0'; ++p) {
        switch (*p) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += *p;
                break;
        }
    }
    return out;
}

std::string Indent(int depth)
{
    int16_t count = static_cast<int16_t>(depth);
    return count > 0 ? std::string(static_cast<size_t>(count), '\t') : std::string();
}

std::string Attribute(const char* name, const char* value)
{
    return std::string(" ") + name + "=\"" + EscapeText(value) + "\"";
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
    try {
        file_->Write(line, static_cast<UINT>(std::strlen(line)));
    } catch (const CFileException&) {
        failed_ = true;
        file_->Abort();
        return 0;
    }
    return 1;
}

const char* ClXmlWriter::Escape(const char* text)
{
    static std::string shared;
    shared = EscapeText(text);
    return shared.c_str();
}

std::string ClXmlWriter::OpeningTag(const char* name, int depth, const char* attribute1, const char* value1,
                                    const char* attribute2, const char* value2) const
{
    std::string line = Indent(depth) + "<" + name;
    if (attribute1 != nullptr && value1 != nullptr) {
        line += Attribute(attribute1, value1);
        if (attribute2 != nullptr && value2 != nullptr) line += Attribute(attribute2, value2);
    }
    return line + ">";
}

int ClXmlWriter::StartElement(const char* name, int depth, const char* attribute1, const char* value1,
                              const char* attribute2, const char* value2)
{
    std::string line = OpeningTag(name, depth, attribute1, value1, attribute2, value2) + "\r\n";
    return WriteRaw(line.c_str());
}

int ClXmlWriter::Element(const char* name, const char* value, int depth, const char* attribute1,
                         const char* value1, const char* attribute2, const char* value2)
{
    std::string line = OpeningTag(name, depth, attribute1, value1, attribute2, value2) + EscapeText(value) +
                       "</" + name + ">\r\n";
    return WriteRaw(line.c_str());
}

int ClXmlWriter::EndElement(const char* name, int depth)
{
    std::string line = Indent(depth) + "</" + name + ">\r\n";
    return WriteRaw(line.c_str());
}

int ClXmlWriter::Commit()
{
    if (file_ == nullptr) return 0;
    if (!failed_) {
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
    if (!temporaryPath_.empty()) DeleteFileA(temporaryPath_.c_str());
    temporaryPath_.clear();
}
