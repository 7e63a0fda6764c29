// The panel in the dashboard host on the headless display: unbound, and
// bound to a dashboard item whose child items hold test-kind controls,
// placed by a real layout and drawn layer by layer into the host's render.

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "config/properties/CColorGradient.h"
#include "controls/panel/CMCS_Panel.h"
#include "controls/panel/CMorvexPanel.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/SolidGradient.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Gdiplus;

namespace testsupport {
namespace {

constexpr ARGB kGround = 0xFFFFFFFF;
constexpr ARGB kBorder = 0xFFC0392B;
constexpr ARGB kChildGround = 0xFF2E8B57;

CColorGradient Solid(ARGB color)
{
    return SolidGradient(color);
}

void SetStyleValue(CMorvexControl& control, const char* name, const StyleValue& value)
{
    CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
    ASSERT_NE(pStyle, nullptr);
    const int nIndex = pStyle->GetRecordDef().IndexOf(name);
    ASSERT_GE(nIndex, 0) << name;
    pStyle->SetValue(nIndex, value);
}

// Counts its own deletions, so that a test sees who deletes it.
class CCountedLayout : public CMOMVX_LayoutXY {
public:
    explicit CCountedLayout(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CCountedLayout() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

class PanelTest : public ControlHostTest {
protected:
    static constexpr int kPanelType = 13121;

    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        dashboard_.reset();
        ControlHostTest::TearDown();
    }

    // A panel of the registry, not bound to any item.
    CMorvexPanel* AddUnbound(const RECT& rect)
    {
        auto* pPanel = dynamic_cast<CMorvexPanel*>(Add(kPanelType, rect));
        EXPECT_NE(pPanel, nullptr);
        return pPanel;
    }

    // Dashboard -> root item (the panel) with its design rectangle; the
    // host draws the panel, the item owns it.
    CMorvexPanel* AddBound(const RECT& rect, const CRect& design, CMOMVX_Layout* pLayout)
    {
        dashboard_ = std::make_unique<CMOMVX_Dashboard>();
        root_ = new CMOMVX_DashboardItem;
        dashboard_->InsertChild(root_, -1, FALSE);
        root_->SetDesignRect(design);
        auto* pPanel = new CMorvexPanel;
        pPanel->SetControlType(kPanelType);
        EXPECT_TRUE(pPanel->CreateControlWindow(host_.get(), &rect));
        pPanel->AttachConfiguration(g_pMOMVX_ControlFamilies->GetDefaultStyle(kPanelType), nullptr, root_, "", "",
                                    FALSE);
        root_->SetControl(pPanel);
        pPanel->SetLayout(pLayout);
        host_->AddControl(pPanel, rect, FALSE);
        return pPanel;
    }

    // A child item of the root with a test kind anchored left and top, on a
    // solid ground so that its layer 1 shows.
    CMorvexTestKind* AddChild(const CRect& design, BOOL bVisible = TRUE)
    {
        auto* pItem = new CMOMVX_DashboardItem;
        root_->InsertChild(pItem, -1, FALSE);
        pItem->SetDesignRect(design);
        pItem->SetAnchors(1 | (1 << 8));
        pItem->SetVisible(bVisible);
        auto* pChild = new CMorvexTestKind;
        pChild->SetControlType(kTestKindTypeId);
        EXPECT_TRUE(pChild->CreateControlWindow(host_.get(), &design));
        pChild->AttachConfiguration(g_pMOMVX_ControlFamilies->GetDefaultStyle(kPanelType), nullptr, pItem, "", "",
                                    FALSE);
        SetStyleValue(*pChild, "BackgroundGradient", Solid(kChildGround));
        pChild->ApplyStyle();
        pItem->SetControl(pChild);
        return pChild;
    }

    // Solid ground and border, so that pixels tell frame from ground.
    static void UsePlainLook(CMorvexPanel& panel, float fBorder, float fRadius)
    {
        SetStyleValue(panel, "BackgroundGradient", Solid(kGround));
        SetStyleValue(panel, "BorderGradient", Solid(kBorder));
        SetStyleValue(panel, "BorderWidth", fBorder);
        SetStyleValue(panel, "CornerRadius", fRadius);
        panel.ApplyStyle();
    }

    // Lays the panel out again at its host rectangle (after children came).
    void MovePanel(CMorvexPanel& panel)
    {
        const RECT rect = host_->GetControlRect(0);
        panel.MoveToRect(&rect, FALSE);
    }

    std::unique_ptr<PngPixels> RenderLayers(UINT nLayers, const char* file)
    {
        host_->SetLayers(nLayers);
        return Render(file);
    }

    std::unique_ptr<CMOMVX_Dashboard> dashboard_;
    CMOMVX_DashboardItem* root_ = nullptr;
};

// --- Kind ------------------------------------------------------------------------------

TEST_F(PanelTest, TheRegistryMakesAnUnfocusablePanelWithItsSettingsAndNoThemeOrLayout)
{
    CMorvexPanel fresh;
    EXPECT_STREQ(fresh.GetCaption().GetString(), "Panel");
    EXPECT_FALSE(fresh.IsFocusable());
    EXPECT_EQ(fresh.GetLayout(), nullptr);
    EXPECT_EQ(fresh.GetPicture(), nullptr);

    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(kPanelType), RUNTIME_CLASS(CMorvexPanel));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(kPanelType), RUNTIME_CLASS(CMCS_Panel));
    CMorvexPanel* pPanel = AddUnbound(RECT{20, 20, 220, 140});
    ASSERT_NE(pPanel, nullptr);
    EXPECT_FALSE(pPanel->IsFocusable());
    EXPECT_EQ(pPanel->GetThemeClass(0), nullptr);
    EXPECT_NE(dynamic_cast<CMCS_Panel*>(pPanel->GetSettings()), nullptr);
    // The dashboard asks the panel, through its view of the control.
    const CMODashboardControl& asDashboard = *pPanel;
    EXPECT_EQ(asDashboard.GetLayout(), nullptr);
}

// --- Layers ------------------------------------------------------------------------------

TEST_F(PanelTest, AnUnboundPanelDrawsItsFrameInTheBackgroundLayersOnly)
{
    CMorvexPanel* pPanel = AddUnbound(RECT{20, 20, 220, 140});
    ASSERT_NE(pPanel, nullptr);
    UsePlainLook(*pPanel, 2.0f, 0.0f);
    const struct {
        UINT nLayers;
        bool bFrame;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {7, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLayers);
        const auto shot = RenderLayers(c.nLayers, "panel_unbound_layers.png");
        EXPECT_EQ(Near(shot->At(120, 80), ColorFromArgb(kGround)), c.bFrame);
        EXPECT_EQ(Near(shot->At(20, 80), ColorFromArgb(kBorder)), c.bFrame);
        EXPECT_EQ(Near(shot->At(218, 138), ColorFromArgb(kBorder)), c.bFrame);
        if (!c.bFrame) {
            EXPECT_TRUE(Near(shot->At(120, 80), HostColor()));
        }
        EXPECT_TRUE(Near(shot->At(10, 10), HostColor()));
        EXPECT_TRUE(Near(shot->At(221, 141), HostColor()));
    }
}

TEST_F(PanelTest, ABoundPanelDrawsItsFrameWhileVisibleAndItsVisibleChildrenInEveryLayer)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 400, 300), new CMOMVX_LayoutXY);
    UsePlainLook(*pPanel, 1.0f, 0.0f);
    AddChild(CRect(20, 20, 120, 80));
    AddChild(CRect(200, 20, 300, 80), FALSE);
    MovePanel(*pPanel);
    // Inset 5 = border 1 + margin 4: the children at 25 + their design place.
    const POINT ground{220, 250};
    const POINT shown{95, 75};        // inside the visible child
    const POINT hidden{275, 75};      // inside the hidden one
    const POINT mark{145, 45};        // the visible child's corner mark

    const struct {
        UINT nLayers;
        BOOL bPanelVisible;
        bool bGround;
        bool bChildGround;
        bool bChildMark;
    } cases[] = {
        {1, TRUE, true, true, false},   {1, FALSE, false, true, false}, {3, TRUE, true, true, false},
        {3, FALSE, false, true, false}, {2, TRUE, false, false, false}, {4, TRUE, false, false, true},
        {4, FALSE, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << c.nLayers << " visible " << c.bPanelVisible);
        root_->SetVisible(c.bPanelVisible);
        const auto shot = RenderLayers(c.nLayers, "panel_bound_layers.png");
        EXPECT_EQ(Near(shot->At(ground.x, ground.y), ColorFromArgb(kGround)), c.bGround);
        EXPECT_EQ(Near(shot->At(shown.x, shown.y), ColorFromArgb(kChildGround)), c.bChildGround);
        EXPECT_EQ(Near(shot->At(mark.x, mark.y), ColorFromArgb(CMorvexTestKind::kMarkColor), 24), c.bChildMark);
        // A hidden child never draws.
        EXPECT_FALSE(Near(shot->At(hidden.x, hidden.y), ColorFromArgb(kChildGround)));
    }
}

