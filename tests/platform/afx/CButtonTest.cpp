// The static and button wrappers over their controls: the calls, owner
// drawing reflected to the button's DrawItem, and CBitmapButton's images.

#include "platform/afx/CBitmapButton.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// A parent that counts the clicks of its button 1.
class CClickParent : public CWnd {
public:
    int clicks = 0;

protected:
    afx_msg void OnButton() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// Only clicks from control id 1 are routed to the counter; buttons created with other ids leave it
// alone.
BEGIN_MESSAGE_MAP(CClickParent, CWnd)
    ON_BN_CLICKED(1, &CClickParent::OnButton)
END_MESSAGE_MAP()

// An owner-drawn button that keeps what it was asked to draw.
class CRecordingButton : public CButton {
public:
    std::vector<std::pair<UINT, UINT>> draws;   // (action, state)
    // Stores the request and paints nothing, so a test can compare the exact sequence of actions
    // and states.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { draws.emplace_back(lpDIS->itemAction, lpDIS->itemState); }
};

// Solid-colour PNG bitmaps by resource id.
class ColourBitmaps : public CBitmapResourceSource {
public:
    void Add(UINT id, COLORREF colour, int width, int height)
    {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may hand over the PNG in several pieces, so the callback appends each one to the
        // vector passed as closure. An id should therefore be added once: a second image would be
        // appended to the first.
        cairo_surface_write_to_png_stream(
            image,
            [](void* closure, const unsigned char* data, unsigned int length) {
                auto* out = static_cast<std::vector<unsigned char>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &pngs[id]);
        cairo_surface_destroy(image);
    }
    // Hands out a pointer into the map's own vector, so the bytes stay valid only while this
    // source lives and the entry is unchanged.
    bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) override
    {
        // A lookup with find leaves the map alone when the id is unknown, where the index operator
        // would create an empty entry.
        auto it = pngs.find(nID);
        if (it == pngs.end())
            return false;
        pData = it->second.data();
        nSize = it->second.size();
        return true;
    }
    bool FindBitmap(LPCTSTR, const void*&, std::size_t&) override { return false; }

private:
    std::map<UINT, std::vector<unsigned char>> pngs;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

class CButtonTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be
        // checked here before a window is created.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
        // The parent is made active so that its buttons can take the focus, and the pump then
        // handles the pending messages before a test begins.
        parent_.SetActiveWindow();
        user::PumpMessagesUntilIdle();
    }

    // Gives screen coordinates, which is what the simulated mouse expects.
    static POINT Centre(const CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r.CenterPoint();
    }

    // Reads the window's own surface in client coordinates. The pixel is copied before the device
    // context is released.
    static COLORREF PixelAt(CWnd& w, int x, int y)
    {
        CDC* dc = w.GetDC();
        const COLORREF c = dc->GetPixel(x, y);
        w.ReleaseDC(dc);
        return c;
    }

    CClickParent parent_;
};

TEST_F(CButtonTest, TheWrappersDriveTheirControls)
{
    CButton box;
    ASSERT_TRUE(box.Create("Option", kChild | BS_AUTOCHECKBOX, CRect(10, 10, 120, 30), &parent_, 1));
    // The style carries other bits as well, so the button type has to be masked out before it is
    // compared.
    EXPECT_EQ(box.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_AUTOCHECKBOX));
    box.SetCheck(BST_CHECKED);
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    // Click goes round the control to the parent's map.
    box.Click();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    // Exactly one click: the SetCheck call above changed the check mark without notifying the
    // parent.
    EXPECT_EQ(parent_.clicks, 1);
    box.SetState(TRUE);
    EXPECT_NE(box.GetState() & BST_PUSHED, 0u);
    box.SetState(FALSE);
    EXPECT_EQ(box.GetState() & BST_PUSHED, 0u);

    CButton push;
    ASSERT_TRUE(push.Create("Go", kChild | BS_PUSHBUTTON | BS_BITMAP, CRect(10, 40, 120, 70), &parent_, 2));
    push.SetButtonStyle(BS_DEFPUSHBUTTON);
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_DEFPUSHBUTTON));
    // Changing the button type must leave the flag that makes it show a bitmap.
    EXPECT_NE(push.GetButtonStyle() & BS_BITMAP, 0u);
    CBitmap first;
    first.CreateBitmap(8, 8, 1, 32, nullptr);
    // SetBitmap returns the image it replaces: null at first, then the first bitmap when the image
    // is taken away again. The button does not own the bitmap, so it can be used for the static
    // control further down.
    EXPECT_EQ(push.SetBitmap(first), nullptr);
    EXPECT_EQ(push.GetBitmap(), static_cast<HBITMAP>(first));
    EXPECT_EQ(push.SetBitmap(nullptr), static_cast<HBITMAP>(first));

    CStatic icon;
    ASSERT_TRUE(icon.Create("", kChild | SS_ICON | SS_CENTERIMAGE, CRect(150, 10, 200, 60), &parent_));
    HICON warning = LoadIcon(nullptr, IDI_WARNING);
    EXPECT_EQ(icon.SetIcon(warning), nullptr);
    EXPECT_EQ(icon.GetIcon(), warning);
    CStatic picture;
    ASSERT_TRUE(picture.Create("", kChild | SS_BITMAP, CRect(150, 70, 200, 120), &parent_));
    EXPECT_EQ(picture.SetBitmap(first), nullptr);
    EXPECT_EQ(picture.GetBitmap(), static_cast<HBITMAP>(first));
}

