#pragma once
// The owner-drawn dashboard list: a column of items (a text and/or a
// picture each) under an optional caption, with multiple selection (click,
// Shift range, Ctrl toggle), a keyboard caret, and a horizontal and a
// vertical scroll bar that show only where the content does not fit.
// Every selection action on an item posts WM_CTRL_ITEM_PICKED (wParam the
// index, lParam this list) to the notification target, also when nothing
// changed. The keys move only the caret; Space selects.
//
// The bars are hidden sibling windows made at attachment, with this list
// as their notify window; the list sets their ranges, draws and feeds them.
// With the session list's theme (202) the list keeps a context menu, a
// hidden sibling too, that its host fills and opens with ShowPopupAt.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/list/CListLayoutParams.h"
#include "controls/list/CMorvexListArray.h"
#include "controls/scrollbar/CScrollbarPair.h"

#include <memory>

class CListItem;
class CMorvexMenu;
class CMorvexScrollbar;

class CMorvexList : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexList)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13119;
    // The session list's theme: the one that keeps a context menu.
    static constexpr int kSessionsTheme = 202;
    static constexpr float kHorizontalLine = 5.0f;
    static constexpr float kVerticalLine = 1.0f;

    CMorvexList();
    ~CMorvexList() override;

    // --- Items --------------------------------------------------------------------------
    // The list takes the picture (may be null); answers the new index.
    int AddItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue, BOOL bSelected);
    int GetCount() const { return m_items.GetCount(); }
    const CListItem* GetItem(int nIndex) const { return m_items.GetItem(nIndex); }
    BOOL IsItemSelected(int nIndex) const;
    int GetFirstSelected() const;

    // --- Scrolling ----------------------------------------------------------------------
    // FALSE for an index outside the items or when nothing moved.
    BOOL ScrollToItem(int nIndex);
    BOOL EnsureVisible(int nIndex);

    // --- Options and state ----------------------------------------------------------------
    BOOL m_bAllowEmptySelection = TRUE;
    BOOL m_bToggleOnClick = FALSE;
    BOOL m_bTrackLeave = TRUE;
    int GetHotIndex() const { return m_nHot; }
    int GetAnchorIndex() const { return m_nAnchor; }
    int GetCaretIndex() const { return m_nCaret; }
    const CString& GetSecondText() const { return m_strSecondText; }
    CMorvexMenu* GetPopupMenu() const;
    BOOL IsPopupOpen() const;

    // --- Control operations ------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexPresentationControl::MoveToRect;
    // A bar at its end stays at its end.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    BOOL SupportsTheme(int nThemeId) override;
    BOOL SetThemeId(int nThemeId, BOOL bUpdate) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void SetSubtitle(const CString& text) override;
    BOOL IsCapturingMouse() const override;
    // At a point of the list's client area; only a closed menu with items opens.
    void ShowPopupAt(int x, int y) override;
    void ClosePopup() override;
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void SetOwnerWindow(CWnd* pOwner) override;
    void OnContextMenu(POINT point) override;
    int GetStyleWidth() const override { return static_cast<int>(m_layout.m_fDesignWidth); }
    int GetStyleHeight() const override { return static_cast<int>(m_layout.m_fDesignHeight); }
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // --- What tests and hosts look at ------------------------------------------------------
    const CListLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMorvexListArray& GetItems() const { return m_items; }
    CMorvexScrollbar* GetHorizontalBar() const { return m_bars.GetHorizontal(); }
    CMorvexScrollbar* GetVerticalBar() const { return m_bars.GetVertical(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);

private:
    void CopyListStyle();
    void ConfigureScrollbars();
    void UpdateScrollbars();
    void MakePopupMenu();
    void Redraw();
    void TrackLeave();
    void SelectOnly(int nIndex);
    void SelectRange(int nFrom, int nTo);
    BOOL IsOnlySelected(int nIndex) const;
    void Pick(int nIndex);
    // The selection actions of a click and of Space on the item.
    void SelectByShift(int nIndex);
    void SelectByToggle(int nIndex);
    void SelectPlain(int nIndex);
    void OnKey(UINT nKey);
    void MoveCaret(int nCaret);
    BOOL RelayMouse(MSG* pMsg);
    // The pointer and the wheel for the shown bars; TRUE when a bar took it.
    BOOL RelayToShownBars(const MSG& msg) const;

    CString m_strSecondText;
    int m_nHot = -1;
    int m_nAnchor = -1;
    int m_nCaret = -1;
    CMorvexListArray m_items;
    CListLayoutParams m_layout;
    CScrollbarPair m_bars;
    std::unique_ptr<CMorvexMenu> m_pMenu;
    BOOL m_bTracking = FALSE;
};
