// The analysis pane's entries over two recall files: one per ready
// signals page, the active page's file chooses which grid shows, and a
// closed frame takes its entry with it. The pages are the recalled signals
// page objects the pane is handed as the active one; the analysis runs and
// the sheets are tried in the real main frame (tests/app).

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Recall.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class CHandedPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

class CActiveFrame : public CRecordingMainFrame {
public:
    CMorvexCldFrm* GetActiveChildFrame() const override { return pActive; }
    CMorvexCldFrm* pActive = nullptr;
};

class COpenFramesHost : public CRecordingChildFrameHost {
public:
    BOOL IsChildFrameOpen(const CMDIChildWnd* pFrame) const override { return open.count(pFrame) != 0; }
    std::set<const CMDIChildWnd*> open;
};

class CAnalysisBarViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_pPrevious = CChildFrameHost::Set(&m_host);
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr,
                          0);
        m_pane = new CHandedPane;
        ASSERT_TRUE(m_pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &m_parent, 1,
                                   nullptr));
        for (int i = 0; i < 2; ++i) {
            m_pages[i].m_pFileObject = &m_files[i];
            m_host.open.insert(&m_frames[i]);
        }
    }
    void TearDown() override
    {
        for (auto& page : m_pages)
            page.m_pFileObject = nullptr;
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        CChildFrameHost::Set(m_pPrevious);
    }
    // Page i is ready in frame i, the active one.
    void Ready(int i)
    {
        Activate(i);
        m_pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
    }
    void Activate(int i)
    {
        m_main.pActive = &m_frames[i];
        m_pane->pPage = &m_pages[i];
    }
    bool Shown(int i) { return m_pane->GetGridForFile(&m_files[i])->IsWindowVisible() != FALSE; }

    CActiveFrame m_main;
    COpenFramesHost m_host;
    CChildFrameHost* m_pPrevious = nullptr;
    CWnd m_parent;
    CHandedPane* m_pane = nullptr;
    CMOPFL_Recall m_files[2];
    CPFL_CldFrm_Recall m_frames[2];
    CPFL_View_Signals_Recall m_pages[2];
};

TEST_F(CAnalysisBarViewTest, EachFileHasItsGridAndTheActivePagesFileChoosesTheOneShown)
{
    EXPECT_EQ(m_pane->GetCurrentGrid(), nullptr);
    m_pane->ResetTableSelection();
    Ready(0);
    Ready(1);
    ASSERT_EQ(m_pane->GetEntries().size(), 2u);
    CGrid_PFL_Analysis* pFirst = m_pane->GetGridForFile(&m_files[0]);
    CGrid_PFL_Analysis* pSecond = m_pane->GetGridForFile(&m_files[1]);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(m_pane->GetCurrentGrid(), pSecond);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // Below the 22-pixel header strip.
    CRect rect;
    pSecond->GetWindowRect(&rect);
    EXPECT_EQ(rect.top, CAnalysisBarView::HeaderHeight);
    EXPECT_EQ(rect.Width(), 600);

    Activate(0);
    m_pane->OnBroadcast(UPD_VIEW_ACTIVATED, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_pane->GetCurrentGrid(), pFirst);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));

    // The table forgets its hovered period when a page painted.
    pFirst->m_hoverRow = 3;
    pFirst->m_hoverGroup = 1;
    m_pane->ResetTableSelection();
    EXPECT_EQ(pFirst->m_hoverRow, CGrid_PFL_Analysis::kNone);
    EXPECT_EQ(pFirst->m_hoverGroup, -1);
}

TEST_F(CAnalysisBarViewTest, AClosedFrameTakesItsEntryAndNoActiveFrameLeavesNoCurrentEntry)
{
    Ready(0);
    Ready(1);
    m_host.open.erase(&m_frames[0]);
    m_pane->OnBroadcast(UPD_FRAME_CLOSED, 0, 0, 0, 0, 0);
    ASSERT_EQ(m_pane->GetEntries().size(), 1u);
    EXPECT_EQ(m_pane->GetGridForFile(&m_files[0]), nullptr);
    EXPECT_EQ(m_pane->GetCurrentGrid(), m_pane->GetGridForFile(&m_files[1]));

    m_host.open.clear();
    m_main.pActive = nullptr;
    m_pane->pPage = nullptr;
    m_pane->OnBroadcast(UPD_FRAME_CLOSED, 0, 0, 0, 0, 0);
    EXPECT_TRUE(m_pane->GetEntries().empty());
    EXPECT_EQ(m_pane->GetCurrentEntry(), nullptr);
    // Without an entry the codes that need one do nothing.
    m_pane->OnBroadcast(UPD_ANALYSIS_MODE_CHANGED, 0, 0, 0, 0, 0);
    m_pane->OnBroadcast(UPD_SIGNAL_COLOUR_CHANGED, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_pane->GetRunCount(), 0);
}

} // namespace
