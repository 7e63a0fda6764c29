#pragma once
// What the three scale bars of the XY-plot page share: they read the
// page's sub-plot layout and its scale mode at every paint, belong on the
// page while it shows a 2-D definition, and a press on them may take the
// page's cross cursor.

#include "views/bars/axes/CPFL_Bar_Axis.h"

class CPFL_View_XYplot;

class CPFL_Bar_XYplot_Axis : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_Axis)
public:
    // The frame and its XY-plot page.
    void BindView(CMorvexCldFrm* pFrame) override;
    // Page 64 (or any) while the page shows a 2-D definition.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    CPFL_View_XYplot* GetXYplotPage() const;

    // The gap between two columns or rows of sub-plots, set at every paint.
    int m_nGap = 6;

protected:
    CPFL_Bar_XYplot_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize);
    CWnd* GetCursorPage() const override;
    CCrossCursor* GetPageCrossCursor() const override;
    // Labels in the shared font, transparent, in black; the caller's
    // alignment.
    void DrawLabel(CDC* pDC, int x, int y, UINT nAlign, const CString& text);
};
