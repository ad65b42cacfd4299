// What the Qt host's files share: the host's state (its windows, the
// transcript keeper, the pace of redraws) and the loops that serve Qt and
// the layer together.
#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ui/qt_host.h>
#include <ui/scripted_host.h>

#include "key_routing.h"

namespace ui::qt {

class DialogWindow;
class FrameWindow;
class SplashWindow;

struct QtHost::State {
    std::unique_ptr<ScriptedHost> recorder;  // keeps the transcript and the script's steps
    bool replay = false;
    bool closed = false;
    std::map<uint32_t, std::unique_ptr<DialogWindow>> windows;   // by dialog or sheet window
    std::map<uint32_t, std::unique_ptr<SplashWindow>> splashes;  // by splash window
    std::vector<QPointer<QWidget>> graveyard;                    // deleted where no handler of theirs runs
    std::chrono::steady_clock::time_point lastPaint;
    bool painted = false;
    int inputDepth = 0;
    bool syncingFocus = false;
    std::unique_ptr<KeyRouter> router;
    std::vector<int> watched;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    // The main frame while it is open, and the script step being replayed on it.
    std::unique_ptr<FrameWindow> frame;
    const Step* frameStep = nullptr;
    std::string refusalHead;  // "step N not done: " while a frame step is replayed
    int frameCancel = 0;
    bool paintDue = false;
    // True while the program's message loop waits in the host (Idle): a
    // message posted meanwhile is left for the loop to take, through the
    // program's pre-translation, instead of being pumped here.
    bool loopWaiting = false;

    DialogWindow* WindowOf(HWND dialog) const;
    // The window that shows `hwnd` (a dialog, or a control or page in one).
    DialogWindow* Holder(HWND hwnd) const;
    // The widget a prompt of `owner` belongs to: the visible window showing it.
    QWidget* OwnerWidget(HWND owner) const;

    // Brings every window to the layer's state, the focus included.
    void SyncAll();
    void SyncFocus();
    void Bury(QWidget* widget);
    void SweepGraveyard();
    // While the program works: at most every 20 ms, the windows are synced
    // and repainted (no input is taken and no layer call served then).
    void PaceRepaint();
    // Serves Qt and the layer until `done` (waiting for events, never for a
    // time); windows are synced after each round.
    void RunUntil(const std::function<bool()>& done);
    // Follows the layer's descriptors (calls from other processes, posts).
    void WatchLayer();
    void Note(const std::string& line);
};

// A frame step being replayed could not be done: noted as the scripted
// host notes it. Nothing when a person acted.
void StepNotDone(const std::string& why);

// Starts Qt once for the process: the application object, the Fusion style
// and the dialog font, the same on every desktop and offscreen.
void StartQt();

// The state of the host that lives now, null when none.
QtHost::State* ActiveState();
using State = QtHost::State;

// The frame steps of a replayed script, taken while the frame waits (Idle).
bool ReplayFrame(State& state);

}  // namespace ui::qt
