// The frame of the statement import file: the declaration, REPORT, SYSTEM,
// BASIC, and DATA around the income-kind element of the run.
#include <string>

#include <linkframework/component_row.h>
#include <linkframework/progress_calls.h>
#include <linkframework/record_text.h>
#include <linkframework/report_frame.h>

#include "element_writer.h"
#include "out_put_xml.h"

namespace incometax::statement {

namespace {

// The main bar: SYSTEM and BASIC take a tenth of it each from the base,
// DATA the rest to the end.
constexpr int32_t kSectionShare = 100;
// DATA always steps to this end, whatever the base: with a base of 300, SYSTEM covers 300 to 400,
// BASIC 400 to 500 and DATA 500 to 1000.
constexpr int32_t kFull = 1000;

// The element of the income kind inside DATA; any other kind gives nullptr, which WriteData takes
// as a failure.
const char* IncomeElement(int16_t kind)
{
    switch (kind) {
        case kBusinessIncome:
            return "EIGYOUSYOTOKU";
        case kOtherIncome:
            return "SONOTASYOTOKU";
        case kRealEstateIncome:
            return "FUDOUSANSYOTOKU";
        case kFarmIncome:
            return "NOUGYOUSYOTOKU";
        default:
            return nullptr;
    }
}

}  // namespace

ClOutPutXML::ClOutPutXML() = default;
ClOutPutXML::~ClOutPutXML() = default;

int ClOutPutXML::WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet)
{
    // The three sections are handed over in the order SYSTEM, BASIC, DATA. Each lambda captures
    // this call's functionId and dataSet by reference and answers its writer's 0 or 1.
    return WriteReportSections(path, progress,
                               {[&](ClXmlWriter& writer) { return WriteSystem(&writer, functionId); },
                                [&](ClXmlWriter& writer) { return WriteBasic(&writer, dataSet); },
                                [&](ClXmlWriter& writer) { return WriteData(&writer, dataSet); }});
}

int ClOutPutXML::WriteSystem(ClXmlWriter* writer, int16_t functionId)
{
    // SYSTEM carries the bridge's business code with the caller's function id and takes the first
    // tenth of the bar after the base.
    return WriteSystemSection(*writer, {kIncomeTaxBridge.businessCode, functionId}, progress, progressBase_,
                              progressBase_ + kSectionShare);
}

int ClOutPutXML::WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // A null data set does not fail BASIC: the elements are taken from this value-initialized
    // record instead.
    static const StDATAINFO kNone{};
    const StDATAINFO& record = dataSet != nullptr ? *dataSet : kNone;
    // The std::string gives FullWidthName a NUL-terminated copy of the name field, which is then
    // limited to the bridge's company-name limit.
    std::string company =
        FullWidthName(std::string(FieldText(record.name)).c_str(), kIncomeTaxBridge.companyNameLimit);
    ElementWriter out(writer, progress);
    out.Start("BASIC", 1)
        .Element("KOMONSAKINAME", company, 2)
        .Element("AOSIROKUBUN", record.kind == kWhiteReturn ? "2" : "1", 2)
        .Element("JIGYOUNENDOFROM", std::to_string(record.fiscalFirstDay), 2)
        .Element("JIGYOUNENDOTO", std::to_string(record.fiscalLastDay), 2)
        .Element("SYOTOKUSYURUI", std::to_string(incomeKind), 2)
        .End("BASIC", 1);
    // Ok is asked once, after the whole chain, so progress steps only when every BASIC write went
    // through.
    if (!out.Ok()) return 0;
    StepProgress(progress, progressBase_ + kSectionShare, progressBase_ + 2 * kSectionShare);
    return 1;
}

int ClOutPutXML::WriteData(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // DATA is opened before the kind and the data set are checked, so an unknown kind or a null
    // data set fails with DATA already started.
    if (!writer->StartElement("DATA", 1)) return 0;
    const char* income = IncomeElement(incomeKind);
    if (income == nullptr || dataSet == nullptr) return 0;
    if (!writer->StartElement(income, 2)) return 0;
    // Kinds other than real estate and farm that IncomeElement accepts (business and other income)
    // share WriteGeneral.
    int written = incomeKind == kRealEstateIncome ? WriteRealEstate(writer, dataSet)
                  : incomeKind == kFarmIncome     ? WriteFarm(writer, dataSet)
                                                  : WriteGeneral(writer, dataSet);
    // The closing tags are written only when the section succeeded, the kind element before DATA.
    if (!written || !writer->EndElement(income, 2) || !writer->EndElement("DATA", 1)) return 0;
    StepProgress(progress, progressBase_ + 2 * kSectionShare, kFull);
    return 1;
}

}  // namespace incometax::statement
