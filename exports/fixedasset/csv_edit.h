// Members in: csv_files.cpp (files, header lines, log, staging),
// asset_row.cpp (the asset and breakdown rows), row_values.cpp (amounts,
// quantities, code checks), asset_kind_file.cpp (the asset-kind file).
//
// ClCSVEdit: the writer of the fixed-asset export's three files, in the
// folder of the asset CSV: the asset CSV (file 0), the asset-kind file
// syurui.SSC (file 1) and the error log assetexportbridgeSysErr.txt
// (file 2). Shift_JIS, comma-separated, never quoted, CR LF after every line.
//
// Staging: each file is written to a temporary file beside its target and
// replaces the target only in Commit, once all three were written whole, so
// a run that fails (a file that cannot be made or written, the core's walk
// refused) leaves the files of an earlier run as they were. Commit replaces
// all three or none: every target must be replaceable (not read-only, not a
// folder) before the first is, and when a later one still fails the earlier
// ones are put back from copies kept until all three stand (beside their
// targets, "<target>.previous"). A copy that cannot be put back stays there
// and KeptAside() names it. The folder is flushed once, after the last
// rename, so the three stand on the disk all new or all as they were.
// Failed() tells whether anything went wrong; the destructor removes what
// was not committed.
// Paths: a target whose path passes 259 bytes (the asset CSV's, or a sibling
// of a CSV path that fits) fails its open; no path is ever cut.
// Data problems never fail the export: each is one block in the error log,
// and the row is written all the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ledgerheart/asset_records.h>
#include <ledgerheart/set_records.h>
#include <mfc/cstring.h>
#include <textaccessor/text_file.h>
#include <win32/format.h>

#include "duplicate_codes.h"
#include "record_kinds.h"

namespace fixedasset {

inline constexpr int kAssetFile = 0;
inline constexpr int kKindFile = 1;
inline constexpr int kLogFile = 2;
inline constexpr char kKindFileName[] = "syurui.SSC";
inline constexpr char kLogFileName[] = "assetexportbridgeSysErr.txt";

// The folder the kind file and the log go to: the asset CSV's path up to and
// with its last "\" (a trail byte 0x5C is none); a drive-relative path
// without one ("D:x.csv") gives its drive ("D:"); else empty.
CString OutputFolder(const char* csvPath);

class ClCSVEdit {
public:
    ClCSVEdit();
    virtual ~ClCSVEdit();
    ClCSVEdit(const ClCSVEdit&) = delete;
    ClCSVEdit& operator=(const ClCSVEdit&) = delete;

    // Opens file 0, 1 or 2 for the asset CSV at `csvPath` (its temporary
    // file): 1 opened, 0 not (the export has failed). Other numbers: 1.
    int OpenFile(int fileNumber, const char* csvPath);
    // Closes file 0, 1 or 2; a close that fails fails the export. 1.
    int CloseFile(int fileNumber);

    // The six header lines and the title row of the asset CSV. 1.
    int WriteHeaderLines(const StDATAINFO& dataSet);
    // One block of the error log. 1.
    int WriteLog(const char* message);

    // One asset row, or one row per breakdown of a lump-sum asset (its
    // method is 4: `breakdown` is the one at hand). 1.
    int WriteAssetRow(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                      const StKOTEITSUKIINFO& month, const StIKKATSUINFO& breakdown,
                      const StDATAINFO& dataSet);
    // Whole yen of a currency value: empty for 0, "0" below one yen, and
    // "************" (after the amount error) beyond 99,999,999,999 yen or
    // below -9,999,999,999 yen.
    std::string FormatAmount(int64_t units);
    // Columns 15 (quantity) and 16 (unit) of the row from a quantity text.
    void SetQuantityAndUnit(std::string_view quantity);
    // 1 when every byte (at most 255) passes: kind 2 ASCII letters, kind 3
    // ASCII letters and digits, any other kind everything. Else 0.
    static int CheckCharKind(int kind, std::string_view text);
    // 0, 1 or 2 (DuplicateCodes::Check).
    int CheckDuplicateCode(std::string_view code);
    // Room in the duplicate check for about `count` codes (the assets).
    void ExpectCodes(int32_t count) { codes_.Reserve(count > 0 ? static_cast<size_t>(count) : 0); }

    // The 17 comment and section lines of the asset-kind file. 1.
    int WriteAssetKindHeader(const StDATAINFO& dataSet);
    // One asset kind. 1.
    int WriteAssetKindRow(const StSHISANKUBUNINFO& kind);

    bool Failed() const { return failed_; }
    void MarkFailed() { failed_ = true; }
    // The three files replace their targets: TRUE when all were written whole
    // and now stand under their names; otherwise the temporary files are
    // removed and every target keeps its bytes.
    BOOL Commit();
    // The copies of earlier files that a failed Commit could not put back,
    // each beside its target (the new file) under a name of its own.
    const std::vector<std::string>& KeptAside() const { return keptAside_; }
    // How many breakdown-limit warnings the rows gave.
    int32_t BreakdownLimitWarnings() const { return limitWarnings_; }

private:
    struct StagedFile {
        std::string target;
        std::string temporary;
        // A copy of the earlier target while the three are being replaced.
        std::string kept;
    };

    template <class... Args>
    void Log(const char* format, const Args&... args)
    {
        std::optional<std::string> block = layer::FormatToString(format, args...);
        WriteLog(block ? block->c_str() : format);
    }
    // Column 72: the year's calculated, special and increased depreciation
    // in whole yen, "0" for none, within FormatAmount's bounds.
    std::string TotalDepreciationText(const StKOTEINENINFO& year);
    // Amount column: FormatAmount of the value.
    void PutAmount(int32_t column, int64_t units);
    void PutBusinessShare(const StKOTEISHISANINFO& asset);
    void PutCostShares(const StKOTEISHISANINFO& asset);
    void FillAssetRow(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year, const StDATAINFO& dataSet);
    void FillAssetCode(std::string_view code);
    void FillYearsDepreciation(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year);
    void FillMemo(std::string_view memo);
    // False when the breakdown cannot be numbered (only the warning is written).
    bool FillBreakdownRow(const StKOTEISHISANINFO& asset, const StIKKATSUINFO& breakdown);
    void HeaderLine(std::string_view line);
    // All three targets replaced, or none (false).
    bool ReplaceTargets();
    // The targets of the files before `file` as they were before Commit.
    void PutBackBefore(int file);
    void Discard();
    // Says on stderr that `target` was not put back: the earlier file stays
    // as `kept`, or (`kept` empty) the new file, with no earlier one, stays.
    void NoteNotPutBack(const std::string& target, const std::string& kept, DWORD error);
    // Says why the file `file` was not written (its system error), once a
    // run: the first failure is the cause, what follows its consequence.
    void NoteUnwritten(int file, DWORD error);

    ClG_INFO info_;
    ClG_HEAD head_;
    ClG_HEADER header_;
    ClG_SSC ssc_;
    ClTextFile files_[3];
    DuplicateCodes codes_;
    StagedFile staged_[3];
    std::vector<std::string> keptAside_;
    bool failed_ = false;
    bool noted_ = false;
    int32_t limitWarnings_ = 0;
};

// The kind of asset for the depreciable-asset declaration, by asset kind
// code: "申告なし", "構築物", "機械及び装置", "工具器具及び備品" or "".
const char* DeclarationKindText(int32_t kind);

// A text without "," and " " (digit grouping is never asked for).
CString FormatNumberText(const CString& text, int grouping);
// `text` copied into `output` without "," and " ", NUL-terminated; `output`.
char* StripNumberSeparators(const char* text, char* output);

}  // namespace fixedasset
