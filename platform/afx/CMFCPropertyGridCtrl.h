#pragma once
// The property grid: a list of named values in two columns (name, value)
// under a header, with groups that fold, an in-place editor per row, a
// vertical scroll bar and a description area at the bottom.
//
// The grid tells its owner (the owner set for the window, else its parent)
// about changes by SendMessage of the registered messages below, wParam the
// grid's control id, lParam the item (0 for the focus message).
//
// The grid lays its rows out itself: for each shown row it sets the item's
// m_Rect (the whole row, name and value column) and then calls the item's
// AdjustButtonRect; rows folded away get an empty m_Rect (rows scrolled out
// keep theirs, outside m_rectList).
// Row geometry (h = m_nRowHeight, level = GetHierarchyLevel, 0 in
// alphabetical mode): the expand box is [left + level*h, left + (level+1)*h);
// a group's name follows the box to the row's end; a value row's name runs
// from left + max(level, 1)*h to left + m_nLeftColumnWidth, its value from
// one pixel right of that to the row's end (less the button).
// What the grid calls on its items (CMFCPropertyGridProperty):
//   IsGroup, IsExpanded, IsVisible, IsEnabled, IsAllowEdit, IsInPlaceEditing,
//   IsModified, HasButton, GetSubItemsCount, GetSubItem, GetParent,
//   GetName, GetDescription, GetData, m_Rect, m_rectButton, m_bInPlaceEdit,
//   m_bIsModified (through OnPropertyChanged only: SetModifiedFlag),
//   Expand, OnDrawName, OnDrawValue, OnDrawExpandBox, OnDrawButton,
//   OnDrawDescription, OnEdit, OnEndEdit, OnUpdateValue, OnClickValue,
//   OnClickName, OnClickButton, OnDblClk, OnRClickValue, OnRClickName,
//   OnSetSelection, OnKillSelection, PushChar, OnActivateByTab,
//   AdjustButtonRect, AdjustInPlaceEditRect, SetOwnerList, FormatProperty,
//   GetNameTooltip, GetValueTooltip (non-empty only for a text cut off when
//   it was last drawn), m_bButtonIsFocused, m_pWndCombo, m_pWndSpin.

#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"
#include "platform/gdi/CGdiObject.h"

#include <vector>

class CMFCPropertyGridProperty;

// The grid's notifications, registered under their names at start-up.
extern const UINT AFX_WM_PROPERTYCHANGED;
extern const UINT AFX_WM_PROPERTYITEMCHANGED;
extern const UINT AFX_WM_SELECTIONCHANGED;
extern const UINT AFX_WM_SETFOCUS;
// Registered only: the grid never sends it.
extern const UINT AFX_WM_KILLFOCUS;

// The grid's in-place tooltip: the full text of a name or value cut off by
// its column, laid over the cell so that the text stays where it was. The
// mouse passes through it to the grid below.
class CMFCPropertyGridToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CMFCPropertyGridToolTipCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CMFCPropertyGridToolTipCtrl() = default;

    using CWnd::Create;
    // A hidden top-most pop-up owned by pOwner's top-level window.
    BOOL Create(CWnd* pOwner);
    // Shows strText over rectScreen (widened to fit the text), drawn in pFont
    // with nTextMargin pixels before it.
    void Track(CRect rectScreen, const CString& strText, CFont* pFont, int nTextMargin);
    void Deactivate();
    BOOL IsShown() const { return m_bShown; }
    const CString& GetText() const { return m_strText; }
    // The cell the tip was last laid over, screen coordinates.
    CRect GetLastRect() const { return m_rectLast; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);

    CString m_strText;
    CRect m_rectLast;
    CFont* m_pFont = nullptr;
    int m_nTextMargin = 0;
    BOOL m_bShown = FALSE;
};

class CMFCPropertyGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CMFCPropertyGridCtrl)
    DECLARE_MESSAGE_MAP()
    friend class CMFCPropertyGridProperty;

