// The files of the fixed-asset export: their temporary files and the
// replacement of their targets, the header lines and title row of the asset
// CSV, and the blocks of the error log.
#include <datahelpers/path_helpers.h>
#include <linkframework/record_text.h>
#include <linkframework/staging.h>
#include <win32/file.h>

#include "csv_edit.h"
#include "sjis_cut.h"

namespace fixedasset {

namespace {

// Paths are held in 261 bytes.
constexpr size_t kCsvPathLimit = 260;

}  // namespace

CString OutputFolder(const char* csvPath)
{
    CString path(csvPath);
    CString folder = GetFolderPart(path);
    if (folder.IsEmpty() && path.GetLength() >= 2 && path[1] == ':') folder = path.Left(2);
    return folder;
}

ClCSVEdit::ClCSVEdit() = default;

ClCSVEdit::~ClCSVEdit()
{
    Discard();
}

int ClCSVEdit::OpenFile(int fileNumber, const char* csvPath)
{
    if (fileNumber < kAssetFile || fileNumber > kLogFile) return 1;
    std::string path(CutHead(csvPath != nullptr ? csvPath : "", kCsvPathLimit));
    StagedFile& staged = staged_[fileNumber];
    if (!staged.temporary.empty()) {
        // Each file is opened once per export.
        failed_ = true;
        return 0;
    }
    CString folder = OutputFolder(path.c_str());
    staged.target = fileNumber == kAssetFile  ? path
                    : fileNumber == kKindFile ? std::string(folder) + kKindFileName
                                              : std::string(folder) + kLogFileName;
    staged.temporary = TemporaryPathBeside(staged.target.c_str());
    if (staged.temporary.empty() || files_[fileNumber].Open(staged.temporary.c_str(), kTFCreate) != 0) {
        failed_ = true;
        return 0;
    }
    return 1;
}

int ClCSVEdit::CloseFile(int fileNumber)
{
    if (fileNumber < kAssetFile || fileNumber > kLogFile) return 1;
    if (files_[fileNumber].Close() != 0) failed_ = true;
    return 1;
}

BOOL ClCSVEdit::Commit()
{
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        CloseFile(file);
        if (staged_[file].temporary.empty()) failed_ = true;
    }
    for (int file = kAssetFile; file <= kLogFile && !failed_; ++file) {
        StagedFile& staged = staged_[file];
        if (!ReplaceWithTemporary(staged.temporary.c_str(), staged.target.c_str())) failed_ = true;
        staged.temporary.clear();
    }
    Discard();
    return failed_ ? FALSE : TRUE;
}

void ClCSVEdit::Discard()
{
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        files_[file].Close();
        if (!staged_[file].temporary.empty()) DeleteFileA(staged_[file].temporary.c_str());
        staged_[file].temporary.clear();
    }
}

void ClCSVEdit::HeaderLine(std::string_view line)
{
    header_.SetLine(line);
    header_.Write();
}

int ClCSVEdit::WriteHeaderLines(const StDATAINFO& dataSet)
{
    files_[kAssetFile].Attach(&header_);
    header_.SetMode(kCommaLayout, kNoQuote);
    HeaderLine("バージョン=25. 0. 0. 0(FILEVERSION=1.13)");
    HeaderLine("顧問先コード=");
    // A line break in the name would split the line.
    std::string name(FieldText(dataSet.name));
    for (char& byte : name)
        if (byte == '\r' || byte == '\n') byte = ' ';
    HeaderLine("顧問先名称=" + name);
    HeaderLine(dataSet.kind == 0 || dataSet.kind == 1   ? "法人個人区分=法人"
               : dataSet.kind == 3 || dataSet.kind == 4 ? "法人個人区分=個人"
                                                        : "");
    HeaderLine("事業年度開始日=" + std::to_string(dataSet.fiscalFirstDay));
    HeaderLine("事業年度終了日=" + std::to_string(dataSet.fiscalLastDay));

    files_[kAssetFile].Attach(&head_);
    head_.SetMode(kCommaLayout, kNoQuote);
    head_.Clear(kMaskValue);
    head_.PutTitles();
    head_.Write();
    return 1;
}

int ClCSVEdit::WriteLog(const char* message)
{
    files_[kLogFile].Attach(&header_);
    header_.SetMode(kCommaLayout, kNoQuote);
    HeaderLine(message != nullptr ? message : "");
    return 1;
}

}  // namespace fixedasset
