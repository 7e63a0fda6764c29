// The parameter graph page of a live file in the real main frame's monitor
// frame, with the program's own pages and bars, read back from the screen:
// the line ends at the newest stroke, a gap breaks it, bars stand on the
// zero line, the pen is as wide as the setting, the value scales ignore
// the mouse and the properties pane has only its "Properties" page.

#include "db/CMPA_ParametersSet.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/user/InputInjection.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/views/pages/amgraph/AMGraphTestGraphs.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisYLeft.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Monitor_ZentRova.h"
#include "views/panes/properties/CPropertiesBarView.h"

#include <cmath>
#include <limits>

namespace {

using amgraphtest::ColumnCount;
using amgraphtest::FillValues;
using amgraphtest::PixelAt;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr int kStrokeWidth = 10;
// The module's caption is written in its colour above the plot.
constexpr int kCaptionRows = 20;

class AMGraphMonitorPageTest : public PersonFileFrameTest {
protected:
    void BeforeStart() override
    {
        user::ResetInputState();
        CShellDialogs::Set(&m_dialogs);
    }
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        UseProgramsOwnPages();
        // 10 pixels a stroke, no amplitude divisor, the thinnest pen.
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Zoom", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Amplitude", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_LineWidth", 0);
        // "Monitor..." by its keys, with a new rider's file: the frame's
        // file gets the rider and the rider's analysis modules.
        m_dialogs.newFile = MakePersonalFileIn(m_dir, "GraphLive.pdb", "Dal");
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(VK_RETURN);
        user::InjectKey(VK_CONTROL, false);
        Pump();
        frame_ = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        ASSERT_NE(frame_, nullptr);
        ASSERT_EQ(frame_->GetDocumentKind(), 16u);
        frame_->SwitchView(8, TRUE, TRUE);
        Pump();
        ASSERT_EQ(frame_->GetShownPageId(), 8u);
        page_ = dynamic_cast<CPFL_View_AMGraph_Monitor_ZentRova*>(frame_->GetAMGraphView());
        ASSERT_NE(page_, nullptr) << "the program's own live graph page of model A";
        ASSERT_EQ(page_->GetDocumentKind(), 16u);
        ASSERT_GE(amgraphtest::FileModules(page_->m_pFileObject).size(), 2u);
        page_->ApplySetup();
        ASSERT_EQ(page_->m_nStrokeWidth, kStrokeWidth);
        ASSERT_EQ(page_->m_nAmplitudeDivisor, 1);
    }

    CMOAnalyseModule* Module(int i) const
    {
        return amgraphtest::FileModules(page_->m_pFileObject)[static_cast<size_t>(i)];
    }
    // A line graph of the first module, drawn in red.
    CMOAnalyseModule* ChooseLine()
    {
        amgraphtest::ChooseGraph(*page_, 1, AMGRAPH_TYPE_LINE);
        CMOAnalyseModule* pModule = Module(0);
        pModule->SetZones(nullptr);
        pModule->m_nColor = static_cast<int>(kRed);
        return pModule;
    }
    // New values, announced as the end of a stroke announces them.
    void Stroke(CMOAnalyseModule* pModule, const std::vector<double>& values)
    {
        FillValues(pModule, values);
        BroadcastUpdate(FALSE, -1, -1, UPD_STROKE_ENDED);
    }
    testsupport::PngPixels Screen(const char* name)
    {
        Pump();
        page_->RedrawWindow();
        for (CPFL_Bar* pBar : {frame_->GetAMGraphAxisXBar(), frame_->GetAMGraphAxisYLeftBar()})
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->RedrawWindow();
        return testsupport::PngPixels(Shot(name));
    }
    // The y of a value on a live line: its band is the whole page.
    int LineY(const CMOAnalyseModule* pModule, double v) const
    {
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        page_->GetModuleRange(pModule, dMaximum, dMinimum);
        const int zero = page_->m_rcPlot.Height() - page_->m_nBottomMargin - 1;
        return zero - page_->ValueOffset(v, dMinimum, dMaximum, page_->m_nPlotHeight);
    }
    int StrokeX(int j) const { return page_->m_nLeftMargin + j * kStrokeWidth; }
    int Height() const { return page_->m_rcPlot.Height(); }
    CPropertiesBarView* Pane() { return dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow()); }

    CMonitorDialogs m_dialogs;
    CPFL_CldFrm* frame_ = nullptr;
    CPFL_View_AMGraph_Monitor_ZentRova* page_ = nullptr;
};

