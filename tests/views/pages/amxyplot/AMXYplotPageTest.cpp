// The parameter XY-plot page in a real recall child frame over a rider's
// file made from the staged template: its messages, the dots read back from
// the screen, the stroke mark, the live form, the list commands, and its
// axis bars with their labels, zone strips and hover.

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "platform/afx/CPaintDC.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisYLeft.h"
#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisYRight.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Monitor_ZentRova.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Recall.h"

#include <cmath>
#include <limits>

namespace {

using recallbars::RecallBarsTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The plot list of the control panel as the page meets it: rows and a
// selection the test sets, the calls it got.
class CTestPlotPanel : public CPFL_Bar, public CAMXYplotListLink {
public:
    int GetPlotRowCount() const override { return rows; }
    int GetSelectedPlotCount() const override { return selected; }
    void FillPlotList() override { ++fills; }
    void AddPlot() override { calls.push_back(ID_AMXYPLOT_ADD); }
    void EditSelectedPlot() override { calls.push_back(ID_AMXYPLOT_EDIT); }
    void DeleteSelectedPlot() override { calls.push_back(ID_AMXYPLOT_DELETE); }
    void DeleteAllPlots() override { calls.push_back(ID_AMXYPLOT_DELETE_ALL); }
    void EditPlotComment() override { calls.push_back(ID_AMXYPLOT_COMMENT); }
    int rows = 0;
    int selected = 0;
    int fills = 0;
    std::vector<UINT> calls;
};

class AMXYplotPageTest : public RecallBarsTest {
protected:
    // The live form in the frame's place of the page, when set before SetUp.
    virtual CRuntimeClass* PageClass() const { return RUNTIME_CLASS(CPFL_View_AMXYplot_Recall); }

    void SetUp() override
    {
        RecallBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        PFLClassResolver base = SetPFLClassResolver(nullptr);
        CRuntimeClass* pPageClass = PageClass();
        SetPFLClassResolver([base, pPageClass](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            if (name == "CPFL_View_AMXYplot_Recall")
                return pPageClass;
            // The plot's own bars.
            if (name.rfind("CPFL_Bar_AMXYplot_Axis", 0) == 0)
                return nullptr;
            return base ? base(lpszName) : nullptr;
        });
        ASSERT_NE(OpenFrame(), nullptr);
        frame_->SwitchView(16, TRUE, FALSE);
        page_ = dynamic_cast<CPFL_View_AMXYplot*>(frame_->GetAMXYplotView());
        ASSERT_NE(page_, nullptr);
        if (!page_->m_bInitialised)
            page_->OnInitialUpdate();
        page_->BindObjects();
        page_->m_pFileObject = file_;
        page_->ApplySetup();
        page_->m_nAmplitudeIndex = 0;
        page_->m_nAmplitudeDivisor = 1;
        page_->m_nAxisRangeMode = 1;
        for (PFLBarRow row : {PFLBarRow::AMXYplotAxisX, PFLBarRow::AMXYplotAxisYLeft})
            frame_->ShowRowBar(row, FALSE, TRUE);
        axisX_ = dynamic_cast<CPFL_Bar_AMXYplot_AxisX*>(frame_->GetAMXYplotAxisXBar());
        axisY_ = dynamic_cast<CPFL_Bar_AMXYplot_AxisYLeft*>(frame_->GetAMXYplotAxisYLeftBar());
        ASSERT_NE(axisX_, nullptr);
        ASSERT_NE(axisY_, nullptr);
        Pump();
        page_->GetClientRect(&page_->m_rcPlot);
    }

