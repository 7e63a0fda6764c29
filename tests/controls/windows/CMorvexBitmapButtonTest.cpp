// The picture button: the image of each state centred on the button, the
// background turned into the face, and the two nudges to the parent when
// the mouse comes and goes.

#include "controls/windows/CMorvexBitmapButton.h"

#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/GdiResources.h"
#include "tests/controls/windows/HelperWindowTest.h"
#include "tests/support/BmpImageStrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

enum : UINT { IDB_NORMAL = 601, IDB_SELECTED, IDB_FOCUS, IDB_DISABLED, IDB_MISSING = 699 };
enum : UINT { IDC_PICTURE = 31 };

constexpr COLORREF kBackground = RGB(255, 0, 255);
constexpr COLORREF kNormal = RGB(30, 60, 200);
constexpr COLORREF kSelected = RGB(0, 160, 0);
constexpr COLORREF kFocus = RGB(230, 200, 0);
constexpr COLORREF kDisabled = RGB(90, 90, 90);

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

class MorvexBitmapButtonTest : public testsupport::HelperWindowTest {
protected:
    void SetUp() override
    {
        HelperWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // 40 x 40 images: a square of the state's colour, 8 pixels in from
        // the edges, on the background.
        const COLORREF colours[] = {kNormal, kSelected, kFocus, kDisabled};
        for (int i = 0; i < 4; ++i) {
            images_[i] = testsupport::BmpImageStrip(40, 40, {colours[i]}, kBackground, 8);
            entries_[i] = {RT_BITMAP_ID, nullptr, IDB_NORMAL + i, nullptr, 0, images_[i].data(), images_[i].size()};
        }
        module_ = AfxCreateResourceModule(entries_, 4);
        ASSERT_NE(module_, nullptr);
        AfxSetResourceHandle(module_);
        gdi::InstallResourceBitmapSource();
    }
    void TearDown() override
    {
        HelperWindowTest::TearDown();
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module_);
    }

    static COLORREF PixelAt(CWnd& w, int x, int y)
    {
        CDC* dc = w.GetDC();
        const COLORREF c = dc->GetPixel(x, y);
        w.ReleaseDC(dc);
        return c;
    }

    std::vector<unsigned char> images_[4];
    AFX_RESOURCE_ENTRY entries_[4]{};
    HINSTANCE module_ = nullptr;
};

TEST_F(MorvexBitmapButtonTest, DrawsTheImageOfItsStateCentred)
{
    // Smaller than the images: the middle of each shows, the square's colour
    // to the edges (from the top-left corner the background would show).
    CMorvexBitmapButton button;
    ASSERT_TRUE(button.Create("", kChild, CRect(20, 20, 40, 40), &parent_, IDC_PICTURE));
    ASSERT_TRUE(button.LoadBitmaps(&parent_, IDB_NORMAL, IDB_SELECTED, IDB_FOCUS, IDB_DISABLED));

    struct Step {
        const char* what;
        std::function<void()> act;
        COLORREF expected;
    };
    const Step steps[] = {
        {"normal", [] {}, kNormal},
        {"focused", [&] { button.SetFocus(); }, kFocus},
        {"pressed", [&] { button.SetState(TRUE); }, kSelected},
        {"released", [&] { button.SetState(FALSE); }, kFocus},
        {"disabled", [&] { parent_.SetFocus(); button.EnableWindow(FALSE); }, kDisabled},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        button.Invalidate();
        Pump();
        EXPECT_EQ(PixelAt(button, 0, 0), s.expected);
        EXPECT_EQ(PixelAt(button, 10, 10), s.expected);
        EXPECT_EQ(PixelAt(button, 19, 19), s.expected);
    }
}

