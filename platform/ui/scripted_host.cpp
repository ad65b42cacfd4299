// The scripted dialog host: takes the script's steps in order, applies them
// to the dialog on top or to the prompt that is open, and writes the
// transcript.
#include <ui/scripted_host.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <win32/controls.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include "text_marks.h"
#include "transcript_lines.h"
#include "window_walk.h"

namespace ui {
namespace {

// The control with `id` that the user sees, else any with that id.
HWND FindControl(HWND dialog, int id)
{
    // Descendants reaches every window under the dialog, including controls on sheet pages. The
    // first visible match is returned at once. Otherwise the first match found is kept in hidden
    // and returned, so Apply can report that the control is hidden rather than missing.
    std::vector<HWND> all;
    Descendants(dialog, all);
    HWND hidden;
    for (HWND hwnd : all) {
        auto state = layer::GetWindowState(hwnd);
        // Dialog windows inside the dialog, such as sheet pages, are skipped, so a page is never
        // taken as the control even when its id matches.
        if (!state || state->id != id || state->className == WC_DIALOG) continue;
        if (VisibleIn(hwnd, dialog)) return hwnd;
        if (!hidden) hidden = hwnd;
    }
    return hidden;
}

// A match only where a character starts, so that a text never matches
// inside a double-byte character.
bool ContainsText(std::string_view text, std::string_view part)
{
    // Each occurrence is tried in turn, searching again from one byte further on. An occurrence
    // that begins on the second byte of a double-byte character is rejected, and the search
    // continues.
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        if (layer::SjisIsCharStart(text, at)) return true;
    return false;
}

// The whole script file, or nothing and why. Read with stdio, which reports
// a folder or a failed read as an error instead of throwing.
std::optional<std::string> ReadScriptFile(const char* path, std::string& problem)
{
    std::FILE* file = std::fopen(path, "rbe");
    int error = file ? 0 : errno;
    std::string text;
    if (file) {
        char chunk[4096];
        // Reads in 4096-byte chunks until fread returns 0, which happens both at end of file and
        // on an error. ferror then tells the two apart.
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
        // errno can still be 0 after a failed read, so EIO is used to keep error nonzero and the
        // file is reported as unreadable.
        if (std::ferror(file)) error = errno != 0 ? errno : EIO;
        std::fclose(file);
    }
    // An empty file reads without error and gives an empty text, which parses to no steps.
    if (error == 0) return text;
    problem = std::string("cannot read ") + path + ": " + std::strerror(error);
    return std::nullopt;
}

bool IsCheckType(DWORD style)
{
    // Only the button type bits are compared, so style flags such as BS_LEFTTEXT do not affect the
    // test. Push buttons and group boxes are neither check boxes nor radio buttons.
    DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD style)
{
    DWORD type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

ScriptedHost::ScriptedHost(std::vector<Step> steps, std::string transcriptPath) : steps_(std::move(steps))
{
    // With an empty path no file is written, but every line is still kept in lines_. The file is
    // opened for appending, so several runs add to the same transcript.
    if (!transcriptPath.empty()) {
        transcript_ = std::fopen(transcriptPath.c_str(), "ae");
        if (!transcript_)
            std::fprintf(stderr, "%s: cannot write the dialog transcript %s\n", layer::ProgramName(),
                         transcriptPath.c_str());
    }
}

std::unique_ptr<ScriptedHost> ScriptedHost::FromEnvironment()
{
    const char* scriptPath = std::getenv("LEDGORA_UI_SCRIPT");
    const char* transcriptPath = std::getenv("LEDGORA_UI_TRANSCRIPT");
    std::vector<std::string> problems;
    ParsedScript script;
    bool unreadable = false;
    // With no script, or an empty path, the host has no steps, and every dialog is closed through
    // the Cancel stages.
    if (scriptPath && *scriptPath) {
        std::string problem;
        if (auto text = ReadScriptFile(scriptPath, problem)) {
            script = ParseScript(*text);
            problems = script.errors;
        } else {
            problems.push_back(problem);
            unreadable = true;
        }
    }
    // One bad line drops all the steps, so a script with errors runs nothing rather than a part of
    // itself. Each error is written to the transcript and to stderr.
    if (!problems.empty()) script.steps.clear();
    auto host = std::make_unique<ScriptedHost>(std::move(script.steps), transcriptPath ? transcriptPath : "");
    // failed_ is set only when the file cannot be read, not for parse errors.
    host->failed_ = unreadable;
    for (const std::string& problem : problems) {
        host->Write("script error " + problem);
        std::fprintf(stderr, "%s: dialog script: %s\n", layer::ProgramName(), problem.c_str());
    }
    return host;
}

ScriptedHost::~ScriptedHost()
{
    // Finish runs before the file is closed, so unused steps still reach the transcript. finished_
    // stops a second listing when Finish was already called.
    Finish();
    if (transcript_) std::fclose(transcript_);
}

void ScriptedHost::Finish()
{
    if (finished_) return;
    finished_ = true;
    // Lists every step that was never taken, for example "unused step 3: answer yes".
    for (size_t i = next_; i < steps_.size(); ++i)
        Write("unused step " + std::to_string(steps_[i].line) + ": " + steps_[i].source);
}

void ScriptedHost::Write(const std::string& line)
{
    lines_.push_back(line);
    if (!transcript_) return;
    std::fputs(line.c_str(), transcript_);
    std::fputc('\n', transcript_);
    // Each line is flushed as soon as it is written, so the transcript is complete up to the last
    // line written.
    std::fflush(transcript_);
}

const Step* ScriptedHost::Peek() const
{
    return next_ < steps_.size() ? &steps_[next_] : nullptr;
}

const Step& ScriptedHost::Take()
{
    // Must follow a Peek that returned a step; it hands out that step and moves past it.
    return steps_[next_++];
}

void ScriptedHost::WriteStep(const Step& step)
{
    Write("step " + std::to_string(step.line) + ": " + step.source);
}

void ScriptedHost::NotDone(const Step& step, const std::string& reason)
{
    Write("step " + std::to_string(step.line) + " not done: " + reason);
}

ScriptedHost::Shown* ScriptedHost::Find(HWND hwnd)
{
    auto found = windows_.find(hwnd.value);
    return found == windows_.end() ? nullptr : &found->second;
}

// The registered dialog, sheet or page that is `hwnd` or holds it.
const ScriptedHost::Shown* ScriptedHost::Holder(HWND hwnd) const
{
    // Walks up the parent chain to the first registered window. It stops at a handle without
    // window state or at a null parent.
    for (HWND at = hwnd; at;) {
        if (auto found = windows_.find(at.value); found != windows_.end()) return &found->second;
        auto state = layer::GetWindowState(at);
        if (!state) break;
        at = state->parent;
    }
    return nullptr;
}

std::string ScriptedHost::Label(HWND hwnd) const
{
    const Shown* holder = Holder(hwnd);
    return holder ? holder->label : "window " + HandleText(hwnd);
}

void ScriptedHost::WriteControls(HWND parent, const std::string& indent)
{
    // Focus is read once, so exactly the focused child is marked. Nested dialogs are left to
    // WritePage. A tooltip control writes one line per tool, naming the tool's control id.
    HWND focus = GetFocus();
    for (HWND child : layer::ChildWindows(parent)) {
        auto state = layer::GetWindowState(child);
        if (!state || state->className == WC_DIALOG) continue;
        if (state->className == TOOLTIPS_CLASS) {
            for (const auto& [tool, text] : state->tools)
                Write(indent + "tooltip " + std::to_string(GetDlgCtrlID(tool)) + " " + Quote(text));
            continue;
        }
        for (const std::string& line : ControlLines(*state, child == focus)) Write(indent + line);
    }
}

void ScriptedHost::WritePage(DialogSession& sheet, int index, const std::string& indent)
{
    auto pages = sheet.Pages();
    // Nothing is written for an index out of range or for a page whose window does not exist yet.
    if (index < 0 || index >= static_cast<int>(pages.size()) || !pages[index].window) return;
    HWND page = pages[index].window;
    char caption[256] = "";
    GetWindowTextA(page, caption, sizeof caption);
    Write(indent + "page " + std::to_string(index) + " " + std::to_string(pages[index].templateId) + " " +
          Quote(caption) + (sheet.ActivePage() == index ? " active" : ""));
    WriteControls(page, indent + "  ");
}

void ScriptedHost::DialogOpened(DialogSession& dialog, bool modal)
{
    HWND hwnd = dialog.Window();
    // A handle can be reused, so its record is reset and counts left from an earlier dialog do not
    // carry over.
    Shown& shown = windows_[hwnd.value];
    shown = Shown{};
    shown.label = dialog.IsSheet() ? "sheet" : std::to_string(dialog.TemplateId());
    shown.open = true;
    char caption[256] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    // Template 130 gives a line such as: dialog 130 "caption" opened. A sheet gives: sheet
    // "caption" opened. A modeless dialog adds " modeless".
    std::string head = dialog.IsSheet() ? "sheet " : "dialog " + shown.label + " ";
    Write(head + Quote(caption) + " opened" + (modal ? "" : " modeless"));
    WriteControls(hwnd, "  ");
    auto pages = dialog.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].window) continue;
        // Pages are registered with their template id as the label, so Holder and Label name a
        // page's controls by that page.
        windows_[pages[i].window.value] = Shown{std::to_string(pages[i].templateId), true};
        WritePage(dialog, static_cast<int>(i), "  ");
    }
}