TEST_F(PanelTest, DrawingClipsToThePanelAndLeavesTheCallersTransformAndClip)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 220, 120}, CRect(0, 0, 200, 100), new CMOMVX_LayoutXY);
    UsePlainLook(*pPanel, 1.0f, 0.0f);
    // A child reaching out of the panel is cut at its edge.
    AddChild(CRect(150, 40, 300, 90));
    MovePanel(*pPanel);

    Bitmap bitmap(400, 200, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(CControlHostWnd::kDefaultBackground));
    g.SetClip(RectF(0.0f, 0.0f, 400.0f, 200.0f));
    g.TranslateTransform(3.0f, 4.0f);
    Matrix before;
    g.GetTransform(&before);
    RectF clipBefore;
    g.GetClipBounds(&clipBefore);

    // The clip flag off: the panel clips all the same. All three layers
    // at once draw as their parts do.
    EXPECT_EQ(pPanel->Draw(&g, FALSE, 7), Ok);
    Matrix after;
    g.GetTransform(&after);
    EXPECT_TRUE(after.Equals(&before));
    RectF clipAfter;
    g.GetClipBounds(&clipAfter);
    EXPECT_TRUE(clipAfter.Equals(clipBefore));

    const std::string path = ScreenshotPathKeptOnFailure("controlhost", "panel_clip.png");
    ASSERT_TRUE(CControlHostWnd::SavePng(bitmap, path));
    PngPixels shot(path);
    EXPECT_TRUE(Near(shot.At(200, 90), ColorFromArgb(kChildGround)));   // inside the panel
    EXPECT_TRUE(Near(shot.At(240, 90), HostColor()));                   // outside it
}

