// CToolTipCtrl: the tooltip texts of a page's controls, recorded by the
// layer and shown in the transcript.
#include <mfc/controls.h>

// Makes a tooltip window as a WS_POPUP with an empty rectangle. The tool texts are kept by the
// layer, keyed by the tooltip handle and the tool handle: AddTool and UpdateTipText write them,
// GetText and GetToolCount read them, and a null text is stored as empty.
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    RECT none{};
    return CWnd::Create(TOOLTIPS_CLASS, "", style | WS_POPUP, none, parent, 0);
}

void CToolTipCtrl::Activate(BOOL) {}

int CToolTipCtrl::SetMaxTipWidth(int)
{
    return -1;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, LPCSTR text, const RECT*, uintptr_t)
{
    // A tool with no window cannot be registered, and the call returns FALSE.
    if (!tool || !tool->m_hWnd) return FALSE;
    return layer::TooltipSetText(m_hWnd, tool->m_hWnd, text ? text : "") ? TRUE : FALSE;
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* tool, uintptr_t)
{
    // Without a tool window the update is skipped silently, with nothing returned.
    if (tool && tool->m_hWnd) layer::TooltipSetText(m_hWnd, tool->m_hWnd, text ? text : "");
}

void CToolTipCtrl::GetText(CString& text, CWnd* tool, uintptr_t) const
{
    auto found = tool ? layer::TooltipText(m_hWnd, tool->m_hWnd) : std::nullopt;
    text = found ? found->c_str() : "";
}

int CToolTipCtrl::GetToolCount() const
{
    return layer::TooltipCount(m_hWnd);
}

void CToolTipCtrl::RelayEvent(MSG*) {}
