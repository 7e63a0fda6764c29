// The tooltip in the dashboard host: made through the registries and kept
// hidden, its balloon measured from its content and placed around the
// anchor, drawn with the transparency's alpha, only for the layer flags
// its owners use, and moved with its anchor; checked as numbers and in
// the pixels the host renders.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/tooltip/CMCS_Tooltip.h"
#include "controls/tooltip/CMorvexTooltip.h"
#include "tests/support/ControlHostTest.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

namespace {

using testsupport::ControlHostTest;
using testsupport::PngPixels;

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;

// A picture of one colour.
std::unique_ptr<Gdiplus::Bitmap> SolidPicture(int nWidth, int nHeight, Gdiplus::ARGB color)
{
    auto pPicture = std::make_unique<Gdiplus::Bitmap>(nWidth, nHeight, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(pPicture.get());
    g.Clear(Gdiplus::Color(color));
    return pPicture;
}

bool IsRed(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
}

// The smallest rectangle holding every pixel the test picks; empty when
// there is none.
RECT BoundsOf(const PngPixels& pixels, bool (*pick)(COLORREF))
{
    RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            if (!pick(pixels.At(x, y)))
                continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    }
    if (r.left > r.right)
        return RECT{0, 0, 0, 0};
    return r;
}

class TooltipTest : public ControlHostTest {
protected:
    static constexpr POINT kAnchor{300, 220};

    // A tooltip whose anchor is the point (the rectangle's size is not used).
    CMorvexTooltip* AddTooltip(POINT anchor = kAnchor)
    {
        auto* pTooltip = dynamic_cast<CMorvexTooltip*>(
            Add(CMorvexTooltip::kTypeId, RECT{anchor.x, anchor.y, anchor.x + 40, anchor.y + 30}));
        EXPECT_NE(pTooltip, nullptr);
        // Opaque, whatever the shipped look: the tests read exact colours.
        if (pTooltip != nullptr) {
            SetFloat(pTooltip, "Transparency", 0.0f);
            pTooltip->ApplyStyle();
        }
        return pTooltip;
    }

    static void SetFloat(CMorvexTooltip* pTooltip, LPCSTR lpszName, float fValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleFloat(pTooltip, lpszName, fValue)) << lpszName;
    }
    static void SetInt(CMorvexTooltip* pTooltip, LPCSTR lpszName, int nValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleInt(pTooltip, lpszName, nValue)) << lpszName;
    }

    // A balloon that is just a picture of 100 x 40 of one colour: no
    // padding, no margins, the picture box as large as the picture, so the
    // coloured pixels are the balloon.
    CMorvexTooltip* AddRedBalloon(POINT anchor = kAnchor)
    {
        CMorvexTooltip* pTooltip = AddTooltip(anchor);
        if (pTooltip == nullptr)
            return nullptr;
        pTooltip->SetText("");
        for (LPCSTR lpszName : {"MarginX", "MarginY", "PictureMarginX", "PictureMarginY"})
            SetFloat(pTooltip, lpszName, 0.0f);
        SetFloat(pTooltip, "PictureWidth", 100.0f);
        SetFloat(pTooltip, "PictureHeight", 40.0f);
        pTooltip->ApplyStyle();
        const std::unique_ptr<Gdiplus::Bitmap> pPicture = SolidPicture(100, 40, kRed);
        pTooltip->SetPicture(pPicture.get());
        return pTooltip;
    }

    // Where the red balloon stands in the host's render.
    RECT RedBounds(const char* file)
    {
        const std::unique_ptr<PngPixels> pShot = Render(file);
        return BoundsOf(*pShot, &IsRed);
    }
};