TEST_F(CButtonTest, AnOwnerDrawnButtonDrawsInItsOwnDrawItem)
{
    CRecordingButton button;
    ASSERT_TRUE(button.Create("", kChild | BS_OWNERDRAW, CRect(10, 10, 110, 40), &parent_, 5));
    // Painting waits in the message queue, so nothing is recorded until the pump runs.
    user::PumpMessagesUntilIdle();
    ASSERT_FALSE(button.draws.empty());
    EXPECT_EQ(button.draws.back(), (std::pair<UINT, UINT>{ODA_DRAWENTIRE, 0}));

    button.draws.clear();
    // Press and release are pumped separately, so each is fully handled before the next. The press
    // first gives the button the focus and then selects it; the release drops the selection but
    // keeps the focus.
    CHeadlessDisplay::PressAt(Centre(button));
    user::PumpMessagesUntilIdle();
    CHeadlessDisplay::ReleaseAt(Centre(button));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(button.draws, (std::vector<std::pair<UINT, UINT>>{{ODA_FOCUS, ODS_FOCUS},
                                                                 {ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                                                                 {ODA_SELECT, ODS_FOCUS}}));
}

TEST_F(CButtonTest, ABitmapButtonShowsTheImageOfItsState)
{
    ColourBitmaps source;
    source.Add(301, RGB(200, 0, 0), 24, 16);   // up
    source.Add(302, RGB(0, 160, 0), 24, 16);   // down
    source.Add(303, RGB(0, 0, 200), 24, 16);   // focused
    source.Add(304, RGB(90, 90, 90), 24, 16);  // disabled
    // The global source now points at a local object, so the default one is installed again before
    // this test ends.
    SetBitmapResourceSource(&source);

    CBitmapButton missing;
    EXPECT_FALSE(missing.LoadBitmaps(399u));

    CBitmapButton button;
    ASSERT_TRUE(button.Create("", kChild | BS_OWNERDRAW, CRect(10, 10, 110, 60), &parent_, 6));
    ASSERT_TRUE(button.LoadBitmaps(301, 302, 303, 304));
    button.SizeToContent();
    CRect rc;
    button.GetClientRect(&rc);
    // The button was created at 100 x 50 and shrinks to the size of its image.
    EXPECT_EQ(rc.Size(), CSize(24, 16));

    struct Step {
        const char* what;
        std::function<void()> act;
        COLORREF expected;
    };
    // The steps build on each other. Focus is still there when the button is pressed, so the down
    // image wins over the focused one, and releasing brings the focused image back. The last step
    // moves the focus to the parent before disabling the button.
    const Step steps[] = {
        {"up", [] {}, RGB(200, 0, 0)},
        {"focused", [&] { button.SetFocus(); }, RGB(0, 0, 200)},
        {"pressed", [&] { button.SetState(TRUE); }, RGB(0, 160, 0)},
        {"released", [&] { button.SetState(FALSE); }, RGB(0, 0, 200)},
        {"disabled", [&] { parent_.SetFocus(); button.EnableWindow(FALSE); }, RGB(90, 90, 90)},
    };
    for (const Step& s : steps) {
        s.act();
        button.Invalidate();
        user::PumpMessagesUntilIdle();
        // The point (12, 8) is the middle of the 24 x 16 image, away from its edges.
        EXPECT_EQ(PixelAt(button, 12, 8), s.expected) << s.what;
    }
    gdi::InstallResourceBitmapSource();
}

}  // namespace
