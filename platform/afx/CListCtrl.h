/*
 * Declares a window class that adds typed list view calls to CWnd and has no data members of its
 * own: items, columns and selection live in the control. Some calls come in pairs, one taking a
 * filled structure and one taking loose values for common cases. The window must exist before any
 * of them has something to talk to. Items are addressed by zero-based index, which shifts as rows
 * are inserted, deleted or sorted, so item data is the steadier key.
 */
#pragma once
// The list view's wrapper: each call is one LVM_* message (the header is
// reached through GetHeaderCtrl).

#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CWnd.h"
#include "platform/user/controls/ListViewTypes.h"

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    ~CListCtrl() override = default;

    using CWnd::Create;
    // A child "SysListView32" window; dwStyle takes the WS_* and LVS_* styles.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Columns ----
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // nSubItem -1: the column's own index.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);   // or LVSCW_AUTOSIZE(_USEHEADER)
    CHeaderCtrl* GetHeaderCtrl() const;
    // The array lists column indexes from left to right: {2, 0, 1} shows column 2 first. It must
    // hold iCount ints, or one per column when iCount is negative.
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray);

    // ---- Items ----
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Sets the number of items in an LVS_OWNERDATA list; in other lists it only reserves room.
    void SetItemCount(int nItems);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    BOOL SetItemState(int nItem, LVITEM* pItem);
    // Searches after nItem, so -1 includes item 0; the result is -1 when nothing matches nFlags.
    int GetNextItem(int nItem, int nFlags) const;
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);

    // ---- Selection ----
    // Walks the selected items: the position is the next index plus one.
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the item at pos and moves pos on; stop once pos has become null.
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);

    // ---- Geometry and scrolling ----
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL GetViewRect(LPRECT lpRect) const;
    BOOL GetOrigin(LPPOINT lpPoint) const;
    int GetStringWidth(LPCTSTR lpsz) const;
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);

    // ---- Sorting and finding ----
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // nStart itself is skipped, so passing the last hit finds the next one, and -1 starts at the
    // top.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;

    // ---- Look ----
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // The wrapper may be a temporary one, so do not keep the pointer past
    // CImageList::DeleteTempMap.
    CImageList* GetImageList(int nImageList) const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF cr);
};
