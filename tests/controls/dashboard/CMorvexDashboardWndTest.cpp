// Dashboards with their real controls, in the dashboard window on the
// headless display: the items get the controls of their kinds through the
// registries, the root panel hands its inner area to the layout, docked
// items get splitters, and a splitter dragged by the mouse re-lays the
// items as one undoable step.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "controls/button/CMorvexButton.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "model/CMORuntimeClasses.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/CMOModule.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/OverNoise.h"
#include "tests/support/PngPixels.h"
#include "tests/support/PreTranslateWalk.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"
#include "tools/controlgallery/host/CGalleryMenuHost.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {
namespace {

enum : int { Left = 1, Top = 2, Right = 3, Bottom = 4, Client = 5 };

// A check box that asks for more room than the base's 10 pixels, as a
// kind with a wide caption will.
class CWideCheckBox : public CMorvexCheckBox {
    DECLARE_DYNCREATE(CWideCheckBox)
public:
    int GetMinWidth() const override { return 40; }
};
IMPLEMENT_DYNCREATE(CWideCheckBox, CMorvexCheckBox)

// An item without a caption.
CMOMVX_DashboardItem* AddItem(CMorvexObj& parent, LPCTSTR lpszName, LPCTSTR lpszType)
{
    CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddItem(parent, lpszType, "");
    pItem->SetName(lpszName);
    return pItem;
}

CMOMVX_DashboardItem* AddDocked(CMorvexObj& parent, LPCTSTR lpszName, LPCTSTR lpszType, int nSide,
                                int nDimension)
{
    CMOMVX_DashboardItem* pItem = AddItem(parent, lpszName, lpszType);
    pItem->SetAlignment(nSide);
    pItem->SetDimension(nDimension);
    pItem->SetResizable(TRUE);
    return pItem;
}

CMorvexSplitter* SplitterOf(const CMOMVX_DashboardItem& item)
{
    return dynamic_cast<CMorvexSplitter*>(item.GetSplitter());
}

class DashboardWndTest : public HeadlessAfxTest {
protected:
    // Screen rectangle of the window's client area (a pop-up: no frame).
    static constexpr RECT kHostRect{40, 40, 40 + 610, 40 + 300};

    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        registry_ = std::make_unique<CGalleryRegistry>();
        dashboard_ = std::make_unique<CMOMVX_Dashboard>();
        dashboard_->Init(nullptr);
        root_ = AddItem(*dashboard_, "root", "CTRL_PANEL");
        root_->SetLayoutKind(CDashboardControlFactory::kLayoutBorder);
        host_ = std::make_unique<CMorvexDashboardWnd>();
        ASSERT_TRUE(host_->CreateHost(nullptr, kHostRect));
        Pump();
    }
    void TearDown() override
    {
        host_.reset();
        dashboard_.reset();
        registry_.reset();
        HeadlessAfxTest::TearDown();
    }

