// The grid's providers for one person: the stroke table in both modes and
// the themes that fill nothing, made by the grid itself in the dashboard
// host and fed by the analysis modules of a real personal file.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMCTheme_Grid.h"
#include "controls/dashgrid/CMCTheme_Grid_PER_AM_Revolutions.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/CMOID.h"
#include "model/OutputFormats.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOSM.h"
#include "tests/controls/themes/RiderHostTest.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/ZoneLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Opens a rider's file, takes three of its analysis modules and puts scripted parameters behind
// them, so a test decides the value of each stroke. AddGrid then binds a grid to the modules, and
// Stroke and Strokes feed them.
class GridProvidersTest : public RiderHostTest {
protected:
    static constexpr RECT kRect{10, 10, 410, 250};

    void SetUp() override
    {
        RiderHostTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before the host and file are used.
        if (HasFatalFailure())
            return;
        person_ = OpenRider("grid.pdb", "Novak", "Anna");
        ASSERT_NE(person_, nullptr);
        // The id covers a range of types, given as the first type and the distance to the last, so
        // the search finds analysis modules of different kinds.
        const CMOID moduleId(AnalyseModuleFirstTypeId, AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId);
        for (CMorvexObj* p = person_->NextDescendant(&moduleId, -1, nullptr); p != nullptr && modules_.size() < 3;
             p = person_->NextDescendant(&moduleId, -1, p)) {
            auto* pModule = dynamic_cast<CMOAnalyseModule*>(p);
            ASSERT_NE(pModule, nullptr);
            // Values the template brought along are removed, because the tests count rows from
            // zero strokes.
            pModule->GetValues().RemoveAll();
            // The module gets the parameter. The fixture keeps the bare pointer just to set the
            // next value, and does not delete it.
            auto* pParameter = new testsupport::CScriptedParameter(FALSE, FALSE, TRUE);
            pModule->SetParameter(pParameter);
            parameters_.push_back(pParameter);
            modules_.push_back(pModule);
        }
        // Strokes and the tests index modules 0 to 2 without further checks, so set-up stops here
        // if there are fewer.
        ASSERT_EQ(modules_.size(), 3u) << "the template's rider has modules";
        settings_.m_nThemeId = 1;
    }
    // A grid on the theme, bound to the modules as the dashboard binds them.
    CMorvexGrid* AddGrid(int nTheme, const std::vector<CMOModule*>& modules,
                         const std::vector<CMOModule*>& statistics = {})
    {
        auto* pGrid = dynamic_cast<CMorvexGrid*>(Add(CMorvexGrid::kTypeId, kRect));
        EXPECT_NE(pGrid, nullptr);
        if (pGrid == nullptr)
            return nullptr;
        // The id is set before attaching, as the grid picks its provider by it. The grid works on
        // this same settings object, so tests can change the mode later through settings_.
        settings_.m_nThemeId = nTheme;
        pGrid->AttachConfiguration(nullptr, &settings_, &item_, "", "Strokes", FALSE);
        for (CMOModule* pModule : modules)
            pGrid->BoundObjects().push_back(pModule);
        // Statistics modules go into both lists: behind the analysis modules among the bound
        // objects, and alone in the secondary list.
        for (CMOModule* pModule : statistics) {
            pGrid->BoundObjects().push_back(pModule);
            pGrid->BoundSecondary().push_back(pModule);
        }
        // Attaching came before the binding, so the content is built here, once the modules are
        // known.
        pGrid->UpdateData(TRUE);
        return pGrid;
    }
    // The value must be set before the append, which takes the parameter's current value.
    // Stroke(1, 111.0) adds 111 to the second module alone.
    void Stroke(size_t nModule, double dValue)
    {
        parameters_[nModule]->m_dCurrent = dValue;
        modules_[nModule]->AppendStrokeValue();
    }
    // n strokes on every module, values 10 * module + stroke.
    void Strokes(int nFrom, int nTo)
    {
        // The end is exclusive: Strokes(3, 5) adds strokes 3 and 4, which are 13 and 14 on module
        // 1. The stroke number is thus readable from the value.
        for (int s = nFrom; s < nTo; ++s)
            for (size_t k = 0; k < modules_.size(); ++k)
                Stroke(k, 10.0 * static_cast<double>(k) + s);
    }
    // The cell must exist, so tests assert the row and column counts before they read texts.
    static CString Text(CMorvexGrid& grid, int r, int c) { return grid.GetMatrix().GetCell(r, c)->m_strText; }
    static CString RowHeader(CMorvexGrid& grid, int r) { return grid.GetMatrix().GetRowHeader(r)->m_strText; }
    static CGridCell* Header(CMorvexGrid& grid, int c) { return grid.GetMatrix().GetColumnHeader(c); }

