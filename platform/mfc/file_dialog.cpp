// CFileDialog: the host answers with a path or a cancel.
#include <mfc/file_dialog.h>

#include <cstring>

#include <ui/dialog_host.h>
#include <win32/sjis.h>

// Filter and extension are copied into members, so m_ofn's pointers stay valid after the caller's
// strings go; null becomes empty. The last two arguments are ignored.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent, DWORD, BOOL)
    : open_(openFileDialog != FALSE),
      owner_(parent),
      defaultExtension_(defaultExtension ? defaultExtension : ""),
      filter_(filter ? filter : "")
{
    // The initial name is cut with SjisCutLength to at most sizeof(file_) - 1 bytes, keeping a
    // double-byte character whole.
    if (fileName) std::memcpy(file_, fileName, layer::SjisCutLength(fileName, sizeof(file_) - 1));
    m_ofn.hwndOwner = parent ? parent->m_hWnd : HWND();
    m_ofn.lpstrFilter = filter_.c_str();
    m_ofn.lpstrFile = file_;
    m_ofn.nMaxFile = sizeof(file_);
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = defaultExtension_.c_str();
}

int CFileDialog::DoModal()
{
    // The request is built from m_ofn at call time, so a title, initial folder or flags a caller
    // set after construction reach the host.
    ui::FileDialogRequest request;
    request.open = open_;
    request.owner = owner_ ? owner_->m_hWnd : m_ofn.hwndOwner;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    request.initialFolder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    request.fileName = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    request.defaultExtension = defaultExtension_;
    request.filter = filter_;
    request.flags = m_ofn.Flags;
    ui::FileDialogAnswer answer = ui::CurrentHost().FileDialog(request);
    // On cancel, path_ and the file buffer keep their earlier contents.
    if (!answer.ok) return IDCANCEL;
    path_ = answer.path;
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        // The chosen path is copied back into the caller's buffer, cut to nMaxFile - 1 bytes at a
        // character boundary and zero-terminated.
        size_t length = layer::SjisCutLength(path_, m_ofn.nMaxFile - 1);
        std::memcpy(m_ofn.lpstrFile, path_.data(), length);
        m_ofn.lpstrFile[length] = '\0';
    }
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return CString(path_.c_str());
}

CString CFileDialog::GetFileName() const
{
    CString path(path_.c_str());
    // Only a backslash separates folders; a path without one is returned whole.
    int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The dot is sought in the file name only, so "C:\a.b\c" gives an empty extension, as does a
    // name with no dot.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
