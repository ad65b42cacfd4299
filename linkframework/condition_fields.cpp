// The fields of the conditions dialogs: focus, offered output path and the
// refusals at the start.
#include <linkframework/condition_fields.h>

#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <win32/controls.h>

// Selects the whole text and scrolls the caret into view, so that typing replaces the field.
void FocusEditField(CDialog& dialog, CEdit& field)
{
    dialog.GotoDlgCtrl(&field);
    field.SetSel(0, -1);
    field.SendMessage(EM_SCROLLCARET);
}

void LockOutputPath(const StOutputPathControls& controls)
{
    controls.browseButton.EnableWindow(FALSE);
    controls.field.EnableWindow(FALSE);
    controls.label.SetWindowText("出力先");
}

// A nonempty preset path wins, locks the fields and gives 1. Otherwise the result is 0 and the
// remembered path is offered. When the remembered path is empty, DefaultOutputPath(wildcard) is
// offered instead, unless `empty` is OffersItself. Both texts must be non-null, since their first
// byte is read.
int32_t OfferOutputPath(CString& outputPath, const char* presetPath, const char* rememberedPath,
                        const char* wildcard, const StOutputPathControls& controls, EmptyRememberedPath empty)
{
    if (presetPath[0] != '\0') {
        outputPath = presetPath;
        LockOutputPath(controls);
        return 1;
    }
    const bool offered = rememberedPath[0] != '\0' || empty == EmptyRememberedPath::OffersItself;
    outputPath = offered ? CString(rememberedPath) : DefaultOutputPath(wildcard);
    return 0;
}

// The warning comes before EndDialog, so the user sees why the dialog closes with `result`.
void RefuseDataSet(CDialog& dialog, const char* text, const char* caption, int result)
{
    dialog.MessageBox(text, caption, MB_ICONWARNING);
    dialog.EndDialog(result);
}

// Gives FALSE and shows nothing when there are no past results.
BOOL RefusePastResults(CDialog& dialog, bool pastResults, const char* caption, int result)
{
    if (!pastResults) return FALSE;
    RefuseDataSet(dialog, kPastResultsText, caption, result);
    return TRUE;
}
