// The save dialog of the conditions dialogs.
#include <linkframework/browse_output.h>

#include <mfc/file_dialog.h>

// The current path is split at its last backslash, or else at its last colon, into the folder the
// dialog opens in and the name it offers. For example, "C:\out\a.xml" gives "C:\out\" and "a.xml",
// and "C:a.xml" gives "C:" and "a.xml". A path with neither keeps everything as the name.
// Cancelling leaves `path` as it was.
BOOL BrowseOutputFile(CWnd* owner, CString& path, const StOutputFileKind& kind)
{
    CString folder;
    CString fileName = path;
    int slash = path.ReverseFind('\\');
    if (slash < 0) slash = path.ReverseFind(':');
    if (slash >= 0) {
        folder = path.Left(slash + 1);
        fileName = path.Mid(slash + 1);
    }
    CFileDialog dialog(FALSE, kind.extension, fileName,
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       kind.filter, owner, 0, TRUE);
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_ofn.lpstrTitle = "保存ファイルを指定";
    if (dialog.DoModal() != IDOK) return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

// Reads the fields first, so that `outputPath` holds what was typed. The fields are redrawn only
// when a file was chosen. Focus goes to the execute button either way.
void BrowseFromDialog(CDialog& dialog, CString& outputPath, CWnd& executeButton, const StOutputFileKind& kind)
{
    dialog.UpdateData(TRUE);
    if (BrowseOutputFile(&dialog, outputPath, kind)) dialog.UpdateData(FALSE);
    dialog.GotoDlgCtrl(&executeButton);
}
