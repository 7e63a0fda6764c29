// Fitting a control's design size into the rectangle its host gives it.

#include "controls/base/CParams.h"

#include <gtest/gtest.h>

namespace {

// Counts the recalculations that FitToRect triggers through the virtual call, without doing any
// work of its own.
class CCountingParams : public CParams {
public:
    void Recalculate() override { ++recalculations; }
    int recalculations = 0;
};

// One fit with its input and expected result. The offsets are relative to the window, while the
// drawn position includes the window's own corner.
struct FitCase {
    const char* name;
    float designWidth, designHeight;
    BOOL keepAspect;
    RECT window;
    float scale, drawWidth, drawHeight, offsetX, offsetY;
    RECT drawn;   // left, top, width, height
};

TEST(CParamsTest, FitToRectScalesUniformlyAndCentresOrFills)
{
    // With the aspect kept, the smaller ratio wins and the rest is split evenly. The tall case has
    // a 100 x 100 window at (10, 10): min(100 / 100, 100 / 200) = 0.5 gives 50 x 100, the offset
    // is (100 - 50) / 2 = 25 and the drawn left is 10 + 25 = 35.
    const FitCase cases[] = {
        {"wide design in a square", 200, 100, TRUE, {0, 0, 300, 300}, 1.5f, 300, 150, 0, 75, {0, 75, 300, 150}},
        {"tall design in a square", 100, 200, TRUE, {10, 10, 110, 110}, 0.5f, 50, 100, 25, 0, {35, 10, 50, 100}},
        {"equal aspects: the height decides", 200, 100, TRUE, {0, 0, 400, 200}, 2.0f, 400, 200, 0, 0,
         {0, 0, 400, 200}},
        {"keep aspect off fills the window", 200, 100, FALSE, {5, 5, 105, 305}, 1.0f, 100, 300, 0, 0,
         {5, 5, 100, 300}},
        {"zero width gives nothing", 200, 100, TRUE, {10, 10, 10, 50}, 1.0f, 0, 0, 0, 0, {10, 10, 0, 0}},
        {"no design size gives nothing", 0, 0, TRUE, {0, 0, 100, 100}, 1.0f, 0, 0, 0, 0, {0, 0, 0, 0}},
        {"fractions round the drawn size up", 30, 20, TRUE, {0, 0, 101, 50}, 2.5f, 75, 50, 13, 0, {13, 0, 75, 50}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCountingParams params;
        params.m_fDesignWidth = c.designWidth;
        params.m_fDesignHeight = c.designHeight;
        // The aspect is set by hand, with 0 for an empty design so that nothing is divided by
        // zero.
        params.m_fDesignAspect = c.designHeight != 0 ? c.designWidth / c.designHeight : 0.0f;
        params.m_bKeepAspect = c.keepAspect;
        params.FitToRect(&c.window);
        EXPECT_FLOAT_EQ(params.m_fScale, c.scale);
        EXPECT_FLOAT_EQ(params.m_fDrawWidth, c.drawWidth);
        EXPECT_FLOAT_EQ(params.m_fDrawHeight, c.drawHeight);
        EXPECT_FLOAT_EQ(params.m_fOffsetX, c.offsetX);
        EXPECT_FLOAT_EQ(params.m_fOffsetY, c.offsetY);
        EXPECT_EQ(params.m_nDrawLeft, c.drawn.left);
        EXPECT_EQ(params.m_nDrawTop, c.drawn.top);
        // The expected RECT carries width and height in right and bottom, so these are sizes and
        // not edges.
        EXPECT_EQ(params.m_nDrawWidth, c.drawn.right);
        EXPECT_EQ(params.m_nDrawHeight, c.drawn.bottom);
        EXPECT_EQ(params.m_rcWindow.right, c.window.right);
        // Degenerate windows and designs recalculate once too.
        EXPECT_EQ(params.recalculations, 1);
    }
}

TEST(CParamsTest, EveryFitRecalculatesEvenWhenNothingChanged)
{
    CCountingParams params;
    params.m_fDesignWidth = 100;
    params.m_fDesignHeight = 50;
    params.m_fDesignAspect = 2;
    const RECT rect{0, 0, 100, 50};
    // The same rectangle twice still counts twice, so a fit must not return early when its input
    // is unchanged.
    params.FitToRect(&rect);
    params.FitToRect(&rect);
    params.m_bKeepAspect = TRUE;
    params.FitToRect(&rect);
    EXPECT_EQ(params.recalculations, 3);
}

}  // namespace
