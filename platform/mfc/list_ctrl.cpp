// CListCtrl: rows of texts with check boxes, kept by the layer's list view.
#include <mfc/controls.h>

// Adds WS_CHILD to the caller's style, so the list view is always a child of `parent`; it starts
// with empty text.
BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEW, "", style | WS_CHILD, rect, parent, id);
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    return layer::ListSetExStyle(m_hWnd, 0, style);
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return layer::ListGetExStyle(m_hWnd);
}

// The last argument is ignored, and a null heading becomes an empty one, as a null text does in
// InsertItem and SetItemText.
int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int)
{
    return layer::ListInsertColumn(m_hWnd, column, heading ? heading : "", format, width);
}

int CListCtrl::InsertItem(int item, LPCSTR text)
{
    return layer::ListInsertRow(m_hWnd, item, text ? text : "");
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    return layer::ListSetCell(m_hWnd, item, subItem, text ? text : "") ? TRUE : FALSE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Copies the layer's cell text into a new CString on each call.
    return CString(layer::ListCell(m_hWnd, item, subItem).c_str());
}

BOOL CListCtrl::DeleteAllItems()
{
    return layer::ListDeleteAllRows(m_hWnd) ? TRUE : FALSE;
}

int CListCtrl::GetItemCount() const
{
    return layer::ListRowCount(m_hWnd);
}

BOOL CListCtrl::GetCheck(int item) const
{
    return layer::ListGetCheck(m_hWnd, item) ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int item, BOOL check)
{
    // Any nonzero BOOL counts as checked, because it is compared with FALSE before it goes to the
    // layer.
    return layer::ListSetCheck(m_hWnd, item, check != FALSE) ? TRUE : FALSE;
}
