// The asset-schedule import file: the frame, BASIC with the rounding codes,
// and DATA with one SISAN per row.
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <linkframework/component_row.h>
#include <linkframework/progress_calls.h>
#include <linkframework/record_text.h>
#include <linkframework/report_frame.h>

#include "out_put_xml.h"

namespace incometax::asset {

namespace {

// Each section's share of the main bar.
constexpr int32_t kSectionShare = 100;

}  // namespace

// Any setting outside 0 to 2 gives null, which WriteBasic turns into a failed BASIC, so the staged
// file never replaces the previous one.
const char* RoundingCode(uint8_t setting)
{
    switch (setting) {
        case 0:
            return "3";
        case 1:
            return "2";
        case 2:
            return "1";
        default:
            return nullptr;
    }
}

int ClOutPutXML::WriteReport(const char* path, int16_t functionId, const StDATAINFO& dataSet)
{
    // The three section writers are handed over in file order, SYSTEM, BASIC then DATA; each
    // returns 0 at its first failed write.
    return WriteReportSections(path, progress,
                               {[&](ClXmlWriter& writer) { return WriteSystem(writer, functionId); },
                                [&](ClXmlWriter& writer) { return WriteBasic(writer, dataSet); },
                                [&](ClXmlWriter& writer) { return WriteData(writer, dataSet); }});
}

int ClOutPutXML::WriteSystem(ClXmlWriter& writer, int16_t functionId)
{
    // SYSTEM takes the first share of the main bar: with a base of 0 it runs 0 to 100, BASIC 100
    // to 200 and DATA 200 to 300.
    return WriteSystemSection(writer, {kIncomeTaxAssetBridge.businessCode, functionId}, progress,
                              progressBase_, progressBase_ + kSectionShare);
}

int ClOutPutXML::WriteBasic(ClXmlWriter& writer, const StDATAINFO& dataSet)
{
    // Depth 1 is the section, 2 its child elements and 3 the fields inside a SISAN.
    if (!writer.StartElement("BASIC", 1)) return 0;
    if (!WriteBasicCompanyAndYear(writer, std::string(FieldText(dataSet.name)).c_str(),
                                  dataSet.fiscalFirstDay, dataSet.fiscalLastDay,
                                  kIncomeTaxAssetBridge.companyNameLimit, [this] { Pulse(progress); }))
        return 0;
    // The filing program knows three roundings; another setting fails the file.
    const char* rounding = RoundingCode(dataSet.depreciationRounding);
    if (rounding == nullptr) return 0;
    if (!writer.Element("HASUU_SYOUKYAKU", rounding, 2)) return 0;
    Pulse(progress);
    // HASUU_ZANZON is always written as "1"; no setting of the data set changes it.
    if (!writer.Element("HASUU_ZANZON", "1", 2)) return 0;
    Pulse(progress);
    if (!writer.EndElement("BASIC", 1)) return 0;
    StepProgress(progress, progressBase_ + kSectionShare, progressBase_ + 2 * kSectionShare);
    return 1;
}

int ClOutPutXML::WriteData(ClXmlWriter& writer, const StDATAINFO&)
{
    if (!writer.StartElement("DATA", 1)) return 0;
    int count = 0;
    // Without rows, DATA is written as an empty element and the section still succeeds.
    if (rows != nullptr) {
        // The field lines' tags made once for all the rows.
        std::vector<XmlTag> tags;
        tags.reserve(std::size(kRowFields));
        for (const StRowField& field : kRowFields) tags.emplace_back(field.name, 3);
        const XmlTag sisan("SISAN", 2);
        for (const StSISANROW& row : *rows) {
            // Sixteen bytes leave room for the terminator: an int needs at most eleven characters,
            // so the first SISAN gets Count "1", the second "2" and so on.
            char number[16] = {};
            *std::to_chars(number, number + sizeof number - 1, ++count).ptr = '\0';
            if (!writer.StartElement("SISAN", 2, "Count", number)) return 0;
            // The row is read as raw bytes: each entry of kRowFields gives the offset and width of
            // one field inside StSISANROW, in the same order as tags.
            const char* bytes = reinterpret_cast<const char*>(&row);
            for (size_t i = 0; i < tags.size(); ++i) {
                // Every field ends within its width: the row is zero-filled
                // and each writer keeps a terminator.
                const StRowField& field = kRowFields[i];
                // strnlen stops at the field's width, so the value never reaches into the next
                // field.
                std::string_view value(bytes + field.offset, strnlen(bytes + field.offset, field.width));
                if (!writer.Element(tags[i], value)) return 0;
            }
            if (!writer.EndElement(sisan)) return 0;
            Pulse(progress);
        }
    }
    if (!writer.EndElement("DATA", 1)) return 0;
    StepProgress(progress, progressBase_ + 2 * kSectionShare, progressBase_ + 3 * kSectionShare);
    return 1;
}

}  // namespace incometax::asset