void ScriptedHost::DialogMissing(int templateId)
{
    Write("dialog " + std::to_string(templateId) + " missing");
}

void ScriptedHost::PageCreated(DialogSession& sheet, int index)
{
    auto pages = sheet.Pages();
    if (index < 0 || index >= static_cast<int>(pages.size()) || !pages[index].window) return;
    Shown* owner = Find(sheet.Window());
    bool sheetOpen = owner && owner->open;
    // A page made before its sheet opens is still registered, with open false. DialogOpened later
    // registers it again and writes it.
    windows_[pages[index].window.value] = Shown{std::to_string(pages[index].templateId), sheetOpen};
    // Pages made while the sheet initialises are shown with it when it opens.
    if (!sheetOpen) return;
    Write("sheet page " + std::to_string(index) + " created");
    WritePage(sheet, index, "  ");
}

void ScriptedHost::PageActivated(DialogSession& sheet, int index)
{
    Shown* owner = Find(sheet.Window());
    // Activation is written only once the sheet has opened, so page changes during its
    // initialisation make no lines.
    if (owner && owner->open) Write("sheet page " + std::to_string(index) + " active");
}

void ScriptedHost::RunModal(DialogSession& dialog)
{
    // Each turn first pumps messages, so the effect of the last step (an ended dialog, for
    // example) shows before the next step is looked at. Once cancelling has started, no further
    // steps are taken. Stages 0, 1 and 2 are tried in turn, and the loop returns after stage 2
    // even if the dialog has not ended.
    int cancelStage = 0;
    for (;;) {
        layer::PumpPendingMessages();
        if (dialog.Ended()) return;
        const Step* step = Peek();
        bool forDialog = cancelStage == 0 && step && step->kind != StepKind::Answer &&
                         step->kind != StepKind::File && step->kind != StepKind::Menu && !IsFrameStep(*step);
        // A dialog step that names another dialog is left for that dialog, and this one is
        // cancelled. A dialog step that matches is written and taken, but changes nothing.
        if (forDialog && step->kind == StepKind::Dialog && !Addresses(*step, dialog)) forDialog = false;
        if (!forDialog) {
            if (cancelStage > 2) return;
            Cancel(dialog, cancelStage++);
            continue;
        }
        const Step& next = Take();
        WriteStep(next);
        if (next.kind != StepKind::Dialog) Apply(dialog, next);
    }
}

