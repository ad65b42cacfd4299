// The readers of the item file and the default-assignment file.
#include "item_files.h"

#include <cstring>
#include <new>

#include <win32/crt.h>

namespace statements::overview {

namespace {

constexpr char kSectionHeader[] = "[共通様式]";
constexpr char kSectionEnd[] = "[終了]";
// The section, from the header's first byte through the end marker's last, must stay below
// kSectionLimit bytes; a line, counted with its LF, must stay below kLineLimit.
constexpr size_t kSectionLimit = 32768;
constexpr size_t kLineLimit = 256;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal number with leading blanks and an optional sign, as the files
// write item numbers and sides; false when no digit follows.
bool DecimalField(const std::string& text, int32_t& value)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    int64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        number = number * 10 + (text[at] - '0');
        // Magnitudes above 32767 are refused as the digits come in, so the value fits the int16
        // fields it is cast into: " -12 " gives -12, while "32768", "1 2" and "+" give false.
        if (number > 0x7FFF) return false;
    }
    for (; at < text.size(); ++at)
        if (!IsBlank(text[at])) return false;
    value = static_cast<int32_t>(negative ? -number : number);
    return true;
}

bool HexField(const std::string& text, uint32_t& value)
{
    std::string digits = text;
    // The prefix is taken off only when digits follow it, so "0x" alone fails on its x; at most
    // eight digits remain, which keeps the value within 32 bits, and blanks are refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.erase(0, 2);
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t number = 0;
    for (char c : digits) {
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        number = number * 16 + digit;
    }
    value = number;
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    // n separators give n+1 parts, empty ones kept: "a//b" on '/' gives "a", "", "b", and an empty
    // text gives one empty part.
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A line without its CR LF.
std::string WithoutLineEnd(const std::string& line)
{
    if (!line.empty() && line.back() == '\r') return line.substr(0, line.size() - 1);
    return line;
}

}  // namespace

bool SectionBody(const std::string& text, std::string& body)
{
    const size_t header = text.find(kSectionHeader);
    if (header == std::string::npos) return false;
    const size_t end = text.find(kSectionEnd, header + std::strlen(kSectionHeader));
    if (end == std::string::npos) return false;
    if (end + std::strlen(kSectionEnd) - header >= kSectionLimit) return false;
    // The header line ends with CR LF; the body starts behind it.
    const size_t start = header + std::strlen(kSectionHeader) + 2;
    // When the end marker starts within the two bytes skipped behind the header, start is at or
    // past end and the body is empty.
    body = start < end ? text.substr(start, end - start) : std::string();
    return true;
}

bool SectionLines(const std::string& body, std::vector<std::string>& lines)
{
    lines.clear();
    size_t from = 0;
    for (size_t lf = body.find('\n'); lf != std::string::npos; lf = body.find('\n', from)) {
        // A line counts its LF, so 255 bytes pass and 256 fail; a refused body leaves the lines
        // read so far in `lines`.
        if (lf + 1 - from >= kLineLimit) return false;
        lines.push_back(WithoutLineEnd(body.substr(from, lf - from)));
        from = lf + 1;
    }
    // Text behind the last LF is never taken.
    return true;
}

bool ParseItemLine(const std::string& line, StGAIKMKITEM& item)
{
    // Everything from the first ';' on is ignored; exactly five '/' fields must come before it, so
    // neither caption nor key can hold '/' or ';'.
    const size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) return false;
    const std::vector<std::string> fields = Split(line.substr(0, semicolon), '/');
    if (fields.size() != 5) return false;
    int32_t number = 0, side = 0;
    if (!DecimalField(fields[0], number) || !DecimalField(fields[1], side)) return false;
    // The slots without a nature stay 0, which ends the list; an empty field splits into one empty
    // nature, which HexField refuses.
    const std::vector<std::string> natures = Split(fields[2], '+');
    if (natures.size() > kNatureCount) return false;
    uint32_t values[kNatureCount] = {};
    for (size_t i = 0; i < natures.size(); ++i)
        if (!HexField(natures[i], values[i])) return false;
    const std::string& caption = fields[3];
    const std::string& key = fields[4];
    if (caption.empty() || caption.size() > kCaptionBytes || key.empty() || key.size() > kKeyBytes)
        return false;

    // The record is written only after every field has passed, so a refused line leaves it as it
    // was; zero-filling first puts a NUL behind caption and key and leaves the amounts at 0.
    item = StGAIKMKITEM{};
    item.number = static_cast<int16_t>(number);
    item.side = static_cast<int16_t>(side);
    std::memcpy(item.caption, caption.data(), caption.size());
    std::memcpy(item.natures, values, sizeof values);
    std::memcpy(item.key, key.data(), key.size());
    return true;
}

