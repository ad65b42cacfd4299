// The overview component's settings file on any bytes. Without a "[P1]" part
// closed by "[終了]" nothing changes; without a "[P2/P3]" part the
// assignments stay as they were; the path taken is at most 260 bytes of the
// values line; every code text ends within its 35 bytes. The values and
// assignments read, written as the component writes them, read back the
// same.
#include <cstring>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "item_files.h"
#include "overview_settings.h"

using fuzzsupport::Check;
using namespace statements::overview;

namespace {

bool SameAssignments(const AssignList& a, const AssignList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto* x, const auto* y) {
        return x->number == y->number && std::strcmp(x->codeText, y->codeText) == 0;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(fuzzsupport::Bytes(data, size));
    StOverviewSettings values{7, 8, "unchanged"};
    AssignList assignments{NewAssignment(77, "kept")};
    StGAIKMKASSIGN* kept = assignments.front();

    const size_t header = text.find("[P1]");
    const bool hasValues =
        header != std::string::npos && text.find("[終了]", header + 4) != std::string::npos;
    const SettingsRead read = ParseSettings(text, values, assignments);
    Check((read != SettingsRead::None) == hasValues,
          "values are read exactly when a closed \"[P1]\" part is there");
    if (read == SettingsRead::None)
        Check(values.endMonth == 7 && values.taxIncluded == 8 && values.path == "unchanged",
              "an unread file changes no value");
    if (read != SettingsRead::Whole)
        Check(assignments.size() == 1 && assignments.front() == kept,
              "the assignments stay without their part");
    Check(values.path.size() <= kSettingsPathBytes, "the path is at most 260 bytes");
    Check(values.path.find('\n') == std::string::npos, "the path holds no line break");
    for (const StGAIKMKASSIGN* assignment : assignments)
        Check(strnlen(assignment->codeText, sizeof assignment->codeText) <= kCodeTextBytes,
              "a code text ends within its 35 bytes");

    if (read != SettingsRead::None) {
        // What the component writes holds the path as a C string, whose
        // line end a read takes off.
        values.path = fuzzsupport::CText(values.path);
        while (!values.path.empty() && values.path.back() == '\r') values.path.pop_back();
        StOverviewSettings again{-1, -1, "other"};
        AssignList readBack;
        Check(ParseSettings(SettingsText(values, assignments), again, readBack) == SettingsRead::Whole,
              "a written file reads whole");
        Check(again.endMonth == values.endMonth && again.taxIncluded == values.taxIncluded &&
                  again.path == values.path,
              "the values written read back the same");
        Check(SameAssignments(assignments, readBack), "the assignments written read back the same");
        FreeAssignments(readBack);
    }
    FreeAssignments(assignments);
    return 0;
}
