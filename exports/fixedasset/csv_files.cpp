// The files of the fixed-asset export: their temporary files and the
// replacement of their targets, the header lines and title row of the asset
// CSV, and the blocks of the error log.
#include <cstdio>
#include <string>

#include <datahelpers/path_helpers.h>
#include <linkframework/output_path.h>
#include <linkframework/record_text.h>
#include <linkframework/staging.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include "csv_edit.h"

namespace fixedasset {

namespace {

// Whether a rename may put a file at `target`: nothing stands there, or a
// file that is not read-only.
bool IsReplaceable(const std::string& target)
{
    DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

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
    std::string path(csvPath != nullptr ? csvPath : "");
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
    // A path too long for a file is refused, never cut: a cut path names
    // another file, or another folder.
    if (staged.target.size() > static_cast<size_t>(kOutputPathLimit)) {
        failed_ = true;
        return 0;
    }
    staged.temporary = TemporaryPathBeside(staged.target.c_str());
    if (staged.temporary.empty()) {
        NoteUnwritten(fileNumber, GetLastError());
        failed_ = true;
        return 0;
    }
    if (files_[fileNumber].Open(staged.temporary.c_str(), kTFCreate) != 0) {
        NoteUnwritten(fileNumber, files_[fileNumber].Stream().Error());
        failed_ = true;
        return 0;
    }
    return 1;
}

int ClCSVEdit::CloseFile(int fileNumber)
{
    if (fileNumber < kAssetFile || fileNumber > kLogFile) return 1;
    if (files_[fileNumber].Close() != 0) {
        NoteUnwritten(fileNumber, files_[fileNumber].Stream().Error());
        failed_ = true;
    }
    return 1;
}

void ClCSVEdit::NoteUnwritten(int file, DWORD error)
{
    if (noted_ || error == ERROR_SUCCESS) return;
    noted_ = true;
    NoteUnwrittenFile("the file", staged_[file].target.c_str(), error);
}

BOOL ClCSVEdit::Commit()
{
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        CloseFile(file);
        if (staged_[file].temporary.empty()) failed_ = true;
    }
    if (!failed_ && !ReplaceTargets()) failed_ = true;
    Discard();
    return failed_ ? FALSE : TRUE;
}

bool ClCSVEdit::ReplaceTargets()
{
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        if (!IsReplaceable(staged_[file].target)) {
            NoteUnwritten(file, ERROR_ACCESS_DENIED);
            return false;
        }
    }
    // An earlier file is copied aside, so that it can be put back when a
    // later replacement fails; the targets themselves are replaced in one
    // step each and never stand missing.
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        StagedFile& staged = staged_[file];
        if (GetFileAttributesA(staged.target.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        staged.kept = CopyBeside(staged.target.c_str());
        if (staged.kept.empty()) {
            NoteUnwritten(file, GetLastError());
            return false;
        }
    }
    // The folder is flushed once, after the last rename (or the last put
    // back): the three files stand on the disk all new or all as they were.
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        StagedFile& staged = staged_[file];
        // The temporary file is the target now, or was removed by the failure.
        bool replaced =
            ReplaceWithTemporary(staged.temporary.c_str(), staged.target.c_str(), FolderFlush::Later);
        staged.temporary.clear();
        if (!replaced) {
            NoteUnwritten(file, GetLastError());
            if (file > kAssetFile) {
                PutBackBefore(file);
                FlushFolderOfReplaced(staged_[kAssetFile].target.c_str());
            }
            return false;
        }
    }
    FlushFolderOfReplaced(staged_[kAssetFile].target.c_str());
    return true;
}

void ClCSVEdit::PutBackBefore(int file)
{
    while (--file >= kAssetFile) {
        StagedFile& staged = staged_[file];
        if (staged.kept.empty()) {
            // There was none: the new file goes again.
            if (!DeleteFileA(staged.target.c_str())) NoteNotPutBack(staged.target, "", GetLastError());
        } else if (MoveFileExA(staged.kept.c_str(), staged.target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            staged.kept.clear();
        } else {
            // The copy is the earlier file's only one: it stays beside the
            // target, where no sweep removes it, and the user hears where.
            NoteNotPutBack(staged.target, staged.kept, GetLastError());
            keptAside_.insert(keptAside_.begin(), staged.kept);
            staged.kept.clear();
        }
    }
}

void ClCSVEdit::NoteNotPutBack(const std::string& target, const std::string& kept, DWORD error)
{
    std::string said = layer::Cp932ToUtf8Lossy(target);
    std::string reason = layer::SystemErrorText(error) + " (error " + std::to_string(error) + ")";
    if (kept.empty())
        std::fprintf(stderr, "%s: the new file %s could not be taken away again: %s\n", layer::ProgramName(),
                     said.c_str(), reason.c_str());
    else
        std::fprintf(stderr, "%s: the previous file %s could not be put back: %s; it is kept as %s\n",
                     layer::ProgramName(), said.c_str(), reason.c_str(),
                     layer::Cp932ToUtf8Lossy(kept).c_str());
}

void ClCSVEdit::Discard()
{
    for (int file = kAssetFile; file <= kLogFile; ++file) {
        StagedFile& staged = staged_[file];
        files_[file].Close();
        if (!staged.temporary.empty()) DeleteFileA(staged.temporary.c_str());
        if (!staged.kept.empty()) DeleteFileA(staged.kept.c_str());
        staged.temporary.clear();
        staged.kept.clear();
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
