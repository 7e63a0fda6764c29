// The static text in the dashboard host on the headless display: made
// through the registries, laid out as numbers and drawn into the host's
// render, where its text, panel, picture and overlay are read as pixels.
// The panel is solid white with a red ring and the text black, so that
// every dark pixel is text.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/properties/CColorGradient.h"
#include "controls/static/CMCS_Static.h"
#include "controls/static/CMCTheme_Static.h"
#include "controls/static/CMorvexStatic.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/SolidGradient.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace testsupport {
namespace {

// All three colours are opaque. The ring's red of 192 and the white ground stay above the limit of
// 110 in IsInk, so neither is taken for the black text.
constexpr ARGB kGround = 0xFFFFFFFF;
constexpr ARGB kRing = 0xFFC0392B;
constexpr ARGB kInk = 0xFF000000;
// The style's design size.
constexpr int kDesignWidth = 160;
// At 160 x 24 the design is much wider than it is high, so a few stacked lines overflow it in
// height and a long sentence in width.
constexpr int kDesignHeight = 24;

// A smoothed edge of the ring over the host: a mix of the two colours.
bool IsRingOverHost(COLORREF c)
{
    // The host's ground as red, green and blue, 60, 70, 80. All three are under 110, so without
    // this check the bare host beside a control would count as text.
    constexpr double host[3] = {0x3C, 0x46, 0x50};
    constexpr double ring[3] = {0xC0, 0x39, 0x2B};
    const double pixel[3] = {static_cast<double>(GetRValue(c)), static_cast<double>(GetGValue(c)),
                             static_cast<double>(GetBValue(c))};
    // Projects the pixel onto the straight line from host to ring. For (100, 66, 69) dot is 5739
    // and length 18962, so t is about 0.30 and the nearest mix about (100, 66, 69): an edge pixel,
    // though all its channels are under 110.
    double dot = 0.0, length = 0.0;
    for (int i = 0; i < 3; ++i) {
        dot += (pixel[i] - host[i]) * (ring[i] - host[i]);
        length += (ring[i] - host[i]) * (ring[i] - host[i]);
    }
    // The clamp keeps the nearest point between the two colours. Black gives a negative dot, so t
    // becomes 0 and black is compared with the host itself, 80 away in blue, and stays ink.
    const double t = std::clamp(dot / length, 0.0, 1.0);
    double farthest = 0.0;
    for (int i = 0; i < 3; ++i)
        farthest = std::max(farthest, std::fabs(host[i] + t * (ring[i] - host[i]) - pixel[i]));
    // The largest difference in a single channel decides, with 12 steps left for rounding in the
    // smoothing.
    return farthest <= 12.0;
}

bool IsInk(COLORREF c)
{
    // All three channels must be dark, so the lighter smoothed edges of glyphs are not counted.
    // The number of ink pixels is therefore smaller than the area the text touches, and the tests
    // compare it only with small limits or zero.
    return GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110 && !IsRingOverHost(c);
}

class StaticTest : public ControlHostTest {
protected:
    void TearDown() override
    {
        // The controls go while the host still stands, before the base takes its own things down.
        // The check covers a setup that ended without a host.
        if (host_)
            host_->RemoveAll();
        ControlHostTest::TearDown();
    }

    // Makes a static with the fixed colours the pixel checks rely on, applies them and then sets
    // the theme. It returns null after a recorded failure, because a fatal assertion cannot be
    // used in a function that returns a value; each caller asserts the pointer itself.
    CMorvexStatic* AddStatic(const RECT& rect, int nTheme = 0)
    {
        auto* pStatic = dynamic_cast<CMorvexStatic*>(Add(CMorvexStatic::kTypeId, rect));
        EXPECT_NE(pStatic, nullptr);
        if (pStatic == nullptr)
            return nullptr;
        SetValue(*pStatic, "BackgroundGradient", SolidGradient(kGround));
        SetValue(*pStatic, "BorderGradient", SolidGradient(kRing));
        // The record takes the colour as a signed 32-bit number: 0xFF000000 goes in as -16777216
        // with its bits unchanged.
        SetValue(*pStatic, "TextColor", StyleValue{static_cast<std::int32_t>(kInk)});
        pStatic->ApplyStyle();
        pStatic->SetThemeId(nTheme, FALSE);
        return pStatic;
    }

