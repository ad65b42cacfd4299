// The balance-list import file: the frame and the accounts of DATA.
#include <optional>
#include <string>

#include <linkframework/component_row.h>
#include <linkframework/progress_calls.h>
#include <linkframework/record_text.h>
#include <linkframework/report_frame.h>
#include <mfc/cstring.h>
#include <statements/amount_text.h>

#include "out_put_xml.h"

namespace statements::detail {

namespace {

// Each of SYSTEM and BASIC takes this much of the progress range, and DATA takes the rest up to
// kFull. For example, with a base of 300, SYSTEM runs from 300 to 400, BASIC from 400 to 500 and
// DATA from 500 to 1000.
constexpr int32_t kSectionShare = 100;
constexpr int32_t kFull = 1000;

// Right-aligns the running number in at least four characters, so 7 becomes "   7". A number wider
// than four digits, such as 12345, widens the text rather than being cut.
std::string CountText(int32_t number)
{
    CString text;
    text.Format("%4d", number);
    return std::string(text);
}

// Gives plain decimal text with no padding, used for the account and sub-account numbers after the
// code has been split.
std::string NumberText(int32_t number)
{
    CString text;
    text.Format("%d", number);
    return std::string(text);
}

}  // namespace

ClOutPutXML::ClOutPutXML() = default;
ClOutPutXML::~ClOutPutXML() = default;

// Each section reads progressBase_ only while it is being written, so this must be set before
// WriteReport.
void ClOutPutXML::SetProgressBase(uint16_t base)
{
    progressBase_ = base;
}

int ClOutPutXML::WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet)
{
    // The three lambdas capture functionId and dataSet by reference, which holds only because they
    // run inside this call, in the order SYSTEM, BASIC, DATA.
    return WriteReportSections(path, progress,
                               {[&](ClXmlWriter& writer) { return WriteSystem(&writer, functionId); },
                                [&](ClXmlWriter& writer) { return WriteBasic(&writer, dataSet); },
                                [&](ClXmlWriter& writer) { return WriteData(&writer); }});
}

int ClOutPutXML::WriteSystem(ClXmlWriter* writer, int16_t functionId)
{
    return WriteSystemSection(*writer, {kStatementDetailBridge.businessCode, functionId}, progress,
                              progressBase_, progressBase_ + kSectionShare);
}

int ClOutPutXML::WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // A null dataSet falls back to a value-initialized record, so BASIC is still written instead
    // of dereferencing null.
    static const StDATAINFO kNone{};
    const StDATAINFO& record = dataSet != nullptr ? *dataSet : kNone;
    if (!writer->StartElement("BASIC", 1)) return 0;
    if (!WriteBasicCompanyAndYear(*writer, std::string(FieldText(record.name)).c_str(), record.fiscalFirstDay,
                                  record.fiscalLastDay, kStatementDetailBridge.companyNameLimit,
                                  [this] { Pulse(progress); }))
        return 0;
    if (!writer->EndElement("BASIC", 1)) return 0;
    // The bar moves to the end of BASIC's share only after its end tag was written.
    StepProgress(progress, progressBase_ + kSectionShare, progressBase_ + 2 * kSectionShare);
    return 1;
}

int ClOutPutXML::WriteData(ClXmlWriter* writer)
{
    if (!writer->StartElement("DATA", 1)) return 0;
    // accountNumber counts KANJYOKAMOKU elements across all of DATA, while subNumber starts again
    // at 1 inside each account.
    int32_t accountNumber = 1, subNumber = 1;
    // The account whose KANJYOKAMOKU stays open for its sub-accounts.
    std::optional<int32_t> openAccount;
    // This clears the open state and resets subNumber before the end tag is tried, so a failed
    // close leaves no stale account behind.
    auto closeOpenAccount = [&] {
        openAccount.reset();
        subNumber = 1;
        if (!writer->EndElement("KANJYOKAMOKU", 2)) return false;
        ++accountNumber;
        return true;
    };

    // A null balances pointer yields an empty DATA element.
    static const BalanceList kEmpty;
    const BalanceList& list = balances != nullptr ? *balances : kEmpty;
    for (position_ = list.begin(); position_ != list.end(); ++position_) {
        Pulse(progress);
        const StKMKZANDAKA& record = **position_;
        // A code that is a multiple of 10000 is an account record. For example, 1230000 is account
        // 123, and 1230005 is its sub-account 5.
        if (record.code % 10000 == 0) {
            if (openAccount) {
                // This is tested before closeOpenAccount, because that call resets openAccount.
                const bool repeated = record.code == *openAccount;
                if (!closeOpenAccount()) return 0;
                // The repeated record only closes its account and is not written again.
                if (repeated) continue;
            }
            if (!WriteAccount(writer, record, accountNumber)) return 0;
            if (record.hasSub != 0) {
                openAccount = record.code;
            } else {
                if (!writer->EndElement("KANJYOKAMOKU", 2)) return 0;
                ++accountNumber;
            }
        } else {
            // The sub-account's own account is found by dropping the last four digits, so 1230005
            // gives 1230000. The record is skipped unless that account is the one open.
            if (!openAccount || record.code / 10000 * 10000 != *openAccount) continue;
            if (!WriteSubAccount(writer, record, subNumber)) return 0;
            ++subNumber;
        }
    }
    // Closes the last account if it was still open when the list ran out.
    if (openAccount && !closeOpenAccount()) return 0;
    if (!writer->EndElement("DATA", 1)) return 0;
    StepProgress(progress, progressBase_ + 2 * kSectionShare, kFull);
    return 1;
}

int ClOutPutXML::WriteAccount(ClXmlWriter* writer, const StKMKZANDAKA& record, int32_t number)
{
    // The && chain stops at the first failed write. The KANJYOKAMOKU is left open for WriteData to
    // close, and its code is 1230000 / 10000, giving "123".
    return writer->StartElement("KANJYOKAMOKU", 2, "Count", CountText(number).c_str()) &&
           writer->Element("KANJYOKAMOKU_CODE", NumberText(record.code / 10000).c_str(), 3) &&
           writer->Element("KANJYOKAMOKU_NAME", std::string(FieldText(record.name)).c_str(), 3) &&
           writer->Element("KANJYOKAMOKU_ZANDAKA", AmountText(record.balance).c_str(), 3);
}

int ClOutPutXML::WriteSubAccount(ClXmlWriter* writer, const StKMKZANDAKA& record, int32_t number)
{
    // This opens and closes its own HOJYOKAMOKU at depth 3 inside the open account, with the code
    // as the last four digits, so 1230005 gives "5".
    return writer->StartElement("HOJYOKAMOKU", 3, "Count", CountText(number).c_str()) &&
           writer->Element("HOJYOKAMOKU_CODE", NumberText(record.code % 10000).c_str(), 4) &&
           writer->Element("HOJYOKAMOKU_NAME", std::string(FieldText(record.name)).c_str(), 4) &&
           writer->Element("HOJYOKAMOKU_ZANDAKA", AmountText(record.balance).c_str(), 4) &&
           writer->EndElement("HOJYOKAMOKU", 3);
}

}  // namespace statements::detail
