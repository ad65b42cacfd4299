// Members in: output_frame.cpp, statement_items.cpp, statement_sections.cpp,
// changes_net_assets.cpp, notes_tree.cpp, ledger_section.cpp.
//
// ClOutPutXML: the writer of the corporation-tax import file. The frame
// (REPORT, SYSTEM, BASIC, DATA) and, inside DATA, the statements, the notes
// tree and the general ledger, from the lists the collection filled.
#pragma once

#include <ledgerheart/set_records.h>
#include <linkframework/xml_writer.h>
#include <mfc/array.h>
#include <mfc/cstring.h>
#include <win32/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "account_items.h"
#include "ledger_field_texts.h"
#include "ledger_line_list.h"

class ClIndicator;

namespace corptax {

// A selection of account items: copies the selecting section owns.
using ItemSelection = std::list<StACCOUNTITEM*>;

class ClOutPutXML {
public:
    ClOutPutXML();
    virtual ~ClOutPutXML();
    ClOutPutXML(const ClOutPutXML&) = delete;
    ClOutPutXML& operator=(const ClOutPutXML&) = delete;

    // The whole file at `path`: 1 when it was written complete and now stands
    // there; 0 when not, the previous file at `path` then left untouched.
    int WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet);
    // SYSTEM and BASIC at depth 1 (1 written, 0 at the first failed write).
    int WriteSystem(ClXmlWriter* writer, int16_t functionId);
    int WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet);

    // Statements (1 written, 0 failed).
    int WriteBalanceSheet(ClXmlWriter* writer);
    int WriteIncomeStatement(ClXmlWriter* writer);
    int WriteCostReport(ClXmlWriter* writer);
    int WriteChangesNetAssets(ClXmlWriter* writer);
    int WriteSectionHeader(ClXmlWriter* writer, uint32_t nature, const char* name, int depth);
    int WriteItems(ClXmlWriter* writer, uint32_t mask, int depth);
    int WriteTotalLine(ClXmlWriter* writer, uint32_t nature, const char* name, int depth);
    int WriteUnclassifiedFixedAssets(ClXmlWriter* writer, int depth, int warn);
    int WriteIncomeTaxItems(ClXmlWriter* writer, int depth);

    // Selections of items of kind 0 or 3, in collection order: 1, or 0 for a
    // null list or a copy that cannot be made.
    int SelectItemsByMask(uint32_t mask, ItemSelection* list);
    int SelectItemsByNature(uint32_t nature, ItemSelection* list);
    void ClearItemList(ItemSelection* list);
    // 1 and the first item of exactly that nature (any kind), else 0.
    int FindItemByNature(uint32_t nature, AccountItemList::const_iterator* position) const;

    // The name without blanks, brackets and the (製) (完) (未) marks: 0 for
    // an empty source (destination untouched), else 1.
    static int CleanAccountName(const char* source, char* destination, int length);
    static const char* CategoryName(uint32_t nature);

    // Notes tree.
    int WriteNotes(ClXmlWriter* writer);
    int WriteNoteNode(int row, ClXmlWriter* writer);
    void WriteNoteLines(int32_t id, int depth, ClXmlWriter* writer);

    // General ledger: 0 also when a ledger could not be read, so that no
    // file is finished without its lines.
    int WriteLedger(ClXmlWriter* writer);
    int WriteLedgerLines(ClXmlWriter* writer);

    // Set by the run.
    ClIndicator* progress = nullptr;
    AccountItemList* accountItems = nullptr;
    LedgerLineList* ledgerLines = nullptr;
    HWND progressWindow{};
    int16_t statementType = 1;
    int32_t notesPresent = 0;
    CArray<CString>* noteLines = nullptr;
    uint8_t* noteFlags = nullptr;
    int16_t progressBase = 0;
    // GYOUMUPREFIX: "HJ21", or "RC25" in the group-tax program.
    const char* businessCode = "HJ21";

private:
    // The items of kind 0 or 3 whose nature fits, copied into `list`.
    int SelectItems(ItemSelection* list, const std::function<bool(uint32_t)>& natureFits);

    std::unique_ptr<LedgerLineList::Cursor> ledgerCursor_;
    LedgerFieldTexts ledgerTexts_;
    bool noteWriteFailed_ = false;
};

// A record's name field cleaned as CleanAccountName cleans it; empty for an
// empty field. Never reads past the field.
template <size_t N>
std::string CleanedName(const char (&field)[N])
{
    char cleaned[N + 1] = {};
    ClOutPutXML::CleanAccountName(field, cleaned, static_cast<int>(FieldText(field).size()));
    return cleaned;
}

}  // namespace corptax
