#pragma once
// The drop-down list of a grid's combo cell: a framed panel of items (an
// optional picture and a text each) one below the other, the selected one
// and the one under the pointer marked, with two scroll bars where the
// items do not fit. It is a hidden sibling of the grid: the grid places
// it, draws it on top of itself and posts it the mouse while it is open.
// A press posts WM_CTRL_ITEM_PICKED (wParam the item's index, -1 when it
// hit none, lParam this list) to the grid; the list never hides, moves or
// destroys itself.

#include "controls/base/CMorvexControl.h"
#include "controls/dashgrid/CGCListLayoutParams.h"
#include "controls/dashgrid/CMorvexGCListArray.h"
#include "controls/scrollbar/CScrollbarPair.h"

#include <memory>

class CGCListItem;
class CGridCell;
class CGridLayoutParams;
class CMCS_GCList;
class CMorvexScrollbar;

class CMorvexGCList : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexGCList)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13144;
    static constexpr float kHorizontalLine = 5.0f;

    CMorvexGCList();
    ~CMorvexGCList() override;

    // The grid's style copy, its layout, the cell and the grid: the list
    // keeps the cell, reads its sizes from the layout and tells the grid.
    void AttachToGrid(CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout, CGridCell* pCell,
                      CWnd* pGrid);
    // Off: the window never asks for WM_MOUSELEAVE (the grid posts it);
    // switching it off while tracking drops the hot item.
    void SetLeaveTracking(BOOL bAllowed);

    // Takes the picture; with the flag the new item is selected (nothing
    // is posted). Answers its index.
    int AddItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue, BOOL bSelect);
    int GetItemCount() const { return m_items.GetCount(); }
    const CGCListItem* GetItem(int nIndex) const { return m_items.GetItem(nIndex); }
    // Null when nothing is selected.
    const CGCListItem* GetSelectedItem() const { return m_items.GetItem(m_nSelected); }
    int GetSelectedIndex() const { return m_nSelected; }
    int GetHotIndex() const { return m_nHot; }
    // The items' size with frame and padding; no room for bars.
    RECT GetPreferredSize() const;
    CGridCell* GetCell() const { return m_pCell; }

    using CMorvexControl::MoveToRect;
    // Measures and lays out again; a bar at its end stays at its end.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    // The list or either bar.
    BOOL IsCapturingMouse() const override;
    // The window told when the capture is released, also by either bar.
    void SetOwnerWindow(CWnd* pOwner) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CGCListLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMorvexGCListArray& GetItems() const { return m_items; }
    CMorvexScrollbar* GetHorizontalBar() const { return m_bars.GetHorizontal(); }
    CMorvexScrollbar* GetVerticalBar() const { return m_bars.GetVertical(); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);

private:
    void AttachListLayout();
    void ConfigureScrollbars();
    void TrackLeave();

    int m_nHot = -1;
    int m_nSelected = -1;
    CMorvexGCListArray m_items;
    const CGridLayoutParams* m_pGridLayout = nullptr;
    CGCListLayoutParams m_layout;
    CScrollbarPair m_bars;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    CGridCell* m_pCell = nullptr;
    std::unique_ptr<CMCS_GCList> m_pListSettings;
    // A list made through the registry stands alone: it measures with a
    // grid layout of its own, of the style it was given.
    std::unique_ptr<CGridLayoutParams> m_pOwnGridLayout;
};
