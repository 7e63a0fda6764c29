// The grid's tables of several persons: group, person-compare and
// group-compare files objects built from a real activity file with three
// riders, their current sessions holding analysis modules, shown by grids
// in the dashboard host.

#include "config/dashboards/CMCS_Grid.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMCTheme_Grid_GRP_SM_Training.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "model/OutputFormats.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "tests/session/activity/AFLTestFixture.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/ScriptedParameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Shows one activity file with three riders in dashboard grids and checks the cells, headers and
// row numbers that the group and compare themes produce. The fixture writes the file, builds a
// list of riders from it, puts analysis modules into their sessions and publishes the list through
// the main frame, where it has to stand before a grid is added. AddGrid then attaches the theme's
// settings and has the grid fill itself. Two tests cover lists of window type 0x8000, whose rows
// depend on a flag bit of the rider. The last covers a 0x10000 list, where FillContent rebuilds by
// value counts.
IMPLEMENT_DYNCREATE(CAFLTestParameter, CMOAM)

namespace {

// Passed to SetFlagBits as both arguments. A rider without this bit gets no row from UpdateData,
// while the live table ignores it.
constexpr DWORD kShownInTables = 0x1000;

// The activity-file databases beside the host.
class ActivityFiles : public AFLFileTest {
public:
    // Open and Close forward to the base fixture's set-up and tear-down, so that another fixture
    // can hold this class as a plain member and choose when the databases come and go.
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    // Google Test leaves TestBody pure virtual; the empty body is what lets the class be
    // instantiated as a member.
    void TestBody() override {}
    using AFLFileTest::AddFileRider;
    using AFLFileTest::AddFileSession;
    using AFLFileTest::BuildList;
    using AFLFileTest::Entry;
    using AFLFileTest::Exec;
    using AFLFileTest::FileAt;
    using AFLFileTest::MakeFile;
    using AFLFileTest::RiderAt;
};

class GroupGridProvidersTest : public testsupport::ControlHostTest {
protected:
    // Left, top, right, bottom: a grid 600 wide and 240 high.
    static constexpr RECT kRect{10, 10, 610, 250};
    // 3 March 2026, 14:05 to 15:00.
    static constexpr double kStart = 46084.0 + (14.0 * 60.0 + 5.0) / 1440.0;
    // Days with a fraction: the start is 845 minutes of 1440 into day 46084, the end 15/24 of the
    // same day.
    static constexpr double kEnd = 46084.0 + 15.0 / 24.0;

    void SetUp() override
    {
        ControlHostTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be asked for
        // here before the next step relies on the host.
        if (HasFatalFailure())
            return;
        files_.Open();
        if (HasFatalFailure())
            return;
        path_ = files_.MakeFile("event.adb");
        ActivityFiles::AddFileRider(path_, 1, "Berg", "Bea");
        ActivityFiles::AddFileRider(path_, 2, "Doe", "John");
        ActivityFiles::AddFileRider(path_, 3, "Kim", "Lee");
        ActivityFiles::AddFileSession(path_, 10, kStart, kEnd);
        // One [Values] row per rider ties persons 1 to 3 to session 10; all three share the one
        // session.
        for (int rider : {1, 2, 3})
            ActivityFiles::Exec(path_, "INSERT INTO [Values] (PersonID, SessionID) VALUES (?1, ?2)",
                                {COleVariant(static_cast<short>(rider)), COleVariant(static_cast<LONG>(10))});
    }
    void TearDown() override
    {
        // The host may be missing when set-up stopped early. The grids go first because their
        // cells can point at riders, which belong to the lists built from the files closed next.
        if (host_)
            host_->RemoveAll();
        files_.Close();
        ControlHostTest::TearDown();
    }

