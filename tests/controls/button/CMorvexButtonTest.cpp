// The push button in the dashboard host: made through the registries,
// clicked by the mouse and the keyboard (and not clicked where a click was
// not meant), its four looks in pixels, the dialog-header theme, and where
// its layout puts the panel, the caption and the picture.

#include "tests/controls/button/ButtonFixture.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/button/CMCS_Button.h"
#include "controls/themes/CMCTheme.h"
#include "controls/themes/ContentThemeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using buttontest::ButtonTest;
using buttontest::kButtonType;
using buttontest::LoggedMessage;
using namespace Gdiplus;

// A square picture of one colour, which the layout and the pixels show.
Bitmap* MakePicture(int nWidth, int nHeight, ARGB color)
{
    // The caller gets a raw pointer to a new bitmap; the tests pass it to SetPicture and do not
    // delete it themselves.
    auto* pBitmap = new Bitmap(nWidth, nHeight, PixelFormat32bppARGB);
    Graphics g(pBitmap);
    // Clear overwrites every pixel, alpha included, without blending. The Graphics object goes out
    // of scope on return, before anyone else uses the bitmap.
    g.Clear(Color(color));
    return pBitmap;
}

// Opaque, with red 0xE0 and green 0x10, so it passes the red test of the pixel checks (red above
// 0xC0, green below 0x60) with some margin for the gloss.
constexpr ARGB kPictureRed = 0xFFE0102A;

// --- Kind, registries and themes ------------------------------------------------------

TEST_F(ButtonTest, TheRegistriesMakeTheButtonWithItsSettingsAndStyle)
{
    ASSERT_NE(g_pMOMVX_Controls, nullptr);
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(kButtonType), RUNTIME_CLASS(CMorvexButton));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(kButtonType), RUNTIME_CLASS(CMCS_Button));

    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_Button*>(pButton->GetSettings()), nullptr);
    EXPECT_NE(pButton->GetButtonStyle(), nullptr) << "the style copy is read as a button style";
    // Both getters must give the same object: the button style is a typed view of the control's
    // style copy, so a change through one shows in the other.
    EXPECT_EQ(pButton->GetControlStyle(), pButton->GetButtonStyle());
    EXPECT_EQ(pButton->GetNotifyFlag(), 1u) << "the button hears the dashboard's notifications";
    // The design size comes from the style: 100 x 28.
    EXPECT_FLOAT_EQ(pButton->GetDesignWidth(), 100.0f);
    EXPECT_FLOAT_EQ(pButton->GetDesignHeight(), 28.0f);
    // The window has exactly the design size, so the image of every look is expected at 100 x 28
    // without scaling.
    for (int nState = 0; nState < BUTTON_STATE_COUNT; ++nState) {
        ASSERT_NE(pButton->GetStateImage(nState), nullptr) << nState;
        EXPECT_EQ(pButton->GetStateImage(nState)->GetWidth(), 100u);
        EXPECT_EQ(pButton->GetStateImage(nState)->GetHeight(), 28u);
    }
    // A dialog's keyboard handling treats it as a button.
    const LRESULT code = ::SendMessage(pButton->GetSafeHwnd(), WM_GETDLGCODE, 0, 0);
    // Only the one bit is tested, as the answer to WM_GETDLGCODE is a set of flags.
    EXPECT_NE(code & DLGC_BUTTON, 0);
}

TEST_F(ButtonTest, TheThemesOfItsTableAreKeptWithTheirProviders)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    struct Case {
        int nTheme;
        int nKept;
        const char* pszProvider;
    };
    // The last two rows are ids that are not in the table and fall back to theme 0. 202 lies
    // between two kept ids, so a mere range check from 201 to 205 would fail here.
    const Case cases[] = {{0, 0, "CMCTheme_Button"},
                          {104, 104, "CMCTheme_Button_TitleInfo"},
                          {201, 201, "CMCTheme_Button_DlgHeader"},
                          {203, 203, "CMCTheme_Button_PersonsHistory_Selection"},
                          {204, 204, "CMCTheme_Button_PersonsHistory_ShiftLeft"},
                          {205, 205, "CMCTheme_Button_PersonsHistory_ShiftRight"},
                          {7, 0, "CMCTheme_Button"},
                          {202, 0, "CMCTheme_Button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        // A new settings object for each case, because AttachConfiguration writes the kept theme
        // back into it: 7 goes in and 0 is read afterwards.
        CMCS_Button settings;
        settings.m_nThemeId = c.nTheme;
        pButton->AttachConfiguration(nullptr, &settings, nullptr, "", "Themed", FALSE);
        EXPECT_EQ(settings.m_nThemeId, c.nKept);
        ASSERT_NE(pButton->GetProvider(), nullptr);
        EXPECT_STREQ(pButton->GetProvider()->GetRuntimeClass()->m_lpszClassName, c.pszProvider);
        // The provider's own id must agree with the settings, also after the fallback, where both
        // are 0.
        EXPECT_EQ(pButton->GetProvider()->GetThemeId(), c.nKept);
    }
}

// --- Mouse clicks ------------------------------------------------------------------------

