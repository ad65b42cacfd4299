// What the run gives a conditions dialog before it opens, alike for every
// component (ClLinkApp::ReadConditionsGiven): the key of the user's
// remembered conditions, the refusal of past-results data, the caller's
// output path and the fiscal period. A dialog reads what it needs of it.
#pragma once

#include <cstdint>

#include <linkframework/settings_key.h>
#include <mfc/cstring.h>

struct StConditionsGiven {
    StSettingsKey key;
    // 1 when the data set holds past results, which no component exports.
    int32_t pastResults = 0;
    // The output path a caller fixed; empty when the run has none.
    CString presetPath;
    // The fiscal period of the selected data set, yyyymmdd.
    int32_t periodStart = 0;
    int32_t periodEnd = 0;
};
