// The XY-plot page in a real recall child frame over a rider's file made
// from the staged template: the sub-plot layout, the pairs and captions
// read back from the screen, the scale modes, the plots it must skip, the
// list commands, a highlighted stroke, the 3-D surface, and its axis bars.

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/CPaintDC.h"
#include "model/CMOInitInfo.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/CSurfacePlot.h"
#include "views/bars/axes/CPFL_Bar_XYplot_AxisX.h"
#include "views/bars/axes/CPFL_Bar_XYplot_AxisYLeft.h"
#include "views/bars/axes/CPFL_Bar_XYplot_AxisYRight.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using recallbars::RecallBarsTest;

// The XY-plot panel as the page meets it: its rows, its selection and what
// it was asked to do.
class CListingPultBar : public CPFL_Bar, public CXYplotListLink {
public:
    int GetXYplotRowCount() const override { return rows; }
    int GetSelectedXYplotCount() const override { return selected; }
    void FillXYplotList() override { calls.push_back("fill"); }
    void AddXYplot() override { calls.push_back("add"); }
    void EditSelectedXYplot() override { calls.push_back("edit"); }
    void DeleteSelectedXYplot() override { calls.push_back("delete"); }
    void DeleteAllXYplots() override { calls.push_back("delete all"); }
    void EditXYplotFromView() override { calls.push_back("comment"); }
    int rows = 0;
    int selected = 0;
    std::vector<std::string> calls;
};

// A surface plot that keeps the data it is given.
class CKeepingSurfacePlot : public CSurfacePlot {
public:
    BOOL CreateContext(CWnd*) override { return TRUE; }
    void DeleteContext() override {}
    void SetViewport(int, int) override {}
    void Render(int nHighlight) override { renders.push_back(nHighlight); }
    void BeginRotate(int, int) override {}
    void EndRotate() override {}
    void OnMouseMove(UINT, int, int) override {}
    BOOL LoadSurfaceFileOfKind(const CString&, char) override { return TRUE; }
    void SetSurfaceData(const double* pValues, int nRows, int nColumns, double dXMax, double dXMin, double, double,
                        const CString& strCaptionX, const CString&, const CString&) override
    {
        values.assign(pValues, pValues + static_cast<size_t>(nRows) * static_cast<size_t>(nColumns));
        rows = nRows;
        columns = nColumns;
        xMax = dXMax;
        xMin = dXMin;
        captionX = strCaptionX;
    }
    std::vector<double> values;
    std::vector<int> renders;
    int rows = -1;
    int columns = -1;
    double xMax = 0.0;
    double xMin = 0.0;
    CString captionX;
};

constexpr COLORREF kXColour = RGB(220, 0, 0);
constexpr COLORREF kX2Colour = RGB(0, 0, 220);
constexpr COLORREF kYColour = RGB(0, 150, 0);
constexpr COLORREF kY2Colour = RGB(150, 0, 150);

class XYplotPageTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        PFLClassResolver base = SetPFLClassResolver(nullptr);
        SetPFLClassResolver([base](LPCSTR lpszName) -> CRuntimeClass* {
            if (std::string(lpszName) == "CPFL_View_XYplot_Recall")
                return RUNTIME_CLASS(CPFL_View_XYplot_Recall);
            return base ? base(lpszName) : nullptr;
        });
        ASSERT_NE(OpenFrame(), nullptr);
        frame_->SwitchView(64, TRUE, FALSE);
        xy_ = dynamic_cast<CPFL_View_XYplot_Recall*>(frame_->GetXYplotView());
        ASSERT_NE(xy_, nullptr) << "the program's own recalled XY-plot page";
        if (!xy_->m_bInitialised)
            xy_->OnInitialUpdate();
        xy_->BindObjects();
        xy_->m_pFileObject = file_;
        for (PFLBarRow row : {PFLBarRow::XYplotAxisX, PFLBarRow::XYplotAxisYLeft, PFLBarRow::XYplotAxisYRight})
            frame_->ShowRowBar(row, FALSE, TRUE);
        Pump();
        xy_->GetClientRect(&xy_->m_rcPlot);
        // Four signals with containers in the first session, each in its colour.
        CMOPFL_Session* pSession = Session(0);
        for (int i = 0; i < pSession->GetChildCount() && signals_.size() < 4; ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
            if (pContainer == nullptr)
                continue;
            const CMOID_PFL_Signal id(pContainer->m_strCDType);
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(file_->FindDescendant(&id))) {
                signals_.push_back(pSignal);
                containers_.push_back(pContainer);
            }
        }
        ASSERT_EQ(signals_.size(), 4u);
        const COLORREF colours[] = {kXColour, kYColour, kX2Colour, kY2Colour};
        for (size_t i = 0; i < 4; ++i) {
            signals_[i]->m_crReColor = colours[i];
            signals_[i]->m_dUnitCoef = 1.0;
        }
    }

    // A definition of the type over the signals (X1, Y1, X2, Y2 = 0, 1, 2,
    // 3), chosen as the panel does: set, then broadcast.
    CXYplot* Choose(int nType)
    {
        auto* pPlot = new CXYplot;
        pPlot->m_nID = 900 + xy_->GetXYplots().GetCount();
        pPlot->m_nType = nType;
        pPlot->m_XKeys.Add(signals_[0]->m_strCDType);
        pPlot->m_XKeys.Add(signals_[2]->m_strCDType);
        pPlot->m_YKeys.Add(signals_[1]->m_strCDType);
        pPlot->m_YKeys.Add(signals_[3]->m_strCDType);
        xy_->GetXYplots().Add(pPlot);
        xy_->SetCurrentXYplot(pPlot);
        BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
        xy_->LayoutPlot();
        return pPlot;
    }
    // A ramp in each of the four signals' raw samples over the session.
    void FillRamps()
    {
        for (size_t c = 0; c < containers_.size(); ++c) {
            CMOPFL_SignalContainer* pContainer = containers_[c];
            for (INT_PTR k = 0; k < pContainer->m_Samples.GetSize(); ++k)
                pContainer->m_Samples[k] = static_cast<short>(1000 + (k * (3 + static_cast<INT_PTR>(c))) % 2000);
        }
    }
    static COLORREF PixelAt(const testsupport::PngPixels& png, CWnd& wnd, CPoint point)
    {
        wnd.ClientToScreen(&point);
        return png.At(point.x, point.y);
    }
    testsupport::PngPixels Screen(const char* name)
    {
        xy_->RedrawWindow();
        for (PFLBarRow row : {PFLBarRow::XYplotAxisX, PFLBarRow::XYplotAxisYLeft, PFLBarRow::XYplotAxisYRight})
            if (CPFL_Bar* pBar = frame_->GetBar(row); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->RedrawWindow();
        return testsupport::PngPixels(Shot(name));
    }
    // How many pixels of the colour lie in the rectangle of the page.
    int CountColour(const testsupport::PngPixels& png, const RECT& rc, COLORREF colour)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (PixelAt(png, *xy_, CPoint(x, y)) == colour)
                    ++n;
        return n;
    }
    // Strokes of group 1, sub-group 1 as the analysis run leaves them.
    void MapStrokes(CPeriodesHelper& periodes)
    {
        auto* pGroup = new CMOPFL_GroupPeriodes;
        CMOII_PFL_GroupPeriodes group(1);
        pGroup->Init(&group);
        auto* pSubGroup = new CMOPFL_SubGroupPeriodes;
        CMOII_PFL_SubGroupPeriodes subGroup(1, 1);
        pSubGroup->Init(&subGroup);
        pGroup->InsertChild(pSubGroup, -1, FALSE);
        strokes_.InsertChild(pGroup, -1, FALSE);
        periodes.Build(&strokes_);
        ASSERT_NE(periodes.GetSubGroupPeriodes(1, 1), nullptr);
    }
    int SampleCount() const { return static_cast<int>(containers_[0]->m_Samples.GetSize()); }

    CPFL_View_XYplot_Recall* xy_ = nullptr;
    // The analysis helper's strokes: the frame here has no document.
    CMorvexObj strokes_;
    std::unique_ptr<CPFL_Document_Recall> document_ = std::make_unique<CPFL_Document_Recall>();
    std::vector<CMOPFL_Signal*> signals_;
    std::vector<CMOPFL_SignalContainer*> containers_;
};