TEST_F(ButtonTest, OnlyAPressAndReleaseInsideWithoutLeavingClicks)
{
    // 300 x 56 keeps the 100 x 28 design at scale 2: the panel is 200
    // wide, 50 pixels in from either side of the window.
    const RECT rect{20, 20, 320, 76};
    CMorvexButton* pButton = AddButton(rect, TRUE);
    ASSERT_NE(pButton, nullptr);
    const RECT& hit = pButton->GetLayoutParams().m_rcHit;
    ASSERT_EQ(hit.left, 50);
    ASSERT_EQ(hit.right, 250);
    const POINT inside = Centre(pButton);
    // x = 20 is left of the panel, which starts at 50, but still in the window: the button's own
    // window gets the mouse messages and has to tell the two areas apart.
    const POINT inWindowBesidePanel = At(pButton, POINT{20, 28});
    // The window is 56 high, so y = 120 lies below it.
    const POINT outsideWindow = At(pButton, POINT{150, 120});

    struct Case {
        const char* name;
        std::vector<POINT> path;   // pressed at the first point, released at the last
        size_t clicks;
    };
    // In the second and third cases the pointer is back on the panel for the release. The press
    // and the release are then both inside, and only the leaving in between accounts for the
    // missing click.
    const Case cases[] = {
        {"press and release inside", {inside, inside}, 1},
        {"out of the window and back", {inside, outsideWindow, inside}, 0},
        {"beside the panel and back", {inside, inWindowBesidePanel, inside}, 0},
        {"pressed beside the panel, released on it", {inWindowBesidePanel, inside}, 0},
        {"released outside the window", {inside, outsideWindow}, 0},
    };
    const auto click = [](POINT p) {
        PressAt(p);
        ReleaseAt(p);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy_->log.clear();
        // The first point is the press itself, so the loop starts at the second. A path of two
        // equal points moves the pointer nowhere between press and release.
        PressAt(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            MoveTo(c.path[i]);
        ReleaseAt(c.path.back());
        EXPECT_EQ(Commands().size(), c.clicks);
        EXPECT_FALSE(pButton->IsPressed()) << "no press outlives the release";
        // A release alone, with nothing pressed, never clicks.
        spy_->log.clear();
        // The pointer goes onto the panel first, so that the missing press is the only thing that
        // can hold back a click.
        MoveTo(inside);
        ReleaseAt(inside);
        EXPECT_TRUE(Commands().empty());
        PointerAway();
    }
    // A quick double click is two clicks: its second press arrives as a
    // double click.
    spy_->log.clear();
    click(inside);
    click(inside);
    EXPECT_EQ(Commands().size(), 2u);
}

TEST_F(ButtonTest, TheClickIsPostedToTheNotificationTargetWithTheButton)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    const HWND hButton = pButton->GetSafeHwnd();
    // The centre of the 100 x 28 window in client coordinates, as the mouse messages carry it.
    const LPARAM centre = MAKELPARAM(50, 14);

    // Nothing arrives while the handlers run: the click is posted.
    ::SendMessage(hButton, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessage(hButton, WM_LBUTTONUP, 0, centre);
    // SendMessage returns only after the handler has run, and nothing has pumped the queue yet. A
    // click sent directly would already be in the log here.
    EXPECT_TRUE(Commands().empty());
    Pump();
    ASSERT_EQ(Commands().size(), 1u);
    // The message carries the address of the button object, not its window handle, which is how a
    // receiver tells several buttons apart.
    EXPECT_EQ(Commands()[0].wParam, reinterpret_cast<WPARAM>(pButton));
    EXPECT_EQ(Commands()[0].lParam, 0);

    // With a notification target the click goes there and not to the parent.
    testsupport::RecordingParent target(RECT{800, 100, 900, 200});
    std::vector<LoggedMessage> targetLog;
    // The hook holds a reference to the local log, so it must not be called after the log is gone.
    target.hook = [&targetLog](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_CTRL_COMMAND)
            targetLog.push_back({message, wParam, lParam});
        return 0;
    };
    pButton->SetPopupOwner(CWnd::FromHandle(target.hwnd));
    spy_->log.clear();
    ::SendMessage(hButton, WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessage(hButton, WM_KEYUP, VK_RETURN, 0);
    Pump();
    // The host stays empty although it is still the parent: the target replaces it and does not
    // get a copy.
    EXPECT_TRUE(Commands().empty());
    ASSERT_EQ(targetLog.size(), 1u);
    EXPECT_EQ(targetLog[0].wParam, reinterpret_cast<WPARAM>(pButton));
    // The log was declared after the target and is destroyed before it. Without this line a
    // message during the target's destruction would reach the hook with a dead reference.
    target.hook = nullptr;
    // The button lives on in the host after this body ends, while the target is a local, so the
    // link between them is cut here.
    pButton->SetPopupOwner(nullptr);
}

// The hit rectangle follows the Windows convention: left and top belong to it, right and bottom do
// not. With right = 250 the last column inside is 249.
TEST_F(ButtonTest, APointOnTheRightOrBottomEdgeOfThePanelIsOutside)
{
    // Both windows keep the 100 x 28 design at scale 2: the wide one has
    // room beside the panel, the tall one above and below it.
    struct Case {
        const char* name;
        RECT rect;
        RECT hit;
        POINT onEdge;
        POINT lastInside;
    };
    // The smaller ratio sets the scale. The tall window is 200 x 100: 200/100 = 2 and 100/28 is
    // about 3.6, so the panel is 200 x 56 with (100 - 56) / 2 = 22 pixels above it, and its bottom
    // is 22 + 56 = 78.
    const Case cases[] = {
        {"right", {20, 20, 320, 76}, {50, 0, 250, 56}, {250, 28}, {249, 28}},
        {"bottom", {20, 120, 220, 220}, {0, 22, 200, 78}, {100, 78}, {100, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexButton* pButton = AddButton(c.rect, TRUE);
        ASSERT_NE(pButton, nullptr);
        const RECT& hit = pButton->GetLayoutParams().m_rcHit;
        EXPECT_EQ(hit.left, c.hit.left);
        EXPECT_EQ(hit.top, c.hit.top);
        EXPECT_EQ(hit.right, c.hit.right);
        EXPECT_EQ(hit.bottom, c.hit.bottom);

        // Hover and click are tested on two neighbouring pixels, so an error of one in either
        // comparison shows.
        MoveTo(At(pButton, c.lastInside));
        EXPECT_TRUE(pButton->IsHover());
        MoveTo(At(pButton, c.onEdge));
        EXPECT_FALSE(pButton->IsHover());
        spy_->log.clear();
        PressAt(At(pButton, c.onEdge));
        ReleaseAt(At(pButton, c.onEdge));
        EXPECT_TRUE(Commands().empty()) << "no click on the edge";
        PressAt(At(pButton, c.lastInside));
        ReleaseAt(At(pButton, c.lastInside));
        EXPECT_EQ(Commands().size(), 1u);
        PointerAway();
    }
}

// --- Keyboard clicks ---------------------------------------------------------------------------

TEST_F(ButtonTest, AKeyClicksOnlyOnTheReleaseOfItsOwnPress)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    // Serves only as a place for the focus to go to.
    CMorvexButton* pOther = AddButton(RECT{20, 60, 120, 88});
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pOther, nullptr);
    // What happens after the first key.
    enum class Then { Nothing, FocusAwayAndBack, MadeUnusable };
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> keys;   // key, down
        Then then;
        size_t clicks;
    };
    // Each list is played in order. For held Space the second key-down is the repeat of a key that
    // is already down; it must neither click nor start a second press, so the single release gives
    // one click.
    const Case cases[] = {
        {"Space up alone", {{VK_SPACE, false}}, Then::Nothing, 0},
        {"Enter up alone", {{VK_RETURN, false}}, Then::Nothing, 0},
        {"Space down and up", {{VK_SPACE, true}, {VK_SPACE, false}}, Then::Nothing, 1},
        {"Enter down and up", {{VK_RETURN, true}, {VK_RETURN, false}}, Then::Nothing, 1},
        {"held Space repeats, one click", {{VK_SPACE, true}, {VK_SPACE, true}, {VK_SPACE, false}}, Then::Nothing, 1},
        {"another key", {{'A', true}, {'A', false}}, Then::Nothing, 0},
        {"pressed, then the focus went away and back", {{VK_SPACE, true}, {VK_SPACE, false}}, Then::FocusAwayAndBack,
         0},
        {"pressed, then made unusable", {{VK_SPACE, true}, {VK_SPACE, false}}, Then::MadeUnusable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the step that makes the button unusable, so the cases do not depend on their
        // order.
        pButton->SetFocusable(TRUE);
        pButton->SetFocus();
        Pump();
        // Injected keys go to the window with the focus. Without this check the cases that expect
        // no click would also pass if the button never saw a key.
        ASSERT_EQ(::GetFocus(), pButton->GetSafeHwnd());
        spy_->log.clear();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i].second)
                KeyDown(c.keys[i].first);
            else
                KeyUp(c.keys[i].first);
            // The extra step comes between the first key, which is the press, and the release that
            // follows it.
            if (i != 0)
                continue;
            if (c.then == Then::FocusAwayAndBack) {
                // The button has the focus again when the key comes up, so it does receive the
                // release. No click may follow, because losing the focus has dropped the press.
                pOther->SetFocus();
                Pump();
                pButton->SetFocus();
                Pump();
            } else if (c.then == Then::MadeUnusable) {
                pButton->SetFocusable(FALSE);
            }
        }
        EXPECT_EQ(Commands().size(), c.clicks);
        // Also holds where no click was made: a key state left over would let a later stray
        // release click.
        EXPECT_FALSE(pButton->IsKeyDown());
    }
}