// --- Insets and layout -----------------------------------------------------------------

TEST_F(PanelTest, TheInnerAreaIsTheFrameInsetByBorderAndMarginsAndTheLayoutGetsIt)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 400, 300), new CMOMVX_LayoutXY);
    SetStyleValue(*pPanel, "BorderWidth", 2.5f);
    SetStyleValue(*pPanel, "MarginX", 3.0f);
    SetStyleValue(*pPanel, "MarginY", 6.0f);
    pPanel->ApplyStyle();
    CMOMVX_DashboardItem* pChildItem = nullptr;
    AddChild(CRect(20, 30, 120, 80));
    pChildItem = dynamic_cast<CMOMVX_DashboardItem*>(root_->ChildAt(0));
    MovePanel(*pPanel);

    const CPanelLayoutParams& layout = pPanel->GetLayoutParams();
    EXPECT_EQ(layout.m_nInsetX, 6);   // ceil(3 + 2.5)
    EXPECT_EQ(layout.m_nInsetY, 9);   // ceil(6 + 2.5)
    EXPECT_TRUE(layout.m_rcBackground.Equals(RectF(0.0f, 0.0f, 400.0f, 300.0f)));
    EXPECT_TRUE(layout.m_rcInner.Equals(RectF(6.0f, 9.0f, 388.0f, 282.0f)));
    EXPECT_EQ(CRect(layout.m_rcInnerPixels), CRect(6, 9, 394, 291));
    EXPECT_EQ(CRect(pPanel->GetContentArea()), CRect(26, 29, 414, 311));
    EXPECT_EQ(pPanel->GetLayout()->GetArea(), CRect(26, 29, 414, 311));
    ASSERT_NE(pChildItem, nullptr);
    EXPECT_EQ(pChildItem->GetPlacedRect(), CRect(46, 59, 146, 109));
    ASSERT_EQ(pPanel->GetLayoutItems().GetSize(), 1);
    EXPECT_EQ(pPanel->GetLayoutItems()[0], pChildItem);
}

