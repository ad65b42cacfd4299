// The scripted host's record of window events: progress summaries, caption
// changes, own dialogs shown or hidden, and calls between processes.
#include <ui/scripted_host.h>

#include <win32/controls.h>

#include "text_marks.h"
#include "transcript_lines.h"
#include "window_walk.h"

namespace ui {
namespace {

// Gives the word written after "foreign" for a change made to another process's window; an empty
// string for any other change makes WindowChanged write nothing for that event.
std::string ForeignAction(const layer::WindowEvent& e)
{
    using C = layer::WindowChange;
    switch (e.change) {
        case C::Enabled:
            return "enable";
        case C::Disabled:
            return "disable";
        case C::Foreground:
            return "foreground";
        case C::Shown:
            return "show";
        case C::Hidden:
            return "hide";
        case C::Minimized:
            return "minimize";
        case C::BroughtToTop:
            return "top";
        case C::Updated:
            return "update";
        case C::Reparented:
            return "parent " + HandleText(e.other);
        case C::Posted:
            // The posted message's number, wParam and lParam are all written in decimal.
            return "post " + std::to_string(static_cast<uint32_t>(e.value)) + " " + std::to_string(e.wParam) +
                   " " + std::to_string(e.lParam);
        default:
            return {};
    }
}

}  // namespace

void ScriptedHost::WindowChanged(const layer::WindowEvent& e)
{
    using C = layer::WindowChange;
    // Events not aimed at a foreign window go first to the frame's handling (status bar progress,
    // splashes, frame children, the frame itself); if that claims the event, nothing else is
    // written for it.
    if (e.origin != layer::CallOrigin::ToForeign && FrameEvent(e)) return;
    if (e.origin == layer::CallOrigin::ToForeign) {
        std::string action = ForeignAction(e);
        if (action.empty()) return;
        Write("foreign " + HandleText(e.window) + " " + action +
              (e.succeeded ? "" : " failed " + std::to_string(e.error)));
        return;
    }
    if (e.change == C::Refused) {
        // Values 1 to 3 choose a reason, and any other value falls back to the empty first entry,
        // so value 2 gives "refused message with pointers" and value 7 gives just "refused ".
        static const char* const reasons[] = {"", "another user", "message with pointers", "malformed call"};
        std::string line = std::string("refused ") + reasons[e.value >= 1 && e.value <= 3 ? e.value : 0];
        // Only the refusal equal to RefusedPrivateMessage also writes wParam after the reason.
        if (e.value == layer::RefusedPrivateMessage) line.append(" ").append(std::to_string(e.wParam));
        Write(line);
        return;
    }
    // Calls coming in from other processes are written only when IncomingChangeWords has words for
    // them.
    if (e.origin == layer::CallOrigin::FromForeign) {
        if (std::string words = layer::IncomingChangeWords(e); !words.empty())
            Write("incoming " + Label(e.window) + " " + words);
        return;
    }
    switch (e.change) {
        case C::ProgressRange:
        case C::ProgressPosition:
        case C::ProgressStep:
            ProgressChanged(e);
            return;
        case C::Foreground:
        case C::BroughtToTop:
        case C::Updated:
            // These changes write no line; they only raise a counter on the window's Shown record,
            // and windows without a record are ignored.
            if (Shown* shown = Find(e.window)) {
                int& counter = e.change == C::Foreground     ? shown->foreground
                               : e.change == C::BroughtToTop ? shown->top
                                                             : shown->updates;
                ++counter;
            }
            return;
        // The caption line also lists each progress control among the window's descendants as
        // id=position, for example " 101=40", so the caption can be read with the progress it
        // describes.
        case C::TextChanged: {
            Shown* shown = Find(e.window);
            if (!shown || !shown->open) return;
            std::string line = "caption " + shown->label + " " + Quote(e.text);
            std::vector<HWND> all;
            Descendants(e.window, all);
            for (HWND hwnd : all)
                if (auto s = layer::GetWindowState(hwnd); s && s->className == PROGRESS_CLASS)
                    line.append(" ")
                        .append(std::to_string(s->id))
                        .append("=")
                        .append(std::to_string(s->position));
            Write(line);
            return;
        }
        case C::TooltipText: {
            // Tooltip events come from the tooltip window, so the dialog is found through its
            // parent, and the control is named by the dialog id of e.other.
            Shown* shown = Find(GetParent(e.window));
            if (shown && shown->open)
                Write("tooltip " + shown->label + " " + std::to_string(GetDlgCtrlID(e.other)) + " " +
                      Quote(e.text));
            return;
        }
        case C::Reparented:
            if (Shown* shown = Find(e.window); shown && shown->open)
                Write("dialog " + shown->label + " parent " + HandleText(e.other) +
                      (e.other && !layer::IsOwnWindow(e.other) ? " foreign" : ""));
            return;
        case C::Destroyed:
            // Records are dropped without a "last" line, so a control's summary is written only if
            // WriteProgressLast runs for its dialog before the control's Destroyed event arrives.
            progress_.erase(e.window.value);
            windows_.erase(e.window.value);
            return;
        default: {
            // Any other change is written as "dialog <label> <word>", but only for an open Shown
            // window and only when StateChangeWord has a word for it.
            Shown* shown = Find(e.window);
            std::string word = layer::StateChangeWord(e.change);
            if (shown && shown->open && !word.empty()) Write("dialog " + shown->label + " " + word);
            return;
        }
    }
}

// Every change is counted, even before the first line is written; until the holding dialog is
// open, each change tries again, so the count in the "last" line includes changes made before the
// dialog opened.
void ScriptedHost::ProgressChanged(const layer::WindowEvent& e)
{
    auto state = layer::GetWindowState(e.window);
    if (!state) return;
    Progress& p = progress_[e.window.value];
    p.id = state->id;
    ++p.changes;
    if (p.firstWritten) return;
    const Shown* holder = Holder(state->parent);
    if (!holder || !holder->open) return;
    p.dialog = holder->label;
    p.firstWritten = true;
    Write("progress " + p.dialog + " " + std::to_string(p.id) + " first " + std::to_string(state->position) +
          " of " + std::to_string(state->rangeLow) + "-" + std::to_string(state->rangeHigh));
}

// For each recorded control inside the dialog, writes its last position, range and change count,
// then drops the record; controls that were never announced are dropped silently, and controls
// outside the dialog or with no state stay recorded.
void ScriptedHost::WriteProgressLast(HWND dialog)
{
    for (auto it = progress_.begin(); it != progress_.end();) {
        HWND hwnd(it->first);
        auto state = layer::GetWindowState(hwnd);
        if (!state || !IsDescendant(hwnd, dialog)) {
            ++it;
            continue;
        }
        if (it->second.firstWritten)
            Write("progress " + it->second.dialog + " " + std::to_string(state->id) + " last " +
                  std::to_string(state->position) + " of " + std::to_string(state->rangeLow) + "-" +
                  std::to_string(state->rangeHigh) + " changes " + std::to_string(it->second.changes));
        // erase returns the next element, so the loop goes on without using an iterator that erase
        // has invalidated.
        it = progress_.erase(it);
    }
}

}  // namespace ui