    CMOPFL_Person* person_ = nullptr;
    std::vector<CMOAnalyseModule*> modules_;
    std::vector<testsupport::CScriptedParameter*> parameters_;
    CMCS_Grid settings_;
    CMOMVX_DashboardItem item_;
};

TEST_F(GridProvidersTest, ThemesWithoutContentLeaveTheGridEmpty)
{
    Strokes(0, 4);
    for (const int nTheme : {0, 11, 12, 14, 200}) {
        SCOPED_TRACE(nTheme);
        // The previous theme's grid is removed, so one grid at a time is in the host.
        host_->RemoveAll();
        CMorvexGrid* pGrid = AddGrid(nTheme, {modules_[0], modules_[1]});
        ASSERT_NE(pGrid, nullptr);
        // The grid has a provider, so its emptiness below is the provider's doing and not the lack
        // of one.
        ASSERT_NE(dynamic_cast<CMCTheme_Grid*>(pGrid->GetProvider()), nullptr);
        EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 0);
        EXPECT_EQ(pGrid->GetMatrix().GetColumnCount(), 0);
        // A refresh takes another path than the first build and must add nothing either, although
        // the modules hold four strokes.
        pGrid->FillContent();
        EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 0);
    }
}

TEST_F(GridProvidersTest, DetailModeShowsOneRowPerStrokeOfEveryModule)
{
    // Ten strokes for all modules and two more for the second and third give 10, 12 and 12 values.
    // The longest module sets the row count, 12.
    Strokes(0, 10);
    Stroke(1, 111.0);
    Stroke(2, 222.0);
    Stroke(1, 112.0);
    Stroke(2, 223.0);
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0], modules_[1], modules_[2]});
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 12);
    ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), 3);
    EXPECT_EQ(pGrid->GetFilledCount(), 12);
    for (int r = 0; r < 12; ++r) {
        CString number;
        number.Format("%d.", r + 1);
        EXPECT_EQ(RowHeader(*pGrid, r), number);
    }
    EXPECT_EQ(Text(*pGrid, 10, 0), "") << "the first module has 10 values";
    EXPECT_EQ(Text(*pGrid, 11, 0), "");
    // Row 10 is the eleventh stroke, the first one given to this module alone after the common
    // ten.
    EXPECT_EQ(Text(*pGrid, 10, 1), modules_[1]->FormatValue(111.0));
    EXPECT_EQ(Text(*pGrid, 11, 2), modules_[2]->FormatValue(223.0));
    // A cell also carries the module it belongs to, so a cell can be traced back to its source.
    EXPECT_EQ(pGrid->GetCellObject(3, 2), modules_[2]);
    CString header;
    header.Format("%s [%s]", modules_[1]->m_strShortName.GetString(), modules_[1]->m_strUnit.GetString());
    EXPECT_EQ(Header(*pGrid, 1)->m_strText, header);
    EXPECT_EQ(Header(*pGrid, 1)->m_pObject, modules_[1]);
    EXPECT_NE(Header(*pGrid, 1)->m_pBackGradient, nullptr) << "the module colour's gradient";
}

// Colours are kept as COLORREF without alpha: 255 is red, and the header
// shows it opaque.
TEST_F(GridProvidersTest, AModuleColourHeadsItsColumnOpaque)
{
    modules_[0]->m_nColor = 255;
    modules_[1]->m_nColor = 0xFFFFFF;
    Strokes(0, 2);
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0], modules_[1]});
    ASSERT_NE(pGrid, nullptr);
    // COLORREF keeps red in the lowest byte and ARGB in the third, so 0x0000FF turns into
    // 0xFFFF0000 once full alpha is added.
    EXPECT_EQ(Header(*pGrid, 0)->m_backColor, 0xFFFF0000u);
    EXPECT_EQ(Header(*pGrid, 1)->m_backColor, 0xFFFFFFFFu);
    // The style's header text (dark) turns white on the dark red, stays on white.
    const Gdiplus::ARGB preferred = 0xFF1F2933;
    EXPECT_EQ(Header(*pGrid, 0)->m_textColor, 0xFFFFFFFFu);
    EXPECT_EQ(Header(*pGrid, 1)->m_textColor, preferred);
    // The preferred colour is kept while it stands out from the background. If it doesn't, black
    // or white replaces it.
    EXPECT_EQ(CMCTheme_Grid::HeaderTextOn(0xFF000000, 0xFFF0F0F0), 0xFFF0F0F0u) << "light text on dark";
    EXPECT_EQ(CMCTheme_Grid::HeaderTextOn(0xFFFFFFFF, 0xFFF0F0F0), 0xFF000000u) << "black on light";
}