TEST_F(PanelTest, InsetsLargerThanHalfThePanelStillGiveTheLayoutAWellFormedArea)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 400, 300), new CMOMVX_LayoutXY);
    SetStyleValue(*pPanel, "BorderWidth", 1.0f);
    SetStyleValue(*pPanel, "MarginX", 8.0f);   // inset 9
    SetStyleValue(*pPanel, "MarginY", 2.0f);   // inset 3
    pPanel->ApplyStyle();
    const struct {
        RECT rect;
        RECT area;
    } table[] = {
        {{100, 100, 110, 104}, {101, 101, 109, 103}},   // both crossed: swapped
        {{100, 100, 140, 104}, {109, 101, 131, 103}},   // only the height
        {{100, 100, 104, 140}, {95, 103, 109, 137}},    // only the width
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.rect.right - c.rect.left << " x " << c.rect.bottom - c.rect.top);
        pPanel->MoveToRect(&c.rect, FALSE);
        const RECT& area = pPanel->GetContentArea();
        EXPECT_EQ(CRect(area), CRect(c.area));
        EXPECT_LE(area.left, area.right);
        EXPECT_LE(area.top, area.bottom);
        EXPECT_EQ(pPanel->GetLayout()->GetArea(), CRect(c.area));
        EXPECT_GE(pPanel->GetLayoutParams().m_rcInner.Width, 0.0f);
        EXPECT_GE(pPanel->GetLayoutParams().m_rcInner.Height, 0.0f);
    }
}

TEST_F(PanelTest, ScaleFrameDecidesOnBorderAndCornerWhileThePaddingAlwaysScales)
{
    CMorvexPanel* pPanel = AddUnbound(RECT{20, 20, 420, 260});
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetKeepAspect(TRUE);
    const struct {
        int nScaleFrame;
        float fBorder;
        float fRadius;
        int nInsetX;
        int nInsetY;
    } cases[] = {
        {1, 5.0f, 8.0f, 11, 17},   // 2 x (2.5 + 3), 2 x (2.5 + 6)
        {0, 2.5f, 4.0f, 9, 15},    // 2.5 + 2 x 3, 2.5 + 2 x 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nScaleFrame);
        SetStyleValue(*pPanel, "ScaleWithSize", c.nScaleFrame);
        SetStyleValue(*pPanel, "MarginX", 3.0f);
        SetStyleValue(*pPanel, "MarginY", 6.0f);
        UsePlainLook(*pPanel, 2.5f, 4.0f);
        host_->MoveControl(0, RECT{20, 20, 420, 260});   // twice the design size 200 x 120
        const CPanelLayoutParams& layout = pPanel->GetLayoutParams();
        EXPECT_FLOAT_EQ(layout.m_fScale, 2.0f);
        EXPECT_FLOAT_EQ(layout.m_fBorderWidth, c.fBorder);
        EXPECT_FLOAT_EQ(layout.m_fCornerRadius, c.fRadius);
        EXPECT_EQ(layout.m_nInsetX, c.nInsetX);
        EXPECT_EQ(layout.m_nInsetY, c.nInsetY);

        const auto shot = RenderLayers(1, "panel_scale_frame.png");
        // Four pixels in: border at five pixels wide, ground at 2.5.
        EXPECT_EQ(Near(shot->At(24, 140), ColorFromArgb(kBorder), 8), c.nScaleFrame != 0);
        EXPECT_EQ(Near(shot->At(24, 140), ColorFromArgb(kGround), 8), c.nScaleFrame == 0);
    }
    // A new style keeps the panel at its place and scale, not its design size.
    pPanel->ApplyStyle();
    EXPECT_FLOAT_EQ(pPanel->GetLayoutParams().m_fScale, 2.0f);
    EXPECT_TRUE(pPanel->GetLayoutParams().m_rcBackground.Equals(RectF(0.0f, 0.0f, 400.0f, 240.0f)));
}