public:
    CMFCPropertyGridCtrl();
    ~CMFCPropertyGridCtrl() override;

    // 2: name and value columns share the width; 1: the name column takes
    // the whole width plus 10 (check lists). Set before Create.
    int ColumnMode = 2;

    using CWnd::Create;
    // A child window of the framework class; WS_BORDER draws a frame.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Items ----
    // Takes ownership; the item's index. -1 (nothing added) for null or an
    // item already in the grid.
    int AddProperty(CMFCPropertyGridProperty* pProp, BOOL bRedraw = TRUE, BOOL bAdjustLayout = TRUE);
    // Unlinks a top-level item and deletes it. FALSE when it is not one.
    BOOL DeleteProperty(CMFCPropertyGridProperty*& pProp, BOOL bRedraw = TRUE, BOOL bAdjustLayout = TRUE);
    // Unlinks a top-level item and hands it to the caller (to add to
    // another grid); null when it is not one.
    CMFCPropertyGridProperty* DetachProperty(CMFCPropertyGridProperty* pProp, BOOL bAdjustLayout = TRUE);
    void RemoveAll();
    int GetPropertyCount() const { return static_cast<int>(m_lstProps.size()); }
    // The top-level item at nIndex; null out of range.
    CMFCPropertyGridProperty* GetProperty(int nIndex) const;
    // Any item (depth first) whose data is dwData.
    CMFCPropertyGridProperty* FindItemByData(DWORD_PTR dwData, BOOL bSearchSubItems = TRUE) const;
    // The shown row under the point (client coordinates), else null.
    // pnArea, when given, gets the area (the item's ClickArea).
    CMFCPropertyGridProperty* HitTest(CPoint pt, int* pnArea = nullptr, BOOL bPropsOnly = FALSE) const;
    // True when pProp is anywhere in the grid.
    BOOL IsInGrid(const CMFCPropertyGridProperty* pProp) const;

    // ---- Current item ----
    CMFCPropertyGridProperty* GetCurSel() const { return m_pSel; }
    // Ends any edit, makes pProp current, sends "AFX_WM_SELECTIONCHANGED",
    // redraws the old and new rows, then for a value row sends
    // "AFX_WM_PROPERTYITEMCHANGED". The item already current: nothing.
    virtual void SetCurSel(CMFCPropertyGridProperty* pProp, BOOL bRedraw = TRUE);
    void EnsureVisible(CMFCPropertyGridProperty* pProp, BOOL bExpandParents = FALSE);
    // Opens the current item's in-place editor (FALSE when it has none).
    BOOL EditItem(CMFCPropertyGridProperty* pProp, LPPOINT lptClick = nullptr);
    // Closes the editor; bUpdateData takes its text into the value first.
    // FALSE when the text was refused (the editor stays open).
    virtual BOOL EndEditItem(BOOL bUpdateData = TRUE);

    // ---- Look ----
    void EnableHeaderCtrl(BOOL bEnable = TRUE, LPCTSTR lpszLeftColumn = "Property",
                          LPCTSTR lpszRightColumn = "Value");
    BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
    CHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    void EnableDescriptionArea(BOOL bEnable = TRUE);
    BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
    // The user may drag the line above the description to resize it.
    int GetDescriptionHeight() const { return m_nDescrHeight; }
    int GetDescriptionRows() const { return m_nDescrRows; }
    void SetDescriptionRows(int nDescRows);
    // Flat grey look (the group rows and the left margin in grey).
    void SetVSDotNetLook(BOOL bSet = TRUE);
    BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
    // Values that differ from their original value are drawn in bold.
    void MarkModifiedProperties(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    BOOL IsMarkModifiedProperties() const { return m_bMarkModifiedProperties; }
    // Alphabetical mode lists every value row sorted by name, no groups.
    void SetAlphabeticMode(BOOL bSet = TRUE);
    BOOL IsAlphabeticMode() const { return m_bAlphabeticMode; }
    void SetBoolLabels(LPCTSTR lpszTrue, LPCTSTR lpszFalse);
    void SetListDelimiter(TCHAR c);
    TCHAR GetListDelimiter() const { return m_cListDelimeter; }
    int GetLeftColumnWidth() const { return m_nLeftColumnWidth; }
    int GetRowHeight() const { return m_nRowHeight; }
    CRect GetListRect() const { return m_rectList; }
    // The in-place tooltip; its window comes and goes with the grid's.
    const CMFCPropertyGridToolTipCtrl& GetToolTip() const { return m_wndToolTip; }
    void SetCustomColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrGroupBackground,
                         COLORREF clrGroupText, COLORREF clrDescriptionBackground,
                         COLORREF clrDescriptionText, COLORREF clrLine);
    // (COLORREF)-1 stands for "the default".
    COLORREF GetBkColor() const { return m_clrBackground; }
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetGroupBackgroundColor() const { return m_clrGroupBackground; }
    COLORREF GetGroupTextColor() const { return m_clrGroupText; }
    COLORREF GetLineColor() const { return m_clrLine; }
    // The colours in effect (the defaults where none were set).
    COLORREF GetEffectiveBkColor() const;
    COLORREF GetEffectiveTextColor() const;
    COLORREF GetEffectiveGroupBkColor() const;
    COLORREF GetEffectiveLineColor() const;
    // The rows' fonts: the window's font (WM_SETFONT, else the GUI font)
    // and its bold form for group names and modified values.
    CFont& GetNormalFont() { return m_fontNormal; }
    CFont& GetBoldFont() { return m_fontBold; }

    // Expands or collapses every group (not in alphabetical mode); re-lays
    // out and redraws.
    void ExpandAll(BOOL bExpand = TRUE);
    // Recomputes the header, rows, scroll bar and description area.
    virtual void AdjustLayout();

    // Sets the item's modified flag and tells the owner
    // ("AFX_WM_PROPERTYCHANGED").
    virtual void OnPropertyChanged(CMFCPropertyGridProperty* pProp) const;
    // Between setting the current item and redrawing: sends
    // "AFX_WM_SELECTIONCHANGED".
    virtual void OnChangeSelection(CMFCPropertyGridProperty* pNewSel, CMFCPropertyGridProperty* pOldSel);

    // ---- What items read ----
    // Boolean texts, "True" and "False" unless set.
    CString m_strTrue;
    CString m_strFalse;
    int m_nLeftColumnWidth = 0;
    int m_nRowHeight = 0;
    // The rows' area (below the header, above the description area).
    CRect m_rectList;
    BOOL m_bFocused = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Drawing, one part at a time (each may be replaced).
    virtual void OnDrawList(CDC* pDC);
    virtual BOOL OnDrawProperty(CDC* pDC, CMFCPropertyGridProperty* pProp) const;
    virtual void OnDrawDescription(CDC* pDC, CRect rect);
    virtual void OnFillBackground(CDC* pDC, CRect rectClient);

    // The shown rows in order (the listing the keys and the layout walk).
    std::vector<CMFCPropertyGridProperty*> ShownRows() const;
    void ReposProperties();
    void SetScrollSizes();
    void SetLeftColumnWidthFromHeader(int nHeaderWidth);
    void UpdateHeaderItems();
    void CreateFonts();
    void SendToOwner(UINT nMessage, LPARAM lParam) const;
    void SetScrollOffset(int nOffset);
    int GetShownRowIndex(const CMFCPropertyGridProperty* pProp) const;
    // Within 2 pixels of the name-column divider, above the description.
    BOOL IsOnDivider(CPoint point) const;
    // On the line between the rows and the description area.
    BOOL IsOnDescriptionSplitter(CPoint point) const;
    // Where a row's name and value texts are drawn (client coordinates).
    CRect GetNameRect(const CMFCPropertyGridProperty* pProp) const;
    CRect GetValueRect(const CMFCPropertyGridProperty* pProp) const;
    // Shows or hides the tooltip for the cell under the point.
    void TrackToolTip(CPoint point);
    // The current row's button (F4, Alt+Down, Enter on a focused button):
    // opens its editor first, then tells the owner when the text changed.
    BOOL ClickCurrentButton();
    // Clicks the row's button; the owner hears of it only when the value
    // text changed.
    void ClickButton(CMFCPropertyGridProperty* pProp, CPoint point);
    // The keyboard focus is in the row's editor or its list or spin.
    BOOL IsFocusInEditor(const CMFCPropertyGridProperty* pProp) const;

    CHeaderCtrl m_wndHeader;
    CScrollBar m_wndScrollVert;
    std::vector<CMFCPropertyGridProperty*> m_lstProps;
    CMFCPropertyGridProperty* m_pSel = nullptr;

    CFont m_fontNormal;
    CFont m_fontBold;
    CString m_strLeftHeader = "Property";
    CString m_strRightHeader = "Value";
    TCHAR m_cListDelimeter = ',';
    BOOL m_bHeaderCtrl = TRUE;
    BOOL m_bDescriptionArea = TRUE;
    BOOL m_bVSDotNetLook = FALSE;
    BOOL m_bMarkModifiedProperties = FALSE;
    BOOL m_bAlphabeticMode = FALSE;
    int m_nDescrRows = 3;
    int m_nDescrHeight = 0;
    int m_nHeaderHeight = 0;
    int m_nVertScrollOffset = 0;   // first shown row
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    // Dragging the name-column divider.
    BOOL m_bTracking = FALSE;
    // Dragging the line above the description area.
    BOOL m_bTrackingDescr = FALSE;
    int m_nDescrTrackOffset = 0;
    CMFCPropertyGridToolTipCtrl m_wndToolTip;

    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrGroupBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrGroupText = static_cast<COLORREF>(-1);
    COLORREF m_clrDescriptionBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrDescriptionText = static_cast<COLORREF>(-1);
    COLORREF m_clrLine = static_cast<COLORREF>(-1);

    // Set while the handler runs; a nested call of the same handler (a
    // message pumped by an editor it opened) only does the default.
    BOOL m_bInLButtonDown = FALSE;
    BOOL m_bInLButtonDblClk = FALSE;
    BOOL m_bInRButtonDown = FALSE;
};

// Holds LockWindowUpdate on the grid while it is refilled. Only one window
// can be locked at a time: a refused lock is not released.
class CPropertyGridUpdateLock {
public:
    // bClear ends any edit (taking its text) and removes every item.
    CPropertyGridUpdateLock(CMFCPropertyGridCtrl& grid, BOOL bClear);
    ~CPropertyGridUpdateLock();
    CPropertyGridUpdateLock(const CPropertyGridUpdateLock&) = delete;
    CPropertyGridUpdateLock& operator=(const CPropertyGridUpdateLock&) = delete;

    void Unlock();
    BOOL IsLocked() const { return m_bLocked; }

private:
    CMFCPropertyGridCtrl& m_grid;
    BOOL m_bLocked = FALSE;
};
