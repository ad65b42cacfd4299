// Members in: link_run.cpp (the frame, the shared steps, the answer's rule,
// the end), export_step.cpp (the export after the conditions).
//
// ClLinkApp: the application object every link component derives its own
// from. It holds what every run keeps (the command line, the caller, the
// completion status, the data-set list), runs the component's road inside
// the run's frame and offers the road's shared steps; each component's
// RunRoad calls them in its own order between its own steps, and its
// ExitInstance frees its own records before this one ends the run.
//
// Completion status: 0 written, 1 cancelled, 2 error. A step that ends the
// road sets it and answers FALSE. The end of the run (ExitInstance) posts it
// to a caller, also when an exception escaped the run (then 2), and returns
// it as the process exit status, also when the component runs alone.
// The frame: the decimal type's overflow (its int -1, thrown also for other
// amounts past 64 bits), wherever in the road it is thrown, ends the run with
// the row's failure message and 2.
// The conditions dialog's answer: one rule for every component
// (ConditionsStatus), the answers told apart by the row.
// Stop signals (<mfc/stop_request.h>): StopIfRequested ends the road at the
// component's safe points with 2, and FailRun asks nobody to confirm once a
// stop was asked for.
#pragma once

#include <cstdint>
#include <functional>

#include <ledgerheart/set_classes.h>
#include <ledgerheart/set_records.h>
#include <linkframework/component_row.h>
#include <linkframework/conditions_given.h>
#include <linkframework/link_command_line.h>
#include <mfc/app.h>

class ClIndicator;
struct StIndicatorLayout;

// Past-results data (the introduction month 99 of StDATAINFO), which every
// component refuses, and the words of its refusal.
inline constexpr int16_t kPastResultsMonth = 99;
inline constexpr char kPastResultsText[] =
    "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";

// Where the closing message of an export stands against the close of its
// progress window.
enum class ExportTail : uint8_t {
    // The window closed (once written, after the conditions were
    // remembered), then the message.
    CloseFirst,
    // The message while the progress window still stands, then (once
    // written, the conditions remembered and) the window closed.
    MessageFirst,
};

// The end of an export: its order once the file is written and when it is
// not, each run as it tells its user.
struct StExportEnd {
    const char* doneText;  // the goodbye (information icon)
    ExportTail tail = ExportTail::CloseFirst;
    // The failure message and the close when the file is not written.
    ExportTail failureTail = ExportTail::MessageFirst;
    // The goodbye's owner: the caller's window instead of the progress window.
    bool goodbyeToCaller = false;
    // Shown with the progress window before the tail (warnings, the bar's
    // last stretch); may be empty.
    std::function<void(ClIndicator&)> written = nullptr;
};

class ClLinkApp : public CWinApp {
public:
    // The function id starts as the row's for a run without a caller.
    explicit ClLinkApp(const StComponentRow& row);

    // The run: RunRoad in the frame. TRUE after a written file, FALSE when
    // the road ended early (its status set).
    BOOL InitInstance() override;

    // Releases the connection, tells a caller how the run ended and answers
    // the completion status. A component that owns records frees them first
    // and then calls this.
    int ExitInstance() override;

    // 1 compatible with the installed filing program; else 0, after the
    // level's message (when `showMessage`) owned by the caller's window. A
    // component whose message has no owner overrides it.
    virtual int CheckProgramLevel(int showMessage);

    // What ReadSelectedDataSet found.
    enum class Selected { Found, None, Unreadable };

    // The completion status the conditions dialog's answer gives a run of
    // `row`, one rule for every component:
    //   the row's execute   0, the run goes on with the checked conditions;
    //   the row's cancel    1, the user stopped, or the dialog refused the
    //                       data set;
    //   -1                  2, the dialog could not be made;
    //   any other answer    1: the dialog ended without its execute, so it
    //                       holds no checked conditions, and nothing failed.
    static int32_t ConditionsStatus(const StComponentRow& row, int answer);

