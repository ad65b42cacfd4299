// The frame of the import files: the document, the SYSTEM section and the
// name rules they share.
#include <linkframework/report_frame.h>

#include <cstring>

#include <linkframework/progress_calls.h>
#include <linkframework/sp_inf_read.h>
#include <mfc/cstring.h>
#include <win32/format.h>
#include <win32/nls.h>
#include <win32/sjis.h>

namespace {

constexpr size_t kProgramTextLimit = 255;
constexpr char kDefaultProgramName[] = "ルネカ２５ MAX";
constexpr char kDefaultProgramVersion[] = "25.00.0X";

// The text is cut to 255 bytes on a whole character. A null or empty value gives the fallback.
std::string OrDefault(const char* value, const char* fallback)
{
    std::string text = CutOnCharacter(value, kProgramTextLimit);
    return text.empty() ? std::string(fallback) : text;
}

}  // namespace

std::string CutOnCharacter(const char* text, size_t maxBytes)
{
    // A null text gives an empty string. Otherwise the longest prefix that SjisCutLength allows
    // within maxBytes is kept.
    if (text == nullptr) return std::string();
    std::string_view view(text);
    return std::string(view.substr(0, layer::SjisCutLength(view, maxBytes)));
}

std::string FullWidthName(const char* name, size_t maxBytes)
{
    if (name == nullptr || *name == '\0') return std::string();
    int length = static_cast<int>(std::strlen(name));
    // Every byte becomes at most two.
    std::string wide(static_cast<size_t>(length) * 2 + 2, '\0');
    // Because the length is passed in, LCMapStringA writes no terminating NUL and its count covers
    // only the mapped bytes.
    int written = LCMapStringA(LOCALE_SYSTEM_DEFAULT, LCMAP_FULLWIDTH, name, length, wide.data(),
                               static_cast<int>(wide.size()));
    // A failed mapping returns 0 and leaves an empty name.
    wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return CutOnCharacter(wide.c_str(), maxBytes);
}

// Returns 0 when Open fails. afterStart runs only once the declaration and the REPORT start are
// written, and the result is 1 only when sections returns exactly 1.
int WriteReportDocument(const char* path, const std::function<int(ClXmlWriter&)>& sections,
                        const std::function<void()>& afterStart)
{
    CFile file;
    ClXmlWriter writer;
    if (writer.Open(&file, path) != 0) return 0;
    int result = 0;
    if (writer.WriteRaw(kXmlDeclaration) && writer.StartElement("REPORT", 0)) {
        if (afterStart) afterStart();
        result = sections(writer) == 1 ? 1 : 0;
    }
    // Only a file complete to its last line replaces the previous one.
    if (!writer.EndElement("REPORT", 0)) result = 0;
    if (result == 1 && !writer.Commit()) result = 0;
    writer.Close();
    return result;
}

int WriteReportSections(const char* path, ClIndicator* progress,
                        std::initializer_list<std::function<int(ClXmlWriter&)>> sections)
{
    // Sections run in order and stop at the first that returns 0. The indicator pulses once after
    // the start and once after each section.
    auto writeAll = [&](ClXmlWriter& writer) {
        for (const auto& section : sections) {
            if (!section(writer)) return 0;
            Pulse(progress);
        }
        return 1;
    };
    return WriteReportDocument(path, writeAll, [progress] { Pulse(progress); });
}

int WriteSystemSection(ClXmlWriter& writer, const StSystemValues& values, ClIndicator* progress, int32_t from,
                       int32_t to)
{
    // Pulses after each SYSTEM child, then steps the indicator from `from` to `to` once the
    // section is whole.
    if (!WriteSystemSection(writer, values, [progress] { Pulse(progress); })) return 0;
    StepProgress(progress, from, to);
    return 1;
}

int WriteSystemSection(ClXmlWriter& writer, const StSystemValues& values,
                       const std::function<void()>& afterChild)
{
    char functionId[256] = {};
    sprintf_s(functionId, "%d", values.functionId);
    CString connectedVersion;
    // The connected program version comes from string resource 1.
    connectedVersion.LoadString(1);
    CSpInfRead support;
    // Product name and version are read from SUPPORT.INF. An empty or missing value falls back to
    // the defaults.
    std::string programName = OrDefault(support.GetProductName(), kDefaultProgramName);
    std::string programVersion = OrDefault(support.GetProductVersion(), kDefaultProgramVersion);

    const struct {
        const char* name;
        const char* value;
    } children[] = {
        {"GYOUMUPREFIX", values.prefix},      {"VERSION", "1"},
        {"FUNCTIONID", functionId},           {"CONNECTEDPROGRAMVER", connectedVersion},
        {"PROGRAMNAME", programName.c_str()}, {"PROGRAMVER", programVersion.c_str()},
    };
    // SYSTEM sits at depth 1 and its children at depth 2, and afterChild runs after each child.
    // The section's result is EndElement's result.
    if (!writer.StartElement("SYSTEM", 1)) return 0;
    for (const auto& child : children) {
        if (!writer.Element(child.name, child.value, 2)) return 0;
        if (afterChild) afterChild();
    }
    return writer.EndElement("SYSTEM", 1);
}

// Writes the three children at depth 2 without an element around them. The company name is turned
// full-width and cut to nameLimit bytes on a whole character.
int WriteBasicCompanyAndYear(ClXmlWriter& writer, const char* companyName, int32_t firstDay, int32_t lastDay,
                             size_t nameLimit, const std::function<void()>& afterChild)
{
    std::string company = FullWidthName(companyName, nameLimit);
    char from[16] = {};
    char to[16] = {};
    sprintf_s(from, "%d", firstDay);
    sprintf_s(to, "%d", lastDay);
    const struct {
        const char* name;
        const char* value;
    } children[] = {{"KOMONSAKINAME", company.c_str()}, {"JIGYOUNENDOFROM", from}, {"JIGYOUNENDOTO", to}};
    for (const auto& child : children) {
        if (!writer.Element(child.name, child.value, 2)) return 0;
        if (afterChild) afterChild();
    }
    return 1;
}
