// ClDepreciation: drives the export of the fixed-asset register. With the
// output path set, the run calls WriteHeader (opens the error log and the
// asset CSV, writes the header lines and the title row), WriteAssets (the
// core's walk over every asset, each breakdown of a lump-sum asset as its
// own row) and WriteAssetKinds (the asset-kind file), then Commit.
//
// Failures: the export fails when a file cannot be made or written, when the
// core's rule object cannot be made, when the core refuses a step of its
// walk (a negative result; 5000 only ends it) and when a stop is asked for;
// Commit then answers FALSE and the files of an earlier run stay as they
// were. Data problems only add blocks to the error log.
// Breakdowns: at most 101 of a lump-sum asset are passed to the rows; an
// asset with more gets the breakdown-limit warning once, unless one of its
// rows already gave it.
#pragma once

#include <string>
#include <vector>

#include <ledgerheart/asset_rule.h>
#include <ledgerheart/set_records.h>
#include <mfc/cstring.h>

#include "csv_edit.h"

namespace fixedasset {

class ClDepreciation {
public:
    ClDepreciation();
    virtual ~ClDepreciation();
    ClDepreciation(const ClDepreciation&) = delete;
    ClDepreciation& operator=(const ClDepreciation&) = delete;

    // 1.
    int WriteHeader(const StDATAINFO& dataSet);
    // 1, or 0 when the rule object cannot be made.
    int WriteAssets(const StDATAINFO& dataSet);
    // 1, or 0 when the rule object cannot be made.
    int WriteAssetKinds(const StDATAINFO& dataSet);
    // TRUE when the three files were written whole and replace their targets.
    BOOL Commit();
    // After a failed Commit: the earlier files that stay beside their
    // targets, not put back (ClCSVEdit::KeptAside).
    const std::vector<std::string>& KeptAside() const { return edit_.KeptAside(); }

    // The asset CSV's path, set by the run.
    CString outputPath;

protected:
    // A new rule object, null when none can be made.
    virtual ClRuleGenkashokyaku* MakeRule();

private:
    // The rule object, made and attached on first use; false (the export
    // failed) when it cannot be made.
    bool PrepareRule();
    // False when the core refused a step.
    bool WriteBreakdowns(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                         const StKOTEITSUKIINFO& month, const StDATAINFO& dataSet);

    ClRuleGenkashokyaku* rule_ = nullptr;
    ClCSVEdit edit_;
};

}  // namespace fixedasset
