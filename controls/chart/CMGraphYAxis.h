#pragma once
// The vertical axis of one chart: the value range and its scale mode, the
// Y labels, the unit label under the axis, and the strip it takes at the
// left of the plot. The zone chart's axis counts shares in percent.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphSeriesSource;

class CMGraphYAxis {
public:
    enum : int { kZoneRange = 1, kZeroToMax = 2, kMinToMax = 3 };

    CMGraphYAxis();
    virtual ~CMGraphYAxis();

    virtual void ExtendRange(int nNewValues, bool bRescale);
    virtual void ResetRange();
    virtual double GetScaleMin() const;
    virtual double GetScaleMax() const;
    virtual double GetScaleStep() const;
    virtual void SetChartKind(int nKind) { m_nChartKind = nKind; }
    virtual int GetChartKind() const;
    virtual void MeasureUnitLabel();
    virtual void Draw(Gdiplus::Graphics* g) const;

    void Attach(CMGraphSeriesSource* pSeries, CGraphLayoutParams* pLayout);
    void RebuildLabels();
    // Shares in percent with one decimal (the multi-zone charts).
    void RebuildPercentLabels();
    void LayoutStrip();
    void PlaceUnitLabel();
    void LayoutLabels();
    void DrawGridLines(Gdiplus::Graphics* g) const;
    void ClearLabels();
    // The scale-mode command: a new mode, the manual range dropped.
    void SetUserScaleMode(int nMode);
    void SetManualRange(double dMin, double dMax);

    // Labels for a height H with labels h high.
    static int CountLabels(float H, float h);

    CMGraphSeriesSource* m_pSeries = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    int m_nScaleMode = kZoneRange;
    int m_nUserScaleMode = 0;
    double m_dDataMin = 0.0, m_dDataMax = 0.0;
    double m_dManualMin = 0.0, m_dManualMax = 0.0;
    CString m_strUnit;
    bool m_bHighlighted = false;
    int m_nLabelCount = 0;
    float m_fWidestLabel = -1.0f;
    std::vector<CString> m_labels;
    std::vector<Gdiplus::SizeF> m_labelSizes;
    std::unique_ptr<Gdiplus::StringFormat> m_pLabelFormat;
    Gdiplus::RectF m_rcUnit;
    RECT m_rcUnitHit{0, 0, 0, 0};
    Gdiplus::RectF m_rcStrip;
    RECT m_rcStripHit{0, 0, 0, 0};
    std::vector<Gdiplus::RectF> m_labelRects;
    std::vector<float> m_gridLines;
    bool m_bVisible = false;
    std::unique_ptr<Gdiplus::SolidBrush> m_pUnitFill;
    Gdiplus::ARGB m_unitTextColor = 0xFF000000;

protected:
    // The format of every label; the sample measures a label's height.
    void BuildLabels(const CString& format, const CString& sample);
    void MeasureUnitText();
    // Labels, unit label (in a coloured box when asked) and the frame.
    // With bDimmable a hot axis or hovered legend entry elsewhere dims the
    // unit label.
    void DrawAxis(Gdiplus::Graphics* g, bool bColouredUnit, bool bDimmable = true) const;
    void DrawLabelsAndUnit(Gdiplus::Graphics* g, bool bColouredUnit, bool bDimmable) const;

private:
    int m_nChartKind = 0;
};

// The zone chart's axis: 0 to the largest zone share in percent.
class CMGraphZonesYAxis : public CMGraphYAxis {
public:
    void ExtendRange(int nNewValues, bool bRescale) override;
    void ResetRange() override;
    double GetScaleMin() const override;
    double GetScaleMax() const override;
    double GetScaleStep() const override { return 20.0; }
    void MeasureUnitLabel() override;
    void Draw(Gdiplus::Graphics* g) const override;

    // Set by the zone chart after counting.
    double m_dLargestShare = 0.0;
};

// The multi-zone chart's axis: shares from 0 to 100 percent.
class CMGraphMultiZonesYAxis : public CMGraphYAxis {
public:
    void ExtendRange(int, bool) override {}
    void ResetRange() override;
    double GetScaleMin() const override { return 0.0; }
    double GetScaleMax() const override { return 100.0; }
    void MeasureUnitLabel() override;
    void Draw(Gdiplus::Graphics* g) const override;
};

// The multi-person chart's axis: the range over every series' module.
class CMGraphMultiPersonYAxis : public CMGraphYAxis {
public:
    void ResetRange() override;
    int GetChartKind() const override;
    void MeasureUnitLabel() override;
    void Draw(Gdiplus::Graphics* g) const override;
};