TEST_F(MorvexBitmapButtonTest, TheBackgroundBecomesTheFaceOnlyWhenAskedAndLoaded)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* what;
        UINT nSelected;
        bool parent;
        BOOL bReplace;
        BOOL loaded;
        COLORREF corner;
    };
    const Case cases[] = {
        {"replaced", IDB_SELECTED, true, TRUE, TRUE, face},
        {"not asked", IDB_SELECTED, true, FALSE, TRUE, kBackground},
        {"no parent", IDB_SELECTED, false, TRUE, TRUE, kBackground},
        // The pressed image is missing: the base reports failure, nothing is replaced.
        {"pressed image missing", IDB_MISSING, true, TRUE, FALSE, kBackground},
    };
    std::vector<std::unique_ptr<CMorvexBitmapButton>> buttons;
    int x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buttons.push_back(std::make_unique<CMorvexBitmapButton>());
        CMorvexBitmapButton* button = buttons.back().get();
        ASSERT_TRUE(button->Create("", kChild, CRect(x, 150, x + 40, 190), &parent_, IDC_PICTURE));
        x += 50;
        EXPECT_EQ(button->LoadBitmaps(c.parent ? &parent_ : nullptr, IDB_NORMAL, c.nSelected, IDB_FOCUS, IDB_DISABLED,
                                      c.bReplace),
                  c.loaded);
        button->Invalidate();
        Pump();
        // The button is the images' size: the corner is the background, the middle the square.
        EXPECT_EQ(PixelAt(*button, 2, 2), c.corner);
        EXPECT_EQ(PixelAt(*button, 20, 20), kNormal);
        // Every image was treated: the pressed one too.
        button->SetState(TRUE);
        Pump();
        if (c.nSelected == IDB_SELECTED) {
            EXPECT_EQ(PixelAt(*button, 2, 2), c.corner);
        }
        button->SetState(FALSE);
        Pump();
    }
    const testsupport::PngPixels shot(Shot("bitmap_button", "backgrounds.png"));
    ASSERT_TRUE(shot.Ok());

    CMorvexBitmapButton missing;
    ASSERT_TRUE(missing.Create("", kChild, CRect(10, 250, 50, 290), &parent_, IDC_PICTURE));
    EXPECT_FALSE(missing.LoadBitmaps(&parent_, IDB_MISSING, IDB_SELECTED, 0, 0, TRUE));
}

TEST_F(MorvexBitmapButtonTest, HoverInAndOutNudgesTheParentTwice)
{
    CMorvexBitmapButton button;
    ASSERT_TRUE(button.Create("", kChild, CRect(50, 50, 90, 90), &parent_, IDC_PICTURE));
    ASSERT_TRUE(button.LoadBitmaps(&parent_, IDB_NORMAL, IDB_SELECTED, IDB_FOCUS, IDB_DISABLED));
    CHeadlessDisplay::MoveTo(At(parent_, 10, 10));
    Pump();
    parent_.mouseMoves.clear();

    // In: one nudge, however long and however much the mouse moves there.
    CHeadlessDisplay::MoveTo(At(button, 5, 5));
    Pump();
    EXPECT_EQ(parent_.Nudges(), 1);
    EXPECT_TRUE(button.IsHovered());
    for (int i = 0; i < 5; ++i) {
        CHeadlessDisplay::MoveTo(At(button, 10 + 5 * i, 20));
        Advance(60);
    }
    EXPECT_EQ(parent_.Nudges(), 1);

    // Out: the next tick, at most 100 ms on, nudges again and stops the timer.
    CHeadlessDisplay::MoveTo(At(parent_, 150, 150));
    Pump();
    EXPECT_EQ(parent_.Nudges(), 1);
    Advance(CMorvexBitmapButton::kHoverPeriod);
    EXPECT_EQ(parent_.Nudges(), 2);
    EXPECT_FALSE(button.IsHovered());
    Advance(1000);
    EXPECT_EQ(parent_.Nudges(), 2);
    EXPECT_FALSE(::KillTimer(button.m_hWnd, CMorvexBitmapButton::kHoverTimer));

    // The real moves over the parent came too, with their points.
    EXPECT_GT(parent_.mouseMoves.size(), 2u);

    // And in again.
    CHeadlessDisplay::MoveTo(At(button, 5, 5));
    Pump();
    EXPECT_EQ(parent_.Nudges(), 3);
    EXPECT_TRUE(button.DestroyWindow());
    Advance(1000);
    EXPECT_EQ(parent_.Nudges(), 3);
}

}  // namespace
