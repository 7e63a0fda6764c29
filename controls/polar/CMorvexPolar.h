#pragma once
// The polar plot of the dashboards: the force of one pedal revolution as a
// closed curve around the centre, distance the force and direction the
// crank position, over a scale of circles. The curve comes from the rider
// (CMOPerson), who keeps the last force curve the bike sent; every new one
// replaces the shown curve, and the one before can stay drawn beside it.
// Zone rings show the training zones of the data source (a CMOMVX_Zones),
// and each half revolution's force peak can be marked with a line, an arc
// and its angle in degrees.
//
// The ten display commands below are the plot's public operations: its
// messages WM_CTRL_POLAR_PEAKS .. WM_CTRL_POLAR_ZOOM_IN run them, and so do
// the content provider's notification codes 117 to 126
// (RunNotificationCommand). The provider takes each new curve with
// TakeNewCurve when the person's curve counter moved on.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/polar/CMCS_Polar.h"
#include "controls/polar/CPolarGrid.h"
#include "controls/polar/CPolarLayoutParams.h"

#include <memory>
#include <vector>

class CMOMVX_Zones;
class CMOPerson;

// The content provider's notification codes of the display commands, in
// the order of the messages.
inline constexpr int CTRL_NOTIFY_POLAR_FIRST = 117;
inline constexpr int CTRL_NOTIFY_POLAR_LAST = 126;

class CMorvexPolar : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexPolar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13123;
    static constexpr const char* kSampleCaption = "Force";
    // The step of the zoom commands without a zone list.
    static constexpr int kDefaultZoomStep = 20;

    CMorvexPolar();
    ~CMorvexPolar() override;

    // Every theme of the kind's table, also while its provider class is
    // not built: the configured theme survives until the provider exists.
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // The sample curve and the caption "Force".
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    // The zone list (anything else counts as none): rings, and in the zone
    // range mode the range.
    void SetDataSource(CMorvexObj* pSource) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    // The content painted over a copy of the background, laid as one
    // picture: its pixels are copied wherever the background is opaque.
    BOOL DrawGroundAndContent(Gdiplus::Graphics* pGraphics) override;
    Gdiplus::Rect GetGroundCover(UINT nLayers) override;
    // A content painted over the background goes with it.
    void DropBackgroundCache() override;

    // --- Display commands ---------------------------------------------------------
    void TogglePeaks();
    void TogglePreviousCurve();
    void ShowZoneRingsNone();
    void ShowZoneRingsAll();
    void ShowZoneRingsInsideCurve();
    void SetRangeAutoCurrent();
    void SetRangeAutoMaximum();
    void SetRangeFromZones();
    void ZoomOut();
    void ZoomIn();
    // The command of a provider notification code (117 to 126); FALSE,
    // with nothing done, for any other code.
    BOOL RunNotificationCommand(int nCode);
    // The message of a notification code's command; 0 for other codes.
    static UINT MessageOfNotificationCode(int nCode);

    // --- Curves ------------------------------------------------------------------------------
    // The person's present curve becomes the current one and the current
    // one the previous; the counter is not read here.
    void TakeNewCurve();
    // No curves, no peaks, nothing seen; the range back to its start.
    void ClearValues();
    // The rider whose curve the plot shows (not owned; may be null).
    void SetPerson(CMOPerson* pPerson) { m_pPerson = pPerson; }
    CMOPerson* GetPerson() const { return m_pPerson; }
    int GetLastCurveCounter() const { return m_nLastCurveCounter; }
    void SetLastCurveCounter(int nCounter) { m_nLastCurveCounter = nCounter; }

    // --- What tests and hosts look at -----------------------------------------------------
    const CPolarLayoutParams& GetLayoutParams() const { return m_layout; }
    const CPolarGrid& GetGrid() const { return m_grid; }
    CMCS_Polar& GetPolarSettings() { return *m_pPolarSettings; }
    const PolarCurve& GetCurrentCurve() const { return m_current; }
    const PolarCurve& GetPreviousCurve() const { return m_previous; }
    const PolarPeaks& GetPeaks() const { return m_peaks; }
    CMOPerson* GetSamplePerson() const { return m_pSamplePerson.get(); }
    // How often the picture of the rings inside the curve was painted.
    int GetRingLayerPaints() const { return m_ringLayer.nPaints; }
    // The step of the zoom commands: a fifth of the zone list's maximum.
    int GetZoomStep() const;

protected:
    template <UINT nMessage>
    LRESULT OnDisplayMessage(WPARAM, LPARAM)
    {
        RunDisplayMessage(nMessage);
        return 0;
    }