TEST_F(TooltipTest, IsMadeThroughTheRegistriesAndStaysHidden)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexTooltip::kTypeId), RUNTIME_CLASS(CMorvexTooltip));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexTooltip::kTypeId), RUNTIME_CLASS(CMCS_Tooltip));

    CMorvexTooltip* pTooltip = AddTooltip();
    ASSERT_NE(pTooltip, nullptr);
    ASSERT_NE(pTooltip->GetControlStyle(), nullptr);
    EXPECT_STREQ(pTooltip->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleTooltip");
    EXPECT_NE(dynamic_cast<CMCS_Tooltip*>(pTooltip->GetSettings()), nullptr);
    // Painted by its owner, never shown as a window, never a tab stop.
    EXPECT_FALSE(pTooltip->IsWindowVisible());
    EXPECT_FALSE(pTooltip->HasTabStopStyle());
    // The gallery's caption is the title.
    EXPECT_EQ(pTooltip->GetTitle(), CString("Tooltip"));

    // Made by an owner: no title until one is given, not even the kind's
    // name that other controls take as their caption.
    CMorvexTooltip own;
    EXPECT_TRUE(own.GetTitle().IsEmpty());
    ASSERT_TRUE(own.CreateControlWindow(host_.get(), nullptr));
    own.AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    EXPECT_TRUE(own.GetTitle().IsEmpty());
    EXPECT_EQ(own.GetLayoutParams().m_fBalloonWidth, 0.0f);
    EXPECT_EQ(own.GetLayoutParams().m_fBalloonHeight, 0.0f);
    ASSERT_NE(own.GetControlStyle(), nullptr);
    EXPECT_STREQ(own.GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleTooltip");
}

TEST_F(TooltipTest, StandsOnTheSideAndAtTheAlignmentAroundItsAnchor)
{
    CMorvexTooltip* pTooltip = AddRedBalloon();
    ASSERT_NE(pTooltip, nullptr);
    SetFloat(pTooltip, "AnchorOffset", 4.0f);
    SetFloat(pTooltip, "AnchorShift", 8.0f);
    SetFloat(pTooltip, "AnchorDistance", 6.0f);
    // Above and centred by the style: 50 left of and 50 above the anchor.
    SetInt(pTooltip, "TipSide", 3);
    SetInt(pTooltip, "TipAlignment", 2);
    pTooltip->ApplyStyle();
    const CTooltipLayoutParams& layout = pTooltip->GetLayoutParams();
    EXPECT_EQ(layout.m_fBalloonWidth, 100.0f);
    EXPECT_EQ(layout.m_fBalloonHeight, 40.0f);
    EXPECT_EQ(layout.m_fBalloonX, -50.0f);
    EXPECT_EQ(layout.m_fBalloonY, -50.0f);
    const RECT above = RedBounds("above_centred.png");
    EXPECT_EQ(above.left, kAnchor.x - 50);
    EXPECT_EQ(above.top, kAnchor.y - 50);
    EXPECT_EQ(above.right - above.left, 100);
    EXPECT_EQ(above.bottom - above.top, 40);

    // Every side and alignment through the overrides: the gap s = 4 + 6
    // from the anchor, the aligned edge 8 from it.
    struct Case {
        int nPlacement;
        int nAlignment;
        float fX;
        float fY;
    };
    const Case cases[] = {
        {1, 1, -8.0f, 10.0f},   {1, 2, -50.0f, 10.0f},   {1, 3, -92.0f, 10.0f},
        {2, 1, -110.0f, -8.0f}, {2, 2, -110.0f, -20.0f}, {2, 3, -110.0f, -32.0f},
        {3, 1, -8.0f, -50.0f},  {3, 2, -50.0f, -50.0f},  {3, 3, -92.0f, -50.0f},
        {4, 1, 10.0f, -8.0f},   {4, 2, 10.0f, -20.0f},   {4, 3, 10.0f, -32.0f},
    };
    SetFloat(pTooltip, "AnchorDistance", 30.0f);
    pTooltip->ApplyStyle();
    pTooltip->SetDistance(6.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "placement " << c.nPlacement << ", alignment " << c.nAlignment);
        pTooltip->SetPlacement(c.nPlacement);
        pTooltip->SetAlignment(c.nAlignment);
        EXPECT_EQ(layout.m_fBalloonX, c.fX);
        EXPECT_EQ(layout.m_fBalloonY, c.fY);
        const RECT drawn = RedBounds("sides.png");
        EXPECT_EQ(drawn.left, kAnchor.x + static_cast<LONG>(c.fX));
        EXPECT_EQ(drawn.top, kAnchor.y + static_cast<LONG>(c.fY));
        EXPECT_EQ(drawn.right - drawn.left, 100);
        EXPECT_EQ(drawn.bottom - drawn.top, 40);
    }

    // A value of no side or alignment keeps what there was along it.
    pTooltip->SetPlacement(3);
    pTooltip->SetAlignment(2);
    pTooltip->SetAlignment(7);
    EXPECT_EQ(layout.m_fBalloonX, -50.0f);
    EXPECT_EQ(layout.m_fBalloonY, -50.0f);
    pTooltip->SetPlacement(1);
    EXPECT_EQ(layout.m_fBalloonX, -50.0f);
    EXPECT_EQ(layout.m_fBalloonY, 10.0f);
    pTooltip->SetPlacement(9);
    pTooltip->SetAlignment(1);
    EXPECT_EQ(layout.m_fBalloonX, -50.0f);
    EXPECT_EQ(layout.m_fBalloonY, 10.0f);

    // Overrides of 0 give the style's values back.
    pTooltip->SetPlacement(0);
    pTooltip->SetAlignment(0);
    pTooltip->SetDistance(0.0f);
    EXPECT_EQ(layout.m_nPlacement, 3);
    EXPECT_EQ(layout.m_nAlignment, 2);
    EXPECT_EQ(layout.m_fDistance, 30.0f);
    EXPECT_EQ(layout.m_fBalloonY, -34.0f - 40.0f);
}