    std::vector<CMOAnalyseModule*> Modules() const
    {
        std::vector<CMOAnalyseModule*> modules;
        const CMOID id(CMOPFL_AnalyseModules::TypeId, 0);
        const CMorvexObj* pList = file_->FindDescendant(&id);
        for (int i = 0; pList != nullptr && i < pList->GetChildCount(); ++i)
            if (auto* p = dynamic_cast<CMOAnalyseModule*>(pList->ChildAt(i)))
                modules.push_back(p);
        return modules;
    }
    // A definition of two modules (null: one the file lacks), chosen as the
    // panel does: set, then broadcast.
    CAMXYplot* Choose(const CMOAnalyseModule* pX, const CMOAnalyseModule* pY)
    {
        auto* pPlot = new CAMXYplot;
        pPlot->m_nID = 900 + page_->GetPlots().GetCount();
        pPlot->m_strName = "Test plot";
        auto entry = [](const CMOAnalyseModule* p, CString& code, int& group, int& subGroup) {
            code = p != nullptr ? p->m_strModuleType : CString("AN_NOT_IN_FILE");
            group = p != nullptr ? p->m_nGroup : 0;
            subGroup = p != nullptr ? p->m_nSubGroup : 0;
        };
        entry(pX, pPlot->m_strXModule, pPlot->m_nXGroup, pPlot->m_nXSubGroup);
        entry(pY, pPlot->m_strYModule, pPlot->m_nYGroup, pPlot->m_nYSubGroup);
        page_->GetPlots().Add(pPlot);
        page_->SetCurrentPlot(pPlot);
        BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOT_SELECTED);
        page_->LayoutPlot();
        return pPlot;
    }
    static void Fill(CMOAnalyseModule* pModule, const std::vector<double>& values)
    {
        pModule->m_values.RemoveAll();
        for (double v : values)
            pModule->m_values.Add(v);
    }
    static COLORREF PixelAt(const testsupport::PngPixels& png, CWnd& wnd, int x, int y)
    {
        CPoint point(x, y);
        wnd.ClientToScreen(&point);
        return png.At(point.x, point.y);
    }
    testsupport::PngPixels Screen(const char* name)
    {
        page_->RedrawWindow();
        for (CPFL_Bar* pBar : {frame_->GetAMXYplotAxisXBar(), frame_->GetAMXYplotAxisYLeftBar()})
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->RedrawWindow();
        return testsupport::PngPixels(Shot(name));
    }
    // Pixels of the colour inside a client rectangle of the page.
    int CountColour(const testsupport::PngPixels& png, const CRect& rc, COLORREF colour)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += PixelAt(png, *page_, x, y) == colour ? 1 : 0;
        return n;
    }
    // Pixels in the X module's colour outside its caption's corner.
    int DotPixels(const testsupport::PngPixels& png)
    {
        const CRect rc = page_->m_rcPlot;
        const COLORREF colour = static_cast<COLORREF>(Modules()[0]->m_nColor);
        return CountColour(png, rc, colour) -
               CountColour(png, CRect(rc.Width() - 300, rc.Height() - 18, rc.Width(), rc.Height()), colour);
    }
    // The dot of a value pair by the page's formula, independent of its code.
    CPoint Expected(double vx, double vy, double xmin, double xmax, double ymin, double ymax, int nDivisor) const
    {
        const int W = page_->GetLayout().GetPlotWidth();
        const int H = page_->GetLayout().GetPlotHeight();
        const int x = static_cast<int>(std::trunc((vx - xmin) / nDivisor * (W / (xmax - xmin)))) + 10 + 1;
        const int y = page_->m_rcPlot.Height() - static_cast<int>(std::trunc((vy - ymin) / nDivisor * (H / (ymax - ymin)))) - 10;
        return CPoint(x, y);
    }
    // A zone list over [0, 100] in five equal zones.
    static void GiveZones(CMOAnalyseModule* pModule)
    {
        auto* pZones = new CMOMVX_Zones;
        pZones->SetRangeX(0, 100);
        for (int i = 0; i < 5; ++i) {
            auto* pZone = new CMOMVX_Zone;
            pZone->SetBounds(i / 5.0, (i + 1) / 5.0);
            pZone->SetColor(RGB(40 * i, 200, 0));
            pZones->InsertChild(pZone, -1, FALSE);
        }
        pZones->SetZoneNumber(5);
        pModule->SetZones(pZones);
    }

    CPFL_View_AMXYplot* page_ = nullptr;
    CPFL_Bar_AMXYplot_AxisX* axisX_ = nullptr;
    CPFL_Bar_AMXYplot_AxisYLeft* axisY_ = nullptr;
};