TEST_F(GridProvidersTest, ValueTextsFollowTheModulesFormat)
{
    modules_[0]->m_nOutputFormat = OF_VALUE;
    modules_[0]->m_nDecimalPlaces = 2;
    Stroke(0, 3.14159);
    // A value that is not a number still gets its row, shown as dashes.
    Stroke(0, std::nan(""));
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0]});
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(Text(*pGrid, 0, 0), "3.14");
    EXPECT_EQ(Text(*pGrid, 1, 0), "--");
}

TEST_F(GridProvidersTest, StrokesBetweenRefreshesAppendTheirRowsAndTheViewFollowsUnlessTheBarIsHeld)
{
    Strokes(0, 3);
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0], modules_[1]});
    ASSERT_NE(pGrid, nullptr);
    Paint();
    // Two strokes: both rows, each with its own values.
    Strokes(3, 5);
    // FillContent is the refresh between full updates: it adds rows for strokes that came since,
    // and UpdateData is not called again.
    pGrid->FillContent();
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 5);
    EXPECT_EQ(pGrid->GetFilledCount(), 5);
    EXPECT_EQ(RowHeader(*pGrid, 3), "4.");
    // Row 3 must hold stroke 3, so 13 on module 1. If only the newest value were read, both new
    // rows would show 14.
    EXPECT_EQ(Text(*pGrid, 3, 1), modules_[1]->FormatValue(13.0));
    EXPECT_EQ(Text(*pGrid, 4, 0), modules_[0]->FormatValue(4.0));
    EXPECT_EQ(Text(*pGrid, 4, 1), modules_[1]->FormatValue(14.0));
    // Nothing new: nothing happens.
    pGrid->FillContent();
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 5);

    // Many strokes: the table outgrows the grid and the view follows.
    Strokes(5, 60);
    pGrid->FillContent();
    Paint();
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 60);
    const int nFollowed = pGrid->GetGridLayout().m_nFirstRow;
    EXPECT_GT(nFollowed, 0);
    // The first row shown plus the rows that fit entirely reach 60, so the last stroke is fully in
    // view.
    EXPECT_EQ(nFollowed + pGrid->GetGridLayout().m_nFullyVisibleRows, 60);
    CMorvexScrollbar* pBar = pGrid->GetVerticalBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsAtEnd());

    // The user holds the bar: rows are appended, the view stays.
    RECT rcBar{};
    pBar->GetWindowRect(&rcBar);
    host_->ScreenToClient(&rcBar);
    // The press lands two fifths down the bar, and the assertion after it makes sure that it took
    // hold of the bar.
    PressAt(POINT{(rcBar.left + rcBar.right) / 2, rcBar.top + 2 * (rcBar.bottom - rcBar.top) / 5});
    ASSERT_TRUE(pBar->IsTracking());
    // Read after the press, so a move of the view caused by the press itself is not mistaken for
    // following.
    const int nHeld = pGrid->GetGridLayout().m_nFirstRow;
    Strokes(60, 64);
    pGrid->FillContent();
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 64);
    EXPECT_EQ(pGrid->GetGridLayout().m_nFirstRow, nHeld);
    ReleaseAt(POINT{(rcBar.left + rcBar.right) / 2, rcBar.top + 2 * (rcBar.bottom - rcBar.top) / 5});
}

