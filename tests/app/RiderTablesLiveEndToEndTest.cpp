// A rider's tables over a ride on the simulated model-A bike in the real
// main frame: "Monitor...", F5 on the signals page, and beside the monitor
// frame an MDI child with a dashboard of a time slider (the rider's
// sessions in the personals database), a stroke table and a group table.
// The ride's strokes come through the analysis; the test repaints the
// dashboard at the live rate, as nothing in the program does yet.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/themes/CMCTheme.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "controls/timeslider/CTimeSliderItem.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "model/CMOID.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/app/LiveRideFixture.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using liveride::kModelA;

// The strings do two jobs. They name the stroke table's columns, and kCadence is also the key by
// which the test finds the analysis module, so the table and the expected values come from the
// same source.
constexpr const char* kCadence = "AN_CADENCE";
constexpr const char* kPower = "AN_POWPERSTR (CIRCLE)";

// An item of the kind on the theme, its settings made for that theme.
CMOMVX_DashboardItem* AddOnTheme(CMOMVX_DashboardItem& root, LPCTSTR lpszType, LPCTSTR lpszCaption, const CRect& rect,
                                 int nTheme)
{
    // The item goes in with its place and caption first. The theme must be set before
    // CreateSettings, or the settings would be made for whatever theme the item had before.
    CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(root, lpszType, lpszCaption, rect);
    pItem->SetTheme(nTheme);
    pItem->CreateSettings();
    return pItem;
}

// The caller owns the dashboard returned. The order of adding matters: the test casts the
// collected items by position, with the panel at 0, the slider at 1, the strokes at 2 and the
// group at 3.
CMOMVX_Dashboard* MakeTablesDashboard()
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(9);
    pDashboard->SetDashboardName("Tables");
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*pDashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddOnTheme(*pRoot, "CTRL_TIMESLIDER", "Sessions", CRect(10, 10, 590, 90), 8);
    // Cadence is named first and so becomes column 0, which is the column the test reads back at
    // the end of the ride.
    AddOnTheme(*pRoot, "CTRL_GRID", "Strokes", CRect(10, 100, 330, 440), 1)->SetDataNames({kCadence, kPower});
    AddOnTheme(*pRoot, "CTRL_GRID", "Group", CRect(340, 100, 590, 240), 53);
    return pDashboard;
}

class RiderTablesLiveEndToEndTest : public liveride::LiveRideTest {
protected:
    // The order counts: the host lets go of the dashboard, then its window is destroyed, and after
    // that the dashboard is freed, so no window is left pointing at freed controls. The checks
    // cover a test that stopped before the child frame was made.
    void TearDown() override
    {
        if (m_pChild != nullptr && ::IsWindow(m_pChild->GetSafeHwnd())) {
            m_pChild->host.SetDashboard(nullptr);
            m_pChild->DestroyWindow();
        }
        m_pDashboard.reset();
        liveride::LiveRideTest::TearDown();
    }
    // The dashboard repainted as a live window would, one frame.
    void Repaint()
    {
        // Invalidate just marks the window. The paint comes while messages are pumped, after the
        // message clock has moved on.
        m_pChild->host.Invalidate(FALSE);
        user::AdvanceMessageClock(20);
        user::PumpMessagesUntilIdle();
    }

    CDashboardChildFrame* m_pChild = nullptr;
    std::unique_ptr<CMOMVX_Dashboard> m_pDashboard;
};

