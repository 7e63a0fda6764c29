// The host's paint leaves its ground uncleared where the read-outs, gauges,
// polar plots and panels lay their opaque pictures, and its pictures stay those of
// a paint that clears all of it: opaque, see-through and overlapping
// controls, a style that turns a control see-through between two paints,
// and a paint of an invalidated part, on the screen and off it.

#include "tests/support/ControlHostTest.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/gauge/CMorvexGauge.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/polar/CMorvexPolar.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/OverNoise.h"
#include "tools/controlgallery/host/GalleryReadouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Gdiplus;
using testsupport::ControlHostTest;
using testsupport::OverNoise;

constexpr int kGaugeTypeId = 13116;

// A ground and a value panel that let through what lies under them.
void SeeThrough(CMorvexDigital& digital, ARGB color)
{
    testsupport::SetStyleValue(digital, "BackgroundGradient", testsupport::SolidGradient(color));
    testsupport::SetStyleValue(digital, "ValuePanelGradient", testsupport::SolidGradient(color));
    digital.ApplyStyle();
}

// A read-out whose provider, at the paint's fill, turns its ground
// see-through when asked to, as a module's colour taken by the caption
// band drops the ground at the fill.
class CRestyledAtFill : public CMorvexDigital {
    DECLARE_DYNCREATE(CRestyledAtFill)
public:
    ARGB m_pending = 0;
    void FillContent() override
    {
        if (m_pending != 0) {
            SeeThrough(*this, m_pending);
            m_pending = 0;
        }
        CMorvexDigital::FillContent();
    }
};
IMPLEMENT_DYNCREATE(CRestyledAtFill, CMorvexDigital)

class ControlHostGroundTest : public ControlHostTest {
protected:
    static constexpr int kWidth = kHostRect.right - kHostRect.left;
    static constexpr int kHeight = kHostRect.bottom - kHostRect.top;

    void SetUp() override
    {
        ControlHostTest::SetUp();
        zones_ = MakeGalleryZones();
    }

    CMorvexDigital* AddReadout(const RECT& rect, double dValue)
    {
        auto* pDigital = dynamic_cast<CMorvexDigital*>(Add(CMorvexDigital::kTypeId, rect));
        if (pDigital != nullptr) {
            ShapeReadout(*pDigital, ReadoutVariant{"", true, true, true});
            FeedReadout(*pDigital, zones_.get(), dValue, 380.0, 200.0);
        }
        return pDigital;
    }
    CMorvexGauge* AddGauge(const RECT& rect, double dValue)
    {
        auto* pGauge = dynamic_cast<CMorvexGauge*>(Add(kGaugeTypeId, rect));
        if (pGauge != nullptr) {
            pGauge->SetDataSource(zones_.get());
            pGauge->SetValue(dValue);
        }
        return pGauge;
    }

    // A read-out at the left and a gauge beside it or over its corner.
    void AddPair(const RECT& gauge)
    {
        pair_.first = AddReadout(RECT{20, 20, 260, 160}, 310.0);
        pair_.second = AddGauge(gauge, 150.0);
        ASSERT_NE(pair_.first, nullptr);
        ASSERT_NE(pair_.second, nullptr);
    }

    // The host's paint over noise against the one over its ground; the
    // picture over noise is kept for a look.
    void ExpectAsAWholeClear(const char* file, const Rect* pUpdate = nullptr)
    {
        const OverNoise paints = testsupport::PaintOverNoise(kWidth, kHeight, host_->GetBackground(), pUpdate,
                                                             [&](Graphics* pGraphics) { host_->Render(pGraphics); });
        const std::string path = ScreenshotPathKeptOnFailure("controlhostground", file);
        EXPECT_TRUE(CControlHostWnd::SavePng(*paints.pOverNoise, path));
        EXPECT_EQ(paints.nDiffering, 0) << file << " (" << path << ")";
    }

    std::unique_ptr<CMOMVX_Zones> zones_;
    std::pair<CMorvexDigital*, CMorvexGauge*> pair_{nullptr, nullptr};
};