    // A compare list of the riders (the entries' order), each in its session;
    // every rider shown in the tables.
    CMOAFL_Files* CompareList(const std::vector<std::pair<const char*, const char*>>& names)
    {
        std::vector<ActivityFiles::Entry> entries;
        for (const auto& [last, first] : names)
            entries.push_back({path_, last, first, 0});
        CMOAFL_Files* pList = files_.BuildList(0x8000, entries);
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    // The rider of the names below the list.
    static CMOAFL_Person* Rider(CMorvexObj* pList, const char* last, const char* first)
    {
        // The search goes by the names, with -1 in place of an ID. The result is null when no such
        // person is below the list, so callers check it.
        const CMOID_AFL_Person id(-1, last, first);
        return dynamic_cast<CMOAFL_Person*>(pList->FindDescendant(&id));
    }
    // A visible module in the rider's session with the values.
    CMOAFL_AnalyseModule* AddModule(CMOAFL_Person& rider, const char* name, const std::vector<double>& values)
    {
        CMorvexObj* pSession = rider.GetCurrentSession();
        EXPECT_NE(pSession, nullptr);
        auto* pModule = new CMOAFL_AnalyseModule;
        pModule->m_strModuleName = name;
        pModule->m_strShortName = name;
        pModule->m_strModuleType = CString("AAM_") + name;
        pModule->m_strUnit = "u";
        pModule->m_bActive = TRUE;
        pModule->m_nColor = 255;
        pModule->m_nOutputFormat = OF_VALUE;
        // The flags are average, total and maximum in that order; this parameter offers the
        // maximum alone.
        auto* pParameter = new testsupport::CScriptedParameter(FALSE, FALSE, TRUE);
        pModule->SetParameter(pParameter);
        pSession->InsertChild(pModule, -1, FALSE);
        // Each value is placed in the parameter before the append that reads it, so {100, 120}
        // leaves 120 as the newest. An empty list leaves a module that has no values at all, which
        // the tables show differently from a missing module.
        for (const double v : values) {
            pParameter->m_dCurrent = v;
            pModule->AppendStrokeValue();
        }
        return pModule;
    }
    CMorvexGrid* AddGrid(int nTheme, BOOL bDetail = TRUE)
    {
        auto* pGrid = dynamic_cast<CMorvexGrid*>(Add(CMorvexGrid::kTypeId, kRect));
        EXPECT_NE(pGrid, nullptr);
        if (pGrid == nullptr)
            return nullptr;
        auto settings = std::make_unique<CMCS_Grid>();
        settings->m_nThemeId = nTheme;
        settings->m_bDetail = bDetail ? 1 : 0;
        pGrid->AttachConfiguration(nullptr, settings.get(), nullptr, "", "Group", FALSE);
        // The grid was given a bare pointer, so the fixture keeps the settings until it is
        // destroyed, after TearDown has removed the grids. Moving the unique_ptr does not move the
        // settings object itself.
        settings_.push_back(std::move(settings));
        pGrid->UpdateData(TRUE);
        return pGrid;
    }
    // The three readers dereference what the matrix returns without a check, so the row and column
    // must exist.
    static CString Text(CMorvexGrid& grid, int r, int c) { return grid.GetMatrix().GetCell(r, c)->m_strText; }
    static CString Header(CMorvexGrid& grid, int c) { return grid.GetMatrix().GetColumnHeader(c)->m_strText; }
    static CString RowHeader(CMorvexGrid& grid, int r) { return grid.GetMatrix().GetRowHeader(r)->m_strText; }

    ActivityFiles files_;
    CString path_;
    CRecordingMainFrame frame_;
    std::vector<std::unique_ptr<CMCS_Grid>> settings_;
};

TEST_F(GroupGridProvidersTest, MembersShowTheirLatestValuesUnderTheFirstMembersHeaders)
{
    CMOAFL_Files* pList = CompareList({{"Berg", "Bea"}, {"Doe", "John"}, {"Kim", "Lee"}});
    ASSERT_NE(pList, nullptr);
    CMOAFL_Person* pBea = Rider(pList, "Berg", "Bea");
    CMOAFL_Person* pJohn = Rider(pList, "Doe", "John");
    CMOAFL_Person* pLee = Rider(pList, "Kim", "Lee");
    ASSERT_TRUE(pBea && pJohn && pLee);
    ASSERT_NE(pBea->GetCurrentSession(), nullptr);
    // Bea has one module, John two (one without values); Lee is not shown.
    AddModule(*pBea, "Pow", {100.0, 120.0});
    AddModule(*pJohn, "Cad", {80.0, 90.0});
    AddModule(*pJohn, "Hr", {});
    // Lee is left without the bit, so two riders are expected in the tables although the list
    // holds three.
    pBea->SetFlagBits(kShownInTables, kShownInTables, FALSE);
    pJohn->SetFlagBits(kShownInTables, kShownInTables, FALSE);
    // Bea's own dark colour; John has none.
    pBea->m_dwColor = 0xFF203040;
    pJohn->m_dwColor = 0;
    frame_.currentFilesObject = pList;

    // The expected date text, day first and with dots, depends on this locale, so it has to be in
    // force before the grids fill.
    const ScopedUserLocale locale("de_DE.UTF-8");
    for (const int nTheme : {53, 54, 250, 300, 301}) {
        SCOPED_TRACE(nTheme);
        host_->RemoveAll();
        CMorvexGrid* pGrid = AddGrid(nTheme);
        ASSERT_NE(pGrid, nullptr);
        const bool bCompare = nTheme >= 250;
        const bool bTotals = nTheme == 54 || nTheme == 301;
        // Compare themes put a date column after the name, so the modules start at column 2
        // instead of 1.
        const int nFixed = bCompare ? 2 : 1;
        // With totals each rider takes two rows, his own and then "Total:", so John moves from row
        // 1 to row 2. Theme 301 thus has 4 rows and 2 + 2 columns, theme 53 has 2 rows and 1 + 2
        // columns.
        const int nJohn = bTotals ? 2 : 1;
        ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), nFixed + 2);
        ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), bTotals ? 4 : 2) << "Lee lacks the bit";
        EXPECT_EQ(Header(*pGrid, 0), bCompare ? "Name:" : "Name");
        if (bCompare) {
            EXPECT_EQ(Header(*pGrid, 1), "Date");
        }
        EXPECT_EQ(Header(*pGrid, nFixed), "Pow [u]");
        // The column exists because John has two modules, but the headers are taken from Bea, who
        // has one.
        EXPECT_EQ(Header(*pGrid, nFixed + 1), "") << "the first member has one module";
        EXPECT_EQ(RowHeader(*pGrid, 0), "1");
        EXPECT_EQ(RowHeader(*pGrid, nJohn), "2");
        EXPECT_EQ(Text(*pGrid, 0, 0), "Bea Berg");
        EXPECT_EQ(pGrid->GetCellObject(0, 0), pBea);
        EXPECT_EQ(pGrid->GetMatrix().GetCell(0, 0)->m_backColor, 0xFF203040u);
        EXPECT_EQ(pGrid->GetMatrix().GetCell(0, 0)->m_textColor, 0xFFFFFFFFu) << "white on a dark colour";
        // Only the alpha byte is tested: John's colour is 0, and taken over as it is it would give
        // a fully transparent background.
        EXPECT_NE(pGrid->GetMatrix().GetCell(nJohn, 0)->m_backColor & 0xFF000000u, 0u)
            << "without a colour of his own John's name stays readable";
        EXPECT_EQ(Text(*pGrid, 0, nFixed), "120");
        EXPECT_EQ(Text(*pGrid, 0, nFixed + 1), "") << "Bea's row has no second module";
        EXPECT_EQ(Text(*pGrid, nJohn, nFixed), "90");
        EXPECT_EQ(Text(*pGrid, nJohn, nFixed + 1), "--") << "a module without values";
        if (bTotals) {
            EXPECT_EQ(Text(*pGrid, 1, 0), "Total:");
            EXPECT_EQ(RowHeader(*pGrid, 1), "");
        }
        if (bCompare) {
            EXPECT_EQ(Text(*pGrid, 0, 1), "03.03.2026 - 14:05:00");
        }
    }
}