    // Writes one value by its record name. It doesn't apply the style, so each caller follows its
    // last SetValue with ApplyStyle. A fatal failure here leaves this helper only, and the calling
    // test goes on.
    static void SetValue(CMorvexStatic& control, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        // An unknown name gives a negative index; stopping here keeps that index from reaching the
        // style.
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }
    static StyleValue Int(int n) { return StyleValue{std::int32_t{n}}; }
    static StyleValue Float(float f) { return StyleValue{f}; }

    // Dark pixels of the render inside a rectangle of the control
    // (control coordinates, clipped to the host).
    static int InkIn(const PngPixels& shot, const CMorvexStatic& control, const RectF& rect)
    {
        const CStaticLayoutParams& l = control.GetLayoutParams();
        // Moves the rectangle from control to host coordinates and widens it to whole pixels: X
        // 1.5 and width 10 become the columns 1 up to, but not including, 12. A partly covered
        // pixel is counted too.
        const RECT r{l.m_nDrawLeft + static_cast<LONG>(std::floor(rect.X)),
                     l.m_nDrawTop + static_cast<LONG>(std::floor(rect.Y)),
                     l.m_nDrawLeft + static_cast<LONG>(std::ceil(rect.X + rect.Width)),
                     l.m_nDrawTop + static_cast<LONG>(std::ceil(rect.Y + rect.Height))};
        return shot.Count(r, IsInk);
    }
    static COLORREF At(const PngPixels& shot, const CMorvexStatic& control, float x, float y)
    {
        const CStaticLayoutParams& l = control.GetLayoutParams();
        // Rounding down picks the pixel that contains the point: y 20.5 reads row 20 of the
        // control.
        return shot.At(l.m_nDrawLeft + static_cast<int>(std::floor(x)), l.m_nDrawTop + static_cast<int>(std::floor(y)));
    }
    // The whole control but the rectangle: the parts right and below it.
    static int InkOutside(const PngPixels& shot, const CMorvexStatic& control, const RectF& inside)
    {
        // The rectangle must lie inside the frame, or the strips below would get negative sizes.
        const RectF& frame = control.GetLayoutParams().m_rcFrame;
        const float fRight = inside.X + inside.Width;
        const float fBottom = inside.Y + inside.Height;
        // Four strips: left and right over the full height, above and below over the full width.
        // The corners are counted twice, so the sum is fit for a comparison with zero but is no
        // exact count.
        return InkIn(shot, control, RectF(0.0f, 0.0f, inside.X, frame.Height)) +
               InkIn(shot, control, RectF(fRight, 0.0f, frame.Width - fRight, frame.Height)) +
               InkIn(shot, control, RectF(0.0f, 0.0f, frame.Width, inside.Y)) +
               InkIn(shot, control, RectF(0.0f, fBottom, frame.Width, frame.Height - fBottom));
    }
    // The panel's interior: the frame inside its ring.
    static RectF Interior(const CMorvexStatic& control)
    {
        const CStaticLayoutParams& l = control.GetLayoutParams();
        // The ring is taken off on both sides, hence twice the border width: a 160 x 24 frame with
        // a border of 1 leaves 158 x 22.
        return RectF(l.m_fBorderWidth, l.m_fBorderWidth, l.m_rcFrame.Width - 2.0f * l.m_fBorderWidth,
                     l.m_rcFrame.Height - 2.0f * l.m_fBorderWidth);
    }
};

// Covers the columns 20 to 179 and the rows 20 to 43 of the host; right and bottom are exclusive.
constexpr RECT kDesignRect{20, 20, 20 + kDesignWidth, 20 + kDesignHeight};
constexpr const char* kLongLine = "A caption far too long for the box it stands in";
// Each line break starts a new item, so this text is too tall for the design where kLongLine is
// too wide.
constexpr const char* kThreeLines = "Cadence\nPower\nHeart rate";

// --- Items and their block --------------------------------------------------------------

TEST_F(StaticTest, AnEmptyTextLeavesOneItemOfSizeZeroAndDrawsNothing)
{
    CMorvexStatic* pStatic = AddStatic(kDesignRect);
    ASSERT_NE(pStatic, nullptr);
    // A text is set first so that the empty one has something to replace; leftovers of the old
    // item would show in the sizes or the pixels.
    pStatic->SetText("Before");
    pStatic->SetText("");
    const CMorvexStaticArray& items = pStatic->GetItems();
    // An empty text still keeps one item, so item 0 can be read without asking for the count
    // first.
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetItem(0).m_rect.Width, 0.0f);
    EXPECT_EQ(items.GetItem(0).m_rect.Height, 0.0f);
    EXPECT_EQ(items.GetBlockWidth(), 0.0f);
    EXPECT_EQ(items.GetBlockHeight(), 0.0f);
    const auto shot = Render("static_empty.png");
    EXPECT_EQ(InkIn(*shot, *pStatic, pStatic->GetLayoutParams().m_rcFrame), 0);
}

