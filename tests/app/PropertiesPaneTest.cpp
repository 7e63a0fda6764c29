// The properties side pane in the real main frame with a recall and a
// monitor frame: its tabs per page, the persons' edits, the read-outs that
// follow the mouse over a recall signals page and go when it leaves, and
// the values between the cross cursor's marks.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "model/CMOID.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "session/CMOModule.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMorvexFileSpecialFields.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "views/documents/CPFL_Bar_Properties.h"
#include "views/pages/signals/CPFL_View_Signals.h"
#include "views/panes/properties/CPropertiesBarView.h"

namespace {

// The recalled signals page until the program has its own: the signals
// page base with the recall kind.
class CPaneRecallSignalsPage : public CPFL_View_Signals {
    // The resolver below hands out this class's CRuntimeClass, and a page made from one is built
    // without arguments, hence the dynamic creation and the default constructor.
    DECLARE_DYNCREATE(CPaneRecallSignalsPage)
public:
    CPaneRecallSignalsPage() : CPFL_View_Signals(32) {}
};
IMPLEMENT_DYNCREATE(CPaneRecallSignalsPage, CPFL_View_Signals)

CString Text(const CMFCPropertyGridProperty* pRow)
{
    // A value of another variant type also reads as "", so a comparison with "" cannot tell an
    // emptied row from one that holds no string.
    const COleVariant& value = pRow->GetValue();
    return value.vt == VT_BSTR ? value.m_strVal : CString();
}

// Adds to the main frame fixture a class resolver that fills in the recall signals page, and short
// ways to the pane's tabs, grids and rows. The helpers look the pane up afresh on each call
// instead of keeping a pointer to it.
class PropertiesPaneTest : public PersonFileFrameTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the resolver saved in m_base is the one in force after its
        // set-up.
        PersonFileFrameTest::SetUp();
        // A fatal failure in the base only returns from the base's own function; without this
        // check the set-up would carry on without a working frame.
        if (HasFatalFailure())
            return;
        // The program's own pages wherever they exist.
        for (const auto& [name, pClass] : PersonFileStandIns())
            if (CRuntimeClass::FromName(name.c_str()) != nullptr)
                missing.insert(name);
        // The lambda reads m_base when a class is looked up, not when it is installed, so it finds
        // the resolver this call returns. It holds a pointer to the fixture and must not stay
        // installed after the test.
        m_base = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            // The substitute steps in only while no class of this name is registered. Any other
            // name, and this one once its class exists, goes to the previous resolver.
            if (std::string(lpszName) == "CPFL_View_Signals_Recall" && CRuntimeClass::FromName(lpszName) == nullptr)
                return RUNTIME_CLASS(CPaneRecallSignalsPage);
            return m_base(lpszName);
        });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the base tears down with the resolver it had
        // left in place.
        SetPFLClassResolver(m_base);
        PersonFileFrameTest::TearDown();
    }

    // Null when the bar hosts nothing or another kind of window. Only the first test asserts on
    // it; the others use the result directly.
    CPropertiesBarView* Pane() { return dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow()); }
    // The pump handles whatever messages the switch leaves in the queue, so the pane can be read
    // as soon as this returns.
    void Switch(CPFL_CldFrm* pFrame, ULONGLONG nPage)
    {
        pFrame->SwitchView(nPage, FALSE, TRUE);
        Pump();
    }
    // Gives the page ids in tab order, so comparing with a list checks which tabs exist and also
    // how they are arranged.
    std::vector<int> TabPages()
    {
        std::vector<int> pages;
        CTabProperties& tabs = Pane()->GetTabStrip();
        for (int i = 0; i < tabs.GetItemCount(); ++i)
            pages.push_back(static_cast<int>(tabs.GetItemData(i)));
        return pages;
    }
    int ShownPage()
    {
        // Tab indexes and page ids differ: the id is kept as the tab's item data. The result is -1
        // when no tab is selected.
        CTabProperties& tabs = Pane()->GetTabStrip();
        const int nTab = tabs.GetCurSel();
        return nTab >= 0 ? static_cast<int>(tabs.GetItemData(nTab)) : -1;
    }
    // Finds a row by its data value, not by its place or caption. Null means that the page has no
    // grid or the grid no such row, which the tests use to check that a group is absent.
    CMFCPropertyGridProperty* Row(int nPage, DWORD_PTR dwData)
    {
        CMFCPropertyGridCtrl* pGrid = Pane()->GetGrid(nPage);
        return pGrid != nullptr ? pGrid->FindItemByData(dwData) : nullptr;
    }
    // Types the text into a "Properties" row as its editor would.
    void Edit(CMFCPropertyGridProperty* pRow, const char* pszText)
    {
        // The new value must be in the row before the grid is notified, as the handler is given
        // only the row. The handler may put another text back, so callers read the row again
        // afterwards.
        pRow->SetValue(COleVariant(CString(pszText)));
        Pane()->GetGrid(CPropertiesBarView::PageProperties)->OnPropertyChanged(pRow);
    }
    // Counts since the last m_heard.Clear(), so a test clears the record right before the edits it
    // wants to count.
    int Heard(int nCode) const { return static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode)); }

    // The resolver that was in force before SetUp: it answers the names the lambda does not take
    // and is put back in TearDown.
    PFLClassResolver m_base;
};

