// The design-preview picture the grid and the tooltip show: the program's
// picture 2437, read from its resources as the controls read it.

#include "controls/drawing/ControlDrawing.h"
#include "res/resource.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SamplePictureTest : public testsupport::HeadlessAfxTest {};

TEST_F(SamplePictureTest, TheSamplePictureIsThreeBarsOnAClearGround)
{
    const std::unique_ptr<Gdiplus::Bitmap> pPicture(LoadBitmapFromResource(IDR_SAMPLE_PNG, "PNG"));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->GetWidth(), 16u);
    EXPECT_EQ(pPicture->GetHeight(), 16u);
    Gdiplus::Color bar;
    Gdiplus::Color ground;
    pPicture->GetPixel(11, 4, &bar);
    pPicture->GetPixel(1, 1, &ground);
    EXPECT_EQ(bar.GetA(), 0xFF);
    EXPECT_GT(bar.GetB(), bar.GetR());
    EXPECT_EQ(ground.GetA(), 0);
}

}  // namespace
