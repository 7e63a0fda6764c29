#pragma once
// The horizontal axis all series of a chart share: the window of visible
// points over the point total, and the X labels with their sizes and
// places. Point numbers are not kept as texts: a window of 720 000 points
// would make as many strings for the hundred or so labels that fit under
// the plot. The window and one measure per number length give each label's
// text and size; only the labels a layout places are written out.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphSeriesSource;

class CMGraphXAxis {
public:
    CMGraphXAxis() = default;
    virtual ~CMGraphXAxis() = default;

    void Attach(CGraphLayoutParams* pLayout) { m_pLayout = pLayout; }

    // --- The window -----------------------------------------------------------------
    void ScrollToEnd();
    int SetFirstVisible(int nFirst);
    // Stores the total; following moves the window to the newest point and
    // labels it. Ends with the vertical pass.
    void SetPointTotal(int nTotal, bool bFollow);
    // The total from the series, the labels of its window built anew.
    void SetPointTotalFromSeries(bool bFollow);
    void SetPointTotalForSessions(bool bFollow);
    // The window over every zone of a zone list.
    void ShowAll(int nCount);
    void Reset();
    int GetVisiblePointCount() const { return m_nVisibleCount; }
    int GetFirstVisiblePoint() const { return m_nFirstVisible; }

    // --- Labels ---------------------------------------------------------------------
    void BuildIndexLabels();
    void BuildZoneLabels(const CMGraphSeriesSource& series);
    // The start date of each visible point's session.
    void BuildSessionLabels();
    // A label per series: the person, or the module's caption.
    void BuildSeriesLabels();
    // A label per series in its colour: "caption [unit];".
    void BuildLegendLabels();
    // Every label of the axis, point numbers included.
    int GetLabelCount() const;
    CString GetLabelText(int nLabel) const;
    Gdiplus::SizeF GetLabelSize(int nLabel) const;
    float GetLabelHeight() const;
    int GetLabelStep(float fAvailable);
    int GetZoneLabelStep(float fAvailable);
    void LayoutIndexLabels();
    void LayoutZoneLabels();
    // One label per series, each centred on its category.
    void LayoutCategoryLabels();
    // The labels on the boundaries of a rectangle pitch apart.
    void LayoutLabelsInRect(const Gdiplus::RectF& rect, float fPitch);
    void DrawLabels(Gdiplus::Graphics* g, const Gdiplus::StringFormat* pFormat) const;
    void DrawZoneLabels(Gdiplus::Graphics* g) const;
    void DrawCategoryLabels(Gdiplus::Graphics* g) const;
    void DrawDetailLabels(Gdiplus::Graphics* g) const;
    void DrawLegendLabels(Gdiplus::Graphics* g) const;
    int HitLabel(const POINT& point) const;

    CGraphLayoutParams* m_pLayout = nullptr;
    bool m_bShowAll = true;
    int m_nPointTotal = 0;
    int m_nLastLabelled = -1;
    int m_nFirstVisible = -1;
    int m_nLastVisible = -1;
    int m_nConfiguredVisible = 0;
    int m_nVisibleCount = -1;
    int m_nPointsInWindow = -1;
    int m_nLabelStep = -1;
    // The labels as texts; empty while the labels are the window's point numbers.
    std::vector<CString> m_labels;
    std::vector<Gdiplus::SizeF> m_labelSizes;
    bool m_bIndexLabels = false;
    // The point label 0 numbers, and how many numbers follow it.
    int m_nIndexFirst = 0;
    int m_nIndexCount = 0;
    // The size of a point number by its count of digits.
    std::vector<Gdiplus::SizeF> m_indexSizes;
    float m_fWidestLabel = -1.0f;
    float m_fFirstLabelHeight = -1.0f;
    int m_nHoveredLabel = -1;
    int m_nStepInUse = 0;
    int m_nLabelsLaidOut = 0;
    Gdiplus::RectF m_rcStrip;
    RECT m_rcStripHit{0, 0, 0, 0};
    std::vector<Gdiplus::RectF> m_labelRects;
    std::vector<RECT> m_labelHits;
    // The hovered label's place: its full width from the same left edge.
    std::vector<Gdiplus::RectF> m_enlargedRects;
    struct LabelColours {
        std::shared_ptr<Gdiplus::SolidBrush> pFill;
        Gdiplus::ARGB text = 0xFF000000;
    };
    std::vector<LabelColours> m_labelColours;
    // The label font size the point numbers were measured in.
    float m_fIndexFontSize = -1.0f;

private:
    // The strip under the plot (the first label's height when negative);
    // false when nothing can be laid out.
    bool StartLayout(float fHeight);
    void MeasureLabels(size_t nFrom, const Gdiplus::StringFormat* pFormat);
    // Labels of another kind than point numbers follow.
    void ClearLabels();
    void MeasureIndexLabels();
    // The labels held are the point numbers of the window.
    bool HasIndexLabelsOfWindow() const;
    void BuildFromSeriesTotal(bool bFollow, bool bSessions);
    void DrawEach(Gdiplus::Graphics* g, const Gdiplus::Font& font, const Gdiplus::StringFormat* pFormat,
                  const Gdiplus::Brush* pMain, const Gdiplus::Brush* pShadow, float fShadow) const;
    void MeasureZoneLabels();
    void UpdateWidest();
};
