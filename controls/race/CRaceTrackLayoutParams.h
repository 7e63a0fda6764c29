#pragma once
// The geometry of the race track: frame and inner panel, the track band
// with its lines, start line and checkered finish area, the ruler above
// it, the rows the racers ride in and the parking slots at the start, the
// split marks, each racer's image, highlight and label, and the scaled
// hit-test mask. Fonts, pens and brushes are made here once per style and
// per fit; painting only uses them.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "controls/race/CMRaceFont.h"
#include "controls/race/CMRaceSplitMark.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;
class CMRaceRuler;
class CMRaceTrackArray;
class CMRaceTrackItem;

// The style's lengths, in design pixels or at the fit scale.
struct RaceTrackMetrics {
    float fCornerRadius = 4.0f;
    float fBorderWidth = 1.0f;
    float fMarginX = 4.0f;
    float fMarginY = 4.0f;
    float fPanelRadius = 4.0f;
    float fPanelBorder = 1.0f;
    float fBandLineWidth = 2.0f;
    float fCentreLineWidth = 2.0f;
    float fStartOffset = 4.0f;
    float fMinStartOffset = 16.0f;
    float fStartLineWidth = 2.0f;
    float fFinishMargin = 4.0f;
    float fFinishWidth = 12.0f;
    float fImageWidth = 32.0f;
    float fImageHeight = 20.0f;
    float fRowHeight = 16.0f;
    float fHighlightX = 3.0f;
    float fHighlightY = 2.0f;
    float fHighlightRadius = 3.0f;
    float fHighlightBorder = 1.0f;
    float fLabelGap = 4.0f;
    float fLabelRadius = 3.0f;
    float fLabelBorder = 1.0f;
    float fLabelPadX = 4.0f;
    float fLabelPadY = 2.0f;
    float fLabelShadow = 0.0f;
    float fRulerMargin = 3.0f;
    float fRulerPenWidth = 1.0f;
    float fTickLength = 4.0f;
    float fRulerShadow = 0.0f;
    float fSplitPenWidth = 2.0f;
    float fSplitLabelGap = 6.0f;
    float fSplitLabelPadding = 2.0f;
    float fSplitLabelRadius = 3.0f;
    float fSplitLabelBorder = 1.0f;
    float fSplitLabelShadow = 0.0f;
};

struct RaceTrackColors {
    Gdiplus::ARGB bandLine = 0xFFA9B3C1;
    Gdiplus::ARGB centreLine = 0xFFFFFFFF;
    Gdiplus::ARGB startLine = 0xFF3A9A5B;
    Gdiplus::ARGB finish = 0xFF1F2933;
    Gdiplus::ARGB label = 0xFF1F2933;
    Gdiplus::ARGB labelShadow = 0x80FFFFFF;
    Gdiplus::ARGB ruler = 0xFF5B6775;
    Gdiplus::ARGB grid = 0xFFC3CAD4;
    Gdiplus::ARGB rulerText = 0xFF5B6775;
    Gdiplus::ARGB rulerShadow = 0x80FFFFFF;
    Gdiplus::ARGB split = 0xFFD9822B;
    Gdiplus::ARGB splitText = 0xFF1F2933;
    Gdiplus::ARGB splitShadow = 0x80FFFFFF;
};

using RaceTrackFont = CMRaceFont;

class CRaceTrackLayoutParams : public CParams {
public:
    CRaceTrackLayoutParams();
    ~CRaceTrackLayoutParams() override;

    // The control's items and ruler (not owned).
    void Bind(CMRaceTrackArray* pItems, CMRaceRuler* pRuler);
    // Takes the measuring graphics (owned) and the style's values, at the
    // style's design size until the next fit. A style that lacks a value
    // keeps the built-in one.
    void ApplyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // ScaleToFit.
    void Recalculate() override;
    // Fonts, lengths, pens, whole and inner rectangles, the mask; then
    // Layout.
    void ScaleToFit();
    // Band, ruler, split marks, rows, parking, markers and labels; only
    // frame and panel when the control is too small.
    void Layout();
    // The tick labels measured with the ruler font.
    void BuildRulerLabels();
    void BuildRows();
    void PlaceParkedMarkers();
    void UpdateMarkerPositions();
    void PlaceLabels(bool bMeasure);
    void BuildSplitMarks();
    void RebuildMarkerMask();
    // The position in the drawing order of the front-most racer whose mask
    // covers the point (client coordinates); -1 none.
    int HitTestMarker(POINT point) const;
    // The split mark with its own label whose hit rectangle holds the
    // point; -1 none.
    int HitTestSplitMark(POINT point) const;
    // The host's client rectangle in the control's coordinates: labels
    // stay within it.
    void SetHostRect(const RECT& rect) { m_host = rect; m_bHostKnown = true; }