bool ScriptedHost::Addresses(const Step& step, DialogSession& dialog) const
{
    // The caption is compared exactly and in CP932, the form the step's text was converted to when
    // it was read.
    if (!step.byCaption) return step.id == dialog.TemplateId();
    char caption[256] = "";
    GetWindowTextA(dialog.Window(), caption, sizeof caption);
    return step.text == caption;
}

// A dialog the script has nothing (more) for is closed the way a user would
// give up on it: Esc, then the close box, then it is ended with IDCANCEL.
void ScriptedHost::Cancel(DialogSession& dialog, int stage)
{
    std::string head =
        (dialog.IsSheet() ? "sheet" : "dialog " + std::to_string(dialog.TemplateId())) + " unanswered: ";
    auto note = [&](const std::string& what) {
        Write(head + what);
        // With no transcript file, the note also goes to stderr, so closing a dialog nobody
        // answered is never silent.
        if (!transcript_)
            std::fprintf(stderr, "%s: %s%s\n", layer::ProgramName(), head.c_str(), what.c_str());
    };
    if (stage == 0) {
        note("Esc");
        // Esc is sent as a key press, so the dialog's own Esc handling runs just as it would for a
        // user.
        dialog.Key(VK_ESCAPE, false, false, false);
    } else if (stage == 1) {
        note("close");
        SendMessageA(dialog.Window(), WM_CLOSE, 0, 0);
    } else {
        note("ended " + std::to_string(IDCANCEL));
        dialog.ForceEnd(IDCANCEL);
    }
}