// --- Looks ------------------------------------------------------------------------------------------

TEST_F(ButtonTest, EachLookShowsItsOwnImageInThePixels)
{
    // Four buttons side by side, each brought into one look.
    CMorvexButton* pNormal = AddButton(RECT{20, 20, 220, 76}, TRUE);
    CMorvexButton* pHover = AddButton(RECT{240, 20, 440, 76}, TRUE);
    CMorvexButton* pPressed = AddButton(RECT{20, 100, 220, 156}, TRUE);
    CMorvexButton* pDisabled = AddButton(RECT{240, 100, 440, 156}, TRUE);
    ASSERT_TRUE(pNormal && pHover && pPressed && pDisabled);
    // Being not focusable is what makes a button disabled here; there is no separate switch for it
    // in these tests.
    pDisabled->SetFocusable(FALSE);
    // Space held on one while the pointer hovers another.
    pPressed->SetFocus();
    Pump();
    // There is one focus and one pointer, so the pressed look comes from the key and the hover
    // look from the mouse. That way both can be on the screen in the same rendering.
    KeyDown(VK_SPACE);
    MoveTo(Centre(pHover));
    EXPECT_EQ(pNormal->GetShownState(), BUTTON_STATE_NORMAL);
    EXPECT_EQ(pHover->GetShownState(), BUTTON_STATE_HOVER);
    EXPECT_EQ(pPressed->GetShownState(), BUTTON_STATE_PRESSED) << "the key presses with the pointer outside";
    EXPECT_EQ(pDisabled->GetShownState(), BUTTON_STATE_DISABLED);

    // One picture for all four looks: they must be right side by side, not merely one after
    // another.
    const auto pPixels = Render("looks.png");
    struct Look {
        const char* name;
        const CMorvexButton* pButton;
        int nState;
        RECT rect;
    };
    const Look looks[] = {
        {"normal", pNormal, BUTTON_STATE_NORMAL, {20, 20, 220, 76}},
        {"hover", pHover, BUTTON_STATE_HOVER, {240, 20, 440, 76}},
        {"pressed", pPressed, BUTTON_STATE_PRESSED, {20, 100, 220, 156}},
        {"disabled", pDisabled, BUTTON_STATE_DISABLED, {240, 100, 440, 156}},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        // Near the bottom, clear of the caption and past the gloss: the
        // ground's end colour.
        const COLORREF ground = pPixels->At(l.rect.left + 12, l.rect.bottom - 5);
        // The sample lies 12 pixels in and 5 above the bottom, and each colour channel may be a
        // little off, as a gradient need not reach its end colour at that height.
        EXPECT_TRUE(Near(ground, GroundEnd(l.pButton, l.nState), 8))
            << std::hex << ground << " against " << GroundEnd(l.pButton, l.nState);
        // The caption in the look's text colour.
        const COLORREF text = testsupport::ColorFromArgb(l.pButton->GetLayoutParams().GetLook(l.nState).text);
        // The middle 80 x 36 pixels of the 200 x 56 panel, which keeps border and corners out of
        // the count.
        const RECT caption{l.rect.left + 60, l.rect.top + 10, l.rect.right - 60, l.rect.bottom - 10};
        // The tolerance is wide because smoothed glyph edges blend with the ground; the count asks
        // for more than a few chance matches.
        EXPECT_GT(pPixels->Count(caption, [&](COLORREF c) { return Near(c, text, 40); }), 20);
    }
    // The looks differ from each other where it shows.
    EXPECT_FALSE(Near(GroundEnd(pNormal, BUTTON_STATE_NORMAL), GroundEnd(pPressed, BUTTON_STATE_PRESSED), 30));

    // Released: a click, and the normal look again.
    spy_->log.clear();
    // The pointer is still over the other button. A keyboard click does not depend on where the
    // pointer is.
    KeyUp(VK_SPACE);
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(pPressed->GetShownState(), BUTTON_STATE_NORMAL);
}

