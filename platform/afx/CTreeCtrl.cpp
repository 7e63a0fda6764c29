/*
 * Turns method calls into TVM_* messages for a tree view window and casts the replies to item
 * handles, flags and numbers. Nothing is cached, so an answer shows the control as it is at that
 * moment, and the window has to exist first. The long insert and set overloads pack their
 * arguments into a structure for the overload that takes one; the short helpers pick a mask or a
 * TVGN_* code and go through those. Reads of text, images and data share GetItem.
 */
#include "platform/afx/CTreeCtrl.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Puts a structure pointer or an item handle into an LPARAM. It accepts pointers only, so colours
// and numbers are cast where they are sent.
template <typename T>
LPARAM Lp(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

HTREEITEM AsItem(LRESULT r)
{
    return reinterpret_cast<HTREEITEM>(r);
}

}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return AsItem(::SendMessage(m_hWnd, TVM_INSERTITEM, 0, Lp(lpInsertStruct)));
}

// nMask decides which of the packed values the control reads, so a caller can pass 0 or null for
// the others.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT is{};
    is.hParent = hParent;
    is.hInsertAfter = hInsertAfter;
    is.item.mask = nMask;
    is.item.pszText = const_cast<LPSTR>(lpszItem);
    is.item.iImage = nImage;
    is.item.iSelectedImage = nSelectedImage;
    is.item.state = nState;
    is.item.stateMask = nStateMask;
    is.item.lParam = lParam;
    return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_DELETEITEM, 0, Lp(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // TVI_ROOT stands for the root of the whole tree, so no loop over the top-level items is
    // needed.
    return DeleteItem(TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_EXPAND, nCode, Lp(hItem)));
}

// nCode picks what hItem becomes: TVGN_CARET the selection, TVGN_DROPHILITE the marked drop
// target, TVGN_FIRSTVISIBLE the item scrolled to the top.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_SELECTITEM, nCode, Lp(hItem)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }

// nCode names the relation to follow. Codes that ask about the tree as a whole, such as TVGN_ROOT
// or TVGN_CARET, need no starting item, so their helpers pass null. A null result means there is
// no such item, which ends a walk over siblings.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return AsItem(::SendMessage(m_hWnd, TVM_GETNEXTITEM, nCode, Lp(hItem)));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_GETITEM, 0, Lp(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_SETITEM, 0, Lp(pItem)));
}

// Only fields flagged in nMask are changed. This lets the setters below alter one property and
// pass zeros for the rest without wiping them.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                        UINT nState, UINT nStateMask, LPARAM lParam)
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grows until the text fits: the control cuts without telling the length.
    for (int size = 256;; size *= 4) {
        // The sizes tried are 256, 1024, 4096 and so on up to 4194304 bytes. The zero fill gives
        // strlen an end even if nothing is written.
        std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
        TVITEM item{};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        if (!GetItem(&item))
            return CString();
        const std::size_t n = std::strlen(buffer.data());
        // A text within 8 bytes of the buffer size counts as possibly cut. With 256 bytes, a
        // length of 247 passes (255 < 256) and is returned, while 248 does not (256 < 256) and is
        // read again with 1024. At 1 << 22 the loop returns what it has, so it ends for any text.
        if (n + 8 < static_cast<std::size_t>(size) || size >= (1 << 22))
            return CString(buffer.data());
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

// Here the item travels in wParam and the mask in lParam, and the result is the state bits, not a
// success flag.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// nStateMask names the bits to change and nState their new values: TVIS_BOLD in both makes an item
// bold, while 0 with TVIS_BOLD as the mask makes it plain again.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    // 0 stands for a failed read as well as for a stored 0; GetItem tells the two apart.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    if (!GetItem(&item))
        return FALSE;
    // cChildren is what the item declares, which can be positive before a child is inserted, or
    // negative for I_CHILDRENCALLBACK. When it is not positive, the second test looks for a real
    // child.
    return item.cChildren > 0 || GetChildItem(hItem) != nullptr ? TRUE : FALSE;
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETCOUNT, 0, 0)); }
UINT CTreeCtrl::GetVisibleCount() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETVISIBLECOUNT, 0, 0));
}
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETINDENT, 0, 0)); }
void CTreeCtrl::SetIndent(UINT nIndent) { ::SendMessage(m_hWnd, TVM_SETINDENT, nIndent, 0); }

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    auto h = reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList), 0));
    return h != nullptr ? CImageList::FromHandle(h) : nullptr;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList sends a null handle, which takes the list off the control.
    HIMAGELIST h = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    auto old = reinterpret_cast<HIMAGELIST>(
        ::SendMessage(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(h)));
    return old != nullptr ? CImageList::FromHandle(old) : nullptr;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (lpRect == nullptr)
        return FALSE;
    // The message takes the item in the rectangle's first bytes.
    std::memcpy(lpRect, &hItem, sizeof(hItem));
    // If the call fails, the rectangle may still hold the handle's bytes, so its content counts
    // only on TRUE.
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), Lp(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    // pt is in the control's client coordinates. The flags are copied out even when no item is
    // hit, so the caller can still learn where the point lies.
    info.pt = pt;
    const HTREEITEM h = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return h;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    return AsItem(::SendMessage(m_hWnd, TVM_HITTEST, 0, Lp(pHitTestInfo)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_ENSUREVISIBLE, 0, Lp(hItem)));
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_SORTCHILDREN, 0, Lp(hItem)));
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_SORTCHILDRENCB, 0, Lp(pSort)));
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    ::SendMessage(m_hWnd, TVM_EDITLABEL, 0, Lp(hItem));
    return nullptr;
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return nullptr;
}

COLORREF CTreeCtrl::SetBkColor(COLORREF clr)
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(::SendMessage(m_hWnd, TVM_GETBKCOLOR, 0, 0)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr)
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CTreeCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, TVM_GETTEXTCOLOR, 0, 0));
}
// A cyHeight of -1 keeps its sign in the cast to WPARAM, and the message takes it as a request for
// the default height.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight)
{
    return static_cast<SHORT>(::SendMessage(m_hWnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight), 0));
}
SHORT CTreeCtrl::GetItemHeight() const
{
    return static_cast<SHORT>(::SendMessage(m_hWnd, TVM_GETITEMHEIGHT, 0, 0));
}