TEST_F(TooltipTest, IsDrawnWithTheAlphaOfItsTransparency)
{
    const COLORREF host = HostColor();
    const auto blend = [host](float fAlpha) {
        const auto mix = [fAlpha](int nOver, int nUnder) {
            return static_cast<int>(std::lround(fAlpha * static_cast<float>(nOver) + (1.0f - fAlpha) * nUnder));
        };
        return RGB(mix(255, GetRValue(host)), mix(0, GetGValue(host)), mix(0, GetBValue(host)));
    };
    struct Case {
        float fStyle;
        float fOverride;   // -1: none
        float fAlpha;
    };
    const Case cases[] = {
        {0.25f, -1.0f, 0.75f},
        {1.5f, -1.0f, 0.0f},
        {-0.5f, -1.0f, 1.0f},
        {0.25f, 0.6f, 0.4f},
        // 0 sets nothing: the style's stands.
        {0.25f, 0.0f, 0.75f},
        {0.0f, 2.0f, 0.0f},
    };
    CMorvexTooltip* pTooltip = AddRedBalloon();
    ASSERT_NE(pTooltip, nullptr);
    SetInt(pTooltip, "TipSide", 1);
    SetInt(pTooltip, "TipAlignment", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.fStyle << ", override " << c.fOverride);
        SetFloat(pTooltip, "Transparency", c.fStyle);
        pTooltip->ApplyStyle();
        pTooltip->SetTransparency(c.fOverride);
        EXPECT_FLOAT_EQ(pTooltip->GetOpacity(), c.fAlpha);
        const std::unique_ptr<PngPixels> pShot = Render("alpha.png");
        const Gdiplus::RectF balloon = pTooltip->GetLayoutParams().GetBalloonRect();
        const COLORREF inside = pShot->At(kAnchor.x + static_cast<int>(balloon.X + balloon.Width / 2),
                                          kAnchor.y + static_cast<int>(balloon.Y + balloon.Height / 2));
        EXPECT_TRUE(Near(inside, blend(c.fAlpha), 3))
            << std::hex << inside << " for " << blend(c.fAlpha);
    }
}