TEST_F(XYplotPageTest, SubPlotsLieInColumnsAndRowsOfWholeDivisions)
{
    struct Case {
        int type, width, height, nx, ny;
        int columns, rows, plotWidth, plotHeight, columnStep, rowStep;
    };
    const Case cases[] = {
        {XYPLOT_TYPE_1X1, 420, 300, 10, 10, 1, 1, 400, 260, 0, 0},
        // 10 * ((420 - 6 - 40) / 2 / 10) = 180, the second column 213 further right.
        {XYPLOT_TYPE_2X1, 420, 300, 10, 10, 2, 1, 180, 260, 213, 0},
        {XYPLOT_TYPE_2X2, 420, 300, 10, 10, 2, 1, 180, 260, 213, 0},
        // 10 * ((300 - 6 - 70) / 2 / 10) = 110, the second row 153 higher.
        {XYPLOT_TYPE_1X2, 420, 300, 7, 10, 1, 2, 399, 110, 0, 153},
        // No divisions, no scale.
        {XYPLOT_TYPE_1X1, 420, 300, 0, 10, 1, 1, 0, 260, 0, 0},
        {XYPLOT_TYPE_2X1, 30, 300, 10, 10, 2, 1, 0, 260, 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 1000 + c.width);
        const CXYplotGeometry g =
            CXYplotGeometry::Compute(RECT{0, 0, c.width, c.height}, c.type, c.nx, c.ny, 6, 10, 20, 15);
        EXPECT_EQ(g.nColumns, c.columns);
        EXPECT_EQ(g.nRows, c.rows);
        EXPECT_EQ(g.nPlotWidth, c.plotWidth);
        EXPECT_EQ(g.nPlotHeight, c.plotHeight);
        EXPECT_EQ(g.nColumnStep, c.columnStep);
        EXPECT_EQ(g.nRowStep, c.rowStep);
        EXPECT_EQ(g.IsValid() != FALSE, c.plotWidth > 0 && c.plotHeight > 0);
    }
    // The pairs of each layout: (X, Y) components, column and row.
    const CXYplotGeometry g2 = CXYplotGeometry::Compute(RECT{0, 0, 420, 300}, XYPLOT_TYPE_1X2, 10, 10, 6, 10, 20, 15);
    ASSERT_EQ(g2.nPairCount, 2);
    EXPECT_EQ(g2.pairs[1].nX, 0);
    EXPECT_EQ(g2.pairs[1].nY, 1);
    EXPECT_EQ(g2.pairs[1].nRow, 1);
    const CXYplotGeometry g8 = CXYplotGeometry::Compute(RECT{0, 0, 420, 300}, XYPLOT_TYPE_2X2, 10, 10, 6, 10, 20, 15);
    EXPECT_EQ(g8.pairs[1].nX, 1);
    EXPECT_EQ(g8.pairs[1].nY, 1);
    EXPECT_EQ(g8.pairs[1].nColumn, 1);

    // A point maps from the lower-left corner of its sub-plot; the second
    // column's from 213 further right.
    const CXYplotRanges ranges{0.0, 1000.0, 0.0, 1000.0};
    CPoint point;
    ASSERT_TRUE(CPFL_View_XYplot::MapPoint(g8, g8.pairs[0], ranges, 500.0, 250.0, point));
    EXPECT_EQ(point, CPoint(10 + 90, 300 - 15 - 1 - 65));
    ASSERT_TRUE(CPFL_View_XYplot::MapPoint(g8, g8.pairs[1], ranges, 0.0, 1000.0, point));
    EXPECT_EQ(point, CPoint(10 + 213, 300 - 15 - 1 - 260));
    // An empty range or a value that is no number has no point.
    EXPECT_FALSE(CPFL_View_XYplot::MapPoint(g8, g8.pairs[0], CXYplotRanges{5.0, 5.0, 0.0, 1.0}, 5.0, 0.5, point));
    EXPECT_FALSE(CPFL_View_XYplot::MapPoint(g8, g8.pairs[0], ranges, std::nan(""), 0.5, point));
}