TEST_F(AMXYplotPageTest, WithoutADefinitionOrItsModulesThePageSaysSo)
{
    const CRect rc = page_->m_rcPlot;
    const CRect middle(rc.Width() / 2 - 80, rc.Height() / 2 - 12, rc.Width() / 2 + 80, rc.Height() / 2 + 20);
    testsupport::PngPixels none = Screen("none");
    ASSERT_TRUE(none.Ok());
    EXPECT_GT(CountColour(none, CRect(middle.left, rc.Height() / 2, middle.right, rc.Height() / 2 + 12), RGB(0, 0, 0)), 20)
        << "No Analyse module XYplot defined!";
    EXPECT_EQ(CountColour(none, CRect(middle.left, rc.Height() / 2 - 12, middle.right, rc.Height() / 2 - 1), RGB(0, 0, 0)), 0);
    EXPECT_FALSE(axisX_->IsShownForPage(16));

    // Neither module in the file: no lines, no captions, the two-line message.
    Choose(nullptr, nullptr);
    testsupport::PngPixels missing = Screen("modules_missing");
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(CountColour(missing, CRect(0, 0, rc.Width(), 40), face), 0) << "no grid";
    EXPECT_EQ(CountColour(missing, CRect(0, 0, 200, 20), RGB(0, 0, 0)), 0) << "no caption";
    EXPECT_GT(CountColour(missing, CRect(middle.left, rc.Height() / 2 - 10, middle.right, rc.Height() / 2 + 2), RGB(0, 0, 0)), 20);
    EXPECT_GT(CountColour(missing, CRect(middle.left, rc.Height() / 2 + 5, middle.right, rc.Height() / 2 + 17), RGB(0, 0, 0)), 20);

    // An X module the file lacks hides both scales, whatever the Y module.
    Choose(nullptr, Modules()[0]);
    EXPECT_FALSE(axisX_->IsShownForPage(16));
    EXPECT_FALSE(axisY_->IsShownForPage(16));
    Choose(Modules()[0], Modules()[1]);
    EXPECT_TRUE(axisX_->IsShownForPage(16));
    EXPECT_TRUE(axisY_->IsShownForPage(static_cast<ULONGLONG>(-1)));
    EXPECT_FALSE(axisY_->IsShownForPage(8));
}

// Every stroke with two finite values is a 2 x 2 dot in the X module's
// colour where the formula puts it; amplitude /4 quarters its distance
// from the ranges' lower-left corner; a constant module puts them in the
// middle.
TEST_F(AMXYplotPageTest, TheDotsLieWhereTheirValuesPutThem)
{
    const std::vector<CMOAnalyseModule*> modules = Modules();
    ASSERT_GE(modules.size(), 2u);
    CMOAnalyseModule* pX = modules[0];
    CMOAnalyseModule* pY = modules[1];
    pX->m_nColor = RGB(200, 0, 0);
    pY->m_nColor = RGB(0, 0, 200);
    Fill(pX, {0, 100, 50, 80, 30});
    Fill(pY, {0, 50, 25, kNaN, 40, 10});
    Choose(pX, pY);
    double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
    page_->GetModuleRange(pX, xmax, xmin);
    page_->GetModuleRange(pY, ymax, ymin);
    ASSERT_EQ(xmin, 0.0);
    ASSERT_EQ(xmax, 100.0);
    ASSERT_EQ(ymax, 50.0);
    testsupport::PngPixels png = Screen("dots");
    const double pairs[][2] = {{0, 0}, {100, 50}, {50, 25}, {30, 40}};
    for (const auto& pair : pairs) {
        const CPoint p = Expected(pair[0], pair[1], xmin, xmax, ymin, ymax, 1);
        SCOPED_TRACE(std::to_string(pair[0]) + "," + std::to_string(pair[1]));
        for (const CPoint& d : {CPoint(0, 0), CPoint(0, -1), CPoint(1, -1), CPoint(1, 0)})
            EXPECT_EQ(PixelAt(png, *page_, p.x + d.x, p.y + d.y), RGB(200, 0, 0));
    }
    // Stroke 3 has a finite X and no Y: nothing in its column.
    const int x80 = Expected(80, 0, xmin, xmax, ymin, ymax, 1).x;
    EXPECT_EQ(CountColour(png, CRect(x80, 0, x80 + 2, page_->m_rcPlot.Height() - 18), RGB(200, 0, 0)), 0);
    // The fifth Y value has no X: four strokes, four dots.
    EXPECT_EQ(DotPixels(png), 16);

    page_->SetAmplitude(2);
    EXPECT_EQ(page_->m_nAmplitudeDivisor, 4);
    testsupport::PngPixels quarter = Screen("dots_quarter");
    const CPoint full = Expected(100, 50, xmin, xmax, ymin, ymax, 1);
    const CPoint fourth = Expected(100, 50, xmin, xmax, ymin, ymax, 4);
    EXPECT_EQ(fourth.x - 11, (full.x - 11) / 4);
    EXPECT_EQ(PixelAt(quarter, *page_, fourth.x, fourth.y), RGB(200, 0, 0));
    EXPECT_NE(PixelAt(quarter, *page_, full.x, full.y), RGB(200, 0, 0));

    // X all one value over the ride: its range is widened around it, so
    // the dots stand in a column in the middle, none on the Y axis.
    page_->SetAmplitude(0);
    Fill(pX, {7, 7, 7});
    Fill(pY, {0, 25, 50});
    testsupport::PngPixels flat = Screen("dots_constant_module");
    page_->GetModuleRange(pX, xmax, xmin);
    ASSERT_EQ(xmax, 8.0);
    ASSERT_EQ(xmin, 6.0);
    EXPECT_EQ(DotPixels(flat), 12);
    EXPECT_EQ(CountColour(flat, CRect(0, 0, 13, page_->m_rcPlot.Height()), RGB(200, 0, 0)), 0);
    const int xMiddle = Expected(7, 0, xmin, xmax, ymin, ymax, 1).x;
    EXPECT_EQ(xMiddle - 11, page_->GetLayout().GetPlotWidth() / 2);
    EXPECT_EQ(CountColour(flat, CRect(xMiddle, 0, xMiddle + 2, page_->m_rcPlot.Height()), RGB(200, 0, 0)), 12);
}

