#pragma once
// The base of the child frames' dialog bars. Each bar carries a document-
// kind mask and a view-type mask; the child frame shows it for the states
// whose masks meet them, and the broadcast reaches it through the same
// masks. Right-clicking a bar opens its sub-menu of the working mode's
// context menu.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CDialogBar.h"
#include "platform/gdi/CRect.h"

class CMorvexCldFrm;

class CMorvexControlBar : public CDialogBar, public CBroadcastReceiver {
    DECLARE_DYNAMIC(CMorvexControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CMorvexControlBar(DWORD dwKindMask, DWORD dwViewMask);
    ~CMorvexControlBar() override;

    using CDialogBar::Create;
    // A bar without a template: a window of our own class (arrow cursor,
    // button-face background) with dwStyle plus child, visible and
    // clip-siblings, an empty rectangle.
    virtual BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Repaints for the view activation codes (600, 601, 10050, 10051).
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    virtual void BindView(CMorvexCldFrm* pFrame);
    // Whether the bar may show for a view type and mask (-1, -1: any); the
    // base admits every one.
    virtual BOOL IsShownForView(DWORD dwViewType, DWORD dwMask);
    // The bar's sub-menu of the context menu at a screen point.
    virtual void ShowContextMenu(CPoint ptScreen);
    // The mouse was released over the bar while it held the capture.
    virtual void OnMouseUp(UINT nFlags, CPoint point);

    // Without the fixed-size flag the dialog bar's layout in the bar's own
    // orientation; with it the fixed height (orientation 1) or width plus
    // the bar's insets, so that the client area has the fixed size.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // A fixed bar by its orientation flag, any other by its docking side.
    BOOL IsHorizontalBar() const;

    BOOL MasksMeet(DWORD dwKindMask, DWORD dwViewMask) const;

    HRGN m_hRegion = nullptr;
    DWORD m_dwKindMask = 0;
    DWORD m_dwViewMask = 0;
    CRect m_rcClient;
    BOOL m_bFixedSize = FALSE;
    // 1: the fixed value is the height, otherwise the width.
    int m_nOrientation = 0;
    int m_nFixedHeight = 0;
    int m_nFixedWidth = 0;
    int m_nContextSubMenu = -1;
    // Set by the derived bar; the child frame shows the bar only while set.
    BOOL m_shown = FALSE;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The borders and insets lie outside the client area.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    void UpdateRegion();
};
