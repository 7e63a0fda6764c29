#pragma once
// The combo box's wrapper: each call is one CB_* (or edit) message.
// Owner-drawn combos override DrawItem/MeasureItem/CompareItem/DeleteItem,
// which get the parent's WM_DRAWITEM etc. reflected.

#include "platform/afx/CWnd.h"
#include "platform/user/controls/ControlTypes.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override = default;

    using CWnd::Create;
    // A child "ComboBox" window; dwStyle takes the WS_* and CBS_* styles.
    // The height is that of the control with its list dropped.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Items ----
    int GetCount() const;
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int InitStorage(int nItems, UINT nBytes);
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    // Prefix and whole-text searches without letter case, after nStartAfter
    // and wrapping; -1 searches from the top.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);

    // ---- Selection and the list ----
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    void GetDroppedControlRect(LPRECT lprect) const;
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    // -1 is the selection field, 0.. the list's items.
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(UINT nExtent);

    // ---- The edit field (CBS_DROPDOWN) ----
    BOOL LimitText(int nMaxChars);
    DWORD GetEditSel() const;   // MAKELONG(start, end)
    BOOL SetEditSel(int nStartChar, int nEndChar);
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    // ---- Owner draw ----
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
