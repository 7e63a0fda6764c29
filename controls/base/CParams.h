#pragma once
// The geometry of a control: its design size, and how it is fitted into
// the rectangle its host gives it, either stretched to the rectangle or
// scaled uniformly and centred. Each kind's C<Name>LayoutParams derives
// from it and recomputes its fonts, rectangles and brushes from the fitted
// size in Recalculate. It also holds the caller's transform and clip while
// the control draws.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CParams {
public:
    CParams();
    virtual ~CParams();
    CParams(const CParams&) = delete;
    CParams& operator=(const CParams&) = delete;

    // Empty here; the kinds derive their geometry from the fitted size.
    virtual void Recalculate();
    // Fits the drawn rectangle into the window rectangle (parent
    // coordinates) and ends with Recalculate, every time.
    virtual void FitToRect(const RECT* pRect);
    // After a new style put the layout at its design size: fitted again to
    // the rectangle it was last given, or just recalculated when it was
    // never given a non-empty one.
    void Refit();
    // Where a kind's style attachment starts: the style's design size,
    // drawn at that size with no offsets, until the next fit.
    void StartAtDesignSize(int nWidth, int nHeight);

    // The measuring graphics of the control window (owned); replacing it
    // deletes the old one.
    Gdiplus::Graphics* GetMeasure() const { return m_pMeasure.get(); }
    void SetMeasure(Gdiplus::Graphics* pMeasure) { m_pMeasure.reset(pMeasure); }

    // The fitted place in the window, rounded outward to whole pixels.
    RECT GetFittedPixelRect() const;

    Gdiplus::Matrix* GetSavedTransform() const { return m_pSavedTransform.get(); }
    Gdiplus::Region* GetSavedClip() const { return m_pSavedClip.get(); }

    std::unique_ptr<Gdiplus::Graphics> m_pMeasure;
    BOOL m_bKeepAspect = FALSE;
    float m_fScale = 1.0f;
    float m_fDesignAspect = 1.0f;
    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    float m_fDrawWidth = 0.0f;
    float m_fDrawHeight = 0.0f;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
    RECT m_rcWindow{0, 0, 0, 0};
    int m_nDrawLeft = 0;
    int m_nDrawTop = 0;
    int m_nDrawWidth = 0;
    int m_nDrawHeight = 0;
    std::unique_ptr<Gdiplus::Matrix> m_pSavedTransform;
    std::unique_ptr<Gdiplus::Region> m_pSavedClip;
};