TEST_F(TooltipTest, CentresTheNarrowerOfTitleAndBodyAndAlignsTheTitle)
{
    CMorvexTooltip* pTooltip = AddTooltip();
    ASSERT_NE(pTooltip, nullptr);
    const CTooltipLayoutParams& layout = pTooltip->GetLayoutParams();
    const float px = layout.m_fPaddingX;
    const float py = layout.m_fPaddingY;
    ASSERT_GT(px, 0.0f);

    // A title wider than the body: the body is centred across the balloon.
    pTooltip->SetText("A title much wider than its body");
    pTooltip->SetBodyText("Body");
    ASSERT_GT(layout.m_titleBlock.Width, layout.m_bodySize.Width);
    EXPECT_FLOAT_EQ(layout.m_fBalloonWidth, layout.m_titleBlock.Width + 2.0f * px);
    EXPECT_FLOAT_EQ(layout.m_titlePos.X, px);
    EXPECT_FLOAT_EQ(layout.m_bodyPos.X, (layout.m_fBalloonWidth - layout.m_bodySize.Width) / 2.0f);
    EXPECT_FLOAT_EQ(layout.m_fBalloonHeight, layout.m_titleBlock.Height + layout.m_bodySize.Height + 2.0f * py);

    // A wider body: the title by TitleAlignment, its format aligned alike.
    struct Case {
        int nTitleAlignment;
        Gdiplus::StringAlignment format;
    };
    const Case cases[] = {
        {1, Gdiplus::StringAlignmentNear},
        {2, Gdiplus::StringAlignmentCenter},
        {3, Gdiplus::StringAlignmentFar},
    };
    pTooltip->SetText("Title");
    pTooltip->SetBodyText("A body text that is much wider\nthan the title above it");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTitleAlignment);
        SetInt(pTooltip, "TitleAlignment", c.nTitleAlignment);
        pTooltip->ApplyStyle();
        ASSERT_LT(layout.m_titleBlock.Width, layout.m_bodySize.Width);
        const float W = layout.m_fBalloonWidth;
        EXPECT_FLOAT_EQ(W, layout.m_bodySize.Width + 2.0f * px);
        EXPECT_FLOAT_EQ(layout.m_bodyPos.X, px);
        const float expected[] = {px, (W - layout.m_titleBlock.Width) / 2.0f, W - px - layout.m_titleBlock.Width};
        EXPECT_FLOAT_EQ(layout.m_titlePos.X, expected[c.nTitleAlignment - 1]);
        EXPECT_EQ(layout.m_pTitleFormat->GetAlignment(), c.format);
    }
    // TitleAlignment 3: the title ends one padding before the right edge.
    EXPECT_FLOAT_EQ(layout.m_titlePos.X + layout.m_titleBlock.Width, layout.m_fBalloonWidth - px);

    // TitlePosition 1 puts the title above the body, any other below it.
    SetInt(pTooltip, "TitlePosition", 1);
    pTooltip->ApplyStyle();
    EXPECT_FLOAT_EQ(layout.m_titlePos.Y, py);
    EXPECT_FLOAT_EQ(layout.m_bodyPos.Y, py + layout.m_titleBlock.Height);
    SetInt(pTooltip, "TitlePosition", 2);
    pTooltip->ApplyStyle();
    EXPECT_FLOAT_EQ(layout.m_bodyPos.Y, py);
    EXPECT_FLOAT_EQ(layout.m_titlePos.Y, py + layout.m_bodySize.Height);

    // In the pixels: the title's ink (red) lies in the right part of the
    // balloon, ending within the padding and the title's own padding.
    SetInt(pTooltip, "TitleColor", static_cast<int>(kRed));
    SetInt(pTooltip, "TitlePosition", 1);
    pTooltip->ApplyStyle();
    const RECT title = RedBounds("title_far.png");
    const Gdiplus::RectF balloon = layout.GetBalloonRect();
    const float fRight = static_cast<float>(kAnchor.x) + balloon.X + balloon.Width - px - layout.m_fTitlePaddingX;
    EXPECT_LE(static_cast<float>(title.right), fRight + 1.0f);
    EXPECT_GE(static_cast<float>(title.right), fRight - 3.0f);
    EXPECT_GT(static_cast<float>(title.left), static_cast<float>(kAnchor.x) + balloon.X + balloon.Width / 2.0f);
}

