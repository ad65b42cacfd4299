// The export after the conditions dialog, as every XML component with a
// progress window runs it: the window, the collection and the writing, the
// failure or the remembered conditions, the close and the goodbye.
#include <linkframework/indicator.h>
#include <linkframework/link_run.h>
#include <win32/window.h>

BOOL ClLinkApp::RunExport(const StIndicatorLayout& layout, const std::function<bool(ClIndicator&)>& write,
                          const std::function<void()>& remember, const StExportEnd& end)
{
    ClIndicator progress(layout);
    if (!OpenProgress(progress)) return FALSE;

    bool written = false;
    try {
        written = write(progress);
    } catch (int) {
        // The decimal type's overflow: the file was not replaced.
        written = false;
    }
    if (!written) {
        const HWND failureOwner = progress.m_hWnd;
        if (end.failureTail == ExportTail::MessageFirst) FailRun(failureOwner);
        CloseProgress(progress);
        if (end.failureTail == ExportTail::CloseFirst) FailRun(failureOwner);
        return FALSE;
    }

    if (end.written) end.written(progress);
    const HWND goodbyeOwner = end.goodbyeToCaller ? commandLine.callerWindow : progress.m_hWnd;
    auto sayGoodbye = [&] { MessageBoxA(goodbyeOwner, end.doneText, row_.caption, MB_ICONINFORMATION); };
    if (end.tail == ExportTail::MessageFirst) sayGoodbye();
    if (remember) remember();
    CloseProgress(progress);
    if (end.tail == ExportTail::CloseFirst) sayGoodbye();
    return TRUE;
}
