// What the tests of the conditions dialogs share: a dialog that notes the
// control with the focus at each F5 (a key none of those dialogs uses), and
// how a dialog shown under a script ended. Needs the layer's MFC classes
// (linked with the component under test) and the scripted host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <mfc/afx.h>
#include <testsupport/script_host.h>
#include <win32/message.h>

namespace testsupport {

// `Dialog` that takes F5 to note the id of the control with the focus (0 for
// none) and passes every other message on.
template <class Dialog>
class FocusProbe : public Dialog {
public:
    using Dialog::Dialog;

    std::vector<int> focus;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F5)) {
            CWnd* focused = CWnd::GetFocus();
            focus.push_back(focused != nullptr ? focused->GetDlgCtrlID() : 0);
            return TRUE;
        }
        return Dialog::PreTranslateMessage(msg);
    }
};

// How a conditions dialog ended: DoModal's result, the focus at each F5, the
// output path it held and the transcript of the run.
struct DialogOutcome {
    int result = 0;
    std::vector<int> focus;
    CString outputPath;
    std::vector<std::string> lines;

    bool Saw(std::u8string_view part) const { return !LinesHolding(lines, part).empty(); }
};

// Shows `dialog` modally, answered by `script`.
template <class Dialog>
DialogOutcome ShowScripted(FocusProbe<Dialog>& dialog, std::u8string_view script)
{
    ScriptHost host(script);
    DialogOutcome outcome;
    outcome.result = static_cast<int>(dialog.DoModal());
    outcome.focus = dialog.focus;
    outcome.outputPath = dialog.outputPath;
    outcome.lines = host.Lines();
    return outcome;
}

}  // namespace testsupport
