// ClLgrApp: the application object of the main program. InitInstance runs
// the whole start-up in a fixed order, Run is the message loop that
// survives an exception escaping a handler, ExitInstance releases every
// manager in a fixed order.
//
// Where the run would otherwise go wrong it is mended: an exception that
// escapes a close which an earlier escape asked for ends the loop
// (ExitInstance still runs) instead of showing the box and closing again for
// ever, while an escape from any other message is told as the first one was;
// a program that told the user of an unexpected error exits with 1, however
// it then ends; the wait for the splash window is bounded (10 s); a saved show
// command other than 1 to 3 (a hidden copy saves 0) restores as 1, so the
// frame never starts invisible.
//
// Exit status of a start that ends early: 1 when it failed, so that whoever
// started the program can tell: the preparation (every code it ends with,
// or its object not made), the look manager, the definition files, the
// step before the main frame (a login refused), the main frame and the
// step after it, and an update that asked the program to end but whose
// updater or installer could not be started (the failure shown). A start
// the update chose to end (its updater or installer started, or the
// library asking the program to end) keeps the framework's 0.
#pragma once

#include <cstdint>
#include <optional>

#include <mfc/app.h>
#include <sharedground/copy_mgrs.h>

#include "bank_feed_link.h"

class ClAppCmn;
class ClBackGround;
class ClSplash;

class ClLgrApp : public CWinApp {
public:
    ClLgrApp();
    ~ClLgrApp() override;

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    // The command road's handlers (WM_COMMAND 100-1000 and 32768-57343).
    void OpenTaskByTaskId(UINT id);
    void OpenTaskByCommandId(UINT id);
    // The service pack of Support.inf the version line shows, cut to `size`
    // bytes ("" without one).
    void GetServicePackText(char* text, size_t size);

    // The online update (lgr_app_update.cpp): the upgrade record of
    // application type 5 and the take-over of the old version's settings,
    // the update check (TRUE: an installer or the updater was started and
    // the program must end) and the maker's notices.
    BOOL ReadUpgradeInfo(char* oldSymbol, int32_t* viaOnlineUpdate, char* path);
    int32_t TakeOverSettingsFile(const char* oldSymbol);
    BOOL CheckOnlineUpdate(int32_t mode, BOOL* exitRequest);
    BOOL ShowNoticeInfo();
    // The end on an unexpected error, for an exception that escapes a
    // message handler and for the frame told of one: `mainWindow` (when
    // there is one) enabled, the user told that the program ends, every task
    // deleted and the window asked to close. Whatever then ends the
    // program, it exits with status 1.
    void EndOnUnexpectedError(CWnd* mainWindow);

    BankFeedLink m_BankFeedLink;
    HMONITOR m_hMainMonitor;
    int32_t m_bStartedAsBModeCopy = 0;
    HMENU m_hMainMenu;
    HACCEL m_hMainAccel;
    ClBackGround* m_pBackGround = nullptr;
    ClAppCmn* m_pAppCmn = nullptr;
    int32_t m_bStartingUp = 0;
    int32_t m_nSModeNo = 0;
    // What the frame hands the copy managers when it becomes active.
    StSwkExchangeArea m_SwkExchange;

private:
    // How a start that ends early ends: as failed, or as the update chose.
    enum class StartEnd { Failed, Chosen };
    // What the steps of the start share.
    struct StartState {
        // The copy options: S-mode copy flag and numbers, B-mode copy flag
        // and numbers.
        int32_t sCopy = 0, sFirst = 0, sSecond = 0;
        int32_t bCopy = 0;
        uint32_t bFirst = 0, bSecond = 0;
        // The upgrade record found (deleted once the step before the main
        // frame has run, "" without one), and whether the upgrade came
        // through the online update.
        char upgradePath[261] = {};
        int32_t viaOnlineUpdate = 0;
    };

    // The steps of the start in the order InitInstance runs them; a step
    // that can end the start answers how (nothing: the start goes on).
    void InitFrameworkAndCom();
    BOOL ReadCopyOptions();
    BOOL ParseSModeCommandLine(int32_t* copy, int32_t* first, int32_t* second);
    BOOL ParseBModeCommandLine(int32_t* copy, uint32_t* first, uint32_t* second);
    BOOL CreateAppCommon(int32_t sCopy, int32_t bCopy);
    HMONITOR GetPlacementMonitor();
    // The application and Verda managers, and the management database of
    // the running environment.
    void InitAppManagers();
    // The old version's settings after an upgrade (type 5) or the online
    // update's settings, then the online-accounting service.
    void TakeOverUpgrade();
    // The look manager, the update check and the notices, unless the
    // upgrade came through the online update.
    std::optional<StartEnd> CheckUpdateAndShowNotices();
    // Type 5's backup and operation-log definition files.
    BOOL LoadDefinitionFiles();
    void ShowSplash(ClSplash** splash);
    // The menu and accelerators, the graph and print libraries, the task
    // tables.
    void LoadMenuAndLibraries();
    // The in-house step before the main frame with the splash and the
    // update flag handed to it; the upgrade record deleted after it.
    std::optional<StartEnd> RunStepBeforeMainFrame(ClSplash** splash);
    // That step, again while it asks for an update.
    std::optional<StartEnd> PrepareMainFrame();
    void SelectStartData();
    // The frame, the background of its MDI client and the in-house step
    // after it.
    BOOL CreateMainFrame();
    // Placed as saved, shown and brought forward.
    void ShowMainFrame();
    void RestoreWindowPlacement(CWnd* frame);
    // While the frame can be neither closed nor minimised: the restore
    // window, the tasks the start opens, the damaged-data check and the
    // tasks that were open.
    void OpenStartTasks();
    void OpenStartupTask();
    void MarkStartData();
    void CheckDamagedData();
    void RestoreTasks();
    void StartCopyManagers();
    void TraceUserEnvironment();
    void TraceVersion();
    void StartImageRemover();
    void WriteBanner(const char* text);

    // Ends the start: FALSE for InitInstance, the exit status set for a
    // failed end.
    BOOL EndStartUp(StartEnd end);
    // The end of a start the update library asked to end: chosen, unless
    // what it asked to start could not be started.
    StartEnd EndAskedByUpdate() const;
    // Whether `msg` is a close an escape posted to the frame and that has
    // not been handled yet.
    bool IsPendingFatalClose(const MSG& msg) const;

    StartState start_;
    // Given to the print and graph libraries, which keep their addresses.
    int32_t graphMember_ = 0;
    int32_t printMember_ = 0;
    // The frame the escapes' closes were posted to and how many of those
    // closes are still queued (0: none pending, whatever the frame). Each
    // escape posts its own close, so two escapes before the first close
    // leave two.
    HWND fatalCloseFrame_{};
    int pendingFatalCloses_ = 0;
    bool endedOnUnexpectedError_ = false;
    // The last update check could not start the updater or installer.
    bool updateStartFailed_ = false;
};

// Brings the window to the top with its thread's input attached to the
// foreground window's thread; nothing when either thread is unknown.
void BringWindowForward(HWND hwnd);
