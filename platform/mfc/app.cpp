// The application object, its run, the Afx functions and the message boxes
// captioned with the application's title.
#include <mfc/app.h>
#include <mfc/resources.h>
#include <mfc/stop_request.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include <ui/dialog_host.h>
#include <win32/call_record.h>
#include <win32/command_line.h>
#include <win32/module.h>
#include <win32/sjis.h>
#include <win32/window.h>

namespace {

// The string that names the application when the program has one.
constexpr UINT AppTitleStringId = 0xE000;

struct AppState {
    CWinApp* app = nullptr;
    HINSTANCE resources{static_cast<uint32_t>(1)};
    bool failed = false;
};

AppState& State()
{
    static AppState state;
    return state;
}

void Report(const char* where, const char* what)
{
    std::fprintf(stderr, "%s: %s: an unexpected error ended the run early: %s\n", layer::ProgramName(), where,
                 layer::Cp932ToUtf8Lossy(what).c_str());
    State().failed = true;
}

// Runs one step of the application; an exception is reported, never passed on.
template <class Step>
bool Guarded(const char* where, Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Report(where, error.what());
    } catch (...) {
        Report(where, "an exception that is not a standard one");
    }
    return false;
}

}  // namespace

int CWinThread::Run()
{
    // Without a main window there is nothing to wait for: the loop ends at once.
    if (m_pMainWnd) {
        MSG msg;
        while (::GetMessageA(&msg, HWND(), 0, 0)) {
            if (PreTranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        quitCode_ = static_cast<int>(msg.wParam);
    }
    exitInstanceCalled_ = true;
    return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    return CWnd::WalkPreTranslateTree(HWND(), msg);
}

CWinApp::CWinApp(LPCSTR appName)
{
    if (appName) {
        appName_ = appName;
        m_pszAppName = appName_.c_str();
    }
    m_hInstance = HINSTANCE(static_cast<uint32_t>(1));
    State().app = this;
}

CWinApp::~CWinApp()
{
    if (State().app == this) State().app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return quitCode_;
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
    registryKey_ = key ? key : "";
    m_pszRegistryKey = registryKey_.c_str();
}

void CWinApp::WinHelp(DWORD data, UINT command)
{
    if (!m_pszHelpFilePath) {
        std::string module = layer::ModuleFileName();
        size_t dot = module.rfind('.');
        helpFile_ = (dot == std::string::npos ? module : module.substr(0, dot)) + ".HLP";
        m_pszHelpFilePath = helpFile_.c_str();
    }
    layer::RecordCall("WinHelp " + std::string(m_pszHelpFilePath) + " " + std::to_string(command) + " " +
                      std::to_string(data));
}

void CWinApp::BeginWaitCursor()
{
    ++waitCursor_;
}

void CWinApp::EndWaitCursor()
{
    if (waitCursor_ > 0) --waitCursor_;
}

int RunWinApp(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "%s: the program has no application object\n", layer::ProgramName());
        return 1;
    }
    State().failed = false;
    layer::ClearStopRequest();
    layer::CatchStopSignals();
    app->commandLine_ = layer::JoinArguments(argc, argv);
    app->m_lpCmdLine = app->commandLine_.data();
    layer::SetCommandLineArguments(app->commandLine_);
    app->exeName_ = argc > 0 ? std::filesystem::path(argv[0]).stem().string() : std::string("program");
    app->m_pszExeName = app->exeName_.c_str();
    if (!app->m_pszAppName) {
        auto title = layer::FindStringResource(AppTitleStringId);
        app->appName_ = title ? *title : app->exeName_;
        app->m_pszAppName = app->appName_.c_str();
    }
    app->exitInstanceCalled_ = false;
    // A host that cannot do what the run asks (its script unreadable) has
    // said why; the run still goes on to tell its caller that it failed.
    bool hostFailed = false;
    if (!Guarded("the dialog host", [&] { hostFailed = ui::CurrentHost().Failed(); }) || hostFailed)
        State().failed = true;

    BOOL initialised = FALSE;
    Guarded("InitInstance", [&] { initialised = app->InitInstance(); });
    int code = 0;
    bool ran = false;
    if (initialised) {
        ran = Guarded("Run", [&] { code = app->Run(); });
    } else if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd)) {
        // A start that ended after making its main window takes the window
        // down before ExitInstance, its own handlers running as at any close.
        Guarded("destroying the main window", [&] { app->m_pMainWnd->DestroyWindow(); });
    }
    // ExitInstance runs once, whatever happened before: it is where a link
    // component tells its caller how the run ended.
    if (!ran && !app->exitInstanceCalled_) {
        app->exitInstanceCalled_ = true;
        if (!Guarded("ExitInstance", [&] { code = app->ExitInstance(); })) code = 1;
    }
    if (State().failed && code == 0) code = 1;
    // A stop heard before the run's work was done ends it as failed; one
    // that came after (its file already written) leaves the end as it was.
    if (int signal = layer::StopSignal())
        std::fprintf(stderr, "%s: the run was asked to stop (signal %d)%s\n", layer::ProgramName(), signal,
                     code == 0 ? " after its work was done" : "");
    return code;
}

namespace layer {

bool ApplicationFailed()
{
    return State().failed;
}

}  // namespace layer

CWinApp* AfxGetApp()
{
    return State().app;
}

CWnd* AfxGetMainWnd()
{
    return State().app ? State().app->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName()
{
    return State().app && State().app->m_pszAppName ? State().app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    return HINSTANCE(static_cast<uint32_t>(1));
}

HINSTANCE AfxGetResourceHandle()
{
    return State().resources;
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    layer::RecordCall("AfxSetResourceHandle " + std::to_string(resources.value));
    State().resources = resources;
}

void AfxEnableControlContainer() {}

void AfxPostQuitMessage(int exitCode)
{
    ::PostQuitMessage(exitCode);
}

void AfxDaoInit() {}

void AfxDaoTerm() {}

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    return ::MessageBoxA(main ? main->m_hWnd : HWND(), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId)
{
    auto text = layer::FindStringResource(textId);
    return AfxMessageBox(text ? text->c_str() : "", type, helpId);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}