TEST_F(ButtonTest, TheFocusedButtonIsOutlinedAllRound)
{
    // 200 x 56 is exactly twice the design, so the panel fills the window and its edges are the
    // edges of this rectangle.
    const RECT rect{20, 20, 220, 76};
    CMorvexButton* pButton = AddButton(rect, TRUE);
    ASSERT_NE(pButton, nullptr);
    const COLORREF outline = RGB(0x55, 0x55, 0x55);
    const int midX = (rect.left + rect.right) / 2;
    const int midY = (rect.top + rect.bottom) / 2;
    // Right and bottom are exclusive, so the last column is 219 and the last row 75. The points
    // are the middles of the sides, away from the rounded corners.
    const POINT edges[] = {{rect.left, midY}, {rect.right - 1, midY}, {midX, rect.top}, {midX, rect.bottom - 1}};
    // The picture before the focus shows that the outline colour is not there anyway, for example
    // as part of the border.
    const auto pBefore = Render("unfocused.png");
    for (const POINT& p : edges)
        EXPECT_FALSE(Near(pBefore->At(p.x, p.y), outline, 12)) << p.x << "," << p.y;

    pButton->SetFocus();
    Pump();
    ASSERT_TRUE(pButton->IsFocused());
    const auto pAfter = Render("focused.png");
    for (const POINT& p : edges)
        EXPECT_TRUE(Near(pAfter->At(p.x, p.y), outline, 12)) << p.x << "," << p.y << ": " << std::hex
                                                              << pAfter->At(p.x, p.y);
    // x = 220 is the first column outside the panel; an outline centred on the edge instead of
    // lying within it would spill over here.
    EXPECT_TRUE(Near(pAfter->At(rect.right, midY), HostColor())) << "nothing outside the panel";
}

