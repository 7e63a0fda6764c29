// The modeless wait box over an owner on the headless display: the stage
// text, the progress bar driven directly and through the progress
// messages worker code posts, and the cancel flag that "Cancel" and Esc
// raise without closing the box.

#include "dialogs/messages/CDlgMAI_InfoModeless.h"

#include "device/DeviceMessages.h"
#include "tests/dialogs/BoxScript.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using namespace boxtest;

class WaitBoxTest : public ::testing::Test, protected CBoxStage {
protected:
    void SetUp() override
    {
        OpenStage(CRect(40, 40, 900, 700));
    }
    void TearDown() override
    {
        m_box.reset();
        CloseStage();
    }

    // Created hidden from its template, as its owner does.
    CDlgMAI_InfoModeless& MakeBox(BOOL bShowCancel)
    {
        m_box = std::make_unique<CDlgMAI_InfoModeless>(7, bShowCancel, &m_owner);
        EXPECT_TRUE(m_box->Create(CDlgMAI_InfoModeless::IDD, &m_owner));
        Pump();
        EXPECT_FALSE(m_box->IsWindowVisible());
        return *m_box;
    }
    // Range and position of the bar.
    static std::pair<int, int> Range(CDlgMAI_InfoModeless& box)
    {
        int nLower = 0;
        int nUpper = 0;
        box.m_progress.GetRange(nLower, nUpper);
        return {nLower, nUpper};
    }
    static void PostSteps(CDlgMAI_InfoModeless& box, int n)
    {
        for (int i = 0; i < n; ++i)
            box.PostMessage(WM_COMM_PROGRESS_STEP);
        Pump();
    }

    CRecordingMainFrame m_frame;
    std::unique_ptr<CDlgMAI_InfoModeless> m_box;
};

TEST_F(WaitBoxTest, ShowBoxPutsTheStageInFrontAndHideBoxTakesItAway)
{
    CDlgMAI_InfoModeless& box = MakeBox(TRUE);
    EXPECT_EQ(box.m_nValue, 7);
    box.ShowBox("Mounting the bike's storage...\r\nPlease wait", TRUE, 4);
    Pump();
    EXPECT_TRUE(box.IsWindowVisible());
    EXPECT_EQ(ItemText(box.m_hWnd, IDC_MAI_TEXT), "Mounting the bike's storage...\r\nPlease wait");
    EXPECT_TRUE(IsShown(box.m_hWnd, IDC_MAI_PROGRESS));
    EXPECT_TRUE(IsShown(box.m_hWnd, IDCANCEL));
    EXPECT_EQ(::GetActiveWindow(), box.m_hWnd);
    CRect placed;
    CRect owner;
    box.GetWindowRect(&placed);
    m_owner.GetWindowRect(&owner);
    EXPECT_NEAR(placed.CenterPoint().x, owner.CenterPoint().x, 1);
    EXPECT_NEAR(placed.CenterPoint().y, owner.CenterPoint().y, 1);
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == box.m_hWnd || ::IsChild(box.m_hWnd, focus));
    PostSteps(box, 1);
    const std::string path = ::testing::TempDir() + "mai_info_modeless.png";
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(box.m_hWnd, path.c_str())) << path;

    // A stage without progress: the bar goes, the text changes at once.
    box.ShowBox("Copying sessions", FALSE, 0);
    EXPECT_FALSE(IsShown(box.m_hWnd, IDC_MAI_PROGRESS));
    box.SetText("Copying session 2 of 3");
    EXPECT_EQ(ItemText(box.m_hWnd, IDC_MAI_TEXT), "Copying session 2 of 3");

    box.HideBox();
    Pump();
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_FALSE(IsShown(box.m_hWnd, IDC_MAI_PROGRESS));
    // Waiting is no settings change.
    EXPECT_TRUE(m_frame.broadcasts.empty());
}

TEST_F(WaitBoxTest, TheBarFillsButNeverWrapsAndZeroStepsKeepIt)
{
    CDlgMAI_InfoModeless& box = MakeBox(FALSE);
    box.ShowBox("Uploading", TRUE, 3);
    EXPECT_EQ(Range(box), std::make_pair(0, 3));
    EXPECT_EQ(box.m_progress.GetPos(), 0);
    PostSteps(box, 2);
    EXPECT_EQ(box.m_progress.GetPos(), 2);
    // More steps than the range: full, not started over.
    PostSteps(box, 5);
    EXPECT_EQ(box.m_progress.GetPos(), 3);

    // The next stage without steps keeps range and position.
    box.ShowBox("Checking the upload", TRUE, 0);
    EXPECT_EQ(Range(box), std::make_pair(0, 3));
    EXPECT_EQ(box.m_progress.GetPos(), 3);
    // With steps it starts over.
    box.ShowBox("Next file", TRUE, 10);
    EXPECT_EQ(Range(box), std::make_pair(0, 10));
    EXPECT_EQ(box.m_progress.GetPos(), 0);
}

TEST_F(WaitBoxTest, TheRangeMessageSetsStepsAndTheStartPosition)
{
    CDlgMAI_InfoModeless& box = MakeBox(FALSE);
    box.ShowBox("Transfer", TRUE, 50);
    const struct {
        WPARAM steps;
        LPARAM start;
        int pos;
    } cases[] = {
        {8, 3, 3},
        // Only the low 16 bits are the position.
        {20, MAKELPARAM(5, 7), 5},
        {6, 0, 0},
    };
    for (const auto& c : cases) {
        box.PostMessage(WM_COMM_PROGRESS_RANGE, c.steps, c.start);
        Pump();
        EXPECT_EQ(Range(box), std::make_pair(0, static_cast<int>(c.steps))) << c.steps;
        EXPECT_EQ(box.m_progress.GetPos(), c.pos) << c.steps;
    }
    // Stepped by one up to the new end, not past it.
    PostSteps(box, 9);
    EXPECT_EQ(box.m_progress.GetPos(), 6);
}

TEST_F(WaitBoxTest, CancelAndEscRaiseTheFlagAndTheBoxStays)
{
    const struct {
        const char* what;
        BOOL showCancel;
        bool click;   // else Esc
    } cases[] = {
        {"Cancel", TRUE, true},
        {"Esc with Cancel", TRUE, false},
        {"Esc without Cancel", FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDlgMAI_InfoModeless& box = MakeBox(c.showCancel);
        box.ShowBox("Importing", TRUE, 5);
        Pump();
        EXPECT_EQ(IsShown(box.m_hWnd, IDCANCEL), c.showCancel != FALSE);
        EXPECT_FALSE(box.IsCancelled());
        if (c.click)
            Click(box.m_hWnd, IDCANCEL);
        else
            Press(VK_ESCAPE);
        EXPECT_TRUE(box.IsCancelled());
        EXPECT_TRUE(::IsWindow(box.m_hWnd));
        EXPECT_TRUE(box.IsWindowVisible());
        // The flag stays until the next stage is shown.
        Press(VK_RETURN);
        EXPECT_TRUE(box.IsCancelled());
        box.ShowBox("Next", TRUE, 0);
        EXPECT_FALSE(box.IsCancelled());
        box.DestroyWindow();
    }
}

}  // namespace
