// The four placeholder kinds (player, slider, spinner, VuMeter) in the
// dashboard host on the headless display: each made through the registry
// with its settings, drawing only its framed panel, only the interior
// without a border, nothing in its other layers, the same picture after a
// new caption, and its frame at the fitted scale.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/placeholders/CMCS_Placeholder.h"
#include "controls/placeholders/CMorvexPlaceholder.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ControlStyleEdits.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace testsupport {
namespace {

// Both colours are opaque, so a pixel read back from the render compares with the plain colour,
// with nothing from below mixed in.
constexpr ARGB kGround = 0xFFFFFFFF;
constexpr ARGB kRing = 0xFFC0392B;

// One row of expectations for a placeholder kind. The caption is the text a new control must show
// before anyone sets one, and it also names the kind in failure traces.
struct Kind {
    int typeId;
    const CRuntimeClass* pControl;
    const CRuntimeClass* pSettings;
    const char* caption;
    // True where border and corner radius grow with the control whatever the settings say. Such a
    // kind must not be given ScaleWithSize.
    bool alwaysScales;
};

// All tests here loop over this table, so a new kind is covered by adding a row.
const Kind kKinds[] = {
    {CMorvexPlayer::kTypeId, RUNTIME_CLASS(CMorvexPlayer), RUNTIME_CLASS(CMCS_Player), "Player", true},
    {CMorvexSlider::kTypeId, RUNTIME_CLASS(CMorvexSlider), RUNTIME_CLASS(CMCS_Slider), "Slider", false},
    {CMorvexSpinner::kTypeId, RUNTIME_CLASS(CMorvexSpinner), RUNTIME_CLASS(CMCS_Spinner), "Spinner", false},
    {CMorvexVuMeter::kTypeId, RUNTIME_CLASS(CMorvexVuMeter), RUNTIME_CLASS(CMCS_VuMeter), "VuMeter", false},
};

// Large enough for the frame and the interior at every kind's aspect.
constexpr RECT kRect{20, 20, 140, 120};

// Shared set-up for the four tests. They put one control at a time into the host and remove it
// before the next, so a picture never holds two.
class PlaceholderTest : public ControlHostTest {
protected:
    // Controls go before the base class tears down the rest. The check covers a host that does not
    // exist.
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        ControlHostTest::TearDown();
    }

    // Gives the control a plain look whose pixels can be predicted: solid interior, solid ring,
    // square corners. It returns null after recording a failure, because the ASSERT macros work
    // only in functions returning void; callers therefore assert the result themselves.
    CMorvexPlaceholder* AddPlain(const Kind& kind, float fBorder)
    {
        // The cast gives null both for a control that was not made and for one of another class,
        // so one check catches both.
        auto* pControl = dynamic_cast<CMorvexPlaceholder*>(Add(kind.typeId, kRect));
        EXPECT_NE(pControl, nullptr);
        if (pControl == nullptr)
            return nullptr;
        SetStyleValue(*pControl, "BackgroundGradient", SolidGradient(kGround));
        SetStyleValue(*pControl, "BorderGradient", SolidGradient(kRing));
        SetStyleValue(*pControl, "BorderWidth", fBorder);
        SetStyleValue(*pControl, "CornerRadius", 0.0f);
        pControl->ApplyStyle();
        return pControl;
    }

    // Compares exactly: a difference of one in a single channel already counts, unlike the pixel
    // probes through Near.
    static bool Same(const PngPixels& a, const PngPixels& b)
    {
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.At(x, y) != b.At(x, y))
                    return false;
            }
        }
        return a.Width() == b.Width() && a.Height() == b.Height();
    }
};

TEST_F(PlaceholderTest, EachKindIsMadeWithItsSettingsAndNoProviderOrSampleContent)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.caption);
        // The class pointers must be identical here, while IsKindOf below would also accept a
        // derived class.
        EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(kind.typeId), kind.pControl);
        EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(kind.typeId), kind.pSettings);
        CMorvexControl* pControl = Add(kind.typeId, kRect, TRUE);
        ASSERT_NE(pControl, nullptr);
        EXPECT_TRUE(pControl->IsKindOf(kind.pControl));
        EXPECT_STREQ(pControl->GetCaption().GetString(), kind.caption);
        EXPECT_TRUE(pControl->GetSettings()->IsKindOf(kind.pSettings));
        for (const int nTheme : {0, 1, 101, 200})
            EXPECT_FALSE(pControl->SupportsTheme(nTheme)) << nTheme;
        EXPECT_EQ(pControl->GetProvider(), nullptr);
        // The design preview shows the same empty panel.
        const auto sample = Render("placeholder_sample.png");
        // The second control takes the same rectangle, so the first must be gone or the two would
        // be drawn over each other.
        host_->RemoveAll();
        ASSERT_NE(Add(kind.typeId, kRect, FALSE), nullptr);
        const auto plain = Render("placeholder_plain.png");
        EXPECT_TRUE(Same(*sample, *plain));
        host_->RemoveAll();
    }
}

