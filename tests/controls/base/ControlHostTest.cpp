// The dashboard host on the headless display: the order and clipping of
// the layers it draws, its repaint when a control drops its background,
// and where the test kind's fitted rectangle lands in its pixels.

#include "tests/support/ControlHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlMessages.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using testsupport::ControlHostTest;

// The test kind, noting each Draw the host makes.
class CRecordingTestKind : public CMorvexTestKind {
    DECLARE_DYNCREATE(CRecordingTestKind)
public:
    using Call = std::tuple<const CMorvexControl*, BOOL, UINT>;
    static std::vector<Call>* s_pCalls;

    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override
    {
        if (s_pCalls != nullptr)
            s_pCalls->emplace_back(this, bClip, nLayers);
        return CMorvexTestKind::Draw(pGraphics, bClip, nLayers);
    }
};
IMPLEMENT_DYNCREATE(CRecordingTestKind, CMorvexTestKind)
std::vector<CRecordingTestKind::Call>* CRecordingTestKind::s_pCalls = nullptr;

TEST_F(ControlHostTest, ForegroundsComeAfterEveryBackgroundAndReachOutsideTheirControl)
{
    // The registry makes the recording kind in the test kind's place.
    g_pMOMVX_Controls->RegisterControlClass(kTestKindTypeId, RUNTIME_CLASS(CRecordingTestKind));
    std::vector<CRecordingTestKind::Call> calls;
    CRecordingTestKind::s_pCalls = &calls;

    // Side by side: the mark over A's top-right corner lies partly on B.
    CMorvexControl* pA = Add(kTestKindTypeId, RECT{20, 60, 220, 180});
    CMorvexControl* pB = Add(kTestKindTypeId, RECT{220, 60, 420, 180});
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(dynamic_cast<CRecordingTestKind*>(pA), nullptr);

    calls.clear();
    const auto pRendered = Render("layers_render.png");
    const std::vector<CRecordingTestKind::Call> expected = {
        {pA, TRUE, 0x3}, {pB, TRUE, 0x3}, {pA, FALSE, 0x4}, {pB, FALSE, 0x4}};
    EXPECT_EQ(calls, expected);

    calls.clear();
    Paint();
    EXPECT_EQ(calls, expected) << "a paint of the window draws as the off-screen render does";
    CRecordingTestKind::s_pCalls = nullptr;
    const auto pShown = Screenshot("layers_screen.png");

    for (const testsupport::PngPixels* pPixels : {pRendered.get(), pShown.get()}) {
        // On B's ground, under A's mark: A's foreground came after B's background.
        EXPECT_TRUE(Near(pPixels->At(224, 64), MarkColor(), 8)) << std::hex << pPixels->At(224, 64);
        // Above both controls: the foreground is not clipped.
        EXPECT_TRUE(Near(pPixels->At(214, 54), MarkColor(), 8)) << std::hex << pPixels->At(214, 54);
        EXPECT_TRUE(Near(pPixels->At(424, 54), MarkColor(), 8)) << "B's own mark";
        // B's ground away from the mark, and the host around the controls.
        EXPECT_GT(GetRValue(pPixels->At(300, 170)), 0xE0);
        EXPECT_TRUE(Near(pPixels->At(10, 10), HostColor()));
        EXPECT_TRUE(Near(pPixels->At(300, 200), HostColor()));
    }
}

TEST_F(ControlHostTest, ARedrawRequestFromAControlRepaintsTheHost)
{
    CMorvexTestKind* pControl = AddTestKind(RECT{40, 40, 240, 160});
    ASSERT_NE(pControl, nullptr);
    Pump();
    const auto pBefore = Screenshot("redraw_before.png");
    EXPECT_GT(GetRValue(pBefore->At(60, 150)), 0xE0);
    EXPECT_GT(GetBValue(pBefore->At(60, 150)), 0xE0);

    // A red ground in the control's style copy: only the control knows.
    CMOMVX_ControlStyle* pStyle = pControl->GetControlStyle();
    ASSERT_NE(pStyle, nullptr);
    const int nGround = pStyle->GetRecordDef().IndexOf("BackgroundGradient");
    ASSERT_GE(nGround, 0);
    CColorGradient& ground = pStyle->GetGradient(nGround);
    ground.RemoveAll();
    ground.AddStop(0.0f, 0xFF0000FF);   // COLORREF order: red
    ground.AddStop(1.0f, 0xFF0000FF);
    const int nPaints = host_->GetPaintCount();
    Pump();
    EXPECT_EQ(host_->GetPaintCount(), nPaints) << "nothing asked for a paint yet";

    // Dropping the background posts WM_CTRL_REDRAW to the host.
    pControl->ApplyStyle();
    Pump();
    EXPECT_EQ(host_->GetRedrawRequests(), 1);
    EXPECT_GT(host_->GetPaintCount(), nPaints);
    const auto pAfter = Screenshot("redraw_after.png");
    EXPECT_TRUE(Near(pAfter->At(60, 150), RGB(255, 0, 0), 4)) << std::hex << pAfter->At(60, 150);
    EXPECT_TRUE(Near(pAfter->At(20, 20), HostColor()));
}