TEST_F(RiderTablesLiveEndToEndTest, TheStrokeTableGrowsRowByRowAndTheSliderShowsTheRidersSessions)
{
    CPFL_CldFrm* pFrame = StartRide(kModelA);
    ASSERT_NE(pFrame, nullptr);
    auto* pSignals = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pSignals, nullptr);
    ASSERT_NE(pFrame->GetFileObject(), nullptr);
    const CMOID personId(3460, 9);
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(pFrame->GetFileObject()->FindDescendant(&personId));
    ASSERT_NE(pPerson, nullptr);
    EXPECT_EQ(MainFrame()->GetActivePerson(), pPerson) << "the frame shows its rider";
    const CMOID_MAI_AnalyseModule cadenceKey(-1, kCadence);
    // The cadence module lies below the rider in the object tree and the file above, so one search
    // goes down from the rider and the other goes up.
    auto* pCadence = dynamic_cast<CMOAnalyseModule*>(pPerson->FindDescendant(&cadenceKey));
    ASSERT_NE(pCadence, nullptr);
    const CMOID fileId(3100, 199);
    auto* pFile = dynamic_cast<CMOFile*>(pPerson->FindAncestor(&fileId));
    ASSERT_NE(pFile, nullptr);

    // The rider in the personals database with two earlier rides and this one.
    if (g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                                   {COleVariant(pPerson->m_strLastName), COleVariant(pPerson->m_strFirstName)}) == 0)
        g_pMPE_PersonsSet->AddPerson("rider", pPerson->m_strLastName, pPerson->m_strFirstName);
    // Asked again after a possible AddPerson, so that the set stands on the rider's row when m_ID
    // is read. Two riders of the same name would stop the test here, as the rows below could then
    // go to the wrong one.
    ASSERT_EQ(g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                                         {COleVariant(pPerson->m_strLastName), COleVariant(pPerson->m_strFirstName)}),
              1);
    const LONG nRider = g_pMPE_PersonsSet->m_ID;
    // The monitor's file is dated by its rider's row, as its [FLs] row is.
    const COleDateTime rideDate = pFile->GetDate();
    EXPECT_EQ(rideDate, pPerson->GetDate());
    // Both dates lie before the ride's, 30 and 9 days back, so neither row can be mistaken for the
    // ride when the selected entry is checked by its time.
    for (const COleDateTime& date : {rideDate - COleDateTimeSpan(30, 0, 0, 0), rideDate - COleDateTimeSpan(9, 0, 0, 0)})
        g_pMPE_FLsSet->m_pDatabase->Execute(
            "INSERT INTO [FLs] (PersonID, FileType, [Date], FileName) VALUES (?1, 'PFL', ?2, 'earlier.pdb')",
            {COleVariant(nRider), COleVariant(date)});
    // The ride's row is added just when the rider has none of that date. A second one would put
    // the same ride on the slider twice.
    if (g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 AND [Date] = ?2",
                               {COleVariant(nRider), COleVariant(rideDate)}) == 0)
        g_pMPE_FLsSet->m_pDatabase->Execute(
            "INSERT INTO [FLs] (PersonID, FileType, [Date], FileName) VALUES (?1, 'PFL', ?2, 'Ride.pdb')",
            {COleVariant(nRider), COleVariant(rideDate)});
    // The count is taken from the database and not written as 3, so the slider check also holds if
    // the rider had rows before.
    const int nFiles = g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1", {COleVariant(nRider)});
    // The rider is one of the group table's.
    pPerson->SetFlagBits(0x1000, 0x1000, FALSE);

    // The dashboard in an MDI child beside the monitor frame, which stays active.
    m_pDashboard.reset(MakeTablesDashboard());
    // The rider is handed over before the host takes the dashboard, because the stroke table is
    // expected to be bound soon after, without a further call.
    m_pDashboard->GetControlHelper().m_persons.Add(pPerson);
    // A maximized child would fill the client area. Restored, the monitor frame can take the 420
    // pixels on the left and the dashboard the 600 beside it.
    MainFrame()->MDIRestore(pFrame);
    m_pChild = new CDashboardChildFrame;
    ASSERT_TRUE(m_pChild->Create(nullptr, "Tables - rider", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CRect(420, 0, 1020, 480), MainFrame(), nullptr, 0, nullptr));
    m_pChild->InitialUpdateFrame(nullptr, TRUE);
    Pump();
    // Four controls: the root panel and the three placed on it.
    ASSERT_EQ(m_pChild->host.SetDashboard(m_pDashboard.get()), 4);
    pFrame->MoveWindow(0, 0, 420, 480);
    // The new child frame takes the activation when it is made. The monitor frame gets it back,
    // and the check below confirms that the main frame still names the rider.
    MainFrame()->MDIActivate(pFrame);
    Pump();
    ASSERT_EQ(MainFrame()->GetActivePerson(), pPerson);
    std::vector<CMOMVX_DashboardItem*> items;
    m_pDashboard->CollectItems(items);
    ASSERT_EQ(items.size(), 4u);
    auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(items[1]->GetControl());
    auto* pStrokes = dynamic_cast<CMorvexGrid*>(items[2]->GetControl());
    auto* pGroup = dynamic_cast<CMorvexGrid*>(items[3]->GetControl());
    ASSERT_TRUE(pSlider != nullptr && pStrokes != nullptr && pGroup != nullptr);
    ASSERT_FALSE(pStrokes->BoundObjects().empty()) << "the rider's modules are bound";
    // The controls are updated by direct calls, so the checks that follow do not depend on a paint
    // having taken place.
    for (CMorvexControl* pControl : {static_cast<CMorvexControl*>(pSlider), static_cast<CMorvexControl*>(pStrokes),
                                     static_cast<CMorvexControl*>(pGroup)})
        pControl->UpdateData(TRUE);
    ASSERT_NE(pSlider->GetProvider(), nullptr);
    EXPECT_EQ(pSlider->GetProvider()->GetChildFrame(), static_cast<CMorvexCldFrm*>(pFrame));
    EXPECT_EQ(pSlider->GetProvider()->GetPerson(), pPerson);
    EXPECT_EQ(pSlider->GetItems().GetCount(), nFiles);
    // Fatal, since the index is used to fetch an item on the next line and -1 would be out of
    // range.
    ASSERT_GE(pSlider->GetSelectedIndex(), 0);
    EXPECT_EQ(pSlider->GetItems().GetAt(pSlider->GetSelectedIndex())->m_time, rideDate) << "the ride's file selected";
    EXPECT_EQ(pGroup->GetMatrix().GetRowCount(), 1);
    Repaint();
    Shot("rider_tables_start.png");

    // The ride, a chunk at a time, the dashboard repainted as the strokes come.
    int nLastRows = pStrokes->GetMatrix().GetRowCount();
    bool bGrewByOne = false;
    for (int nDone = 0; nDone < kModelA.nRecords; nDone += kModelA.nChunk) {
        Feed(kModelA, nDone, kModelA.nChunk);
        const int nWanted = 2 * (nDone + kModelA.nChunk);
        // A record counts as two samples, hence the doubled target. The wait comes before the
        // repaint, so the table is compared with the module after the fed records have got
        // through.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= nWanted; }));
        Repaint();
        const int nRows = pStrokes->GetMatrix().GetRowCount();
        EXPECT_EQ(nRows, pCadence->GetValueCount()) << "one row per stroke, after record " << nDone + kModelA.nChunk;
        // A chunk may bring no new stroke or several, so it is enough that one repaint saw exactly
        // one row more than the repaint before it.
        bGrewByOne = bGrewByOne || nRows == nLastRows + 1;
        nLastRows = nRows;
        if (nDone == kModelA.nRecords / 2)
            Shot("rider_tables_half.png");
    }
    EXPECT_TRUE(bGrewByOne);
    const int nStrokes = pCadence->GetValueCount();
    // Two strokes fewer than the revolutions are allowed, as the start and the end of the ride may
    // cut one each.
    EXPECT_GE(nStrokes, kModelA.nRevolutions - 2);
    ASSERT_EQ(pStrokes->GetMatrix().GetRowCount(), nStrokes);
    CString last;
    // Row headers count from 1 and end with a dot: with 25 strokes the row at index 24 reads
    // "25.".
    last.Format("%d.", nStrokes);
    EXPECT_EQ(pStrokes->GetMatrix().GetRowHeader(nStrokes - 1)->m_strText, last) << "the newest at the bottom";
    EXPECT_EQ(pStrokes->GetMatrix().GetCell(nStrokes - 1, 0)->m_strText, pCadence->FormatValue(pCadence->GetLastValue()));
    const CGridLayoutParams& layout = pStrokes->GetGridLayout();
    // With 30 strokes and 12 rows fully visible, the first row must be 18, so that rows 18 to 29
    // are shown and the newest is the last of them.
    EXPECT_EQ(layout.m_nFirstRow + layout.m_nFullyVisibleRows, nStrokes) << "the view follows the newest stroke";
    Shot("rider_tables_end.png");

    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
}

}  // namespace
