// Dialog scripts of any bytes. Every line is a step, an error naming its
// line, or nothing (blank, a comment); the steps keep their order, their
// texts are Shift_JIS, their numbers in range, and the source the transcript
// shows of a step reads back as the same step. The scripted host then
// answers the message boxes and file dialogs the leading steps are for.
#include <ui/script.h>
#include <ui/scripted_host.h>
#include <win32/sjis.h>
#include <win32/window.h>

#include <string>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

bool SameStep(const ui::Step& a, const ui::Step& b)
{
    return a.kind == b.kind && a.id == b.id && a.row == b.row && a.on == b.on && a.byCaption == b.byCaption &&
           a.text == b.text && a.key == b.key && a.shift == b.shift && a.control == b.control &&
           a.alt == b.alt && a.answer == b.answer && a.none == b.none;
}

void CheckHost(const std::vector<ui::Step>& steps)
{
    ui::ScriptedHost host(steps, "/dev/null");
    for (const ui::Step& step : steps) {
        if (step.kind == ui::StepKind::Answer) {
            int answer = host.MessageBox(HWND(), "The box says " + step.text, "Caption", MB_YESNOCANCEL);
            bool ownButton = step.answer == IDYES || step.answer == IDNO || step.answer == IDCANCEL;
            Check(answer == (ownButton ? step.answer : IDCANCEL),
                  "a box is answered by its step or cancelled");
        } else if (step.kind == ui::StepKind::File) {
            ui::FileDialogRequest request;
            request.title = "Save";
            auto answer = host.FileDialog(request);
            Check(answer.ok == !step.none && answer.path == (step.none ? "" : step.text),
                  "a file dialog gets its step's path or is cancelled");
        } else {
            break;
        }
    }
    host.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzzsupport::Bytes(data, size);
    ui::ParsedScript script = ui::ParseScript(text);
    int lineCount = 0;
    for (std::string_view rest = text; !rest.empty(); ++lineCount) {
        size_t end = rest.find('\n');
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    Check(script.steps.size() + script.errors.size() <= static_cast<size_t>(lineCount),
          "a line gives one step or one error at most");
    for (const std::string& error : script.errors)
        Check(error.starts_with("line "), "an error names its line");

    int previous = 0;
    for (const ui::Step& step : script.steps) {
        Check(step.line > previous && step.line <= lineCount, "steps keep their order and lines");
        previous = step.line;
        Check(layer::Cp932ToUtf8(step.text).has_value(), "a step's text is Shift_JIS");
        Check(step.id >= 0 && step.id <= 65535 && step.row >= 0 && step.row <= 1000000,
              "numbers are in range");
        ui::ParsedScript again = ui::ParseScript(step.source);
        Check(again.errors.empty() && again.steps.size() == 1 && SameStep(again.steps[0], step),
              "a step's source reads back as the same step");
    }
    CheckHost(script.steps);
    return 0;
}