    // Host client coordinates.
    void PressAt(POINT client)
    {
        CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    void MoveTo(POINT client)
    {
        CHeadlessDisplay::MoveTo(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    void ReleaseAt(POINT client)
    {
        CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    // The middle of the splitter's bar, host client coordinates.
    static POINT OnBar(const CMorvexSplitter& splitter)
    {
        CRect rc;
        splitter.GetWindowRect(&rc);
        const CPoint mid = rc.CenterPoint();
        return POINT{mid.x - kHostRect.left, mid.y - kHostRect.top};
    }
    // Drags the bar by dx along its axis with the mouse.
    void DragBar(const CMorvexSplitter& splitter, int dx)
    {
        const POINT start = OnBar(splitter);
        PressAt(start);
        MoveTo(POINT{start.x + dx / 2, start.y});
        MoveTo(POINT{start.x + dx, start.y});
        ReleaseAt(POINT{start.x + dx, start.y});
    }

    std::unique_ptr<PngPixels> Shot(const char* file)
    {
        Pump();
        const std::string path = ScreenshotPathKeptOnFailure("dashboardwnd", file);
        EXPECT_TRUE(display_->Screenshot(host_->GetSafeHwnd(), path.c_str())) << path;
        auto pixels = std::make_unique<PngPixels>(path);
        EXPECT_TRUE(pixels->Ok()) << path;
        return pixels;
    }

    // The window's paint over noise against the one over its ground (all
    // of the window, or the invalidated part); the picture over noise is
    // kept for a look.
    void ExpectAsAWholeClear(const char* file, const Gdiplus::Rect* pUpdate = nullptr)
    {
        CRect client;
        host_->GetClientRect(&client);
        const OverNoise paints = PaintOverNoise(client.Width(), client.Height(), 0xFFF0F0F0, pUpdate,
                                                [&](Gdiplus::Graphics* pGraphics) { host_->Render(pGraphics); });
        const std::string path = ScreenshotPathKeptOnFailure("dashboardwnd", file);
        EXPECT_TRUE(CControlHostWnd::SavePng(*paints.pOverNoise, path));
        EXPECT_EQ(paints.nDiffering, 0) << file << " (" << path << ")";
    }

    std::unique_ptr<CGalleryRegistry> registry_;
    std::unique_ptr<CMOMVX_Dashboard> dashboard_;
    CMOMVX_DashboardItem* root_ = nullptr;
    std::unique_ptr<CMorvexDashboardWnd> host_;
};

TEST_F(DashboardWndTest, ItemsGetTheControlsOfTheirKindsAndAreLaidOut)
{
    CMOMVX_DashboardItem* pLeft = AddDocked(*root_, "left", "CTRL_BUTTON", Left, 200);
    pLeft->SetCaptionID("Start");
    CMOMVX_DashboardItem* pRight = AddDocked(*root_, "right", "CTRL_CHECKBOX", Right, 150);
    pRight->SetCaptionID("Record");
    CMOMVX_DashboardItem* pMiddle = AddItem(*root_, "middle", "CTRL_BUTTON");
    pMiddle->SetAlignment(Client);
    // A kind the program has no control for.
    CMOMVX_DashboardItem* pUnbuilt = AddItem(*root_, "unknown", "CTRL_UNKNOWN");

    EXPECT_EQ(host_->SetDashboard(dashboard_.get()), 4);
    auto* pPanel = dynamic_cast<CMorvexPanel*>(root_->GetControl());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(dashboard_->GetRootControl(), root_->GetControl());
    EXPECT_EQ(dashboard_->GetHost(), host_.get());
    EXPECT_NE(dynamic_cast<CMOMVX_LayoutBorder*>(pPanel->GetLayout()), nullptr);
    EXPECT_NE(dynamic_cast<CMorvexButton*>(pLeft->GetControl()), nullptr);
    EXPECT_NE(dynamic_cast<CMorvexCheckBox*>(pRight->GetControl()), nullptr);
    EXPECT_NE(dynamic_cast<CMorvexButton*>(pMiddle->GetControl()), nullptr);
    EXPECT_EQ(pUnbuilt->GetControl(), nullptr);
    // Only the docked items have splitters.
    EXPECT_NE(SplitterOf(*pLeft), nullptr);
    EXPECT_NE(SplitterOf(*pRight), nullptr);
    EXPECT_EQ(pMiddle->GetSplitter(), nullptr);
    EXPECT_EQ(root_->GetSplitter(), nullptr);
    // Each control wears a copy of its item's style.
    auto* pButton = dynamic_cast<CMorvexControl*>(pLeft->GetControl());
    ASSERT_NE(pButton->GetControlStyle(), nullptr);
    EXPECT_NE(static_cast<CMorvexObj*>(pButton->GetControlStyle()), pLeft->GetStyleObject());
    EXPECT_EQ(pButton->GetParent(), host_.get());

    // The panel's inner area, docked left 200 and right 150 with their
    // 6-pixel bars, the rest to the client item.
    const RECT area = pPanel->GetContentArea();
    const int nInset = area.left;
    EXPECT_GT(nInset, 0);
    EXPECT_EQ(area.right, 610 - nInset);
    EXPECT_EQ(pLeft->GetPlacedRect(), CRect(area.left, area.top, area.left + 200, area.bottom));
    const int nBar = SplitterOf(*pLeft)->GetThickness();
    EXPECT_EQ(pRight->GetPlacedRect(), CRect(area.right - 150, area.top, area.right, area.bottom));
    EXPECT_EQ(pMiddle->GetPlacedRect(),
              CRect(area.left + 200 + nBar, area.top, area.right - 150 - nBar, area.bottom));
    CRect window;
    pButton->GetWindowRect(&window);
    EXPECT_EQ(window.left - kHostRect.left, area.left);
    EXPECT_EQ(window.Width(), 200);
    // Numbered in tree order.
    EXPECT_EQ(root_->GetSequenceNumber(), 0);
    EXPECT_EQ(pLeft->GetSequenceNumber(), 1);
    EXPECT_EQ(pUnbuilt->GetSequenceNumber(), 4);

    const auto pixels = Shot("docked.png");
    // Inside the left button and beyond the panel's frame the ground differs.
    EXPECT_NE(pixels->At(area.left + 100, (area.top + area.bottom) / 2), pixels->At(1, 1));

    // Showing none gives the controls back.
    host_->SetDashboard(nullptr);
    EXPECT_EQ(pLeft->GetControl(), nullptr);
    EXPECT_EQ(pLeft->GetSplitter(), nullptr);
    EXPECT_EQ(dashboard_->GetRootControl(), nullptr);
}

struct BorderCase {
    const char* what;
    BOOL bWideRight;   // the right control asks for 40 pixels
    int nExpected;
};

class DashboardBorderTest : public DashboardWndTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(DashboardBorderTest, ALeftItemWanting500In300LeavesTheRightItemItsMinimum)
{
    const BorderCase& c = GetParam();
    if (c.bWideRight)
        g_pMOMVX_Controls->RegisterControlClass(13107, RUNTIME_CLASS(CWideCheckBox));
    CMOMVX_DashboardItem* pLeft = AddDocked(*root_, "left", "CTRL_BUTTON", Left, 500);
    CMOMVX_DashboardItem* pRight = AddDocked(*root_, "right", "CTRL_CHECKBOX", Right, 100);
    host_->SetDashboard(dashboard_.get());
    const auto* pPanel = dynamic_cast<CMorvexPanel*>(root_->GetControl());
    ASSERT_NE(pPanel, nullptr);
    SplitterOf(*pLeft)->SetThicknessOverride(4);
    SplitterOf(*pRight)->SetThicknessOverride(4);
    // An area 300 wide inside the panel's frame.
    const int nInset = pPanel->GetContentArea().left;
    host_->SetWindowPos(nullptr, 0, 0, 300 + 2 * nInset, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const RECT area = pPanel->GetContentArea();
    ASSERT_EQ(area.right - area.left, 300);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), c.nExpected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Minimums, DashboardBorderTest,
                         ::testing::Values(BorderCase{"300 - 4 - (10 + 40 + 4)", TRUE, 242},
                                           BorderCase{"300 - 4 - (10 + 10 + 4)", FALSE, 272}));

TEST_F(DashboardWndTest, AFixedRatioCornerDragGrowsToTheControlsRatio)
{
    root_->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    CMOMVX_DashboardItem* pItem = AddItem(*root_, "button", "CTRL_BUTTON");
    pItem->SetDesignRect(CRect(10, 10, 110, 60));
    pItem->SetAnchors(0x0101);   // left and top
    pItem->SetFixedRatio(TRUE);
    host_->SetDashboard(dashboard_.get());
    auto* pButton = dynamic_cast<CMorvexControl*>(pItem->GetControl());
    ASSERT_NE(pButton, nullptr);
    pButton->SetDesignSize(200, 100);
    host_->Relayout();
    pItem->SetSelected(TRUE);
    pButton->SetHighlight(TRUE);

    // The bottom-right corner of the placed rectangle, as the designer
    // finds it under the pointer.
    const CRect placed = pItem->GetPlacedRect();
    const POINT corner{placed.right, placed.bottom};
    int nHandle = 0;
    dashboard_->OnMouseMove(corner, nHandle);
    ASSERT_EQ(nHandle, 5);
    EXPECT_FALSE(dashboard_->OnMouseDown(corner, FALSE));
    nHandle = 0;
    EXPECT_TRUE(dashboard_->OnMouseMove(POINT{corner.x - 50, corner.y + 30}, nHandle));
    dashboard_->OnMouseUp();
    const CRect& design = pItem->GetDesignRect();
    EXPECT_EQ(design.Width(), 160);
    EXPECT_EQ(design.Height(), 80);
    int nWidth = 0;
    int nHeight = 0;
    pButton->GetDesignSize(nWidth, nHeight);
    EXPECT_EQ(nWidth, 200);
    EXPECT_EQ(nHeight, 100);
    host_->Relayout();
    EXPECT_EQ(pItem->GetPlacedRect().Width(), 160);
    EXPECT_EQ(pItem->GetPlacedRect().Height(), 80);
}

TEST_F(DashboardWndTest, ASplitterDraggedByTheMouseResizesItsItemUndoably)
{
    CMOMVX_DashboardItem* pLeft = AddDocked(*root_, "left", "CTRL_BUTTON", Left, 200);
    CMOMVX_DashboardItem* pRight = AddDocked(*root_, "right", "CTRL_CHECKBOX", Right, 150);
    CMOMVX_DashboardItem* pMiddle = AddItem(*root_, "middle", "CTRL_CHECKBOX");
    pMiddle->SetAlignment(Client);
    host_->SetDashboard(dashboard_.get());
    ASSERT_NE(SplitterOf(*pLeft), nullptr);
    const int nMiddleBefore = pMiddle->GetPlacedRect().Width();
    const auto before = Shot("before_drag.png");

    DragBar(*SplitterOf(*pLeft), 60);
    EXPECT_EQ(pLeft->GetDimension(), 260);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), 260);
    EXPECT_EQ(pMiddle->GetPlacedRect().Width(), nMiddleBefore - 60);
    EXPECT_EQ(host_->GetResizeCount(), 1);
    EXPECT_TRUE(dashboard_->CanUndo());
    EXPECT_TRUE(dashboard_->IsModified(FALSE));
    const auto after = Shot("after_drag.png");
    // The left button now covers where its bar was.
    const int y = pLeft->GetPlacedRect().CenterPoint().y;
    const int x = pLeft->GetPlacedRect().left + 203;
    EXPECT_NE(before->At(x, y), after->At(x, y));

    // A trailing splitter: the right item grows as the bar goes left.
    DragBar(*SplitterOf(*pRight), -40);
    EXPECT_EQ(pRight->GetDimension(), 190);
    EXPECT_EQ(pRight->GetPlacedRect().Width(), 190);

    // A drag that ends where it began changes nothing.
    DragBar(*SplitterOf(*pRight), 0);
    EXPECT_EQ(host_->GetResizeCount(), 2);

    // Undo gives the earlier layout back, on new items with new controls.
    ASSERT_TRUE(host_->Undo());
    auto* pRoot = dashboard_->GetRootItem();
    ASSERT_NE(pRoot, nullptr);
    ASSERT_EQ(pRoot->GetChildCount(), 3);
    auto* pLeftNow = dynamic_cast<CMOMVX_DashboardItem*>(pRoot->ChildAt(0));
    auto* pRightNow = dynamic_cast<CMOMVX_DashboardItem*>(pRoot->ChildAt(1));
    ASSERT_NE(pLeftNow, nullptr);
    EXPECT_EQ(pLeftNow->GetDimension(), 260);
    EXPECT_EQ(pRightNow->GetDimension(), 150);
    EXPECT_EQ(pRightNow->GetPlacedRect().Width(), 150);
    EXPECT_NE(dynamic_cast<CMorvexCheckBox*>(pRightNow->GetControl()), nullptr);
    EXPECT_NE(SplitterOf(*pRightNow), nullptr);
    EXPECT_EQ(dashboard_->GetRootControl(), pRoot->GetControl());
    ASSERT_TRUE(host_->Undo());
    pLeftNow = dynamic_cast<CMOMVX_DashboardItem*>(dashboard_->GetRootItem()->ChildAt(0));
    EXPECT_EQ(pLeftNow->GetPlacedRect().Width(), 200);
    EXPECT_FALSE(host_->Undo());
    // And redo takes the step again.
    ASSERT_TRUE(host_->Redo());
    pLeftNow = dynamic_cast<CMOMVX_DashboardItem*>(dashboard_->GetRootItem()->ChildAt(0));
    EXPECT_EQ(pLeftNow->GetPlacedRect().Width(), 260);

    // The restored splitter still drags.
    DragBar(*SplitterOf(*pLeftNow), -30);
    EXPECT_EQ(pLeftNow->GetDimension(), 230);
    EXPECT_FALSE(dashboard_->CanRedo()) << "a new step drops the redo list";
}

// A control with a context menu hands it to the window when the dashboard
// is shown; a press anywhere in the window but on the menu and its host
// closes the open menu, and showing no dashboard forgets the menu.
TEST_F(DashboardWndTest, APressOnAnotherControlClosesTheOpenMenuAndOneOnItsHostDoesNot)
{
    const ScopedPreTranslateWalk walk;
    // A kind the program does not build yet stands for a control with a menu.
    g_pMOMVX_Controls->RegisterControlClass(13140, RUNTIME_CLASS(CGalleryMenuHost));
    CMOMVX_DashboardItem* pLeft = AddDocked(*root_, "left", "CTRL_VUMETER", Left, 300);
    CMOMVX_DashboardItem* pRight = AddItem(*root_, "right", "CTRL_BUTTON");
    pRight->SetAlignment(Client);
    ASSERT_GT(host_->SetDashboard(dashboard_.get()), 0);
    auto* pHost = dynamic_cast<CGalleryMenuHost*>(pLeft->GetControl());
    ASSERT_NE(pHost, nullptr);
    CMorvexMenu* pMenu = pHost->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(host_->GetMenuList().GetCount(), 1);
    EXPECT_TRUE(host_->GetMenuList().Contains(pMenu));

    pMenu->AddItem("First", nullptr, WM_APP, 0, nullptr);
    pMenu->AddItem("Second", nullptr, WM_APP, 1, nullptr);
    pMenu->RecalcLayout();
    const auto clientRect = [&](const CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        host_->ScreenToClient(&rc);
        return rc;
    };
    const CRect hostRect = clientRect(*pHost);
    ASSERT_TRUE(pHost->OpenMenuAt(POINT{10, 10}));
    ASSERT_LT(clientRect(*pMenu).bottom, hostRect.bottom - 20);
    const auto click = [&](POINT at) {
        PressAt(at);
        ReleaseAt(at);
        Advance(1000);
    };
    // On the host, below the menu: the menu stays.
    click(POINT{hostRect.left + 20, hostRect.bottom - 10});
    EXPECT_TRUE(pMenu->IsOpen());
    // On the other control: it closes.
    auto* pOther = dynamic_cast<CWnd*>(pRight->GetControl());
    ASSERT_NE(pOther, nullptr);
    click(clientRect(*pOther).CenterPoint());
    EXPECT_FALSE(pMenu->IsOpen());
    EXPECT_FALSE(::IsWindowVisible(pMenu->GetSafeHwnd()));
    EXPECT_EQ(pHost->GetCloseCount(), 1);

    // Shown again, the list holds the menu once; showing none, not at all.
    host_->SetDashboard(dashboard_.get());
    EXPECT_EQ(host_->GetMenuList().GetCount(), 1);
    host_->SetDashboard(nullptr);
    EXPECT_EQ(host_->GetMenuList().GetCount(), 0);
}

// The window's paint leaves the ground uncleared under the opaque grounds
// of read-outs, gauges and polar plots, but only where the panels they lie
// in let them draw and only for the visible items; its pictures stay those
// of a paint that clears all of it, whole and for an invalidated part.
TEST_F(DashboardWndTest, APaintLeavesUnclearedOnlyWhatTheVisibleControlsCoverInsideTheirPanels)
{
    root_->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    CMOMVX_DashboardItem* pReadout = CGalleryDashboard::AddPlaced(*root_, "CTRL_DIGITAL", "", CRect(10, 10, 210, 130));
    // Over the read-out's corner: the later one is laid over it.
    CMOMVX_DashboardItem* pGauge = CGalleryDashboard::AddPlaced(*root_, "CTRL_GAUGE", "", CRect(150, 60, 330, 280));
    // Hidden after its first paint, when it knows its ground.
    CMOMVX_DashboardItem* pHidden = CGalleryDashboard::AddPlaced(*root_, "CTRL_GAUGE", "", CRect(340, 10, 600, 290));
    // A panel that cuts off the lower half of the polar plot in it.
    CMOMVX_DashboardItem* pInner = CGalleryDashboard::AddPlaced(*root_, "CTRL_PANEL", "", CRect(380, 20, 600, 170));
    pInner->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    CMOMVX_DashboardItem* pPolar = CGalleryDashboard::AddPlaced(*pInner, "CTRL_POLAR", "", CRect(10, 10, 200, 260));
    ASSERT_EQ(host_->SetDashboard(dashboard_.get()), 6);
    // Panels that let the window's ground show, so that what the paint
    // leaves uncleared shows through them.
    for (CMOMVX_DashboardItem* pPanel : {root_, pInner}) {
        auto* pControl = dynamic_cast<CMorvexControl*>(pPanel->GetControl());
        ASSERT_NE(pControl, nullptr);
        SetStyleValue(*pControl, "BackgroundGradient", SolidGradient(0x40FFFFFF));
        pControl->ApplyStyle();
    }
    Pump();

    ExpectAsAWholeClear("ground_first.png", nullptr);
    pHidden->SetVisible(FALSE);
    ExpectAsAWholeClear("ground_known.png", nullptr);
    const Gdiplus::Rect part(100, 40, 400, 200);
    ExpectAsAWholeClear("ground_part.png", &part);

    // Every kind knows its ground by now, the hidden gauge too, but the
    // window does not take that one.
    for (CMOMVX_DashboardItem* pItem : {pReadout, pGauge, pHidden, pPolar}) {
        auto* pControl = dynamic_cast<CMorvexControl*>(pItem->GetControl());
        ASSERT_NE(pControl, nullptr);
        EXPECT_FALSE(pControl->GetOpaqueCover(FALSE, CMorvexDashboardWnd::kRunLayers).IsEmptyArea())
            << pControl->GetRuntimeClass()->m_lpszClassName;
    }
}

// A panel leaves the window's ground uncleared only where the background
// picture it lays is opaque: not at its rounded corners nor under a
// translucent border, not for a translucent or see-through ground, not
// past the panel it lies in, not while hidden, and not once a new style or
// picture let the ground through; its pictures stay those of a paint that
// clears all of the window.
TEST_F(DashboardWndTest, APanelLeavesUnclearedOnlyWhereItsOwnGroundIsOpaque)
{
    root_->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    const auto addPanel = [](CMorvexObj& parent, const CRect& rect) {
        CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(parent, "CTRL_PANEL", "", rect);
        pItem->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
        return pItem;
    };
    CMOMVX_DashboardItem* pFramed = addPanel(*root_, CRect(10, 10, 200, 140));
    // Reaching past the framed panel's right and bottom edges, which cut it.
    CMOMVX_DashboardItem* pNested = addPanel(*pFramed, CRect(100, 60, 260, 200));
    CGalleryDashboard::AddPlaced(*pNested, "CTRL_DIGITAL", "", CRect(10, 10, 140, 90));
    CMOMVX_DashboardItem* pRounded = addPanel(*root_, CRect(210, 10, 400, 140));
    CMOMVX_DashboardItem* pTranslucent = addPanel(*root_, CRect(410, 10, 600, 140));
    CMOMVX_DashboardItem* pSeeThrough = addPanel(*root_, CRect(10, 150, 200, 290));
    CMOMVX_DashboardItem* pRestyled = addPanel(*root_, CRect(210, 150, 400, 290));
    CMOMVX_DashboardItem* pHidden = addPanel(*root_, CRect(410, 150, 600, 290));
    ASSERT_EQ(host_->SetDashboard(dashboard_.get()), 9);
    const auto control = [](CMOMVX_DashboardItem* pItem) { return dynamic_cast<CMorvexPanel*>(pItem->GetControl()); };
    for (CMOMVX_DashboardItem* pItem : {root_, pFramed, pNested, pRounded, pTranslucent, pSeeThrough, pRestyled, pHidden})
        ASSERT_NE(control(pItem), nullptr);
    const auto restyle = [&](CMOMVX_DashboardItem* pItem, const char* name, const StyleValue& value) {
        SetStyleValue(*control(pItem), name, value);
        control(pItem)->ApplyStyle();
    };
    // The root lets the window's ground show, so that what the paint leaves
    // uncleared under the panels in it shows through it.
    restyle(root_, "BackgroundGradient", SolidGradient(0x40FFFFFF));
    restyle(pFramed, "BackgroundGradient", SolidGradient(0xFF3060A0));
    restyle(pNested, "BackgroundGradient", SolidGradient(0xFFA06030));
    restyle(pRounded, "CornerRadius", 24.0f);
    restyle(pRounded, "BorderWidth", 5.0f);
    restyle(pRounded, "BorderGradient", SolidGradient(0x80FF2020));
    restyle(pTranslucent, "BackgroundGradient", SolidGradient(0xC020A040));
    restyle(pSeeThrough, "BackgroundGradient", SolidGradient(0x00000000));
    restyle(pSeeThrough, "BorderGradient", SolidGradient(0x00000000));

    constexpr int kWindowArea = (kHostRect.right - kHostRect.left) * (kHostRect.bottom - kHostRect.top);
    const UINT nLayers = CMorvexDashboardWnd::kRunLayers;
    const auto drawn = [&](CMOMVX_DashboardItem* pItem) {
        const CParams& p = *control(pItem)->GetParams();
        return Gdiplus::Rect(p.m_nDrawLeft, p.m_nDrawTop, p.m_nDrawWidth, p.m_nDrawHeight);
    };
    const auto cover = [&](CMOMVX_DashboardItem* pItem) { return control(pItem)->GetOpaqueCover(TRUE, nLayers); };

    // A new style drops the picture: nothing is known before the next
    // paint makes it.
    EXPECT_TRUE(cover(pFramed).IsEmptyArea());
    ExpectAsAWholeClear("panels_first.png");
    pHidden->SetVisible(FALSE);
    ExpectAsAWholeClear("panels_known.png");
    for (CMOMVX_DashboardItem* pItem : {pFramed, pNested, pRestyled}) {
        const Gdiplus::Rect r = cover(pItem);
        EXPECT_GT(r.Width * r.Height, drawn(pItem).Width * drawn(pItem).Height / 2);
        EXPECT_TRUE(drawn(pItem).Contains(r));
    }
    // The rounded panel's cover keeps off its corners and its border.
    const Gdiplus::Rect rounded = cover(pRounded);
    ASSERT_FALSE(rounded.IsEmptyArea());
    EXPECT_FALSE(rounded.Contains(drawn(pRounded).X + 2, drawn(pRounded).Y + 2));
    EXPECT_GE(rounded.X, drawn(pRounded).X + 5);
    EXPECT_LE(rounded.GetRight(), drawn(pRounded).GetRight() - 5);
    for (CMOMVX_DashboardItem* pItem : {root_, pTranslucent, pSeeThrough})
        EXPECT_TRUE(cover(pItem).IsEmptyArea()) << pItem->GetName().GetString();
    EXPECT_TRUE(cover(pHidden).IsEmptyArea()) << "hidden, it lays no ground";
    const Gdiplus::Rect part(150, 40, 300, 200);
    ExpectAsAWholeClear("panels_part.png", &part);

    // A new style, then a picture that lets half of the ground through.
    restyle(pRestyled, "BackgroundGradient", SolidGradient(0x6080C0E0));
    ExpectAsAWholeClear("panels_restyled.png");
    restyle(pRestyled, "BackgroundGradient", SolidGradient(0xFF80C0E0));
    ExpectAsAWholeClear("panels_opaque_again.png");
    auto pPicture = std::make_unique<Gdiplus::Bitmap>(40, 40, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(pPicture.get());
        g.Clear(Gdiplus::Color(0xFF202020));
        const Gdiplus::SolidBrush clear(Gdiplus::Color(0x00000000));
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.FillRectangle(&clear, 0, 0, 40, 12);
    }
    control(pRestyled)->SetPicture(pPicture.release(), 0, 0);
    ExpectAsAWholeClear("panels_picture.png");
    ExpectAsAWholeClear("panels_picture_known.png");

    // An opaque root covers nearly all of the window, but not its corners;
    // hidden, it lays no ground and its children still draw.
    restyle(root_, "BackgroundGradient", SolidGradient(0xFF405060));
    restyle(root_, "CornerRadius", 16.0f);
    ExpectAsAWholeClear("root_opaque_first.png");
    ExpectAsAWholeClear("root_opaque.png");
    EXPECT_GT(cover(root_).Width * cover(root_).Height, kWindowArea * 3 / 4);
    root_->SetVisible(FALSE);
    ExpectAsAWholeClear("root_hidden.png");
    root_->SetVisible(TRUE);
    ExpectAsAWholeClear("root_shown.png", &part);
}

// The gallery's dashboard of nested panels and the buttons, check boxes and
// scroll bar in them: its panels cover nearly all of the window.
TEST_F(DashboardWndTest, TheGalleryDashboardPaintsAsAfterAWholeClear)
{
    dashboard_ = CGalleryDashboard::Make();
    host_->SetWindowPos(nullptr, 0, 0, CGalleryDashboard::kWidth, CGalleryDashboard::kHeight,
                        SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_GT(host_->SetDashboard(dashboard_.get()), 0);
    ExpectAsAWholeClear("gallery_first.png");
    ExpectAsAWholeClear("gallery_known.png");
    auto* pRoot = dynamic_cast<CMorvexControl*>(dashboard_->GetRootControl());
    ASSERT_NE(pRoot, nullptr);
    const Gdiplus::Rect cover = pRoot->GetOpaqueCover(TRUE, CMorvexDashboardWnd::kRunLayers);
    EXPECT_GT(cover.Width * cover.Height, CGalleryDashboard::kWidth * CGalleryDashboard::kHeight * 3 / 4);
}

// A chart's pop-up stays over an item placed after the chart.
TEST_F(DashboardWndTest, AnItemPlacedAfterTheMultiZoneChartStaysUnderItsOpenPopup)
{
    root_->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    CMOMVX_DashboardItem* pChartItem = CGalleryDashboard::AddPlaced(*root_, "CTRL_GRAPH", "", CRect(10, 10, 600, 290));
    CGalleryDashboard::AddPlaced(*root_, "CTRL_DIGITAL", "", CRect(20, 20, 590, 280));
    ASSERT_EQ(host_->SetDashboard(dashboard_.get()), 3);
    auto* pGraph = dynamic_cast<CMorvexGraph*>(pChartItem->GetControl());
    ASSERT_NE(pGraph, nullptr);
    pGraph->SetThemeId(2, FALSE);
    std::vector<std::unique_ptr<CMOModule>> modules;
    for (const char* name : {"AN_POWER", "AN_FORCE"}) {
        modules.push_back(std::make_unique<CMOModule>(3420, name));
        modules.back()->m_strModuleName = name;
        modules.back()->m_nColor = static_cast<int>(RGB(0x2F, 0x6F, 0xB2));
        for (const double v : {10.0, 50.0, 95.0})
            modules.back()->m_values.Add(v);
    }
    pGraph->BoundObjects() = {modules[0].get(), modules[1].get()};
    ASSERT_TRUE(pGraph->UpdateData(1));
    pGraph->GetItems().SetHoverPoint(0, nullptr);
    CMGraphMultiZonesChart& multi = pGraph->GetItems().GetMultiZonesChart();
    ASSERT_EQ(multi.GetSelectedColumn(), 0);
    host_->Invalidate(FALSE);
    std::unique_ptr<PngPixels> pShot = Shot("graph_popup_over_later_item.png");
    // The pop-up's title strip, in the module's colour, inside the later item.
    const CGraphLayoutParams& layout = *pGraph->GetLayoutParams();
    const RECT& popup = multi.GetPopupRect();
    const int x = layout.m_nDrawLeft + (popup.left + popup.right) / 2;
    const int y = layout.m_nDrawTop + popup.top + 4;
    ASSERT_GT(x, 20);
    ASSERT_GT(y, 20);
    const COLORREF c = pShot->At(x, y);
    EXPECT_NEAR(GetRValue(c), 0x2F, 12);
    EXPECT_NEAR(GetGValue(c), 0x6F, 12);
    EXPECT_NEAR(GetBValue(c), 0xB2, 12);
    host_->SetDashboard(nullptr);
}

} // namespace
} // namespace testsupport
