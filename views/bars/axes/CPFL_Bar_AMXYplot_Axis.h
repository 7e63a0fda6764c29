#pragma once
// What the two scales of the parameter XY-plot page share: one module each
// (the X bar the plot's X module, the left Y bar its Y module), shown only
// while the page's plot has both modules in the file; a strip of the
// module's training zones whose strip under the mouse marks its value band
// in a recalled page; and the module under the mouse for the properties
// pane. They read the page's layout on every paint.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <memory>
#include <vector>

class CMOAnalyseModule;
class CPFL_View_AMXYplot;

class CPFL_Bar_AMXYplot_Axis : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMXYplot_Axis)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG PlotPage = 16;

    ~CPFL_Bar_AMXYplot_Axis() override;

    // The page's offsets, the button face, then labels, zones and ticks
    // while the page has a plot.
    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    virtual void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) = 0;
    virtual void DrawZones(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) = 0;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    void ResetContent() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnBarMouseMove(UINT nFlags, CPoint point) override;

    CPFL_View_AMXYplot* GetPlotPage() const;
    // The module this bar scales; null without a plot or when the file lacks it.
    virtual CMOAnalyseModule* GetAxisModule() const = 0;
    // The zone strips of the last paint; null when the module had none.
    const std::vector<CRect>* GetZoneRects() const { return m_ZoneRects.get(); }
    // The labels of the last paint, in the order written.
    const std::vector<CString>& GetWrittenLabels() const { return m_writtenLabels; }

    std::unique_ptr<std::vector<CRect>> m_ZoneRects;
    int m_nHotZone = -1;
    int m_nHotFrom = -1;
    int m_nHotTo = -1;
    CMOAnalyseModule* m_pHoverModule = nullptr;

protected:
    // nDirection: the band the page marks, 1 vertical (X), 0 horizontal (Y).
    CPFL_Bar_AMXYplot_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize, BOOL bRecall,
                           int nDirection);
    // Sets the offsets or the reserve of the paint.
    virtual void MeasureOffsets(BOOL bPrinting) = 0;
    CWnd* GetCursorPage() const override;
    CCrossCursor* GetPageCrossCursor() const override;
    void ClearHot();
    // The page's mark of the hot zone, drawn or taken away: the strip's
    // extent carried over into the page's client coordinates.
    void ToggleHotBand();
    // The module's range and step a tenth of it; FALSE for an empty range.
    BOOL GetRange(const CMOAnalyseModule* pModule, double& dMinimum, double& dMaximum) const;
    // Writes label text at a position unless it lies within nGap of the last one.
    void WriteLabel(CDC* pDC, int nPosition, int x, int y, const CString& text, int nGap, int& nLast);

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    BOOL m_bRecall;
    int m_nDirection;
    std::vector<CString> m_writtenLabels;
};