TEST_F(TooltipTest, TextOnlyAndPictureOnlyBodies)
{
    CMorvexTooltip* pTooltip = AddTooltip();
    ASSERT_NE(pTooltip, nullptr);
    const CTooltipLayoutParams& layout = pTooltip->GetLayoutParams();
    const float px = layout.m_fPaddingX;
    const float py = layout.m_fPaddingY;

    // Text only: the text block at the body's origin is the body.
    pTooltip->SetText("");
    pTooltip->SetBodyText("Only a text\nof two lines");
    EXPECT_TRUE(layout.m_bHasText && layout.m_bHasBody && !layout.m_bHasTitle && !layout.m_bHasPicture);
    EXPECT_EQ(layout.m_textPos.X, 0.0f);
    EXPECT_EQ(layout.m_textPos.Y, 0.0f);
    EXPECT_FLOAT_EQ(layout.m_textBlock.Width, layout.m_textSize.Width + 2.0f * layout.m_fTextPaddingX);
    EXPECT_FLOAT_EQ(layout.m_textBlock.Height, layout.m_textSize.Height + 2.0f * layout.m_fTextPaddingY);
    EXPECT_FLOAT_EQ(layout.m_bodySize.Width, layout.m_textBlock.Width);
    EXPECT_FLOAT_EQ(layout.m_bodySize.Height, layout.m_textBlock.Height);
    EXPECT_FLOAT_EQ(layout.m_bodyPos.X, px);
    EXPECT_FLOAT_EQ(layout.m_bodyPos.Y, py);
    EXPECT_FLOAT_EQ(layout.m_fBalloonWidth, layout.m_textBlock.Width + 2.0f * px);
    EXPECT_FLOAT_EQ(layout.m_fBalloonHeight, layout.m_textBlock.Height + 2.0f * py);
    // Two lines are measured as two.
    const float fTwoLines = layout.m_textSize.Height;
    pTooltip->SetBodyText("Only a text");
    EXPECT_GT(fTwoLines, 1.8f * layout.m_textSize.Height);

    // Picture only: the picture block with its margins on every side; a
    // square picture in a wider box is fitted to its height and centred.
    SetFloat(pTooltip, "PictureWidth", 60.0f);
    SetFloat(pTooltip, "PictureHeight", 20.0f);
    SetFloat(pTooltip, "PictureMarginX", 5.0f);
    SetFloat(pTooltip, "PictureMarginY", 3.0f);
    pTooltip->ApplyStyle();
    pTooltip->SetBodyText("");
    const std::unique_ptr<Gdiplus::Bitmap> pPicture = SolidPicture(8, 8, kRed);
    pTooltip->SetPicture(pPicture.get());
    EXPECT_TRUE(layout.m_bHasPicture && layout.m_bHasBody && !layout.m_bHasText);
    EXPECT_FLOAT_EQ(layout.m_bodySize.Width, 60.0f + 10.0f);
    EXPECT_FLOAT_EQ(layout.m_bodySize.Height, 20.0f + 6.0f);
    EXPECT_EQ(layout.m_pictureOffset.X, 5.0f);
    EXPECT_EQ(layout.m_pictureOffset.Y, 3.0f);
    EXPECT_FLOAT_EQ(layout.m_pictureRect.X, 20.0f);
    EXPECT_FLOAT_EQ(layout.m_pictureRect.Y, 0.0f);
    EXPECT_FLOAT_EQ(layout.m_pictureRect.Width, 20.0f);
    EXPECT_FLOAT_EQ(layout.m_pictureRect.Height, 20.0f);
    EXPECT_FLOAT_EQ(layout.m_fBalloonWidth, 70.0f + 2.0f * px);
    EXPECT_FLOAT_EQ(layout.m_fBalloonHeight, 26.0f + 2.0f * py);
    // Drawn there: the balloon's corner, the padding, the margin, the fit.
    const Gdiplus::RectF balloon = layout.GetBalloonRect();
    const RECT red = RedBounds("picture_only.png");
    const LONG left = kAnchor.x + static_cast<LONG>(balloon.X + px + 5.0f + 20.0f);
    const LONG top = kAnchor.y + static_cast<LONG>(balloon.Y + py + 3.0f);
    EXPECT_NEAR(red.left, left, 1);
    EXPECT_NEAR(red.top, top, 1);
    EXPECT_NEAR(red.right - red.left, 20, 1);
    EXPECT_NEAR(red.bottom - red.top, 20, 1);

    // Nothing at all: no balloon, nothing drawn.
    pTooltip->SetPicture(nullptr);
    EXPECT_FALSE(layout.m_bHasBody);
    EXPECT_EQ(layout.m_fBalloonWidth, 0.0f);
    EXPECT_EQ(layout.m_fBalloonHeight, 0.0f);
    const std::unique_ptr<PngPixels> pEmpty = Render("empty.png");
    EXPECT_EQ(pEmpty->Count(RECT{0, 0, pEmpty->Width(), pEmpty->Height()},
                            [this](COLORREF c) { return !Near(c, HostColor()); }),
              0);
    EXPECT_EQ(pTooltip->GetBackgroundCache(), nullptr);
}