    // The model's distance in whole metres (0 without a model).
    int GetRaceDistance() const;
    // The image x of a racer at that distance.
    float DistanceToX(double dDistance) const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMRaceTrackArray* m_pItems = nullptr;
    CMRaceRuler* m_pRuler = nullptr;
    BOOL m_bScaleFonts = TRUE;
    RaceTrackMetrics m_design;
    RaceTrackMetrics m_metrics;
    RaceTrackColors m_colors;
    CColorGradient m_frameGradient;
    CColorGradient m_frameBorderGradient;
    CColorGradient m_panelGradient;
    CColorGradient m_panelBorderGradient;
    CColorGradient m_bandGradient;
    CColorGradient m_hoverGradient;
    CColorGradient m_hoverBorderGradient;
    CColorGradient m_pressedGradient;
    CColorGradient m_pressedBorderGradient;
    CColorGradient m_labelGradient;
    CColorGradient m_labelBorderGradient;
    CColorGradient m_splitLabelGradient;
    CColorGradient m_splitLabelBorderGradient;
    RaceTrackFont m_labelFont;
    RaceTrackFont m_rulerFont;
    RaceTrackFont m_splitFont;
    std::unique_ptr<Gdiplus::SolidBrush> m_pLabelBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pLabelShadowBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pRulerBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pRulerShadowBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pSplitBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pSplitShadowBrush;
    std::unique_ptr<Gdiplus::Pen> m_pBandPen;
    std::unique_ptr<Gdiplus::Pen> m_pCentrePen;
    std::unique_ptr<Gdiplus::Pen> m_pStartPen;
    std::unique_ptr<Gdiplus::Pen> m_pRulerPen;
    std::unique_ptr<Gdiplus::Pen> m_pGridPen;
    std::unique_ptr<Gdiplus::Pen> m_pSplitPen;
    std::unique_ptr<Gdiplus::StringFormat> m_pCentredFormat;
    std::unique_ptr<Gdiplus::StringFormat> m_pFarFormat;
    // The mask as loaded, and scaled to the image size.
    std::unique_ptr<Gdiplus::Bitmap> m_pMask;
    std::unique_ptr<Gdiplus::Bitmap> m_pScaledMask;
    int m_nMaskWidth = 0;
    int m_nMaskHeight = 0;
    float m_fLabelExtraWidth = 0.0f;
    float m_fLabelExtraHeight = 0.0f;

    Gdiplus::RectF m_whole;
    Gdiplus::RectF m_inner;
    Gdiplus::RectF m_band;
    // The band's inner edges: the top and bottom band lines.
    float m_fBandTop = 0.0f;
    float m_fTopLine = 0.0f;
    float m_fBottomLine = 0.0f;
    float m_fStartX = 0.0f;
    Gdiplus::RectF m_finish;
    Gdiplus::PointF m_rulerOrigin;
    Gdiplus::PointF m_centreStart;
    Gdiplus::PointF m_centreEnd;
    RECT m_host{0, 0, 0, 0};
    bool m_bHostKnown = false;
    float m_fTrackStart = 0.0f;
    float m_fTrackLength = 0.0f;
    // Image tops of the rows, the bottom row first.
    std::vector<float> m_rows;
    struct ParkingSlot {
        float fTop = 0.0f;
        int nRow = -1;
    };
    std::vector<ParkingSlot> m_slots;
    std::vector<CMRaceTrackItem*> m_moving;
    std::vector<CMRaceTrackItem*> m_parked;
    std::vector<CMRaceSplitMark> m_splitMarks;
    int m_nHoveredSplit = -1;
    bool m_bLargeEnough = false;

private:
    void ApplyPenWidths();
};
