#include "app/CAboutDlg.h"

#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT WM_PROBE = WM_APP + 1;

// Looks at the box once it is up, then presses its "OK" image button.
class CAboutProbe : public CAboutDlg {
public:
    CRect client;
    CRect picture;
    CRect ok;
    CRect web;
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
        bPictureEnabled = GetPicture().IsWindowEnabled();
        bOwnerDrawn = (GetOkButton().GetButtonStyle() & BS_OWNERDRAW) == BS_OWNERDRAW &&
                      (GetWebButton().GetButtonStyle() & BS_OWNERDRAW) == BS_OWNERDRAW;
        bImages = GetPicture().HasImage() && GetOkButton().HasImage() && GetWebButton().HasImage();
        GetWebButton().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        bHotWhileOver = GetWebButton().IsHot();
        GetWebButton().SendMessage(WM_MOUSELEAVE, 0, 0);
        bHotAfterLeaving = GetWebButton().IsHot();
        UpdateWindow();
        if (CHeadlessDisplay* pDisplay = GetHeadlessDisplay())
            bScreenshot = pDisplay->Screenshot(m_hWnd, screenshotPath.c_str());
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
    CWinApp app("About");
    CAboutProbe about;
    about.screenshotPath =
        (std::filesystem::temp_directory_path() / ("morvex_about_" + std::to_string(::getpid()) + ".png")).string();
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(about.bScreenshot) << about.screenshotPath;

    EXPECT_EQ(about.picture, about.client);
    EXPECT_FALSE(about.bPictureEnabled);
    EXPECT_EQ(about.ok, CRect(15, 299, 15 + 85, 299 + 57));
    EXPECT_EQ(about.web, CRect(191, 289, 191 + 121, 289 + 67));
    EXPECT_TRUE(about.bOwnerDrawn);
    EXPECT_TRUE(about.bImages);
    EXPECT_TRUE(about.bHotWhileOver);
    EXPECT_FALSE(about.bHotAfterLeaving);
}

} // namespace
