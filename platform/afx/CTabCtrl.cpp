/*
 * Wraps the tab control in thin methods that pack their arguments into one message, send it to
 * m_hWnd and cast the answer back. The object keeps no copy of the tabs or the selection, so the
 * control itself holds the state. The text and image forms of InsertItem funnel through the mask
 * form, which builds the item structure for the one that sends. Drawing runs the other way: the
 * parent's WM_DRAWITEM is reflected into OnChildNotify, which calls the virtual DrawItem.
 */
#include "platform/afx/CTabCtrl.h"

#include "platform/afx/CImageList.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(::SendMessage(m_hWnd, TCM_INSERTITEM, static_cast<WPARAM>(nItem),
                                           reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // The mask names just the text, so the zeros passed for image and lParam are not looked at by
    // the control.
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item{};
    item.mask = nMask;
    // The cast drops const because the same structure also serves TCM_GETITEM, where the control
    // may write to pszText; an insert only reads it.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_DELETEITEM, static_cast<WPARAM>(nItem), 0));
}

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_DELETEALLITEMS, 0, 0)); }

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_GETITEM, static_cast<WPARAM>(nItem),
                                           reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_SETITEM, static_cast<WPARAM>(nItem),
                                           reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0)); }

int CTabCtrl::SetCurSel(int nItem)
{
    // Returns the previously selected tab, or -1. The control sends no TCN_SELCHANGE for a
    // selection made by message, so a caller that swaps pages must do it itself, as
    // CTabWnd::SetActiveTab does.
    return static_cast<int>(::SendMessage(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(nItem), 0));
}

int CTabCtrl::GetCurFocus() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURFOCUS, 0, 0)); }
void CTabCtrl::SetCurFocus(int nItem) { ::SendMessage(m_hWnd, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem), 0); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(
        ::SendMessage(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    ::SendMessage(m_hWnd, TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // A null list is passed on as a null handle, which takes the images off the tabs. The list
    // that was set before comes back through FromHandle.
    const HIMAGELIST handle = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ::SendMessage(m_hWnd, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(handle))));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, TCM_GETIMAGELIST, 0, 0)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Width and height travel as two 16-bit halves: 80 by 20 becomes 0x00140050, and the old size
    // is unpacked the same way.
    const LRESULT old = ::SendMessage(m_hWnd, TCM_SETITEMSIZE, 0,
                                      MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
    return CSize(static_cast<short>(LOWORD(old)), static_cast<short>(HIWORD(old)));
}

void CTabCtrl::SetPadding(CSize size)
{
    ::SendMessage(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

int CTabCtrl::GetRowCount() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETROWCOUNT, 0, 0)); }

int CTabCtrl::SetMinTabWidth(int cx)
{
    return static_cast<int>(::SendMessage(m_hWnd, TCM_SETMINTABWIDTH, 0, static_cast<LPARAM>(cx)));
}

BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem),
                                           MAKELPARAM(static_cast<WORD>(fHighlight), 0)));
}

void CTabCtrl::DeselectAll(BOOL fExcludeFocus)
{
    ::SendMessage(m_hWnd, TCM_DESELECTALL, static_cast<WPARAM>(fExcludeFocus), 0);
}

void CTabCtrl::RemoveImage(int nImage) { ::SendMessage(m_hWnd, TCM_REMOVEIMAGE, static_cast<WPARAM>(nImage), 0); }

BOOL CTabCtrl::SetItemExtra(int nBytes)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_SETITEMEXTRA, static_cast<WPARAM>(nBytes), 0));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
    // Owner-drawn tab controls override this.
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // WM_DRAWITEM alone is taken here; returning TRUE marks it handled so that the parent does not
    // process it further, and *pResult carries the TRUE that an owner-draw answer calls for.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