TEST_F(GroupGridProvidersTest, CompareEntriesWithoutTheirPersonTakeNoRowAndTheTotalsSummaryHasNoDate)
{
    CMOAFL_Files* pList = CompareList({{"Berg", "Bea"}, {"Doe", "John"}});
    ASSERT_NE(pList, nullptr);
    for (const char* first : {"Bea", "John"}) {
        CMOAFL_Person* pRider = Rider(pList, first[0] == 'B' ? "Berg" : "Doe", first);
        ASSERT_NE(pRider, nullptr);
        AddModule(*pRider, "Pow", {100.0});
        pRider->SetFlagBits(kShownInTables, kShownInTables, FALSE);
    }
    // The list again, John first, after an entry whose rider the files do not hold.
    pList->GetOpenFiles().RemoveAll();
    // Only the entries change; the riders below the list stay as built. Rows follow the entries'
    // order, and Ghost finds no rider there.
    pList->GetOpenFiles().AddFile(path_, "Nobody", "Ghost", "");
    pList->GetOpenFiles().AddFile(path_, "Doe", "John", "");
    pList->GetOpenFiles().AddFile(path_, "Berg", "Bea", "");
    frame_.currentFilesObject = pList;

    CMorvexGrid* pGrid = AddGrid(300);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetMatrix().GetRowCount(), 2);
    // Numbers count the rows shown, not the entries: John is the second entry but gets "1".
    EXPECT_EQ(RowHeader(*pGrid, 0), "1");
    EXPECT_EQ(Text(*pGrid, 0, 0), "John Doe");
    EXPECT_EQ(Text(*pGrid, 1, 0), "Bea Berg");

    // Without detail a rider has just his total row, so Bea is in row 1 with the number "2", where
    // the detailed table would have John's unnumbered total.
    CMorvexGrid* pSummary = AddGrid(301, FALSE);
    ASSERT_NE(pSummary, nullptr);
    ASSERT_EQ(pSummary->GetMatrix().GetColumnCount(), 2);
    EXPECT_EQ(Header(*pSummary, 0), "Name:");
    EXPECT_EQ(Header(*pSummary, 1), "Pow [u]") << "the modules start at column 1";
    EXPECT_EQ(Text(*pSummary, 0, 0), "John Doe [Total]");
    EXPECT_EQ(RowHeader(*pSummary, 1), "2");
}