TEST_F(AMGraphMonitorPageTest, TheLiveLineEndsAtTheNewestStroke)
{
    CMOAnalyseModule* pModule = ChooseLine();
    // Room for 20 strokes beside the newest one.
    const int nRoom = page_->m_nVisibleStrokes;
    page_->m_nVisibleStrokes = 20;
    EXPECT_EQ(page_->FirstStrokeOf(12), 0);
    EXPECT_EQ(page_->FirstStrokeOf(30), 9);
    EXPECT_EQ(page_->FirstStrokeOf(21), 0);
    EXPECT_EQ(page_->FirstStrokeOf(22), 1);
    page_->m_nVisibleStrokes = nRoom;
    page_->UpdateLayout();
    ASSERT_EQ(page_->m_nVisibleStrokes, (page_->m_rcPlot.Width() - page_->m_nLeftMargin) / kStrokeWidth - 2);
    ASSERT_GT(nRoom, 10);

    // Even strokes low, odd ones high: which one stands at the left margin
    // tells where the line starts.
    auto values = [](int n) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i % 2 == 0 ? 100.0 : 200.0);
        return v;
    };
    struct Case {
        int strokes, first;
        const char* shot;
    };
    const Case cases[] = {{nRoom - 8, 0, "live_line_short.png"}, {nRoom + 10, 9, "live_line_long.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokes);
        Stroke(pModule, values(c.strokes));
        testsupport::PngPixels png = Screen(c.shot);
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(page_->m_nFirstDrawnStroke, c.first);
        const int nDrawn = c.strokes - c.first;
        const int yLow = LineY(pModule, 100.0);
        const int yHigh = LineY(pModule, 200.0);
        ASSERT_GT(yLow - yHigh, 20);
        EXPECT_EQ(PixelAt(png, *page_, StrokeX(0) + 2, c.first % 2 == 0 ? yLow : yHigh), kRed);
        EXPECT_NE(PixelAt(png, *page_, StrokeX(0) + 2, c.first % 2 == 0 ? yHigh : yLow), kRed);
        // The newest stroke joins its step to the one before, and nothing
        // follows it (below the caption rows).
        EXPECT_GT(ColumnCount(png, *page_, StrokeX(nDrawn - 1) + 5, yHigh, yLow + 1, kRed), 0);
        EXPECT_EQ(ColumnCount(png, *page_, StrokeX(nDrawn) + 5, kCaptionRows, Height(), kRed), 0);
    }
}

TEST_F(AMGraphMonitorPageTest, AGapBreaksTheLiveLineAndTheNextStrokeStartsItsOwnStep)
{
    CMOAnalyseModule* pModule = ChooseLine();
    Stroke(pModule, {100, 100, 100, kNaN, 200, 200, 100});
    testsupport::PngPixels png = Screen("live_line_gap.png");
    ASSERT_TRUE(png.Ok());
    const int yLow = LineY(pModule, 100.0);
    const int yHigh = LineY(pModule, 200.0);
    ASSERT_GT(yLow - yHigh, 20);
    // Nothing where the gap is.
    for (int x = StrokeX(3); x < StrokeX(4); ++x)
        EXPECT_EQ(ColumnCount(png, *page_, x, kCaptionRows, Height(), kRed), 0) << x;
    // The stroke after it: a flat step from its own left edge, no joint
    // down to the stroke before the gap.
    EXPECT_EQ(PixelAt(png, *page_, StrokeX(4), yHigh), kRed);
    EXPECT_EQ(PixelAt(png, *page_, StrokeX(5) - 1, yHigh), kRed);
    EXPECT_EQ(ColumnCount(png, *page_, StrokeX(4), yHigh + 2, yLow + 1, kRed), 0);
    // Without a gap the steps are joined: down from stroke 5 to stroke 6.
    EXPECT_GT(ColumnCount(png, *page_, StrokeX(6) + 2, yHigh + 2, yLow - 1, kRed), 0);
}

// A value at the range's minimum is a one-pixel bar; below it, no bar.
TEST_F(AMGraphMonitorPageTest, LiveBarsStandOnTheZeroLine)
{
    amgraphtest::ChooseGraph(*page_, 1, AMGRAPH_TYPE_BAR);
    CMOAnalyseModule* pModule = Module(0);
    pModule->m_nColor = static_cast<int>(RGB(0, 0, 200));
    CMOMVX_Zones* pZones = amgraphtest::FiveZones(0, 500);
    pModule->SetZones(pZones);
    page_->m_nAxisRangeMode = AMGRAPH_RANGE_FROM_ZONES;
    Stroke(pModule, {0, -50, 250});
    testsupport::PngPixels png = Screen("live_bars.png");
    ASSERT_TRUE(png.Ok());
    const CAMGraphItem* pItem = page_->GetLayout().FindItem(pModule);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(page_->m_nFirstDrawnStroke, 0);
    // The bars take the colour of the zone that holds their value.
    auto colourOf = [&](double v) {
        DWORD dwColour = RGB(0, 0, 200);
        if (pZones->HasValidRange(16))
            pZones->GetZoneColor(v, dwColour);
        return static_cast<COLORREF>(dwColour);
    };
    const COLORREF colour = colourOf(0.0);
    const int zero = pItem->m_rcPlot.bottom - page_->m_nBottomMargin;
    const int x0 = pItem->m_rcPlot.left + page_->m_nLeftMargin + 5;
    EXPECT_EQ(PixelAt(png, *page_, x0, zero - 1), colour);
    EXPECT_NE(PixelAt(png, *page_, x0, zero - 2), colour);
    for (int y = pItem->m_rcPlot.top + kCaptionRows; y < zero + 2; ++y) {
        const COLORREF c = PixelAt(png, *page_, x0 + kStrokeWidth, y);
        EXPECT_TRUE(c == RGB(255, 255, 255) || c == ::GetSysColor(COLOR_BTNFACE)) << "y " << y;
    }
    EXPECT_EQ(ColumnCount(png, *page_, x0 + 2 * kStrokeWidth, pItem->m_rcPlot.top, zero, colourOf(250.0)),
              pItem->m_nPlotHeight / 2 + 1);
}

