// The "参照" button of the conditions dialogs: a save dialog for the output
// file, opened in the folder of the path typed so far.
#pragma once

#include <mfc/cstring.h>
#include <mfc/dialog.h>
#include <mfc/wnd.h>

// The kind of file a component writes, as its save dialog offers it.
struct StOutputFileKind {
    const char* extension;
    const char* filter;
};
inline constexpr StOutputFileKind kXmlOutputFile = {"XML", "Xml Files (*.xml)|*.xml||"};
inline constexpr StOutputFileKind kCsvOutputFile = {"CSV", "CSV Files (*.csv)|*.csv||"};

// Splits `path` at its last "\" (else behind the drive's ":") into the
// initial folder and file name, asks with the kind's default extension and
// filter and the title "保存ファイルを指定", and puts the chosen path into
// `path`: TRUE when one was chosen.
BOOL BrowseOutputFile(CWnd* owner, CString& path, const StOutputFileKind& kind = kXmlOutputFile);

// The browse button of a conditions dialog whose fields exchange
// `outputPath`: the fields read back, the save dialog, the chosen path shown,
// and the focus on the execute button whether a path was chosen or not.
void BrowseFromDialog(CDialog& dialog, CString& outputPath, CWnd& executeButton,
                      const StOutputFileKind& kind = kXmlOutputFile);
