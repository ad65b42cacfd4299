// Dialog data exchange between controls and members.
#include <mfc/ddx.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <win32/module.h>

namespace {

// The whole text as a number in [low, high]; anything else is 0.
long long WholeNumber(const CString& text, long long low, long long high)
{
    // Only spaces and tabs are trimmed, on both sides.
    std::string s(text.GetString());
    size_t begin = s.find_first_not_of(" \t");
    size_t end = s.find_last_not_of(" \t");
    // A blank or empty text gives 0.
    if (begin == std::string::npos) return 0;
    s = s.substr(begin, end - begin + 1);
    char* stop = nullptr;
    errno = 0;
    long long value = std::strtoll(s.c_str(), &stop, 10);
    // Overflow, no digits, trailing characters and values out of range all give 0. For example, "
    // 42 " gives 42, "+5" gives 5, "12x" gives 0, and "70000" for a short gives 0.
    if (errno != 0 || stop == s.c_str() || *stop != '\0' || value < low || value > high) return 0;
    return value;
}

// The radio buttons of the group that starts at `first`: it and the radio
// buttons after it, up to the next control that starts a group.
std::vector<HWND> RadioGroup(HWND first)
{
    std::vector<HWND> group;
    auto state = layer::GetWindowState(first);
    // An unknown first window gives an empty group.
    if (!state) return group;
    auto siblings = layer::ChildWindows(state->parent);
    bool inside = false;
    for (HWND hwnd : siblings) {
        auto s = layer::GetWindowState(hwnd);
        if (hwnd == first) {
            inside = true;
        } else if (inside && (s->style & WS_GROUP)) {
            break;
        }
        if (!inside) continue;
        DWORD type = s->style & BS_TYPEMASK;
        // Any sibling that is not a radio button also ends the group, so a first window that is
        // not a radio button gives an empty group.
        if (s->className != WC_BUTTON || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)) break;
        group.push_back(hwnd);
    }
    return group;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control) {
        std::fprintf(stderr, "%s: the dialog has no control %d to exchange data with\n", layer::ProgramName(),
                     id);
        // Fail throws, so for a missing control the lines below never run.
        Fail();
    }
    // The last control is recorded so that a following DDV_MaxChars acts on the control just
    // exchanged.
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Fail never returns; the exchange unwinds through the Failure exception.
    throw Failure{};
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A control that already has a window is skipped, so repeated exchanges do not subclass it
    // twice.
    if (control.m_hWnd) return;
    HWND hwnd = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd)) {
        std::fprintf(stderr, "%s: control %d already has a window object\n", layer::ProgramName(), id);
        dx->Fail();
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    CWnd* window = CWnd::FromHandle(control);
    if (dx->m_bSaveAndValidate)
        window->GetWindowText(value);
    else
        window->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    CString text;
    // When loading, the number is formatted before the text goes out. When saving, the number is
    // parsed after the text comes back.
    if (!dx->m_bSaveAndValidate) text.Format("%d", value);
    DDX_Text(dx, id, text);
    // Invalid or out-of-range text stores 0; the exchange does not fail.
    if (dx->m_bSaveAndValidate) value = static_cast<int>(WholeNumber(text, INT_MIN, INT_MAX));
}

void DDX_Text(CDataExchange* dx, int id, short& value)
{
    CString text;
    if (!dx->m_bSaveAndValidate) text.Format("%d", static_cast<int>(value));
    DDX_Text(dx, id, text);
    if (dx->m_bSaveAndValidate) value = static_cast<short>(WholeNumber(text, SHRT_MIN, SHRT_MAX));
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    // value is a zero-based index within the group.
    auto group = RadioGroup(dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        // When saving, no checked button gives -1; if several are checked, the last one wins.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (::SendMessageA(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED) value = static_cast<int>(i);
        return;
    }
    // A value outside the group, such as -1, unchecks every button.
    for (size_t i = 0; i < group.size(); ++i)
        ::SendMessageA(group[i], BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDV_MaxChars(CDataExchange* dx, const CString&, int count)
{
    // Only when loading, and only if the last prepared control was an edit. For example, DDX_Text
    // followed by DDV_MaxChars(dx, s, 20) limits that edit to 20 characters.
    if (!dx->m_bSaveAndValidate && dx->m_bEditLastControl)
        ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}
