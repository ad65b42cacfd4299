// Copies source folders for the clang build of the fuzz targets, with every
// non-ASCII character of a narrow string or character literal written as the
// octal escapes of its code page 932 bytes. g++ makes those bytes itself
// (-fexec-charset=CP932); clang knows no execution character set but UTF-8.
//
// Usage: cp932-literals SOURCE-ROOT COPY-ROOT FOLDER...
// Each FOLDER (relative to SOURCE-ROOT) is copied whole, but for the fuzz
// corpus folders; C++ sources and headers are converted. A file is written
// only when its content changed, so the build recompiles only what changed.
// Comments and u8/u/U/L literals stay as they are; a plain raw literal
// holding non-ASCII text becomes an ordinary literal with escapes.
// Exit status 0, or 1 with the reason on stderr.
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string ToCp932(std::string_view utf8, const std::string& where)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        throw std::runtime_error(where + ": a literal holds text with no code page 932 form");
    out.resize(out.size() - outLeft);
    return out;
}

void AppendOctal(std::string& out, std::string_view bytes)
{
    for (unsigned char b : bytes) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\%03o", b);
        out += escape;
    }
}

class Converter {
public:
    Converter(std::string_view text, std::string where) : text_(text), where_(std::move(where)) {}

    std::string Run()
    {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (text_.compare(at_, 2, "//") == 0) {
                CopyUntil("\n");
            } else if (text_.compare(at_, 2, "/*") == 0) {
                CopyUntil("*/");
            } else if (c == '"' || c == '\'') {
                Narrow(c);
            } else if (IsWordByte(c)) {
                Word();
            } else {
                out_ += c;
                ++at_;
            }
        }
        return std::move(out_);
    }

private:
    // Copies up to and with `end` (or to the end of the text).
    void CopyUntil(std::string_view end)
    {
        size_t found = text_.find(end, at_ + 2);
        size_t stop = found == std::string_view::npos ? text_.size() : found + end.size();
        out_.append(text_.substr(at_, stop - at_));
        at_ = stop;
    }

    // An identifier or a number (a number keeps its digit separators), and a
    // literal it prefixes.
    void Word()
    {
        size_t start = at_;
        bool number = IsDigit(text_[at_]);
        while (at_ < text_.size()) {
            char c = text_[at_];
            bool exponentSign = number && (c == '+' || c == '-') && at_ > start &&
                                (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E' || text_[at_ - 1] == 'p' ||
                                 text_[at_ - 1] == 'P');
            if (!IsWordByte(c) && !(number && (c == '\'' || c == '.' || exponentSign))) break;
            ++at_;
        }
        std::string_view word = text_.substr(start, at_ - start);
        out_.append(word);
        if (number || at_ >= text_.size()) return;
        char next = text_[at_];
        if (next != '"' && next != '\'') return;
        bool raw = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
        if (raw && next == '"') {
            Raw(word == "R");
        } else if (word == "u8" || word == "u" || word == "U" || word == "L") {
            Copied(next);
        }
    }

    // A literal that keeps its bytes.
    void Copied(char quote)
    {
        out_ += text_[at_++];
        while (at_ < text_.size()) {
            char c = text_[at_++];
            out_ += c;
            if (c == '\\' && at_ < text_.size()) {
                out_ += text_[at_++];
            } else if (c == quote || c == '\n') {
                return;
            }
        }
    }

    // A raw literal: kept when it is all ASCII, else written again as an
    // ordinary literal with escapes (only plain narrow ones are converted).
    void Raw(bool narrow)
    {
        size_t open = text_.find('(', at_);
        if (open == std::string_view::npos)
            throw std::runtime_error(where_ + ": a raw literal is not closed");
        std::string close = ")" + std::string(text_.substr(at_ + 1, open - at_ - 1)) + "\"";
        size_t end = text_.find(close, open);
        if (end == std::string_view::npos) throw std::runtime_error(where_ + ": a raw literal is not closed");
        std::string_view literal = text_.substr(at_, end + close.size() - at_);
        at_ += literal.size();
        bool ascii = true;
        for (unsigned char b : literal) ascii = ascii && b < 0x80;
        if (ascii || !narrow) {
            out_.append(literal);
            return;
        }
        // The "R" already written goes: the literal becomes an ordinary one.
        out_.pop_back();
        std::string_view content = text_.substr(open + 1, end - open - 1);
        out_ += '"';
        for (size_t i = 0; i < content.size();) {
            auto c = static_cast<unsigned char>(content[i]);
            if (c >= 0x80) {
                size_t start = i;
                while (i < content.size() && static_cast<unsigned char>(content[i]) >= 0x80) ++i;
                AppendOctal(out_, ToCp932(content.substr(start, i - start), where_));
                continue;
            }
            if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t' || c < 0x20) {
                AppendOctal(out_, content.substr(i, 1));
            } else {
                out_ += static_cast<char>(c);
            }
            ++i;
        }
        out_ += '"';
    }

    // A narrow literal: every run of non-ASCII bytes becomes the octal
    // escapes of its code page 932 form.
    void Narrow(char quote)
    {
        out_ += text_[at_++];
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (static_cast<unsigned char>(c) >= 0x80) {
                size_t start = at_;
                while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) >= 0x80) ++at_;
                AppendOctal(out_, ToCp932(text_.substr(start, at_ - start), where_));
                continue;
            }
            out_ += c;
            ++at_;
            if (c == '\\' && at_ < text_.size()) {
                out_ += text_[at_++];
            } else if (c == quote || c == '\n') {
                return;
            }
        }
    }

    std::string_view text_;
    std::string where_;
    size_t at_ = 0;
    std::string out_;
};

bool IsSource(const fs::path& path)
{
    std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".inc";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteIfChanged(const fs::path& path, const std::string& content)
{
    std::error_code error;
    if (fs::exists(path, error) && ReadAll(path) == content) return;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
}

void CopyFolder(const fs::path& sourceRoot, const fs::path& copyRoot, const fs::path& folder)
{
    fs::path source = sourceRoot / folder;
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == "corpus") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        fs::path relative = fs::relative(it->path(), sourceRoot);
        std::string content = ReadAll(it->path());
        if (IsSource(it->path())) content = Converter(content, relative.string()).Run();
        WriteIfChanged(copyRoot / relative, content);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cp932-literals SOURCE-ROOT COPY-ROOT FOLDER...\n");
        return 1;
    }
    try {
        for (int i = 3; i < argc; ++i) CopyFolder(argv[1], argv[2], argv[i]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cp932-literals: %s\n", error.what());
        return 1;
    }
    return 0;
}
