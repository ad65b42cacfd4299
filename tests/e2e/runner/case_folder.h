// The world of one run: a fresh temporary folder with the data, settings,
// runtime and temp folders of the layer, drive D: for the output, and the
// program's own folder holding a copy of the program and, as an installed
// filing program leaves them, KerumiDef.ini and SUPPORT.INF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "case_definition.h"

namespace e2e {

class CaseFolder {
public:
    // Makes the folders; throws with a reason when something cannot be made.
    CaseFolder(const CaseDefinition& definition, const std::filesystem::path& binFolder);
    // Gives folders made read-only their rights back and removes everything.
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    // Takes the write rights of the files and folders the case names. False
    // (with a reason) when a folder cannot be made unwritable here: the case
    // is then skipped, not failed.
    bool MakeReadOnlyFolders(std::string& reason);
    void RestoreWritableFolders();

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return root_ / "program" / definition_.program; }
    std::filesystem::path Drive() const { return root_ / "drive"; }
    std::filesystem::path Settings() const { return root_ / "data" / "app" / "1"; }
    std::filesystem::path Transcript() const { return root_ / "transcript.txt"; }
    // NAME=VALUE lines of the run's environment.
    std::vector<std::string> Environment() const;

private:
    void PlaceProgram(const std::filesystem::path& binFolder);
    void PlaceInstalledFile(const std::filesystem::path& binFolder, const char* name, Provided provided);

    const CaseDefinition& definition_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> readOnly_;
    std::vector<std::filesystem::path> readOnlyFiles_;
    bool immutable_ = false;
};

// A case file as the programs see it: UTF-8 becomes Shift_JIS, and files
// named *.xml, *.ini or *.inf get CR LF line ends (`name` is the name the
// bytes stand for, when it is not the file's own); then each `<0xNN>` (two
// hexadecimal digits) becomes the byte NN, for bytes no text holds. Throws
// when the text has no Shift_JIS form.
std::string CaseFileBytes(const std::filesystem::path& file, const std::filesystem::path& name = {});

// Every file below `from` written below `to` as CaseFileBytes gives it.
void CopyCaseFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// The Linux folder of a Windows path on drive D:.
std::filesystem::path OnDrive(const std::filesystem::path& drive, const std::string& windowsPath);

}  // namespace e2e
