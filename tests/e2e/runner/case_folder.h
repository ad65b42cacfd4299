// The world of one run: a fresh temporary folder with the data, settings,
// runtime and temp folders of the layer, drive D: for the output, and the
// program's own folder holding a copy of the program and, as an installed
// filing program leaves them, KerumiDef.ini and SUPPORT.INF, and the data
// files the case places beside it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "case_definition.h"

namespace e2e {

// A file system mounted on a folder, taken off again at the latest when
// the object ends (also when the world's making stopped half-way).
class Mount {
public:
    Mount() = default;
    ~Mount() { Release(); }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    // False when this process may not mount it.
    bool Make(const std::filesystem::path& folder, const std::string& type, const std::string& options);
    void Release();

private:
    std::filesystem::path folder_;
};

class CaseFolder {
public:
    // Makes the folders; throws with a reason when something cannot be made.
    CaseFolder(const CaseDefinition& definition, const std::filesystem::path& binFolder);
    // Gives folders made read-only their rights back and removes everything.
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    // Takes the write rights of the files and folders the case names. False
    // (with a reason) when a folder cannot be made unwritable here, or the
    // small drive the case asks for cannot be mounted: the case is then
    // skipped, not failed.
    bool MakeReadOnlyFolders(std::string& reason);
    void RestoreWritableFolders();

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return ProgramFolder() / definition_.program; }
    // The program of the second start: its own when the case names one.
    std::filesystem::path SecondProgram() const
    {
        return definition_.secondProgram.empty() ? Program() : ProgramFolder() / definition_.secondProgram;
    }
    std::filesystem::path Drive() const { return root_ / "drive"; }
    std::filesystem::path Settings() const { return root_ / "data" / "app" / "1"; }
    std::filesystem::path ProgramFolder() const { return root_ / "program"; }
    std::filesystem::path Transcript() const { return root_ / "transcript.txt"; }
    std::filesystem::path LaunchLog() const { return root_ / "launch.log"; }
    // The main program's log, in application folder 2.
    std::filesystem::path Log() const { return root_ / "data" / "app" / "2" / "ledgora.log"; }
    // The second start's script is the case's second/script.txt; its
    // transcript a file of its own.
    std::filesystem::path SecondTranscript() const { return root_ / "transcript-second.txt"; }
    // NAME=VALUE lines of the run's environment (of the second start), the
    // variables the case names relative given from StartFolder (those the
    // run sets). Throws when such a variable holds no absolute path.
    std::vector<std::string> Environment(bool second = false) const;
    // The folder the program starts in: the case's, else the runner's own.
    std::filesystem::path StartFolder() const;

private:
    void PlaceProgram(const std::filesystem::path& binFolder, const std::string& program);
    void PlaceBesideFiles(const std::filesystem::path& binFolder);
    void WriteRegistry(const std::vector<std::string>& values) const;
    void MountSmallDrive(int64_t kib);

    const CaseDefinition& definition_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> readOnly_;
    std::vector<std::filesystem::path> readOnlyFiles_;
    bool immutable_ = false;
    Mount drive_;
    std::string unavailable_;  // why the case cannot run here
};

// A file beside the program: a file of the build, copied as it is, or of
// the case, converted as case files are.
struct BesideFile {
    std::filesystem::path source;
    bool fromCase = false;
};

// The files beside the program by name, as the case's placements give them
// in order. Throws, naming the line of case.txt (line 0: the installed
// files every case starts from), when a placement matches no file.
std::map<std::string, BesideFile> PlanBesideFiles(const std::vector<Placement>& placements,
                                                  const std::filesystem::path& binFolder,
                                                  const std::filesystem::path& caseFolder);

// A case file as the programs see it: in files named *.xml, *.ini, *.inf,
// *.dat, *.csv or *.ssc (any case) each LF becomes CR LF (`name` is the name
// the bytes stand for, when it is not the file's own); UTF-8 becomes
// Shift_JIS; then each `<0xNN>` (two hexadecimal digits) becomes the byte
// NN, for bytes no text holds and line ends other than the name's. Throws
// when the text has no Shift_JIS form.
std::string CaseFileBytes(const std::filesystem::path& file, const std::filesystem::path& name = {});

// The same for an expected file, which must state every CR it expects: by
// its name or as <0x0D>. Throws when it holds a CR byte of its own.
std::string ExpectedFileBytes(const std::filesystem::path& file, const std::filesystem::path& name);

// Every file below `from` written below `to` as CaseFileBytes gives it.
void CopyCaseFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// The Linux folder of a Windows path on drive D:.
std::filesystem::path OnDrive(const std::filesystem::path& drive, const std::string& windowsPath);

}  // namespace e2e
