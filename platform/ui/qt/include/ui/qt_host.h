// The Qt host: the program's dialogs, property sheets, message boxes, file
// dialogs, pop-up menus, tooltips and progress windows as real windows
// (Qt 6 Widgets), behind the same face as the scripted host. Nothing here
// names a Qt type, so the rest of the tree never includes a Qt header.
//
// Two ways to run: for a person (no script), every prompt waits for an
// answer; replaying a script (LEDGORA_UI_SCRIPT, or steps given by a test),
// each step becomes synthetic Qt input on the real widgets (typing, clicks,
// keys) and a prompt the script does not answer is closed as the scripted
// host closes it, so a run never waits. Either way the scripted host's
// transcript is written (LEDGORA_UI_TRANSCRIPT), the Qt host adding its own
// step and answer lines in the same words. platform/ui/qt/README.md.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ui/dialog_host.h>
#include <ui/script.h>

namespace ui {
class ScriptedHost;
}

namespace ui::qt {

class QtHost : public DialogHost {
public:
    // `recorder` keeps the transcript and, when `replay`, holds the steps
    // that are replayed. Starts Qt on first use (QApplication, the dialog
    // font, the Fusion style); Qt must be able to start (CanStart).
    QtHost(std::unique_ptr<ScriptedHost> recorder, bool replay);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // A host for a test or a tool: replays `steps` (when `replay`), keeps
    // the transcript in memory and in `transcriptPath` when not empty.
    static std::unique_ptr<QtHost> ForSteps(std::vector<Step> steps, bool replay,
                                            const std::string& transcriptPath = "");

    // The transcript lines so far; writes the unused steps (end of a run).
    const std::vector<std::string>& Lines() const;
    void Finish();
    // Closes every window; the host then answers as if unattended.
    void Close();

    // For tools and tests, on a dialog the host shows (made and opened):
    // its picture with a caption bar, as PNG (a splash window's without
    // one, as it has none); and what is wrong with its layout (controls
    // outside the client area, overlaps the template does not have,
    // characters the font lacks, texts cut, the tab order not the
    // template's), one line each.
    bool SavePicture(HWND dialog, const std::string& pngPath);
    std::vector<std::string> LayoutProblems(HWND dialog);

    bool Failed() const override;
    void WindowChanged(const layer::WindowEvent& event) override;
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    POINT CursorPosition() override;
    void DialogOpened(DialogSession& dialog, bool modal) override;
    void DialogMissing(int templateId) override;
    void RunModal(DialogSession& dialog) override;
    void DialogClosed(DialogSession& dialog, int result) override;
    void PageCreated(DialogSession& sheet, int index) override;
    void PageActivated(DialogSession& sheet, int index) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    UINT PopupMenu(const MenuRequest& request) override;
    // The main frame (frame_host.cpp): its window follows the layer; while
    // the program's loop waits, Qt's events and other processes' calls are
    // served together (replaying, the script's frame steps are taken).
    void FrameOpened(FrameSession& frame) override;
    void FrameClosed(FrameSession& frame) override;
    void FrameChildOpened(FrameSession& frame, HWND child) override;
    void FrameChanged(FramePart part) override;
    void WindowInvalidated(HWND hwnd) override;
    bool Idle() override;
    // For tools and tests: the frame's picture as PNG (a caption bar drawn above it).
    bool SaveFramePicture(const std::string& pngPath);

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Whether Qt can show windows here: a display (WAYLAND_DISPLAY, DISPLAY) or a
// platform named in QT_QPA_PLATFORM. `why` says what is missing.
bool CanStart(std::string& why);

// The program's side, reached through the module's entry points
// (<ui/qt_module.h>): the Qt host for the run, made on the first call and
// kept to the end of the process (null when Qt cannot start: it says why on
// stderr); and after the run, the host closed (its windows and Qt itself,
// the transcript's unused steps written).
DialogHost* MakeProgramHost();
void CloseHost();

// Ends Qt itself (the QApplication) once no host is left; for test programs.
void ShutDownQt();

}  // namespace ui::qt