bool ParseItemFile(const std::string& text, int32_t newFormat, ItemList& items)
{
    std::string body;
    std::vector<std::string> lines;
    if (!SectionBody(text, body) || !SectionLines(body, lines)) return false;
    ItemList read;
    bool readable = true, hasLastMain = false;
    int16_t previous = 0;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        auto* item = new (std::nothrow) StGAIKMKITEM{};
        if (item == nullptr || !ParseItemLine(line, *item)) {
            delete item;
            readable = false;
            break;
        }
        // The item joins `read` before the order check so that a refusal frees it with the others.
        read.push_back(item);
        // The import file opens its main part at item 1 and closes it after
        // the format's last main item: the items must lead there in order.
        if ((previous == 0 && item->number != 1) || (previous != 0 && item->number <= previous)) {
            readable = false;
            break;
        }
        previous = item->number;
        // New format: 1, 2, 36, 40 reads, while 2 first, a repeated number, or no 36 refuses the
        // file (35 in the old format).
        if (item->number == LastMainItem(newFormat)) hasLastMain = true;
    }
    if (!readable || !hasLastMain) {
        FreeItems(read);
        return false;
    }
    // The caller's list is emptied only now; splice moves the read nodes without copying them.
    FreeItems(items);
    items.splice(items.end(), read);
    return true;
}

StGAIKMKASSIGN* NewAssignment(int16_t number, const char* codeText)
{
    auto* assignment = new (std::nothrow) StGAIKMKASSIGN{};
    if (assignment == nullptr) return nullptr;
    assignment->number = number;
    // strncpy stops at 34 bytes and pads with zeros, and byte 34 of the zero-filled field is never
    // written, so the text always ends within the field.
    std::strncpy(assignment->codeText, codeText, kCodeTextBytes);
    return assignment;
}

bool ParseDefaultFile(const std::string& text, const AccountLookup& lookup, AssignList& assignments)
{
    std::string body;
    std::vector<std::string> lines;
    if (!SectionBody(text, body) || !SectionLines(body, lines)) return false;
    AssignList read;
    bool readable = true;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        const size_t slash = line.find('/');
        int32_t number = 0;
        // A line without '/' or with a bad item number refuses the whole file, while a bad token
        // drops alone.
        if (slash == std::string::npos || !DecimalField(line.substr(0, slash), number)) {
            readable = false;
            break;
        }
        // Every token ends with ","; what follows the last one is ignored.
        std::vector<std::string> tokens = Split(line.substr(slash + 1), ',');
        // Split gives at least one part, so the pop is safe: "5/1001,CASH,x" keeps "1001" and
        // "CASH", and "5/" keeps none.
        tokens.pop_back();
        // A token that names nothing drops alone; the line's other tokens and
        // the file's other lines still give their defaults.
        for (const std::string& token : tokens) {
            // A token over 34 bytes drops before any lookup; one whose crt::atoi value is nonzero
            // becomes lookup's code text, or "" without a lookup; any other token stays its own
            // text.
            if (token.size() > kCodeTextBytes) continue;
            std::string codeText = token;
            if (const int32_t code = crt::atoi(token.c_str()); code != 0)
                codeText = lookup ? lookup(code) : std::string();
            // The code text "" (an empty token) names no account, as a
            // number without an account does.
            if (codeText.c_str()[0] == '\0') continue;
            StGAIKMKASSIGN* assignment = NewAssignment(static_cast<int16_t>(number), codeText.c_str());
            if (assignment == nullptr) {
                readable = false;
                break;
            }
            read.push_back(assignment);
        }
        if (!readable) break;
    }
    if (!readable) {
        FreeAssignments(read);
        return false;
    }
    // On success the previous assignments are freed and replaced, by an empty list when every
    // token dropped.
    FreeAssignments(assignments);
    assignments.splice(assignments.end(), read);
    return true;
}

void FreeItems(ItemList& items)
{
    // The list is left empty and can be filled again.
    for (StGAIKMKITEM* item : items) delete item;
    items.clear();
}

void FreeAssignments(AssignList& assignments)
{
    for (StGAIKMKASSIGN* assignment : assignments) delete assignment;
    assignments.clear();
}

const char* ItemFileName(int32_t newFormat)
{
    return newFormat != 0 ? "statementoverviewbridge30_GaiKmk.dat" : "statementoverviewbridge_GaiKmk.dat";
}

const char* DefaultFileName(int32_t newFormat)
{
    return newFormat != 0 ? "statementoverviewbridge30_DefKmk.dat" : "statementoverviewbridge_DefKmk.dat";
}

}  // namespace statements::overview
