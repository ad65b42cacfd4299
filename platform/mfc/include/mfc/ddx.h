// Dialog data exchange: controls bound to members, texts and numbers moved
// between controls and members by UpdateData.
//
// Numbers: UpdateData(TRUE) of a text that is not a whole number (blanks
// around it allowed) into an int or short member gives 0; no message box is
// shown. DDV_MaxChars limits what the user can type into the edit.
#pragma once

#include <mfc/cstring.h>
#include <mfc/wnd.h>

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl;
    BOOL m_bEditLastControl = FALSE;

    // The control with `id`, which a following DDV_ call then addresses. A
    // missing control fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange: UpdateData answers FALSE.
    [[noreturn]] void Fail();

    struct Failure {};
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, short& value);
// The index of the checked button of the radio group that starts at `id`
// (-1 when none is checked).
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