TEST_F(GridProvidersTest, ZoneColouringTakesTheZoneOfTheValue)
{
    Strokes(0, 1);
    // Values 0 and 10: the dark zone below 50, the light one above.
    modules_[0]->SetZones(testsupport::MakeZones(0.0, 100.0, {{0.0, 0.5, 0x00400000}, {0.5, 1.0, 0x00C0FFFF}}).release());
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0], modules_[1]});
    ASSERT_NE(pGrid, nullptr);
    CMOMVX_ControlStyle* pStyle = pGrid->GetControlStyle();
    ASSERT_NE(pStyle, nullptr);
    // The field is found by its name in the style's record, so the test does not depend on its
    // position.
    pStyle->SetValue(pStyle->GetRecordDef().IndexOf("ZoneColoring"), StyleValue{std::int32_t{2}});
    pGrid->ApplyStyle();
    // The cells were coloured when the grid was made, so they are built again under the changed
    // style.
    pGrid->UpdateData(TRUE);
    DWORD dwZone = 0;
    // The expected colour is asked of the zone list itself, so the cell is compared with the
    // list's own conversion to ARGB.
    ASSERT_TRUE(modules_[0]->GetZones()->GetZoneArgb(0.0, dwZone));
    const CGridCell* pZoned = pGrid->GetMatrix().GetCell(0, 0);
    EXPECT_EQ(pZoned->m_backColor, dwZone);
    EXPECT_EQ(pZoned->m_textColor, 0xFFFFFFFFu) << "white on a dark zone";
    const CGridCell* pPlain = pGrid->GetMatrix().GetCell(0, 1);
    EXPECT_NE(pPlain->m_backColor, dwZone) << "no zone list: a plain cell";
    // Appended rows take their zones too.
    Stroke(0, 80.0);
    // The second module gets a stroke as well, so both columns reach the new row.
    Stroke(1, 1.0);
    pGrid->FillContent();
    DWORD dwHigh = 0;
    // 80 of 100 is a share of 0.8, which lies in the upper zone from 0.5 to 1.
    ASSERT_TRUE(modules_[0]->GetZones()->GetZoneArgb(80.0, dwHigh));
    EXPECT_EQ(pGrid->GetMatrix().GetCell(1, 0)->m_backColor, dwHigh);
}

// The summary row: the statistics modules' items of the person's current session.
TEST_F(GridProvidersTest, SummaryRowShowsTheSessionsItemsAndDashesWithoutOne)
{
    const COleDateTime start(2026, 3, 3, 14, 5, 0);
    const COleDateTime end(2026, 3, 3, 15, 0, 0);
    auto* pSession = new CMOSession;
    pSession->m_StartDate = start;
    pSession->m_EndDate = end;
    person_->InsertChild(pSession, -1, FALSE);
    ASSERT_EQ(person_->GetCurrentSession(), pSession);
    auto withItem = std::make_unique<CMOSM>();
    withItem->m_strShortName = "Dist";
    withItem->m_strUnit = "km";
    auto* pItem = new CMOSMItem;
    pItem->SetName("03.03.2026 14:05");
    // The item spans exactly the session's start and end, while the second statistics module is
    // left without an item.
    pItem->m_StartDate = start;
    pItem->m_EndDate = end;
    pItem->m_dValue = 12.5;
    withItem->InsertChild(pItem, -1, FALSE);
    auto withoutItem = std::make_unique<CMOSM>();
    withoutItem->m_strShortName = "Time";
    withoutItem->m_strUnit = "min";

    // Set before the grid is made, so that its first build is already the summary.
    settings_.m_bDetail = 0;
    Strokes(0, 3);
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0]}, {withItem.get(), withoutItem.get()});
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 1);
    // The date and the two statistics modules make three columns. The analysis module is bound
    // too, but it gets none in this mode.
    ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), 3);
    EXPECT_EQ(Header(*pGrid, 0)->m_strText, "Session date");
    EXPECT_EQ(Header(*pGrid, 1)->m_strText, "Dist [km]");
    EXPECT_EQ(RowHeader(*pGrid, 0), "1");
    EXPECT_EQ(Text(*pGrid, 0, 0), "03.03.2026 14:05");
    EXPECT_EQ(pGrid->GetCellObject(0, 0), pItem);
    EXPECT_EQ(Text(*pGrid, 0, 1), withItem->FormatValue(12.5));
    EXPECT_EQ(Text(*pGrid, 0, 2), "--") << "no item for the session";
    // Without an item the cell refers to the module itself, while the date cell refers to the
    // item.
    EXPECT_EQ(pGrid->GetCellObject(0, 2), withoutItem.get());
    // The grid points at the two local statistics modules, so it has to go before they are
    // destroyed at the end of the test.
    host_->RemoveAll();
}