TEST_F(StaticTest, TwoItemsStandOneItemSpacingApart)
{
    CMorvexStatic* pStatic = AddStatic(RECT{20, 20, 20 + kDesignWidth, 20 + 4 * kDesignHeight});
    ASSERT_NE(pStatic, nullptr);
    SetValue(*pStatic, "ItemSpacing", Float(5.0f));
    SetValue(*pStatic, "ItemPaddingY", Float(1.5f));
    pStatic->ApplyStyle();
    pStatic->SetText("Cadence");
    pStatic->AddItem("Power");
    const CMorvexStaticArray& items = pStatic->GetItems();
    ASSERT_EQ(items.GetCount(), 2);
    const RectF& first = items.GetItem(0).m_rect;
    const RectF& second = items.GetItem(1).m_rect;
    // With items of no height the sums below would hold without any text having been measured.
    ASSERT_GT(first.Height, 0.0f);
    // Each item has a padding above and below, four of 1.5 in all, and there is one spacing
    // between the two: 6 + 5 = 11 on top of the text heights.
    EXPECT_FLOAT_EQ(items.GetBlockHeight(), first.Height + second.Height + 4.0f * 1.5f + 5.0f);
    // The gap from the first's lower padding to the second's upper one.
    EXPECT_NEAR(second.Y - 1.5f - (first.Y + first.Height + 1.5f), 5.0f, 1e-4);
    // GetText joins the items with line breaks, so an added item reads the same as a second line
    // given to SetText.
    EXPECT_EQ(pStatic->GetText(), "Cadence\nPower");
}

TEST_F(StaticTest, ThePreferredSizeAddsTheFrameAroundTheBlock)
{
    CMorvexStatic* pStatic = AddStatic(kDesignRect);
    ASSERT_NE(pStatic, nullptr);
    pStatic->SetText("Axis");
    const CStaticLayoutParams& l = pStatic->GetLayoutParams();
    const CMorvexStaticArray& items = pStatic->GetItems();
    const CSize size = pStatic->GetPreferredSize();
    // The whole sum is rounded up once. Rounding the parts would ask for too much: 2.4 + 3.4 gives
    // 6, but 3 + 4 gives 7.
    EXPECT_EQ(size.cx, static_cast<int>(std::ceil(2.0f * (l.m_fMarginX + l.m_fBorderWidth + l.m_fItemPaddingX) +
                                                 items.GetBlockWidth())));
    EXPECT_EQ(size.cy, static_cast<int>(std::ceil(2.0f * (l.m_fMarginY + l.m_fBorderWidth + l.m_fItemPaddingY) +
                                                 items.GetBlockHeight())));
}

// --- Fitting the text ----------------------------------------------------------------------