// The live group table shows every rider, and rebuilds only when a
// rider's value count moved on.
TEST_F(GroupGridProvidersTest, TheLiveGroupTableRebuildsWhenAValueCountChanged)
{
    CMOAFL_Files* pList = files_.BuildList(0x10000, {{path_, "Berg", "Bea"}, {path_, "Doe", "John"}});
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetWindowType(), 0x10000u);
    CMOAFL_Person* pBea = Rider(pList, "Berg", "Bea");
    ASSERT_NE(pBea, nullptr);
    ASSERT_NE(pBea->GetModules(), nullptr);
    ASSERT_GT(pBea->GetModules()->GetChildCount(), 0);
    frame_.currentFilesObject = pList;
    CMorvexGrid* pGrid = AddGrid(53);
    ASSERT_NE(pGrid, nullptr);
    auto* pProvider = dynamic_cast<CMCTheme_Grid_GRP_SM_Training*>(pGrid->GetProvider());
    ASSERT_NE(pProvider, nullptr);
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 0) << "no rider has the bit";

    // The fill on adding the grid went by the flag bit and gave no rows; this direct call takes
    // the live path.
    pGrid->FillContent();
    const int nRiders = pGrid->GetMatrix().GetRowCount();
    EXPECT_GE(nRiders, 2) << "the live table shows them all";
    EXPECT_EQ(Text(*pGrid, 0, 0), "Bea Berg");
    EXPECT_EQ(pGrid->GetCellObject(0, 0), nullptr) << "nothing bound in the live table";
    // The provider remembers one count per row, which the next call compares with.
    EXPECT_EQ(pProvider->m_arrValueCounts.size(), static_cast<size_t>(nRiders));

    // Nothing moved on: no rebuild (a cell written by hand stays).
    pGrid->SetCell(0, 0, "kept", nullptr, nullptr, FALSE);
    pGrid->FillContent();
    EXPECT_EQ(Text(*pGrid, 0, 0), "kept");

    auto* pFirst = dynamic_cast<CMOAFL_AnalyseModule*>(pBea->GetModules()->ChildAt(0));
    ASSERT_NE(pFirst, nullptr);
    // The value goes straight into the array, past AppendStrokeValue, so a changed count alone has
    // to trigger the rebuild that overwrites "kept".
    pFirst->GetValues().Add(7.0);
    pGrid->FillContent();
    EXPECT_EQ(Text(*pGrid, 0, 0), "Bea Berg");
    EXPECT_EQ(pProvider->m_arrValueCounts[0], pFirst->GetValueCount());
}

}  // namespace