TEST_F(ButtonTest, AMousePressShowsPressedOnlyWhileThePointerIsOver)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 320, 76}, TRUE);
    ASSERT_NE(pButton, nullptr);
    PressAt(Centre(pButton));
    EXPECT_EQ(pButton->GetShownState(), BUTTON_STATE_PRESSED);
    // Beside the panel in the same window: the press is gone for good.
    MoveTo(At(pButton, POINT{20, 28}));
    // The mouse button is still held at this point. Normal, not pressed, shows that the press was
    // dropped on leaving the panel and not merely hidden.
    EXPECT_EQ(pButton->GetShownState(), BUTTON_STATE_NORMAL);
    MoveTo(Centre(pButton));
    // Hover although the mouse button is down: coming back does not take the press up again, so
    // the release below is no click.
    EXPECT_EQ(pButton->GetShownState(), BUTTON_STATE_HOVER);
    ReleaseAt(Centre(pButton));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonTest, AButtonThatIsNotUsableIgnoresPressesButAHeaderButtonStillReportsThem)
{
    struct Case {
        int nTheme;
        size_t headerPresses;
    };
    // The loop below presses at two points, one on the panel and one beside it. The header theme
    // reports both, hence 2; the plain theme reports none.
    const Case cases[] = {{0, 0}, {BUTTON_THEME_DIALOG_HEADER, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        host_->RemoveAll();
        CMorvexButton* pButton = AddButton(RECT{20, 20, 320, 76}, TRUE);
        ASSERT_NE(pButton, nullptr);
        CMCS_Button settings;
        settings.m_nThemeId = c.nTheme;
        pButton->AttachConfiguration(nullptr, &settings, nullptr, "", "Header", FALSE);
        pButton->SetFocusable(FALSE);
        spy_->log.clear();
        // On the panel, and beside it in the window.
        for (const POINT p : {Centre(pButton), At(pButton, POINT{20, 28})}) {
            PressAt(p);
            // Reporting the press to the host is separate from being pressed: a disabled header
            // button does the first without the second.
            EXPECT_FALSE(pButton->IsPressed());
            ReleaseAt(p);
        }
        // The pointer rests on the panel now, so a button that ignored its disabled state would
        // turn to the hover look.
        MoveTo(Centre(pButton));
        EXPECT_EQ(pButton->GetShownState(), BUTTON_STATE_DISABLED);
        EXPECT_FALSE(pButton->IsHover());
        EXPECT_TRUE(Commands().empty());
        const auto header = spy_->Of(WM_CTRL_HEADER_PRESSED);
        ASSERT_EQ(header.size(), c.headerPresses);
        for (const auto& m : header) {
            // Unlike the click message, this one does not name its button: both parameters are
            // zero.
            EXPECT_EQ(m.wParam, 0u);
            EXPECT_EQ(m.lParam, 0);
        }
        // The disabled image on the screen.
        const auto pPixels = Render("disabled.png");
        // The window starts at 20 and the panel 50 further in; 12 more gives x = 82. y = 71 is 5
        // above the window's bottom.
        EXPECT_TRUE(Near(pPixels->At(20 + 50 + 12, 76 - 5), GroundEnd(pButton, BUTTON_STATE_DISABLED), 8));
        PointerAway();
    }
}

TEST_F(ButtonTest, AHeaderButtonThatIsUsableReportsThePressAndClicks)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    CMCS_Button settings;
    settings.m_nThemeId = BUTTON_THEME_DIALOG_HEADER;
    pButton->AttachConfiguration(nullptr, &settings, nullptr, "", "Header", FALSE);
    PressAt(Centre(pButton));
    // The report is due on the press, before the release, so a host can act while the mouse button
    // is still down.
    ASSERT_EQ(spy_->Of(WM_CTRL_HEADER_PRESSED).size(), 1u);
    EXPECT_TRUE(Commands().empty()) << "the press alone is no click";
    ReleaseAt(Centre(pButton));
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(spy_->Of(WM_CTRL_HEADER_PRESSED).size(), 1u) << "the release is no press";
}

// --- Size and layout -------------------------------------------------------------------------------

TEST_F(ButtonTest, AtTwiceTheDesignSizeScaleWithSizeDecidesWhatGrows)
{
    struct Case {
        int nScaleWithSize;
        float fFrameFactor;   // font, border width, corner radius
    };
    // The factor is what a doubled window does to the frame values: 1 leaves them at the design's
    // size, 2 doubles them with the panel.
    const Case cases[] = {{0, 1.0f}, {1, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nScaleWithSize);
        host_->RemoveAll();
        CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
        ASSERT_NE(pButton, nullptr);
        // The setters change only the values of the style copy. ApplyStyle, after the last of
        // them, brings them into the layout.
        SetStyleInt(pButton, "ScaleWithSize", c.nScaleWithSize);
        // A frame and a shadow that show whether they scale.
        SetStyleFloat(pButton, "BorderWidth", 1.5f);
        SetStyleFloat(pButton, "TextShadowOffsetX", 1.0f);
        pButton->ApplyStyle();
        // A reference, not a copy: the checks after the move read the new layout through it.
        const CButtonLayoutParams& l = pButton->GetLayoutParams();
        // Kept by value for the same reason, as the font read through the reference changes with
        // the new size.
        const float fFontAtDesign = l.m_pFont->GetSize();
        EXPECT_FLOAT_EQ(fFontAtDesign, l.m_fBaseFontSize);

        // Set before the move, because the move lays the button out. 200 x 56 is then 2 times the
        // design in both directions.
        pButton->SetKeepAspect(TRUE);
        host_->MoveControl(0, RECT{20, 20, 220, 76});
        // The factors below all rest on this scale, so the test stops if it is not 2.
        ASSERT_FLOAT_EQ(l.m_fScale, 2.0f);
        EXPECT_FLOAT_EQ(l.m_pFont->GetSize(), fFontAtDesign * c.fFrameFactor);
        EXPECT_FLOAT_EQ(l.m_fBorderWidth, 1.5f * c.fFrameFactor);
        EXPECT_FLOAT_EQ(l.m_fCornerRadius, StyleFloat(pButton, "CornerRadius") * c.fFrameFactor);
        EXPECT_FLOAT_EQ(l.m_fShadowDx, 1.0f * c.fFrameFactor);
        // These always follow the size.
        EXPECT_FLOAT_EQ(l.m_fPadX, 2.0f * StyleFloat(pButton, "MarginX"));
        EXPECT_FLOAT_EQ(l.m_fPadY, 2.0f * StyleFloat(pButton, "MarginY"));
        EXPECT_FLOAT_EQ(l.m_fGlossRadius, 2.0f * StyleFloat(pButton, "GlossCornerRadius"));
        EXPECT_FLOAT_EQ(l.m_fGlossInset, 2.0f * StyleFloat(pButton, "GlossInset"));
        EXPECT_FLOAT_EQ(l.m_fGap, 2.0f * StyleFloat(pButton, "ImageTextGap"));
        // The panel fills the window; the content lies inside frame and padding.
        EXPECT_FLOAT_EQ(l.m_rcFrame.Width, 200.0f);
        EXPECT_FLOAT_EQ(l.m_rcFrame.Height, 56.0f);
        // The frame may scale while the padding does in any case. With a factor of 2 the border is
        // 3 wide, with 1 it stays 1.5, and the content starts that much plus the padding from the
        // edge.
        EXPECT_FLOAT_EQ(l.m_rcContent.X, l.m_fBorderWidth + l.m_fPadX);
        // Border and padding count on both sides, hence twice.
        EXPECT_FLOAT_EQ(l.m_rcContent.Width, 200.0f - 2.0f * (l.m_fBorderWidth + l.m_fPadX));
        EXPECT_FLOAT_EQ(l.m_rcContent.Height, 56.0f - 2.0f * (l.m_fBorderWidth + l.m_fPadY));
        ASSERT_NE(pButton->GetStateImage(BUTTON_STATE_NORMAL), nullptr);
        // 200 in both cases: the setting decides how the inside is drawn, not how large the image
        // is.
        EXPECT_EQ(pButton->GetStateImage(BUTTON_STATE_NORMAL)->GetWidth(), 200u);
    }
}

