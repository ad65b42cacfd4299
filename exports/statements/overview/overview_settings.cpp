// The overview component's settings file.
#include "overview_settings.h"

#include <cstring>

#include <mfc/cstring.h>
#include <win32/crt.h>

#include "item_files.h"

namespace statements::overview {

namespace {

constexpr char kValuesPart[] = "[P1]";
constexpr char kAssignPart[] = "[P2/P3]";
constexpr char kPartEnd[] = "[終了]";
// Ends each assignment record of the assignments' part.
constexpr char kRecordEnd[] = "[END]";

// The text of a part: after its header line, searched from `from`, up to
// its closing "[終了]"; `next` is where the text behind that "[終了]" begins.
bool PartText(const std::string& text, const char* header, std::string& part, size_t from = 0,
              size_t* next = nullptr)
{
    const size_t start = text.find(header, from);
    if (start == std::string::npos) return false;
    const size_t end = text.find(kPartEnd, start + std::strlen(header));
    if (end == std::string::npos) return false;
    size_t body = start + std::strlen(header);
    // One CR and one LF behind the header, each optional, are skipped, so the part starts on the
    // next line whether lines end with CR LF or LF.
    if (body < end && text[body] == '\r') ++body;
    if (body < end && text[body] == '\n') ++body;
    part = text.substr(body, end - body);
    if (next) *next = end + std::strlen(kPartEnd);
    return true;
}

std::string StripLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

void ReadValues(const std::string& part, StOverviewSettings& values)
{
    // Only the first line counts, without its trailing CRs and LFs: "3/1/0/D:data" gives endMonth
    // 3, taxIncluded 1 and path "D:data", with the third field ignored.
    const std::string line = StripLineEnd(part.substr(0, part.find('\n')));
    const size_t first = line.find('/');
    const size_t second = first == std::string::npos ? first : line.find('/', first + 1);
    const size_t third = second == std::string::npos ? second : line.find('/', second + 1);
    values.endMonth = static_cast<int16_t>(crt::atoi(line.substr(0, first).c_str()));
    // Without a '/' only endMonth changes; without a second one the count runs to the line's end,
    // so "3/1" sets taxIncluded 1.
    if (first != std::string::npos)
        values.taxIncluded =
            static_cast<int16_t>(crt::atoi(line.substr(first + 1, second - first - 1).c_str()));
    // The path is emptied unless a third '/' exists and at most kSettingsPathBytes follow it.
    values.path.clear();
    if (third != std::string::npos && line.size() - third - 1 <= kSettingsPathBytes)
        values.path = line.substr(third + 1);
}

void ReadRecords(const std::string& part, AssignList& assignments)
{
    size_t at = 0;
    while (at < part.size()) {
        const size_t end = part.find(kRecordEnd, at);
        // Text behind the last [END] is ignored.
        if (end == std::string::npos) break;
        const std::string record = part.substr(at, end - at);
        at = end + std::strlen(kRecordEnd);
        if (at < part.size() && part[at] == '\r') ++at;
        if (at < part.size() && part[at] == '\n') ++at;
        // A line without its [END]: the records end there.
        if (record.find('\n') != std::string::npos) break;
        const size_t slash = record.find('/');
        // A record without '/' or with a code text over 34 bytes is skipped alone; "12/1001[END]"
        // gives item 12 fed by "1001", kept as text with no lookup.
        if (slash == std::string::npos || record.size() - slash - 1 > kCodeTextBytes) continue;
        const std::string codeText = record.substr(slash + 1);
        StGAIKMKASSIGN* assignment =
            NewAssignment(static_cast<int16_t>(crt::atoi(record.substr(0, slash).c_str())), codeText.c_str());
        // A failed allocation ends the records, keeping those already read.
        if (assignment == nullptr) break;
        assignments.push_back(assignment);
    }
}

}  // namespace

std::string SettingsText(const StOverviewSettings& values, const AssignList& assignments)
{
    CString line;
    // The third field is always written as 0; the path goes through %s and so ends at its first
    // NUL.
    line.Format("%d/%d/%d/%s\n", values.endMonth, values.taxIncluded, 0, values.path.c_str());
    std::string text =
        std::string(kValuesPart) + "\n" + std::string(line) + kPartEnd + "\n" + kAssignPart + "\n";
    for (const StGAIKMKASSIGN* assignment : assignments) {
        CString record;
        record.Format("%d/", assignment->number);
        text += std::string(record);
        // The code text is taken up to its first NUL or the field's 35 bytes.
        text.append(assignment->codeText, strnlen(assignment->codeText, sizeof assignment->codeText));
        text += std::string(kRecordEnd) + "\n";
    }
    text += std::string(kPartEnd) + "\n";
    return text;
}

SettingsRead ParseSettings(const std::string& text, StOverviewSettings& values, AssignList& assignments)
{
    std::string part;
    size_t behindValues = 0;
    if (!PartText(text, kValuesPart, part, 0, &behindValues)) return SettingsRead::None;
    ReadValues(part, values);
    // The assignments' part is looked for behind the values' part first, as
    // the file is written: a path holding "[P2/P3]" is no header. A file
    // with the parts the other way round is still read.
    if (!PartText(text, kAssignPart, part, behindValues) && !PartText(text, kAssignPart, part))
        return SettingsRead::ValuesOnly;
    // A found part replaces every previous assignment, even when it holds no readable record.
    FreeAssignments(assignments);
    ReadRecords(part, assignments);
    return SettingsRead::Whole;
}

}  // namespace statements::overview