TEST_F(ControlHostGroundTest, OpaqueSeeThroughAndOverlappingControlsPaintAsAfterAWholeClear)
{
    CMorvexDigital* pReadout = AddReadout(RECT{10, 10, 210, 130}, 250.0);
    CMorvexDigital* pSeeThrough = AddReadout(RECT{220, 10, 420, 130}, 120.0);
    // Laid over the read-out's right half: the later one wins where both
    // are opaque.
    CMorvexGauge* pGauge = AddGauge(RECT{140, 90, 340, 340}, 300.0);
    auto* pPolar = dynamic_cast<CMorvexPolar*>(Add(CMorvexPolar::kTypeId, RECT{430, 10, 650, 290}));
    // The test kind knows no opaque ground: its rounded corners blend over
    // the gauge under it, and its mark reaches over the polar plot.
    Add(kTestKindTypeId, RECT{300, 300, 440, 360});
    ASSERT_NE(pReadout, nullptr);
    ASSERT_NE(pSeeThrough, nullptr);
    ASSERT_NE(pGauge, nullptr);
    ASSERT_NE(pPolar, nullptr);
    SeeThrough(*pSeeThrough, 0x80406080);

    // The first paint builds the grounds: nothing is known before it.
    const UINT nGround = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
    EXPECT_TRUE(pReadout->GetOpaqueCover(TRUE, nGround).IsEmptyArea());
    ExpectAsAWholeClear("first.png");

    // Then each kind knows its opaque ground, inside its drawn rectangle.
    for (CMorvexControl* pControl : {static_cast<CMorvexControl*>(pReadout), static_cast<CMorvexControl*>(pGauge),
                                     static_cast<CMorvexControl*>(pPolar)}) {
        const CParams& drawn = *pControl->GetParams();
        const Rect cover = pControl->GetOpaqueCover(TRUE, nGround);
        EXPECT_GT(cover.Width * cover.Height, drawn.m_nDrawWidth * drawn.m_nDrawHeight / 2)
            << pControl->GetRuntimeClass()->m_lpszClassName;
        EXPECT_TRUE(Rect(drawn.m_nDrawLeft, drawn.m_nDrawTop, drawn.m_nDrawWidth, drawn.m_nDrawHeight).Contains(cover));
        // Not drawn with its ground, it covers nothing.
        EXPECT_TRUE(pControl->GetOpaqueCover(TRUE, CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND).IsEmptyArea());
    }
    EXPECT_TRUE(pSeeThrough->GetOpaqueCover(TRUE, nGround).IsEmptyArea());
    ExpectAsAWholeClear("known.png");

    // New values: the read-out's provider part runs before the paint.
    FeedReadout(*pReadout, zones_.get(), 371.0, 390.0, 210.0);
    pGauge->SetValue(60.0);
    ExpectAsAWholeClear("new_values.png");
}

TEST_F(ControlHostGroundTest, AControlTurnedSeeThroughBetweenTwoPaintsShowsWhatLiesUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(AddPair(RECT{280, 20, 520, 300}));
    auto [pReadout, pGauge] = pair_;
    ExpectAsAWholeClear("opaque.png");
    ASSERT_FALSE(pReadout->GetOpaqueCover(TRUE, host_->GetLayers()).IsEmptyArea());

    SeeThrough(*pReadout, 0x30D0E0F0);
    testsupport::SetStyleValue(*pGauge, "BackgroundGradient", testsupport::SolidGradient(0x40F0E0D0));
    pGauge->ApplyStyle();
    ExpectAsAWholeClear("turned.png");
    ExpectAsAWholeClear("turned_again.png");
    EXPECT_TRUE(pReadout->GetOpaqueCover(TRUE, host_->GetLayers()).IsEmptyArea());
}

TEST_F(ControlHostGroundTest, AGroundTheFillTurnsSeeThroughIsNotTakenForOpaque)
{
    g_pMOMVX_Controls->RegisterControlClass(CMorvexDigital::kTypeId, RUNTIME_CLASS(CRestyledAtFill));
    auto* pReadout = dynamic_cast<CRestyledAtFill*>(AddReadout(RECT{20, 20, 260, 160}, 310.0));
    ASSERT_NE(pReadout, nullptr);
    ExpectAsAWholeClear("opaque.png");
    pReadout->m_pending = 0x50E0F0FF;
    ExpectAsAWholeClear("restyled.png");
    EXPECT_EQ(pReadout->m_pending, 0u);
}

TEST_F(ControlHostGroundTest, APaintOfAnInvalidatedPartClearsOnlyWhatItLeavesUncovered)
{
    ASSERT_NO_FATAL_FAILURE(AddPair(RECT{200, 120, 440, 400}));
    auto [pReadout, pGauge] = pair_;
    ExpectAsAWholeClear("whole.png");
    // Across both controls and the ground beside them, off the screen ...
    const Rect part(150, 60, 200, 160);
    ExpectAsAWholeClear("part.png", &part);

    // ... and on it: the window repaints the invalidated part over what
    // it showed, as a paint of all of it would.
    Paint();
    const auto before = Screenshot("screen_before.png");
    FeedReadout(*pReadout, zones_.get(), 122.0, 390.0, 210.0);
    pGauge->SetValue(333.0);
    const RECT invalid{part.X, part.Y, part.GetRight(), part.GetBottom()};
    host_->InvalidateRect(&invalid, FALSE);
    Pump();
    const auto after = Screenshot("screen_after.png");
    const auto whole = Render("render_after.png");
    int nWrong = 0;
    int nChanged = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool bInside = part.Contains(x, y);
            nWrong += after->At(x, y) != (bInside ? whole->At(x, y) : before->At(x, y)) ? 1 : 0;
            nChanged += after->At(x, y) != before->At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(nWrong, 0);
    EXPECT_GT(nChanged, 100) << "the new values show in the part";
}

