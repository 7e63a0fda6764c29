#pragma once
// The numbered scale of the gauge: how many labels and minor ticks a value
// range gets, the label texts, and where ticks and labels lie on the dial.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

class CGaugeLayoutParams;

struct GaugeTick {
    Gdiplus::PointF outer;
    Gdiplus::PointF inner;
};

struct GaugeLabel {
    double dValue = 0.0;
    CString strText;
    // Unplaced (bHasBox false) when nothing is measured for it.
    Gdiplus::RectF box;
    BOOL bHasBox = FALSE;
    GaugeTick major;
    // The minor ticks up to the next label; none after the last.
    std::vector<GaugeTick> minor;
};

class CGaugeScale {
public:
    // The labels of the range. A full circle gets ten minor divisions
    // where a partial one gets five.
    void Build(double dMin, double dMax, BOOL bFullCircle);
    // Ticks and label boxes on the layout's tick circle.
    void Layout(const CGaugeLayoutParams& layout);
    void Draw(Gdiplus::Graphics* pGraphics, const CGaugeLayoutParams& layout) const;

    // So that factor x range lies in [6, 60); 1 for a range of 0 or less
    // (or one that is not finite).
    static double DecadeFactor(double dRange);
    // To five decimals: halves away from zero for positive values, negative
    // values cut toward zero.
    static double RoundToFiveDecimals(double dValue);
    // 0 to 3: the decimals the value needs.
    static int DecimalsOf(double dValue);

    const std::vector<GaugeLabel>& GetLabels() const { return m_labels; }
    int GetLabelCount() const { return static_cast<int>(m_labels.size()); }
    int GetIntervalCount() const { return GetLabelCount() > 0 ? GetLabelCount() - 1 : 0; }
    int GetMinorDivisions() const { return m_nMinorDivisions; }
    int GetMinorTicks() const { return m_nMinorDivisions - 1; }
    int GetDecimals() const { return m_nDecimals; }
    const CString& GetRangeText() const { return m_strRangeText; }
    BOOL IsFullCircle() const { return m_bFullCircle; }

private:
    std::vector<GaugeLabel> m_labels;
    int m_nMinorDivisions = 5;
    int m_nDecimals = 0;
    CString m_strRangeText;
    BOOL m_bFullCircle = FALSE;
};