TEST_F(PlaceholderTest, EachKindDrawsOnlyItsFramedPanelAndWithoutABorderOnlyTheInterior)
{
    const struct {
        float border;
        // A bit mask handed to the host. The last case leaves out bit 0x1, and then even the
        // centre must show the host's colour.
        UINT layers;
        bool ring;
        bool interior;
    } cases[] = {
        {3.0f, 0x7, true, true},
        {0.0f, 0x7, false, true},
        // Content and foreground hold nothing.
        {3.0f, 0x2 | 0x4, false, false},
    };
    for (const Kind& kind : kKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.caption << " border " << c.border << " layers " << c.layers);
            CMorvexPlaceholder* pControl = AddPlain(kind, c.border);
            ASSERT_NE(pControl, nullptr);
            host_->SetLayers(c.layers);
            const auto shot = Render("placeholder_panel.png");
            const CPlaceholderLayoutParams& l = pControl->GetLayoutParams();
            const int left = l.m_nDrawLeft;
            const int top = l.m_nDrawTop;
            // Right and bottom are exclusive. With left 20 and width 100, right is 120, the last
            // column is 119, and right - 2 is 118, one pixel in.
            const int right = left + l.m_nDrawWidth;
            const int bottom = top + l.m_nDrawHeight;
            // More than 8 pixels keeps the centre off a 3 pixel ring: at width 9 the centre is
            // column 4, while the ring takes columns 0 to 2 and 6 to 8.
            ASSERT_GT(l.m_nDrawWidth, 8);
            ASSERT_GT(l.m_nDrawHeight, 8);
            const POINT centre{(left + right) / 2, (top + bottom) / 2};
            const COLORREF host = HostColor();
            EXPECT_TRUE(Near(shot->At(centre.x, centre.y), c.interior ? ColorFromArgb(kGround) : host));
            // One pixel in from each edge: the ring, or the interior reaching
            // to the edge without one.
            const COLORREF edge = c.ring ? ColorFromArgb(kRing) : c.interior ? ColorFromArgb(kGround) : host;
            for (const POINT p : {POINT{left + 1, centre.y}, POINT{right - 2, centre.y}, POINT{centre.x, top + 1},
                                  POINT{centre.x, bottom - 2}})
                EXPECT_TRUE(Near(shot->At(p.x, p.y), edge)) << p.x << "," << p.y;
            // The first pixels outside, on the left and below, must still be the host's. Bottom
            // needs no offset because it is exclusive.
            EXPECT_TRUE(Near(shot->At(left - 1, centre.y), host));
            EXPECT_TRUE(Near(shot->At(centre.x, bottom), host));
            host_->RemoveAll();
            // The layer mask is set on the host, not on the control, so it is put back separately.
            host_->SetLayers(CControlHostWnd::kDefaultLayers);
        }
    }
}

TEST_F(PlaceholderTest, ANewCaptionChangesTheTextButNotThePicture)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.caption);
        CMorvexPlaceholder* pControl = AddPlain(kind, 2.0f);
        ASSERT_NE(pControl, nullptr);
        const auto before = Render("placeholder_caption_before.png");
        pControl->SetText("Cadence [rpm]");
        // Shows that the new text was really taken; otherwise equal pictures would prove nothing.
        EXPECT_STREQ(pControl->GetCaption().GetString(), "Cadence [rpm]");
        const auto after = Render("placeholder_caption_after.png");
        EXPECT_TRUE(Same(*before, *after));
        host_->RemoveAll();
    }
}

TEST_F(PlaceholderTest, ThePlayersFrameAlwaysScalesTheOthersOnlyWithScaleWithSize)
{
    for (const Kind& kind : kKinds) {
        // For the player both passes expect the same result, since the value is never set there.
        for (const int nScaleWithSize : {1, 0}) {
            SCOPED_TRACE(testing::Message() << kind.caption << " ScaleWithSize " << nScaleWithSize);
            CMorvexPlaceholder* pControl = AddPlain(kind, 2.0f);
            ASSERT_NE(pControl, nullptr);
            SetStyleValue(*pControl, "CornerRadius", 3.0f);
            // The player's record has no such switch.
            if (!kind.alwaysScales)
                SetStyleValue(*pControl, "ScaleWithSize", std::int32_t{nScaleWithSize});
            // AddPlain has already applied a radius of 0, so the values changed since then need
            // applying again.
            pControl->ApplyStyle();
            const CMOMVX_ControlStyle* pStyle = pControl->GetControlStyle();
            pControl->SetKeepAspect(TRUE);
            // Twice the design size in both directions keeps the aspect, so the fitted scale is
            // exactly 2. A design of 100 by 50 would give the rectangle 20, 20, 220, 120. Index 0
            // is the control just added, as the host is emptied after each pass.
            host_->MoveControl(0, RECT{20, 20, 20 + 2 * pStyle->GetDesignWidth(), 20 + 2 * pStyle->GetDesignHeight()});
            const CPlaceholderLayoutParams& l = pControl->GetLayoutParams();
            EXPECT_FLOAT_EQ(l.m_fScale, 2.0f);
            const bool scaled = kind.alwaysScales || nScaleWithSize != 0;
            // Border 2 becomes 4 and radius 3 becomes 6 when the frame scales; otherwise both keep
            // their set values although the scale is still 2.
            EXPECT_FLOAT_EQ(l.m_fBorderWidth, scaled ? 4.0f : 2.0f);
            EXPECT_FLOAT_EQ(l.m_fCornerRadius, scaled ? 6.0f : 3.0f);
            // The panel fills the doubled width in either case; the switch affects only the
            // frame's border and corners.
            EXPECT_FLOAT_EQ(l.m_rcPanel.Width, 2.0f * pStyle->GetDesignWidth());
            host_->RemoveAll();
        }
    }
}

}  // namespace
}  // namespace testsupport