TEST_F(TooltipTest, PutsThePictureOnEachSideOfTheText)
{
    CMorvexTooltip* pTooltip = AddTooltip();
    ASSERT_NE(pTooltip, nullptr);
    const CTooltipLayoutParams& layout = pTooltip->GetLayoutParams();
    SetFloat(pTooltip, "PictureWidth", 24.0f);
    SetFloat(pTooltip, "PictureHeight", 24.0f);
    SetFloat(pTooltip, "PictureMarginX", 4.0f);
    SetFloat(pTooltip, "PictureMarginY", 2.0f);
    pTooltip->SetText("");
    const std::unique_ptr<Gdiplus::Bitmap> pPicture = SolidPicture(24, 24, kRed);
    pTooltip->SetPicture(pPicture.get());

    struct Case {
        int nPosition;
        const char* pszText;   // one line lower than the picture, or four higher
        float fBlockWidth;
        float fBlockHeight;
        bool bStacked;         // 1 and 3: one block above the other
        bool bPictureFirst;    // above or left of the text
        float fInBlockX;       // the picture in its block
        float fInBlockY;
        Gdiplus::StringAlignment format;
    };
    const Case cases[] = {
        {1, "A text wider than the picture", 32.0f, 26.0f, true, true, 4.0f, 2.0f, Gdiplus::StringAlignmentNear},
        {2, "One line", 28.0f, 28.0f, false, false, 0.0f, 2.0f, Gdiplus::StringAlignmentFar},
        {3, "A text wider than the picture", 32.0f, 26.0f, true, false, 4.0f, 0.0f, Gdiplus::StringAlignmentNear},
        {4, "Four\nlines\nof\ntext", 28.0f, 28.0f, false, true, 4.0f, 2.0f, Gdiplus::StringAlignmentNear},
        // A position of no side: left of the text.
        {0, "One line", 28.0f, 28.0f, false, true, 4.0f, 2.0f, Gdiplus::StringAlignmentNear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPosition);
        SetInt(pTooltip, "PicturePosition", c.nPosition);
        pTooltip->ApplyStyle();
        pTooltip->SetBodyText(c.pszText);
        const Gdiplus::SizeF text = layout.m_textBlock;
        EXPECT_FLOAT_EQ(layout.m_pictureBlock.Width, c.fBlockWidth);
        EXPECT_FLOAT_EQ(layout.m_pictureBlock.Height, c.fBlockHeight);
        EXPECT_EQ(layout.m_pTextFormat->GetAlignment(), c.format);
        // The block's place in the body, from the picture's place in it.
        const float fBlockX = layout.m_pictureOffset.X - c.fInBlockX;
        const float fBlockY = layout.m_pictureOffset.Y - c.fInBlockY;
        if (c.bStacked) {
            ASSERT_GT(text.Width, c.fBlockWidth);
            EXPECT_FLOAT_EQ(layout.m_bodySize.Width, text.Width);
            EXPECT_FLOAT_EQ(layout.m_bodySize.Height, text.Height + c.fBlockHeight);
            EXPECT_FLOAT_EQ(fBlockX, (text.Width - c.fBlockWidth) / 2.0f);
            EXPECT_EQ(layout.m_textPos.X, 0.0f);
            EXPECT_FLOAT_EQ(fBlockY, c.bPictureFirst ? 0.0f : text.Height);
            EXPECT_FLOAT_EQ(layout.m_textPos.Y, c.bPictureFirst ? c.fBlockHeight : 0.0f);
        } else {
            EXPECT_FLOAT_EQ(layout.m_bodySize.Width, text.Width + c.fBlockWidth);
            EXPECT_FLOAT_EQ(layout.m_bodySize.Height, std::max(text.Height, c.fBlockHeight));
            EXPECT_FLOAT_EQ(fBlockX, c.bPictureFirst ? 0.0f : text.Width);
            EXPECT_FLOAT_EQ(layout.m_textPos.X, c.bPictureFirst ? c.fBlockWidth : 0.0f);
            // The lower of the two is centred in the body's height.
            if (text.Height < c.fBlockHeight) {
                EXPECT_FLOAT_EQ(layout.m_textPos.Y, (c.fBlockHeight - text.Height) / 2.0f);
                EXPECT_EQ(fBlockY, 0.0f);
            } else {
                EXPECT_EQ(layout.m_textPos.Y, 0.0f);
                EXPECT_FLOAT_EQ(fBlockY, (text.Height - c.fBlockHeight) / 2.0f);
            }
        }
    }
}

