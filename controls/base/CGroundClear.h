#pragma once
// The clear a host paints before its controls, left out where a control
// drawn this paint lays opaque pixels anyway (they would replace the
// cleared ones at once). Whatever a control lays over a spot that another
// one later covers opaque is replaced too, so the order of the controls
// does not matter; only what each one covers for sure.
//
// Order of use, per paint: Cover every control with the arguments the
// host will draw it with, Clear, then draw the controls.

#include "platform/gdi/Gdiplus.h"

#include <vector>

class CMorvexControl;

class CGroundClear {
public:
    // A rectangle in device pixels that the paint will lay opaque; empty
    // ones are ignored.
    void Cover(const Gdiplus::Rect& rect);
    // What the control answers for Draw(bClip, nLayers), cut to the clip
    // the host draws it under (device pixels; null for none).
    void Cover(CMorvexControl& control, BOOL bClip, UINT nLayers, const Gdiplus::Rect* pClip = nullptr);
    const std::vector<Gdiplus::Rect>& GetCovered() const { return m_covered; }

    // Graphics::Clear of the colour under the graphics' clip, but not on
    // the covered rectangles. A whole clear where the device is not plain
    // pixels (a page scale, a clip off the pixel grid).
    void Clear(Gdiplus::Graphics* pGraphics, const Gdiplus::Color& color) const;

    // The bounds less the covered rectangles, as rectangles that do not
    // overlap: bands from top to bottom, a band's gaps from left to right,
    // a gap continued from the band above grown into one rectangle.
    static std::vector<Gdiplus::Rect> Uncovered(const Gdiplus::Rect& bounds,
                                                const std::vector<Gdiplus::Rect>& covered);

private:
    std::vector<Gdiplus::Rect> m_covered;
};