TEST_F(ButtonTest, AMoveKeepsTheLooksAndANewSizeOrScaleRendersThemAgain)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    // The count is compared with this starting value, not with a fixed number, since creating the
    // button renders too.
    const int nRenders = pButton->GetRenderCount();
    const Bitmap* pNormal = pButton->GetStateImage(BUTTON_STATE_NORMAL);

    host_->MoveControl(0, RECT{200, 150, 300, 178});
    EXPECT_EQ(pButton->GetRenderCount(), nRenders);
    // The bitmap itself must be the old one. The count is checked as well because a new bitmap
    // could land at the same address.
    EXPECT_EQ(pButton->GetStateImage(BUTTON_STATE_NORMAL), pNormal);
    // The drawing position is in the host's coordinates, so a move changes it even though the
    // images stay.
    EXPECT_EQ(pButton->GetLayoutParams().m_nDrawLeft, 200);
    // Drawn at the new place.
    const auto pMoved = Render("moved.png");
    EXPECT_TRUE(Near(pMoved->At(212, 173), GroundEnd(pButton, BUTTON_STATE_NORMAL), 8));
    // The same spot of the button at its old place (20 + 12, 48 - 5) shows the host again.
    EXPECT_TRUE(Near(pMoved->At(32, 43), HostColor()));

    host_->MoveControl(0, RECT{200, 150, 330, 178});
    // One rendering for the whole change, although there are several look images.
    EXPECT_EQ(pButton->GetRenderCount(), nRenders + 1);
    ASSERT_NE(pButton->GetStateImage(BUTTON_STATE_NORMAL), nullptr);
    EXPECT_EQ(pButton->GetStateImage(BUTTON_STATE_NORMAL)->GetWidth(), 130u);

    // The same size at a new scale (stretched, then keeping the aspect):
    // the looks are drawn again at it.
    host_->MoveControl(0, RECT{20, 20, 220, 76});
    // Taken after the stretched rendering, so that only the change of scale is counted below.
    const int nStretched = pButton->GetRenderCount();
    pButton->SetKeepAspect(TRUE);
    // The rectangle is the same as before. A check for a new size alone would find nothing to do
    // and leave the stretched looks in place.
    host_->MoveControl(0, RECT{20, 20, 220, 76});
    EXPECT_FLOAT_EQ(pButton->GetLayoutParams().m_fScale, 2.0f);
    EXPECT_EQ(pButton->GetRenderCount(), nStretched + 1);
}

// Caption and picture placed in the content rectangle of a 300 x 56 button.
struct PlacementCase {
    const char* name;
    int nPosition;
    int nWithCaption;
    int nAlignment;
    const char* caption;
    int nPictureWidth;
    int nPictureHeight;
};

TEST_F(ButtonTest, APictureLeftOfTheCaptionWithRoomSitsAtTheContentsLeftEdge)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 320, 76});
    ASSERT_NE(pButton, nullptr);
    SetStyleInt(pButton, "ImagePosition", BUTTON_PICTURE_LEFT);
    // Picture and caption are placed separately here and not as one block, which is what lets the
    // caption be centred in the space the picture leaves.
    SetStyleInt(pButton, "KeepImageWithText", 0);
    SetStyleFloat(pButton, "ImageTextGap", 6.0f);
    pButton->ApplyStyle();
    const CButtonLayoutParams& l = pButton->GetLayoutParams();
    // Left edge and width of the content, from which the expected positions of both cases are
    // worked out by hand.
    const float cl = l.m_rcContent.X;
    const float cw = l.m_rcContent.Width;

    struct Case {
        const char* name;
        bool bCentredInRest;   // else held off the picture by the gap
    };
    const Case cases[] = {
        {"narrow picture: the caption centred in the rest", true},
        // Centring would bring the caption within the gap of the picture,
        // though there is room for both.
        {"wide picture: the caption kept the gap away", false},
    };
    // The caption comes before the pictures because its measured width decides how wide the second
    // picture has to be.
    pButton->SetText("Caption");
    const float tw = l.m_textSize.Width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wide picture leaves between 8 and 9 pixels over. That is enough for the gap of 6,
        // but centring would put only half of it, 4 to 4.5, between picture and caption, so the
        // gap has to win.
        const int nPictureWidth = c.bCentredInRest ? 16 : static_cast<int>(std::floor(cw - tw - 8.0f));
        pButton->SetPicture(MakePicture(nPictureWidth, 16, kPictureRed), 0, 0);
        const float pw = static_cast<float>(nPictureWidth);
        ASSERT_GT(tw, 0.0f);
        ASSERT_GE(cw, tw + pw + 6.0f) << "the case needs room to spare";
        EXPECT_FLOAT_EQ(l.m_rcPicture.X, std::floor(cl));
        EXPECT_FLOAT_EQ(l.m_rcPicture.Width, pw);
        // The caption's left edge when it is centred in what lies right of the picture.
        const float centred = cl + pw + (cw - pw - tw) / 2.0f;
        // The leftmost place that still keeps the gap. The larger of the two positions is the
        // expected one.
        const float heldOff = std::floor(l.m_rcPicture.X + pw + 6.0f);
        // Guards the test itself: another font or style could change the widths so that a case no
        // longer covers the branch it is named for.
        EXPECT_EQ(centred >= heldOff, c.bCentredInRest) << "the case tests what it says";
        EXPECT_FLOAT_EQ(l.m_rcText.X, std::floor(c.bCentredInRest ? centred : heldOff));
        // One pixel of slack, because rounding down to whole pixels may take up to one from the
        // gap.
        EXPECT_GE(l.m_rcText.X, l.m_rcPicture.X + pw + 6.0f - 1.0f);

        // The picture's pixels start at the content's left edge.
        const auto pPixels = Render("picture_left.png");
        // From the layout's coordinates to the host's: the window starts at 20, and 8 is half the
        // picture's height of 16.
        const int y = 20 + static_cast<int>(l.m_rcPicture.Y) + 8;
        const int x = 20 + static_cast<int>(l.m_rcPicture.X);
        // Under the gloss the red is a little lighter.
        const auto isRed = [](COLORREF px) { return GetRValue(px) > 0xC0 && GetGValue(px) < 0x60; };
        EXPECT_TRUE(isRed(pPixels->At(x, y))) << std::hex << pPixels->At(x, y);
        // The pixel just left of it must not be red, so the picture starts exactly here and not
        // earlier.
        EXPECT_FALSE(isRed(pPixels->At(x - 1, y))) << std::hex << pPixels->At(x - 1, y);
    }
}

