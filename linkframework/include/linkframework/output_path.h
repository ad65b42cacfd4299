// The output path of a conditions dialog: the one it offers when none is
// remembered, and the checks its execute runs before the dialog may end.
//
// The checks, in this order, each refusal shown (the component's caption,
// warning icon) and the path field given the focus with its text selected:
//  1. an empty path: warned, then the component's file dialog opens, or,
//     where the component opens none, the field takes the focus;
//  1a. a path that does not fit (OutputPathFits);
//  2. characters the file system refuses (IsValidPathChars);
//  3. the drive or share: a network path must reach its share for reading
//     and writing; any other path must begin with a letter whose drive files
//     can be written to (not unknown, CD-ROM or RAM disk; a removable, fixed
//     or remote drive accessible for reading and writing; a letter without a
//     root directory passes on to the folder check unless refused);
//  4. a file name behind the last "\";
//  5. a folder that does not exist: made after a Yes to the question, else
//     (No, or it cannot be made) refused;
//  6. unless the caller fixed the path, an existing name: a folder is
//     refused, a file replaced only after a Yes.
#pragma once

#include <functional>

#include <mfc/cstring.h>
#include <mfc/wnd.h>
#include <win32/path.h>

// Length: every path a component writes fits in 259 bytes (the 260-byte
// buffers of the system with their NUL): the output path itself and the
// files it writes beside it in the same folder. A longer path is refused
// whole, never cut to fit: a cut path names another file.
inline constexpr int kOutputPathLimit = MAX_PATH - 1;
// The path field takes two bytes more than a path may have: a text it had
// to cut (on a character boundary, so perhaps one byte short of its limit)
// is still refused as too long, never written to.
inline constexpr int kOutputPathFieldLimit = kOutputPathLimit + 2;

// TRUE when `path`, and a file named `besideName` in its folder (when one is
// given), fit in kOutputPathLimit bytes.
BOOL OutputPathFits(const CString& path, const char* besideName = nullptr);

// Where components differ in the checks.
struct StOutputPathRules {
    // After the empty-path warning the file dialog opens.
    bool browseWhenEmpty;
    // A drive letter without a root directory is refused as a drive.
    bool refuseRootlessDrive;
    // The longest name of the files written beside the output path, which
    // must fit too; none where the component writes one file.
    const char* besideName = nullptr;
};
// The corporation-tax, balance-list and overview components.
inline constexpr StOutputPathRules kBrowseWhenEmpty = {true, false};
// The consumption-tax, income-tax and fixed-asset components.
inline constexpr StOutputPathRules kWarnWhenEmpty = {false, false};
// The income-tax asset component.
inline constexpr StOutputPathRules kWarnWhenEmptyNoRootless = {false, true};

// What the checks need of the dialog that runs them.
struct StOutputPathDialog {
    CWnd* owner;          // of the messages and questions
    const char* caption;  // the component's caption
    // The path field takes the focus with its whole text selected (a sheet
    // first shows the page that holds it).
    std::function<void()> focusPath;
    // The component's file dialog, for rules that browse on an empty path.
    std::function<void()> browse;
};

// TRUE when the path may be written to; else the dialog stays open, the
// user told why.
BOOL CheckOutputPath(const CString& path, BOOL pathIsFixed, const StOutputPathRules& rules,
                     const StOutputPathDialog& dialog);

// The path a dialog offers when none is remembered: the default output
// folder (application folder 0), else the temporary folder with its final
// "\", followed by `wildcard` ("*.xml", "*.csv"), which the character check
// refuses until the user names a file.
CString DefaultOutputPath(const char* wildcard);
