// The main frame's two side-pane docking bars around the person-file
// frames: where they show, the user's close button, and what the
// properties bar does for its pane.

#include "res/resource.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "views/documents/CPFL_Bar_Analysis.h"
#include "views/documents/CPFL_Bar_Properties.h"

namespace {

// Stands in for the properties pane: a plain child window that counts how
// often its hover values were cleared.
class CTestPropertiesPane : public CWnd, public CPropertiesPaneLink {
public:
    CWnd* GetPaneWnd() override { return this; }
    void UpdateCursorValues(int, int) override {}
    void UpdateMeasuredValues(CObject*) override {}
    void ShowInterval(CObject*) override {}
    void ShowModuleZones(CObject*) override {}
    void ClearHover() override { ++clears; }
    int clears = 0;
};

class PersonFileSidePanesTest : public PersonFileFrameTest {
protected:
    CPFL_Bar_Properties& Properties() { return MainFrame()->m_propertiesBar; }
    CPFL_Bar_Analysis& Analysis() { return MainFrame()->m_analysesBar; }
    void Switch(CPFL_CldFrm* pFrame, ULONGLONG nPage)
    {
        pFrame->SwitchView(nPage, FALSE, TRUE);
        Pump();
    }
};

TEST_F(PersonFileSidePanesTest, BothPanesShowOnlyWithTheRecallPagesTheyServe)
{
    struct Case {
        int nTemplate;
        ULONGLONG nPage;
        bool properties;
        bool analysis;
    };
    const Case cases[] = {
        {RecallTemplate(), 1, true, true},   {RecallTemplate(), 2, false, false}, {RecallTemplate(), 4, false, true},
        {RecallTemplate(), 8, true, true},   {RecallTemplate(), 16, true, true},  {RecallTemplate(), 32, true, true},
        {RecallTemplate(), 64, true, true},  {MonitorTemplate(), 1, false, false}, {MonitorTemplate(), 8, false, false},
        {MonitorTemplate(), 16, false, false}, {MonitorTemplate(), 32, false, false},
        {MonitorTemplate(), 64, false, false},
    };
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "panes_recall.pdb");
    ASSERT_NE(pRecall, nullptr);
    CPFL_CldFrm* pMonitor = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTemplate) + "/" + std::to_string(c.nPage));
        if (c.nTemplate == MonitorTemplate() && pMonitor == nullptr) {
            pMonitor = Open(MonitorTemplate(), "panes_monitor.pdb");
            ASSERT_NE(pMonitor, nullptr);
        }
        CPFL_CldFrm* pFrame = c.nTemplate == RecallTemplate() ? pRecall : pMonitor;
        // From another page, so that the switch is a real one.
        Switch(pFrame, c.nPage == 1 ? 8 : 1);
        Switch(pFrame, c.nPage);
        ASSERT_EQ(pFrame->GetShownPageId(), c.nPage);
        EXPECT_EQ(Properties().IsWindowVisible() != FALSE, c.properties);
        EXPECT_EQ(Analysis().IsWindowVisible() != FALSE, c.analysis);
        if (c.nTemplate == RecallTemplate() && c.nPage == 1)
            Shot("panes_recall_signals.png");
        if (c.nTemplate == RecallTemplate() && c.nPage == 4)
            Shot("panes_recall_statistics.png");
        if (c.nTemplate == MonitorTemplate() && c.nPage == 1)
            Shot("panes_monitor_signals.png");
    }

    // Back in the recall frame the panes follow its current page again.
    MainFrame()->MDIActivate(pRecall);
    Pump();
    ASSERT_EQ(pRecall->GetShownPageId(), 64u);
    EXPECT_TRUE(Properties().IsWindowVisible());
    EXPECT_TRUE(Analysis().IsWindowVisible());
}

