/*
 * Opens the about box modally and checks its layout, buttons, version line and painted pixels.
 * CAboutProbe posts itself a message from OnInitDialog, and when the modal loop delivers it,
 * copies what it sees into public fields, takes a screenshot and clicks OK. The click ends
 * DoModal, and the tests then compare the fields, since the windows can no longer be asked. A test
 * must set the screenshot path before it calls DoModal.
 */
#include "app/CAboutDlg.h"

#include "app/MorvexVersion.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "res/resource.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT WM_PROBE = WM_APP + 1;

// Looks at the box once it is up, then presses its "OK" image button.
class CAboutProbe : public CAboutDlg {
public:
    // client, picture, ok and web are in client coordinates, while window is in screen
    // coordinates.
    CRect client;
    CRect picture;
    CRect ok;
    CRect web;
    CRect window;
    // Relative to the window's top left corner, title bar included, to match the pixels of the
    // window's screenshot.
    CRect versionInWindow;
    CString versionText;
    BOOL bVersionShown = FALSE;
    // Starts as the opposite of what the test expects, as the other flags do, so a probe that did
    // not run fails the checks and does not pass by default.
    BOOL bPictureEnabled = TRUE;
    BOOL bOwnerDrawn = FALSE;
    BOOL bImages = FALSE;
    BOOL bHotWhileOver = FALSE;
    BOOL bHotAfterLeaving = TRUE;
    BOOL bScreenshot = FALSE;
    std::string screenshotPath;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CAboutDlg::OnInitDialog();
        PostMessage(WM_PROBE);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PROBE)
            return CAboutDlg::WindowProc(message, wParam, lParam);
        GetClientRect(&client);
        picture = ChildRect(GetPicture());
        ok = ChildRect(GetOkButton());
        web = ChildRect(GetWebButton());
        GetWindowRect(&window);
        // If the control is missing, the text stays empty and bVersionShown stays FALSE, which the
        // version test reports.
        if (CWnd* pVersion = GetDlgItem(IDC_ABOUT_VERSION)) {
            pVersion->GetWindowText(versionText);
            bVersionShown = pVersion->IsWindowVisible();
            pVersion->GetWindowRect(&versionInWindow);
            // Moves screen coordinates to window ones: with the window at left 300 and the line at
            // 320, the line's left becomes 20.
            versionInWindow.OffsetRect(-window.left, -window.top);
        }
        bPictureEnabled = GetPicture().IsWindowEnabled();
        // BS_OWNERDRAW is 0x0B, several bits and not one flag, so the masked value is compared as
        // a whole. BS_AUTOCHECKBOX, 0x03, would also give a non-zero result under the mask.
        bOwnerDrawn = (GetOkButton().GetButtonStyle() & BS_OWNERDRAW) == BS_OWNERDRAW &&
                      (GetWebButton().GetButtonStyle() & BS_OWNERDRAW) == BS_OWNERDRAW;
        bImages = GetPicture().HasImage() && GetOkButton().HasImage() && GetWebButton().HasImage();
        // The mouse messages are sent, not posted, so the button has handled each one by the time
        // IsHot is read. No real pointer has to move.
        GetWebButton().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        bHotWhileOver = GetWebButton().IsHot();
        GetWebButton().SendMessage(WM_MOUSELEAVE, 0, 0);
        bHotAfterLeaving = GetWebButton().IsHot();
        // Paints what is still pending, including the button's return from its hot look, before
        // the picture is taken.
        UpdateWindow();
        if (CHeadlessDisplay* pDisplay = GetHeadlessDisplay())
            bScreenshot = pDisplay->Screenshot(m_hWnd, screenshotPath.c_str());
        // Comes last, because the click closes the box. DoModal then returns the button's IDOK,
        // which both tests check.
        GetOkButton().Click();
        return 0;
    }

private:
    CRect ChildRect(CWnd& child) const
    {
        CRect rect;
        child.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
};

TEST(AboutDlgTest, PictureAndImageButtonsSitWhereTheBoxPutsThemAndOkCloses)
{
    // The application object is there before the dialog and outlives it.
    CWinApp app("About");
    CAboutProbe about;
    about.screenshotPath =
        (std::filesystem::temp_directory_path() / ("morvex_about_" + std::to_string(::getpid()) + ".png")).string();
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(about.bScreenshot) << about.screenshotPath;

    // The picture fills the whole client area, so the buttons and the version line lie on top of
    // it.
    EXPECT_EQ(about.picture, about.client);
    EXPECT_FALSE(about.bPictureEnabled);
    // Left, top, right, bottom: the button is 85 by 57 and ends at 356. The web button is 121 by
    // 67 and ends at 289 + 67 = 356 too, so the two share a bottom edge.
    EXPECT_EQ(about.ok, CRect(15, 299, 15 + 85, 299 + 57));
    EXPECT_EQ(about.web, CRect(191, 289, 191 + 121, 289 + 67));
    EXPECT_TRUE(about.bOwnerDrawn);
    EXPECT_TRUE(about.bImages);
    EXPECT_TRUE(about.bHotWhileOver);
    EXPECT_FALSE(about.bHotAfterLeaving);

    // Without an owner it is centred on the work area.
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR(about.window.CenterPoint().x, (work.left + work.right) / 2, 1);
    EXPECT_NEAR(about.window.CenterPoint().y, (work.top + work.bottom) / 2, 1);
}

TEST(AboutDlgTest, TheVersionLineShowsTheBuildsVersionOnThePicture)
{
    CWinApp app("About");
    CAboutProbe about;
    about.screenshotPath = (std::filesystem::temp_directory_path() /
                            ("morvex_about_version_" + std::to_string(::getpid()) + ".png"))
                               .string();
    // Stops here on failure, as the pixel checks below need the picture that this run writes.
    ASSERT_EQ(about.DoModal(), IDOK);
    ASSERT_TRUE(about.bScreenshot);
    EXPECT_EQ(about.versionText, CString("Version ") + MORVEX_VERSION);
    EXPECT_TRUE(about.bVersionShown);

    // Light letters on the picture's navy, between the maker's name and the
    // buttons; neither the picture nor the dialog's grey covers them.
    const testsupport::PngPixels shot(about.screenshotPath);
    ASSERT_TRUE(shot.Ok());
    const CRect& line = about.versionInWindow;
    ASSERT_FALSE(line.IsRectEmpty());
    // The line must lie within the picture's width before pixels are counted in it.
    ASSERT_LE(line.right, shot.Width());
    // The navy has red 27 and blue 70, so it cannot count as light. Smoothed letter edges between
    // the two colours may fall into neither count.
    const int light = shot.Count(line, [](COLORREF c) { return GetRValue(c) > 160 && GetBValue(c) > 160; });
    const int navy = shot.Count(line, [](COLORREF c) { return c == RGB(27, 45, 70); });
    const int grey = shot.Count(line, [](COLORREF c) { return c == ::GetSysColor(COLOR_3DFACE); });
    EXPECT_GT(light, 40);
    // More than half of the line's area has to be background, which a covering control of another
    // colour would prevent.
    EXPECT_GT(navy, line.Width() * line.Height() / 2);
    EXPECT_EQ(grey, 0);
    // MORVEX_KEEP_SCREENSHOTS keeps the picture for a look.
    if (!::testing::Test::HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        std::filesystem::remove(about.screenshotPath);
}

} // namespace
