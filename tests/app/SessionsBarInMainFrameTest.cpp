// The sessions bar the program makes in a recall frame of the real main
// frame, over a personal file of three sessions opened through the recall
// template (the pages are the frame tests' stand-ins).

#include "platform/dao/CDaoDatabase.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "views/bars/sessions/CPFL_Bar_Sessions.h"

namespace {

class SessionsBarInMainFrameTest : public PersonFileFrameTest {
protected:
    // The frame tests' file with two more sessions after its "Morning".
    CPFL_CldFrm* OpenThreeSessions()
    {
        const CString strPath = MakePersonalFileIn(m_dir, "sessions.pdb", "Berg");
        CDaoDatabase db;
        db.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        const char* names[] = {"Hill", "Sprint"};
        for (int i = 0; i < 2; ++i) {
            const COleVariant id(static_cast<LONG>(i + 2), VT_I4);
            db.Execute("INSERT INTO [SESSIONS] (ID, Name, StartDate, EndDate) VALUES (?1, ?2, ?3, ?4)",
                       {id, COleVariant(CString(names[i])), COleVariant(COleDateTime(2024, 5, 3 + i, 9, 0, 0)),
                        COleVariant(COleDateTime(2024, 5, 3 + i, 10, 0, 0))});
            db.Execute("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (?1, ?1, 'CD_FORCE')", {id});
            db.Execute("INSERT INTO [INTERVALS] (SessionID, Name, StartSample, EndSample, Sort) "
                       "VALUES (?1, 'All', 0, 1000, 0)",
                       {id});
        }
        db.Close();
        CDocument* pDocument = OpenFile(RecallTemplate(), strPath);
        if (pDocument == nullptr)
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pDocument->GetNextView(pos);
        auto* pFrame = pView != nullptr ? dynamic_cast<CPFL_CldFrm*>(pView->GetParentFrame()) : nullptr;
        if (pFrame != nullptr) {
            MainFrame()->MDIMaximize(pFrame);
            Pump();
        }
        return pFrame;
    }
};

TEST_F(SessionsBarInMainFrameTest, TheRecallFrameShowsOneTabPerSessionAtItsTop)
{
    // The program's own bar in place of the frame tests' stand-in.
    missing.insert("CPFL_Bar_Sessions_Recall");
    CPFL_CldFrm* pFrame = OpenThreeSessions();
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Sessions*>(pFrame->GetSessionsBar());
    ASSERT_NE(pBar, nullptr);
    // The bars the recalled signals page asks for.
    pFrame->ShowBarsForView(0x3F87, 0, 1, 0);
    Pump();
    ASSERT_TRUE(pBar->IsWindowVisible()) << "switched on by default";
    // The main frame's idle time gives the bars their first update.
    MainFrame()->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    Pump();
    ASSERT_TRUE(pBar->m_initialised);
    ASSERT_EQ(pBar->GetSessionTabCount(), 3);
    const char* expected[] = {"Morning", "Hill", "Sprint"};
    for (int i = 0; i < 3; ++i) {
        char text[32] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ASSERT_TRUE(pBar->GetTabs().GetItem(i, &item));
        EXPECT_STREQ(text, expected[i]);
    }
    EXPECT_EQ(pBar->GetTabs().GetCurSel(), 0);

    // At the top of the frame's client area, 12 pixels high, across it.
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    EXPECT_EQ(rcBar.top, rcClient.top);
    CRect rcInside;
    pBar->GetClientRect(&rcInside);
    EXPECT_EQ(rcInside.Height(), 12);
    // The frame opens on its last page here (the polar one): the tabs take the whole bar.
    ASSERT_EQ(pFrame->GetShownPageId(), 32u);
    CRect rcTabs;
    pBar->GetTabs().GetWindowRect(&rcTabs);
    pBar->ScreenToClient(&rcTabs);
    EXPECT_EQ(rcTabs.left, 0);
    EXPECT_EQ(rcTabs.right, rcInside.right);
    EXPECT_FALSE(pBar->GetTimeScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetGraphScrollBar().IsWindowVisible());
    Shot("sessions_bar.png");
}

}  // namespace
