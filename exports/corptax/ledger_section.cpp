// The general ledger under the form code HJ00780S: one block per account
// that has ledger lines, its name, category, opening and closing, then one
// block per line.
#include "out_put_xml.h"

namespace corptax {

namespace {

// The tags of a ledger line, made once for the run's every line.
const XmlTag kLine("HJ00780S02", 4);
const XmlTag kNumber("HJ00780S0050", 5);
const XmlTag kDate("HJ00780S0060", 5);
const XmlTag kOwnSubName("HJ00780S0070", 5);
const XmlTag kCounterName("HJ00780S0080", 5);
const XmlTag kCounterSubName("HJ00780S0090", 5);
const XmlTag kDescription("HJ00780S0100", 5);
const XmlTag kAmount("HJ00780S0110", 5);
const XmlTag kBalance("HJ00780S0120", 5);

}  // namespace

int ClOutPutXML::WriteLedger(ClXmlWriter* writer)
{
    if (writer == nullptr) return 0;
    if (ledgerLines == nullptr || accountItems == nullptr) return 1;
    ledgerCursor_ = std::make_unique<LedgerLineList::Cursor>(*ledgerLines);
    // A ledger that could not be read is not left out as if it had no lines.
    if (ledgerCursor_->AtEnd()) {
        int ok = ledgerCursor_->Failed() ? 0 : 1;
        ledgerCursor_.reset();
        return ok;
    }
    int ok = writer->StartElement("HJ00780S", 2);
    for (auto it = accountItems->cbegin(); ok && it != accountItems->cend() && !ledgerCursor_->AtEnd();
         ++it) {
        const StACCOUNTITEM& item = **it;
        if (ledgerCursor_->Line().code != item.code) continue;
        ok = writer->StartElement("HJ00780S01", 3) &&
             writer->Element("HJ00780S0010", CleanedName(item.formalName), 4) &&
             writer->Element("HJ00780S0020", CategoryName(item.nature), 4) &&
             writer->Element("HJ00780S0030", YenText(WholeYen(item.opening)), 4) &&
             writer->Element("HJ00780S0040", YenText(WholeYen(item.closing)), 4) &&
             WriteLedgerLines(writer) && writer->EndElement("HJ00780S01", 3);
    }
    ok = ok && !ledgerCursor_->Failed() && writer->EndElement("HJ00780S", 2);
    ledgerCursor_.reset();
    return ok ? 1 : 0;
}

int ClOutPutXML::WriteLedgerLines(ClXmlWriter* writer)
{
    if (writer == nullptr || !ledgerCursor_) return 0;
    if (ledgerCursor_->AtEnd()) return 1;
    int32_t code = ledgerCursor_->Line().code;
    for (; !ledgerCursor_->AtEnd() && ledgerCursor_->Line().code == code; ledgerCursor_->Advance()) {
        const StLEDGERLINE& line = ledgerCursor_->Line();
        // Names and dates repeat from line to line: their texts are made once.
        if (!writer->StartElement(kLine) || !writer->Element(kNumber, int64_t{line.number}) ||
            !writer->Element(kDate, ledgerTexts_.Stored(line.dateText)) ||
            !writer->Element(kOwnSubName, ledgerTexts_.CleanedName(line.ownSubName)) ||
            !writer->Element(kCounterName, ledgerTexts_.CleanedName(line.counterName)) ||
            !writer->Element(kCounterSubName, ledgerTexts_.CleanedName(line.counterSubName)) ||
            !writer->Element(kDescription, FieldText(line.description)) ||
            !writer->Element(kAmount, WholeYen(line.amount)) ||
            !writer->Element(kBalance, WholeYen(line.balance)) || !writer->EndElement(kLine))
            return 0;
    }
    return 1;
}

}  // namespace corptax
