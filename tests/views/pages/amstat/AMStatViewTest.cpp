// The statistics page and its four bars in a real recall frame over a
// rider's file made from the staged template: one of the file's own
// analysis modules given strokes of known values and a zone list, then the
// page and the bars drawn on the headless display and read back from
// their screenshots.

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/axes/CPFL_Bar_AMStat_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMStat_AxisYLeft.h"
#include "views/bars/axes/CPFL_Bar_AMStat_AxisYRight.h"
#include "views/bars/ranges/CPFL_Bar_AMStat_Ranges.h"
#include "views/pages/amstat/CPFL_View_AMStat_Recall.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace recallbars;

// A stroke value that lies in no zone and yet, as the 400 strokes test expects, still counts in
// the total.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Any two of these differ by 12 or more in some channel, so Near can't take one zone's colour for
// another's.
constexpr COLORREF kZoneColours[] = {RGB(0, 160, 0), RGB(230, 200, 0), RGB(200, 0, 0), RGB(0, 0, 200),
                                     RGB(150, 0, 150)};

// Records what an update handler does to a command. The -1 start value means that no handler
// answered; as it isn't FALSE, an EXPECT_FALSE on it passes only after a real Enable(FALSE).
class CUpdateProbe : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    BOOL enabled = -1;
    int checked = -1;
};

// One zone to build. The bounds are fractions of the list's value range, not stroke values: 1/3 in
// a list over 0 to 300 stands for 100.
struct ZoneSpec {
    double dFrom;
    double dTill;
    const char* name;
};

