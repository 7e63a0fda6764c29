/*
 * Passes combo box work to the window behind m_hWnd by synchronous SendMessage and casts the
 * LRESULT back to the method's return type. Items, selection and drop state live in the control,
 * with no copy kept here, so Create must have made the window first. Failures come back as the
 * control's own codes, such as CB_ERR (-1). Traffic in the other direction enters through
 * OnChildNotify, which unpacks the owner-draw messages and hands them to the virtual hooks.
 */
#include "platform/afx/CComboBox.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Widens through the signed type so that a negative index keeps its sign: -1 arrives as a WPARAM
// with all bits set, and not as the positive value 4294967295.
WPARAM Index(int n) { return static_cast<WPARAM>(static_cast<INT_PTR>(n)); }

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0)); }

// With CBS_SORT the control picks the position, so use the returned index for SetItemData and do
// not assume that the item went to the end.
int CComboBox::AddString(LPCTSTR lpszString)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

// Puts the text at the given index even in a sorted list; -1 appends it.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_INSERTSTRING, Index(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

// On success the result is the number of items left. Items behind the deleted one move down by one
// index.
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(::SendMessage(m_hWnd, CB_DELETESTRING, nIndex, 0)); }
void CComboBox::ResetContent() { ::SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0); }

int CComboBox::InitStorage(int nItems, UINT nBytes)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_INITSTORAGE, Index(nItems), nBytes));
}

// No buffer size travels with the message, so the caller must provide room for at least
// GetLBTextLen(nIndex) + 1 characters.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int n = GetLBTextLen(nIndex);
    // A bad index gives an empty string; without this test, -1 would be used as a buffer length.
    if (n == CB_ERR) {
        rString.Empty();
        return;
    }
    // The buffer has room for the terminator beyond n: for "Blue", n is 4 and the control writes
    // five characters. ReleaseBuffer(n) then sets the length without searching for the end.
    GetLBText(nIndex, rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(n);
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, Index(nIndex), 0));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, CB_GETITEMDATA, Index(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    // Failure yields the pointer value -1 and not null, so a null check does not detect it. An
    // item whose stored data is -1 looks the same.
    const LRESULT r = ::SendMessage(m_hWnd, CB_GETITEMDATA, Index(nIndex), 0);
    return r == CB_ERR ? reinterpret_cast<void*>(static_cast<INT_PTR>(-1)) : reinterpret_cast<void*>(r);
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    // Uses the same data slot as SetItemData, so a later call to either replaces the value. Only
    // the address is stored.
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_FINDSTRING, Index(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, Index(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

// Unlike FindString, this also changes the selection when a match exists.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, CB_SELECTSTRING, Index(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0)); }
// An index of -1 clears the selection, and the control answers CB_ERR in that case too.
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(::SendMessage(m_hWnd, CB_SETCURSEL, Index(nSelect), 0)); }

BOOL CComboBox::GetDroppedState() const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0));
}

void CComboBox::ShowDropDown(BOOL bShowIt) { ::SendMessage(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0); }

void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    ::SendMessage(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

int CComboBox::GetDroppedWidth() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(::SendMessage(m_hWnd, CB_SETDROPPEDWIDTH, nWidth, 0)); }

int CComboBox::SetExtendedUI(BOOL bExtended)
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended), 0));
}

BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(::SendMessage(m_hWnd, CB_GETEXTENDEDUI, 0, 0)); }
int CComboBox::GetTopIndex() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETTOPINDEX, 0, 0)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(::SendMessage(m_hWnd, CB_SETTOPINDEX, Index(nIndex), 0)); }

int CComboBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETITEMHEIGHT, Index(nIndex), 0));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height travels in the low word, so only its lower 16 bits reach the control.
    return static_cast<int>(::SendMessage(m_hWnd, CB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CComboBox::GetHorizontalExtent() const
{
    return static_cast<int>(::SendMessage(m_hWnd, CB_GETHORIZONTALEXTENT, 0, 0));
}

void CComboBox::SetHorizontalExtent(UINT nExtent) { ::SendMessage(m_hWnd, CB_SETHORIZONTALEXTENT, nExtent, 0); }

BOOL CComboBox::LimitText(int nMaxChars)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, CB_LIMITTEXT, Index(nMaxChars), 0));
}

DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(::SendMessage(m_hWnd, CB_GETEDITSEL, 0, 0)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Start goes in the low word and end in the high word, each cut to 16 bits. For example, 0 and
    // -1 pack to 0xFFFF0000, which selects the whole text.
    return static_cast<BOOL>(::SendMessage(m_hWnd, CB_SETEDITSEL, 0,
                                           MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}

// Deletes the selected text of the edit field; ResetContent is the call that removes the items.
void CComboBox::Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
void CComboBox::Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
void CComboBox::Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
void CComboBox::Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
    // Owner-drawn combos override this.
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
    // Variable-height combos override this.
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Sorted owner-drawn combos override this.
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
    // Nothing to free unless the item data asks for it.
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        // The answer here is a sort order, so this case returns before the shared TRUE below can
        // overwrite it. With no place for a result, CompareItem is not called.
        if (pResult != nullptr)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // Draw, measure and delete have no value of their own to report, so the sender gets TRUE. The
    // returned TRUE marks the message as handled.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
