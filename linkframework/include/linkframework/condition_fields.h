// What the conditions dialogs do alike with their fields: the focus given to
// an edit, the output path offered at the start (a caller's path locked),
// and the refusal of a data set the component cannot export. Each dialog
// passes its own controls, caption and results.
#pragma once

#include <cstdint>

#include <mfc/controls.h>
#include <mfc/cstring.h>
#include <mfc/dialog.h>

// Gives an edit the focus with its whole text selected and in view.
void FocusEditField(CDialog& dialog, CEdit& field);

// The output path's controls: the label or group box above the field, the
// field and the browse button.
struct StOutputPathControls {
    CWnd& label;
    CWnd& field;
    CWnd& browseButton;
};

// A caller's path cannot be changed: the field and the browse button are
// disabled and the label loses its access key ("出力先").
void LockOutputPath(const StOutputPathControls& controls);

// What a remembered path that is empty offers: the default, as no remembered
// line does, or the empty path itself, where a line that was found gives
// its path whatever it holds.
enum class EmptyRememberedPath { OffersDefault, OffersItself };

// Puts the path the dialog offers at its start into `outputPath`: the
// caller's `presetPath`, locked; else `rememberedPath`, which offers as
// `empty` says when it is empty; else DefaultOutputPath(wildcard). Returns
// the path-is-preset flag, 1 for the caller's path, else 0.
int32_t OfferOutputPath(CString& outputPath, const char* presetPath, const char* rememberedPath,
                        const char* wildcard, const StOutputPathControls& controls,
                        EmptyRememberedPath empty = EmptyRememberedPath::OffersDefault);

// Tells the user why the selected data set cannot be exported (warning
// icon) and ends the dialog with `result`.
void RefuseDataSet(CDialog& dialog, const char* text, const char* caption, int result);
// Past-results data is refused so; TRUE when `pastResults` said it was.
BOOL RefusePastResults(CDialog& dialog, bool pastResults, const char* caption, int result);
