// The caption and title providers of the static text, and the small ones of
// the button and the check box, on a rider's dashboard: personal files made
// from the template are opened as stored files, each rider gets a session
// and a dashboard of its own, and the dashboard's factory gives the items
// their controls, which refresh as the dashboard makes them.
// Dates and times are read in the C locale (MM/dd/yyyy, HH:mm:ss).

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/button/CMCTheme_Button.h"
#include "controls/button/CMorvexButton.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/static/CMCTheme_Static.h"
#include "controls/static/CMorvexStatic.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScopedLocale.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using PersonalFiles = PFLDatabases;

constexpr DWORD kTitleFlag = 0x1000;

// A rider of a personal file with its session and its dashboard.
struct Rider {
    CMOPFL_Person* pPerson = nullptr;
    CMOSession* pSession = nullptr;
    CMOMVX_Dashboard* pDashboard = nullptr;
    CMOMVX_DashboardItem* pRoot = nullptr;
};

class StaticProvidersTest : public testsupport::ControlHostTest {
protected:
    static constexpr RECT kRect{20, 20, 340, 44};

    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        files_.Open();
        if (HasFatalFailure())
            return;
        files_list_ = std::make_unique<CMOPFL_RecallFiles>();
        anna_ = OpenRider("anna.pdb", "Novak", "Anna", COleDateTime(2012, 5, 3, 10, 0, 0),
                          COleDateTime(2012, 5, 3, 10, 20, 0));
        ASSERT_NE(anna_.pSession, nullptr);
        // The open files are what the providers find.
        frame_.activeFileObject = files_list_.get();
    }
    void TearDown() override
    {
        // The controls belong to the items: the host lets them go first.
        if (host_)
            host_->RemoveAll();
        files_list_.reset();
        files_.Close();
        ControlHostTest::TearDown();
    }

    Rider OpenRider(const char* file, const char* last, const char* first, const COleDateTime& start,
                    const COleDateTime& end)
    {
        Rider rider;
        const CString path = files_.MakePersonalFile(file, "SDE_ZENTROVA", last, first, 1);
        CMOPFL_Recall* pFile = PersonalFiles::OpenStoredFile(*files_list_, path);
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return rider;
        pFile->AddMonitorSession(200, start.m_dt, "Ride");
        const CMOID persons(3460, 9);
        rider.pPerson = dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&persons));
        EXPECT_NE(rider.pPerson, nullptr);
        if (rider.pPerson == nullptr)
            return rider;
        rider.pSession = dynamic_cast<CMOSession*>(rider.pPerson->GetCurrentSession());
        EXPECT_NE(rider.pSession, nullptr) << "the new session is the rider's current one";
        if (rider.pSession != nullptr) {
            rider.pSession->m_StartDate = start;
            rider.pSession->m_EndDate = end;
        }
        rider.pDashboard = new CMOMVX_Dashboard;
        rider.pDashboard->Init(nullptr);
        rider.pPerson->InsertChild(rider.pDashboard, -1, FALSE);
        rider.pRoot = CGalleryDashboard::AddItem(*rider.pDashboard, "CTRL_PANEL", "");
        rider.pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
        return rider;
    }

    // An item of the rider's dashboard on the theme, given its control by
    // the dashboard's factory (which binds and refreshes it), and shown.
    template <class Control>
    Control* AddItem(const Rider& rider, LPCTSTR lpszType, int nTheme, LPCTSTR lpszCaption, const RECT& rect = kRect)
    {
        CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(*rider.pRoot, lpszType, lpszCaption, CRect(rect));
        pItem->SetTheme(nTheme);
        // The settings take the item's theme when they are made.
        pItem->CreateSettings();
        CMorvexControl* pControl = CDashboardControlFactory::CreateItemControl(*pItem, host_.get(), FALSE);
        EXPECT_NE(pControl, nullptr) << lpszType;
        if (pControl != nullptr)
            host_->AddControl(pControl, rect, FALSE);
        auto* pTyped = dynamic_cast<Control*>(pControl);
        EXPECT_NE(pTyped, nullptr);
        return pTyped;
    }
    CMorvexStatic* AddTitle(int nTheme, LPCTSTR lpszCaption, const Rider* pRider = nullptr)
    {
        return AddItem<CMorvexStatic>(pRider != nullptr ? *pRider : anna_, "CTRL_STATIC", nTheme, lpszCaption);
    }

    ScopedUserLocale locale_{"C.UTF-8"};
    PersonalFiles files_;
    CRecordingMainFrame frame_;
    std::unique_ptr<CMOPFL_RecallFiles> files_list_;
    Rider anna_;
};

constexpr const char* kAnnasSession = "05/03/2012; 10:00:00 - 10:20:00";

