// The item file and the default-assignment file of the overview component on
// any bytes (the first byte chooses the file and the format). A file is
// either refused, leaving the caller's list as it was, or read whole: every
// item within its fields, in ascending numbers from 1 through the format's
// last main item; every assignment's code text ended within its 35 bytes.
// What was read, written back in the file's own form, reads back the same.
#include <cstdio>
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "item_files.h"

using fuzzsupport::Check;
using namespace statements::overview;

namespace {

constexpr char kHeader[] = "[共通様式]\r\n";
constexpr char kEnd[] = "[終了]\r\n";
constexpr size_t kSectionLimit = 32768;

// A lookup of the books: codes divisible by 3 name no account, the others
// an account whose code text starts with a letter (so it is never looked up
// again).
std::string Lookup(int32_t code)
{
    if (code % 3 == 0) return "";
    return "A" + std::to_string(code);
}

template <class List>
bool SameRecords(const List& a, const List& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto* x, const auto* y) { return std::memcmp(x, y, sizeof *x) == 0; });
}

void CheckItems(const std::string& text, int32_t newFormat)
{
    ItemList items{new StGAIKMKITEM{}};
    StGAIKMKITEM* kept = items.front();
    if (!ParseItemFile(text, newFormat, items)) {
        Check(items.size() == 1 && items.front() == kept, "a refused item file leaves the list as it was");
        FreeItems(items);
        return;
    }
    Check(!items.empty() && items.front()->number == 1, "the items start at 1");
    int16_t previous = 0;
    bool lastMain = false;
    std::string written = std::string("x") + kHeader;
    for (const StGAIKMKITEM* item : items) {
        Check(item->number > previous, "the items are in ascending numbers");
        previous = item->number;
        lastMain = lastMain || item->number == LastMainItem(newFormat);
        Check(item->caption[kCaptionBytes] == '\0' && item->key[kKeyBytes] == '\0',
              "the caption and the key end within their fields");
        for (size_t amount = 0; amount < 13; ++amount)
            Check(item->amounts[amount] == 0, "the amounts start at zero");
        // The record in the file's form: the whole fields, natures in hex.
        char head[32];
        std::snprintf(head, sizeof head, "%d/%d/", item->number, item->side);
        written += head;
        for (size_t i = 0; i < kNatureCount; ++i) {
            char nature[16];
            std::snprintf(nature, sizeof nature, "%s%X", i == 0 ? "" : "+", item->natures[i]);
            written += nature;
        }
        written += "/" + std::string(item->caption, kCaptionBytes) + "/" + std::string(item->key, kKeyBytes) +
                   ";rest\r\n";
    }
    Check(lastMain, "the format's last main item is among the items");
    written += kEnd;
    if (written.size() < kSectionLimit) {
        ItemList again;
        Check(ParseItemFile(written, newFormat, again) && SameRecords(items, again),
              "the items written back read back the same");
        FreeItems(again);
    }
    FreeItems(items);
}

void CheckDefaults(const std::string& text)
{
    AssignList assignments{NewAssignment(77, "kept")};
    StGAIKMKASSIGN* kept = assignments.front();
    if (!ParseDefaultFile(text, Lookup, assignments)) {
        Check(assignments.size() == 1 && assignments.front() == kept,
              "a refused default file leaves the list as it was");
        FreeAssignments(assignments);
        return;
    }
    std::string written = kHeader;
    for (const StGAIKMKASSIGN* assignment : assignments) {
        size_t length = strnlen(assignment->codeText, sizeof assignment->codeText);
        Check(length > 0, "a token naming nothing (the code text \"\") gives no assignment");
        Check(length <= kCodeTextBytes, "a code text ends within its 35 bytes");
        Check(std::memchr(assignment->codeText + length, 1, sizeof assignment->codeText - length) == nullptr,
              "the code text's field is zero behind it");
        written +=
            std::to_string(assignment->number) + "/" + std::string(assignment->codeText, length) + ",\r\n";
    }
    written += kEnd;
    if (written.size() < kSectionLimit) {
        AssignList again;
        Check(ParseDefaultFile(written, Lookup, again) && SameRecords(assignments, again),
              "the assignments written back read back the same");
        FreeAssignments(again);
    }
    FreeAssignments(assignments);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string text(fuzzsupport::Bytes(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0:
            CheckItems(text, 0);
            break;
        case 1:
            CheckItems(text, 1);
            break;
        default:
            CheckDefaults(text);
            break;
    }
    return 0;
}
