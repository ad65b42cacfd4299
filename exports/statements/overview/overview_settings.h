// The settings file of the overview component: one file per user, data set
// and format (named by the component's row, <linkframework/settings_key.h>),
// rewritten whole, LF line ends:
//   [P1]
//   end month/tax-included flag/0/output path
//   [終了]
//   [P2/P3]
//   item number/code text[END]      (one line per current assignment)
//   [終了]
// Reading: each part is searched only up to its own closing "[終了]". A file
// without the "[P1]" part is not read; one with it but without "[P2/P3]" has
// given its values and leaves the assignments alone. A record line without
// "[END]" ends the records (those before it stay); one without "/" or with a code text over 34 bytes
// is dropped; a path over 260 bytes is not taken. CR before LF is accepted.
#pragma once

#include <cstdint>
#include <string>

#include "overview_records.h"

namespace statements::overview {

struct StOverviewSettings {
    int16_t endMonth = 0;
    int16_t taxIncluded = 0;
    std::string path;
};

inline constexpr size_t kSettingsPathBytes = 260;

// The file's text.
std::string SettingsText(const StOverviewSettings& values, const AssignList& assignments);

// What reading a file's text gave.
enum class SettingsRead {
    None,        // no "[P1]" part: nothing changed
    ValuesOnly,  // the values, but no "[P2/P3]" part: the assignments unchanged
    Whole,       // the values and the assignments (emptied first)
};
SettingsRead ParseSettings(const std::string& text, StOverviewSettings& values, AssignList& assignments);

}  // namespace statements::overview
