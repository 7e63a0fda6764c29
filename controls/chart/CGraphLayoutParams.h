#pragma once
// The geometry of the chart: the style's lengths at the fitted size, its
// fonts, brushes, pens and string formats, the frame, legend and chart
// area, and the plot passes that lay the axes and the plot out inside the
// chart area. Rectangles are in the control's own coordinates except the
// scroll-bar and plot hit rectangles, which are in the window's.

#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>

class CMOMVX_ControlStyle;
class CColorGradient;
class CMGraphHost;
class CMGraphTitle;

// The style's switches the drawing reads, taken once per style.
struct GraphStyleSwitches {
    int nScaleWithSize = 1;
    int nLegendAlignment = 1;
    int nLegendPosition = 1;
    int nColoredLabels = 0;
    int nDefaultChartKind = 1;
    int nVisiblePointCount = 60;
    int nDefaultScaleMode = 1;
    int nMarkersShown = 1;
    int nHoverFramesShown = 1;
    int nTooltipsShown = 1;
    int nDropLinesShown = 0;
    int nXLabelsShown = 1;
    int nGridLinesShown = 1;
    int nYAxesShown = 1;
    int nYLabelAlignment = 3;
    int nZoneBarShown = 1;
    int nZoneBarGradientType = 1;
    int nZoneBackgroundShown = 0;
    int nZoneBackgroundDirection = 1;
    int nZoneFrameShown = 0;
    int nZoneColoredBars = 0;
    int nZoneColoredMarkers = 0;
    int nZoneColoredDropLines = 0;
    int nScrollbarPosition = 2;
    float fZoneBarDarkFactor = 0.3f;
    float fZoneBarLightFactor = 0.15f;
    float fZoneBarFactor1 = 1.0f;
    float fZoneBarFactor2 = 1.0f;
    float fZoneBarFactor3 = 1.0f;
    float fDarkColorFactor = 0.25f;
    Gdiplus::ARGB outlineColor = 0xFFFFFFFF;
    Gdiplus::ARGB zoneBarFrameColor = 0xFFA9B3C1;
};

class CGraphLayoutParams : public CParams {
public:
    CGraphLayoutParams();
    ~CGraphLayoutParams() override;

    // Links, fonts, design size, unscaled lengths and colours. The host may
    // be null (the layout then has no series and no legend).
    void ApplyStyle(CMGraphHost* pHost, const CMOMVX_ControlStyle* pStyle, int nWidth, int nHeight,
                    Gdiplus::Graphics* pMeasure);
    void SetLegend(CMGraphTitle* pLegend) { m_pLegend = pLegend; }
    void MeasureFonts();
    void Recalculate() override;
    void PlaceTitle();
    bool PlacePlot();