TEST_F(PropertiesPaneTest, ThePagesFollowTheKindAndTypeOfTheActivePage)
{
    ASSERT_NE(Pane(), nullptr) << "the program links the pane and the properties bar makes it by name";
    // The global getter, the bar and the bar's hosted window must all lead to the same pane
    // object.
    EXPECT_EQ(GetPropertiesPane(), Pane());
    EXPECT_EQ(MainFrame()->m_propertiesBar.GetPropertiesPane(), Pane());

    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "pane_recall.pdb");
    ASSERT_NE(pRecall, nullptr);
    // Going by way of page 8 makes the switch to page 1 a real change, even if the frame opened on
    // page 1.
    Switch(pRecall, 8);
    Switch(pRecall, 1);
    // Ids 1 and 2 are the Properties and Measure pages, the numbers Row() is called with.
    // Properties has the first tab, yet Measure is the one selected.
    EXPECT_EQ(TabPages(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ShownPage(), CPropertiesBarView::PageMeasure);
    EXPECT_EQ(Pane()->GetTabStrip().FindItemText("Measure", -1), Pane()->GetTabStrip().GetCurSel());
    EXPECT_EQ(Pane()->GetTabStrip().FindItemText("Properties", -1), 0);
    // Both grids exist at the same time and only the selected one is visible, so Row() can also
    // read a page that is not shown.
    EXPECT_TRUE(Pane()->GetGrid(CPropertiesBarView::PageMeasure)->IsWindowVisible());
    EXPECT_FALSE(Pane()->GetGrid(CPropertiesBarView::PageProperties)->IsWindowVisible());
    ASSERT_NE(Row(2, CPropertiesBarView::GroupIntervalValues), nullptr);
    EXPECT_EQ(Row(2, CPropertiesBarView::GroupIntervalValues)->GetSubItemsCount(), 4);
    Shot("pane_recall_measure.png");

    // The zones group belongs to the parameter graph and parameter XY pages.
    for (ULONGLONG nPage : {1, 8, 16, 32, 64}) {
        Switch(pRecall, nPage);
        const bool zones = nPage == 8 || nPage == 16;
        EXPECT_EQ(Row(2, CPropertiesBarView::GroupZones) != nullptr, zones) << nPage;
        // The pane's own list has to go with the row. Page 16 straight after page 8 must still
        // give 1, not 2, and page 32 after it must give 0, so neither a doubled nor a stale entry
        // passes.
        EXPECT_EQ(Pane()->GetZonesGroups().size(), zones ? 1u : 0u) << nPage;
        // Only the polar page has nothing to measure between marks.
        EXPECT_EQ(Row(2, CPropertiesBarView::GroupMeasuredValues) != nullptr, nPage != 32) << nPage;
    }

    // The recall frame stays open, so the pane has to change over from its tabs to those of the
    // monitor frame.
    CPFL_CldFrm* pMonitor = Open(MonitorTemplate(), "pane_monitor.pdb");
    ASSERT_NE(pMonitor, nullptr);
    // The monitor command brings the riders; here one rider with one
    // shown signal and one hidden one joins the file directly.
    auto* pMonitorPage = dynamic_cast<CPFL_View*>(pMonitor->GetSignalsView());
    ASSERT_NE(pMonitorPage, nullptr);
    ASSERT_NE(pMonitorPage->m_pFileObject, nullptr);
    auto* pRider = new CMOPFL_MoPerson();
    pRider->m_strLastName = "Berg";
    pRider->m_strFirstName = "Anna";
    pRider->SetStyleBits(MOSTYLE_NOSAVE, MOSTYLE_NOSAVE, FALSE);
    auto* pRiderSignals = new CMOPFL_Signals();
    // The two signals differ in name and visibility only. The single row expected further down
    // therefore shows that the hidden one was left out.
    for (const char* pszName : {"Force", "Hidden"}) {
        auto* pShown = new CMOPFL_MoSignal();
        pShown->m_strSignalName = pszName;
        pShown->m_strUnit = "N";
        pShown->m_bMoVisible = std::string(pszName) == "Force";
        pShown->m_crMoColor = RGB(30, 30, 200);
        pRiderSignals->InsertChild(pShown, -1, FALSE);
    }
    // The signals join the rider before the rider joins the file, so the file receives a complete
    // person.
    pRider->InsertChild(pRiderSignals, -1, FALSE);
    pMonitorPage->m_pFileObject->InsertChild(pRider, -1, FALSE);
    // Page 8 of the monitor has the Properties tab alone, with no Measure tab as in the recall
    // frame. Page 1 adds the Signals tab, id 3, and brings it to the front.
    Switch(pMonitor, 8);
    EXPECT_EQ(TabPages(), (std::vector<int>{1}));
    EXPECT_EQ(ShownPage(), CPropertiesBarView::PageProperties);
    Switch(pMonitor, 1);
    EXPECT_EQ(TabPages(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ShownPage(), CPropertiesBarView::PageSignals);
    // The monitor's signals are listed with their colours; the page never
    // writes values there.
    Pane()->UpdateCursorValues(40, 40);
    CMFCPropertyGridCtrl* pSignals = Pane()->GetGrid(CPropertiesBarView::PageSignals);
    ASSERT_EQ(pSignals->GetPropertyCount(), 1);
    CMFCPropertyGridProperty* pPerson = pSignals->GetProperty(0);
    EXPECT_STREQ(pPerson->GetName(), "Berg Anna");
    ASSERT_EQ(pPerson->GetSubItemsCount(), 1);
    EXPECT_STREQ(pPerson->GetSubItem(0)->GetName(), "Force [N]:");
    // White text belongs to the dark RGB(30, 30, 200) given to the signal above.
    EXPECT_EQ(pPerson->GetSubItem(0)->GetTextColor(), RGB(255, 255, 255));
    for (int i = 0; i < pPerson->GetSubItemsCount(); ++i) {
        const CMFCPropertyGridProperty* pRow = pPerson->GetSubItem(i);
        // Each row carries its signal's address as its data, so the colour is compared with what
        // the signal itself reports.
        const auto* pSignal = reinterpret_cast<const CMOPFL_Signal*>(pRow->GetData());
        ASSERT_NE(pSignal, nullptr);
        EXPECT_EQ(pRow->GetBackgroundColor(), pSignal->GetColorInWindow(16, 0)) << pRow->GetName();
        EXPECT_EQ(Text(pRow), "") << pRow->GetName();
    }
    // The bar stays hidden in monitor frames; shown here to look at the page.
    MainFrame()->ShowControlBar(&MainFrame()->m_propertiesBar, TRUE, FALSE);
    Pump();
    Shot("pane_monitor_signals.png");
}

TEST_F(PropertiesPaneTest, EditsOfThePersonsRowsAreCheckedAndStoredOnce)
{
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "pane_edit.pdb");
    ASSERT_NE(pRecall, nullptr);
    Switch(pRecall, 1);
    // Kept from before the first edit, to compare with after a refused one.
    const CString weight = Text(Row(1, 12));
    // SelectPage takes a tab index, so the page id is first turned into one; the assertion after
    // it checks the outcome by id.
    Pane()->SelectPage(Pane()->GetTabStrip().FindItemData(CPropertiesBarView::PageProperties, -1));
    ASSERT_EQ(Pane()->GetCurrentPageId(), CPropertiesBarView::PageProperties);
    CMFCPropertyGridProperty* pWeight = Row(1, 12);
    ASSERT_NE(pWeight, nullptr);
    const CMOID persons(3460, 9);
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(
        dynamic_cast<CPFL_View*>(pRecall->GetSignalsView())->m_pFileObject->FindDescendant(&persons));
    ASSERT_NE(pPerson, nullptr);
    // The person starts unmodified, so a set flag further down can only come from the edits.
    pPerson->SetModified(FALSE, TRUE, FALSE);

    m_heard.Clear();
    // A refused edit shows in three places: the row returns to its old text, the person keeps 60,
    // and no update is broadcast.
    Edit(pWeight, "-3");
    EXPECT_EQ(Text(pWeight), weight);
    EXPECT_EQ(pPerson->m_fWeight, 60.0f);
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 0);
    // An accepted edit is broadcast exactly once. Both 60 and 72.5 have exact float values, so the
    // plain comparisons hold.
    Edit(pWeight, "72.5");
    EXPECT_EQ(pPerson->m_fWeight, 72.5f);
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);
    EXPECT_TRUE(pPerson->IsModified(FALSE));

    // An extra field keeps its stored text when the same text comes again.
    CMFCPropertyGridProperty* pCrank = Row(1, SPECIALFIELD_CRANK_RADIUS);
    ASSERT_NE(pCrank, nullptr);
    const CString stored = Text(pCrank);
    // The accepted weight left the person modified; without this reset the check after the
    // unchanged text would fail.
    pPerson->SetModified(FALSE, TRUE, FALSE);
    m_heard.Clear();
    Edit(pCrank, stored);
    EXPECT_FALSE(pPerson->IsModified(FALSE));
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 0);
    Edit(pCrank, "abc");
    EXPECT_EQ(Text(pCrank), stored);
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 0);
    // The record was not cleared since the unchanged text, so a count of 1 also confirms that
    // neither that edit nor "abc" was broadcast.
    Edit(pCrank, "175");
    EXPECT_TRUE(pPerson->IsModified(FALSE));
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);

    // Plain texts go straight to the person; a birth year shows as stored.
    Edit(Row(1, 3), "Hill Road 4");
    EXPECT_EQ(pPerson->m_strAddress, "Hill Road 4");
    Edit(Row(1, 14), "1985");
    EXPECT_EQ(pPerson->m_nBirthyear, 1985);
    EXPECT_EQ(Text(Row(1, 14)), "1985");
    Shot("pane_recall_properties.png");
}

