// The common-control classes: thin objects over the layer's control windows.
// They add no data of their own, so a window of their class reached through
// CWnd::FromHandle or GetDlgItem is one of them.
#pragma once

#include <mfc/cstring.h>
#include <mfc/wnd.h>

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void LimitText(int count = 0);
    UINT GetLimitText() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    DWORD GetSel() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};

class CButton : public CWnd {
public:
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
};

class CStatic : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    // The icon an SS_ICON static shows (STM_SETICON); answers the one before.
    HICON SetIcon(HICON icon);
};

// Positions clamp at the range ends; every change is reported to the host.
class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetStep(int step);
    int SetPos(int position);
    int GetPos() const;
    int OffsetPos(int delta);
    int StepIt();
};

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertItem(int item, LPCSTR text);
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL check = TRUE);
};

// Tooltip texts per tool window; nothing is drawn, the texts are recorded.
class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    void Activate(BOOL activate);
    int SetMaxTipWidth(int width);
    BOOL AddTool(CWnd* tool, LPCSTR text = nullptr, const RECT* rect = nullptr, uintptr_t toolId = 0);
    void UpdateTipText(LPCSTR text, CWnd* tool, uintptr_t toolId = 0);
    void GetText(CString& text, CWnd* tool, uintptr_t toolId = 0) const;
    int GetToolCount() const;
    void RelayEvent(MSG* msg);
};