// The tests put strokes and zones into module_ with Give, show them with Choose, then compare the
// page's computed columns and texts, and the pixels of a screenshot, with numbers worked out by
// hand. Give has to come before Choose, as it neither broadcasts nor redraws.
class AMStatViewTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the frame is used.
        if (HasFatalFailure())
            return;
        // The program's own statistics page and bars; the rest as the
        // fixture has them.
        SetPFLClassResolver([](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            // The exact names must be tested before the CPFL_View_ prefix below, which would
            // otherwise catch these two pages as well.
            if (name == "CPFL_View_Signals_Recall")
                return RUNTIME_CLASS(CBarsTestSignalsPage);
            if (name == "CPFL_View_Report_Recall")
                return RUNTIME_CLASS(CBarsTestReportPage);
            if (name == "CPFL_Bar_Sessions_Recall")
                return RUNTIME_CLASS(CRecordingSessionsBar);
            // rfind with position 0 matches only at the start of the name. The statistics page is
            // excepted, or the cast of GetAMStatView() below would fail.
            if (name.rfind("CPFL_View_", 0) == 0 && name != "CPFL_View_AMStat_Recall")
                return RUNTIME_CLASS(CBarsTestPage);
            return nullptr;
        });
        // Three settings cover the four bars, because the left and right Y axes share
        // Setup_AMStat_AxisYBar.
        for (LPCTSTR key : {"Setup_AMStat_AxisXBar", "Setup_AMStat_AxisYBar", "Setup_AMStat_RangesBar"})
            g_pMPA_ParametersSet->SetParameterBool(key, TRUE);
        ASSERT_NE(OpenFrame(), nullptr);
        stat_ = dynamic_cast<CPFL_View_AMStat_Recall*>(frame_->GetAMStatView());
        ASSERT_NE(stat_, nullptr) << "the recall frame makes the page by its class name";
        module_ = PowerModule();
        ASSERT_NE(module_, nullptr);
        // The X axis test formats its expected labels through the statistics parameter, so a
        // module without a CMOAM is of no use here.
        ASSERT_NE(dynamic_cast<CMOAM*>(module_->GetParameter()), nullptr);
        // 4 is the statistics page's number, the same one the bars are asked about with
        // IsShownForPage.
        frame_->SwitchView(4, TRUE, FALSE);
        stat_->OnInitialUpdate();
        // The frame holds the file without a document here.
        stat_->m_pFileObject = file_;
        Pump();
    }

    // The power module of the file's own modules.
    CMOPFL_AnalyseModule* PowerModule() const
    {
        // Goes through every module list in the file, handing the last one found back to
        // NextDescendant to get the next, and returns the first module whose type starts with
        // AN_POWPERSTR and which has a parameter.
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        for (CMorvexObj* pList = file_->NextDescendant(&listId, -1, nullptr); pList != nullptr;
             pList = file_->NextDescendant(&listId, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i)
                if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                    if (pModule->m_strModuleType.Find("AN_POWPERSTR") == 0 && pModule->GetParameter() != nullptr)
                        return pModule;
        // SetUp asserts on this null, so the test bodies can use module_ unchecked.
        return nullptr;
    }

    // The module's strokes and its zone list over [dMin, dMax].
    void Give(const std::vector<double>& values, double dMin, double dMax, const std::vector<ZoneSpec>& zones)
    {
        // Replaces the earlier strokes instead of adding to them, since several tests call Give
        // more than once on the same module.
        module_->m_values.RemoveAll();
        for (double v : values)
            module_->m_values.Add(v);
        auto* pZones = new CMOMVX_Zones;
        pZones->LoadFromRecord(module_->m_strModuleType, module_->m_strModuleName, module_->m_strUnit);
        pZones->SetRangeX(dMin, dMax);
        for (size_t i = 0; i < zones.size(); ++i) {
            // The zones go to the list and the list to the module; neither is deleted here.
            auto* pZone = new CMOMVX_Zone;
            pZone->SetName(zones[i].name);
            pZone->SetBounds(zones[i].dFrom, zones[i].dTill);
            // Lists of more than five zones start again at the first colour, so zone 5 looks like
            // zone 0.
            pZone->SetColor(kZoneColours[i % 5]);
            // The zones keep the order of the argument, which lets the tests compare column i with
            // zone i and colour i.
            pZones->InsertChild(pZone, -1, FALSE);
        }
        module_->SetZones(pZones);
    }
    // As the statistics panel chooses a module.
    void Choose(CMOPFL_AnalyseModule* pModule)
    {
        // A null module is allowed and empties the page. The module is set before the broadcast,
        // so whoever answers the update already finds the new choice.
        stat_->SetCurrentModule(pModule);
        BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED, 1);
        // Pending messages are handled before the redraw, so bars shown or hidden by the broadcast
        // have settled; the redraws then bring the windows up to date for a screenshot.
        Pump();
        stat_->RedrawWindow();
        for (PFLBarRow row : {PFLBarRow::AMStatAxisX, PFLBarRow::AMStatAxisYLeft, PFLBarRow::AMStatAxisYRight,
                              PFLBarRow::AMStatRanges})
            if (CPFL_Bar* pBar = frame_->GetBar(row))
                pBar->RedrawWindow();
        Pump();
    }
    // Writes out runs of value and count in order: {{50, 2}, {150, 1}} becomes 50, 50, 150.
    static std::vector<double> Repeat(std::vector<std::pair<double, int>> runs)
    {
        std::vector<double> values;
        for (const auto& [v, n] : runs)
            values.insert(values.end(), static_cast<size_t>(n), v);
        return values;
    }
    BOOL Updated(UINT nId)
    {
        CUpdateProbe probe;
        probe.m_nID = nId;
        // Sends the page the same query that a menu or toolbar item makes before it is drawn, so
        // the answer comes from the page's command routing and not from a direct call.
        stat_->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    }
    CRect ScreenRect(CWnd* pWnd) const
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return rect;
    }
    // Takes the rectangle by value, so the caller's client coordinates stay as they were. The
    // screenshots are read in screen coordinates.
    CRect PageToScreen(CRect rect) const
    {
        stat_->ClientToScreen(&rect);
        return rect;
    }
    // Each channel may be off by at most 11: RGB(11, 160, 0) still passes for RGB(0, 160, 0),
    // RGB(12, 160, 0) doesn't.
    static bool Near(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) < 12 && std::abs(GetGValue(a) - GetGValue(b)) < 12 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 12;
    }
    // Picks out text pixels. All three channels must be under 90, so none of the zone colours
    // counts as dark; each has a channel of 150 or more.
    static bool Dark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }
    static bool White(COLORREF c) { return c == RGB(255, 255, 255); }
    std::vector<CPFL_Bar*> StatBars() const
    {
        return {frame_->GetAMStatAxisXBar(), frame_->GetAMStatAxisYLeftBar(), frame_->GetAMStatAxisYRightBar(),
                frame_->GetAMStatRangesBar()};
    }

    // Both pointers are borrowed, the page from the frame and the module from the file, and are
    // set once in SetUp.
    CPFL_View_AMStat_Recall* stat_ = nullptr;
    CMOPFL_AnalyseModule* module_ = nullptr;
};