// Notification 101: the summary row fits its item and keeps the item's
// earlier size in the settings; the detail table gets it back.
TEST_F(GridProvidersTest, TheToggleResizesTheHostItemForTheMode)
{
    Strokes(0, 3);
    item_.SetAutoscaleDimension(TRUE);
    item_.SetRelativeDimension(35.0f);
    CMorvexGrid* pGrid = AddGrid(1, {modules_[0]});
    ASSERT_NE(pGrid, nullptr);
    // The tests call the provider's handler directly with this message. The mode is not in it: the
    // provider reads that from the settings, so m_bDetail changes first.
    CMODashboardMessage toggled;
    toggled.nCode = 101;
    toggled.nSenderTheme = 1;

    // Before any summary: the settings' defaults, autoscale with 100.
    EXPECT_TRUE(pGrid->GetProvider()->OnObjectNotify(toggled));
    EXPECT_TRUE(item_.GetAutoscaleDimension());
    // Nothing was saved yet, so the 35 set above gives way to the default of 100.
    EXPECT_FLOAT_EQ(item_.GetRelativeDimension(), 100.0f);

    // The first notification overwrote the size, so 35 is put back as the value to be saved.
    item_.SetRelativeDimension(35.0f);
    settings_.m_bDetail = 0;
    EXPECT_TRUE(pGrid->GetProvider()->OnObjectNotify(toggled));
    EXPECT_EQ(settings_.m_bSavedAutoscale, 1);
    EXPECT_FLOAT_EQ(settings_.m_fSavedDimension, 35.0f);
    EXPECT_FALSE(item_.GetAutoscaleDimension());
    // In summary mode the item gets a fixed size, the height of the grid's content.
    EXPECT_EQ(item_.GetDimension(), pGrid->GetContentSize().cy);
    EXPECT_GT(item_.GetDimension(), 0);

    settings_.m_bDetail = 1;
    EXPECT_TRUE(pGrid->GetProvider()->OnObjectNotify(toggled));
    EXPECT_TRUE(item_.GetAutoscaleDimension());
    EXPECT_FLOAT_EQ(item_.GetRelativeDimension(), 35.0f);
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 3) << "rebuilt in detail mode";

    // A fixed size comes back as a fixed size.
    item_.SetAutoscaleDimension(FALSE);
    // The same round trip with a fixed size: 240 is saved on the way to the summary and restored
    // on the way back.
    item_.SetDimension(240);
    settings_.m_bDetail = 0;
    pGrid->GetProvider()->OnObjectNotify(toggled);
    settings_.m_bDetail = 1;
    pGrid->GetProvider()->OnObjectNotify(toggled);
    EXPECT_FALSE(item_.GetAutoscaleDimension());
    EXPECT_EQ(item_.GetDimension(), 240);
}

}  // namespace

namespace {

// The session table: a row per session inside the history interval, in
// the first module's order, and a column per statistics module.
TEST_F(GridProvidersTest, TheSessionTableListsTheSessionsInsideTheHistoryInterval)
{
    auto first = std::make_unique<CMOSM>();
    first->m_strShortName = "Dist";
    first->m_strUnit = "km";
    first->m_nOutputFormat = OF_VALUE;
    first->m_nDecimalPlaces = 1;
    const char* names[] = {"01.03.2026", "02.03.2026", "03.03.2026"};
    for (int i = 0; i < 3; ++i) {
        auto* pItem = new CMOSMItem;
        pItem->SetName(names[i]);
        pItem->m_nFiltered = i == 1 ? 0 : 1;   // the second lies outside the interval
        first->InsertChild(pItem, -1, FALSE);
    }
    // Two values for three items: they belong to the sessions inside the interval only. The second
    // row is the third item and takes 20.0.
    first->GetValues().Add(12.34);
    first->GetValues().Add(20.0);
    // No analysis modules are bound, so rows and columns come from the statistics module alone.
    CMorvexGrid* pGrid = AddGrid(4, {}, {first.get()});
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), 2);
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 2);
    EXPECT_EQ(Header(*pGrid, 0)->m_strText, "Session date");
    EXPECT_EQ(Text(*pGrid, 0, 0), "01.03.2026");
    EXPECT_EQ(Text(*pGrid, 1, 0), "03.03.2026");
    // Rows are numbered by their place in the table, so the third session is 2. Unlike in the
    // stroke table, no full stop follows.
    EXPECT_EQ(RowHeader(*pGrid, 1), "2");
    // 12.34 is shown with the one decimal place set on the module.
    EXPECT_EQ(Text(*pGrid, 0, 1), "12.3");
    EXPECT_EQ(Text(*pGrid, 1, 1), "20.0");
    // As in the summary test, the grid must be gone before the local module it is bound to.
    host_->RemoveAll();
}

}  // namespace
