#pragma once
// The gauge: one analysed value on a round dial, with a numbered scale over
// the value range, the training zones as coloured arcs, a main needle, two
// marker needles (by default the minimum and the maximum seen), a caption
// under the hub, a unit text over it and a small display of the exact value,
// as text or as seven-segment digits.
//
// A new value is walked to in equal steps by window timer 1; cleared values
// walk needle and markers back to the scale start by timer 2. Never both.
// The zone list (the data source) gives the range and the arcs; the zone
// that holds the needle can be highlighted.
//
// What a content provider feeds it: SetDataSource (zones, so the range),
// SetValueFormat, SetText and SetUnitText, SetValue (or SetDisplayValue for
// the display alone), the markers (Reset/Track/UpdateFromModule/SetValue/
// SetFraction of A and B), ClearValues, and the module count it last saw.
//
// Page Up and Page Down move the value by 100 only in the design preview:
// a live gauge shows what its module holds.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/digits/CDigitalNumber.h"
#include "controls/gauge/CGaugeLayoutParams.h"
#include "controls/gauge/CGaugeNeedle.h"
#include "controls/gauge/CGaugeScale.h"

#include <array>
#include <climits>
#include <memory>
#include <vector>

class CMOModule;
class CMOMVX_Zones;

// How a marker follows the values.
enum : int { GAUGE_MARKER_MINIMUM = 2, GAUGE_MARKER_MAXIMUM = 3 };

struct GaugeMarker {
    int nMode = 0;
    double dValue = 0.0;
    double dFraction = 0.0;
    double dTrackedMin = 0.0;
    double dTrackedMax = 0.0;
};

// A small cached picture laid at its place over the content; the key says
// what it was painted for.
struct GaugePatch {
    std::unique_ptr<Gdiplus::Bitmap> pBitmap;
    INT x = 0;
    INT y = 0;
    int nKey = 0;
};