TEST_F(PropertiesPaneTest, TheReadOutsFollowTheMouseOverARecallPageAndGoWhenItLeaves)
{
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "pane_hover.pdb");
    ASSERT_NE(pRecall, nullptr);
    Switch(pRecall, 1);
    auto* pPage = dynamic_cast<CPFL_View_Signals*>(pRecall->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    // The file's one session with a force ramp the page shows.
    const CMOID sessions(3660, 9);
    auto* pSession = dynamic_cast<CMOPFL_Session*>(pPage->m_pFileObject->FindDescendant(&sessions));
    ASSERT_NE(pSession, nullptr);
    const CMOID containers(CMOPFL_SignalContainer::TypeId, 0);
    auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->FindDescendant(&containers));
    ASSERT_NE(pContainer, nullptr);
    pContainer->m_Samples.RemoveAll();
    // Sample i holds the value i, so a read-out taken from the wrong place differs from the
    // expected one.
    for (int i = 0; i < 400; ++i)
        pContainer->m_Samples.Add(static_cast<short>(i));
    ASSERT_NE(pPage->m_pSignalsObject, nullptr);
    auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pPage->m_pSignalsObject->ChildAt(0));
    ASSERT_NE(pSignal, nullptr);
    // Visibility, colour and range are set before the broadcast below, as the rows are checked
    // against them right after it. The range of 2048 also enters the value distance expected
    // between the marks.
    pSignal->m_bReVisible = TRUE;
    pSignal->m_crReColor = RGB(0, 0, 160);
    pSignal->m_dMinValue = 0.0;
    pSignal->m_dMaxValue = 2048.0;
    auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
    ASSERT_NE(pInterval, nullptr);
    pPage->SetCurrentInterval(pSession, 0, pInterval, 0);
    // The changes above went straight into the objects; this tells the views that the page is
    // ready, after which the pane must be bound to it.
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_VIEW_READY);
    Pump();
    ASSERT_EQ(Pane()->GetBoundView(), pPage);
    CMFCPropertyGridProperty* pValues = Row(2, CPropertiesBarView::GroupSignalValues);
    ASSERT_NE(pValues, nullptr);
    ASSERT_EQ(pValues->GetSubItemsCount(), 2);
    EXPECT_STREQ(pValues->GetSubItem(0)->GetName(), "Time [s]:");
    EXPECT_EQ(pValues->GetSubItem(1)->GetData(), reinterpret_cast<DWORD_PTR>(pSignal));
    EXPECT_EQ(pValues->GetSubItem(1)->GetBackgroundColor(), RGB(0, 0, 160));
    EXPECT_EQ(pValues->GetSubItem(1)->GetTextColor(), RGB(255, 255, 255));

    // Over the page: the time and the calibrated sample under the mouse.
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    // A point 50 pixels right of the plot's origin, in page coordinates. The page's window corner
    // is added below because the mouse moves in screen coordinates.
    const CPoint inside(pPage->m_nOriginX + 50, 60);
    CHeadlessDisplay::MoveTo(CPoint(rcPage.left + inside.x, rcPage.top + inside.y));
    Pump();
    EXPECT_EQ(Text(pValues->GetSubItem(0)), pPage->FormatTimeAtX(inside.x, inside.y, FALSE, FALSE, TRUE));
    // Because of the ramp, nSample is both the index of the sample and its raw value, so it can be
    // passed to CalibrateSample as it is.
    const int nSample = pPage->XToSample(inside.x);
    CString expected;
    expected.Format("%.2f", pContainer->CalibrateSample(nSample, TRUE) * pSignal->m_dUnitCoef);
    EXPECT_EQ(Text(pValues->GetSubItem(1)), expected);
    // The interval is shown by a direct call, not by the mouse, but its rows must empty along with
    // the others when the mouse leaves.
    Pane()->ShowInterval(pInterval);
    CMFCPropertyGridProperty* pIntervalRows = Row(2, CPropertiesBarView::GroupIntervalValues);
    EXPECT_EQ(Text(pIntervalRows->GetSubItem(0)), pInterval->GetName());
    EXPECT_EQ(Text(pIntervalRows->GetSubItem(1)), pInterval->FormatLength());

    // Two marks of the cross cursor: their distances in time and in value.
    CCrossCursor* pCross = pPage->GetCrossCursor();
    ASSERT_NE(pCross, nullptr);
    // The marks lie 200 pixels apart across and 60 apart in height (100 - 40); both expected
    // distances below rest on these numbers.
    for (const CPoint& mark : {CPoint(inside.x, 100), CPoint(inside.x + 200, 40)}) {
        pCross->BeginMove(mark.x, mark.y, FALSE);
        pCross->MoveTo(-1, mark.x, mark.y);
        pCross->EndMove();
    }
    ASSERT_TRUE(pCross->AllPlaced(2));
    Pane()->UpdateMeasuredValues(reinterpret_cast<CObject*>(pCross));
    CMFCPropertyGridProperty* pMeasured = Row(2, CPropertiesBarView::GroupMeasuredValues);
    ASSERT_EQ(pMeasured->GetSubItemsCount(), 2);
    // Here 200 is the distance between the marks, not a place on the page as in the hover check.
    EXPECT_EQ(Text(pMeasured->GetSubItem(0)), pPage->FormatTimeAtX(200, 0, FALSE, TRUE, TRUE));
    // 2048 / 1024 gives 2 per pixel, times the page's divisor, times 60 pixels: a divisor of 1
    // would give "120.00". The text is kept for the last check of the test.
    expected.Format("%.2f", 2048.0 / 1024.0 * pPage->m_nAmplitudeDivisor * 60);
    EXPECT_EQ(Text(pMeasured->GetSubItem(1)), expected);
    // Paints at once, so that the picture shows the page with its marks.
    pPage->RedrawWindow();
    Shot("pane_recall_hover.png");

    // The mouse goes over the pane: the values under it and the interval go.
    CRect rcPane;
    Pane()->GetWindowRect(&rcPane);
    CHeadlessDisplay::MoveTo(rcPane.CenterPoint());
    Pump();
    for (int i = 0; i < pValues->GetSubItemsCount(); ++i)
        EXPECT_EQ(Text(pValues->GetSubItem(i)), "") << i;
    for (int i = 0; i < pIntervalRows->GetSubItemsCount(); ++i)
        EXPECT_EQ(Text(pIntervalRows->GetSubItem(i)), "") << i;
    // The marks stay measured.
    EXPECT_EQ(Text(pMeasured->GetSubItem(1)), expected);
    Shot("pane_recall_left.png");
}