void ScriptedHost::Apply(DialogSession& dialog, const Step& step)
{
    if (step.kind == StepKind::Key) {
        dialog.Key(step.key, step.shift, step.control, step.alt);
        return;
    }
    if (step.kind == StepKind::Wait) {
        WaitForFile(step);
        return;
    }
    if (step.kind == StepKind::Page) {
        if (!dialog.SelectPage(step.id)) NotDone(step, "no page " + std::to_string(step.id));
        return;
    }
    // The checks run in order: the control exists, then it is visible, then it is enabled. A step
    // that fails one is still used up and written as "not done", and the dialog keeps running.
    HWND control = FindControl(dialog.Window(), step.id);
    auto state = layer::GetWindowState(control);
    if (!state) return NotDone(step, "no control " + std::to_string(step.id));
    if (!VisibleIn(control, dialog.Window()))
        return NotDone(step, "control " + std::to_string(step.id) + " is hidden");
    if (!state->enabled) return NotDone(step, "control " + std::to_string(step.id) + " is disabled");
    // A group box belongs to the button class but cannot be clicked, so it counts as no button.
    bool button = state->className == WC_BUTTON && (state->style & BS_TYPEMASK) != BS_GROUPBOX;

    switch (step.kind) {
        case StepKind::Set: {
            if (state->className != WC_EDIT) return NotDone(step, "not an edit");
            if (state->style & ES_READONLY) return NotDone(step, "the edit is read-only");
            // In an edit with ES_NUMBER, set 1016 abc is refused whole; nothing is typed.
            if ((state->style & ES_NUMBER) && step.text.find_first_not_of("0123456789") != std::string::npos)
                return NotDone(step, "the edit takes digits only");
            std::string text = step.text;
            // The limit counts bytes. The text is cut to the length SjisCutLength gives for that
            // limit, and a line reports where the typing stopped.
            if (state->textLimit > 0 && text.size() > static_cast<size_t>(state->textLimit)) {
                text.resize(layer::SjisCutLength(text, static_cast<size_t>(state->textLimit)));
                Write("step " + std::to_string(step.line) + ": typing stopped at " +
                      std::to_string(state->textLimit) + " bytes");
            }
            // Focus comes first, as it would for a user typing. The text is set next, then
            // EM_SETSEL with both ends at the text's length puts the caret after the last
            // character.
            SetFocus(control);
            SetWindowTextA(control, text.c_str());
            SendMessageA(control, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
            return;
        }
        case StepKind::Click:
            if (!button) return NotDone(step, "not a button");
            SendMessageA(control, BM_CLICK, 0, 0);
            return;
        case StepKind::Check:
        case StepKind::Uncheck: {
            if (!button || !IsCheckType(state->style)) return NotDone(step, "not a check box");
            UINT wanted = step.kind == StepKind::Check ? BST_CHECKED : BST_UNCHECKED;
            // A click is sent only when the box's state differs from the one wanted, so a check
            // step on a box that is already checked does nothing. The click makes the button's
            // notifications go to the dialog as a user's click would.
            if (state->check != wanted) SendMessageA(control, BM_CLICK, 0, 0);
            return;
        }
        case StepKind::Radio:
            if (!button || !IsRadioType(state->style)) return NotDone(step, "not a radio button");
            if (state->check != BST_CHECKED) SendMessageA(control, BM_CLICK, 0, 0);
            return;
        case StepKind::Focus:
            SetFocus(control);
            return;
        case StepKind::Row:
            if (state->className != WC_LISTVIEW) return NotDone(step, "not a list");
            // A false result from ListSetCheck is reported as the row being missing.
            if (!layer::ListSetCheck(control, step.row, step.on))
                return NotDone(step, "no row " + std::to_string(step.row));
            return;
        case StepKind::RightClick: {
            // The right click is delivered as an NM_RCLICK notification to the control's parent,
            // not as mouse input. SendMessageA returns only after the handler has run, so the
            // header on the stack is still in place while it is used.
            NMHDR header;
            header.hwndFrom = control;
            header.idFrom = static_cast<uintptr_t>(step.id);
            header.code = NM_RCLICK;
            SendMessageA(state->parent, WM_NOTIFY, static_cast<WPARAM>(step.id),
                         reinterpret_cast<LPARAM>(&header));
            return;
        }
        default:
            return;
    }
}

void ScriptedHost::DialogClosed(DialogSession& dialog, int result)
{
    HWND hwnd = dialog.Window();
    WriteProgressLast(hwnd);
    Shown* shown = Find(hwnd);
    std::string label = shown ? shown->label : std::to_string(dialog.TemplateId());
    std::string line = (dialog.IsSheet() ? "sheet" : "dialog " + label) + " closed " + std::to_string(result);
    if (shown) {
        // Each count is added only when it is nonzero.
        if (shown->foreground) line += " foreground " + std::to_string(shown->foreground);
        if (shown->top) line += " top " + std::to_string(shown->top);
        if (shown->updates) line += " updates " + std::to_string(shown->updates);
        // Marking the record closed keeps later page events for this handle out of the transcript.
        shown->open = false;
    }
    Write(line);
}

int ScriptedHost::MessageBox(HWND, std::string_view text, std::string_view caption, UINT type)
{
    std::string line = "message " + Quote(caption) + " " + MessageBoxKind(type) + " " + Quote(text) + " -> ";
    const Step* step = Peek();
    // An answer step is used only when its text is empty or is found in the message. Otherwise it
    // stays in place for a later box, and this box gets the result it would have with no answer.
    if (step && step->kind == StepKind::Answer && (step->text.empty() || ContainsText(text, step->text))) {
        const Step& answer = Take();
        // An answer that names a button the box lacks is still used up; the box then returns its
        // unanswered result.
        if (BoxHasButton(type, answer.answer)) {
            Write(line + AnswerName(answer.answer) + " (step " + std::to_string(answer.line) + ")");
            return answer.answer;
        }
        int fallback = layer::UnansweredMessageBoxResult(type);
        Write(line + AnswerName(fallback) + " (step " + std::to_string(answer.line) + " has no such button)");
        return fallback;
    }
    int unanswered = layer::UnansweredMessageBoxResult(type);
    Write(line + AnswerName(unanswered) + " (unanswered)");
    if (!transcript_)
        std::fprintf(stderr, "%s: unanswered %s\n", layer::ProgramName(), lines_.back().c_str());
    return unanswered;
}

FileDialogAnswer ScriptedHost::FileDialog(const FileDialogRequest& r)
{
    std::string line = std::string("file ") + (r.open ? "open " : "save ") + Quote(r.title) + " folder " +
                       Quote(r.initialFolder) + " name " + Quote(r.fileName) + " ext " +
                       Quote(r.defaultExtension) + " filter " + Quote(r.filter) + " flags " +
                       FileDialogFlags(r.flags) + " -> ";
    const Step* step = Peek();
    if (step && step->kind == StepKind::File) {
        const Step& answer = Take();
        std::string from = " (step " + std::to_string(answer.line) + ")";
        // file cancel returns an empty answer, the same as an unanswered dialog, but the line
        // credits the step.
        if (answer.none) {
            Write(line + "cancel" + from);
            return {};
        }
        Write(line + Quote(answer.text) + from);
        return {true, answer.text};
    }
    Write(line + "cancel (unanswered)");
    if (!transcript_)
        std::fprintf(stderr, "%s: unanswered %s\n", layer::ProgramName(), lines_.back().c_str());
    return {};
}

UINT ScriptedHost::PopupMenu(const MenuRequest& request)
{
    std::string line = "menu";
    for (size_t i = 0; i < request.items.size(); ++i)
        line += (i ? " | " : " ") + std::to_string(request.items[i].id) + " " + Quote(request.items[i].text);
    line += " -> ";
    const Step* step = Peek();
    if (step && step->kind == StepKind::Menu) {
        const Step& answer = Take();
        std::string from = " (step " + std::to_string(answer.line) + ")";
        if (answer.none) {
            Write(line + "none" + from);
            return 0;
        }
        // The answer must be one of the menu's item ids. Otherwise the step is used up anyway, and
        // 0 is returned, meaning no command was chosen.
        for (const MenuItem& item : request.items) {
            if (item.id != static_cast<UINT>(answer.id)) continue;
            Write(line + std::to_string(item.id) + from);
            return item.id;
        }
        Write(line + "none (step " + std::to_string(answer.line) + " names no command of the menu)");
        return 0;
    }
    Write(line + "none (unanswered)");
    return 0;
}

}  // namespace ui