// Over 0 to 300 the bounds fall at 100 and 200, so strokes of 50, 150 and 250 lie mid-zone and no
// result hangs on which side a bound belongs to.
const std::vector<ZoneSpec> kThirds = {{0.0, 1.0 / 3, "Easy"}, {1.0 / 3, 2.0 / 3, "Steady"}, {2.0 / 3, 1.0, "Hard"}};

TEST_F(AMStatViewTest, WithoutAModuleThePageIsWhiteAndPrintsNothing)
{
    Choose(nullptr);
    EXPECT_EQ(stat_->GetCurrentModule(), nullptr);
    EXPECT_FALSE(Updated(ID_FILE_PRINT));
    EXPECT_FALSE(Updated(ID_FILE_PRINT_PREVIEW));
    testsupport::PngPixels png(Shot("amstat_none.png"));
    ASSERT_TRUE(png.Ok());
    CRect client;
    stat_->GetClientRect(&client);
    const CRect page = PageToScreen(client);
    // Compares with exact white, so even a single grey pixel of a title or frame line would fail.
    EXPECT_EQ(png.Count(page, [](COLORREF c) { return !White(c); }), 0);
    for (CPFL_Bar* pBar : StatBars()) {
        ASSERT_NE(pBar, nullptr);
        EXPECT_FALSE(pBar->IsWindowVisible());
    }

    // The same page with a module and a single stroke: the commands come on, which ties their
    // disabled state above to the missing module.
    Give({100.0}, 0.0, 300.0, kThirds);
    Choose(module_);
    EXPECT_EQ(stat_->GetCurrentModule(), module_);
    EXPECT_TRUE(Updated(ID_FILE_PRINT));
    EXPECT_TRUE(Updated(ID_FILE_PRINT_PREVIEW));
}