TEST_F(PanelTest, AProportionalLayoutScalesTheDesignAndInAKindFourDashboardTheFrameHugsIt)
{
    const struct {
        int nKind;
        bool bHugs;
    } cases[] = {{4, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKind);
        if (host_)
            host_->RemoveAll();
        CMorvexPanel* pPanel =
            AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 200, 100), new CMOMVX_LayoutXYProportional);
        dashboard_->SetTypeCode(c.nKind);
        UsePlainLook(*pPanel, 1.0f, 0.0f);
        AddChild(CRect(0, 0, 100, 50));
        MovePanel(*pPanel);

        // Area 390 x 290 from (25, 25); design 200 x 100 -> scale 1.95,
        // 390 x 195 at 47 down.
        const auto* pChild = dynamic_cast<CMOMVX_DashboardItem*>(root_->ChildAt(0));
        ASSERT_NE(pChild, nullptr);
        EXPECT_EQ(pChild->GetPlacedRect(), CRect(25, 72, 220, 169));
        const CPanelLayoutParams& layout = pPanel->GetLayoutParams();
        const RectF expected = c.bHugs ? RectF(0.0f, 47.0f, 400.0f, 205.0f) : RectF(0.0f, 0.0f, 400.0f, 300.0f);
        EXPECT_TRUE(layout.m_rcBackground.Equals(expected));

        // The hugging frame stays through a recalculation (a new text).
        pPanel->SetText("other");
        EXPECT_TRUE(pPanel->GetLayoutParams().m_rcBackground.Equals(expected));

        const auto shot = RenderLayers(1, "panel_proportional.png");
        EXPECT_EQ(Near(shot->At(220, 40), ColorFromArgb(kGround)), !c.bHugs);    // above the content
        EXPECT_EQ(Near(shot->At(220, 67), ColorFromArgb(kBorder)), c.bHugs);     // the hugging top edge
        EXPECT_TRUE(Near(shot->At(220, 200), ColorFromArgb(kGround)));           // beside the child
        EXPECT_TRUE(Near(shot->At(100, 100), ColorFromArgb(kChildGround)));
    }
}

TEST_F(PanelTest, OnScreenAKindFourDashboardShowsItsChildrenInAFrameHuggingThemInTheShippedLook)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 620, 420}, CRect(0, 0, 300, 100), new CMOMVX_LayoutXYProportional);
    dashboard_->SetTypeCode(CMorvexPanel::kHuggingDashboardKind);
    AddChild(CRect(10, 10, 140, 90));
    AddChild(CRect(160, 10, 290, 90));
    MovePanel(*pPanel);
    Paint();
    const auto shot = Screenshot("panel_on_screen.png");

    // Area 590 x 390 at (25, 25); scale 590 / 300, content 590 x 196 at
    // floor(96.67) down; the frame 600 x 206 from y 116.
    const CPanelLayoutParams& layout = pPanel->GetLayoutParams();
    EXPECT_TRUE(layout.m_rcBackground.Equals(RectF(0.0f, 96.0f, 600.0f, 206.0f)));
    EXPECT_TRUE(Near(shot->At(320, 100), HostColor()));                     // above the frame
    EXPECT_FALSE(Near(shot->At(320, 125), HostColor()));                    // its ground
    EXPECT_TRUE(Near(shot->At(150, 210), ColorFromArgb(kChildGround)));    // first child
    EXPECT_TRUE(Near(shot->At(470, 210), ColorFromArgb(kChildGround)));    // second child
    EXPECT_FALSE(Near(shot->At(320, 210), ColorFromArgb(kChildGround)));   // between them
    EXPECT_TRUE(Near(shot->At(320, 350), HostColor()));                     // below the frame
}

// --- Ownership ----------------------------------------------------------------------------

TEST_F(PanelTest, ThePanelDeletesItsLayoutWhenReplacedResetAndDestroyed)
{
    int nDeleted = 0;
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 400, 300), new CCountedLayout(&nDeleted));
    AddChild(CRect(20, 20, 120, 80));
    MovePanel(*pPanel);
    pPanel->SetPicture(new Bitmap(8, 8, PixelFormat32bppARGB), 8, 8);

    pPanel->SetLayout(new CCountedLayout(&nDeleted));
    EXPECT_EQ(nDeleted, 1);
    pPanel->SetLayout(pPanel->GetLayout());   // the same one is kept, not deleted
    EXPECT_EQ(nDeleted, 1);

    pPanel->ResetContent();
    EXPECT_EQ(nDeleted, 2);
    EXPECT_EQ(pPanel->GetLayout(), nullptr);
    EXPECT_EQ(pPanel->GetPicture(), nullptr);
    EXPECT_EQ(pPanel->GetLayoutItems().GetSize(), 0);
    // Moved and drawn without a layout: the children stay where they were.
    MovePanel(*pPanel);
    RenderLayers(7, "panel_after_reset.png");

    pPanel->SetLayout(new CCountedLayout(&nDeleted));
    host_->RemoveAll();
    dashboard_.reset();   // the item deletes the panel, the panel its layout
    EXPECT_EQ(nDeleted, 3);
}