// Type 8: (X1, Y1) left and (X2, Y2) right in their X signals' colours,
// the Y captions in the two top corners.
TEST_F(XYplotPageTest, TheTwoByTwoLayoutDrawsEachPairInItsColumnWithItsCaptions)
{
    FillRamps();
    Choose(XYPLOT_TYPE_2X2);
    const CXYplotGeometry g = xy_->GetGeometry();
    ASSERT_TRUE(g.IsValid());
    testsupport::PngPixels png = Screen("xyplot_2x2");
    ASSERT_TRUE(png.Ok());
    for (int i : {100, 977, 3001}) {
        CPoint left;
        CPoint right;
        ASSERT_TRUE(xy_->SamplePoint(g, 0, i, left));
        ASSERT_TRUE(xy_->SamplePoint(g, 1, i, right));
        EXPECT_EQ(PixelAt(png, *xy_, left), kXColour) << i;
        EXPECT_EQ(PixelAt(png, *xy_, right), kX2Colour) << i;
        EXPECT_LT(left.x, xy_->m_rcPlot.Width() / 2);
        EXPECT_GT(right.x, xy_->m_rcPlot.Width() / 2);
    }
    const int w = xy_->m_rcPlot.Width();
    EXPECT_GT(CountColour(png, RECT{3, 3, 150, 16}, kYColour), 0) << "Y1 in the top-left corner";
    EXPECT_GT(CountColour(png, RECT{w - 150, 3, w - 3, 16}, kY2Colour), 0) << "Y2 in the top-right corner";
    // The gap between the columns is button face.
    EXPECT_EQ(PixelAt(png, *xy_, CPoint(w / 2, 60)), ::GetSysColor(COLOR_BTNFACE));
}

// Scale mode 2 takes the signals' display ranges: a new range in the
// signals setup moves the points.
TEST_F(XYplotPageTest, SignalRangesRescaleThePlotWhenADisplayRangeChanges)
{
    FillRamps();
    Choose(XYPLOT_TYPE_1X1);
    signals_[0]->m_dMinValue = -5000.0;
    signals_[0]->m_dMaxValue = 5000.0;
    signals_[1]->m_dMinValue = -5000.0;
    signals_[1]->m_dMaxValue = 5000.0;
    const int nSignals = Heard(UPD_XYPLOT_SELECTED);
    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_SIGNAL_RANGES);
    EXPECT_EQ(xy_->GetScaleMode(), XYPLOT_SCALE_SIGNALS);
    EXPECT_EQ(Heard(UPD_XYPLOT_SELECTED), nSignals + 1);
    const CXYplotGeometry g = xy_->GetGeometry();
    CPoint before;
    ASSERT_TRUE(xy_->SamplePoint(g, 0, 500, before));
    testsupport::PngPixels wide = Screen("xyplot_signal_ranges");
    EXPECT_EQ(PixelAt(wide, *xy_, before), kXColour);

    // Half the X range: the point lies twice as far from the range's middle.
    signals_[0]->m_dMinValue = -2500.0;
    signals_[0]->m_dMaxValue = 2500.0;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    CPoint after;
    ASSERT_TRUE(xy_->SamplePoint(g, 0, 500, after));
    const int xMiddle = xy_->m_nSideMargin + g.nPlotWidth / 2;
    EXPECT_NEAR(after.x - xMiddle, 2 * (before.x - xMiddle), 2);
    EXPECT_EQ(after.y, before.y);
    testsupport::PngPixels narrow = Screen("xyplot_signal_ranges_narrow");
    EXPECT_EQ(PixelAt(narrow, *xy_, after), kXColour);

    // Back to the definition's ranges.
    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_PLOT_RANGES);
    EXPECT_EQ(xy_->GetScaleMode(), XYPLOT_SCALE_PLOT);
}

