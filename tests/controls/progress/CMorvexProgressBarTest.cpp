// The progress bar in the dashboard host on the headless display: the
// share of the range it fills and reads, its design preview, the blocks
// of a full bar, and where its caption stands under and over the trough,
// checked as numbers and as the pixels of its render.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/progress/CMCS_ProgressBar.h"
#include "controls/progress/CMorvexProgressBar.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace Gdiplus;

namespace testsupport {
namespace {

constexpr ARGB kPanel = 0xFFFFFFFF;
constexpr ARGB kTrough = 0xFFD0D0D0;
constexpr ARGB kFill = 0xFF2E8B57;
constexpr ARGB kClear = 0x00000000;

// 200 x 60 at scale 1 with the caption under the trough: frame 1 and
// margin 3 put the inner area at (4, 4, 192, 52) and the trough at
// (3, 3, 186, 16) in it, so the fill starts at x 9 of the control, in the
// rows 9 to 20, and is 186 f - 4 wide.
constexpr RECT kBarRect{20, 20, 220, 80};
constexpr int kFillLeft = kBarRect.left + 9;
constexpr int kFillRow = kBarRect.top + 15;
constexpr float kTroughWidth = 186.0f;

class ProgressBarTest : public ControlHostTest {
protected:
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        ControlHostTest::TearDown();
    }

    CMorvexProgressBar* AddBar(const RECT& rect = kBarRect, BOOL bSample = FALSE)
    {
        auto* pBar = dynamic_cast<CMorvexProgressBar*>(Add(CMorvexProgressBar::kTypeId, rect, bSample));
        EXPECT_NE(pBar, nullptr);
        return pBar;
    }

    // Solid colours, no gloss, glass or percentage box over the fill, the
    // caption below; fill mode and block size as given.
    CMorvexProgressBar* AddPlainBar(int nFillMode = 1, float fBlockSize = 8.0f)
    {
        CMorvexProgressBar* pBar = AddBar();
        if (pBar == nullptr)
            return nullptr;
        pBar->GetControlStyle()->SetDesignSize(200, 60);
        SetStyleValue(*pBar, "BackgroundGradient", SolidGradient(kPanel));
        SetStyleValue(*pBar, "TroughGradient", SolidGradient(kTrough));
        SetStyleValue(*pBar, "TroughBorderGradient", SolidGradient(kTrough));
        ShowFillOnly(*pBar);
        SetStyleValue(*pBar, "CaptionPosition", std::int32_t{3});
        SetStyleValue(*pBar, "FillMode", std::int32_t{nFillMode});
        SetStyleValue(*pBar, "FillBlockSize", fBlockSize);
        pBar->ApplyStyle();
        return pBar;
    }

    // A solid fill with nothing laid over it: no gloss, glass, percentage
    // box or number.
    static void ShowFillOnly(CMorvexProgressBar& bar)
    {
        SetStyleValue(bar, "PercentBoxGradient", SolidGradient(kClear));
        SetStyleValue(bar, "PercentColor", std::int32_t(kClear));
        for (const char* name : {"FillColor1", "FillColor2"})
            SetStyleValue(bar, name, std::int32_t(kFill));
        for (const char* name : {"GlossColor1", "GlossColor2", "GlassColor1", "GlassColor2"})
            SetStyleValue(bar, name, std::int32_t(kClear));
    }

    static bool IsFill(COLORREF c) { return NearColor(c, ColorFromArgb(kFill), 6); }

    // The runs of fill colour along a row, as [start, end) columns.
    static std::vector<std::pair<int, int>> FillRuns(const PngPixels& shot, int y, int from, int to)
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = from; x < to; ++x) {
            if (!IsFill(shot.At(x, y)))
                continue;
            if (runs.empty() || runs.back().second != x)
                runs.emplace_back(x, x + 1);
            else
                runs.back().second = x + 1;
        }
        return runs;
    }
};

TEST_F(ProgressBarTest, TheRegistryMakesABarWithItsSettingsAndNoProvider)
{
    CMorvexProgressBar fresh;
    EXPECT_STREQ(fresh.GetCaption().GetString(), "ProgressBar");
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexProgressBar::kTypeId), RUNTIME_CLASS(CMorvexProgressBar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexProgressBar::kTypeId), RUNTIME_CLASS(CMCS_ProgressBar));
    CMorvexProgressBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_ProgressBar*>(pBar->GetSettings()), nullptr);
    EXPECT_EQ(pBar->GetThemeClass(0), nullptr);
    // Nothing set: an empty range, no share.
    EXPECT_FLOAT_EQ(pBar->GetFraction(), 0.0f);
    EXPECT_STREQ(pBar->GetPercentText().GetString(), "0%");
}

