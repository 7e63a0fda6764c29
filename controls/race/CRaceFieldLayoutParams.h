#pragma once
// The geometry of the race field: its style scaled to the control and to
// the lanes that fit, the header column, the lane area, the shared ruler
// band, the scroll-bar areas, each visible lane's parts, where a racer's
// distance puts its image, where its label goes, the follow and scroll
// offsets and the hit tests.
//
// Everything is laid out in race coordinates: x along the race and y
// across the lanes. In horizontal orientation these are the control's own
// coordinates; in vertical orientation x and y are exchanged when drawn
// (Screen) and when the mouse is tested (Race).

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "controls/race/CMRaceFont.h"
#include "controls/race/CMRaceSplitMark.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;
class CMRaceFieldArray;
class CMRaceFieldItem;
class CMRaceRuler;
class CMorvexScrollbar;

// The style's lengths, in design pixels or scaled.
struct RaceFieldMetrics {
    float fFrameRadius = 4.0f;
    float fFrameBorder = 1.0f;
    float fPadX = 4.0f;
    float fPadY = 4.0f;
    float fBarThickness = 14.0f;
    float fLaneHeight = 40.0f;
    float fLaneMaxHeight = 64.0f;
    float fLaneGap = 4.0f;
    float fLaneRadius = 4.0f;
    float fLaneBorder = 1.0f;
    float fLanePadX = 4.0f;
    float fLanePadY = 4.0f;
    float fGap = 6.0f;
    float fNumberRadius = 3.0f;
    float fNumberBorder = 1.0f;
    float fNumberShadow = 0.0f;
    float fNameRadius = 3.0f;
    float fNameBorder = 1.0f;
    float fNameShadow = 0.0f;
    float fImageWidth = 32.0f;
    float fImageHeight = 24.0f;
    float fImageOffset = 7.0f;
    float fLabelGap = 4.0f;
    float fLabelRadius = 3.0f;
    float fLabelBorder = 1.0f;
    float fLabelPad = 2.0f;
    float fLabelShadow = 0.0f;
    float fArrowWidth = 6.0f;
    float fArrowHeight = 10.0f;
    float fArrowGap = 1.0f;
    float fTrackRadius = 3.0f;
    float fTrackBorder = 1.0f;
    float fRulerMarginX = 16.0f;
    float fRulerMarginY = 4.0f;
    float fRulerPenWidth = 1.0f;
    float fTickLength = 4.0f;
    float fRulerShadow = 0.0f;
    float fGridInset = 2.0f;
    float fGridPenWidth = 1.0f;
    float fSplitPenWidth = 2.0f;
    float fSplitLabelGap = 6.0f;
    float fSplitLabelPad = 2.0f;
    float fSplitLabelRadius = 3.0f;
    float fSplitLabelBorder = 1.0f;
    float fSplitLabelShadow = 0.0f;
};

using RaceFieldFont = CMRaceFont;

class CRaceFieldLayoutParams : public CParams {
public:
    CRaceFieldLayoutParams();
    ~CRaceFieldLayoutParams() override;

    void Bind(CMRaceFieldArray* pItems, CMRaceRuler* pRuler);
    // Takes the measuring graphics (owned; null: an off-screen one) and the
    // style's values at its design size. A missing value keeps the
    // built-in one.
    void ApplyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // ScaleToFit.
    void Recalculate() override;
    // Fonts and lengths at the fit scale, pitch, whole and inner areas.
    void ScaleToFit();
    void ReserveRulerBand();
    void ComputeAreas();
    void ComputeVisibleLanes();
    void FitLanes();
    void Layout(bool bFull, bool bKeepEnd);
    void PlaceRulerBand();
    void UpdateMarkerPositions();
    void PlaceLabels(bool bMeasure);
    // Split marks of the model's splits short of the finish; a split on a
    // tick takes the tick's grid line and has no label of its own.
    void BuildSplitMarks();
    void PlaceSplitMarks();
    // Scale, measure, ruler band, areas, full layout, ruler band,
    // positions, labels and split marks.
    void Relayout(bool bKeepEnd);

    // The wanted offset along replaces the current one; TRUE when changed.
    bool ComputeFollowScroll(const CMRaceFieldItem* pItem, bool bLeader);
    bool SetScrollX(float fOffset);
    bool SetScrollY(float fOffset);
    // Along the race and across the lanes, whatever the orientation.
    bool SetScrollAlong(float fOffset);
    bool SetScrollAcross(float fOffset);
    bool ScrollToLane(int nIndex);
    // Client coordinates; -1 none.
    int HitTestLane(POINT point) const;
    int HitTestSplitMark(POINT point, const CMRaceFieldItem& item) const;

