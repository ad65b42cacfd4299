// The export after the conditions dialog on the shared export step: the
// collection, the notes and the import file, and the conditions to remember.
#include <linkframework/indicator.h>
#include <linkframework/month_condition.h>
#include <win32/crt.h>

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

    auto write = [&](ClIndicator& progress) {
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
        if (!taxSettingsRead_ ||
            collector.CollectAccounts(taxSettings_.ZeikomiKeiri != 0 ? 1 : 0, condition, &selected_) != 1)
            return false;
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
        // Notes that could not be read would be left out as if the books
        // had none.
        return !collector.NotesUnreadable() &&
               writer.WriteReport(chosen.outputPath, commandLine.functionId, &selected_) != 0;
    };
    auto remember = [&] {
        conditions.SaveEnv(chosen.startMonth, chosen.endMonth, chosen.statementType, chosen.ledgerFlag,
                           PathToRemember(chosen.outputPath));
    };
    return RunExport(kCorpTaxProgress, write, remember, {kDone});
}

}  // namespace corptax