TEST_F(ProgressBarTest, TheBarFillsAndReadsTheShareOfItsRange)
{
    const struct {
        float minimum;
        float maximum;
        float position;
        float fraction;
        const char* text;
    } cases[] = {
        {0.0f, 1000.0f, 618.0f, 0.618f, "62%"},
        // The share of the range above its minimum, not position / range.
        {10.0f, 110.0f, 60.0f, 0.5f, "50%"},
        {5.0f, 5.0f, 5.0f, 0.0f, "0%"},
        {0.0f, 100.0f, 150.0f, 1.0f, "100%"},
        {0.0f, 100.0f, -20.0f, 0.0f, "0%"},
        // A falling range fills as well.
        {100.0f, 0.0f, 25.0f, 0.75f, "75%"},
        {0.0f, 1000.0f, 4.0f, 0.004f, "0%"},
    };
    CMorvexProgressBar* pBar = AddPlainBar();
    ASSERT_NE(pBar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pBar->SetRange(c.minimum, c.maximum);
        pBar->SetPosition(c.position);
        EXPECT_NEAR(pBar->GetFraction(), c.fraction, 1e-6);
        EXPECT_STREQ(pBar->GetPercentText().GetString(), c.text);

        const auto shot = Render("progress_share.png");
        const auto runs = FillRuns(*shot, kFillRow, kBarRect.left, kBarRect.right);
        const float width = kTroughWidth * c.fraction - 4.0f;
        if (width < 1.0f) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].first, kFillLeft);
        EXPECT_NEAR(runs[0].second - runs[0].first, width, 1.0f);
    }
}

TEST_F(ProgressBarTest, AFillOfFourPixelsOrLessDrawsNothing)
{
    CMorvexProgressBar* pBar = AddPlainBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetRange(0.0f, kTroughWidth);
    const struct {
        float position;   // pixels of trough
        int fill;
    } cases[] = {{0.0f, 0}, {3.0f, 0}, {4.0f, 0}, {7.0f, 3}, {12.0f, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        pBar->SetPosition(c.position);
        const auto shot = Render("progress_small.png");
        int filled = 0;
        for (int y = kBarRect.top + 9; y < kBarRect.top + 21; ++y)
            filled += static_cast<int>(FillRuns(*shot, y, kBarRect.left, kBarRect.right).size());
        if (c.fill == 0) {
            EXPECT_EQ(filled, 0);
        } else {
            const auto runs = FillRuns(*shot, kFillRow, kBarRect.left, kBarRect.right);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].second - runs[0].first, c.fill);
        }
    }
}

TEST_F(ProgressBarTest, AFullBarInBlockModeEndsOnABlockCutAtTheFillsEnd)
{
    // Blocks of 6 every 8 pixels from x 1 of the fill.
    CMorvexProgressBar* pBar = AddPlainBar(2, 6.0f);
    ASSERT_NE(pBar, nullptr);
    pBar->SetRange(0.0f, 1000.0f);
    const struct {
        float position;
        size_t blocks;
        int lastWidth;
    } cases[] = {
        // 180.1 pixels: the row stops at the last block that ends, with its
        // gap, before the end.
        {990.0f, 22u, 6},
        // 182 pixels: one more block, cut from 6 to 5 by the fill's end.
        {1000.0f, 23u, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        pBar->SetPosition(c.position);
        const auto shot = Render("progress_blocks.png");
        const auto runs = FillRuns(*shot, kFillRow, kBarRect.left, kBarRect.right);
        ASSERT_EQ(runs.size(), c.blocks);
        EXPECT_EQ(runs.front().first, kFillLeft + 1);
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            EXPECT_EQ(runs[i].second - runs[i].first, 6) << "block " << i;
            EXPECT_EQ(runs[i + 1].first - runs[i].first, 8) << "block " << i;
        }
        EXPECT_EQ(runs.back().second - runs.back().first, c.lastWidth);
        EXPECT_LE(runs.back().second, kFillLeft + 182);
    }
}