TEST_F(StaticProvidersTest, EachThemeShowsItsTextOfTheRidersSession)
{
    struct Case {
        int nTheme;
        std::string expected;
    };
    const Case cases[] = {
        {0, "Configured"},
        {100, "Configured"},
        {106, "Configured"},
        {111, "Configured"},
        {7, "Anna Novak"},
        {9, std::string("Anna Novak [") + kAnnasSession + "]"},
        // The title's prefix is empty: the text starts with a blank.
        {101, std::string(" [") + kAnnasSession + "]"},
        {102, std::string(" [Anna Novak; ") + kAnnasSession + "]"},
        {112, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        CMorvexStatic* pStatic = AddTitle(c.nTheme, "Configured");
        ASSERT_NE(pStatic, nullptr);
        EXPECT_EQ(std::string(pStatic->GetText()), c.expected);
        // A refresh shows the same again.
        pStatic->UpdateData(FALSE);
        EXPECT_EQ(std::string(pStatic->GetText()), c.expected);
    }
}

TEST_F(StaticProvidersTest, ATrainingSummaryTitleOnTheRidersDashboardIsPainted)
{
    CMorvexStatic* pStatic = AddTitle(101, "Training");
    ASSERT_NE(pStatic, nullptr);
    ASSERT_EQ(pStatic->GetDashboardPerson(), anna_.pPerson);
    EXPECT_EQ(std::string(pStatic->GetText()), std::string(" [") + kAnnasSession + "]");
    const auto shot = Render("title_101.png");
    const RECT& r = kRect;
    const int nInk = shot->Count(r, [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100; });
    EXPECT_GT(nInk, 40) << "the title's text";
}

TEST_F(StaticProvidersTest, WithoutASessionOrFilesTheConfiguredCaptionStays)
{
    // No files object found: the title themes build nothing.
    frame_.activeFileObject = nullptr;
    for (const int nTheme : {7, 9, 101, 102}) {
        SCOPED_TRACE(nTheme);
        CMorvexStatic* pStatic = AddTitle(nTheme, "Training");
        ASSERT_NE(pStatic, nullptr);
        EXPECT_EQ(pStatic->GetText(), "Training");
    }
    host_->RemoveAll();
    frame_.activeFileObject = files_list_.get();
    // The rider without a current session.
    CMorvexObj* pList = anna_.pSession->GetParent();
    ASSERT_NE(pList, nullptr);
    pList->RemoveChildAt(pList->IndexOfChild(anna_.pSession), FALSE);
    anna_.pSession = nullptr;
    ASSERT_EQ(anna_.pPerson->GetCurrentSession(), nullptr);
    for (const int nTheme : {9, 101, 102}) {
        SCOPED_TRACE(nTheme);
        CMorvexStatic* pStatic = AddTitle(nTheme, "Training");
        ASSERT_NE(pStatic, nullptr);
        EXPECT_EQ(pStatic->GetText(), "Training");
    }
}

TEST_F(StaticProvidersTest, TheNameThemeTintsThePanelInTheRidersColour)
{
    anna_.pPerson->m_dwColor = 0xFFD9822B;
    CMorvexStatic* pStatic = AddTitle(7, "Name");
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->GetText(), "Anna Novak");
    const CStaticLayoutParams& l = pStatic->GetLayoutParams();
    EXPECT_TRUE(l.m_bOverlayShown);
    EXPECT_EQ(l.m_overlayColor, 0xFFD9822Bu);
    const auto shot = Render("title_name.png");
    EXPECT_TRUE(Near(shot->At(l.m_nDrawLeft + 3, l.m_nDrawTop + l.m_nDrawHeight / 2),
                     testsupport::ColorFromArgb(0xFFD9822B), 40));
}

