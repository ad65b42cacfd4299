// Special folders of the shell, mapped onto the layer's own folders.
#include <win32/shell_folders.h>

#include <cstring>
#include <optional>
#include <string>

#include <win32/layer_folders.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/path_map.h>

// Supports three folders and rejects any other with E_INVALIDARG. The token and type arguments are
// ignored. CSIDL_FLAG_CREATE is masked off before the switch and then creates the folder, ignoring
// errors. `path` must hold MAX_PATH bytes; a Windows path of MAX_PATH characters or more gives
// E_FAIL with nothing written.
HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (path == nullptr) return E_INVALIDARG;
    std::filesystem::path linuxFolder;
    switch (folder & ~CSIDL_FLAG_CREATE) {
        case CSIDL_APPDATA:
            linuxFolder = layer::SettingsFolder();
            break;
        case CSIDL_COMMON_APPDATA:
            linuxFolder = layer::DataFolder() / "common";
            break;
        case CSIDL_PROGRAM_FILES_COMMONX86:
            linuxFolder = layer::ModuleFolder().parent_path() / "Common Files";
            break;
        default:
            return E_INVALIDARG;
    }
    if (folder & CSIDL_FLAG_CREATE) {
        std::error_code ignored;
        std::filesystem::create_directories(linuxFolder, ignored);
    }
    std::optional<std::string> windows = layer::ToWindowsPath(linuxFolder);
    if (!windows || windows->size() >= MAX_PATH) return E_FAIL;
    std::memcpy(path, windows->c_str(), windows->size() + 1);
    return S_OK;
}

// TRUE only when SHGetFolderPathA returns S_OK. The create flag becomes CSIDL_FLAG_CREATE.
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create)
{
    return SHGetFolderPathA(owner, folder | (create ? CSIDL_FLAG_CREATE : 0), HANDLE(), SHGFP_TYPE_CURRENT,
                            path) == S_OK
               ? TRUE
               : FALSE;
}