TEST_F(ProgressBarTest, TheDesignPreviewFillsSixtyTwoPercentAndReadsSo)
{
    CMorvexProgressBar* pBar = AddBar(RECT{20, 20, 220, 44}, TRUE);
    ASSERT_NE(pBar, nullptr);
    EXPECT_STREQ(pBar->GetCaption().GetString(), "ProgressBar");
    EXPECT_FLOAT_EQ(pBar->GetMinimum(), 0.0f);
    EXPECT_FLOAT_EQ(pBar->GetMaximum(), 1000.0f);
    EXPECT_FLOAT_EQ(pBar->GetPosition(), 618.0f);
    EXPECT_STREQ(pBar->GetPercentText().GetString(), "62%");

    // The number's ink, dark on the light box, is as wide as "62%" is.
    const CProgressBarLayoutParams& l = pBar->GetLayoutParams();
    const RectF box = l.m_rcPercentBox;
    const float boxLeft = 20.0f + l.m_rcInner.X + box.X;
    const float boxTop = 20.0f + l.m_rcInner.Y + box.Y;
    const auto shot = Render("progress_sample.png");
    const TextInk ink(shot->Width(), shot->Height(), [&](int x, int y) { return shot->At(x, y); },
                      [](COLORREF c) { return GetRValue(c) < 110 && GetGValue(c) < 110; });
    const RECT inked = ink.Box(RECT{static_cast<LONG>(boxLeft), static_cast<LONG>(boxTop),
                                    static_cast<LONG>(std::ceil(boxLeft + box.Width)),
                                    static_cast<LONG>(std::ceil(boxTop + box.Height))});
    ASSERT_GT(inked.right, inked.left);
    const float shortWidth = MeasureText(l.GetMeasure(), "62%", *l.m_pFont).Width;
    const float longWidth = MeasureText(l.GetMeasure(), "618%", *l.m_pFont).Width;
    const int inkWidth = inked.right - inked.left;
    EXPECT_LT(std::abs(inkWidth - shortWidth), std::abs(inkWidth - longWidth))
        << "ink " << inkWidth << ", 62% " << shortWidth << ", 618% " << longWidth;

    // With the box and the gloss out of the way the fill shows its end:
    // 61.8 % of the trough less its frame.
    ShowFillOnly(*pBar);
    pBar->ApplyStyle();
    const RectF trough = l.m_rcTrough;
    const int row = 20 + static_cast<int>(l.m_rcInner.Y + trough.Y + trough.Height / 2.0f);
    const auto plain = Render("progress_sample_plain.png");
    const auto runs = FillRuns(*plain, row, 20, 220);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first, 20.0f + l.m_rcInner.X + trough.X + 2.0f, 1.0f);
    EXPECT_NEAR(runs[0].second - runs[0].first, trough.Width * 0.618f - 4.0f, 1.0f);
}

TEST_F(ProgressBarTest, ACaptionUnderOrOverTheTroughAlignsWithTheTrough)
{
    const struct {
        int position;
        int alignment;
    } cases[] = {{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " alignment " << c.alignment);
        CMorvexProgressBar* pBar = AddPlainBar();
        ASSERT_NE(pBar, nullptr);
        SetStyleValue(*pBar, "CaptionPosition", std::int32_t{c.position});
        SetStyleValue(*pBar, "CaptionAlignment", std::int32_t{c.alignment});
        pBar->ApplyStyle();
        pBar->SetText("Pace");
        const CProgressBarLayoutParams& l = pBar->GetLayoutParams();
        const RectF trough = l.m_rcTrough;
        const RectF caption = l.m_rcCaption;
        EXPECT_FLOAT_EQ(trough.X, 3.0f);
        EXPECT_FLOAT_EQ(trough.Width, kTroughWidth);
        EXPECT_FLOAT_EQ(trough.Y, c.position == 3 ? 3.0f : 52.0f - 16.0f - 3.0f);
        const float expected = c.alignment == 1   ? trough.X
                               : c.alignment == 2 ? trough.X + (trough.Width - caption.Width) / 2.0f
                                                  : trough.X + trough.Width - caption.Width;
        EXPECT_FLOAT_EQ(caption.X, expected);
        if (c.position == 3)
            EXPECT_GE(caption.Y, trough.Y + trough.Height);
        else
            EXPECT_LE(caption.Y + caption.Height, trough.Y);

        if (c.alignment == 2) {
            // The drawn caption's ink is centred under (or over) the trough.
            const auto shot = Render("progress_caption.png");
            const TextInk ink(shot->Width(), shot->Height(), [&](int x, int y) { return shot->At(x, y); });
            const LONG top = kBarRect.top + 4 + static_cast<LONG>(caption.Y);
            const RECT inked = ink.Box(RECT{kBarRect.left + 2, top, kBarRect.right - 2,
                                            top + static_cast<LONG>(std::ceil(caption.Height))});
            ASSERT_GT(inked.right, inked.left);
            const float troughCentre = kBarRect.left + 4.0f + trough.X + trough.Width / 2.0f;
            EXPECT_NEAR((inked.left + inked.right) / 2.0f, troughCentre, 2.0f);
        }
        host_->RemoveAll();
    }
}

}  // namespace
}  // namespace testsupport
