// The "参照" button of the conditions dialogs: a save dialog for the output
// file, opened in the folder of the path typed so far.
#pragma once

#include <mfc/cstring.h>
#include <mfc/wnd.h>

// Splits `path` at its last "\" (else behind the drive's ":") into the
// initial folder and file name, asks with the default extension and the
// filter (an XML file unless the component writes another kind: "CSV",
// "CSV Files (*.csv)|*.csv||") and the title "保存ファイルを指定", and puts
// the chosen path into `path`: TRUE when one was chosen.
BOOL BrowseOutputFile(CWnd* owner, CString& path, const char* extension = "XML",
                      const char* filter = "Xml Files (*.xml)|*.xml||");