TEST_F(ButtonTest, ABlockWiderThanTheContentStartsAtItsLeftEdgeWhateverTheAlignment)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    struct Case {
        int nPosition;
        int nAlignment;
    };
    std::vector<Case> cases;
    // Three positions times three alignments, nine cases.
    for (int nPosition : {BUTTON_PICTURE_LEFT, BUTTON_PICTURE_RIGHT, BUTTON_PICTURE_ABOVE})
        for (int nAlignment : {BUTTON_ALIGN_LEFT, BUTTON_ALIGN_CENTRE, BUTTON_ALIGN_RIGHT})
            cases.push_back({nPosition, nAlignment});
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.nPosition) + ", alignment " + std::to_string(c.nAlignment));
        SetStyleInt(pButton, "ImagePosition", c.nPosition);
        SetStyleInt(pButton, "HorzAlignment", c.nAlignment);
        // Picture and caption now form one block, which is aligned as a whole.
        SetStyleInt(pButton, "KeepImageWithText", 1);
        pButton->ApplyStyle();
        // Picture and caption together are wider than the 100-pixel button.
        pButton->SetPicture(MakePicture(120, 8, kPictureRed), 0, 0);
        pButton->SetText("Wider caption");
        const CButtonLayoutParams& l = pButton->GetLayoutParams();
        const float cl = std::floor(l.m_rcContent.X);
        // Without an overflow the alignment would rightly matter, so the case is void unless the
        // block is the wider one.
        ASSERT_GT(l.m_rcBlock.Width, l.m_rcContent.Width);
        // Centring or aligning right would give a start left of the content, since the free width
        // is negative; the start is held at the content's edge.
        EXPECT_FLOAT_EQ(l.m_rcBlock.X, l.m_rcContent.X);
        // Which part comes first depends on the position: the picture when it is on the left, the
        // caption when the picture is on the right. The smaller x covers both.
        EXPECT_FLOAT_EQ(std::min(l.m_rcPicture.X, l.m_rcText.X), cl);
    }
}

TEST_F(ButtonTest, APictureAloneLiesByItsPosition)
{
    // 100 x 28: the content is 18 pixels high.
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    // An empty caption leaves the picture as the only content to place.
    pButton->SetText("");
    const CButtonLayoutParams& l = pButton->GetLayoutParams();
    struct Case {
        const char* name;
        int nPosition;
        int nPictureHeight;
        // -2 stands for the bottom; both negative values are markers and not offsets.
        float fTop;   // against the content's top, -1: centred
    };
    // With a content height of 18, a picture of 40 at the bottom would start at 18 - 40 = -22, so
    // it is held at the top. One of 10 starts at 8 at the bottom and at 4 when centred.
    const Case cases[] = {
        {"below and taller than the content: at its top", BUTTON_PICTURE_BELOW, 40, 0.0f},
        {"below and lower: at its bottom", BUTTON_PICTURE_BELOW, 10, -2.0f},
        {"above: at its top", BUTTON_PICTURE_ABOVE, 10, 0.0f},
        {"left: centred", BUTTON_PICTURE_LEFT, 10, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStyleInt(pButton, "ImagePosition", c.nPosition);
        pButton->ApplyStyle();
        pButton->SetPicture(MakePicture(12, c.nPictureHeight, kPictureRed), 0, 0);
        const float ct = l.m_rcContent.Y;
        const float ch = l.m_rcContent.Height;
        const float ph = static_cast<float>(c.nPictureHeight);
        float expected = ct;
        if (c.fTop == -1.0f)
            expected = ct + (ch - ph) / 2.0f;
        else if (c.fTop == -2.0f)
            expected = ct + ch - ph;
        // Rounded down to a whole pixel, as the layout does with the picture's place.
        EXPECT_FLOAT_EQ(l.m_rcPicture.Y, std::floor(expected));
        // Across the width it is centred for every position, even the left one: without a caption
        // there is nothing to be left of.
        EXPECT_FLOAT_EQ(l.m_rcPicture.X, std::floor(l.m_rcContent.X + (l.m_rcContent.Width - 12.0f) / 2.0f));
    }
}

TEST_F(ButtonTest, ThePicturesSizeIsTheGivenOneOrItsOwn)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    struct Case {
        int nWidth;
        int nHeight;
        float fWidth;
        float fHeight;
    };
    // The given size counts as a whole. A zero or negative value in either direction drops both,
    // so 0 x 10 gives the bitmap's own 14 x 9 and not 14 x 10.
    const Case cases[] = {{20, 10, 20.0f, 10.0f}, {0, 10, 14.0f, 9.0f}, {20, -1, 14.0f, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight));
        Bitmap* pPicture = MakePicture(14, 9, kPictureRed);
        pButton->SetPicture(pPicture, c.nWidth, c.nHeight);
        // The same pointer, not an equal picture: the button and its layout work on the very
        // bitmap they were given.
        EXPECT_EQ(pButton->GetPicture(), pPicture);
        EXPECT_EQ(pButton->GetLayoutParams().m_pPicture, pPicture);
        EXPECT_FLOAT_EQ(pButton->GetLayoutParams().m_rcPicture.Width, c.fWidth);
        EXPECT_FLOAT_EQ(pButton->GetLayoutParams().m_rcPicture.Height, c.fHeight);
    }
}