TEST_F(PersonFileSidePanesTest, APaneTheUserClosedStaysHiddenUntilItsCommandShowsIt)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "closed.pdb");
    ASSERT_NE(pFrame, nullptr);
    Switch(pFrame, 1);
    ASSERT_TRUE(Properties().IsWindowVisible());

    CRect rcWindow;
    Properties().GetWindowRect(&rcWindow);
    CRect rcClose = Properties().CloseButtonRect();
    rcClose.OffsetRect(rcWindow.left, rcWindow.top);
    CHeadlessDisplay::ClickAt(rcClose.CenterPoint());
    Pump();
    EXPECT_FALSE(Properties().IsWindowVisible());
    EXPECT_FALSE(Properties().IsBarEnabled());

    // Page switches and frame activation leave it closed.
    for (ULONGLONG nPage : {8, 1, 32}) {
        Switch(pFrame, nPage);
        EXPECT_FALSE(Properties().IsWindowVisible()) << nPage;
        EXPECT_TRUE(Analysis().IsWindowVisible()) << nPage;
    }
    MainFrame()->MDIActivate(pFrame);
    Pump();
    EXPECT_FALSE(Properties().IsWindowVisible());
    Shot("panes_properties_closed.png");

    MainFrame()->SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES_BAR);
    Pump();
    EXPECT_TRUE(Properties().IsWindowVisible());
    EXPECT_TRUE(Properties().IsBarEnabled());
    // From now on it follows the pages again.
    Switch(pFrame, 2);
    EXPECT_FALSE(Properties().IsWindowVisible());
    Switch(pFrame, 16);
    EXPECT_TRUE(Properties().IsWindowVisible());
}

TEST_F(PersonFileSidePanesTest, ThePropertiesBarKeepsItsPaneFillingItAndClearsItsHoverForRecallPages)
{
    CPFL_CldFrm* pRecall = Open(RecallTemplate(), "hover.pdb");
    ASSERT_NE(pRecall, nullptr);
    Switch(pRecall, 1);
    CTestPropertiesPane pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &Properties(), 1004));
    Properties().SetPropertiesPane(&pane);

    // Resizing the main frame resizes the docked bar; the pane follows.
    MainFrame()->ShowWindow(SW_RESTORE);
    MainFrame()->SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOZORDER);
    Pump();
    CRect rcClient;
    Properties().GetClientRect(&rcClient);
    CRect rcPane;
    pane.GetWindowRect(&rcPane);
    Properties().ScreenToClient(&rcPane);
    EXPECT_EQ(rcPane, rcClient);
    EXPECT_GT(rcPane.Height(), 100);

    struct Case {
        int nCode;
        int clears;
    };
    // Only code 16 clears it, and only while a recall page is shown.
    for (const Case& c : {Case{16, 1}, Case{17, 0}, Case{600, 0}}) {
        pane.clears = 0;
        MainFrame()->UpdateAllBars(c.nCode);
        EXPECT_EQ(pane.clears, c.clears) << c.nCode;
    }
    // The mouse well inside the page: activations do not touch the bars.
    CRect rcPage;
    pRecall->GetSignalsView()->GetWindowRect(&rcPage);
    CHeadlessDisplay::MoveTo(rcPage.CenterPoint());
    Pump();
    CPFL_CldFrm* pMonitor = Open(MonitorTemplate(), "hover_monitor.pdb");
    ASSERT_NE(pMonitor, nullptr);
    pane.clears = 0;
    MainFrame()->UpdateAllBars(16);
    EXPECT_EQ(pane.clears, 0);
    MainFrame()->MDIActivate(pRecall);
    Pump();
    EXPECT_EQ(pane.clears, 0);
    MainFrame()->UpdateAllBars(16);
    EXPECT_EQ(pane.clears, 1);

    // A page activated while the mouse rests on the bar tells the bars so.
    CRect rcBar;
    Properties().GetWindowRect(&rcBar);
    CHeadlessDisplay::MoveTo(rcBar.CenterPoint());
    Pump();
    pane.clears = 0;
    auto* pPage = dynamic_cast<CPFL_View*>(pRecall->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    pPage->OnActivateView(TRUE, pPage, nullptr);
    EXPECT_EQ(pane.clears, 1);

    // A pane without its window is left alone.
    pane.DestroyWindow();
    pane.clears = 0;
    MainFrame()->UpdateAllBars(16);
    EXPECT_EQ(pane.clears, 0);
    Properties().SetPropertiesPane(nullptr);
}

} // namespace