// The stroke's ring is drawn in XOR, so a second mark takes it away.
TEST_F(AMXYplotPageTest, AStrokeMarkIsARingThatASecondMarkTakesAway)
{
    CMOAnalyseModule* pX = Modules()[0];
    CMOAnalyseModule* pY = Modules()[1];
    pX->m_nColor = RGB(200, 0, 0);
    Fill(pX, {0, 100, 50});
    Fill(pY, {0, 50, 25});
    Choose(pX, pY);
    testsupport::PngPixels before = Screen("mark_before");
    CPoint dot;
    ASSERT_TRUE(page_->StrokePoint(2, dot));
    EXPECT_FALSE(page_->StrokePoint(3, dot) || page_->StrokePoint(-1, dot));
    ASSERT_TRUE(page_->StrokePoint(2, dot));
    const CRect around(dot.x - 4, dot.y - 5, dot.x + 6, dot.y + 5);
    {
        CClientDC dc(page_);
        page_->DrawOverlay(&dc, 0, 0, 2, 0);
    }
    testsupport::PngPixels marked(Shot("mark_on"));
    int nChanged = 0;
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x)
            nChanged += PixelAt(marked, *page_, x, y) != PixelAt(before, *page_, x, y) ? 1 : 0;
    EXPECT_GT(nChanged, 10);
    {
        CClientDC dc(page_);
        page_->DrawOverlay(&dc, 0, 0, 2, 0);
    }
    testsupport::PngPixels unmarked(Shot("mark_off"));
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x)
            EXPECT_EQ(PixelAt(unmarked, *page_, x, y), PixelAt(before, *page_, x, y)) << x << "," << y;
}

TEST_F(AMXYplotPageTest, TheListCommandsGoToThePanelWithItsEnablingRules)
{
    CTestPlotPanel panel;
    page_->m_pPultBar = &panel;
    struct State : CCmdUI {
        void Enable(BOOL bOn) override { enabled = bOn; }
        BOOL enabled = -1;
    };
    struct Case {
        int rows, selected;
        BOOL add, edit, del, all, comment;
    };
    const Case cases[] = {
        {0, 0, TRUE, FALSE, FALSE, FALSE, FALSE},
        {3, 0, TRUE, FALSE, FALSE, TRUE, FALSE},
        {3, 1, TRUE, TRUE, TRUE, TRUE, TRUE},
        {3, 2, TRUE, FALSE, TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        panel.rows = c.rows;
        panel.selected = c.selected;
        const BOOL expected[] = {c.add, c.edit, c.del, c.all, c.comment};
        for (UINT nId = ID_AMXYPLOT_ADD; nId <= ID_AMXYPLOT_COMMENT; ++nId) {
            State state;
            state.m_nID = nId;
            page_->OnUpdatePlotCommand(&state);
            EXPECT_EQ(state.enabled, expected[nId - ID_AMXYPLOT_ADD]) << nId << " rows " << c.rows << " sel " << c.selected;
        }
    }
    // Sent as the menu sends them: each while it is enabled.
    panel.selected = 1;
    for (UINT nId = ID_AMXYPLOT_ADD; nId <= ID_AMXYPLOT_COMMENT; ++nId)
        page_->SendMessage(WM_COMMAND, nId, 0);
    EXPECT_EQ(panel.calls, (std::vector<UINT>{2892, 2893, 2894, 2895, 2896}));

    // The edited list comes from the database again; the current plot stays
    // by its ID and the panel refills.
    BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOTS_EDITED);
    ASSERT_GT(page_->GetPlots().GetCount(), 0) << "the staged plots of the bike";
    page_->SetCurrentPlot(page_->GetPlots().GetAt(1));
    const int nFills = panel.fills;
    BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOTS_EDITED);
    ASSERT_NE(page_->GetCurrentPlot(), nullptr);
    EXPECT_EQ(page_->GetCurrentPlot()->m_nID, 2);
    EXPECT_EQ(page_->GetCurrentPlot()->m_strName, "Power against cadence");
    EXPECT_EQ(panel.fills, nFills + 1);
    page_->m_pPultBar = nullptr;

    // Without a panel nothing is enabled.
    State add;
    add.m_nID = ID_AMXYPLOT_ADD;
    page_->OnUpdatePlotCommand(&add);
    EXPECT_FALSE(add.enabled);
}

