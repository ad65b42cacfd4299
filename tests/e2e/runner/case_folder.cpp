// Preparing and removing the folders of one run.
#include "case_folder.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <demodata/builder.h>
#include <demodata/generator.h>
#include <win32/sjis.h>

#include "store_faults.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// In a case's own variable, the run's folder.
constexpr char kRunMark[] = "{run}";

// Binary mode keeps every byte as stored, CRs included.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parent folders are made first. The file is truncated, and the single check after the write
// covers a failed open as well as a failed write.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// The extension is lower-cased before comparing, so "SETUP.INI" also gets CR LF line ends.
bool TakesCrLf(const fs::path& file)
{
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* crLf : {".xml", ".ini", ".inf", ".dat", ".csv", ".ssc"})
        if (extension == crLf) return true;
    return false;
}

// fs::permissions replaces the mode outright, so the default gives exactly owner rwx whatever the
// umask left.
void MakeFolder(const fs::path& folder, fs::perms perms = fs::perms::owner_all)
{
    fs::create_directories(folder);
    fs::permissions(folder, perms);
}

// The immutable attribute keeps even the superuser from writing in a folder.
bool SetImmutable(const fs::path& folder, bool on)
{
    // Reads the flags, changes only the immutable bit and writes them back. Returns false if the
    // open or either ioctl fails, e.g. on a file system without the attribute.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// `<0xNN>` stands for the byte NN. No well-formed XML holds it, nor does
// any other case file.
std::string WithEscapedBytes(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        // Needs all six characters: "<0x", two hex digits and ">". So "a<0x0D>b" gives a, the byte
        // 0x0D and b, while "<0xZZ>" or a cut-off "<0x0D" stays as text.
        if (text.compare(at, 3, "<0x") == 0 && at + 5 < text.size() && text[at + 5] == '>' &&
            std::isxdigit(static_cast<unsigned char>(text[at + 3])) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 4]))) {
            out += static_cast<char>(std::stoi(text.substr(at + 3, 2), nullptr, 16));
            at += 6;
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

// The order matters. LF becomes CR LF first, chosen by `name` when given or else the file's own
// name. Then the text goes from UTF-8 to CP932. Escapes come last, so their bytes are neither
// checked as UTF-8 nor touched by the CR insertion.
std::string CaseFileBytes(const fs::path& file, const fs::path& name)
{
    std::string text = ReadBytes(file);
    if (TakesCrLf(name.empty() ? file : name)) {
        std::string withCr;
        for (char c : text) {
            if (c == '\n') withCr += '\r';
            withCr += c;
        }
        text = withCr;
    }
    auto converted = layer::Utf8ToCp932(text);
    if (!converted) throw std::runtime_error(file.string() + ": has text without a Shift_JIS form");
    return WithEscapedBytes(*converted);
}

std::string ExpectedFileBytes(const fs::path& file, const fs::path& name)
{
    // A CR already in the file would become CR CR LF once CRs are added, so any raw CR is refused.
    // The file is read once for this check and again by CaseFileBytes.
    if (ReadBytes(file).find('\r') != std::string::npos)
        throw std::runtime_error(file.string() +
                                 ": holds a CR byte; write each CR its name does not give as <0x0D>");
    return CaseFileBytes(file, name);
}

namespace {

// The regular files of a folder whose names match a pattern.
std::vector<std::string> Matching(const fs::path& folder, const std::string& pattern)
{
    // Top-level regular files only. fnmatch with no flags lets * match a leading dot too.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            names.push_back(name);
    }
    return names;
}

}  // namespace

// Applies the placements in order to a map keyed by file name: a later placement replaces a name's
// source, and None erases names already planned. Each placement must match something, or the error
// names its case.txt line or "installed files". E.g. a second "kerumidef none" finds nothing left
// to erase and throws.
std::map<std::string, BesideFile> PlanBesideFiles(const std::vector<Placement>& placements,
                                                  const fs::path& binFolder, const fs::path& caseFolder)
{
    std::map<std::string, BesideFile> plan;
    for (const Placement& placement : placements) {
        size_t matched = 0;
        if (placement.provided == Provided::None) {
            matched = std::erase_if(plan, [&](const auto& entry) {
                return ::fnmatch(placement.pattern.c_str(), entry.first.c_str(), 0) == 0;
            });
        } else {
            bool fromCase = placement.provided == Provided::Case;
            for (const std::string& name : Matching(fromCase ? caseFolder : binFolder, placement.pattern)) {
                plan[name] = {(fromCase ? caseFolder : binFolder) / name, fromCase};
                ++matched;
            }
        }
        if (matched != 0) continue;
        std::string where =
            placement.line == 0 ? "installed files" : "case.txt:" + std::to_string(placement.line);
        const char* looked = placement.provided == Provided::Case   ? " in the case folder"
                             : placement.provided == Provided::None ? " beside the program"
                                                                    : " in the build's bin folder";
        throw std::runtime_error(where + ": no file matches " + placement.pattern + looked);
    }
    return plan;
}

