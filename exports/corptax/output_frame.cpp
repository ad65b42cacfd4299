// The frame of the corporation-tax import file: the declaration, REPORT,
// SYSTEM, BASIC, and DATA around the sections of the statements, the notes
// and the general ledger.
#include <string>

#include <linkframework/progress_calls.h>
#include <linkframework/report_frame.h>

#include "bridge_constants.h"
#include "out_put_xml.h"

namespace corptax {

namespace {

// The budget of the progress bar: the collection brings it to the base,
// SYSTEM and BASIC take 1000 each, the end of DATA fills it.
constexpr int32_t kSectionShare = 1000;
// The end of DATA steps the bar to this value, from progressBase + 2 * kSectionShare. For example,
// with a base of 3000, SYSTEM is handed 3000 to 4000, BASIC steps 4000 to 5000 and DATA steps 5000
// to 10000. StepProgress narrows both ends to int16_t, which holds 10000.
constexpr int32_t kFull = 10000;

// One row of BASIC's PATTERN block. Start writes an opening tag and End writes a closing tag, both
// by name at depth. Value writes an element carrying value, which is read only for that kind.
struct StPatternLine {
    enum Kind { Start, Value, End } kind;
    const char* name;
    int depth;
    const char* value;
};

}  // namespace

// SYSTEM, BASIC and DATA are handed to WriteReportSections in that order as three callables that
// each take the writer. The lambdas capture by reference, so they must run before this call
// returns.
int ClOutPutXML::WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet)
{
    // A null dataSet fails DATA before its start tag is written. The && chain stops at the first
    // write that returns 0. The cost report is written only when manufacturingCost is nonzero, and
    // the notes only when notesPresent is exactly 1. The bar steps only after DATA has been
    // closed.
    auto data = [&](ClXmlWriter& writer) {
        if (dataSet == nullptr) return 0;
        bool written = writer.StartElement("DATA", 1) && WriteBalanceSheet(&writer) &&
                       WriteIncomeStatement(&writer) &&
                       (dataSet->manufacturingCost == 0 || WriteCostReport(&writer)) &&
                       WriteChangesNetAssets(&writer) && (notesPresent != 1 || WriteNotes(&writer)) &&
                       WriteLedger(&writer) && writer.EndElement("DATA", 1);
        if (!written) return 0;
        StepProgress(progress, progressBase + 2 * kSectionShare, kFull);
        return 1;
    };
    return WriteReportSections(path, progress,
                               {[&](ClXmlWriter& writer) { return WriteSystem(&writer, functionId); },
                                [&](ClXmlWriter& writer) { return WriteBasic(&writer, dataSet); }, data});
}

int ClOutPutXML::WriteSystem(ClXmlWriter* writer, int16_t functionId)
{
    return WriteSystemSection(*writer, {businessCode, functionId}, progress, progressBase,
                              progressBase + kSectionShare);
}

int ClOutPutXML::WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // A null dataSet still lets BASIC be written, from a value-initialized record, so that record
    // is always bound.
    static const StDATAINFO kNone{};
    const StDATAINFO& record = dataSet != nullptr ? *dataSet : kNone;
    if (!writer->StartElement("BASIC", 1)) return 0;
    // FieldText turns the name field into a std::string, so the writer gets a terminated copy
    // whatever the field holds. The lambda lets the helper pulse the bar through the same
    // null-checked Pulse.
    if (!WriteBasicCompanyAndYear(*writer, std::string(FieldText(record.name)).c_str(), record.fiscalFirstDay,
                                  record.fiscalLastDay, kCompanyNameLimit, [this] { Pulse(progress); }))
        return 0;

    // The rows nest from depth 2 up to 5 inside BASIC at depth 1, and every Start has an End of
    // the same name and depth. The Cos value follows manufacturingCost, the same field that
    // decides whether DATA writes the cost report.
    const StPatternLine pattern[] = {
        {StPatternLine::Start, "PATTERN", 2, nullptr},
        {StPatternLine::Start, "BS", 3, nullptr},
        {StPatternLine::Start, "CA", 4, nullptr},
        {StPatternLine::Value, "Doubtful", 5, "A2"},
        {StPatternLine::End, "CA", 4, nullptr},
        {StPatternLine::Start, "PPE", 4, nullptr},
        {StPatternLine::Value, "DepImp", 5, "B4"},
        {StPatternLine::End, "PPE", 4, nullptr},
        {StPatternLine::Start, "IOA", 4, nullptr},
        {StPatternLine::Value, "Doubtful", 5, "C2"},
        {StPatternLine::Value, "DepImp", 5, "D4"},
        {StPatternLine::End, "IOA", 4, nullptr},
        {StPatternLine::End, "BS", 3, nullptr},
        {StPatternLine::Start, "PL", 3, nullptr},
        {StPatternLine::Value, "Sales", 4, "E3"},
        {StPatternLine::Value, "Cos", 4, record.manufacturingCost != 0 ? "F3" : "F1"},
        {StPatternLine::Value, "Sga", 4, "G1"},
        {StPatternLine::End, "PL", 3, nullptr},
        {StPatternLine::End, "PATTERN", 2, nullptr},
    };
    // Rows are written in table order, and the first failed write returns 0 with BASIC left open.
    for (const auto& line : pattern) {
        int ok = line.kind == StPatternLine::Start   ? writer->StartElement(line.name, line.depth)
                 : line.kind == StPatternLine::Value ? writer->Element(line.name, line.value, line.depth)
                                                     : writer->EndElement(line.name, line.depth);
        if (!ok) return 0;
    }
    Pulse(progress);
    if (!writer->EndElement("BASIC", 1)) return 0;
    // This range ends where DATA's step begins, at progressBase + 2 * kSectionShare.
    StepProgress(progress, progressBase + kSectionShare, progressBase + 2 * kSectionShare);
    return 1;
}

}  // namespace corptax