// The info title follows the rider's state; the dashboard hides while the
// session runs. The button of the same theme offers "Exit" only while the
// rider is disconnected, and the check box always reads "Exit".
TEST_F(StaticProvidersTest, TheInfoThemeFollowsTheRidersState)
{
    CMorvexStatic* pStatic = AddTitle(104, "Info");
    auto* pButton = AddItem<CMorvexButton>(anna_, "CTRL_BUTTON", 104, "Leave", RECT{20, 60, 120, 88});
    auto* pBox = AddItem<CMorvexCheckBox>(anna_, "CTRL_CHECKBOX", 104, "Quit", RECT{20, 100, 160, 120});
    ASSERT_TRUE(pStatic != nullptr && pButton != nullptr && pBox != nullptr);
    EXPECT_EQ(pBox->GetCaption(), "Exit");
    // A rider rides when connected with a running session.
    struct Step {
        DWORD dwConnection;   // 0: as it was
        DWORD dwSession;      // 0: as it was
        const char* text;
        BOOL bDashboardVisible;
        BOOL bButtonVisible;
        const char* button;
    };
    const Step steps[] = {
        {PERSONSTATE_CONNECTED, PERSONSTATE_SESSION_16, "Info", FALSE, FALSE, "Leave"},
        {0, PERSONSTATE_PAUSED, "Session paused!", TRUE, FALSE, "Leave"},
        {0, PERSONSTATE_ENDED, "Session ended!", TRUE, FALSE, "Leave"},
        {PERSONSTATE_DISCONNECTED, 0, "Disconnected", TRUE, TRUE, "Exit"},
        {PERSONSTATE_CONNECTED, PERSONSTATE_SESSION_16, "Info", FALSE, FALSE, "Exit"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        if (s.dwConnection != 0)
            anna_.pPerson->SetState(s.dwConnection);
        if (s.dwSession != 0)
            anna_.pPerson->SetState(s.dwSession);
        pStatic->UpdateData(FALSE);
        pButton->UpdateData(FALSE);
        pBox->UpdateData(FALSE);
        EXPECT_EQ(pStatic->GetText(), s.text);
        EXPECT_EQ(anna_.pDashboard->IsVisible(), s.bDashboardVisible);
        EXPECT_EQ(pButton->GetItem()->GetVisible(), s.bButtonVisible);
        EXPECT_EQ(pButton->GetCaption(), s.button);
        EXPECT_EQ(pBox->GetCaption(), "Exit");
    }
}

// A group's title: the first marked rider's session (recall), the last
// one's (training date).
TEST_F(StaticProvidersTest, GroupTitlesShowTheFirstOrTheLastMarkedRider)
{
    Rider jonas = OpenRider("jonas.pdb", "Berg", "Jonas", COleDateTime(2012, 5, 3, 11, 0, 0),
                            COleDateTime(2012, 5, 3, 11, 30, 0));
    ASSERT_NE(jonas.pSession, nullptr);
    anna_.pPerson->SetFlagBits(kTitleFlag, kTitleFlag, FALSE);
    jonas.pPerson->SetFlagBits(kTitleFlag, kTitleFlag, FALSE);
    struct Case {
        int nTheme;
        const char* expected;
    };
    const Case cases[] = {
        {103, " [05/03/2012; 10:00:00 - 10:20:00]"},
        {105, "05/03/2012 [11:00:00 - 11:30:00]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        CMorvexStatic* pStatic = AddTitle(c.nTheme, "Group");
        ASSERT_NE(pStatic, nullptr);
        EXPECT_EQ(pStatic->GetText(), c.expected);
    }
    // Unmarked, the second rider does not count.
    jonas.pPerson->SetFlagBits(0, kTitleFlag, FALSE);
    CMorvexStatic* pStatic = AddTitle(105, "Group");
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->GetText(), "05/03/2012 [10:00:00 - 10:20:00]");
}

TEST_F(StaticProvidersTest, TheHistoryThemeShowsTheFilteredPeriod)
{
    CMPA_ParametersSet* pSettings = g_pMPA_ParametersSet;
    ASSERT_NE(pSettings, nullptr);
    struct Case {
        BOOL bInterval;
        COleDateTime from, till;
        const char* expected;
    };
    const Case cases[] = {
        {TRUE, COleDateTime(2012, 3, 15, 0, 0, 0), COleDateTime(2012, 5, 20, 0, 0, 0), "Anna Novak [03.2012 - 05.2012]"},
        {FALSE, COleDateTime(2012, 5, 3, 0, 0, 0), COleDateTime(2012, 5, 3, 0, 0, 0), "Anna Novak [05.2012]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        pSettings->SetParameterInt("PersonHistory_Filtered", 1);
        pSettings->SetParameterDouble("PersonHistory_From", c.from.m_dt);
        pSettings->SetParameterDouble("PersonHistory_Till", c.till.m_dt);
        pSettings->SetParameterInt("PersonHistory_Resolution", 2);
        pSettings->SetParameterInt("PersonHistory_Interval", c.bInterval);
        CMorvexStatic* pStatic = AddTitle(10, "History");
        ASSERT_NE(pStatic, nullptr);
        EXPECT_EQ(pStatic->GetText(), c.expected);
    }
    pSettings->SetParameterInt("PersonHistory_Filtered", 0);
}

// The design preview reads no person: a sample name and the sample session.
TEST_F(StaticProvidersTest, ThePreviewShowsTheSampleNameAndSession)
{
    frame_.activeFileObject = nullptr;
    struct Case {
        int nTheme;
        const char* expected;
    };
    const Case cases[] = {
        {7, "John Doe"},
        {9, "John Doe [10/10/2010; 15:45:00 - 15:55:00]"},
        {10, "John Doe [06.2011]"},
        {101, " [10/10/2010; 15:45:00 - 15:55:00]"},
        {102, " [John Doe; 10/10/2010; 15:45:00 - 15:55:00]"},
        {103, " [10/10/2010; 15:45:00 - 15:55:00]"},
        {105, "10/10/2010 [15:45:00 - 15:55:00]"},
    };
    auto* pStatic = dynamic_cast<CMorvexStatic*>(Add(CMorvexStatic::kTypeId, kRect, TRUE));
    ASSERT_NE(pStatic, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        pStatic->SetThemeId(c.nTheme, TRUE);
        EXPECT_EQ(pStatic->GetText(), c.expected);
    }
}

}  // namespace