// An empty scale or no divisions: the plot is skipped and the grid drawn
// alone; without a definition the page says so.
TEST_F(XYplotPageTest, PlotsWithoutAScaleAreSkippedAndTheGridStays)
{
    FillRamps();
    CXYplot* pPlot = Choose(XYPLOT_TYPE_1X1);
    // The plot without the captions' rows.
    const RECT all = {0, 17, xy_->m_rcPlot.Width(), xy_->m_rcPlot.Height() - 17};
    testsupport::PngPixels drawn = Screen("xyplot_drawn");
    ASSERT_GT(CountColour(drawn, all, kXColour), 100);

    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_SIGNAL_RANGES);
    signals_[0]->m_dMinValue = 7.0;
    signals_[0]->m_dMaxValue = 7.0;
    testsupport::PngPixels empty = Screen("xyplot_empty_range");
    EXPECT_EQ(CountColour(empty, all, kXColour), 0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PixelAt(empty, *xy_, CPoint(xy_->m_nSideMargin, 100)), face) << "the first grid line";

    // No divisions: neither points nor the lines of that axis.
    signals_[0]->m_dMaxValue = 5000.0;
    auto* pAxisX = dynamic_cast<CPFL_Bar_XYplot_AxisX*>(frame_->GetXYplotAxisXBar());
    ASSERT_NE(pAxisX, nullptr);
    xy_->LayoutPlot();
    pPlot->m_nXDivisions = 0;
    EXPECT_FALSE(xy_->GetGeometry().IsValid());
    EXPECT_TRUE(pAxisX->TickPositions(0).empty());
    EXPECT_TRUE(pAxisX->Labels(0).empty());
    CPoint point;
    EXPECT_FALSE(xy_->SamplePoint(xy_->GetGeometry(), 0, 500, point));
    {
        CClientDC dc(xy_);
        xy_->DrawPairs(&dc, -1, -1, CPFL_View_XYplot_Recall::DrawNormal);
    }
    testsupport::PngPixels none = testsupport::PngPixels(Shot("xyplot_zero_divisions"));
    EXPECT_EQ(CountColour(none, all, kXColour), 0);

    xy_->SetCurrentXYplot(nullptr);
    BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
    testsupport::PngPixels text = Screen("xyplot_none");
    const int h = xy_->m_rcPlot.Height();
    const CRect centre(all.right / 2 - 60, h / 2, all.right / 2 + 60, h / 2 + 14);
    EXPECT_GT(CountColour(text, centre, RGB(0, 0, 0)), 20) << "No XYplot defined!";
    for (CPFL_Bar* pBar : {frame_->GetXYplotAxisXBar(), frame_->GetXYplotAxisYLeftBar()})
        EXPECT_FALSE(pBar->IsShownForPage(64));
}

TEST_F(XYplotPageTest, TheListCommandsGoToThePanelByItsSelection)
{
    CListingPultBar panel;
    xy_->m_pPultBar = &panel;
    struct CState : CCmdUI {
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
        for (UINT nId = ID_XYPLOT_ADD; nId <= ID_XYPLOT_COMMENT; ++nId) {
            CState state;
            state.m_nID = nId;
            xy_->OnUpdateListCommand(&state);
            EXPECT_EQ(state.enabled, expected[nId - ID_XYPLOT_ADD]) << nId << " rows " << c.rows << " sel " << c.selected;
        }
    }
    panel.selected = 1;
    for (UINT nId = ID_XYPLOT_ADD; nId <= ID_XYPLOT_COMMENT; ++nId)
        xy_->SendMessage(WM_COMMAND, nId);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"add", "edit", "delete", "delete all", "comment"}));

    // Edited definitions load again and the panel refills; the current one
    // is found again by its ID, not kept as a pointer into the old list.
    xy_->GetXYplots().Load(file_);
    ASSERT_GT(xy_->GetXYplots().GetCount(), 0) << "the staged definitions of the bike";
    xy_->SetCurrentXYplot(xy_->GetXYplots().GetAt(0));
    const int nId = xy_->GetCurrentXYplot()->m_nID;
    panel.calls.clear();
    BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOTS_EDITED);
    EXPECT_EQ(panel.calls, std::vector<std::string>{"fill"});
    ASSERT_NE(xy_->GetCurrentXYplot(), nullptr);
    EXPECT_EQ(xy_->GetCurrentXYplot()->m_nID, nId);
    EXPECT_EQ(xy_->GetCurrentXYplot(), xy_->FindXYplot(nId));
    xy_->m_pPultBar = frame_->GetXYplotPultBar();
}