TEST_F(AMXYplotPageTest, TheAmplitudeIsStoredAndBroadcastOnlyWhenItChanges)
{
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    for (const auto& [stored, index] : {std::pair{7, 1}, std::pair{-1, 1}, std::pair{3, 3}, std::pair{0, 0}}) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMXYplot_Amplitude", stored);
        page_->ApplySetup();
        EXPECT_EQ(page_->m_nAmplitudeIndex, index) << stored;
        EXPECT_EQ(page_->m_nAmplitudeDivisor, AMXYplotAmplitudeTable[static_cast<size_t>(index)]);
    }
    const int nHeard = Heard(UPD_AMXYPLOT_AMPLITUDE);
    page_->SendMessage(WM_COMMAND, 2781, 0);
    EXPECT_EQ(page_->m_nAmplitudeDivisor, 4);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_AMXYplot_Amplitude"), 2);
    page_->SendMessage(WM_COMMAND, 2781, 0);
    EXPECT_EQ(Heard(UPD_AMXYPLOT_AMPLITUDE), nHeard + 1);
    page_->SendMessage(WM_COMMAND, ID_AMXYPLOT_Y_ZONES, 0);
    EXPECT_EQ(page_->m_nAxisRangeMode, 2);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_AMXYplot_AxisRange"), 2);
}

