// The editors' add, delete and delete-all pictures on two rows of plain
// push buttons, as the programmes editor has them, drawn on the headless
// display.

#include "dialogs/pictures/CEditorButtonPictures.h"

#include "platform/afx/CWnd.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordingParent.h"

#include <set>
#include <string>

namespace {

// Reds and greens of the marks; a washed-out picture has neither.
bool IsGreen(COLORREF c)
{
    // The other two channels must be low as well, so a mid grey such as (160, 160, 160) does not
    // count although its green value alone would pass.
    return GetGValue(c) > 120 && GetRValue(c) < 100 && GetBValue(c) < 100;
}
bool IsRed(COLORREF c)
{
    return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
}

class EditorButtonPicturesTest : public testsupport::HeadlessAfxTest {};

TEST_F(EditorButtonPicturesTest, BothRowsShowTheSamePicturesBesideTheirTextsAndADisabledOneWashedOut)
{
    testsupport::RecordingParent parent(RECT{40, 40, 400, 120});
    const char* texts[] = {"Add...", "Delete", "Delete all"};
    // i % 3 gives the column and i / 3 the row: i = 4 is the second row's "Delete", with ID 104,
    // left edge 125 and top edge 44.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(parent.AddChild("BUTTON", texts[i % 3], BS_PUSHBUTTON,
                                  RECT{10 + 115 * (i % 3), 8 + 36 * (i / 3), 115 + 115 * (i % 3), 34 + 36 * (i / 3)},
                                  100 + i),
                  nullptr);
    CEditorButtonPictures pictures;
    CWnd* pDialog = CWnd::FromHandle(parent.hwnd);
    // One object serves both rows, which is why the loop below may expect equal handles from them.
    pictures.Show(*pDialog, 100, 101, 102);
    pictures.Show(*pDialog, 103, 104, 105);

    const auto imageOf = [&](int i) {
        return ::SendMessage(::GetDlgItem(parent.hwnd, 100 + i), BM_GETIMAGE, IMAGE_BITMAP, 0);
    };
    std::set<LRESULT> images;
    for (int i = 0; i < 6; ++i) {
        const LRESULT image = imageOf(i);
        ASSERT_NE(image, 0) << i;
        images.insert(image);
        // The second row shares the first row's pictures, loaded once.
        EXPECT_EQ(image, imageOf(i % 3)) << i;
        BITMAP bm{};
        ASSERT_NE(::GetObject(reinterpret_cast<HBITMAP>(image), sizeof bm, &bm), 0) << "alive while shown";
        EXPECT_EQ(bm.bmWidth, 16);
        EXPECT_EQ(bm.bmHeight, 16);
    }
    // The set drops the second row's repeats, so 3 also proves that "Delete" and "Delete all" have
    // pictures of their own.
    EXPECT_EQ(images.size(), 3u);

    ::EnableWindow(::GetDlgItem(parent.hwnd, 105), FALSE);
    ::RedrawWindow(parent.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const std::string path = ScreenshotPathKeptOnFailure("editor_button_pictures", "buttons.png");
    ASSERT_TRUE(display_->Screenshot(parent.hwnd, path.c_str()));
    testsupport::PngPixels shot(path);
    ASSERT_TRUE(shot.Ok());
    const auto button = [&](int i) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(parent.hwnd, 100 + i), &r);
        // GetWindowRect answers in screen coordinates; taking off the parent's client origin
        // brings button 0 back to left 10 and top 8, where it was created.
        POINT origin{0, 0};
        ::ClientToScreen(parent.hwnd, &origin);
        ::OffsetRect(&r, -origin.x, -origin.y);
        return r;
    };
    // The loop takes just the first two columns, which look alike in both rows. The third differs:
    // button 2 is enabled, button 5 was disabled above, so each has its own check after the loop.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(shot.Count(button(3 * row), IsGreen), 10) << "the add picture's plus";
        EXPECT_EQ(shot.Count(button(3 * row), IsRed), 0);
        EXPECT_GT(shot.Count(button(3 * row + 1), IsRed), 10) << "the delete picture's cross";
    }
    EXPECT_GT(shot.Count(button(2), IsRed), 10);
    EXPECT_EQ(shot.Count(button(5), IsRed), 0) << "disabled, the cross is washed out";
}

}  // namespace