TEST_F(PropertiesPaneTest, AModulesZonesListTheLastZoneFirstWithTheirCounts)
{
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "pane_zones.pdb");
    ASSERT_NE(pRecall, nullptr);
    Switch(pRecall, 1);
    Switch(pRecall, 8);
    ASSERT_EQ(ShownPage(), CPropertiesBarView::PageMeasure);
    CMFCPropertyGridProperty* pZones = Row(2, CPropertiesBarView::GroupZones);
    ASSERT_NE(pZones, nullptr);

    CMOModule module;
    module.m_strModuleName = "Power";
    module.m_nColor = RGB(200, 0, 0);
    auto* pList = new CMOMVX_Zones();
    // A COLORREF has red in its lowest byte, ARGB has blue there, so the zones get the bytes
    // rearranged: RGB(250, 250, 200) is stored as 0xFFFAFAC8. The rows must give the COLORREF
    // back. A light and a dark colour are included to check both text colours.
    const COLORREF colours[] = {RGB(250, 250, 200), RGB(40, 40, 40), RGB(0, 160, 0)};
    for (int i = 0; i < 3; ++i) {
        auto* pZone = new CMOMVX_Zone();
        pZone->SetName(CString("Zone ") + CString(std::to_string(i + 1).c_str()));
        // Zones keep ARGB colours.
        pZone->SetColor(0xFF000000u | (GetRValue(colours[i]) << 16) | (GetGValue(colours[i]) << 8) | GetBValue(colours[i]));
        // Hits of 10, 20 and 30 tell the zones apart, so the order of the rows shows in the counts
        // as well as in the names.
        pZone->AddHits(static_cast<UINT>(10 * (i + 1)));
        pList->InsertChild(pZone, -1, FALSE);
    }
    module.SetZones(pList);

    Pane()->ShowModuleZones(&module);
    ASSERT_EQ(pZones->GetSubItemsCount(), 1);
    CMFCPropertyGridProperty* pGroup = pZones->GetSubItem(0);
    EXPECT_STREQ(pGroup->GetName(), "Power");
    EXPECT_EQ(pGroup->GetTextColor(), RGB(200, 0, 0));
    ASSERT_EQ(pGroup->GetSubItemsCount(), 3);
    EXPECT_STREQ(pGroup->GetSubItem(0)->GetName(), "Zone 3");
    EXPECT_EQ(Text(pGroup->GetSubItem(0)), "30");
    EXPECT_EQ(Text(pGroup->GetSubItem(2)), "10");
    EXPECT_EQ(pGroup->GetSubItem(1)->GetBackgroundColor(), RGB(40, 40, 40));
    // Text is white on the dark Zone 2 and black on the light Zone 1, which comes last.
    EXPECT_EQ(pGroup->GetSubItem(1)->GetTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(pGroup->GetSubItem(2)->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(pGroup->GetSubItem(2)->GetBackgroundColor(), RGB(250, 250, 200));
    EXPECT_TRUE(pZones->IsExpanded());
    Shot("pane_recall_zones.png");

    // The zones editor opening (808) takes them away.
    BroadcastUpdate(FALSE, -1, -1, 808);
    // The group row itself stays, empty and folded; only the module's rows under it go.
    EXPECT_EQ(pZones->GetSubItemsCount(), 0);
    EXPECT_FALSE(pZones->IsExpanded());
}

} // namespace