TEST_F(XYplotPageTest, TheFilterIsStoredAndTheSameIndexAgainSendsNothing)
{
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    g_pMPA_ParametersSet->SetParameterInt("Setup_XYplot_Filter", 9);
    xy_->ApplySetup();
    EXPECT_EQ(xy_->m_nFilterIndex, 2) << "a stored index outside 0 to 2 reads as 2";
    const int nHeard = Heard(UPD_SIGNALS_FILTER);
    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_FILTER_1);
    EXPECT_EQ(xy_->GetFilterValue(), 1);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_XYplot_Filter"), 1);
    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_FILTER_1);
    EXPECT_EQ(Heard(UPD_SIGNALS_FILTER), nHeard + 1);
    xy_->SendMessage(WM_COMMAND, ID_XYPLOT_FILTER_OFF);
    EXPECT_EQ(xy_->GetFilterValue(), 0);
}

// A highlighted stroke is drawn in its signal's colour over the rest of
// the trace in button face; erasing draws the whole trace again.
TEST_F(XYplotPageTest, AHighlightedStrokeShowsOverAGreyTrace)
{
    FillRamps();
    Choose(XYPLOT_TYPE_1X1);
    xy_->m_pPFLDocument = document_.get();
    CPeriodesHelper& periodes = xy_->m_pPFLDocument->GetAnalyseHelper().GetPeriodes();
    MapStrokes(periodes);
    periodes.AddPeriode(1, 1, 1000, 1100, 1200);
    const int nStroke = periodes.GetPeriodeCount(1, 1) - 1;
    testsupport::PngPixels whole = Screen("xyplot_before_highlight");
    const CXYplotGeometry g = xy_->GetGeometry();
    // A sample of the stroke, and one far from it whose point no stroke sample shares.
    CPoint inStroke;
    ASSERT_TRUE(xy_->SamplePoint(g, 0, 1150, inStroke));
    CPoint outside;
    int nOutside = -1;
    for (int i = 3000; i < SampleCount() && nOutside < 0; i += 37) {
        CPoint p;
        if (!xy_->SamplePoint(g, 0, i, p))
            continue;
        bool bShared = false;
        for (int s = 1000; s < 1200 && !bShared; ++s) {
            CPoint q;
            bShared = xy_->SamplePoint(g, 0, s, q) && std::abs(q.x - p.x) <= 2 && std::abs(q.y - p.y) <= 2;
        }
        if (!bShared) {
            outside = p;
            nOutside = i;
        }
    }
    ASSERT_GE(nOutside, 0);
    EXPECT_EQ(PixelAt(whole, *xy_, outside), kXColour);
    {
        CClientDC dc(xy_);
        xy_->DrawOverlay(&dc, 1, 1, nStroke, FALSE);
    }
    testsupport::PngPixels marked = testsupport::PngPixels(Shot("xyplot_highlight"));
    EXPECT_EQ(PixelAt(marked, *xy_, inStroke), kXColour);
    EXPECT_EQ(PixelAt(marked, *xy_, outside), ::GetSysColor(COLOR_BTNFACE));
    {
        CClientDC dc(xy_);
        xy_->DrawOverlay(&dc, 1, 1, -1, TRUE);
    }
    EXPECT_FALSE(xy_->m_bHighlightDrawn);
    testsupport::PngPixels erased = testsupport::PngPixels(Shot("xyplot_highlight_erased"));
    EXPECT_EQ(PixelAt(erased, *xy_, outside), kXColour);
}