void CopyCaseFiles(const fs::path& from, const fs::path& to)
{
    // A missing source folder is not an error; the case just has nothing to copy there.
    if (!fs::is_directory(from)) return;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            WriteBytes(target, CaseFileBytes(entry.path()));
    }
}

// Accepts D: or d:, turns backslashes into slashes and strips leading slashes, because a rooted
// path would replace `drive` when joined. "D:\in\a.csv" gives drive/in/a.csv, and "D:" alone gives
// the drive folder itself.
fs::path OnDrive(const fs::path& drive, const std::string& windowsPath)
{
    if (windowsPath.size() < 2 || (windowsPath[0] != 'D' && windowsPath[0] != 'd') || windowsPath[1] != ':')
        throw std::runtime_error("not a path on drive D: " + windowsPath);
    std::string rest = windowsPath.substr(2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return drive / rest;
}

CaseFolder::CaseFolder(const CaseDefinition& definition, const fs::path& binFolder) : definition_(definition)
{
    std::string pattern = (fs::temp_directory_path() / "ledgora-e2e-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so `pattern` then holds the new folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* name : {"data", "settings", "runtime", "tmp", "drive", "program"})
        MakeFolder(root_ / name);
    // Made here so StartFolder names an existing folder.
    if (!definition.startIn.empty()) MakeFolder(root_ / definition.startIn);

    if (definition.generated) {
        const GeneratedBooks& books = *definition.generated;
        demodata::Generate({books.lines, books.accounts, books.seed, root_ / "data", std::nullopt});
    } else {
        std::string error =
            demodata::BuildFromFile(definition.description, root_ / "data", definition.sessionUser);
        // An empty string means the books were built.
        if (!error.empty()) throw std::runtime_error(error);
    }
    PlaceProgram(binFolder, definition.program);
    if (!definition.secondProgram.empty()) PlaceProgram(binFolder, definition.secondProgram);
    PlaceBesideFiles(binFolder);
    // Mounted before the drive files are copied, because a mount laid over drive afterwards would
    // hide them.
    if (definition.driveKib > 0) MountSmallDrive(definition.driveKib);
    CopyCaseFiles(definition.folder / "before" / "drive", Drive());
    CopyCaseFiles(definition.folder / "before" / "settings", Settings());
    CopyCaseFiles(definition.folder / "before" / "config", root_ / "settings");
    // Written after the settings copies, so the case's registry values replace any registry.txt
    // copied from before/config.
    WriteRegistry(definition.registryValues);
    // Removal and damage come last so they act on the fully built world. Removing a path that does
    // not exist is an error.
    for (const std::string& name : definition.removed)
        if (!fs::remove(root_ / name)) throw std::runtime_error(name + ": nothing to remove");
    for (const DamagedFile& damaged : definition.damaged) DamageFile(root_ / damaged.path, damaged);
}

// A tmpfs of its own on drive D:, so that the program meets a full disk
// for real. Where this process may not mount one, the case is skipped.
void CaseFolder::MountSmallDrive(int64_t kib)
{
    // A failed mount does not throw; the reason is kept, and MakeReadOnlyFolders later reports it
    // so the case can be skipped.
    if (!drive_.Make(Drive(), "tmpfs", "size=" + std::to_string(kib) + "k,mode=0700"))
        unavailable_ = "cannot mount a small file system on drive D: here";
}

bool Mount::Make(const fs::path& folder, const std::string& type, const std::string& options)
{
    // An earlier mount is released first, and folder_ is set only on success, so Release unmounts
    // only what this object mounted.
    Release();
    if (::mount("ledgora-e2e", folder.c_str(), type.c_str(), MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return false;
    folder_ = folder;
    return true;
}

void Mount::Release()
{
    // MNT_DETACH lets the unmount go through even while files on it are still open; its result is
    // not checked.
    if (folder_.empty()) return;
    ::umount2(folder_.c_str(), MNT_DETACH);
    folder_.clear();
}

// The values in the layer's registry store (the settings folder's
// registry.txt: key, name, type, data separated by TABs, "%" written %25).
void CaseFolder::WriteRegistry(const std::vector<std::string>& values) const
{
    // With no values no registry.txt is written, so a copied one stays. "K\tN\t50%" becomes
    // "K\tN\tREG_SZ\t50%25"; only the data is escaped, not the key or the name.
    if (values.empty()) return;
    std::string store;
    for (const std::string& value : values) {
        size_t first = value.find('\t');
        size_t second = value.find('\t', first + 1);
        std::string data;
        for (char c : value.substr(second + 1)) data += c == '%' ? std::string("%25") : std::string(1, c);
        std::string line = value.substr(0, second) + "\tREG_SZ\t" + data;
        auto converted = layer::Utf8ToCp932(line);
        if (!converted) throw std::runtime_error("registry value is not Shift_JIS text: " + line);
        store += *converted + "\n";
    }
    WriteBytes(root_ / "settings" / "registry.txt", store);
}

CaseFolder::~CaseFolder()
{
    // Write rights come back first so remove_all can delete inside immutable or 0555 folders, and
    // the tmpfs is detached before the root goes. Errors are ignored.
    RestoreWritableFolders();
    drive_.Release();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void CaseFolder::PlaceProgram(const fs::path& binFolder, const std::string& program)
{
    // The program learns its own folder from where it was started, so it
    // runs from a folder of this case: a hard link where possible.
    fs::path source = binFolder / program;
    if (!fs::exists(source)) throw std::runtime_error(source.string() + ": no such program");
    std::error_code linked;
    fs::create_hard_link(source, ProgramFolder() / program, linked);
    // A failed hard link, e.g. across file systems, falls back to a full copy.
    if (linked) fs::copy_file(source, ProgramFolder() / program);
    // The Qt host's module sits beside the programs; a program loads it from its own folder.
    fs::path module = binFolder / "ledgora-qt.so";
    // With two programs placed, the module is linked once and the second call skips it.
    if (fs::exists(module) && !fs::exists(ProgramFolder() / "ledgora-qt.so")) {
        fs::create_symlink(module, ProgramFolder() / "ledgora-qt.so", linked);
        if (linked) fs::copy_file(module, ProgramFolder() / "ledgora-qt.so");
    }
    // The support folder goes only beside the first program, and only when PlaceMainProgramFiles
    // asked for it.
    if (definition_.supportFolder && program == definition_.program)
        fs::copy(binFolder / "support", ProgramFolder() / "support", fs::copy_options::recursive);
}

void CaseFolder::PlaceBesideFiles(const fs::path& binFolder)
{
    // Case-folder files are converted like other case files; build files are copied byte for byte.
    for (const auto& [name, file] : PlanBesideFiles(definition_.beside, binFolder, definition_.folder)) {
        if (file.fromCase)
            WriteBytes(ProgramFolder() / name, CaseFileBytes(file.source));
        else
            fs::copy_file(file.source, ProgramFolder() / name);
    }
}

bool CaseFolder::MakeReadOnlyFolders(std::string& reason)
{
    // A mount that failed earlier is reported here as the reason to skip the case.
    if (!unavailable_.empty()) {
        reason = unavailable_;
        return false;
    }
    for (const std::string& windowsPath : definition_.readOnlyFolders) {
        // "settings\" is nine characters, so substr(9) leaves the part inside the settings folder.
        fs::path folder = windowsPath.starts_with("settings\\") ? Settings() / windowsPath.substr(9)
                                                                : OnDrive(Drive(), windowsPath);
        // A file loses its write rights; the layer refuses to replace it
        // whoever runs, as Windows refuses a read-only file.
        if (fs::is_regular_file(folder)) {
            ::chmod(folder.c_str(), 0444);
            readOnlyFiles_.push_back(folder);
            continue;
        }
        fs::create_directories(folder);
        // Mode bits do not stop the superuser, so as root the immutable attribute is used;
        // otherwise mode 0555.
        bool done = ::geteuid() == 0 ? SetImmutable(folder, true) : ::chmod(folder.c_str(), 0555) == 0;
        if (!done) {
            reason = "cannot make " + folder.string() + " unwritable here";
            return false;
        }
        // Records which way was used so RestoreWritableFolders undoes it the same way. Folders
        // made before a failure stay recorded and are restored too.
        immutable_ = ::geteuid() == 0;
        readOnly_.push_back(folder);
    }
    return true;
}

void CaseFolder::RestoreWritableFolders()
{
    // The lists are cleared, so a second call, as from the destructor, does nothing.
    for (const fs::path& file : readOnlyFiles_) ::chmod(file.c_str(), 0644);
    readOnlyFiles_.clear();
    for (const fs::path& folder : readOnly_) {
        if (immutable_)
            SetImmutable(folder, false);
        else
            ::chmod(folder.c_str(), 0700);
    }
    readOnly_.clear();
}

std::vector<std::string> CaseFolder::Environment(bool second) const
{
    // `second` selects the second start's transcript here and its script below.
    std::vector<std::string> variables = {
        "LEDGORA_DATA=" + (root_ / "data").string(),
        "LEDGORA_SETTINGS=" + (root_ / "settings").string(),
        "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
        "TMPDIR=" + (root_ / "tmp").string(),
        "LEDGORA_DRIVE_D=" + Drive().string(),
        "LEDGORA_UI_TRANSCRIPT=" + (second ? SecondTranscript() : Transcript()).string(),
        // Notepad, the browser and the peers are only recorded, never started.
        "LEDGORA_LAUNCH_LOG=" + LaunchLog().string(),
        "LEDGORA_CLOCK=2026-04-01T09:00:00",
    };
    fs::path script = definition_.folder / (second ? "second/script.txt" : "script.txt");
    if (fs::exists(script)) variables.push_back("LEDGORA_UI_SCRIPT=" + script.string());
    // The bank-statement program's stand-in, when the case starts it for real
    // (env LEDGORA_LAUNCH_PEERS=pursefeed), runs the case's script.
    if (fs::path peerScript = definition_.folder / "pursefeed.txt"; fs::exists(peerScript))
        variables.push_back("LEDGORA_PURSEFEED_SCRIPT=" + peerScript.string());
    // What the cloud data-bank stand-in answers (a login, the capacity), when
    // the case says.
    if (fs::path cloudScript = definition_.folder / "cloudkeep.txt"; fs::exists(cloudScript))
        variables.push_back("LEDGORA_CLOUDKEEP_SCRIPT=" + cloudScript.string());
    // A case's own value of a variable (e.g. the clock) replaces the runner's.
    for (std::string own : definition_.environment) {
        // std::size counts the terminating null, so minus one gives the five characters of
        // "{run}".
        for (size_t at = own.find(kRunMark); at != std::string::npos; at = own.find(kRunMark, at))
            own.replace(at, std::size(kRunMark) - 1, root_.string());
        // The name keeps its '=', so "TMPDIR=" replaces only TMPDIR and not a variable such as
        // TMPDIRS.
        std::string name = own.substr(0, own.find('=') + 1);
        std::erase_if(variables, [&name](const std::string& variable) { return variable.starts_with(name); });
        variables.push_back(own);
    }
    // With startIn "work" and root /tmp/x, LEDGORA_DATA=/tmp/x/data becomes LEDGORA_DATA=../data.
    for (const std::string& name : definition_.relativeVariables) {
        auto variable =
            std::find_if(variables.begin(), variables.end(),
                         [&name](const std::string& variable) { return variable.starts_with(name + "="); });
        // A listed name that no variable carries is skipped.
        if (variable == variables.end()) continue;
        fs::path value = variable->substr(name.size() + 1);
        if (!value.is_absolute())
            throw std::runtime_error("relative " + name + ": the run gives it no absolute path");
        *variable = name + "=" + value.lexically_relative(StartFolder()).string();
    }
    return variables;
}

// The folder the program starts in: the run's startIn folder, else the runner's current folder.
fs::path CaseFolder::StartFolder() const
{
    return definition_.startIn.empty() ? fs::current_path() : root_ / definition_.startIn;
}

}  // namespace e2e
