// The region button leaves out the siblings lying on it: a check box on a
// large button stays visible and takes its own clicks.

#include "controls/windows/CRgnButton.h"

#include "platform/afx/CButton.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"
#include "tests/controls/windows/HelperWindowTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum : int { IDC_BIG = 41, IDC_CHECK = 42, IDC_EDGE = 43, IDC_HIDDEN = 44 };

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

class RgnButtonTest : public testsupport::HelperWindowTest {
protected:
    // The large button first: it lies above the check box made after it,
    // as in a dialog template.
    void Make(CButton& big)
    {
        ASSERT_TRUE(big.Create("Open the person file", kShown | BS_PUSHBUTTON, CRect(20, 20, 300, 220), &parent_,
                               IDC_BIG));
        ASSERT_TRUE(check_.Create("Show again", kShown | BS_AUTOCHECKBOX, CRect(40, 170, 200, 195), &parent_,
                                  IDC_CHECK));
        Pump();
    }

    CButton check_;
};

TEST_F(RgnButtonTest, ACheckBoxOnTheButtonStaysVisibleAndClickable)
{
    struct Case {
        const char* what;
        bool region;
        int checked;
        int buttonClicks;
    };
    // A plain button above the check box hides it and takes its clicks.
    const Case cases[] = {{"plain button", false, BST_UNCHECKED, 1}, {"region button", true, BST_CHECKED, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CButton> big = c.region ? std::make_unique<CRgnButton>() : std::make_unique<CButton>();
        Make(*big);
        parent_.commands.clear();

        Click(At(check_, 8, 12));
        EXPECT_EQ(check_.GetCheck(), c.checked);
        EXPECT_EQ(parent_.CountCommands(IDC_BIG, BN_CLICKED), c.buttonClicks);
        EXPECT_EQ(parent_.CountCommands(IDC_CHECK, BN_CLICKED), 1 - c.buttonClicks);

        // The rest of the button is still the button; pressed and focused,
        // it paints itself again.
        Click(At(*big, 140, 60));
        EXPECT_EQ(parent_.CountCommands(IDC_BIG, BN_CLICKED), c.buttonClicks + 1);

        const testsupport::PngPixels shot(Shot("rgn_button", c.region ? "region.png" : "plain.png"));
        ASSERT_TRUE(shot.Ok());
        // The check box's white box shows only through the region.
        const int white = shot.Count(InParent(check_), [](COLORREF p) { return p == RGB(255, 255, 255); });
        if (c.region)
            EXPECT_GT(white, 50);
        else
            EXPECT_EQ(white, 0);

        big->DestroyWindow();
        check_.DestroyWindow();
        Pump();
    }
}

TEST_F(RgnButtonTest, CutsTheSiblingsCentredOnItAgainAtEachPaint)
{
    CRgnButton big;
    Make(big);
    EXPECT_EQ(big.GetStyle() & (DWORD{WS_CLIPSIBLINGS} | DWORD{WS_CLIPCHILDREN}), DWORD{WS_CLIPSIBLINGS} | DWORD{WS_CLIPCHILDREN});
    // Only its top-left quarter lies on the button: its centre is outside.
    CButton edge;
    ASSERT_TRUE(edge.Create("Edge", kShown | BS_PUSHBUTTON, CRect(260, 200, 360, 260), &parent_, IDC_EDGE));
    CButton hidden;
    ASSERT_TRUE(hidden.Create("Hidden", DWORD{WS_CHILD} | BS_PUSHBUTTON, CRect(200, 40, 280, 70), &parent_, IDC_HIDDEN));
    big.Invalidate();
    Pump();

    auto inRegion = [&](POINT p) {
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(::GetWindowRgn(big.m_hWnd, region), ERROR);
        return region.PtInRegion(p) != FALSE;
    };
    struct Probe {
        const char* what;
        POINT at;   // button coordinates
        bool kept;
    };
    const Probe probes[] = {
        {"open face", {140, 60}, true},
        {"under the check box", {30, 160}, false},
        {"check box's far corner", {179, 174}, false},
        {"just left of the check box", {19, 160}, true},
        {"under the edge button", {260, 190}, true},
        {"under the hidden button", {200, 35}, true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(inRegion(p.at), p.kept) << p.what;

    // Moved off the button, the check box is no longer cut out; shown, the
    // hidden one is.
    check_.MoveWindow(320, 20, 60, 25);
    hidden.ShowWindow(SW_SHOW);
    big.Invalidate();
    Pump();
    EXPECT_TRUE(inRegion(POINT{30, 160}));
    EXPECT_FALSE(inRegion(POINT{200, 35}));
}

}  // namespace
