// The statement of changes in net assets: per group of net-assets accounts
// the balance at the start, the changes and the balance at the end, with the
// period's net income as the change of retained earnings.
#include <win32/mbcs.h>
#include <win32/window.h>

#include <string>
#include <vector>

#include "bridge_constants.h"
#include "out_put_xml.h"

namespace corptax {

namespace {

// The nature of the account whose movement is written as the period's net income.
constexpr uint32_t kNetIncome = 0x40200040;
// This is the index of 繰越利益剰余金 in Groups(). It must follow that list if groups are inserted or
// reordered.
constexpr int kRetainedEarningsGroup = 6;

// One nature, 0x80281040, feeds two groups. The name decides which one, so no item is counted in
// both.
enum class NameRule { Any, WithGeneralReserve, WithoutGeneralReserve };

struct Group {
    const char* name;
    std::vector<uint32_t> natures;
    NameRule rule;
};

const std::vector<Group>& Groups()
{
    // The list is built once on first call. Its order is the order of the items in the file.
    static const std::vector<Group> groups = {
        {"資本金", {0x80288000, 0x80288040, 0x80288020}, NameRule::Any},
        {"資本準備金", {0x80282080}, NameRule::Any},
        {"その他資本剰余金", {0x80282040}, NameRule::Any},
        {"利益準備金", {0x80281080}, NameRule::Any},
        {"別途積立金", {0x80281040}, NameRule::WithGeneralReserve},
        {"任意積立金", {0x80281040}, NameRule::WithoutGeneralReserve},
        {"繰越利益剰余金", {0x80281048}, NameRule::Any},
        {"自己株式", {0x80280800}, NameRule::Any},
        {"その他有価証券評価差額金", {0x80248000}, NameRule::Any},
        {"繰延ヘッジ損益", {0x80244000}, NameRule::Any},
        {"土地再評価差額金", {0x80242000}, NameRule::Any},
        {"新株予約権", {0x80220000}, NameRule::Any},
    };
    return groups;
}

bool NameFits(const StACCOUNTITEM& item, NameRule rule)
{
    if (rule == NameRule::Any) return true;
    // The test runs on the cleaned formal name with multibyte-aware _mbsstr, so 別途積立金 anywhere in
    // the name puts the item in the 別途積立金 group.
    std::string cleaned = CleanedName(item.formalName);
    bool general = _mbsstr(cleaned.c_str(), "別途積立金") != nullptr;
    return rule == NameRule::WithGeneralReserve ? general : !general;
}

struct Sums {
    int64_t opening = 0, movement = 0, closing = 0;
};

// Tells the user which account the statement needs before the file is given
// up, so the failure can be mended in the account settings.
void WarnMissingNetIncome(HWND owner)
{
    // Without an owner window the failure is silent. The caller still gets 0.
    if (owner == nullptr) return;
    MessageBoxA(owner,
                "株主資本等変動計算書を出力できません。\r\n当期純利益の科目（科目性格 40200040）が"
                "見つかりません。\r\n\r\nルネカの勘定科目設定画面にて科目性格を確認し、もう一度処理を行ってく"
                "ださい。",
                kCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

int ClOutPutXML::WriteChangesNetAssets(ClXmlWriter* writer)
{
    if (writer == nullptr) return 0;
    // The number after each element name is its indent level: 2 for the statement, 3 for items and
    // deeper for their children.
    if (!writer->StartElement("StatementChangesNetAssets", 2)) return 0;
    if (!writer->Element("Select", YenText(statementType).c_str(), 3)) return 0;
    const auto& groups = Groups();
    for (size_t index = 0; index < groups.size(); ++index) {
        const Group& group = groups[index];
        Sums sums;
        for (uint32_t nature : group.natures) {
            ItemSelection selection;
            // The selection is cleared on failure too, before returning.
            if (SelectItemsByNature(nature, &selection) == 0) {
                ClearItemList(&selection);
                return 0;
            }
            for (const StACCOUNTITEM* item : selection) {
                if (!NameFits(*item, group.rule)) continue;
                // Each item goes through WholeYen before adding, so a group total is the sum of
                // the converted amounts.
                sums.opening += WholeYen(item->opening);
                sums.movement += WholeYen(item->movement);
                sums.closing += WholeYen(item->closing);
            }
            ClearItemList(&selection);
        }
        // A group whose three sums are all zero writes nothing. For 繰越利益剰余金 this also skips the
        // net-income lookup.
        if (sums.opening == 0 && sums.movement == 0 && sums.closing == 0) continue;

        int64_t netIncome = 0;
        if (index == kRetainedEarningsGroup) {
            AccountItemList::const_iterator found;
            // A missing net-income account ends the whole statement with 0 after warning. Elements
            // already started are left open.
            if (FindItemByNature(kNetIncome, &found) == 0) {
                WarnMissingNetIncome(progressWindow);
                return 0;
            }
            netIncome = WholeYen((*found)->movement);
        }
        if (!writer->StartElement("ChangesNetAssetsItem", 3)) return 0;
        if (!writer->Element("AccountList", group.name, 4)) return 0;
        // Zero balances are omitted, not written as 0.
        if (sums.opening != 0 &&
            !writer->Element("BalanceEndPreviousPeriod", YenText(sums.opening).c_str(), 4))
            return 0;
        // The block appears when either the movement or the net income is nonzero. Inside it the
        // total is written even when the movement is 0.
        if (sums.movement != 0 || netIncome != 0) {
            if (!writer->StartElement("ChangesItemsDuringPeriod", 4)) return 0;
            if (!writer->Element("TotalChangesItemsDuringPeriod", YenText(sums.movement).c_str(), 5))
                return 0;
            if (netIncome != 0) {
                if (!writer->StartElement("ChangesItem", 5) || !writer->Element("Reason", "当期純利益", 6) ||
                    !writer->Element("Amount", YenText(netIncome).c_str(), 6) ||
                    !writer->EndElement("ChangesItem", 5))
                    return 0;
            }
            if (!writer->EndElement("ChangesItemsDuringPeriod", 4)) return 0;
        }
        if (sums.closing != 0 &&
            !writer->Element("BalanceEndCurrentPeriod", YenText(sums.closing).c_str(), 4))
            return 0;
        if (!writer->EndElement("ChangesNetAssetsItem", 3)) return 0;
    }
    // The result of the final end tag is the method's result.
    return writer->EndElement("StatementChangesNetAssets", 2);
}

}  // namespace corptax
