/*
 * Checks a list box that shows pictures from an image list by running it inside a real dialog on
 * the headless display. The dialog comes from a template built in memory, and it takes over the
 * list control and adds three pictures while it initialises. Along the way it records the indexes
 * it gets back and the selection at each change notice. The test then compares item rectangles,
 * sends a click through the message queue and reads colours back from a screenshot of the screen.
 */
#include "platform/afx/COXImageListBox.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogResourceTest.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

enum : UINT { IDD_PICTURES = 150, IDC_PICTURES = 1201 };

DialogTemplate PicturesTemplate()
{
    DialogTemplate t;
    t.ex = true;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    t.cx = 260;
    t.cy = 80;
    t.caption = "Pictures";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // LBS_NOTIFY makes the list send LBN_SELCHANGE to the dialog; without it the message map entry
    // would stay silent and m_changes empty.
    t.items = {
        testsupport::Item("LISTBOX", "", IDC_PICTURES,
                          DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_BORDER |
                              WS_TABSTOP,
                          7, 7, 240, 50),
    };
    return t;
}

class CPicturesDialog : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CPicturesDialog(CWnd* pParent) : CDialog(IDD_PICTURES, pParent) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The control exists once the dialog is created, so it is subclassed first; the image list
        // must then be set up before the first AddImage.
        m_list.SubclassDlgItem(IDC_PICTURES, this);
        m_list.InitImageList(60, 60, ILC_COLOR24 | ILC_MASK);
        // 32 x 32 pictures on white, a coloured square in the middle.
        for (COLORREF color : {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)}) {
            CBitmap bitmap;
            {
                // The inner scope destroys the DC before AddImage gets the bitmap, because a
                // bitmap still selected into one DC cannot be selected into another.
                CDC paint;
                paint.CreateCompatibleDC(nullptr);
                bitmap.CreateCompatibleBitmap(&paint, 32, 32);
                paint.SelectObject(&bitmap);
                paint.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255));
                paint.FillSolidRect(8, 8, 16, 16, color);
            }
            m_added.push_back(m_list.AddImage(&bitmap, RGB(255, 255, 255)));
        }
        return TRUE;
    }
    afx_msg void OnSelChange() { m_changes.push_back(m_list.GetCurSel()); }

    COXImageListBox m_list;
    std::vector<int> m_added;
    std::vector<int> m_changes;
};

BEGIN_MESSAGE_MAP(CPicturesDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_PICTURES, &CPicturesDialog::OnSelChange)
END_MESSAGE_MAP()

class ImageListBoxTest : public testsupport::DialogResourceTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartWith("Image List Box Test", PicturesTemplate(), IDD_PICTURES, CRect(20, 20, 620, 320)));
    }
};

TEST_F(ImageListBoxTest, PicturesStandInOneRowCentredAndTheClickedOneIsSelected)
{
    CPicturesDialog dialog(&owner_);
    ASSERT_TRUE(dialog.Create(IDD_PICTURES, &owner_));
    dialog.ShowWindow(SW_SHOW);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(dialog.m_added, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(dialog.m_list.GetCount(), 3);

    // One row of items of the image's size plus the frame.
    const int pitch = 60 + 2 * COXImageListBox::Frame;
    for (int i = 0; i < 3; ++i) {
        CRect r;
        dialog.m_list.GetItemRect(i, &r);
        EXPECT_EQ(r.left, i * pitch) << i;
        EXPECT_EQ(r.top, 0) << i;
        EXPECT_EQ(r.Width(), pitch) << i;
        EXPECT_EQ(r.Height(), pitch) << i;
    }

    CRect third;
    dialog.m_list.GetItemRect(2, &third);
    POINT at = third.CenterPoint();
    ::ClientToScreen(dialog.m_list.m_hWnd, &at);
    CHeadlessDisplay::ClickAt(at);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(dialog.m_list.GetCurSel(), 2);
    // A single entry shows that the click notified once and that adding the pictures notified
    // nothing.
    EXPECT_EQ(dialog.m_changes, (std::vector<int>{2}));

    dialog.m_list.Invalidate();
    user::PumpMessagesUntilIdle();
    const auto shot = (std::filesystem::path(::testing::TempDir()) /
                       ("image_list_box_" + std::to_string(::getpid()) + ".png"))
                          .string();
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(shot.c_str()));
    testsupport::PngPixels pixels(shot);
    ASSERT_TRUE(pixels.Ok());
    // Takes a point relative to an item and converts it to screen coordinates, since the
    // screenshot covers the whole screen.
    auto pixel = [&](int item, int x, int y) {
        CRect r;
        dialog.m_list.GetItemRect(item, &r);
        POINT p{r.left + x, r.top + y};
        ::ClientToScreen(dialog.m_list.m_hWnd, &p);
        return pixels.At(p.x, p.y);
    };
    // The 32-pixel picture sits in the middle of its 60-pixel image: its
    // square at the centre, the white around it transparent.
    const int mid = pitch / 2;
    // The picture begins (60 - 32) / 2 = 14 pixels into the image and its square 8 further on, so
    // the square spans Frame + 22 to Frame + 37; mid is Frame + 30, inside it.
    EXPECT_EQ(pixel(0, mid, mid), RGB(200, 0, 0));
    EXPECT_EQ(pixel(1, mid, mid), RGB(0, 150, 0));
    EXPECT_EQ(pixel(2, mid, mid), RGB(0, 0, 220));
    // Point (6, 6) lies before the picture begins, so the item's background shows: window colour
    // for item 0, highlight for the clicked item 2.
    EXPECT_EQ(pixel(0, 6, 6), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel(2, 6, 6), GetSysColor(COLOR_HIGHLIGHT));
    if (!HasFailure())
        std::filesystem::remove(shot);
    dialog.DestroyWindow();
}

}  // namespace