// The caption themes shrink a text until it fits both ways; the text is
// then nowhere outside the text box.
TEST_F(StaticTest, TheCaptionThemesShrinkATextUntilItFitsBothWays)
{
    struct Case {
        int nTheme;
        const char* text;
    };
    // Both themes get one text that is too wide and one that is too tall, so each direction of the
    // fit is tried by itself.
    const Case cases[] = {{7, kLongLine}, {7, kThreeLines}, {104, kLongLine}, {104, kThreeLines}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTheme) + " " + c.text);
        // Every case uses the same place in the host, so the previous control must go or its
        // pixels would be counted again.
        host_->RemoveAll();
        CMorvexStatic* pStatic = AddStatic(kDesignRect, c.nTheme);
        ASSERT_NE(pStatic, nullptr);
        pStatic->SetText(c.text);
        const CStaticLayoutParams& l = pStatic->GetLayoutParams();
        // Proves that the text really had to shrink; a text that fits anyway would pass the two
        // size checks below.
        EXPECT_LT(l.GetFontSize(), l.GetUnshrunkFontSize());
        EXPECT_LE(pStatic->GetItems().GetBlockWidth(), l.m_rcTextBox.Width + 0.05f);
        EXPECT_LE(pStatic->GetItems().GetBlockHeight(), l.m_rcTextBox.Height + 0.05f);
        const auto shot = Render("static_shrunk.png");
        // Some ink must remain inside the box, otherwise a text that vanished altogether would
        // pass the check for none outside.
        EXPECT_GT(InkIn(*shot, *pStatic, l.m_rcTextBox), 10);
        EXPECT_EQ(InkOutside(*shot, *pStatic, l.m_rcTextBox), 0);
    }
}

TEST_F(StaticTest, OnThemeZeroALongLineKeepsItsSizeStartsLeftAndIsClippedAtTheInterior)
{
    CMorvexStatic* pStatic = AddStatic(kDesignRect, 0);
    ASSERT_NE(pStatic, nullptr);
    pStatic->SetText(kLongLine);
    const CStaticLayoutParams& l = pStatic->GetLayoutParams();
    // On this theme too much width alone doesn't shrink the text; the test after this one shows
    // that too much height does.
    EXPECT_EQ(l.GetFontSize(), l.GetUnshrunkFontSize());
    ASSERT_GT(pStatic->GetItems().GetBlockWidth(), l.m_rcTextBox.Width);
    // A block wider than its box starts at the box's left edge. Centred, a block of 250 in a box
    // of 150 would start 50 before it and lose its first letters.
    EXPECT_FLOAT_EQ(l.m_blockOrigin.X, l.m_rcTextBox.X);
    const auto shot = Render("static_clipped.png");
    const RectF interior = Interior(*pStatic);
    // Text up to the interior's right edge, none on the ring or beyond.
    EXPECT_GT(InkIn(*shot, *pStatic, RectF(interior.X + interior.Width - 12.0f, interior.Y, 12.0f, interior.Height)),
              0);
    EXPECT_EQ(InkOutside(*shot, *pStatic, interior), 0);
    // InkOutside ends at the control's frame, so the 60 columns right of it are read separately
    // for text running out over the host.
    EXPECT_EQ(shot->Count(RECT{kDesignRect.right, kDesignRect.top, kDesignRect.right + 60, kDesignRect.bottom}, IsInk),
              0);
}

// Other themes shrink a text taller than the box, and always from the
// style's size: a text set again and again keeps its size, and a short
// one comes back to the style's size.
TEST_F(StaticTest, OtherThemesShrinkATallerTextFromTheStylesSizeEveryTime)
{
    for (const int nTheme : {0, 101}) {
        SCOPED_TRACE(nTheme);
        host_->RemoveAll();
        CMorvexStatic* pStatic = AddStatic(kDesignRect, nTheme);
        ASSERT_NE(pStatic, nullptr);
        // The reference is taken once and read after every SetText below, so it relies on the
        // control updating its layout values in place.
        const CStaticLayoutParams& l = pStatic->GetLayoutParams();
        const float fStyleSize = l.GetUnshrunkFontSize();
        std::vector<float> sizes;
        for (int i = 0; i < 10; ++i) {
            // Alternating texts of the same shape, so that each is set anew.
            pStatic->SetText(i % 2 == 0 ? "Lap\nPower\nCadence" : "Pap\nLower\nCadence");
            sizes.push_back(l.GetFontSize());
            EXPECT_LE(pStatic->GetItems().GetBlockHeight(), l.m_rcTextBox.Height + 0.05f);
        }
        EXPECT_LT(sizes[0], fStyleSize);
        // If each fit started from the last shrunk size, the ten sizes would fall from round to
        // round instead of staying equal.
        for (const float fSize : sizes)
            EXPECT_FLOAT_EQ(fSize, sizes[0]);
        pStatic->SetText("Short");
        EXPECT_EQ(l.GetFontSize(), fStyleSize);
        // Exactly 1 and not merely close to it: a text that fits leaves no trace of the earlier
        // shrinking.
        EXPECT_EQ(l.m_fShrink, 1.0f);
    }
}

