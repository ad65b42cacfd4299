// ClControlKRG13: the application object of assetexportbridge, which the
// user starts alone: it reads no command line and tells nobody how it ended
// but its exit status. InitInstance does the whole run: connect, check the
// filing program's compatibility, ask for the asset CSV's path, write the
// asset CSV, the asset-kind file and the error log in that folder, remember
// the path, and say goodbye: naming both files when nothing was logged (and
// removing the empty log), else opening the log in Notepad.
//
// Completion status (the exit status): 0 written, 1 cancelled, 2 failed. An
// export that cannot write its files, or whose books the core refuses, ends
// with "減価償却情報の出力に失敗しました。" and 2, remembers nothing, and
// leaves the files of an earlier run as they were; an earlier file that
// could not be put back is kept beside its target, and the message names
// where. A run asked to stop ends the same way without the message.
#pragma once

#include <ledgerheart/set_records.h>
#include <linkframework/link_run.h>
#include <mfc/cstring.h>

namespace fixedasset {

class ClConditionEntry;

// The end of a run whose files were not written when earlier files could
// not be put back: the paths where they stay, one a line (else the row's
// kAssetFilesFailureText).
inline constexpr char kExportFailureKeptFormat[] =
    "減価償却情報の出力に失敗しました。\n\n出力前のファイルは次の名前で残っています。\n%s\n\n"
    "アプリケーションを終了します。";

class ClControlKRG13 : public ClLinkApp {
public:
    ClControlKRG13();

    // " " and the company name (kind 0), or " yyyy/mm/dd～yyyy/mm/dd" of the
    // fiscal year (kind 1); empty for other kinds or without a record.
    const char* GetDisplayText(int kind, const StDATAINFO* dataSet);

private:
    BOOL RunRoad() override;
    // False when the settings key cannot be read (the run has failed).
    bool FillConditions(ClConditionEntry& conditions);
    BOOL Export(ClConditionEntry& conditions);
    // The closing message; Notepad on a log that holds anything.
    void SayGoodbye(const CString& csvPath);

    StDATAINFO selected_{};
    CString displayText_;
};

}  // namespace fixedasset
