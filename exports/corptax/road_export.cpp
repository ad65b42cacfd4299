// The run after the conditions dialog: the progress window, the collection,
// the notes, the import file, the remembered conditions and the goodbye.
#include <linkframework/indicator.h>
#include <linkframework/month_condition.h>
#include <win32/crt.h>
#include <win32/window.h>

#include "bridge_constants.h"
#include "condition_entry.h"
#include "control_krhj21.h"
#include "list_of_items.h"
#include "notes_text.h"
#include "out_put_xml.h"

namespace corptax {

namespace {

constexpr char kDone[] = "決算書情報の出力が終了しました。\n\nアプリケーションを終了します。";

// The chosen conditions as the dialog left them.
struct StChosen {
    int16_t startMonth;
    int16_t endMonth;
    CString outputPath;
    int16_t statementType;
    int32_t ledgerFlag;
};

}  // namespace

void ClControlKRHJ21::UnescapeNotes(const CString& body)
{
    UnescapeNotesText(body, noteLines);
}

BOOL ClControlKRHJ21::Export(ClConditionEntry& conditions)
{
    StChosen chosen{static_cast<int16_t>(crt::atol(conditions.startMonthText)),
                    static_cast<int16_t>(crt::atol(conditions.endMonthText)), conditions.outputPath,
                    conditions.statementType, conditions.ledgerFlag};

    ClIndicator progress(kCorpTaxProgress);
    if (!OpenProgress(progress)) return FALSE;

    int written = 0;
    try {
        ClaListofItems collector;
        collector.progress = &progress;
        collector.accountItems = &accountItems;
        collector.ledgerLines = &ledgerLines;
        collector.ledgerFlag = chosen.ledgerFlag;
        ClOutPutXML writer;
        writer.accountItems = &accountItems;
        writer.ledgerLines = &ledgerLines;
        writer.progress = &progress;
        writer.progressWindow = progress.m_hWnd;
        writer.statementType = chosen.statementType;
        writer.businessCode = row_.businessCode;

        StFINDINFO condition[4];
        MakeFindInfo(condition, selected_, chosen.startMonth, chosen.endMonth);

        // A collection that fails would leave a file with figures missing;
        // tax settings that could not be read would take them from the
        // wrong columns.
        if (taxSettingsRead_ &&
            collector.CollectAccounts(taxSettings_.ZeikomiKeiri != 0 ? 1 : 0, condition, &selected_) == 1) {
            uint8_t noteFlags[kNoteFlagCount] = {};
            if (collector.IsNotesInputOn() && collector.IsNotesOn()) {
                collector.GetNoteFlags(noteFlags);
                CString body;
                collector.GetNotesBody(body);
                UnescapeNotes(body);
                WarnUnsupportedNotes(progress.m_hWnd, noteFlags);
                writer.notesPresent = 1;
            }
            writer.noteLines = &noteLines;
            writer.noteFlags = noteFlags;
            writer.progressBase = collector.ProgressPosition();
            // Notes that could not be read would be left out as if the
            // books had none.
            if (!collector.NotesUnreadable())
                written = writer.WriteReport(chosen.outputPath, commandLine.functionId, &selected_);
        }
    } catch (int) {
        // The decimal type's overflow: the file was not replaced.
        written = 0;
    }

    if (!written) {
        FailRun(progress.m_hWnd);
        CloseProgress(progress);
        return FALSE;
    }
    // A caller's path is never remembered: the remembered one stays.
    conditions.SaveEnv(chosen.startMonth, chosen.endMonth, chosen.statementType, chosen.ledgerFlag,
                       commandLine.startedByCaller ? nullptr : static_cast<const char*>(chosen.outputPath));
    CloseProgress(progress);
    MessageBoxA(progress.m_hWnd, kDone, kCaption, MB_ICONINFORMATION);
    return TRUE;
}

}  // namespace corptax
