#pragma once
// A rider's image on a GDI+ bitmap. Pixels read back unpremultiplied, as
// GDI+ answers them: a half-transparent red is 0x80FF0000, never the
// opaque red the person recolours.

#include "session/CPersonImage.h"
#include "platform/gdi/GdiplusImage.h"

#include <memory>

class CGdiplusPersonImage : public CPersonImage {
public:
    // Takes the bitmap; null gives an empty image.
    explicit CGdiplusPersonImage(std::unique_ptr<Gdiplus::Bitmap> pBitmap);

    UINT GetWidth() const override;
    UINT GetHeight() const override;
    // Null when the rectangle leaves the bitmap, as GDI+ refuses it.
    std::unique_ptr<CPersonImage> CloneArgb(UINT nWidth, UINT nHeight) const override;
    // 0 outside the bitmap.
    DWORD GetPixel(UINT x, UINT y) const override;
    void SetPixel(UINT x, UINT y, DWORD dwArgb) override;

    Gdiplus::Bitmap* GetBitmap() const { return m_pBitmap.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};