TEST_F(TooltipTest, DrawsOnlyForLayerOneOrFourAndOnlyWhileFocusable)
{
    CMorvexTooltip* pTooltip = AddRedBalloon();
    ASSERT_NE(pTooltip, nullptr);
    const Gdiplus::RectF balloon = pTooltip->GetLayoutParams().GetBalloonRect();
    const int x = kAnchor.x + static_cast<int>(balloon.X + balloon.Width / 2);
    const int y = kAnchor.y + static_cast<int>(balloon.Y + balloon.Height / 2);
    const auto drawn = [&](UINT nLayers, BOOL bClip) {
        Gdiplus::Bitmap bitmap(640, 480, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFF000000));
        EXPECT_EQ(pTooltip->Draw(&g, bClip, nLayers), Gdiplus::Ok);
        Gdiplus::Color color;
        bitmap.GetPixel(x, y, &color);
        return color.GetValue() == kRed;
    };
    struct Case {
        UINT nLayers;
        bool bDrawn;
    };
    const Case cases[] = {{0x1, true}, {0x4, true}, {0x2, false}, {0x3, false},
                          {0x5, false}, {0x7, false}, {0x14, false}, {0x0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(drawn(c.nLayers, FALSE), c.bDrawn) << "layers " << c.nLayers;
        EXPECT_EQ(drawn(c.nLayers, TRUE), c.bDrawn) << "layers " << c.nLayers << ", clipped";
    }
    pTooltip->SetFocusable(FALSE);
    EXPECT_FALSE(drawn(0x4, FALSE));
    EXPECT_FALSE(drawn(0x1, TRUE));
    pTooltip->SetFocusable(TRUE);

    // At the anchor whatever the caller's transform; past the caller's
    // clip when asked to clip; both as they were afterwards.
    Gdiplus::Bitmap bitmap(640, 480, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFF000000));
    g.TranslateTransform(25.0f, 35.0f);
    g.SetClip(Gdiplus::RectF(0.0f, 0.0f, 10.0f, 10.0f));
    ASSERT_EQ(pTooltip->Draw(&g, TRUE, 0x4), Gdiplus::Ok);
    Gdiplus::Color color;
    bitmap.GetPixel(x, y, &color);
    EXPECT_EQ(color.GetValue(), kRed);
    Gdiplus::Matrix transform;
    g.GetTransform(&transform);
    Gdiplus::REAL elements[6] = {};
    transform.GetElements(elements);
    EXPECT_EQ(elements[4], 25.0f);
    EXPECT_EQ(elements[5], 35.0f);
    Gdiplus::RectF clip;
    g.GetClipBounds(&clip);
    EXPECT_EQ(clip.X, 0.0f);
    EXPECT_EQ(clip.Y, 0.0f);
    EXPECT_EQ(clip.Width, 10.0f);
    EXPECT_EQ(clip.Height, 10.0f);
}

