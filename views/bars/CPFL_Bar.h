#pragma once
// The base of every bar around the pages of a person-file frame. A bar
// kind carries one bar bit (person-file bits in the low half, mask A; the
// race bars' in the high half, mask B): a page shows the bars whose bit is
// in its bar set, a broadcast reaches the bars whose bit is in its
// selection. The frame makes each bar by its class, creates its window
// hidden and sets its switched-on flag (m_shown).

#include "views/bars/CMorvexControlBar.h"

class CPFL_CldFrm;
class CView;

class CPFL_Bar : public CMorvexControlBar {
    DECLARE_DYNAMIC(CPFL_Bar)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_Bar();

    ULONGLONG GetBarBit() const { return (static_cast<ULONGLONG>(m_dwViewMask) << 32) | m_dwKindMask; }
    void SetBarBit(ULONGLONG nBit);

    // --- Operations of the bars, in slot order ---
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The client rectangle and region, filled with the button face.
    void DoPaint(CDC* pDC) override;
    // From a dialog template. The frame binds the bar to itself just
    // before it creates it.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    virtual void ResetContent();
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    // Whether the bar belongs on the page (-1: any page); the base: every page.
    virtual BOOL IsShownForPage(ULONGLONG nPage);
    virtual void OnFirstUpdate();
    virtual void OnBarMouseMove(UINT nFlags, CPoint point);
    // The display bar redraws its read-outs of the update class (1 each
    // second, 2 each stroke, 0xFFFF all); other bars have none.
    virtual void RefreshValues(int nUpdateClass);
    // The display bar's time read-outs show the live page's ride clock; a
    // negative time gives them back to their modules. Other bars have none.
    virtual void ShowRideTime(double dMilliseconds);
    // The axis bars draw their scale in a rectangle (the page hands them a
    // printer's context and a rectangle of its own); mode -1 draws it all.
    // Other bars have none.
    virtual void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode);

    // The frame asks in two halves.
    BOOL IsShownForView(DWORD dwViewType, DWORD dwMask) override;

    // The client width or the window height of a bar of the frame that is
    // switched on and belongs on the page now; 0 otherwise.
    static int ShownBarWidth(CPFL_Bar* pBar);
    static int ShownBarHeight(CPFL_Bar* pBar);

    void FillBackground(CDC* pDC, const RECT& rect);
    int GetBarHeight() const;
    int GetBarWidth() const;
    BOOL IsCursorInRegion() const;
    // At the end of a paint: a hover highlight survives it.
    void RefreshHover();

    CPFL_CldFrm* m_frame = nullptr;
    CView* m_signalsView = nullptr;
    CView* m_pageView = nullptr;
    void* m_pReserved1 = nullptr;
    void* m_pReserved2 = nullptr;
    BOOL m_initialised = FALSE;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
};
