// The two data files of the overview component: the item file (the items of
// a format: number, side, account natures, caption, key) and the
// default-assignment file (which accounts or derived values feed each item
// when the user has saved none).
//
// Both are Shift_JIS text; only the section from the line "[共通様式]" up to
// the first "[終了]" after it counts. Lines end with LF (a CR before it is
// part of the line end); a last line without LF is not read.
//   item file:     number/side/nature+nature.../caption/key;rest
//   default file:  item/token,token,...,   (every token ended by ",")
// Refused as unreadable (the readers answer false and keep what they were
// given): a file without the section, a section of 32768 bytes or more, a
// line of 256 bytes or more, and any line outside its format (a missing
// separator, no nature or more than ten, a nature that is not hexadecimal, a
// caption over 30 bytes, an empty key or one over 50 bytes, a line whose
// number is not a decimal number). An item file must also frame the import
// file: items in ascending number, the first numbered 1, and the format's
// last main item among them. A default token drops alone, the rest of its
// file read: a number that names no account, an empty token (the code text
// "", which names none) and a token over 34 bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "overview_records.h"

namespace statements::overview {

// The section body of a data file's text: true and the text between the
// header line and "[終了]".
bool SectionBody(const std::string& text, std::string& body);
// The lines of a body, each without its LF; false when a line is too long.
bool SectionLines(const std::string& body, std::vector<std::string>& lines);

// One item line into a zero-filled record.
bool ParseItemLine(const std::string& line, StGAIKMKITEM& item);
// The items of a file's text, appended to `items` (emptied first) only when
// the whole file is readable.
bool ParseItemFile(const std::string& text, int32_t newFormat, ItemList& items);

// The account code text of an account number (a number below 10000 is a
// main account), empty when the books hold no such account.
using AccountLookup = std::function<std::string(int32_t code)>;
// The default assignments of a file's text (emptied first), only when the
// whole file is readable; a token naming nothing adds nothing.
bool ParseDefaultFile(const std::string& text, const AccountLookup& lookup, AssignList& assignments);

// A new zero-filled assignment of `number` to `codeText` (cut to 34 bytes);
// null when it cannot be allocated.
StGAIKMKASSIGN* NewAssignment(int16_t number, const char* codeText);

}  // namespace statements::overview
