// The keys of the conditions dialogs and the overview's sheet pages: F12
// executes wherever the focus is, and Enter walks a chain of stops that each
// component lays out over its own fields (months, options, output path,
// browse and execute buttons). Keys held with Shift, Ctrl or Alt, and Enter
// on a control no stop holds, are left to the dialog.
//
// The chain: Enter on a control of a stop runs the stop's action when it has
// one (browse, execute; not on a disabled control), else gives the focus to
// the first open stop after it; an edit takes it with its whole text
// selected. A stop is open while its first control, and the control it
// needs (the browse button beside the path edit), are enabled; closed stops
// are skipped, and where none is open after it the focus stays.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include <mfc/controls.h>
#include <mfc/dialog.h>
#include <win32/message.h>

// Whether the key is down while the message is handled.
bool Held(int virtualKey);
// Neither Shift, Ctrl nor Alt is down.
bool NoModifierHeld();
// Alt is down without Shift and Ctrl.
bool OnlyAltHeld();

// One stop of an Enter chain.
struct StEnterStop {
    // Enter on any of them is taken; the first takes the focus.
    std::vector<CWnd*> controls;
    // Run by Enter on the stop instead of moving on.
    std::function<void()> action = {};
    // A further control that must be enabled for the stop to be open.
    CWnd* needs = nullptr;
};

// `leading` followed by the stops a conditions dialog ends with: the output
// path (open while its browse button is too), the browse button running
// `browse` and the execute button running `execute`.
std::vector<StEnterStop> WithOutputStops(std::vector<StEnterStop> leading, CEdit& path, CButton& browseButton,
                                         std::function<void()> browse, CButton& executeButton,
                                         std::function<void()> execute);

// TRUE when `target` is a control of one of the stops (the key was taken).
BOOL FollowEnterChain(CDialog& dialog, HWND target, std::span<const StEnterStop> stops);

// The stops of a dialog's chain, made when Enter asks for them: every
// message of the dialog passes by, few are Enter.
using EnterStops = std::function<std::vector<StEnterStop>()>;

// F12 runs `execute`, Enter follows the chain: TRUE when the key was taken.
BOOL HandleConditionKeys(CDialog& dialog, const MSG& msg, const EnterStops& stops,
                         const std::function<void()>& execute);