// Labels nearer than the gap to the last one written are left out: with
// divisions of 24 pixels every second X label goes, of 25 none; on the Y
// scale the same at 12 and 13.
TEST_F(AMXYplotPageTest, CrowdedScaleLabelsLeaveEverySecondOneOut)
{
    CMOAnalyseModule* pX = Modules()[0];
    CMOAnalyseModule* pY = Modules()[1];
    Fill(pX, {0, 100});
    Fill(pY, {0, 50});
    Choose(pX, pY);
    struct Case {
        int width, height;
        size_t xLabels, yLabels;
    };
    const Case cases[] = {{250, 155, 6, 6}, {260, 165, 11, 11}, {600, 300, 11, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        page_->m_rcPlot.SetRect(0, 0, c.width, c.height);
        page_->LayoutPlot();
        {
            CClientDC dc(axisX_);
            axisX_->DrawAxis(&dc, 0, 0, 900, 25, -1);
        }
        {
            CClientDC dc(axisY_);
            axisY_->DrawAxis(&dc, 0, 0, 40, c.height, -1);
        }
        EXPECT_EQ(axisX_->GetWrittenLabels().size(), c.xLabels);
        EXPECT_EQ(axisY_->GetWrittenLabels().size(), c.yLabels);
        ASSERT_FALSE(axisX_->GetWrittenLabels().empty());
        EXPECT_EQ(axisX_->GetWrittenLabels().front(), pX->FormatValue(0));
        EXPECT_EQ(axisX_->GetWrittenLabels().back(), pX->FormatValue(100));
        EXPECT_EQ(axisY_->GetWrittenLabels().back(), pY->FormatValue(50));
    }
    page_->GetClientRect(&page_->m_rcPlot);
}

// Over a zone strip of the X scale the page frames that zone's vertical
// band; moving off the strips takes the frame away. The right scale never
// shows, even switched on.
TEST_F(AMXYplotPageTest, HoveringAnXZoneStripMarksItsBandInThePage)
{
    CMOAnalyseModule* pX = Modules()[0];
    CMOAnalyseModule* pY = Modules()[1];
    Fill(pX, {0, 100});
    Fill(pY, {0, 50});
    GiveZones(pX);
    Choose(pX, pY);
    testsupport::PngPixels before = Screen("hover_before");
    ASSERT_NE(axisX_->GetZoneRects(), nullptr);
    ASSERT_EQ(axisX_->GetZoneRects()->size(), 5u);
    const CRect strip = (*axisX_->GetZoneRects())[2];
    EXPECT_EQ(strip.Width(), page_->GetLayout().GetPlotWidth() / 5);
    axisX_->OnBarMouseMove(0, strip.CenterPoint());
    EXPECT_EQ(axisX_->m_nHotZone, 2);
    EXPECT_EQ(axisX_->m_nHotFrom, strip.left);
    EXPECT_EQ(axisX_->m_pHoverModule, pX);
    testsupport::PngPixels hot(Shot("hover_on"));
    // The band's left edge, in screen pixels straight above the strip's.
    CPoint edge(strip.left, 0);
    axisX_->ClientToScreen(&edge);
    CPoint pageTop(0, page_->m_rcPlot.Height() / 3);
    page_->ClientToScreen(&pageTop);
    EXPECT_NE(hot.At(edge.x, pageTop.y), before.At(edge.x, pageTop.y));
    EXPECT_EQ(hot.At(edge.x + 5, pageTop.y), before.At(edge.x + 5, pageTop.y)) << "a frame, not a fill";
    axisX_->OnBarMouseMove(0, CPoint(strip.CenterPoint().x, strip.bottom + 8));
    EXPECT_EQ(axisX_->m_nHotZone, -1);
    testsupport::PngPixels off(Shot("hover_off"));
    EXPECT_EQ(off.At(edge.x, pageTop.y), before.At(edge.x, pageTop.y));
    ::ReleaseCapture();

    auto* pRight = dynamic_cast<CPFL_Bar_AMXYplot_AxisYRight*>(frame_->GetAMXYplotAxisYRightBar());
    ASSERT_NE(pRight, nullptr);
    frame_->ShowRowBar(PFLBarRow::AMXYplotAxisYRight, FALSE, TRUE);
    page_->ReloadData(-1);
    Pump();
    EXPECT_TRUE(pRight->m_shown);
    EXPECT_FALSE(pRight->IsShownForPage(16));
    EXPECT_FALSE(pRight->IsWindowVisible());
    EXPECT_TRUE(axisX_->IsWindowVisible());
    EXPECT_TRUE(axisY_->IsWindowVisible());
}

// The live form in the frame's place of the page.
class AMXYplotLivePageTest : public AMXYplotPageTest {
protected:
    CRuntimeClass* PageClass() const override { return RUNTIME_CLASS(CPFL_View_AMXYplot_Monitor_ZentRova); }
};

TEST_F(AMXYplotLivePageTest, TheLivePageShowsTheGridTheCaptionsAndTheStrokesSoFar)
{
    ASSERT_EQ(page_->GetDocumentKind(), 16u);
    CMOAnalyseModule* pX = Modules()[0];
    CMOAnalyseModule* pY = Modules()[1];
    pX->m_nColor = RGB(200, 0, 0);
    pY->m_nColor = RGB(0, 0, 200);
    Fill(pX, {0, 100, 50});
    Fill(pY, {0, 50, 25});
    Choose(pX, pY);
    testsupport::PngPixels png = Screen("live");
    const CRect rc = page_->m_rcPlot;
    EXPECT_GT(CountColour(png, CRect(0, 0, 250, 18), RGB(0, 0, 200)), 10) << "the Y caption";
    EXPECT_GT(CountColour(png, CRect(rc.Width() - 250, rc.Height() - 18, rc.Width(), rc.Height()), RGB(200, 0, 0)), 10)
        << "the X caption";
    // The grid's first vertical line and its zero line.
    EXPECT_EQ(PixelAt(png, *page_, 10, rc.Height() / 2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(png, *page_, rc.Width() / 3, rc.Height() - 11), ::GetSysColor(COLOR_BTNFACE));
    // The ride as it goes: a 2 x 2 dot a stroke; the strokes at the extremes
    // lie on the edges the count leaves out, the middle one inside.
    EXPECT_EQ(CountColour(png, CRect(11, 20, rc.Width() - 10, rc.Height() - 20), RGB(200, 0, 0)), 4)
        << "the middle stroke's dot";
}

} // namespace