// The live pen is as wide as the setting: 0 draws one pixel.
TEST_F(AMGraphMonitorPageTest, TheLivePenIsAsWideAsTheSetting)
{
    CMOAnalyseModule* pModule = ChooseLine();
    struct Case {
        int setting, pixels;
        const char* shot;
    };
    for (const Case& c : {Case{0, 1, "live_pen_0.png"}, Case{2, 2, "live_pen_2.png"}}) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_LineWidth", c.setting);
        Stroke(pModule, {1, 5, 5, 5, 5, 9});
        testsupport::PngPixels png = Screen(c.shot);
        // Stroke 2 lies flat between strokes of its own value.
        EXPECT_EQ(ColumnCount(png, *page_, StrokeX(2) + 5, kCaptionRows, Height(), kRed), c.pixels) << "setting " << c.setting;
    }
}

// A live file's value scale lines up with the page above the lower pane,
// and neither marks a zone's band, nor makes a module the solo one, nor
// tells the pane; the pane has only "Properties".
TEST_F(AMGraphMonitorPageTest, TheLiveValueScalesIgnoreTheMouse)
{
    CMOAnalyseModule* pModule = ChooseLine();
    pModule->SetZones(amgraphtest::FiveZones(0, 500));
    Stroke(pModule, {0, 100, 200, 300, 400, 500});
    frame_->ShowRowBar(PFLBarRow::AMGraphAxisYLeft, FALSE, TRUE);
    Pump();
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisYLeft_Monitor*>(frame_->GetAMGraphAxisYLeftBar());
    ASSERT_NE(pLeft, nullptr) << "the live leaf of the left scale";
    ASSERT_TRUE(pLeft->IsWindowVisible());
    testsupport::PngPixels before = Screen("live_scale_before.png");
    // The scale ends where the page does, not beside the lower pane under it.
    ASSERT_GT(LowerPaneHeight(*frame_), 0) << "the display's lower pane";
    amgraphtest::ExpectZeroTickLevelWithPage(before, *pLeft, *page_,
                                             page_->m_rcPlot.Height() - page_->m_nBottomMargin - 1);
    ASSERT_EQ(pLeft->GetZoneRects().size(), 1u);
    ASSERT_NE(pLeft->GetZoneRects()[0], nullptr);
    ASSERT_EQ(pLeft->GetZoneRects()[0]->size(), 5u);
    // The frame is the active one: only the file's kind keeps the bar still.
    ASSERT_NE(CMainFrameAccess::Get(), nullptr);
    ASSERT_EQ(CMainFrameAccess::Get()->GetActiveChildFrame(), frame_);

    ASSERT_NE(Pane(), nullptr);
    const int nSolo = static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_AMGRAPH_SOLO_MODULE));
    const CRect strip = (*pLeft->GetZoneRects()[0])[2];
    pLeft->OnBarMouseMove(0, strip.CenterPoint());
    EXPECT_EQ(pLeft->m_nHotZone, -1);
    EXPECT_EQ(pLeft->m_pHoverModule, nullptr);
    EXPECT_NE(CWnd::GetCapture(), pLeft);
    CRect rcLeft;
    pLeft->GetClientRect(&rcLeft);
    pLeft->OnBarMouseMove(0, CPoint(rcLeft.right - 25, 4));   // on the module's swatch
    EXPECT_EQ(page_->m_pSoloModule, nullptr);
    EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_AMGRAPH_SOLO_MODULE), nSolo);
    testsupport::PngPixels after(Shot("live_scale_after.png"));
    for (int x = 0; x < page_->m_rcPlot.Width(); x += 37)
        EXPECT_EQ(PixelAt(after, *page_, x, strip.top), PixelAt(before, *page_, x, strip.top)) << x;

    // The pane of a live graph page: its "Properties" alone, no zones.
    std::vector<int> pages;
    CTabProperties& tabs = Pane()->GetTabStrip();
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        pages.push_back(static_cast<int>(tabs.GetItemData(i)));
    EXPECT_EQ(pages, std::vector<int>{CPropertiesBarView::PageProperties});
    EXPECT_EQ(tabs.FindItemText("Properties", -1), tabs.GetCurSel());
    EXPECT_TRUE(Pane()->GetZonesGroups().empty());
}

} // namespace