    // The fields of the command line: started-by-caller flag, caller window,
    // completion message, function id, preset output path.
    StLinkCommandLine commandLine;
    CWnd* callerWindowObject = nullptr;
    int32_t completionStatus = 0;
    // The set object of the data sets, fetched once.
    ClSetData* dataSet = nullptr;

protected:
    // The component's road from the connection to the goodbye: TRUE after a
    // written file, FALSE when it ended early with its status set.
    virtual BOOL RunRoad() = 0;

    // The opening every component takes: control containment, Connect, the
    // command line (when the row reads one), the program's folder, the
    // compatibility check (status 2), LinkToSystem, and a caller's path that
    // does not fit (OutputPathFits) refused with status 2.
    BOOL OpenRoad();

    // The connection with the row's caption, application type 3 and the
    // row's data type. When it is refused: the command line is read (when
    // the row reads one) so that the caller hears the end, the user is told
    // why (the management data cannot be read or are in use, or no user is
    // logged in), and FALSE with status 2.
    BOOL Connect();
    // Reads m_lpCmdLine; a caller named by it has its window disabled until
    // the end and owns the connection's messages.
    void ReadCommandLine();
    // The folder of the program file becomes the current folder: the files
    // of the filing program (KerumiDef.ini, SUPPORT.INF) lie there.
    void EnterProgramFolder();
    // ExpSysLink: FALSE with status 1 when the link was cancelled, 2 on any
    // other refusal.
    BOOL LinkToSystem();
    // TRUE, with status 2, when a stop signal asked the run to end.
    BOOL StopIfRequested();

    // The selected data set of the current user: the first data set whose
    // number is the user's second selected number, copied whole into
    // `record` (zero-filled first, and so left when none matches). A list
    // that cannot be read is not a list without a match: the run fails there
    // (the management data's message, status 2).
    Selected ReadSelectedDataSet(StDATAINFO& record);
    // What the conditions dialog is given at its start, from `selected`
    // (ReadSelectedDataSet's record): the key of the user's line in the
    // row's settings file (the user id, both selected numbers, and the data
    // id text of the data set the list has selected, else of `selected`),
    // the past-results flag, the caller's path (none when the user started
    // the run) and the fiscal period. A user or a selection that cannot be
    // read would key another line: the run fails there (the management
    // data's message, status 2, FALSE).
    BOOL ReadConditionsGiven(StConditionsGiven& given, const StDATAINFO& selected);

    // The output path to remember with the conditions: none when the caller
    // gave it, so that the path the user chose last stays remembered.
    const char* PathToRemember(const char* path) const
    {
        return commandLine.startedByCaller ? nullptr : path;
    }

    // TRUE when the conditions dialog answered its execute; else FALSE with
    // the status the answer gives (ConditionsStatus).
    BOOL ConditionsExecuted(int answer);

    // Shows `text`, by default the row's failure message (warning icon,
    // owned by `owner`), unless a stop was asked for, and sets status 2.
    void FailRun(HWND owner, const char* text = nullptr);

    // The progress window of the collection and the writing: made modeless
    // from its template, owned by the caller's window when there is one,
    // shown, with the wait cursor and its main bar at the start. FALSE, after
    // the failure message and with status 2, when it cannot be made.
    BOOL OpenProgress(ClIndicator& progress);
    // Closes it and ends the wait cursor.
    void CloseProgress(ClIndicator& progress);

    // The export after the conditions: the progress window of `layout`
    // (OpenProgress), then `write`, which collects and writes the import
    // file and answers true when it stands written. Not written, or the
    // decimal type's overflow: the failure message owned by the progress
    // window and the window closed in the order of `end.failureTail`, FALSE
    // with status 2, nothing remembered. Written: `end.written`, then
    // `remember` (none where the dialog remembered the conditions itself),
    // the window closed and the goodbye in the order of `end.tail`, and
    // TRUE.
    BOOL RunExport(const StIndicatorLayout& layout, const std::function<bool(ClIndicator&)>& write,
                   const std::function<void()>& remember, const StExportEnd& end);

    const StComponentRow& row_;
};