private:
    void RunDisplayMessage(UINT nMessage);
    CMOMVX_Zones* GetZones() const;
    int GetZoneRangeMaximum() const;
    // The measuring graphics and the style into the layout, fitted again
    // where the plot has a place.
    void SetUpLayout();
    // Reads the current curve of the person into the current values, its
    // peaks and the range.
    void LoadCurve();
    // Range mode 1 or 2, and the range at once.
    void FollowRangeMode(int nMode);
    // Range modes 1 and 2 follow their value; TRUE when the range changed.
    BOOL ApplyRangeMode();
    // A new range maximum: grid and rings follow.
    void TakeRangeMaximum(int nMaximum);
    // After the range of a command: both curves and the peaks again.
    void RangeChanged();
    // Range mode 3: the zone list's maximum; TRUE when the range changed.
    BOOL TakeZoneRange();
    // The background cache, painted when there is none.
    Gdiplus::Bitmap* GetBackground();
    // The content cache painted anew, over the ground when one is given
    // (the background's picture) and clear otherwise.
    void RenderContent(Gdiplus::Bitmap* pGround);
    // The content layer's picture, in painting order, over the ground.
    void PaintContent(Gdiplus::Graphics& g, Gdiplus::Bitmap* pGround);
    // Caption and panel: the part of the content that no curve or range
    // changes, kept as a picture until layout, style or caption change.
    void PaintPanel(Gdiplus::Graphics& g) const;
    void DropPanelLayer()
    {
        m_pPanelLayer.reset();
        m_panelOpacity.Reset();
        m_pPanelOnGround.reset();
    }
    // Clips to the panel's interior unless the box keeps clear of its edge
    // (the clip then changes no pixel and only costs); TRUE when it clipped.
    // What reaches no further than fReach from the plot's centre (negative:
    // not known) and keeps off the rounded corners is cut by the rectangle.
    BOOL ClipToPanel(Gdiplus::Graphics& g, const Gdiplus::RectF& box, float fReach) const;
    Gdiplus::RectF GetRingBounds() const;
    Gdiplus::RectF GetGridBounds() const;
    Gdiplus::RectF GetCurveBounds() const;
    // How far from the centre the rings and the curves' strokes reach;
    // negative when that is not known.
    float GetRingReach() const;
    float GetCurveReach() const;
    void DrawZoneRings(Gdiplus::Graphics* pGraphics);
    // The rings unclipped over all they cover within the panel (over the
    // curve's box while they change with each curve), painted again when
    // they or the plot's rectangle changed: inside the curve the part under
    // its box is laid through its clip at once, not each ring through it.
    Gdiplus::Bitmap* GetRingLayer(INT& x, INT& y);
    void DrawPeakMarks(Gdiplus::Graphics* pGraphics) const;
    void DrawPeakLabels(Gdiplus::Graphics* pGraphics) const;
    void DrawCurves(Gdiplus::Graphics* pGraphics) const;

    CPolarLayoutParams m_layout;
    CPolarGrid m_grid;
    // Stands in for settings that are not the polar plot's own.
    CMCS_Polar m_defaultSettings;
    CMCS_Polar* m_pPolarSettings = &m_defaultSettings;
    CMOPerson* m_pPerson = nullptr;
    std::unique_ptr<CMOPerson> m_pSamplePerson;
    int m_nLastCurveCounter = 0;
    PolarCurve m_current;
    PolarCurve m_previous;
    PolarPeaks m_peaks;
    std::unique_ptr<Gdiplus::Bitmap> m_pPanelLayer;
    CLayerOpacity m_panelOpacity;
    // The panel's picture laid over the background: where each content
    // painted over the background starts.
    std::unique_ptr<Gdiplus::Bitmap> m_pPanelOnGround;
    // The content's pixels lie over the background's.
    BOOL m_bContentOnGround = FALSE;
    // What the ring layer shows: each ring's place, width and colour, in
    // the rectangle it was painted for.
    struct RingLayer {
        struct Ring {
            Gdiplus::RectF rect;
            float fWidth = 0.0f;
            Gdiplus::ARGB color = 0;
            bool operator==(const Ring& other) const
            {
                return rect.Equals(other.rect) && fWidth == other.fWidth && color == other.color;
            }
        };
        std::vector<Ring> rings;
        Gdiplus::RectF whole;
        // All the rings cover within the panel, and what the picture holds.
        Gdiplus::Rect all;
        Gdiplus::Rect pixels;
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
        // The last call brought other rings than the picture's.
        bool bNewRings = false;
        int nPaints = 0;
    };
    RingLayer m_ringLayer;
};
