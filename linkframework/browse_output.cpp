// The save dialog of the conditions dialogs.
#include <linkframework/browse_output.h>

#include <mfc/file_dialog.h>

BOOL BrowseOutputFile(CWnd* owner, CString& path, const char* extension, const char* filter)
{
    CString folder;
    CString fileName = path;
    int slash = path.ReverseFind('\\');
    if (slash < 0) slash = path.ReverseFind(':');
    if (slash >= 0) {
        folder = path.Left(slash + 1);
        fileName = path.Mid(slash + 1);
    }
    CFileDialog dialog(FALSE, extension, fileName,
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter,
                       owner, 0, TRUE);
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_ofn.lpstrTitle = "保存ファイルを指定";
    if (dialog.DoModal() != IDOK) return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}