// The 3-D kind: a row of 100 cells per stroke keeps the largest Y of the
// samples in each X column; the bars go.
TEST_F(XYplotPageTest, TheSurfaceHasARowPerStrokeAndTheBarsGo)
{
    SurfacePlotFactory previous = SetSurfacePlotFactory([] { return std::make_unique<CKeepingSurfacePlot>(); });
    // The page made its plot when it was created: a page made now gets one.
    struct CFreshPage : CPFL_View_XYplot_Recall {};
    CFreshPage fresh;
    SetSurfacePlotFactory(previous);
    auto* pSurface = dynamic_cast<CKeepingSurfacePlot*>(fresh.GetSurfacePlot());
    ASSERT_NE(pSurface, nullptr);
    fresh.m_pFileObject = file_;
    fresh.m_pPFLDocument = document_.get();
    // X a ramp of 0..199 raw over each 200 samples, Y the sample index.
    for (INT_PTR k = 0; k < containers_[0]->m_Samples.GetSize(); ++k) {
        containers_[0]->m_Samples[k] = static_cast<short>(k % 200);
        containers_[1]->m_Samples[k] = static_cast<short>(k % 2000);
    }
    signals_[0]->m_nGroup = 1;
    signals_[0]->m_nSubGroup = 1;
    CPeriodesHelper& periodes = document_->GetAnalyseHelper().GetPeriodes();
    MapStrokes(periodes);
    periodes.AddPeriode(1, 1, 0, 100, 200);
    periodes.AddPeriode(1, 1, 200, 300, 400);
    auto* pPlot = new CXYplot;
    pPlot->m_nType = XYPLOT_TYPE_3D;
    pPlot->m_XKeys.Add(signals_[0]->m_strCDType);
    pPlot->m_YKeys.Add(signals_[1]->m_strCDType);
    fresh.GetXYplots().Add(pPlot);
    fresh.SetCurrentXYplot(pPlot);
    fresh.PrepareSurfaceData();
    ASSERT_EQ(pSurface->rows, periodes.GetPeriodeCount(1, 1));
    EXPECT_EQ(pSurface->columns, CPFL_View_XYplot::SurfaceColumns);
    EXPECT_EQ(pSurface->captionX, "Strokes");
    ASSERT_GT(pSurface->xMax, pSurface->xMin);
    // Each cell holds the largest Y of its column, which the last sample of
    // the column gives (Y rises along the stroke).
    int nFilled = 0;
    for (int j = 0; j < 2; ++j)
        for (int c = 0; c < CPFL_View_XYplot::SurfaceColumns; ++c) {
            const double v = pSurface->values[static_cast<size_t>(j * CPFL_View_XYplot::SurfaceColumns + c)];
            if (std::isnan(v))
                continue;
            ++nFilled;
            EXPECT_GE(v, 0.0);
        }
    EXPECT_GT(nFilled, 2);
    fresh.GetXYplots().Clear();
    fresh.SetCurrentXYplot(nullptr);

    // On the frame's page, which has no plot installed: the background only,
    // and no axis bar.
    Choose(XYPLOT_TYPE_3D);
    for (CPFL_Bar* pBar :
         {frame_->GetXYplotAxisXBar(), frame_->GetXYplotAxisYLeftBar(), frame_->GetXYplotAxisYRightBar()})
        EXPECT_FALSE(pBar->IsShownForPage(64));
    testsupport::PngPixels png = Screen("xyplot_3d_background");
    const RECT all = {0, 0, xy_->m_rcPlot.Width(), xy_->m_rcPlot.Height()};
    EXPECT_EQ(CountColour(png, all, RGB(255, 255, 255)), all.right * all.bottom);
}