class CMorvexGauge : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexGauge)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT_PTR kValueTimer = 1;
    static constexpr UINT_PTR kReturnTimer = 2;
    static constexpr double kPageStep = 100.0;
    static constexpr int kMarkerA = 0;
    static constexpr int kMarkerB = 1;

    CMorvexGauge();
    ~CMorvexGauge() override;

    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    // The glass over the needle goes with the background: both follow the layout.
    void DropBackgroundCache() override;
    // The dropped content is kept: the next one differs from it only where
    // the needle, the display or the pictures under them changed.
    void DropContentCache() override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    // The content painted over a copy of the background: the host lays one
    // picture where it laid two.
    BOOL DrawGroundAndContent(Gdiplus::Graphics* pGraphics) override;
    Gdiplus::Rect GetGroundCover(UINT nLayers) override;
    // The first bound module's last value, without animation, and the
    // markers from its minimum and maximum.
    void UpdatePresentation(int nFlag, BOOL bSample) override;
    // A zone list (anything else, or null, keeps the range and draws no
    // arcs): its range, or min..min + 100 when both ends are equal.
    void SetDataSource(CMorvexObj* pSource) override;

    // --- Values -------------------------------------------------------------------
    virtual void SetUnitText(const CString& text);
    // An OF_* code and its decimals for the display.
    virtual void SetValueFormat(int nFormatCode, int nDecimals);
    // The needle walks to the value clamped to the range; the display shows
    // it unclamped.
    virtual void SetValue(double dValue);
    virtual void SetDisplayValue(double dValue);
    // Needle and markers walk back to the start; then no zone is current.
    virtual void ClearValues();
    // Zone arcs, scale and needles laid out again for a new data set, and
    // both layers painted anew.
    void RelayoutDial();

    // --- Markers (A: kMarkerA, B: kMarkerB) ---------------------------------
    void ResetMarker(int nMarker);
    void TrackMarker(int nMarker, double dValue);
    void UpdateMarkerFromModule(int nMarker, const CMOModule* pModule);
    void SetMarkerValue(int nMarker, double dValue);
    void SetMarkerFraction(int nMarker, double dFraction);
    void ResetMarkerA() { ResetMarker(kMarkerA); }
    void ResetMarkerB() { ResetMarker(kMarkerB); }
    void TrackMarkerA(double dValue) { TrackMarker(kMarkerA, dValue); }
    void TrackMarkerB(double dValue) { TrackMarker(kMarkerB, dValue); }
    void UpdateMarkerAFromModule(const CMOModule* pModule) { UpdateMarkerFromModule(kMarkerA, pModule); }
    void UpdateMarkerBFromModule(const CMOModule* pModule) { UpdateMarkerFromModule(kMarkerB, pModule); }
    void SetMarkerAValue(double dValue) { SetMarkerValue(kMarkerA, dValue); }
    void SetMarkerBValue(double dValue) { SetMarkerValue(kMarkerB, dValue); }
    void SetMarkerAFraction(double dFraction) { SetMarkerFraction(kMarkerA, dFraction); }
    void SetMarkerBFraction(double dFraction) { SetMarkerFraction(kMarkerB, dFraction); }

    // --- What providers, tests and hosts read -------------------------------------
    double GetRangeMin() const { return m_dMin; }
    double GetRangeMax() const { return m_dMax; }
    double GetValue() const { return m_dValue; }
    double GetFraction() const { return m_dFraction; }
    double GetDisplayValue() const { return m_dDisplayValue; }
    const CString& GetValueText() const { return m_strValueText; }
    const CString& GetUnitText() const { return m_strUnit; }
    int GetValueFormatCode() const { return m_nFormatCode; }
    int GetValueDecimals() const { return m_nDecimals; }
    // -1 when no zone holds the needle.
    int GetCurrentZone() const { return m_nCurrentZone; }
    const GaugeMarker& GetMarker(int nMarker) const { return m_markers.at(static_cast<size_t>(nMarker)); }
    // 0 while no animation runs, else kValueTimer or kReturnTimer.
    UINT_PTR GetAnimationTimer() const { return m_nTimer; }
    double GetAnimationTarget() const { return m_dTarget; }
    double GetAnimationStep() const { return m_dStep; }
    // The module value count the provider saw last.
    int GetLastModuleCount() const { return m_nLastModuleCount; }
    void SetLastModuleCount(int nCount) { m_nLastModuleCount = nCount; }
    CMOMVX_Zones* GetZones() const { return m_layout.GetZones(); }
    CGaugeLayoutParams& GetLayoutParams() { return m_layout; }
    const CGaugeLayoutParams& GetLayoutParams() const { return m_layout; }
    const CGaugeScale& GetScale() const { return m_scale; }
    const CGaugeNeedle& GetNeedle() const { return m_needle; }
    const CGaugeNeedle& GetMarkerNeedle(int nMarker) const { return nMarker == kMarkerA ? m_markerA : m_markerB; }
    const CDigitalNumber& GetDigits() const { return m_digits; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    // What the content shows of the values: while it holds, a new value or
    // an animation step paints nothing again.
    struct ValueLook {
        double dNeedle;
        double dMarkerA;
        double dMarkerB;
        double dDisplay;
        int nZone;
        bool operator==(const ValueLook&) const = default;
    };
    ValueLook GetValueLook() const;
    void DropContentIfMoved(const ValueLook& before);
    // The style into the layout, fitted again where the gauge has a place.
    void AttachGaugeStyle();
    void ApplyNeedleStyles();
    void UpdateNeedleGeometry();
    void SetUpDigits();
    void SetFraction(double dFraction, BOOL bTrackMarkers);
    void UpdateCurrentZone();
    void AnimateToFraction(double dFraction);
    void AnimateToStart();
    void StartTimer(UINT_PTR nTimer);
    void StopTimer();
    void StepTowardsValue();
    void StepTowardsStart();
    void FormatDisplayValue();
    double FractionOf(double dValue) const;
    double ValueAt(double dFraction) const;
    double LargestFraction() const;
    void ResetMarkers();
    void DrawZoneArc(Gdiplus::Graphics* pGraphics, GaugeZoneArc& arc, BOOL bCurrent);
    void DrawValueDisplay(Gdiplus::Graphics* pGraphics);
    void DrawCaptionAndUnit(Gdiplus::Graphics* pGraphics, BOOL bOverCap);
    void RenderBackground();
    void RenderContent(BOOL bOnGround);
    // Cap, texts over it, glasses and zone tints: all that lies over the
    // needles (with the value display when it is centred).
    void PaintOverNeedle(Gdiplus::Graphics& g, BOOL bCentred);
    Gdiplus::RectF OverNeedleBounds() const;
    // The pictures that do not move with the needle, painted with the layout.
    void DropOverlays();
    // The zone arcs as the current zone tints them, painted again when it changed.
    void PaintZoneArcs();
    // All under the main needle but the value display: ground, arcs and
    // markers, kept while the markers rest. Null where the display would
    // share a pixel with arcs or markers (it lies under them).
    Gdiplus::Bitmap* GetStillLayer(BOOL bOnGround, BOOL bCentred);
    // The still picture with the picture over the needle laid on it.
    Gdiplus::Bitmap* GetGlassedLayer(Gdiplus::Bitmap* pStill);
    // The high marker moved alone: its old and new places painted again
    // over the picture with the low marker.
    void MoveStillMarkerB();
    // The content over the glassed picture: kept pixels where nothing under
    // them changed, the needle's and the display's places laid anew.
    void PaintContentOverGlassed(Gdiplus::Graphics& g, Gdiplus::Bitmap* pGlassed, Gdiplus::Bitmap* pStill,
                                 const std::vector<Gdiplus::Rect>* pRestore);
    // What lies over the needle: PaintOverNeedle, or its kept picture.
    void PaintOverPart(Gdiplus::Graphics& g, BOOL bCentred);
    BOOL DisplayMeetsArcs(const Gdiplus::Rect& display);
    Gdiplus::Rect DisplayPixels() const;

    CGaugeLayoutParams m_layout;
    CGaugeScale m_scale;
    CString m_strUnit = "Unit";
    CString m_strValueText = "0.0";
    double m_dValue = 0.0;
    double m_dFraction = 0.0;
    double m_dDisplayValue = 0.0;
    int m_nFormatCode;
    int m_nDecimals = 1;
    double m_dMin = 0.0;
    double m_dMax = 100.0;
    int m_nCurrentZone = -1;
    BOOL m_bCleared = FALSE;
    std::array<GaugeMarker, 2> m_markers;
    double m_dTarget = 0.0;
    double m_dStep = 0.0;
    UINT_PTR m_nTimer = 0;
    int m_nLastModuleCount = 0;
    CGaugeNeedle m_needle;
    CGaugeNeedle m_markerA;
    CGaugeNeedle m_markerB;
    CDigitalNumber m_digits;
    std::unique_ptr<Gdiplus::Bitmap> m_pGlassLayer;
    GaugePatch m_capPatch;
    GaugePatch m_displayGlassPatch;
    // The zone arcs as the current zone (the key) tints them.
    GaugePatch m_zoneArcs;
    // What PaintOverNeedle paints, keyed by the current zone, while the
    // display lies outside it.
    GaugePatch m_overNeedle;
    // Whether the content cache holds the background under the content.
    BOOL m_bContentOnGround = FALSE;
    // The ground with the zone arcs, that with the low marker, and what
    // GetStillLayer painted its picture for.
    struct StillLayer {
        std::unique_ptr<Gdiplus::Bitmap> pBase;
        std::unique_ptr<Gdiplus::Bitmap> pWithA;
        BOOL bWithAStale = FALSE;   // painted over another base
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
        BOOL bOnGround = FALSE;
        int nZoneKey = 0;
        Gdiplus::PointF tipA;
        Gdiplus::PointF tipB;
        Gdiplus::PointF centre;
        // Where the high marker's strokes reach, as painted.
        Gdiplus::Rect markerB;
        int nGeneration = 0;
        // The last repaint touched only these pixels of the picture before.
        BOOL bLastPartial = FALSE;
        std::vector<Gdiplus::Rect> changed;
    };
    StillLayer m_still;
    struct GlassedLayer {
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
        int nStillGeneration = -1;
        int nZone = 0;
        int nVersion = 0;
        // As for the still picture: what the last repaint touched.
        BOOL bLastPartial = FALSE;
        std::vector<Gdiplus::Rect> changed;
    };
    GlassedLayer m_glassed;
    // The last content, dropped, and what it holds: the glassed picture of
    // a version, but in these parts (the needle's and the display's).
    struct KeptContent {
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
        BOOL bOverGlassed = FALSE;
        BOOL bOnGround = FALSE;
        int nGlassedVersion = 0;
        std::vector<Gdiplus::Rect> parts;
    };
    KeptContent m_kept;
    // Whether the display meets the arcs, for the arcs' picture and the place.
    struct DisplayArcsCheck {
        const Gdiplus::Bitmap* pArcs = nullptr;
        int nKey = 0;
        Gdiplus::Rect display;
        BOOL bMeets = FALSE;
    };
    DisplayArcsCheck m_displayMeetsArcs;
};