TEST_F(AMStatViewTest, FourHundredStrokesSpreadOverThreeZonesWithTheNotFiniteOnesInTheTotal)
{
    std::vector<double> values = Repeat({{50.0, 100}, {150.0, 197}, {250.0, 100}});
    // Put in among the strokes of 50, not at an end. 397 finite strokes and these 3 make 400.
    values.insert(values.begin() + 7, {kNaN, std::numeric_limits<double>::infinity(), kNaN});
    ASSERT_EQ(values.size(), 400u);
    Give(values, 0.0, 300.0, kThirds);
    Choose(module_);

    ASSERT_NE(stat_->GetUsableZones(), nullptr);
    EXPECT_DOUBLE_EQ(stat_->GetUsableZones()->GetMaxY(), 50.0);
    const std::vector<AMStatColumn> columns = stat_->CollectColumns();
    ASSERT_EQ(columns.size(), 3u);
    // Percentages of all 400 strokes: 100 / 400 is 25 and 197 / 400 is 49.25. They add up to
    // 99.25, the rest being the three strokes that aren't finite.
    const double shares[] = {25.0, 49.25, 25.0};
    CRect client;
    stat_->GetClientRect(&client);
    // The plot loses 43 pixels at the top and 18 at the bottom and is cut to a multiple of 10, so
    // each tenth of the scale is a whole number of pixels. A client height of 500 leaves 439, so
    // 430.
    const int nPlot = 10 * ((client.Height() - 43 - 18) / 10);
    const int w = (client.Width() - 20) / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(columns[i].dShare, shares[i]) << i;
        // The height is cut to whole pixels, then one is added. With a plot of 430 and a scale to
        // 50, a share of 25 gives 216, and 49.25 gives 423.55, so 424.
        EXPECT_EQ(columns[i].nHeight, static_cast<int>(shares[i] * nPlot / 50.0) + 1) << i;
        // A column keeps a small gap to its neighbours. With w = 200 the first bar runs from 12 to
        // 209 and the second from 212 to 409.
        EXPECT_EQ(columns[i].rcBar.left, 10 + i * w + 2);
        EXPECT_EQ(columns[i].rcBar.right, 10 + i * w + w - 1);
        EXPECT_EQ(columns[i].rcBar.bottom, client.bottom - 18);
    }
    // The searched text has 33 characters, so finding it 33 before the end means the line ends
    // with it, whatever comes first.
    EXPECT_EQ(stat_->FormatStrokeCount().Find(" nr.: 400 (Not valid periodes: 3)"), stat_->FormatStrokeCount().GetLength() - 33)
        << stat_->FormatStrokeCount().GetString();
    EXPECT_EQ(stat_->FormatTitle(), module_->m_strModuleName + " [" + module_->m_strUnit + "]");

    // Each column in its zone's colour, its count and share written over it.
    testsupport::PngPixels png(Shot("amstat_three_zones.png"));
    ASSERT_TRUE(png.Ok());
    for (int i = 0; i < 3; ++i) {
        const CRect bar = PageToScreen(columns[i].rcBar);
        // More than half is enough, as the rest of the bar may hold other drawing.
        EXPECT_GT(png.Count(bar, [i](COLORREF c) { return Near(c, kZoneColours[i]); }), bar.Width() * bar.Height() / 2)
            << i;
        const CRect above(bar.left, bar.top - 14, bar.right, bar.top);
        EXPECT_GT(png.Count(above, Dark), 5) << "the count over column " << i;
    }
    // The header's title at the top left.
    EXPECT_GT(png.Count(PageToScreen(CRect(3, 3, 120, 16)), Dark), 20);
}

TEST_F(AMStatViewTest, NarrowColumnsAndTinySharesFollowTheirRules)
{
    // The bars around the page first, so its width is the one it keeps.
    Give({50.0}, 0.0, 300.0, kThirds);
    Choose(module_);
    CRect client;
    // As many zones as fit at 3 pixels each: a client width of 620 gives 200.
    stat_->GetClientRect(&client);
    // Columns of 3 pixels: the counts stay, no column is drawn.
    const int n = (client.Width() - 20) / 3;
    std::vector<ZoneSpec> narrow;
    for (int i = 0; i < n; ++i)
        narrow.push_back({static_cast<double>(i) / n, static_cast<double>(i + 1) / n, ""});
    Give(Repeat({{5.0, 40}, {50.0, 60}}), 0.0, 100.0, narrow);
    Choose(module_);
    ASSERT_NE(stat_->GetUsableZones(), nullptr);
    // Makes sure that the pixels left over by the division haven't widened the columns to 4.
    ASSERT_EQ((client.Width() - 20) / n, 3);
    for (const AMStatColumn& column : stat_->CollectColumns())
        EXPECT_EQ(column.nHeight, 0) << column.nZone;
    testsupport::PngPixels png(Shot("amstat_narrow.png"));
    ASSERT_TRUE(png.Ok());
    const CRect plot = PageToScreen(CRect(0, 43, client.right, client.bottom - 18));
    EXPECT_EQ(png.Count(plot, [](COLORREF c) { return Near(c, kZoneColours[0]) || Near(c, kZoneColours[1]); }), 0);

    // 44 of 10 000 strokes are the largest share: the scale ends at 0.5 %.
    Give(Repeat({{50.0, 44}, {kNaN, 9956}}), 0.0, 300.0, kThirds);
    Choose(module_);
    ASSERT_NE(stat_->GetUsableZones(), nullptr);
    EXPECT_DOUBLE_EQ(stat_->GetUsableZones()->GetMaxY(), 0.5);
    const int nPlot = 10 * ((client.Height() - 43 - 18) / 10);
    const std::vector<AMStatColumn> columns = stat_->CollectColumns();
    ASSERT_EQ(columns.size(), 3u);
    // The share is 44 / 10000, or 0.44 %. With a plot of 430 this is 378.4, cut to 378, plus one:
    // 379.
    EXPECT_EQ(columns[0].nHeight, static_cast<int>(0.44 * nPlot / 0.5) + 1);
    // The extra pixel is added only where there are strokes; an empty zone stays at 0.
    EXPECT_EQ(columns[1].nHeight, 0);
    Shot("amstat_tiny_share.png");
}