TEST_F(XYplotPageTest, TheAxisBarsFollowTheLayout)
{
    auto* pAxisX = dynamic_cast<CPFL_Bar_XYplot_AxisX*>(frame_->GetXYplotAxisXBar());
    auto* pLeft = dynamic_cast<CPFL_Bar_XYplot_AxisY*>(frame_->GetXYplotAxisYLeftBar());
    auto* pRight = dynamic_cast<CPFL_Bar_XYplot_AxisY*>(frame_->GetXYplotAxisYRightBar());
    ASSERT_NE(pAxisX, nullptr);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    FillRamps();
    struct Case {
        int type;
        size_t xScales, leftRows;
        bool right;
    };
    const Case cases[] = {
        {XYPLOT_TYPE_2X1, 2, 1, false},
        {XYPLOT_TYPE_1X2, 1, 2, false},
        {XYPLOT_TYPE_2X2, 2, 1, true},
        {XYPLOT_TYPE_1X1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Choose(c.type);
        const CXYplotGeometry g = xy_->GetGeometry();
        size_t nScales = 0;
        for (int j = 0; j < 2; ++j)
            if (!pAxisX->TickPositions(j).empty())
                ++nScales;
        EXPECT_EQ(nScales, c.xScales);
        EXPECT_EQ(static_cast<size_t>(pLeft->GetRowCount()), c.leftRows);
        EXPECT_EQ(pRight->IsShownForPage(64) != FALSE, c.right);
        EXPECT_TRUE(pAxisX->IsShownForPage(64));
        EXPECT_TRUE(pLeft->IsShownForPage(64));
        EXPECT_FALSE(pLeft->IsShownForPage(1));
        // The ticks lie on the page's grid lines, beside the left bar.
        const std::vector<int> ticks = pAxisX->TickPositions(static_cast<int>(c.xScales) - 1);
        ASSERT_EQ(ticks.size(), 11u);
        EXPECT_EQ(ticks[0], pAxisX->m_nLeftOffset + 10 + 1 + g.ColumnOffset(static_cast<int>(c.xScales) - 1));
        EXPECT_EQ(ticks[10] - ticks[0], g.nPlotWidth);
        Screen(("xyplot_bars_" + std::to_string(c.type)).c_str());
    }
    // The second row of 1x2 is one row step higher; its scale is the
    // second Y component's.
    Choose(XYPLOT_TYPE_1X2);
    const CXYplotGeometry g = xy_->GetGeometry();
    EXPECT_EQ(pLeft->TickPositions(0, 500)[0] - pLeft->TickPositions(1, 500)[0], g.nRowStep);
    EXPECT_EQ(pLeft->ComponentOfRow(1), 1);

    // 0 to 1000 in 10 divisions, in the general form and in "%.1f".
    CXYplot* pPlot = Choose(XYPLOT_TYPE_2X2);
    xy_->m_nScaleMode = XYPLOT_SCALE_PLOT;
    pPlot->m_dXMin[0] = 0.0;
    pPlot->m_dXMax[0] = 1000.0;
    pPlot->m_dYMin[1] = 0.0;
    pPlot->m_dYMax[1] = 1000.0;
    const std::vector<CString> xs = pAxisX->Labels(0);
    const std::vector<CString> ys = pRight->Labels(0);
    ASSERT_EQ(xs.size(), 11u);
    ASSERT_EQ(ys.size(), 11u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(xs[static_cast<size_t>(k)], CString(std::to_string(100 * k).c_str()));
        CString expected;
        expected.Format("%d.0", 100 * k);
        EXPECT_EQ(ys[static_cast<size_t>(k)], expected);
    }
    // A component the file does not have: its scale is skipped.
    xy_->m_nScaleMode = XYPLOT_SCALE_SIGNALS;
    pPlot->m_XKeys.SetAt(1, "CD_NOT_IN_FILE");
    EXPECT_TRUE(pAxisX->Labels(1).empty());
    EXPECT_FALSE(pAxisX->Labels(0).empty());
}

} // namespace
