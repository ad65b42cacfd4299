// The scripted dialog host: answers every dialog, message box, file dialog
// and menu from a script, and writes what the user would have seen to a
// UTF-8 transcript, one line per event (platform/ui/README.md).
//
// Unanswered prompts: a prompt the next step does not answer gets the
// answer of someone closing it (IDCANCEL, IDNO or IDOK for a message box,
// cancel for a file dialog, nothing for a menu); a dialog without steps is
// sent Esc, then a close, then ended with IDCANCEL. Each is noted. A run
// never waits for an answer.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ui/dialog_host.h>
#include <ui/script.h>

namespace ui {

class ScriptedHost : public DialogHost {
public:
    // `transcriptPath` empty: no transcript; unanswered prompts are then
    // reported on stderr.
    ScriptedHost(std::vector<Step> steps, std::string transcriptPath);
    // Reads LEDGORA_UI_SCRIPT (none: an empty script) and LEDGORA_UI_TRANSCRIPT.
    // A script that cannot be read or parsed is reported (transcript and
    // stderr) and replaced by an empty one, so that nothing is answered by a
    // misread line; one that cannot be read (missing, a folder, a read
    // error) also leaves the host Failed. Nothing is thrown.
    static std::unique_ptr<ScriptedHost> FromEnvironment();
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Writes a line for every step left unused; called at the end of a run.
    void Finish();
    // The transcript lines written so far (also without a file).
    const std::vector<std::string>& Lines() const { return lines_; }
    size_t StepsLeft() const { return steps_.size() - next_; }

    bool Failed() const override { return failed_; }

    // For a host with real windows that replays this host's script on them
    // and lets it keep the transcript: the next step (null at the end),
    // taking it, and a line of the host's own.
    const Step* NextStep() const { return Peek(); }
    const Step& TakeStep() { return Take(); }
    void Note(const std::string& line) { Write(line); }
    // Does a frame step on the open frame as this host does (for the steps
    // a host with windows has no widget of its own for: wait, toolbar).
    void ApplyFrameStep(const Step& step) { ApplyToFrame(step); }

    void WindowChanged(const layer::WindowEvent& event) override;
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    void DialogOpened(DialogSession& dialog, bool modal) override;
    void DialogMissing(int templateId) override;
    void RunModal(DialogSession& dialog) override;
    void DialogClosed(DialogSession& dialog, int result) override;
    void PageCreated(DialogSession& sheet, int index) override;
    void PageActivated(DialogSession& sheet, int index) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    UINT PopupMenu(const MenuRequest& request) override;
    void FrameOpened(FrameSession& frame) override;
    void FrameClosed(FrameSession& frame) override;
    void FrameChildOpened(FrameSession& frame, HWND child) override;
    // The toolbar's, panes' and background's changes (scripted_host_bars.cpp).
    void FrameChanged(FramePart part) override;
    void WindowInvalidated(HWND hwnd) override;
    // The main frame waits for input: the next frame step is taken; with
    // none, the frame is closed (then destroyed when it stays) and noted.
    bool Idle() override;

private:
    struct Progress {
        std::string dialog;
        int id = 0;
        bool firstWritten = false;
        int changes = 0;
    };
    struct Shown {
        std::string label;  // "130", "sheet"
        bool open = false;
        int foreground = 0;
        int top = 0;
        int updates = 0;
    };

    void Write(const std::string& line);
    const Step* Peek() const;
    const Step& Take();
    void WriteStep(const Step& step);
    void NotDone(const Step& step, const std::string& reason);
    void Apply(DialogSession& dialog, const Step& step);
    void Cancel(DialogSession& dialog, int stage);
    bool Addresses(const Step& step, DialogSession& dialog) const;
    void WriteControls(HWND parent, const std::string& indent);
    void WritePage(DialogSession& sheet, int index, const std::string& indent);
    const Shown* Holder(HWND hwnd) const;
    std::string Label(HWND hwnd) const;
    Shown* Find(HWND hwnd);
    void ProgressChanged(const layer::WindowEvent& event);
    void WriteProgressLast(HWND dialog);
    // Frame events (scripted_host_frame.cpp): true when the event was the
    // frame's, a child's of it or the splash's.
    bool FrameEvent(const layer::WindowEvent& event);
    void ApplyToFrame(const Step& step);
    void WaitForFile(const Step& step);
    void EndSession();
    std::string FrameTitle() const;
    // The bars and the background (scripted_host_bars.cpp): the state the
    // transcript last showed, written whole when the frame opens and by
    // change after; the progress control in the status bar, summarised.
    void WriteBars();
    void WriteToolBarChanges();
    void WritePaneChanges();
    bool FrameProgressEvent(const layer::WindowEvent& event);
    bool PaintDue();

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::FILE* transcript_ = nullptr;
    std::vector<std::string> lines_;
    std::map<uint32_t, Shown> windows_;      // dialogs, sheets and pages by window
    std::map<uint32_t, Progress> progress_;  // progress bars by window
    bool finished_ = false;
    bool failed_ = false;
    // The main frame and its children, while they are open.
    FrameSession* frame_ = nullptr;
    int frameCancel_ = 0;
    bool closeGreyed_ = false;
    DWORD frameStyle_ = 0;
    std::map<uint32_t, std::string> children_;  // child window -> its label
    std::map<uint32_t, std::string> splashes_;  // splash window -> its label
    std::vector<ToolButtonState> toolButtons_;
    std::vector<StatusPaneState> panes_;
    std::optional<std::string> background_;  // the background's line last written
    bool paintDue_ = false;
    uint32_t frameProgress_ = 0;  // the status bar's progress control while it lives
    bool frameProgressFirst_ = false;
    int frameProgressChanges_ = 0;
};

}  // namespace ui