TEST_F(AMStatViewTest, WithoutUsableZonesThePageSaysSoAndTheBarsHide)
{
    // First shown with zones, so the hiding is seen.
    Give(Repeat({{50.0, 10}, {150.0, 10}}), 0.0, 300.0, kThirds);
    Choose(module_);
    for (CPFL_Bar* pBar : StatBars())
        EXPECT_TRUE(pBar->IsWindowVisible());

    // bList tells a module with no list at all from one whose list is there but can't be used.
    struct Case {
        const char* name;
        double dMin;
        double dMax;
        std::vector<ZoneSpec> zones;
        bool bList;
    };
    const std::vector<Case> cases = {
        {"no zone list", 0, 300, {}, false},
        {"a list without zones", 0, 300, {}, true},
        {"an empty value range", 200, 200, kThirds, true},
    };
    for (const Case& c : cases) {
        Give(Repeat({{50.0, 10}, {150.0, 10}}), c.dMin, c.dMax, c.zones);
        // Give always sets a list, so this case has to take it away again afterwards.
        if (!c.bList)
            module_->SetZones(nullptr);
        if (c.bList && c.zones.empty())
            module_->GetZones()->SetRangeY(0.0, 50.0);   // ranges, but no zone to divide among
        Choose(module_);
        // The three causes end in the same null, and the empty columns, empty texts and hidden
        // bars below go with it.
        EXPECT_EQ(stat_->GetUsableZones(), nullptr) << c.name;
        CRect client;
        stat_->GetClientRect(&client);
        EXPECT_TRUE(stat_->CollectColumns().empty()) << c.name;
        EXPECT_EQ(stat_->FormatStrokeCount(), "") << c.name;
        EXPECT_EQ(stat_->FormatAverage(), "") << c.name;
        for (CPFL_Bar* pBar : StatBars()) {
            // The first check asks the bar's own rule for the page, the second whether the window
            // really followed it.
            EXPECT_FALSE(pBar->IsShownForPage(4)) << c.name;
            EXPECT_FALSE(pBar->IsWindowVisible()) << c.name;
        }
        // The index comes from the element's address, which works only because c is a reference
        // into cases; a copy would give a meaningless distance.
        testsupport::PngPixels png(Shot((std::string("amstat_no_zones_") + std::to_string(&c - cases.data()) + ".png").c_str()));
        ASSERT_TRUE(png.Ok());
        const CRect middle = PageToScreen(CRect(client.right / 2 - 60, client.bottom / 2, client.right / 2 + 60,
                                                client.bottom / 2 + 14));
        EXPECT_GT(png.Count(middle, Dark), 30) << "\"No zones defined!\" with " << c.name;
        // The title stays; the right-hand count does not.
        EXPECT_GT(png.Count(PageToScreen(CRect(3, 3, 120, 16)), Dark), 20) << c.name;
        EXPECT_EQ(png.Count(PageToScreen(CRect(client.right - 150, 3, client.right - 3, 16)), Dark), 0) << c.name;
    }
}

