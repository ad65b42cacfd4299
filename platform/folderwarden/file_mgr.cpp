// The application folders by number: places under the data folder and the
// program's folder, and the output folder the environment names.
#include <folderwarden/file_mgr.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <win32/layer_folders.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/path_map.h>
#include <win32/shell_folders.h>
#include <win32/sjis.h>

namespace {

std::unique_ptr<ClFileMgr>& Instance()
{
    static std::unique_ptr<ClFileMgr> instance;
    return instance;
}

const char* Stable(const std::string& text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

std::string WithFinalBackslash(std::string folder)
{
    // A final 0x5C that is the trail byte of a double-byte character does not end the folder.
    bool ends = !folder.empty() && folder.back() == '\\' && layer::SjisIsCharStart(folder, folder.size() - 1);
    if (!folder.empty() && !ends) folder += '\\';
    return folder;
}

std::string WindowsFolder(const std::filesystem::path& linuxFolder)
{
    std::optional<std::string> windows = layer::ToWindowsPath(linuxFolder);
    if (!windows) {
        std::fprintf(stderr, "%s: the folder %s has no Windows form\n", layer::ProgramName(),
                     linuxFolder.c_str());
        return "";
    }
    return WithFinalBackslash(*windows);
}

std::string OutputFolder()
{
    const char* variable = std::getenv("LEDGORA_OUTPUT");
    if (variable == nullptr || *variable == '\0') return "";
    std::string text = variable;
    if (text.front() == '/') return WindowsFolder(text);
    if (layer::IsWindowsPathForm(text)) {
        std::optional<std::string> cp932 = layer::Utf8ToCp932(text);
        if (cp932) return WithFinalBackslash(*cp932);
    }
    std::fprintf(stderr,
                 "%s: LEDGORA_OUTPUT is neither an absolute Linux path nor a Windows path; "
                 "no default output folder\n",
                 layer::ProgramName());
    return "";
}

std::string FolderOf(int32_t folder)
{
    switch (folder) {
        case 0:
            return OutputFolder();
        case 1:
        case 2:
        case 6:
        case 12:
        case 13:
        case 14:
            return WindowsFolder(layer::DataFolder() / "app" / std::to_string(folder));
        case 4:
            return WindowsFolder(layer::ModuleFolder() / "support");
        case 5:
            return WindowsFolder(layer::ModuleFolder() / "support-tool");
        case 9:
            return WindowsFolder(layer::ModuleFolder() / "bitmaps");
        case 10:
            return WindowsFolder(layer::DataFolder());
        case 11:
            return WindowsFolder(layer::ModuleFolder() / "initdb");
        default:
            return "";
    }
}

constexpr int32_t kOnlineUpdateSettings = 26;

// One settings file per version: the common application-data folder,
// "Zamuro\OnlineUpdate_<version symbol>.ini", with "%s" for the symbol.
std::string OnlineUpdateSettingsPattern()
{
    char common[MAX_PATH] = {};
    if (SHGetFolderPathA(HWND(), CSIDL_COMMON_APPDATA, HANDLE(), SHGFP_TYPE_CURRENT, common) != S_OK)
        return "";
    return std::string(common) + "\\Zamuro\\OnlineUpdate_%s.ini";
}

}  // namespace

ClFileMgr* ClFileMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClFileMgr);
    return Instance().get();
}

void ClFileMgr::Release()
{
    Instance().reset();
}

const char* ClFileMgr::GetAppFolderPath(int32_t folder)
{
    return Stable(FolderOf(folder));
}

const char* ClFileMgr::GetAppFilePath(int32_t file, int32_t)
{
    struct FileRow {
        int32_t file;
        int32_t folder;
        const char* name;
    };
    static constexpr FileRow kFiles[] = {
        {0, 13, "LgrEnv.ini"},
        {9, 13, "LgrPrint.ini"},
        {12, 13, "LgrUser.ini"},
        {13, 13, "LgrTask.ini"},
        {14, 13, "LgrMenu.ini"},
        {15, 13, "LgrLook.ini"},
        {17, 10, "LgrRegist.ini"},
        {18, 6, "LgrPrnDB.mdb"},
        // The cloud data bank's support file and its component's settings.
        {22, 4, "Cloudkeep.ini"},
        {23, 13, "Cloudkeep.dat"},
        // The online update's files: the upgrade record the installer leaves.
        {25, 13, "UpgradeInfo.ini"},
        // The cloud login's member codes and display names (section "ILgrLogin").
        {40, 13, "ILgrLogin.ini"},
    };
    if (file == kOnlineUpdateSettings) return Stable(OnlineUpdateSettingsPattern());
    for (const FileRow& row : kFiles) {
        if (row.file != file) continue;
        std::string folder = FolderOf(row.folder);
        return Stable(folder.empty() ? std::string() : folder + row.name);
    }
    return Stable("");
}