TEST_F(PropertiesPaneTest, AltInTheFloatingPaneHandsTheKeyboardToTheMainFrameUntilTheMenuCloses)
{
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "pane_alt.pdb");
    ASSERT_NE(pRecall, nullptr);
    Switch(pRecall, 1);
    CPFL_Bar_Properties& bar = MainFrame()->m_propertiesBar;
    CWnd* pGrid = Pane()->GetGrid(CPropertiesBarView::PageMeasure);
    ASSERT_NE(pGrid, nullptr);
    // The key is posted, not sent, so that it passes through the message loop, where MFC lets
    // windows translate it first. Bit 29 of the last parameter says that Alt is down.
    const auto altDown = [&] {
        ::PostMessage(pGrid->GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU, 0x20000000);
        Pump();
    };

    // Docked, the bar is in the main frame: the keyboard stays where it is.
    pGrid->SetFocus();
    altDown();
    EXPECT_EQ(::GetFocus(), pGrid->GetSafeHwnd());

    MainFrame()->FloatControlBar(&bar, CPoint(400, 300));
    Pump();
    ASSERT_TRUE(bar.IsFloating());
    // The focus is set again because floating the bar may have moved it; the test means something
    // only if the grid has it before Alt.
    pGrid->SetFocus();
    ASSERT_EQ(::GetFocus(), pGrid->GetSafeHwnd());
    altDown();
    // The frame passes the keyboard on to its active page, inside it.
    const HWND hFocus = ::GetFocus();
    EXPECT_TRUE(hFocus == MainFrame()->GetSafeHwnd() || ::IsChild(MainFrame()->GetSafeHwnd(), hFocus));
    EXPECT_NE(hFocus, pGrid->GetSafeHwnd());
    // No menu is really opened: the message that ends a menu loop is sent by hand, and the focus
    // must return to the very grid that had it.
    MainFrame()->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(::GetFocus(), pGrid->GetSafeHwnd());
}