TEST_F(AMStatViewTest, TheXAxisWritesTheZoneBoundsAndTheStripTheNamesThatFit)
{
    std::vector<ZoneSpec> fifths;
    // The second name is too long for a fifth of the page, while the others fit easily.
    const char* names[] = {"Z1", "Recovery and endurance and more", "Z3", "Z4", "Z5"};
    for (int i = 0; i < 5; ++i)
        fifths.push_back({i / 5.0, (i + 1) / 5.0, names[i]});
    Give(Repeat({{50.0, 10}, {150.0, 20}, {250.0, 30}, {350.0, 20}, {450.0, 20}}), 0.0, 500.0, fifths);
    Choose(module_);

    auto* pAxisX = dynamic_cast<CPFL_Bar_AMStat_AxisX*>(frame_->GetAMStatAxisXBar());
    auto* pRanges = dynamic_cast<CPFL_Bar_AMStat_Ranges*>(frame_->GetAMStatRangesBar());
    auto* pLeft = dynamic_cast<CPFL_Bar_AMStat_AxisY*>(frame_->GetAMStatAxisYLeftBar());
    ASSERT_NE(pAxisX, nullptr);
    ASSERT_NE(pRanges, nullptr);
    ASSERT_NE(pLeft, nullptr);
    for (CPFL_Bar* pBar : StatBars())
        EXPECT_TRUE(pBar->IsWindowVisible());
    // The X axis bar starts further left than the page, by the width of the left scale, and has to
    // shift its labels by that much to stay under the columns.
    EXPECT_EQ(pAxisX->m_nLeftOffset, CPFL_Bar::ShownBarWidth(pLeft));
    EXPECT_GT(pAxisX->m_nLeftOffset, 0);

    CRect client;
    stat_->GetClientRect(&client);
    const int s = (client.Width() - 20) / 5;
    const std::vector<AMStatBarLabel> labels = pAxisX->CollectLabels(0, 15);
    // Five zones have six bounds, as both ends are labelled.
    ASSERT_EQ(labels.size(), 6u);
    CMOAM* pParameter = stat_->GetStatParameter();
    for (int k = 0; k <= 5; ++k) {
        CString expected;
        pParameter->FormatValue(expected, 100.0 * k);
        EXPECT_EQ(labels[k].text, expected) << k;
        // The expected text comes from the same formatter, so the leading digit is checked on its
        // own: 0, 100, 200 and so on must start with k.
        EXPECT_EQ(labels[k].text.Left(1), CString(std::to_string(k).c_str())) << labels[k].text.GetString();
        // With a client width of 620 the step is 120, so an offset of 50 puts the labels at 61,
        // 181, 301 and onwards.
        EXPECT_EQ(labels[k].x, 10 + pAxisX->m_nLeftOffset + 1 + k * s);
    }

    CClientDC dc(pRanges);
    // Whether a name fits depends on the font selected in the device context, so it is chosen
    // before CollectNames and the old one put back after.
    CFont* pOld = dc.SelectObject(&SharedFonts[0]);
    const std::vector<AMStatBarLabel> written = pRanges->CollectNames(&dc, 0, 10);
    dc.SelectObject(pOld);
    std::vector<std::string> texts;
    for (const AMStatBarLabel& label : written)
        texts.push_back(label.text.GetString());
    // The name that doesn't fit is left out whole, not shortened, and the later ones still appear.
    EXPECT_EQ(texts, (std::vector<std::string>{"Z1", "Z3", "Z4", "Z5"}));

    // The strip colours every zone, the unnamed one too.
    testsupport::PngPixels png(Shot("amstat_fifths.png"));
    ASSERT_TRUE(png.Ok());
    const CRect strip = ScreenRect(pRanges);
    const std::vector<int> xs = pRanges->ZoneBoundaries(0);
    ASSERT_EQ(xs.size(), 6u);
    for (int k = 0; k < 5; ++k) {
        const CRect colour(strip.left + xs[k] + 2, strip.top, strip.left + xs[k] + s - 1, strip.bottom);
        // The rectangle is s - 3 pixels wide, so more than s matching pixels means that the colour
        // fills more than a single row.
        EXPECT_GT(png.Count(colour, [k](COLORREF c) { return Near(c, kZoneColours[k]); }), s) << k;
    }
    // The X axis's labels are written under the ticks.
    const CRect axis = ScreenRect(pAxisX);
    EXPECT_GT(png.Count(axis, Dark), 40);
}