struct FitCase {
    const char* name;
    BOOL bKeepAspect;
    RECT rect;        // given to the host
    RECT drawn;       // where the ground must land
    float fBorder;    // the scaled frame width
    float fFontSize;  // and text size
};

TEST_F(ControlHostTest, TheFittedRectangleIsWhereTheGroundLands)
{
    // The panel style's design size is 200 x 120, frame 1, text 14.
    const FitCase cases[] = {
        // Wider than the design: scaled by the height (1.5) and centred across.
        {"wide", TRUE, {10, 10, 610, 190}, {160, 10, 460, 190}, 1.5f, 21.0f},
        // Taller: scaled by the width (1) and centred down.
        {"tall", TRUE, {10, 10, 210, 410}, {10, 150, 210, 270}, 1.0f, 14.0f},
        // Stretched: the whole rectangle, the look scaled by the smaller ratio.
        {"stretched", FALSE, {10, 10, 610, 190}, {10, 10, 610, 190}, 1.5f, 21.0f},
    };
    CMorvexTestKind* pControl = AddTestKind(RECT{0, 0, 200, 120});
    ASSERT_NE(pControl, nullptr);
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        pControl->SetKeepAspect(c.bKeepAspect);
        host_->MoveControl(0, c.rect);
        const CTestKindLayoutParams& layout = pControl->GetLayoutParams();
        EXPECT_EQ(layout.m_nDrawLeft, c.drawn.left);
        EXPECT_EQ(layout.m_nDrawTop, c.drawn.top);
        EXPECT_EQ(layout.m_nDrawWidth, c.drawn.right - c.drawn.left);
        EXPECT_EQ(layout.m_nDrawHeight, c.drawn.bottom - c.drawn.top);
        EXPECT_FLOAT_EQ(layout.m_fBorder, c.fBorder);
        EXPECT_FLOAT_EQ(layout.m_fFontSize, c.fFontSize);

        const auto pPixels = Render((std::string("fit_") + c.name + ".png").c_str());
        const int midY = (c.drawn.top + c.drawn.bottom) / 2;
        const int midX = (c.drawn.left + c.drawn.right) / 2;
        // The frame on each edge, the host just outside it (the top edge
        // away from the mark at the right corner).
        const struct {
            POINT inside;
            POINT outside;
        } edges[] = {
            {{c.drawn.left, midY}, {c.drawn.left - 1, midY}},
            {{c.drawn.right - 1, midY}, {c.drawn.right, midY}},
            {{midX - 40, c.drawn.top}, {midX - 40, c.drawn.top - 1}},
            {{midX, c.drawn.bottom - 1}, {midX, c.drawn.bottom}},
        };
        for (const auto& e : edges) {
            EXPECT_FALSE(Near(pPixels->At(e.inside.x, e.inside.y), HostColor(), 30))
                << "frame at " << e.inside.x << "," << e.inside.y;
            EXPECT_TRUE(Near(pPixels->At(e.outside.x, e.outside.y), HostColor()))
                << "host at " << e.outside.x << "," << e.outside.y;
        }
        // The light ground a little inside the left edge.
        EXPECT_GT(GetRValue(pPixels->At(c.drawn.left + 6, midY)), 0xE0);
        // The mark follows the drawn corner, out beyond it.
        const int reach = static_cast<int>(layout.m_fMarkRadius / 2);
        EXPECT_TRUE(Near(pPixels->At(c.drawn.right + reach, c.drawn.top - reach), MarkColor(), 8));
    }
}

}  // namespace
