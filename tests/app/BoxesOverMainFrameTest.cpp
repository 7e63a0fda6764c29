// The boxes a user meets first, opened over the real main frame shown
// maximised: the system message box, the program's information and
// question boxes and the about box each open centred over the frame,
// owned by it and on the screen. Each writes a screenshot of the screen.

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/messages/CDlgMAI_Info.h"
#include "dialogs/messages/CDlgMAI_Question.h"
#include "dialogs/messages/CMorvexUiServices.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageBox.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "tests/app/ShellFrameFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so it cannot be mistaken for a
// system message. CProbe posts it to itself and handles it in WindowProc.
constexpr UINT WM_PROBE = WM_APP + 31;

// What a box looked like once it was up.
struct Seen {
    CRect rect;
    // Stays null when the box has no owner, so the comparison with the frame's handle fails.
    HWND owner = nullptr;
    bool shot = false;
    // Stays 0 for a box without an IDC_MAI_TEXT control, since Look skips the count then.
    int nTextLines = 0;  // of the program boxes' text
};

// Has to run while the box is still up: its handle is of no use once the modal call returns, so
// the measurements are copied into seen for the test to check afterwards.
void Look(HWND box, const std::string& path, Seen& seen)
{
    ::GetWindowRect(box, &seen.rect);
    seen.owner = ::GetWindow(box, GW_OWNER);
    if (HWND text = ::GetDlgItem(box, IDC_MAI_TEXT))
        seen.nTextLines = static_cast<int>(::SendMessage(text, EM_GETLINECOUNT, 0, 0));
    ::RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Taken after the forced redraw. RDW_UPDATENOW paints before RedrawWindow returns, so the
    // picture does not show a box with painting still pending.
    seen.shot = GetHeadlessDisplay()->ScreenshotScreen(path.c_str());
}

// A program dialog that looks at itself once its modal loop runs, then ends.
template <class Base>
class CProbe : public Base {
public:
    using Base::Base;
    std::string path;
    Seen seen;

protected:
    BOOL OnInitDialog() override
    {
        // The base class fills the dialog first. The probe message is posted, not sent, because
        // the modal loop is not yet running here; it is handled once that loop fetches messages.
        const BOOL bResult = Base::OnInitDialog();
        this->PostMessage(WM_PROBE);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PROBE)
            return Base::WindowProc(message, wParam, lParam);
        // Look comes before EndDialog, while the window can still be measured. Without EndDialog
        // the test would wait in DoModal for a user.
        Look(this->m_hWnd, path, seen);
        this->EndDialog(IDOK);
        return 0;
    }
};

// Puts the frame into the state a user sees after start-up. The application object is made before
// the base set-up and released after the base tear-down, so it outlives the frame that it points
// to.
class BoxesOverMainFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CWinApp>("MorvexBoxesTest");
        MainFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses what is not there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeMainFrame());
        m_app->m_pMainWnd = m_pFrame;
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC"));
        // Reads as the second half of the line above: the parameter is stored first, then the
        // working mode is applied.
        CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, TRUE);
        m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        m_pFrame->SetStartupComplete(TRUE);
        Pump();
    }
    void TearDown() override
    {
        // Clears the hook again in case a test ended early; the hook's lambda refers to locals of
        // the test that would be gone.
        user::SetMessageWindowShownHook(nullptr);
        MainFrameTest::TearDown();
        m_app.reset();
    }

    std::unique_ptr<CWinApp> m_app;
};

