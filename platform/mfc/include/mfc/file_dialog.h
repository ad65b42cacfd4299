// CFileDialog: open and save dialogs answered by the dialog host. The flags
// are recorded; none is enforced (a save dialog with OFN_FILEMUSTEXIST takes
// a new file name).
#pragma once

#include <string>

#include <mfc/cstring.h>
#include <mfc/wnd.h>

// Bits for m_ofn.Flags and the constructor's `flags`, combined with `|`; the default is
// OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT.
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// Pointer fields start null and counts 0; lStructSize starts as the struct's own size.
struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner;
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCSTR lpstrDefExt = nullptr;
};
using OPENFILENAME = OPENFILENAMEA;

class CFileDialog : public CWnd {
public:
    // Public, as in MFC, so a caller can reach its fields directly.
    OPENFILENAMEA m_ofn;

    // `openFileDialog` chooses between an open dialog and a save dialog; `parent` becomes the
    // owner.
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    // IDOK with the chosen path, IDCANCEL.
    virtual int DoModal();
    // Read after DoModal has answered IDOK.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;

private:
    bool open_;
    CWnd* owner_;
    std::string defaultExtension_;
    std::string filter_;
    // A fixed 261-byte buffer, zero-filled so it starts as an empty C string.
    char file_[261] = {};
    std::string path_;
};
