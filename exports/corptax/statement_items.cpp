// What the statement sections share: picking account items by nature, their
// names cleaned of marks, section headers, item lines and total lines.
#include <win32/sjis.h>
#include <win32/window.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "bridge_constants.h"
#include "out_put_xml.h"

namespace corptax {

namespace {

// Skipped whole wherever one starts at a character start, tried in this
// order.
constexpr const char* kNameMarks[] = {" ",  "　", "【",   "】",   "《",   "》",   "（",   "）",
                                      "［", "］", "(製)", "[製]", "(完)", "[完]", "(未)", "[未]"};
// The first byte of the full-width marks in Shift_JIS.
constexpr char kMarkLeadByte = '\x81';

constexpr bool BeginsAMark(char byte)
{
    return byte == ' ' || byte == '(' || byte == '[' || byte == kMarkLeadByte;
}
static_assert(std::all_of(std::begin(kNameMarks), std::end(kNameMarks),
                          [](const char* mark) { return BeginsAMark(mark[0]); }));

bool Selectable(const StACCOUNTITEM& item)
{
    return item.kind == 0 || item.kind == 3;
}

// One Item line per selected account that has whole yen.
int WriteSelection(ClXmlWriter* writer, const ItemSelection& selection, int depth)
{
    for (const StACCOUNTITEM* item : selection) {
        int64_t yen = WholeYen(item->closing);
        if (yen == 0) continue;
        std::string label = CleanedName(item->formalName);
        if (writer->Element("Item", YenText(yen).c_str(), depth, "Label", label.c_str()) == 0) return 0;
    }
    return 1;
}

}  // namespace

ClOutPutXML::ClOutPutXML() = default;
ClOutPutXML::~ClOutPutXML() = default;

int ClOutPutXML::CleanAccountName(const char* source, char* destination, int length)
{
    if (source == nullptr || source[0] == '\0') return 0;
    int out = 0;
    for (int position = 0; position < length;) {
        bool skipped = false;
        // Every mark begins with one of these bytes; most bytes of a name
        // begin none, and are copied at once.
        if (BeginsAMark(source[position])) {
            for (const char* mark : kNameMarks) {
                int markLength = static_cast<int>(std::strlen(mark));
                if (position + markLength > length || std::memcmp(source + position, mark, markLength) != 0)
                    continue;
                position += markLength;
                skipped = true;
                break;
            }
        }
        if (skipped) continue;
        // A double-byte character goes whole, so a mark is only ever looked
        // for at a character start: the bytes 81 79 of "＝y" (81 81 79) are
        // no 【.
        int characterLength = 1;
        if (layer::IsSjisLead(static_cast<unsigned char>(source[position])) && position + 1 < length &&
            layer::SjisIsTrailByte(static_cast<unsigned char>(source[position + 1])))
            characterLength = 2;
        while (characterLength-- > 0) destination[out++] = source[position++];
    }
    destination[out] = '\0';
    return 1;
}

int ClOutPutXML::SelectItemsByMask(uint32_t mask, ItemSelection* list)
{
    return SelectItems(list, [mask](uint32_t nature) { return (nature & mask) == mask; });
}

int ClOutPutXML::SelectItemsByNature(uint32_t nature, ItemSelection* list)
{
    return SelectItems(list, [nature](uint32_t itemNature) { return itemNature == nature; });
}

int ClOutPutXML::SelectItems(ItemSelection* list, const std::function<bool(uint32_t)>& natureFits)
{
    if (list == nullptr) return 0;
    ClearItemList(list);
    if (accountItems == nullptr) return 1;
    for (const StACCOUNTITEM* item : *accountItems) {
        if (!natureFits(item->nature) || !Selectable(*item)) continue;
        auto* copy = new (std::nothrow) StACCOUNTITEM(*item);
        if (copy == nullptr) return 0;
        list->push_back(copy);
    }
    return 1;
}

void ClOutPutXML::ClearItemList(ItemSelection* list)
{
    if (list == nullptr) return;
    for (StACCOUNTITEM* item : *list) delete item;
    list->clear();
}

int ClOutPutXML::FindItemByNature(uint32_t nature, AccountItemList::const_iterator* position) const
{
    if (accountItems == nullptr) return 0;
    for (auto it = accountItems->cbegin(); it != accountItems->cend(); ++it) {
        if ((*it)->nature != nature) continue;
        if (position != nullptr) *position = it;
        return 1;
    }
    return 0;
}

int ClOutPutXML::WriteSectionHeader(ClXmlWriter* writer, uint32_t nature, const char* name, int depth)
{
    if (writer == nullptr) return 0;
    AccountItemList::const_iterator found;
    if (FindItemByNature(nature, &found) == 0) return writer->StartElement(name, depth);
    std::string label = CleanedName((*found)->formalName);
    std::string amount = WholeYenOrEmpty((*found)->closing);
    return writer->StartElement(name, depth, "Label", label.c_str(), "Amount", amount.c_str());
}

int ClOutPutXML::WriteItems(ClXmlWriter* writer, uint32_t mask, int depth)
{
    if (writer == nullptr) return 0;
    ItemSelection selection;
    int result = SelectItemsByMask(mask, &selection) == 1 ? WriteSelection(writer, selection, depth) : 0;
    ClearItemList(&selection);
    return result;
}

int ClOutPutXML::WriteTotalLine(ClXmlWriter* writer, uint32_t nature, const char* name, int depth)
{
    if (writer == nullptr) return 0;
    AccountItemList::const_iterator found;
    if (FindItemByNature(nature, &found) == 0) return 1;
    std::string label = CleanedName((*found)->secondName);
    if (label.empty()) label = CleanedName((*found)->formalName);
    std::string amount = WholeYenOrEmpty((*found)->closing);
    return writer->Element(name, "", depth, "Label", label.c_str(), "Amount", amount.c_str());
}

int ClOutPutXML::WriteIncomeTaxItems(ClXmlWriter* writer, int depth)
{
    if (writer == nullptr) return 0;
    ItemSelection selection;
    if (SelectItemsByMask(0x40200000, &selection) == 0) {
        ClearItemList(&selection);
        return 0;
    }
    for (auto it = selection.begin(); it != selection.end();) {
        uint32_t nature = (*it)->nature;
        if (nature == 0x40200080 || nature == 0x40200020 || nature == 0x40200010) {
            delete *it;
            it = selection.erase(it);
        } else {
            ++it;
        }
    }
    int result = WriteSelection(writer, selection, depth);
    ClearItemList(&selection);
    return result;
}

// An account whose nature says only "fixed asset" has no sub-section of its
// own. It is written once, under property, plant and equipment where the
// warning asks the user to classify it: written under all three
// sub-sections it would count three times in the non-current assets.
int ClOutPutXML::WriteUnclassifiedFixedAssets(ClXmlWriter* writer, int depth, int warn)
{
    if (writer == nullptr) return 0;
    if (warn != 1) return 1;
    for (uint32_t nature : {0x80840000u, 0x80840008u, 0x80840004u}) {
        ItemSelection selection;
        if (SelectItemsByNature(nature, &selection) == 0) {
            ClearItemList(&selection);
            return 0;
        }
        for (const StACCOUNTITEM* item : selection) {
            if (WholeYen(item->closing) == 0) continue;
            if (progressWindow != nullptr) {
                CString message;
                message.Format(
                    "以下の科目は、正しい分類に出力することができません。\r\n科目性格を見直す必要があります。"
                    "\r\n\r\n科目コード\t： %d\r\n正式名称\t： "
                    "%s\r\n\r\nルネカの勘定科目設定画面にて、科目性格を"
                    "\r\n [有形固定資産] [無形固定資産] "
                    "[投資その他の資産]\r\nのいずれかに設定し、もう一度処理を"
                    "行ってください。\r\n",
                    item->code / 10000, item->formalName);
                MessageBoxA(progressWindow, message, kCaption, MB_OK | MB_ICONWARNING);
            }
        }
        int result = WriteSelection(writer, selection, depth);
        ClearItemList(&selection);
        if (result == 0) return 0;
    }
    return 1;
}

}  // namespace corptax
