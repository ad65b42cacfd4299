// The overview import file.
#include "out_put_xml.h"

#include <string>

#include <linkframework/component_row.h>
#include <linkframework/progress_calls.h>
#include <linkframework/record_text.h>
#include <linkframework/report_frame.h>
#include <mfc/cstring.h>
#include <statements/amount_text.h>

namespace statements::overview {

namespace {

// SYSTEM and BASIC each take 100 of the bar from the base, and DATA ends at 1000: with base 300,
// SYSTEM runs 300–400, BASIC 400–500 and DATA 500–1000.
constexpr int16_t kSectionShare = 100;
constexpr int16_t kFull = 1000;

bool Written(const StGAIKMKITEM& item)
{
    return std::string(FieldText(item.key)).find('-') == std::string::npos;
}

// ("TUKIBETU_", 3) gives "TUKIBETU_03".
std::string TwoDigits(const char* prefix, int number)
{
    CString text;
    text.Format("%s%02d", prefix, number);
    return std::string(text);
}

}  // namespace

ClOutPutXML::ClOutPutXML() = default;
ClOutPutXML::~ClOutPutXML() = default;

void ClOutPutXML::SetProgressBase(int16_t base)
{
    progressBase_ = base;
}

int ClOutPutXML::WriteReport(const char* path, int16_t functionId, int16_t, int16_t startMonth,
                             const StDATAINFO* dataSet)
{
    // The && stops at the first section that fails, so no later section is written and the report
    // gets 0.
    auto sections = [&](ClXmlWriter& writer) {
        return WriteSystem(&writer, functionId) && WriteBasic(&writer, dataSet) &&
                       WriteData(&writer, startMonth)
                   ? 1
                   : 0;
    };
    return WriteReportDocument(path, sections, [this] { Pulse(progress); });
}

int ClOutPutXML::WriteSystem(ClXmlWriter* writer, int16_t functionId)
{
    return WriteSystemSection(*writer, {kStatementOverviewBridge.businessCode, functionId}, progress,
                              progressBase_, progressBase_ + kSectionShare);
}

int ClOutPutXML::WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    static const StDATAINFO kNone{};
    // Without a data set, BASIC is written from a zero-filled record.
    const StDATAINFO& record = dataSet != nullptr ? *dataSet : kNone;
    if (!writer->StartElement("BASIC", 1)) return 0;
    Pulse(progress);
    if (!WriteBasicCompanyAndYear(*writer, std::string(FieldText(record.name)).c_str(), record.fiscalFirstDay,
                                  record.fiscalLastDay, kStatementOverviewBridge.companyNameLimit,
                                  [this] { Pulse(progress); }))
        return 0;
    if (!writer->EndElement("BASIC", 1)) return 0;
    Pulse(progress);
    StepProgress(progress, progressBase_ + kSectionShare, progressBase_ + 2 * kSectionShare);
    return 1;
}

int ClOutPutXML::WriteData(ClXmlWriter* writer, int16_t startMonth)
{
    static const ItemList kEmpty;
    // Without items, DATA holds no SYUYOUKAMOKU element, only the twelve months.
    const ItemList& list = items != nullptr ? *items : kEmpty;
    const int16_t lastMain = LastMainItem(newFormat);
    auto element = [&](const char* name, const std::string& value) {
        if (!writer->Element(name, value.c_str(), 4)) return false;
        Pulse(progress);
        return true;
    };

    if (!writer->StartElement("DATA", 1)) return 0;
    auto monthly = list.begin();
    // The loop stops at the first item past the last main item and leaves `monthly` there;
    // SYUYOUKAMOKU opens at item 1 and closes at the last main item, both of which ParseItemFile
    // requires.
    for (; monthly != list.end() && IsMainItem((*monthly)->number, newFormat); ++monthly) {
        const StGAIKMKITEM& item = **monthly;
        if (item.number == 1 && !writer->StartElement("SYUYOUKAMOKU", 3)) return 0;
        if (Written(item) && !element(item.key, AmountText(item.amounts[0]))) return 0;
        if (item.number == lastMain && !writer->EndElement("SYUYOUKAMOKU", 3)) return 0;
    }

    if (!writer->StartElement("TUKIBETUURIAGEDAKA", 3)) return 0;
    for (int month = 1; month <= 12; ++month) {
        // The 24 keeps the sum non-negative: with startMonth 4, month 1 gives 4, and month 10
        // gives (4+10-2+24)%12+1 = 1.
        const int calendarMonth = (startMonth + month - 2 + 12 * 2) % 12 + 1;
        if (!element(TwoDigits("TUKIBETU_", month).c_str(), std::to_string(calendarMonth))) return 0;
        // Months run outside and items inside, so each TUKIBETU_nn is followed by every written
        // monthly item's amount for that month, named by key plus two digits, as URI03.
        for (auto at = monthly; at != list.end(); ++at) {
            const StGAIKMKITEM& item = **at;
            if (Written(item) &&
                !element(TwoDigits(item.key, month).c_str(), AmountText(item.amounts[month])))
                return 0;
        }
    }
    if (!writer->EndElement("TUKIBETUURIAGEDAKA", 3) || !writer->EndElement("DATA", 1)) return 0;
    StepProgress(progress, progressBase_ + 2 * kSectionShare, kFull);
    return 1;
}

}  // namespace statements::overview