    // The plot passes.
    void LayoutPlotVertical();
    void LayoutPlotHorizontal();
    void BuildBarPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect) const;
    void ClampToInnerRect(Gdiplus::RectF& box) const { ClampToRect(m_rcInner, box); }
    static void ClampToRect(const Gdiplus::RectF& area, Gdiplus::RectF& box);

    // A rectangle in window coordinates for hit tests: left and top
    // floored, right and bottom ceiled, after the fitted offsets.
    RECT ToHitRect(const Gdiplus::RectF& rect) const;
    static Gdiplus::RectF Inflate(const Gdiplus::RectF& rect, float d);

    // A tool-tip box around a text, centred over a slot and above a top
    // edge, kept inside the inner rectangle.
    Gdiplus::RectF PlaceTooltipBox(const Gdiplus::SizeF& text, float fSlotX, float fSlotWidth, float fTop) const;
    // Its framed panel and the text at the padding, clipped to the inner
    // rectangle.
    void DrawTooltipBox(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const CString& text,
                        const Gdiplus::SizeF& textSize, const Gdiplus::Brush* pText,
                        const Gdiplus::Brush* pShadow) const;

    // The bar gap fraction of a style's BarGap.
    static float BarGapFraction(float fBarGap);

    // Style values by name; the fallback when the record lacks it.
    int StyleInt(LPCSTR lpszName, int nFallback) const;
    float StyleFloat(LPCSTR lpszName, float fFallback) const;
    const CColorGradient* StyleGradient(LPCSTR lpszName) const;
    Gdiplus::ARGB StyleArgb(LPCSTR lpszName, Gdiplus::ARGB fallback) const;

    CMGraphHost* GetHost() const { return m_pHost; }
    CMGraphTitle* GetLegend() const { return m_pLegend; }
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    int GetThemeId() const;
    int GetSeriesCount() const;

    GraphStyleSwitches m_style;

    // Lengths at the fitted size.
    float m_fCornerRadius = 0, m_fBorderWidth = 0, m_fLegendShadowOffset = 0, m_fLegendGap = 0;
    float m_fMarginX = 0, m_fMarginY = 0, m_fPaddingX = 0, m_fPaddingY = 0, m_fFrameWidth = 0;
    float m_fLineWidth = 0, m_fMarkerSize = 0, m_fBarGapFraction = 0, m_fBarInset = 0, m_fBarCornerRadius = 0;
    float m_fCornerBoxWidth = 0, m_fCornerBoxHeight = 0, m_fHoverMargin = 0, m_fHoverPenWidth = 0;
    float m_fTooltipShadowOffset = 0, m_fTooltipOffsetX = 0, m_fTooltipOffsetY = 0, m_fTooltipPadding = 0;
    float m_fPopupPaddingX = 0, m_fPopupPaddingY = 0, m_fYAxisGap = 0, m_fDropLineWidth = 0;
    float m_fGridLineWidth = 0, m_fLabelGap = 0, m_fYAxisPadding = 0;
    float m_fZoneBarWidth = 0, m_fZoneBarSpacing = 0, m_fZoneBarFrameWidth = 0, m_fZoneBarGap = 0;
    float m_fGlossCornerRadius = 0, m_fGlossInset = 0;
    float m_fScrollbarInsetX = 0, m_fScrollbarInsetY = 0, m_fScrollbarHeightValue = 0;

    std::unique_ptr<Gdiplus::Font> m_pLegendFont, m_pXLabelFont, m_pYLabelFont, m_pTooltipFont, m_pZoneLabelFont;
    float m_fLegendFontSize = 11, m_fXLabelFontSize = 11, m_fYLabelFontSize = 11, m_fTooltipFontSize = 11,
          m_fZoneLabelFontSize = 11;

    bool m_bLegendShown = false;
    float m_fLegendHeight = 0;
    bool m_bCornerBoxShown = false;
    bool m_bMarkersShown = false;
    bool m_bPlotHasHeight = false;

    int m_nAreaLeft = 0, m_nAreaTop = 0, m_nAreaRight = 0, m_nAreaBottom = 0;
    Gdiplus::RectF m_rcBackground;
    Gdiplus::RectF m_rcInner;
    Gdiplus::RectF m_rcChartArea;
    // The plot passes: what the Y-axis strips leave, less the corner box,
    // less the paddings.
    Gdiplus::RectF m_rcWorking;
    Gdiplus::RectF m_rcPlotArea;
    Gdiplus::RectF m_rcPlot;
    float m_fPointPitch = 0;
    float m_fPlotBottom = 0;
    float m_fPlotAreaBottom = 0;
    Gdiplus::RectF m_rcMarker;
    Gdiplus::RectF m_rcInnerMarker;
    Gdiplus::RectF m_rcScrollbar;
    RECT m_rcScrollbarHit{0, 0, 0, 0};
    Gdiplus::RectF m_rcPlotHit;
    Gdiplus::RectF m_rcGloss;
    Gdiplus::GraphicsPath m_framePath;
    Gdiplus::GraphicsPath m_glossPath;

    std::unique_ptr<Gdiplus::SolidBrush> m_pMultiZoneBrush1, m_pMultiZoneBrush2, m_pLegendBrush, m_pLegendShadowBrush,
        m_pLegendHoverBrush1, m_pLegendHoverBrush2, m_pLegendDimBrush1, m_pLegendDimBrush2, m_pMarkerBrush,
        m_pInnerMarkerBrush, m_pZoneInnerMarkerBrush, m_pTooltipTextBrush, m_pTooltipShadowBrush, m_pZoneLabelBrush1,
        m_pZoneLabelBrush2, m_pYLabelBrush, m_pXLabelBrush;
    std::unique_ptr<Gdiplus::Pen> m_pLegendFramePen, m_pHaloPen, m_pLinePen, m_pDropLinePen, m_pZoneDropLinePen,
        m_pHoverPen, m_pAxisFramePen, m_pAxisFrameHotPen, m_pGridLinePen, m_pFramePen, m_pMultiZonePen;
    // Contrast pairs: the first for dark, the second for light backgrounds.
    Gdiplus::ARGB m_legendTextOnDark = 0xFFFFFFFF, m_legendTextOnLight = 0xFF000000;
    Gdiplus::ARGB m_textOnDark = 0xFFFFFFFF, m_textOnLight = 0xFF000000;
    Gdiplus::ARGB m_legendLabelOnDark = 0xFFFFFFFF, m_legendLabelOnLight = 0xFF000000;

    std::unique_ptr<Gdiplus::StringFormat> m_pCentred, m_pVertical, m_pCentredEllipsis;

    // The first of the contrast pair of a colour.
    static void ContrastPair(Gdiplus::ARGB color, Gdiplus::ARGB& first, Gdiplus::ARGB& second);

private:
    void MakeFonts(float fScale);
    void TakeLengths(float s, bool bSwitched);

    CMGraphHost* m_pHost = nullptr;
    CMGraphTitle* m_pLegend = nullptr;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CString m_legendFace, m_xFace, m_yFace, m_tooltipFace, m_zoneFace;
    INT m_nLegendStyle = 0, m_nXStyle = 0, m_nYStyle = 0, m_nTooltipStyle = 0, m_nZoneStyle = 0;
};