TEST_F(TooltipTest, SetAnchorMovesTheWindowAndTheDrawnBalloon)
{
    CMorvexTooltip* pTooltip = AddRedBalloon();
    ASSERT_NE(pTooltip, nullptr);
    const RECT before = RedBounds("anchor_before.png");
    ASSERT_GT(before.right, before.left);
    const Gdiplus::Bitmap* pCache = pTooltip->GetBackgroundCache();
    ASSERT_NE(pCache, nullptr);

    pTooltip->SetAnchor(kAnchor.x + 37, kAnchor.y - 21);
    EXPECT_EQ(pTooltip->GetAnchor().x, kAnchor.x + 37);
    EXPECT_EQ(pTooltip->GetAnchor().y, kAnchor.y - 21);
    CRect window;
    pTooltip->GetWindowRect(&window);
    host_->ScreenToClient(&window);
    EXPECT_EQ(window.left, kAnchor.x + 37);
    EXPECT_EQ(window.top, kAnchor.y - 21);
    EXPECT_FALSE(pTooltip->IsWindowVisible());

    const RECT after = RedBounds("anchor_after.png");
    EXPECT_EQ(after.left, before.left + 37);
    EXPECT_EQ(after.top, before.top - 21);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // Moving is no reason to render the balloon again.
    EXPECT_EQ(pTooltip->GetBackgroundCache(), pCache);

    // A new rectangle puts the anchor at its corner; its size changes
    // nothing (the balloon is never scaled), nor does a design size.
    host_->MoveControl(0, RECT{100, 100, 500, 400});
    pTooltip->SetDesignSize(40, 10);
    const RECT moved = RedBounds("anchor_rect.png");
    EXPECT_EQ(moved.left, before.left - kAnchor.x + 100);
    EXPECT_EQ(moved.top, before.top - kAnchor.y + 100);
    EXPECT_EQ(moved.right - moved.left, 100);
    EXPECT_EQ(moved.bottom - moved.top, 40);
}

TEST_F(TooltipTest, KeepsItsOwnCopyOfThePictureAndShowsTheSampleContent)
{
    CMorvexTooltip* pTooltip = AddTooltip();
    ASSERT_NE(pTooltip, nullptr);
    {
        const std::unique_ptr<Gdiplus::Bitmap> pPicture = SolidPicture(12, 6, kRed);
        pTooltip->SetPicture(pPicture.get());
    }
    // The caller's bitmap is gone; the copy stays, premultiplied.
    ASSERT_NE(pTooltip->GetPicture(), nullptr);
    EXPECT_EQ(pTooltip->GetPicture()->GetPixelFormat(), Gdiplus::PixelFormat32bppPARGB);
    EXPECT_EQ(pTooltip->GetPicture()->GetWidth(), 12u);
    const RECT red = RedBounds("copy.png");
    EXPECT_GT(red.right - red.left, 0);

    // Each change renders the balloon anew on the next paint.
    ASSERT_NE(pTooltip->GetBackgroundCache(), nullptr);
    const struct {
        const char* pszName;
        void (*pfnChange)(CMorvexTooltip&);
    } changes[] = {
        {"title", [](CMorvexTooltip& t) { t.SetText("Other"); }},
        {"body", [](CMorvexTooltip& t) { t.SetBodyText("Other"); }},
        {"picture", [](CMorvexTooltip& t) { t.SetPicture(nullptr); }},
        {"placement", [](CMorvexTooltip& t) { t.SetPlacement(2); }},
        {"alignment", [](CMorvexTooltip& t) { t.SetAlignment(3); }},
        {"distance", [](CMorvexTooltip& t) { t.SetDistance(12.0f); }},
        {"transparency", [](CMorvexTooltip& t) { t.SetTransparency(0.5f); }},
        {"style", [](CMorvexTooltip& t) { t.ApplyStyle(); }},
    };
    for (const auto& change : changes) {
        Render("change.png");
        ASSERT_NE(pTooltip->GetBackgroundCache(), nullptr) << change.pszName;
        change.pfnChange(*pTooltip);
        EXPECT_EQ(pTooltip->GetBackgroundCache(), nullptr) << change.pszName;
    }

    // The design preview: two-line title, four-line body, the picture.
    CMorvexTooltip* pSample = dynamic_cast<CMorvexTooltip*>(
        Add(CMorvexTooltip::kTypeId, RECT{20, 20, 60, 60}, TRUE));
    ASSERT_NE(pSample, nullptr);
    EXPECT_EQ(pSample->GetTitle(), CString("Multiline\ntitle"));
    EXPECT_EQ(pSample->GetBodyText(), CString("Multiline\ntext\nmore text\neven more text"));
    ASSERT_NE(pSample->GetPicture(), nullptr);
    const CTooltipLayoutParams& layout = pSample->GetLayoutParams();
    EXPECT_TRUE(layout.m_bHasTitle && layout.m_bHasText && layout.m_bHasPicture);
    EXPECT_GT(layout.m_textSize.Height, 3.5f * layout.m_titleSize.Height / 2.0f);
}

}  // namespace