// --- Picture ----------------------------------------------------------------------------------

TEST_F(PanelTest, APictureIsStretchedOverThePanelInsideItsRoundedFrameAndCachedUntilReplaced)
{
    CMorvexPanel* pPanel = AddUnbound(RECT{20, 20, 320, 120});
    ASSERT_NE(pPanel, nullptr);
    UsePlainLook(*pPanel, 0.0f, 30.0f);
    // A tall picture: left half red, right half blue.
    auto* pPicture = new Bitmap(20, 80, PixelFormat32bppARGB);
    {
        Graphics g(pPicture);
        SolidBrush red(Color(0xFFFF0000));
        SolidBrush blue(Color(0xFF0000FF));
        g.FillRectangle(&red, 0, 0, 10, 80);
        g.FillRectangle(&blue, 10, 0, 10, 80);
    }
    pPanel->SetPicture(pPicture, 1, 1);
    EXPECT_EQ(pPanel->GetPicture(), pPicture);

    const auto shot = RenderLayers(1, "panel_picture.png");
    EXPECT_TRUE(Near(shot->At(60, 70), RGB(255, 0, 0), 8));     // left quarter
    EXPECT_TRUE(Near(shot->At(280, 70), RGB(0, 0, 255), 8));    // right quarter
    EXPECT_TRUE(Near(shot->At(160, 22), RGB(255, 0, 0), 8));    // the whole height, not cropped
    EXPECT_TRUE(Near(shot->At(181, 117), RGB(0, 0, 255), 8));
    EXPECT_TRUE(Near(shot->At(22, 22), HostColor()));           // cut by the rounded corner
    EXPECT_TRUE(Near(shot->At(317, 117), HostColor()));

    Bitmap* pCache = pPanel->GetBackgroundCache();
    ASSERT_NE(pCache, nullptr);
    RenderLayers(1, "panel_picture.png");
    EXPECT_EQ(pPanel->GetBackgroundCache(), pCache);

    // Another picture drops the cache; the old one is deleted.
    pPanel->SetPicture(new Bitmap(4, 4, PixelFormat32bppARGB), 4, 4);
    EXPECT_EQ(pPanel->GetBackgroundCache(), nullptr);
    pPanel->SetPicture(nullptr, 0, 0);
    const auto plain = RenderLayers(1, "panel_picture_removed.png");
    EXPECT_TRUE(Near(plain->At(60, 70), ColorFromArgb(kGround)));
}

// --- Input -------------------------------------------------------------------------------------

TEST_F(PanelTest, MouseLeaveGoesOnToEveryChildsWindow)
{
    CMorvexPanel* pPanel = AddBound(RECT{20, 20, 420, 320}, CRect(0, 0, 400, 300), new CMOMVX_LayoutXY);
    CMorvexTestKind* pShown = AddChild(CRect(20, 20, 120, 80));
    CMorvexTestKind* pHidden = AddChild(CRect(200, 20, 300, 80), FALSE);
    Pump();

    MSG leave{};
    leave.hwnd = pPanel->GetSafeHwnd();
    leave.message = WM_MOUSELEAVE;
    pPanel->PreTranslateMessage(&leave);
    MSG msg{};
    for (CMorvexTestKind* pChild : {pShown, pHidden}) {
        EXPECT_TRUE(PeekMessage(&msg, pChild->GetSafeHwnd(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
        EXPECT_FALSE(PeekMessage(&msg, pChild->GetSafeHwnd(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
    }
    // Other messages, and an unbound panel, pass nothing on.
    MSG move = leave;
    move.message = WM_MOUSEMOVE;
    pPanel->PreTranslateMessage(&move);
    CMorvexPanel* pUnbound = AddUnbound(RECT{430, 20, 630, 140});
    ASSERT_NE(pUnbound, nullptr);
    leave.hwnd = pUnbound->GetSafeHwnd();
    pUnbound->PreTranslateMessage(&leave);
    for (CMorvexTestKind* pChild : {pShown, pHidden})
        EXPECT_FALSE(PeekMessage(&msg, pChild->GetSafeHwnd(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
}

}  // namespace
}  // namespace testsupport