TEST_F(BoxesOverMainFrameTest, EachBoxOpensCentredOverTheMaximisedFrame)
{
    // Preconditions of the cases below: the message box takes the active window as its owner, so
    // the frame must be active for the owner check to mean anything.
    ASSERT_TRUE(::IsZoomed(m_hFrame));
    ASSERT_EQ(::GetActiveWindow(), m_hFrame);
    CRect frame;
    ::GetWindowRect(m_hFrame, &frame);
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);

    struct Case {
        const char* name;
        std::function<Seen(const std::string&)> open;
    };
    const Case cases[] = {
        {"message_box",
         [](const std::string& path) {
             Seen seen;
             // The lambda holds seen and path by reference, so it must not stay installed after
             // this function; it is removed before the return.
             user::SetMessageWindowShownHook([&](HWND box) {
                 Look(box, path, seen);
                 // Return presses the default button. MessageBox blocks until the box is answered,
                 // so this key is what lets the case go on.
                 CHeadlessDisplay::PressKey(VK_RETURN);
             });
             // As the program asks: through its services, owned by the active window.
             CMorvexUiServices services;
             services.MessageBox("The person file could not be opened.", "Morvex", MB_OK | MB_ICONWARNING);
             user::SetMessageWindowShownHook(nullptr);
             return seen;
         }},
        {"info_box",
         [](const std::string& path) {
             CProbe<CDlgMAI_Info> box(CString("The workout was saved."));
             box.path = path;
             box.DoModal();
             return box.seen;
         }},
        {"question_box",
         [](const std::string& path) {
             CProbe<CDlgMAI_Question> box(CString("Overwrite the file?"), TRUE, TRUE);
             box.path = path;
             box.DoModal();
             return box.seen;
         }},
        {"about_box",
         [](const std::string& path) {
             CProbe<CAboutDlg> box;
             box.path = path;
             box.DoModal();
             return box.seen;
         }},
    };
    for (const Case& c : cases) {
        // Names the case in the output, as the same checks run for the four boxes.
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        const std::string path = shelltest::ScreenshotPath("boxes_over_main_frame", file.c_str());
        const Seen seen = c.open(path);
        // An empty rectangle means that nothing was measured, and the position checks below would
        // say nothing.
        ASSERT_FALSE(seen.rect.IsRectEmpty());
        EXPECT_TRUE(seen.shot) << path;
        EXPECT_EQ(seen.owner, m_hFrame);
        // One pixel is allowed for rounding. In a frame from 0 to 800, a box 301 wide starts at
        // 249 and ends at 550, so its centre comes out as 399, not 400.
        EXPECT_NEAR(seen.rect.CenterPoint().x, frame.CenterPoint().x, 1);
        EXPECT_NEAR(seen.rect.CenterPoint().y, frame.CenterPoint().y, 1);
        EXPECT_GE(seen.rect.left, work.left);
        EXPECT_GE(seen.rect.top, work.top);
        EXPECT_LE(seen.rect.right, work.right);
        EXPECT_LE(seen.rect.bottom, work.bottom);
        // A modal box disables its owner while it is open, so the frame has to be enabled again
        // after each case or it would take no more input.
        EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    }
}

// A text wider than the box goes on over several lines, as the transfer's
// message about raw forces does, instead of running out of sight.
TEST_F(BoxesOverMainFrameTest, ALongTextWrapsInTheInformationAndQuestionBoxes)
{
    const CString strLong("The device sent no force calibration: the transferred forces are kept raw, "
                          "and the power of the sessions is left as the bike measured it.");
    {
        CProbe<CDlgMAI_Info> box(strLong);
        box.path = shelltest::ScreenshotPath("boxes_over_main_frame", "info_long.png");
        box.DoModal();
        EXPECT_GE(box.seen.nTextLines, 2);
    }
    {
        CProbe<CDlgMAI_Question> box(strLong, TRUE, TRUE);
        box.path = shelltest::ScreenshotPath("boxes_over_main_frame", "question_long.png");
        box.DoModal();
        EXPECT_GE(box.seen.nTextLines, 2);
    }
    {
        // The counter-check: a short text gives exactly one line, so the counts of two or more
        // above come from wrapping and not from the control itself.
        CProbe<CDlgMAI_Info> box(CString("The workout was saved."));
        box.path = shelltest::ScreenshotPath("boxes_over_main_frame", "info_short.png");
        box.DoModal();
        EXPECT_EQ(box.seen.nTextLines, 1);
    }
}

}  // namespace