TEST_F(AMStatViewTest, TheYAxesScaleTheLargestShareInTenthsAndToggleTogether)
{
    // 40 of 100 strokes in the middle zone: 0 ... 40 %.
    Give(Repeat({{50.0, 30}, {150.0, 40}, {250.0, 30}}), 0.0, 300.0, kThirds);
    Choose(module_);
    auto* pLeft = dynamic_cast<CPFL_Bar_AMStat_AxisY*>(frame_->GetAMStatAxisYLeftBar());
    auto* pRight = dynamic_cast<CPFL_Bar_AMStat_AxisY*>(frame_->GetAMStatAxisYRightBar());
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_TRUE(pLeft->IsLeft());
    ASSERT_FALSE(pRight->IsLeft());
    EXPECT_DOUBLE_EQ(stat_->GetUsableZones()->GetMaxY(), 40.0);
    const std::vector<AMStatBarLabel> labels = pLeft->CollectLabels(0, 0, 30, 300);
    // Eleven tick labels, 0.0 to 40.0 in steps of 4.0, and the unit as the twelfth.
    ASSERT_EQ(labels.size(), 12u);
    for (int k = 0; k <= 10; ++k) {
        CString expected;
        expected.Format("%.1f", 4.0 * k);
        EXPECT_EQ(labels[k].text, expected) << k;
        EXPECT_EQ(labels[k].x, 20);
    }
    EXPECT_EQ(labels[11].text, "[%]");
    EXPECT_EQ(pRight->CollectLabels(0, 0, 30, 300)[0].x, 10);
    Shot("amstat_forty.png");

    // "Show or hide the Y axes": both bars, one settings row.
    struct Row {
        LPCTSTR key;
        BOOL value;
    };
    // Settings the command must leave alone, among them Y axis bars of other pages with much the
    // same names. The mix of TRUE and FALSE would show a change in either direction.
    const Row rows[] = {{"Setup_AMStat_AxisXBar", TRUE},        {"Setup_AMStat_RangesBar", FALSE},
                        {"Setup_AMStat_PultBar", TRUE},         {"Setup_Signals_AxisYLeftBar", FALSE},
                        {"Setup_Signals_AxisYRightBar", TRUE},  {"Setup_AMGraph_AxisYLeftBar", FALSE}};
    for (const Row& row : rows)
        g_pMPA_ParametersSet->SetParameterBool(row.key, row.value);
    // The command toggles, so the checks after it only mean something if both bars start out
    // shown.
    ASSERT_TRUE(pLeft->m_shown);
    ASSERT_TRUE(pRight->m_shown);
    stat_->SendMessage(WM_COMMAND, 2812, 0);
    Pump();
    EXPECT_FALSE(pLeft->m_shown);
    EXPECT_FALSE(pRight->m_shown);
    EXPECT_FALSE(pLeft->IsWindowVisible());
    EXPECT_FALSE(pRight->IsWindowVisible());
    // The new state is stored in the settings as well as applied to the windows.
    EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("Setup_AMStat_AxisYBar"));
    for (const Row& row : rows)
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameterBool(row.key), row.value) << row.key;
    Shot("amstat_y_hidden.png");
    // The same command a second time brings both bars and the stored setting back.
    stat_->SendMessage(WM_COMMAND, 2812, 0);
    Pump();
    EXPECT_TRUE(pLeft->m_shown);
    EXPECT_TRUE(pRight->m_shown);
    EXPECT_TRUE(pLeft->IsWindowVisible());
    EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("Setup_AMStat_AxisYBar"));
}

TEST_F(AMStatViewTest, TheChosenModuleCountsOnlyWhileItIsOneOfTheFilesModules)
{
    Give(Repeat({{50.0, 30}, {150.0, 40}, {250.0, 30}}), 0.0, 300.0, kThirds);
    Choose(module_);
    EXPECT_EQ(stat_->GetCurrentModule(), module_);
    // A module that is no longer among the file's modules is not shown.
    CMOPFL_AnalyseModule stranger;
    stranger.m_strModuleType = "AN_NOT_IN_THE_FILE";
    stat_->SetCurrentModule(&stranger);
    // The page was handed a valid pointer and still answers null, so the choice is checked against
    // the file's modules.
    EXPECT_EQ(stat_->GetCurrentModule(), nullptr);
    // Choosing the file's module again restores the answer, and the page no longer refers to the
    // local one when that goes out of scope.
    stat_->SetCurrentModule(module_);
    EXPECT_EQ(stat_->GetCurrentModule(), module_);

}

} // namespace