TEST_F(StaticTest, TheNameThemeInARectangleTwiceAsWideKeepsTheHeightsFontAndSpansTheWidth)
{
    // Twice the design height and four times its width: the height gives
    // scale 2, and the panel takes the whole width.
    const RECT rect{20, 20, 20 + 4 * kDesignWidth, 20 + 2 * kDesignHeight};
    // The rectangle is 640 x 48: its width would allow a scale of 640 / 160 = 4, its height only
    // 48 / 24 = 2.
    CMorvexStatic* pStatic = AddStatic(rect, 7);
    ASSERT_NE(pStatic, nullptr);
    pStatic->SetText("Anna");
    const CStaticLayoutParams& l = pStatic->GetLayoutParams();
    EXPECT_FLOAT_EQ(l.m_fScale, 2.0f);
    // The full 640, not the 320 that scale 2 would give the design width: the scale sets the font,
    // while the panel is stretched across.
    EXPECT_FLOAT_EQ(l.m_rcFrame.Width, 4.0f * kDesignWidth);
    EXPECT_FLOAT_EQ(l.m_rcFrame.Height, 2.0f * kDesignHeight);
    EXPECT_FLOAT_EQ(l.GetFontSize(), 2.0f * l.m_fFontSize);
    const auto shot = Render("static_name_wide.png");
    // The ground of the panel near both ends, the ring at the very edge.
    EXPECT_TRUE(Near(At(*shot, *pStatic, l.m_rcFrame.Width - 8.0f, l.m_rcFrame.Height / 2.0f), ColorFromArgb(kGround)));
    EXPECT_TRUE(Near(At(*shot, *pStatic, 8.0f, l.m_rcFrame.Height / 2.0f), ColorFromArgb(kGround)));
    // This is the outermost column of the panel, where the ring may be smoothed, hence the wider
    // tolerance of 40.
    EXPECT_TRUE(Near(At(*shot, *pStatic, l.m_rcFrame.Width - 1.0f, l.m_rcFrame.Height / 2.0f), ColorFromArgb(kRing), 40));
}

TEST_F(StaticTest, AFrameOfNoWidthShowsNoText)
{
    // The first rectangle has no width, the second no height; both must hide the text.
    for (const RECT& rect : {RECT{20, 20, 20, 44}, RECT{20, 20, 180, 20}}) {
        host_->RemoveAll();
        CMorvexStatic* pStatic = AddStatic(rect);
        ASSERT_NE(pStatic, nullptr);
        // Placed again after the style: a new style starts at the design size.
        pStatic->MoveToRect(&rect, FALSE);
        pStatic->SetText("Hidden");
        // The product is zero when either side is, so one check serves both rectangles.
        EXPECT_EQ(pStatic->GetLayoutParams().m_rcFrame.Width * pStatic->GetLayoutParams().m_rcFrame.Height, 0.0f);
        // Drawn without the host's clip, onto a surface of its own.
        Bitmap surface(240, 80, PixelFormat32bppPARGB);
        {
            // The inner block ends the Graphics before the pixels are read from the bitmap it
            // draws on.
            Graphics g(&surface);
            g.Clear(Color(0xFFFFFFFF));
            pStatic->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        }
        int nInk = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 240; ++x) {
                Color color;
                surface.GetPixel(x, y, &color);
                // Red alone is enough here: the white ground has 255 and the ring 192, so only the
                // black text falls below 110.
                nInk += color.GetR() < 110 ? 1 : 0;
            }
        }
        EXPECT_EQ(nInk, 0);
        // The empty clip is what holds the text back, since this drawing goes past the host's own
        // clipping.
        EXPECT_TRUE(pStatic->GetLayoutParams().m_pTextClip->IsEmpty());
    }
}