TEST_F(ButtonTest, TheDesignPreviewShowsThePinAndTheSampleCaption)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 320, 76}, TRUE, TRUE);
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->IsSample());
    EXPECT_EQ(pButton->GetCaption(), CMorvexButton::kSampleCaption);
    ASSERT_NE(pButton->GetPicture(), nullptr) << "the push-pin picture is a resource";
    // The resource is 24 wide but is laid out at 32 x 32 below, so the preview asks for a size of
    // its own and does not take the bitmap's.
    EXPECT_EQ(pButton->GetPicture()->GetWidth(), 24u);
    const CButtonLayoutParams& l = pButton->GetLayoutParams();
    EXPECT_FLOAT_EQ(l.m_rcPicture.Width, 32.0f);
    EXPECT_FLOAT_EQ(l.m_rcPicture.Height, 32.0f);
    // Dark pin pixels inside the picture's place.
    const auto pPixels = Render("sample.png");
    // The picture's place is relative to the button; the drawing position takes it to the host's
    // pixels.
    const int left = l.m_nDrawLeft + static_cast<int>(l.m_rcPicture.X);
    const int top = l.m_nDrawTop + static_cast<int>(l.m_rcPicture.Y);
    const RECT picture{left, top, left + 32, top + 32};
    EXPECT_GT(pPixels->Count(picture, [](COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60; }), 60);
    // The caption whole on one line: its ink reaches both ends of its
    // measured place (with the last word wrapped away the line is short,
    // centred in it).
    const int textLeft = l.m_nDrawLeft + static_cast<int>(l.m_rcText.X);
    const int textTop = l.m_nDrawTop + static_cast<int>(l.m_rcText.Y);
    const int tw = static_cast<int>(l.m_rcText.Width);
    const int th = static_cast<int>(l.m_rcText.Height);
    // The two ends start swapped, so the first dark pixel sets both. If no ink is found, they stay
    // a whole caption width off and the checks below fail.
    int inkLeft = textLeft + tw;
    int inkRight = textLeft;
    for (int y = textTop; y < textTop + th; ++y) {
        // Two extra columns on each side catch ink that reaches slightly past the measured place.
        for (int x = textLeft - 2; x < textLeft + tw + 2; ++x) {
            if (GetRValue(pPixels->At(x, y)) < 0x80) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    // Only the font's own side bearings and padding are left over.
    EXPECT_LE(inkLeft - textLeft, 10);
    // The last column of the place is left + width - 1, hence the 1.
    EXPECT_LE(textLeft + tw - 1 - inkRight, 10);
}

TEST_F(ButtonTest, AResetForgetsStyleLooksAndPressButStillFollowsThePointer)
{
    CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
    ASSERT_NE(pButton, nullptr);
    pButton->SetPicture(MakePicture(10, 10, kPictureRed), 0, 0);
    // The reset comes in the middle of a press, the state most likely to survive it by mistake.
    PressAt(Centre(pButton));
    ASSERT_TRUE(pButton->IsPressed());
    pButton->ResetContent();
    EXPECT_EQ(pButton->GetButtonStyle(), nullptr);
    EXPECT_EQ(pButton->GetPicture(), nullptr);
    EXPECT_EQ(pButton->GetLayoutParams().m_pPicture, nullptr);
    EXPECT_EQ(pButton->GetStateImage(BUTTON_STATE_NORMAL), nullptr);
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_FALSE(pButton->IsHover());
    // Ends the injected press, so the part below starts with the mouse button up.
    ReleaseAt(Centre(pButton));
    Render("reset.png");   // nothing to draw, and no crash drawing it

    // Configured again: a press that leaves the window is still forgotten.
    pButton->AttachConfiguration(nullptr, nullptr, nullptr, "", "Again", FALSE);
    // The rectangle is the old one, but the button gets it anew after its reset.
    host_->MoveControl(0, RECT{20, 20, 120, 48});
    spy_->log.clear();
    PressAt(Centre(pButton));
    // y = 200 is far below the 28-pixel window, so the pointer has left the window and not just
    // the panel. The button can learn of that only if leaving is still tracked after the reset.
    MoveTo(At(pButton, POINT{50, 200}));
    EXPECT_FALSE(pButton->IsPressed());
    MoveTo(Centre(pButton));
    ReleaseAt(Centre(pButton));
    // Press and release were both on the panel; the way out in between is what cancels the click.
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
