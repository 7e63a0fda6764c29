/*
 * Builds small bitmaps pixel by pixel, hands them to a CMOPerson as plain pointers and reads back
 * the copies the person makes. A copy has the exact value 0xFFFF0000 replaced by the person's
 * m_dwColor; other pixels pass through unchanged. Both tests set m_dwColor before SetPersonImages,
 * and GetPersonImage then gives the copy of a slot or null where none could be made.
 */
#include "session/CGdiplusPersonImage.h"

#include "session/CMOPerson.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

constexpr DWORD kOpaqueRed = 0xFFFF0000;
constexpr DWORD kRider = 0xFF00FF00;

// A 32-bit ARGB bitmap holding the pixels given, row by row.
std::unique_ptr<CGdiplusPersonImage> MakeImage(INT nWidth, INT nHeight, std::initializer_list<DWORD> pixels)
{
    auto pBitmap = std::make_unique<Gdiplus::Bitmap>(nWidth, nHeight, Gdiplus::PixelFormat32bppARGB);
    INT i = 0;
    for (DWORD argb : pixels) {
        // The column is i % nWidth and the row i / nWidth: in a 3-wide image the fifth value, i =
        // 4, lands at (1, 1). The list may not hold more than nWidth * nHeight values.
        pBitmap->SetPixel(i % nWidth, i / nWidth, Gdiplus::Color(argb));
        ++i;
    }
    return std::make_unique<CGdiplusPersonImage>(std::move(pBitmap));
}

TEST(CGdiplusPersonImage, OnlyExactlyOpaqueRedTakesTheRidersColour)
{
    // Red at full, half, nearly full and no opacity; blue; red again.
    auto pSource = MakeImage(3, 2, {kOpaqueRed, 0x80FF0000, 0xFEFF0000, 0xFF0000FF, kOpaqueRed, 0x00FF0000});
    ASSERT_EQ(pSource->GetPixel(1, 0), 0x80FF0000u) << "pixels read back unpremultiplied";

    CMOPerson person;
    person.m_dwColor = kRider;
    person.SetPersonImages(pSource.get(), pSource.get(), nullptr, nullptr);

    CPersonImage* pImage = person.GetPersonImage(0);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetWidth(), 3u);
    EXPECT_EQ(pImage->GetHeight(), 2u);
    EXPECT_EQ(pImage->GetPixel(0, 0), kRider);
    EXPECT_EQ(pImage->GetPixel(1, 1), kRider);
    EXPECT_EQ(pImage->GetPixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(pImage->GetPixel(2, 0), 0xFEFF0000u);
    EXPECT_EQ(pImage->GetPixel(0, 1), 0xFF0000FFu);
    // Only the alpha is compared, because the colour of a fully transparent pixel shows nowhere
    // and need not survive the copy.
    EXPECT_EQ(pImage->GetPixel(2, 1) >> 24, 0u);
    ASSERT_NE(person.GetPersonImage(1), nullptr);
    EXPECT_EQ(person.GetPersonImage(1)->GetPixel(0, 0), kRider);
    // The source keeps its colours.
    EXPECT_EQ(pSource->GetPixel(0, 0), kOpaqueRed);
}

TEST(CGdiplusPersonImage, ClonesAreArgbAndNeverLargerThanTheSource)
{
    // An RGB source: every pixel is opaque, so its red is the key colour.
    auto pRgb = std::make_unique<Gdiplus::Bitmap>(4, 4, Gdiplus::PixelFormat24bppRGB);
    pRgb->SetPixel(1, 1, Gdiplus::Color(255, 0, 0));
    // The image takes over the bitmap and leaves pRgb null, so the pixel has to be set before this
    // line.
    const CGdiplusPersonImage first(std::move(pRgb));
    auto pSmall = MakeImage(2, 2, {kOpaqueRed, kOpaqueRed, kOpaqueRed, kOpaqueRed});

    CMOPerson person;
    person.m_dwColor = 0xFF123456;
    // The 2 x 2 source sits between two uses of the 4 x 4 one: slot 1 stays null, and slot 2 shows
    // that one failed copy does not stop those after it.
    person.SetPersonImages(&first, pSmall.get(), &first, nullptr);

    auto* pImage = dynamic_cast<CGdiplusPersonImage*>(person.GetPersonImage(0));
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetBitmap()->GetPixelFormat(), Gdiplus::PixelFormat32bppARGB);
    EXPECT_EQ(pImage->GetPixel(1, 1), 0xFF123456u);
    // A pixel of the 24-bit source that was never set is black; the copy gives it full alpha.
    EXPECT_EQ(pImage->GetPixel(0, 0), 0xFF000000u);
    // GDI+ refuses a rectangle beyond the source: no second image.
    EXPECT_EQ(person.GetPersonImage(1), nullptr);
    EXPECT_NE(person.GetPersonImage(2), nullptr);
    EXPECT_EQ(pSmall->CloneArgb(3, 2), nullptr);
    ASSERT_NE(pSmall->CloneArgb(2, 1), nullptr);
    EXPECT_EQ(pSmall->CloneArgb(2, 1)->GetHeight(), 1u);
}

}  // namespace
