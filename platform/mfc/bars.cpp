// CStatusBar and CToolBar: child windows of the frame whose panes and
// buttons are kept in the object.
#include <mfc/bars.h>

#include <map>

#include <mfc/frame.h>
#include <mfc/resources.h>
#include <win32/sjis.h>

namespace {

std::map<UINT, std::vector<UINT>>& ToolBarResources()
{
    static auto* resources = new std::map<UINT, std::vector<UINT>>();
    return *resources;
}

// Characters of a Shift_JIS text: a pane's width counts what is shown.
int CharacterCount(const std::string& text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count)
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) ++i;
    return count;
}

// The lock indicators' texts belong to the class library's own resources.
const layer::StringResource kIndicatorTexts[] = {
    {ID_INDICATOR_KANA, "KANA"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

const layer::StringTableRegistration kIndicatorRegistration(kIndicatorTexts);

}  // namespace

void layer::RegisterToolBarResource(UINT id, std::vector<UINT> buttons)
{
    ToolBarResources()[id] = std::move(buttons);
}

BOOL CControlBar::CreateBar(const char* className, CWnd* parent, DWORD style, UINT id)
{
    barStyle_ = style & (CBRS_ALIGN_ANY | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    const DWORD windowStyle = (style & (WS_VISIBLE | WS_CHILD)) | WS_CHILD;
    return Create(className, "", windowStyle, RECT{}, parent, id);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateBar("msctls_statusbar32", parent, style, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    std::vector<Pane> panes;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            auto text = layer::FindStringResource(pane.id);
            if (!text) return FALSE;
            pane.width = CharacterCount(*text);
        } else if (i == 0) {
            pane.style = SBPS_STRETCH;
        }
        panes.push_back(std::move(pane));
    }
    panes_ = std::move(panes);
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount()) return;
    Pane& pane = panes_[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount()) return;
    const Pane& pane = panes_[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index < 0 || index >= GetCount() ? 0 : panes_[static_cast<size_t>(index)].style;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index >= 0 && index < GetCount()) panes_[static_cast<size_t>(index)].style = style;
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL)
{
    if (index < 0 || index >= GetCount()) return FALSE;
    panes_[static_cast<size_t>(index)].text = text == nullptr ? "" : text;
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount()) return CString();
    return CString(panes_[static_cast<size_t>(index)].text.c_str());
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    controlStyle_ = controlStyle;
    return CreateBar("ToolbarWindow32", parent, style, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    auto found = ToolBarResources().find(resourceId);
    if (found == ToolBarResources().end()) return FALSE;
    buttons_.clear();
    for (UINT id : found->second) buttons_.push_back(Button{id});
    return TRUE;
}

void CToolBar::UpdateButtonStates()
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame == nullptr) return;
    for (Button& button : buttons_) {
        if (button.id == 0) continue;
        int check = -1;
        button.enabled = frame->CommandEnabled(button.id, &check);
        button.checked = check == 1;
    }
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    if (bar == nullptr) return;
    bar->SetFloating(FALSE);
    bar->ShowFloatingFrame(TRUE);
}
