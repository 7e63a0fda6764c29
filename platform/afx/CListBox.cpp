/*
 * Turns list box calls into messages sent to m_hWnd and hands the control's int answers back, so
 * LB_ERR (-1) reaches the caller of such a method unchanged. Traffic in the other direction comes
 * through OnChildNotify, which unpacks owner-draw messages and calls the virtual handlers. The
 * handlers here do nothing, or report a tie when comparing, so a derived class overrides just
 * those its style needs. No list state is cached in the object, so the window must exist before
 * these calls.
 */
#include "platform/afx/CListBox.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// Widens with the sign kept, so -1 arrives as a WPARAM with all bits set and the control still
// reads it as -1.
WPARAM Index(int n) { return static_cast<WPARAM>(static_cast<INT_PTR>(n)); }

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0)); }

int CListBox::AddString(LPCTSTR lpszItem)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_INSERTSTRING, Index(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(::SendMessage(m_hWnd, LB_DELETESTRING, nIndex, 0)); }
void CListBox::ResetContent() { ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0); }

int CListBox::InitStorage(int nItems, UINT nBytes)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_INITSTORAGE, Index(nItems), nBytes));
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The length is asked first so the buffer can be sized from it. An index the control rejects
    // gives LB_ERR and leaves the caller with an empty string rather than the old contents.
    const int n = GetTextLen(nIndex);
    if (n == LB_ERR) {
        rString.Empty();
        return;
    }
    // GetBufferSetLength(n) leaves room for the terminator that LB_GETTEXT writes after the text:
    // a 5-character item fills 6 places.
    GetText(nIndex, rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(n);
}

int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXTLEN, Index(nIndex), 0));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, LB_GETITEMDATA, Index(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    const LRESULT r = ::SendMessage(m_hWnd, LB_GETITEMDATA, Index(nIndex), 0);
    // Failure comes back as a pointer of value -1, not null, because null is a legitimate stored
    // value; compare with -1 before dereferencing.
    return r == LB_ERR ? reinterpret_cast<void*>(static_cast<INT_PTR>(-1)) : reinterpret_cast<void*>(r);
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_FINDSTRING, Index(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_FINDSTRINGEXACT, Index(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_SELECTSTRING, Index(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0)); }
// An index of -1 clears the selection, and the control answers LB_ERR for that too, so the result
// does not signal a failure there.
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(::SendMessage(m_hWnd, LB_SETCURSEL, Index(nSelect), 0)); }
// LB_ERR is nonzero, so a plain truth test would take a bad index for a selected item; test for
// greater than zero.
int CListBox::GetSel(int nIndex) const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETSEL, Index(nIndex), 0)); }

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    // The flag goes in wParam and the index in lParam, the reverse of the usual layout. An index
    // of -1 applies the flag to every item.
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSelCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0)); }

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, LB_GETSELITEMS, Index(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // Both indexes share one LPARAM, the first in the low word: items 3 to 7 become 0x00070003.
    // Each must therefore fit in 16 bits.
    return static_cast<int>(::SendMessage(m_hWnd, LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                                          MAKELPARAM(static_cast<WORD>(nFirstItem), static_cast<WORD>(nLastItem))));
}

int CListBox::GetCaretIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCARETINDEX, 0, 0)); }

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETCARETINDEX, Index(nIndex), bScroll ? 0 : 1));
}

int CListBox::GetAnchorIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETANCHORINDEX, 0, 0)); }
void CListBox::SetAnchorIndex(int nIndex) { ::SendMessage(m_hWnd, LB_SETANCHORINDEX, Index(nIndex), 0); }
int CListBox::GetTopIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(::SendMessage(m_hWnd, LB_SETTOPINDEX, Index(nIndex), 0)); }

int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMHEIGHT, Index(nIndex), 0));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMRECT, Index(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The coordinates are packed as two 16-bit words, x in the low one. A reply of 0x00010004
    // splits into index 4 with bOutside TRUE.
    const auto r = static_cast<DWORD>(::SendMessage(
        m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    bOutside = HIWORD(r) != 0 ? TRUE : FALSE;
    return LOWORD(r);
}

int CListBox::GetHorizontalExtent() const
{
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETHORIZONTALEXTENT, 0, 0));
}

void CListBox::SetHorizontalExtent(int cxExtent) { ::SendMessage(m_hWnd, LB_SETHORIZONTALEXTENT, Index(cxExtent), 0); }

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return static_cast<BOOL>(
        ::SendMessage(m_hWnd, LB_SETTABSTOPS, Index(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

void CListBox::SetTabStops() { ::SendMessage(m_hWnd, LB_SETTABSTOPS, 0, 0); }

BOOL CListBox::SetTabStops(const int& cxEachStop)
{
    // A single stop is repeated at that spacing. The control reads the int through its address
    // during the send, so even a temporary argument lives long enough.
    return static_cast<BOOL>(::SendMessage(m_hWnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}

void CListBox::SetColumnWidth(int cxWidth) { ::SendMessage(m_hWnd, LB_SETCOLUMNWIDTH, Index(cxWidth), 0); }

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
    // Owner-drawn list boxes override this.
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
    // Variable-height list boxes override this.
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Sorted owner-drawn list boxes override this.
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
    // Nothing to free unless the item data asks for it.
}

// TRUE tells the caller that one of the four owner-draw messages was handled here; CWnd decides
// about the rest.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        // Leaves before the shared tail, which would overwrite the comparison with TRUE, that is
        // 1. With no pResult there is nowhere to put an answer, so CompareItem is not called.
        if (pResult != nullptr)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