    bool IsVertical() const { return m_nOrientation == 2; }
    // Race coordinates to the control's drawing and back.
    Gdiplus::RectF Screen(const Gdiplus::RectF& rect) const;
    Gdiplus::PointF Screen(const Gdiplus::PointF& point) const;
    Gdiplus::PointF Race(float x, float y) const;
    // The content's length along the race for the current track length.
    float GetContentLength() const;
    float GetLastScrollAlong() const;
    // Whole lanes of the current pitch in the lane area.
    int GetFittingLanes() const;
    // Measures with the graphics the layout holds.
    Gdiplus::SizeF MeasureText(const CString& text, const Gdiplus::Font& font) const;
    Gdiplus::Graphics* Measure() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMRaceFieldArray* m_pItems = nullptr;
    CMRaceRuler* m_pRuler = nullptr;
    // The two bars the control owns (not owned here).
    CMorvexScrollbar* m_pAlongBar = nullptr;
    CMorvexScrollbar* m_pAcrossBar = nullptr;
    BOOL m_bScaleFonts = TRUE;
    int m_nOrientation = 1;
    int m_nNumberAlign = 2;
    int m_nNameAlign = 2;
    int m_nLabelAlign = 2;
    bool m_bNamesInTrack = false;
    bool m_bRulerInLanes = false;
    int m_nRulerSide = 1;
    RaceFieldMetrics m_design;
    // At the fit scale, and at the fit scale times the lane factor.
    RaceFieldMetrics m_scaled;
    RaceFieldMetrics m_metrics;
    Gdiplus::ARGB m_numberColor = 0xFF1F2933;
    Gdiplus::ARGB m_numberShadowColor = 0x80FFFFFF;
    Gdiplus::ARGB m_nameColor = 0xFF2F6FB2;
    Gdiplus::ARGB m_nameShadowColor = 0x80FFFFFF;
    Gdiplus::ARGB m_labelColor = 0xFF1F2933;
    Gdiplus::ARGB m_labelShadowColor = 0x80FFFFFF;
    Gdiplus::ARGB m_rulerColor = 0xFF5B6775;
    Gdiplus::ARGB m_rulerTextColor = 0xFF5B6775;
    Gdiplus::ARGB m_rulerShadowColor = 0x80FFFFFF;
    Gdiplus::ARGB m_gridColor = 0xFFC3CAD4;
    Gdiplus::ARGB m_splitColor = 0xFFD9822B;
    Gdiplus::ARGB m_splitTextColor = 0xFF1F2933;
    Gdiplus::ARGB m_splitShadowColor = 0x80FFFFFF;
    Gdiplus::ARGB m_finishedBackground = 0xFFD6E4F5;
    CColorGradient m_frameGradient, m_frameBorderGradient;
    CColorGradient m_laneGradient, m_laneBorderGradient;
    CColorGradient m_numberGradient, m_numberBorderGradient;
    CColorGradient m_nameGradient, m_nameBorderGradient;
    CColorGradient m_labelGradient, m_labelBorderGradient;
    CColorGradient m_trackGradient, m_trackBorderGradient;
    CColorGradient m_splitGradient, m_splitBorderGradient;
    RaceFieldFont m_numberFont, m_nameFont, m_labelFont, m_rulerFont, m_splitFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pNearFormat, m_pCentredFormat, m_pFarFormat;
    std::unique_ptr<Gdiplus::StringFormat> m_pNearVertical, m_pCentredVertical, m_pFarVertical;
    std::unique_ptr<Gdiplus::Pen> m_pRulerPen, m_pGridPen, m_pSplitPen;

    Gdiplus::RectF m_whole;
    Gdiplus::RectF m_inner;
    Gdiplus::RectF m_header;
    Gdiplus::RectF m_lanes;
    Gdiplus::RectF m_rulerBand;
    float m_fRulerBandTop = 0.0f;
    // Along bar across the lanes' far side, across bar at the race's end.
    Gdiplus::RectF m_alongBar, m_acrossBar, m_corner;
    // Where the bars are placed from: the lane area before they took room.
    Gdiplus::RectF m_barArea;
    bool m_bAlongBarShown = false;
    bool m_bAcrossBarShown = false;
    float m_fScrollAlong = 0.0f;
    float m_fScrollAcross = 0.0f;
    int m_nZoomState = 1;
    float m_fZoom = 1.0f;
    int m_nTrackLength = 0;
    int m_nFirstTrackStart = 0;
    int m_nFirstTrackLength = 0;
    float m_fLeaderAnchor = 0.0f;
    float m_fRacerAnchor = 0.0f;
    int m_nPitch = 40;
    float m_fLaneFactor = 1.0f;
    int m_nFirstLane = -1;
    int m_nLastLane = -2;
    int m_nVisibleCount = 0;
    bool m_bHasLanes = false;
    Gdiplus::PointF m_rulerOrigin;
    std::vector<CMRaceSplitMark> m_splitMarks;

private:
    // The offset taken and the view laid out anew; TRUE when it changed.
    bool ScrollTo(float& fScroll, float fOffset);
    void ApplyLengths(float fFactor);
    float AlongPad() const;
    float AcrossPad() const;
    float RulerMarginAlong() const;
    float RulerMarginAcross() const;
    float BaseTrackLength() const;
    float AlignAcross(int nAlign, const Gdiplus::RectF& track, float fHeight) const;
    void LayoutLane(CMRaceFieldItem& item, int k, float fShownLength);

    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureBitmap;
    std::unique_ptr<Gdiplus::Graphics> m_pOffscreen;
};