// Panels on their own, as the gallery shows them: each covers only where
// its framed ground is opaque, and a read-out laid over one is laid after it.
TEST_F(ControlHostGroundTest, APanelCoversOnlyWhereItsFramedGroundIsOpaque)
{
    struct PanelCase {
        const char* what;
        RECT rect;
        ARGB background;
        ARGB border;
        float fCornerRadius;
        bool bCovers;
    };
    const PanelCase cases[] = {
        {"opaque, square corners", RECT{10, 10, 320, 220}, 0xFF3060A0, 0xFF203040, 0.0f, true},
        {"rounded, translucent border", RECT{330, 10, 650, 220}, 0xFFE0E0D0, 0x80FF2020, 30.0f, true},
        {"translucent", RECT{10, 230, 320, 450}, 0xA020A040, 0xFF203040, 4.0f, false},
        {"see-through", RECT{330, 230, 650, 450}, 0x00000000, 0x00000000, 4.0f, false},
    };
    std::vector<CMorvexPanel*> panels;
    for (const PanelCase& c : cases) {
        auto* pPanel = dynamic_cast<CMorvexPanel*>(Add(kPanelTypeId, c.rect));
        ASSERT_NE(pPanel, nullptr) << c.what;
        testsupport::SetStyleValue(*pPanel, "BackgroundGradient", testsupport::SolidGradient(c.background));
        testsupport::SetStyleValue(*pPanel, "BorderGradient", testsupport::SolidGradient(c.border));
        testsupport::SetStyleValue(*pPanel, "BorderWidth", 6.0f);
        testsupport::SetStyleValue(*pPanel, "CornerRadius", c.fCornerRadius);
        pPanel->ApplyStyle();
        panels.push_back(pPanel);
    }
    // Over the opaque panel's corner and the ground beside it.
    ASSERT_NE(AddReadout(RECT{200, 120, 400, 260}, 280.0), nullptr);
    ExpectAsAWholeClear("panels_first.png");
    ExpectAsAWholeClear("panels_known.png");

    const UINT nLayers = host_->GetLayers();
    for (size_t i = 0; i < panels.size(); ++i) {
        const CParams& drawn = *panels[i]->GetParams();
        const Rect placed(drawn.m_nDrawLeft, drawn.m_nDrawTop, drawn.m_nDrawWidth, drawn.m_nDrawHeight);
        const Rect cover = panels[i]->GetOpaqueCover(TRUE, nLayers);
        EXPECT_EQ(!cover.IsEmptyArea(), cases[i].bCovers) << cases[i].what;
        EXPECT_TRUE(cover.IsEmptyArea() || placed.Contains(cover)) << cases[i].what;
        EXPECT_TRUE(panels[i]->GetOpaqueCover(TRUE, CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND).IsEmptyArea())
            << cases[i].what;
    }
    // The border laid opaque is covered too; a translucent one is not.
    const CParams& square = *panels[0]->GetParams();
    EXPECT_TRUE(panels[0]->GetOpaqueCover(TRUE, nLayers)
                    .Equals(Rect(square.m_nDrawLeft, square.m_nDrawTop, square.m_nDrawWidth, square.m_nDrawHeight)));
    EXPECT_GE(panels[1]->GetOpaqueCover(TRUE, nLayers).X, panels[1]->GetParams()->m_nDrawLeft + 6);

    // Turned translucent between two paints, it lets the host's ground show.
    testsupport::SetStyleValue(*panels[0], "BackgroundGradient", testsupport::SolidGradient(0x60C0A080));
    panels[0]->ApplyStyle();
    ExpectAsAWholeClear("panels_turned.png");
    ExpectAsAWholeClear("panels_turned_again.png");
    EXPECT_TRUE(panels[0]->GetOpaqueCover(TRUE, nLayers).IsEmptyArea());
    const Rect part(100, 100, 400, 250);
    ExpectAsAWholeClear("panels_part.png", &part);
}

}  // namespace
