#pragma once
// The zone bar: the zones of one zone list as coloured bands along a bar,
// the zone of the current value optionally lighter. It is a drawing object
// only: the digital read-out and the value chart configure it and call Draw
// with their own graphics. Its window, when made, is a hidden child that
// never paints. The bands are rendered once into a cached bitmap; every
// setter that changes the look drops that bitmap, and only the setters that
// change geometry compute the bands again.

#include "config/properties/CColorGradient.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CMOMVX_Zones;

class CVuMeter : public CWnd {
    DECLARE_DYNAMIC(CVuMeter)
    // No message map of its own: the window handles nothing, not even paint.
public:
    // Orientation 1 puts the bands side by side (the range grows to the
    // right); any other value stacks them (the range grows upwards).
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    struct Band {
        Gdiplus::RectF outer;
        // The outer rectangle inset by half the frame width on every side.
        Gdiplus::RectF frame;
        CColorGradient normal;
        CColorGradient highlight;
    };

    CVuMeter();
    ~CVuMeter() override;

    // The hidden child window (no WS_VISIBLE) of the owner; drawing does not
    // need it.
    BOOL CreateHidden(CWnd* pParent, UINT nID);

    // --- Configuration -------------------------------------------------------------
    // The zone list is not owned and may be null (no bands). A frame width
    // of 0 or less (or NaN) draws no frame, one between 0 and 1 becomes 1.
    // The three gradient factors go to SetupColorGradient as split and the
    // two lightness values.
    void Configure(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth, int nHeight,
                   float fFrameWidth, Gdiplus::ARGB frameColor, float fGap, float fDarken, float fLighten,
                   int nGradientType, float fGradient1, float fGradient2, float fGradient3, int nHighlightedZone);
    // As Configure over the zone list's own range, so the bands fill the bar.
    void ConfigureFromZones(CMOMVX_Zones* pZones, int nOrientation, int nWidth, int nHeight, float fFrameWidth,
                            Gdiplus::ARGB frameColor, float fGap, float fDarken, float fLighten, int nGradientType,
                            float fGradient1, float fGradient2, float fGradient3, int nHighlightedZone);
    // As Configure, keeping the gradient type and factors.
    void ConfigureSimple(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth,
                         int nHeight, float fFrameWidth, Gdiplus::ARGB frameColor, float fGap, float fDarken,
                         float fLighten, int nHighlightedZone);
    void SetZones(CMOMVX_Zones* pZones);
    // -1 highlights nothing. Keeps the bands; only the bitmap is drawn anew.
    void SetHighlightedZone(int nIndex);
    // Nothing happens when neither changed (a NaN bound counts as a change);
    // the bands are computed again only when the range changed.
    void SetRangeAndHighlight(int nIndex, float fRangeMin, float fRangeMax);

    // --- Drawing ------------------------------------------------------------------------
    // The bar with its top-left corner at (x, y), rendering the cache first
    // when there is none.
    void Draw(Gdiplus::Graphics* pGraphics, float x, float y);

    // --- State ----------------------------------------------------------------------------
    CMOMVX_Zones* GetZones() const { return m_pZones; }
    int GetHighlightedZone() const { return m_nHighlightedZone; }
    int GetOrientation() const { return m_nOrientation; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    float GetRangeMin() const { return m_fRangeMin; }
    float GetRangeMax() const { return m_fRangeMax; }
    float GetFrameWidth() const { return m_fFrameWidth; }
    float GetGap() const { return m_fGap; }
    int GetBandCount() const { return static_cast<int>(m_bands.size()); }
    const Band& GetBand(int nIndex) const { return m_bands.at(static_cast<size_t>(nIndex)); }
    // The rendered bands; null until the next Draw after a change.
    Gdiplus::Bitmap* GetCachedBitmap() const { return m_pBitmap.get(); }

private:
    void StoreLook(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth, int nHeight,
                   float fFrameWidth, Gdiplus::ARGB frameColor, float fGap, float fDarken, float fLighten,
                   int nHighlightedZone);
    void RecalcBands();
    void Render();

    CMOMVX_Zones* m_pZones = nullptr;
    int m_nHighlightedZone = -1;
    int m_nOrientation = kVertical;
    int m_nWidth = 0;
    int m_nHeight = 0;
    float m_fRangeMin = 0.0f;
    float m_fRangeMax = 0.0f;
    float m_fFrameWidth = 0.0f;
    Gdiplus::ARGB m_frameColor = 0xFF000000;
    float m_fGap = 0.0f;
    float m_fDarken = 0.0f;
    float m_fLighten = 0.0f;
    int m_nGradientType = CColorGradient::typeSolid;
    float m_fGradient1 = 1.0f;
    float m_fGradient2 = 1.0f;
    float m_fGradient3 = 1.0f;
    std::vector<Band> m_bands;
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};
