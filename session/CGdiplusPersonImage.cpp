#include "session/CGdiplusPersonImage.h"

#include <limits>

CGdiplusPersonImage::CGdiplusPersonImage(std::unique_ptr<Gdiplus::Bitmap> pBitmap) : m_pBitmap(std::move(pBitmap))
{
}

UINT CGdiplusPersonImage::GetWidth() const
{
    return m_pBitmap ? m_pBitmap->GetWidth() : 0;
}

UINT CGdiplusPersonImage::GetHeight() const
{
    return m_pBitmap ? m_pBitmap->GetHeight() : 0;
}

std::unique_ptr<CPersonImage> CGdiplusPersonImage::CloneArgb(UINT nWidth, UINT nHeight) const
{
    constexpr UINT kMax = static_cast<UINT>(std::numeric_limits<INT>::max());
    if (!m_pBitmap || nWidth > kMax || nHeight > kMax)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> pClone(
        m_pBitmap->Clone(0, 0, static_cast<INT>(nWidth), static_cast<INT>(nHeight), Gdiplus::PixelFormat32bppARGB));
    if (!pClone || pClone->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return std::make_unique<CGdiplusPersonImage>(std::move(pClone));
}

DWORD CGdiplusPersonImage::GetPixel(UINT x, UINT y) const
{
    Gdiplus::Color color;
    if (!m_pBitmap || m_pBitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color) != Gdiplus::Ok)
        return 0;
    return color.GetValue();
}

void CGdiplusPersonImage::SetPixel(UINT x, UINT y, DWORD dwArgb)
{
    if (m_pBitmap)
        m_pBitmap->SetPixel(static_cast<INT>(x), static_cast<INT>(y), Gdiplus::Color(dwArgb));
}
