// Scripts for the scripted dialog host: one step per line, UTF-8. The format
// is described in platform/ui/README.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class StepKind {
    Dialog,      // dialog 130 | dialog "caption": the steps below address that dialog
    Set,         // set 1016 4: type a text into an edit
    Click,       // click 1002
    Check,       // check 1021
    Uncheck,     // uncheck 1021
    Radio,       // radio 1020
    Key,         // key Shift+Enter
    Focus,       // focus 1015
    Page,        // page 2: activate a property-sheet page
    Row,         // row 1030 3 on|off: check or uncheck a list-view row
    RightClick,  // rclick 1030
    Answer,      // answer yes ["text the message contains"]
    File,        // file Z:\out.xml | file cancel
    Menu,        // menu 3 | menu none
    Frame,       // frame: the steps below are for the main frame
    Command,     // command 435 | command "帳簿>仕訳日記帳": pick a command of the frame's menu bar
    Close,       // close: the frame's close box
    Wait,        // wait file D:\go [60]: wait (serving other processes) until the file is there
    Toolbar,     // toolbar 415: a toolbar or direct-menu button sends command 415
    DirectMenu,  // dmenu 1179: a click on the direct-menu panel's button of group x 1000 + task
    ToolButton,  // toolclick 279 | toolclick at 7: a mouse click on a toolbar button, by command or place
    SessionEnd,  // sessionend: the desktop ends the session (WM_QUERYENDSESSION, then WM_ENDSESSION)
};

struct Step {
    StepKind kind = StepKind::Click;
    int line = 0;        // line number in the script
    std::string source;  // the line as written, for the transcript
    int id = 0;          // control id, dialog template id, page index or menu command
    int row = 0;
    bool on = true;
    bool byCaption = false;   // dialog "caption", command "menu>path"
    bool byPosition = false;  // button at 7: the toolbar button's place, counted from 0
    std::string text;         // CP932: typed text, caption, message match, file path, menu path
    int seconds = 0;          // wait: how long at most
    bool atFrame = false;     // a key step below a frame line
    bool inDialog = false;    // a wait step below a dialog line: the dialog waits
    int key = 0;              // virtual-key code
    bool shift = false;
    bool control = false;
    bool alt = false;
    int answer = 0;     // IDOK, IDCANCEL, IDYES or IDNO
    bool none = false;  // file cancel, menu none
};

struct ParsedScript {
    std::vector<Step> steps;
    std::vector<std::string> errors;  // "line 3: ..." for each line not understood
};

ParsedScript ParseScript(std::string_view utf8);

// True for the steps a main frame takes (frame, command, close, a wait that
// is not below a dialog line, and a key after a frame line): never for a
// dialog.
bool IsFrameStep(const Step& step);
// For scripts written in a source file: narrow literals there are Shift_JIS,
// u8 literals are UTF-8.
ParsedScript ParseScript(std::u8string_view utf8);

// The virtual-key code of a key name ("Enter", "F12", "Numpad3", "A"), 0 when unknown.
int KeyCode(std::string_view name);
// The name of a key code as scripts write it.
std::string KeyName(int virtualKey);

}  // namespace ui