// --- Overlay and picture ---------------------------------------------------------------------

TEST_F(StaticTest, AnOverlayColourShowsFadingOutEvenWithTheStylesOverlayOff)
{
    // Differs from the blue given to the style's overlay below, so a pixel tells whose colour was
    // drawn.
    constexpr ARGB kTint = 0xFF2F9A3B;
    struct Case {
        int nType;
        float fStrongX, fStrongY;   // where the tint is full, fractions of the frame
        float fWeakX, fWeakY;       // where it has faded out
    };
    // The sample points lie a little inside the frame to stay off the ring. If the fade is linear,
    // the tint's red of 47 is about 47 + 0.12 x 208 = 72 at 12 percent of the way to white, which
    // is why the tolerances below are wide.
    const Case cases[] = {
        {CColorGradient::typeHorizontal, 0.03f, 0.5f, 0.97f, 0.5f},
        {CColorGradient::typeVertical, 0.5f, 0.12f, 0.5f, 0.88f},
        // Radial: transparent at the rim, the colour in the middle.
        {CColorGradient::typeRadial, 0.5f, 0.5f, 0.02f, 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        host_->RemoveAll();
        CMorvexStatic* pStatic = AddStatic(RECT{20, 20, 20 + 2 * kDesignWidth, 20 + 4 * kDesignHeight});
        ASSERT_NE(pStatic, nullptr);
        CColorGradient overlay = SolidGradient(0xFF0000FF);
        // The direction of the fade comes from the style's gradient even when SetOverlay supplies
        // the colour.
        overlay.SetType(c.nType);
        SetValue(*pStatic, "OverlayGradient", overlay);
        SetValue(*pStatic, "OverlayVisible", Int(0));
        // The overlay's right and bottom are given in design units, so 160 and 24 cover the whole
        // design although the control is larger.
        SetValue(*pStatic, "OverlayRight", Int(kDesignWidth));
        SetValue(*pStatic, "OverlayBottom", Int(kDesignHeight));
        pStatic->ApplyStyle();
        const RectF& frame = pStatic->GetLayoutParams().m_rcFrame;

        // The first argument chooses the state: 1 shows the given colour, 0 hides the overlay and
        // -1 returns to what the style says.
        pStatic->SetOverlay(1, kTint);
        EXPECT_TRUE(pStatic->GetLayoutParams().m_bOverlayShown);
        auto shot = Render("static_overlay.png");
        EXPECT_TRUE(Near(At(*shot, *pStatic, c.fStrongX * frame.Width, c.fStrongY * frame.Height),
                         ColorFromArgb(kTint), 40));
        EXPECT_TRUE(Near(At(*shot, *pStatic, c.fWeakX * frame.Width, c.fWeakY * frame.Height),
                         ColorFromArgb(kGround), 60));

        // Back to the style's: its overlay is off.
        pStatic->SetOverlay(-1, 0);
        // The style's overlay was switched off above, so returning to it must also drop the tint;
        // a tint that stuck would show in the next render.
        EXPECT_FALSE(pStatic->GetLayoutParams().m_bOverlayShown);
        shot = Render("static_overlay_off.png");
        EXPECT_TRUE(Near(At(*shot, *pStatic, c.fStrongX * frame.Width, c.fStrongY * frame.Height),
                         ColorFromArgb(kGround)));
    }
}

TEST_F(StaticTest, TheStylesOwnOverlayShowsWhenSwitchedOn)
{
    CMorvexStatic* pStatic = AddStatic(kDesignRect);
    ASSERT_NE(pStatic, nullptr);
    SetValue(*pStatic, "OverlayGradient", SolidGradient(0xFF0000FF));
    SetValue(*pStatic, "OverlayVisible", Int(1));
    pStatic->ApplyStyle();
    pStatic->SetOverlay(-1, 0);
    const auto shot = Render("static_style_overlay.png");
    // With -1 the style's own gradient is drawn as it is, so full blue is expected here, without
    // the fading of an owner's colour.
    EXPECT_TRUE(Near(At(*shot, *pStatic, 20.0f, 12.0f), RGB(0, 0, 255)));
    // Hidden by the owner although the style shows it.
    pStatic->SetOverlay(0, 0);
    const auto hidden = Render("static_style_overlay_hidden.png");
    EXPECT_TRUE(Near(At(*hidden, *pStatic, 20.0f, 12.0f), ColorFromArgb(kGround)));
}

TEST_F(StaticTest, TheImageModePlacesThePicture)
{
    constexpr ARGB kPictureColor = 0xFF1E64C8;
    struct Case {
        int nMode;
        int nWidth, nHeight;   // the picture's pixels
        RectF expected;        // in the inner box of the 160 x 24 design, border 1
    };
    // The inner box is 158 x 22 at (1, 1). Mode 1 shows nothing, 2 fits without enlarging, 3
    // stretches and 4 keeps the natural size at the top left. In mode 2 the 10 x 6 picture lands
    // at 1 + 74 = 75 and 1 + 8 = 9; the 44 x 44 one is halved to 22 x 22 and lands at 1 + 68 = 69.
    const Case cases[] = {
        {1, 10, 6, RectF()},
        // Smaller than the box: natural size, centred.
        {2, 10, 6, RectF(1.0f + (158.0f - 10.0f) / 2.0f, 1.0f + (22.0f - 6.0f) / 2.0f, 10.0f, 6.0f)},
        // Larger: shrunk to the height, its aspect kept, centred across.
        {2, 44, 44, RectF(1.0f + (158.0f - 22.0f) / 2.0f, 1.0f, 22.0f, 22.0f)},
        {3, 10, 6, RectF(1.0f, 1.0f, 158.0f, 22.0f)},
        {4, 10, 6, RectF(1.0f, 1.0f, 10.0f, 6.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        host_->RemoveAll();
        CMorvexStatic* pStatic = AddStatic(kDesignRect);
        ASSERT_NE(pStatic, nullptr);
        SetValue(*pStatic, "ImageMode", Int(c.nMode));
        // The expected rectangles are worked out for a border of 1, so the style's own width must
        // not be left in place.
        SetValue(*pStatic, "BorderWidth", Float(1.0f));
        pStatic->ApplyStyle();
        auto* pPicture = new Bitmap(c.nWidth, c.nHeight, PixelFormat32bppPARGB);
        {
            // The Graphics must be gone before the control is given the bitmap, because GDI+
            // doesn't allow a bitmap to be used while another Graphics holds it.
            Graphics g(pPicture);
            g.Clear(Color(kPictureColor));
        }
        pStatic->SetImage(pPicture);
        const RectF& placed = pStatic->GetLayoutParams().m_rcPicture;
        EXPECT_FLOAT_EQ(placed.X, c.expected.X);
        EXPECT_FLOAT_EQ(placed.Y, c.expected.Y);
        EXPECT_FLOAT_EQ(placed.Width, c.expected.Width);
        EXPECT_FLOAT_EQ(placed.Height, c.expected.Height);
        const auto shot = Render("static_picture.png");
        const COLORREF centre = At(*shot, *pStatic, c.expected.X + c.expected.Width / 2.0f,
                                   c.expected.Y + c.expected.Height / 2.0f);
        // The point (3, 20) lies left of both pictures of mode 2. In mode 3 the stretched picture
        // covers it, so it is checked for mode 2 only.
        const COLORREF beside = At(*shot, *pStatic, 3.0f, 20.0f);
        if (c.nMode == 1) {
            // Mode 1 has no expected place, so the centre read above means nothing for it; the
            // whole control is searched for the picture's colour instead.
            EXPECT_EQ(shot->Count(RECT{kDesignRect.left, kDesignRect.top, kDesignRect.right, kDesignRect.bottom},
                                  [](COLORREF px) { return NearColor(px, ColorFromArgb(kPictureColor), 8); }),
                      0);
        } else {
            EXPECT_TRUE(Near(centre, ColorFromArgb(kPictureColor), 8));
            if (c.nMode == 2) {
                EXPECT_TRUE(Near(beside, ColorFromArgb(kGround)));
            }
        }
    }
}

// --- Themes -----------------------------------------------------------------------------------

TEST_F(StaticTest, EachThemeOfTheTableGetsItsProviderAndOthersFallBackToThemeZero)
{
    struct Case {
        int nTheme;
        int nKept;
        const char* pszProvider;
    };
    // The ids 113 and 1 are not in the table: they must end on theme 0 and its provider.
    const Case cases[] = {
        {0, 0, "CMCTheme_Static"},
        {7, 7, "CMCTheme_Static_PE_Name"},
        {9, 9, "CMCTheme_Static_PE_NameAndTrainingDate"},
        {10, 10, "CMCTheme_Static_PE_NameAndHistoryInterval"},
        {100, 100, "CMCTheme_Static_TitleSessionSummary"},
        {101, 101, "CMCTheme_Static_TitleTrainingSummary"},
        {102, 102, "CMCTheme_Static_TitleOYTraining"},
        {103, 103, "CMCTheme_Static_TitleOGTraining_Recall"},
        {104, 104, "CMCTheme_Static_TitleInfo"},
        {105, 105, "CMCTheme_Static_TitleTrainingDate"},
        {106, 106, "CMCTheme_Static_TitleCompareSignals"},
        {107, 107, "CMCTheme_Static_TitleCompareZones"},
        {108, 108, "CMCTheme_Static_TitleCompareSummary"},
        {109, 109, "CMCTheme_Static_TitleCompareHistory"},
        {110, 110, "CMCTheme_Static_TitlePersonCompareSignals"},
        {111, 111, "CMCTheme_Static_TitlePersonCompareZones"},
        {112, 112, "CMCTheme_Static_TitleOGTraining_Monitor"},
        {113, 0, "CMCTheme_Static"},
        {1, 0, "CMCTheme_Static"},
    };
    // One control goes through all the cases, so each step also replaces the provider of the step
    // before.
    CMorvexStatic* pStatic = AddStatic(kDesignRect);
    ASSERT_NE(pStatic, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        CMCS_Static settings;
        settings.m_nThemeId = c.nTheme;
        pStatic->AttachConfiguration(nullptr, &settings, nullptr, "", "Caption", FALSE);
        // AttachConfiguration writes the theme it kept back into the settings: 113 goes in and 0
        // comes out.
        EXPECT_EQ(settings.m_nThemeId, c.nKept);
        ASSERT_NE(pStatic->GetProvider(), nullptr);
        // Compares the exact class name, where a cast would also accept a class derived from the
        // expected one.
        EXPECT_STREQ(pStatic->GetProvider()->GetRuntimeClass()->m_lpszClassName, c.pszProvider);
    }
    // The settings go before the control looks at them again.
    pStatic->AttachConfiguration(nullptr, nullptr, nullptr, "", "Caption", FALSE);
}

TEST_F(StaticTest, TheConfiguredCaptionShowsUntilAProviderSetsAText)
{
    // The gallery's row configures "Caption".
    CMorvexStatic* pStatic = AddStatic(kDesignRect);
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->GetText(), "Caption");
    const auto shot = Render("static_caption.png");
    EXPECT_GT(InkIn(*shot, *pStatic, pStatic->GetLayoutParams().m_rcTextBox), 10);
    // A group monitor's title shows nothing once refreshed.
    pStatic->SetThemeId(112, TRUE);
    // The configured caption must not come back when the provider sets an empty text: empty counts
    // as a text that was set.
    EXPECT_EQ(pStatic->GetText(), "");
}

TEST_F(StaticTest, ThePreviewShowsStaticOnTheNameTheme)
{
    // Made with Add directly, since AddStatic would set a theme and colours of its own and hide
    // what the preview chooses for itself.
    auto* pStatic = dynamic_cast<CMorvexStatic*>(Add(CMorvexStatic::kTypeId, kDesignRect, TRUE));
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->GetText(), "Static");
    EXPECT_EQ(pStatic->GetThemeId(), 7);
    EXPECT_NE(dynamic_cast<CMCTheme_Static_PE_Name*>(pStatic->GetProvider()), nullptr);
    const auto shot = Render("static_sample.png");
    // The colours are the preview's own here, so this check also needs its style to draw the text
    // dark enough for IsInk.
    EXPECT_GT(InkIn(*shot, *pStatic, pStatic->GetLayoutParams().m_rcTextBox), 10);
}

}  // namespace
}  // namespace testsupport
