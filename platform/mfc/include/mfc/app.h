// CWinApp and the Afx functions: the application object and the run the
// layer's entry point gives it.
//
// Run: the layer's `main` (library mfc_main) joins argv[1...] with one blank
// into m_lpCmdLine, calls InitInstance, then Run (a message loop that ends at
// once when there is no main window) and ExitInstance, whose value is the
// exit code. FALSE from InitInstance goes to ExitInstance, after the main
// window, when one still stands, was destroyed (a window that goes clears
// m_pMainWnd when it is the main one, so one already gone is left). When an
// exception escapes InitInstance or Run it is reported on stderr and
// ExitInstance still runs (a link component still sends its completion
// message); layer::ApplicationFailed() then answers true and the exit code
// is never 0. The same holds when the dialog host cannot be used (its script
// cannot be read): the run goes on unanswered and ends as failed.
// Signals: SIGTERM, SIGINT and SIGHUP are caught as a stop request
// (<mfc/stop_request.h>) for the run to honour at its safe points.
#pragma once

#include <string>

#include <mfc/cstring.h>
#include <mfc/wnd.h>

class CWinThread : public CCmdTarget {
public:
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    int quitCode_ = 0;
    bool exitInstanceCalled_ = false;
    friend int RunWinApp(int argc, char** argv);
};

// WinHelp's command that opens a help file at its contents and index.
inline constexpr UINT HELP_FINDER = 0x000B;

class CWinApp : public CWinThread {
public:
    // The one application object of a program, made at namespace scope.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 1;
    HINSTANCE m_hInstance;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;

    BOOL InitInstance() override;
    int ExitInstance() override;
    void SetRegistryKey(LPCSTR key);
    // The application's help (m_pszHelpFilePath, by default the program's
    // own path with ".HLP" for its extension) asked for with a WinHelp
    // command. There is no help viewer: the request is recorded
    // ("WinHelp <file> <command> <data>", win32/call_record.h) and nothing
    // shows.
    virtual void WinHelp(DWORD data, UINT command);
    void BeginWaitCursor();
    void EndWaitCursor();

private:
    std::string appName_;
    std::string exeName_;
    std::string registryKey_;
    std::string helpFile_;
    std::string commandLine_;
    int waitCursor_ = 0;
    friend int RunWinApp(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
// The module resources are loaded from: the program's own (1) unless
// switched; every switch is recorded ("AfxSetResourceHandle 1").
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
void AfxEnableControlContainer();
void AfxPostQuitMessage(int exitCode);
void AfxDaoInit();
void AfxDaoTerm();
// Owned by the main window (none for a link component); the caption is the
// application's title.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0);

// The entry point's work, for the layer's `main` and for tests that run an
// application object in their own process.
int RunWinApp(int argc, char** argv);

namespace layer {
// True once an exception escaped the application's InitInstance or Run, or
// the dialog host could not be used.
bool ApplicationFailed();
}  // namespace layer
