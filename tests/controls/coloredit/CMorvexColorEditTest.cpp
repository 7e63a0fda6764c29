// The colour edit in the dashboard host: where its pop-up opens in its
// parent, what clicks in and outside the pop-up do and what the
// notification target hears, the pop-up's grid and title, and the
// colours as the screen shows them.

#include "tests/controls/coloredit/ColorEditHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/coloredit/CMCS_ColorEdit.h"
#include "controls/coloredit/CMCS_ColorEditPicker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::ColorEditHostTest;

// The pop-up's colours as RGB hex (red high), row by row.
constexpr DWORD kPopupRgb[40] = {
    0x000000, 0xA52A00, 0x004040, 0x005500, 0x00005E, 0x00008B, 0x4B0082, 0x282828,
    0x8B0000, 0xFF6820, 0x8B8B00, 0x009300, 0x388E8E, 0x0000FF, 0x7B7BC0, 0x666666,
    0xFF0000, 0xFFAD5B, 0x32CD32, 0x3CB371, 0x7FFFD4, 0x7D9EC0, 0x800080, 0x7F7F7F,
    0xFFC0CB, 0xFFD700, 0xFFFF00, 0x00FF00, 0x40E0D0, 0xC0FFFF, 0x480048, 0xC0C0C0,
    0xFFE4E1, 0xD2B48C, 0xFFFFE0, 0x98FB98, 0xAFEEEE, 0x68838B, 0xE6E6FA, 0xFFFFFF,
};

TEST_F(ColorEditHostTest, IsMadeThroughTheRegistriesWithAHiddenPopupOfItsStyle)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexColorEdit::kTypeId), RUNTIME_CLASS(CMorvexColorEdit));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexColorEdit::kTypeId), RUNTIME_CLASS(CMCS_ColorEdit));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexColorEdit::kPopupTypeId),
              RUNTIME_CLASS(CMCS_ColorEditPicker));

    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMorvexColorEdit)->CreateObject());
    auto* pBare = dynamic_cast<CMorvexColorEdit*>(pMade.get());
    ASSERT_NE(pBare, nullptr);
    EXPECT_STREQ(pBare->GetCaption(), "ColorEdit");
    EXPECT_EQ(pBare->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(pBare->GetPicker(), nullptr);
    EXPECT_STREQ(CMorvexColorEditPicker().GetCaption(), "ColorEditPicker");

    CMorvexColorEdit* pEdit = AddEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexColorEditPicker* pPopup = pEdit->GetPicker();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_ColorEditPicker*>(pPopup->GetSettings()), nullptr);
    // A child of the same parent, never shown, with no title.
    EXPECT_EQ(::GetParent(pPopup->GetSafeHwnd()), host_->GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(pPopup->GetSafeHwnd()));
    EXPECT_TRUE(pPopup->GetCaption().IsEmpty());
    EXPECT_TRUE(pPopup->GetLayoutParams().m_bTitleEmpty);
    EXPECT_EQ(pPopup->GetPopupOwner(), pEdit);
    ASSERT_NE(pPopup->GetControlStyle(), nullptr);
    EXPECT_NE(pPopup->GetControlStyle(), pEdit->GetControlStyle());
    EXPECT_STREQ(pPopup->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleColorEdit");

    ClickAt(EditCentre(*pEdit));
    EXPECT_TRUE(pEdit->IsOpen());
    EXPECT_FALSE(::IsWindowVisible(pPopup->GetSafeHwnd()));
}

// Where the pop-up (200 x 125 in the style) opens for a colour edit in a
// parent of the size, and that it is drawn there, swatch by swatch.
TEST_F(ColorEditHostTest, ThePopupOpensWhereThereIsRoomAndIsDrawnThere)
{
    struct Case {
        const char* name;
        SIZE parent;
        RECT edit;
        bool bKeepAspect;
        RECT popup;
    };
    const Case cases[] = {
        {"below, left-aligned", {660, 460}, {20, 20, 140, 44}, false, {20, 44, 220, 169}},
        {"near the bottom: above", {660, 460}, {20, 420, 140, 444}, false, {20, 295, 220, 420}},
        {"near the right edge: right-aligned", {660, 460}, {530, 20, 650, 44}, false, {450, 44, 650, 169}},
        {"little room either way, more below: cut below", {400, 200}, {20, 60, 140, 84}, false, {20, 84, 220, 200}},
        {"little room either way, more above: cut above", {400, 200}, {20, 120, 140, 144}, false, {20, 0, 220, 120}},
        {"equal room: below", {400, 200}, {20, 88, 140, 112}, false, {20, 112, 220, 200}},
        {"neither side wide enough: at the parent's right edge", {260, 300}, {70, 10, 190, 34}, false,
         {60, 34, 260, 159}},
        {"parent narrower than the pop-up: cut to it", {150, 300}, {10, 10, 130, 34}, false, {0, 34, 150, 159}},
        {"twice the design size: the pop-up keeps its size", {660, 460}, {20, 20, 260, 68}, true,
         {20, 68, 220, 193}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(RECT{40, 40, 40 + c.parent.cx, 40 + c.parent.cy});
        CMorvexColorEdit* pEdit = AddEdit(c.edit, c.bKeepAspect);
        ASSERT_NE(pEdit, nullptr);
        const RECT& popup = pEdit->GetPopupRect();
        EXPECT_EQ(popup.left, c.popup.left);
        EXPECT_EQ(popup.top, c.popup.top);
        EXPECT_EQ(popup.right, c.popup.right);
        EXPECT_EQ(popup.bottom, c.popup.bottom);
        // Stretched to its place, at scale 1.
        const CColorEditPickerLayoutParams& layout = pEdit->GetPicker()->GetLayoutParams();
        EXPECT_EQ(layout.m_nDrawWidth, c.popup.right - c.popup.left);
        EXPECT_EQ(layout.m_nDrawHeight, c.popup.bottom - c.popup.top);
        EXPECT_EQ(layout.m_fScale, 1.0f);

        ClickAt(EditCentre(*pEdit));
        ASSERT_TRUE(pEdit->IsOpen());
        const std::string file = std::string("popup_") + std::to_string(&c - cases) + ".png";
        auto shot = Render(file.c_str());
        for (int i = 0; i < 40; ++i) {
            const POINT at = SwatchCentre(*pEdit->GetPicker(), i / 8, i % 8);
            EXPECT_TRUE(Near(shot->At(at.x, at.y), Shown(FromRgbHex(kPopupRgb[i])), 3))
                << "swatch " << i << " at " << at.x << "," << at.y;
        }
        // Closed, the pop-up is not drawn.
        ClickAt(EditCentre(*pEdit));
        ASSERT_FALSE(pEdit->IsOpen());
        auto closed = Render("popup_closed.png");
        const POINT at = SwatchCentre(*pEdit->GetPicker(), 4, 7);
        EXPECT_TRUE(Near(closed->At(at.x, at.y), HostColor()));
    }
}

// Gestures on the open pop-up of a fresh colour edit (opaque blue): what
// stays open and what the notification target hears.
TEST_F(ColorEditHostTest, OnlyAPressAndReleaseOnANewColourPicksIt)
{
    enum Action { Press, Move, Release };
    struct Step {
        Action action;
        int nRow;      // -1: outside the pop-up and the colour edit
        int nColumn;
    };
    struct Case {
        const char* name;
        std::optional<ColorCell> preselect;   // picked before, then opened again
        std::vector<Step> steps;
        bool bOpenAfter;
        std::optional<DWORD> notified;
    };
    const Case cases[] = {
        {"a new colour", {}, {{Press, 0, 1}, {Release, 0, 1}}, false, 0xFF002AA5},
        {"the current colour, blue", {}, {{Press, 1, 5}, {Release, 1, 5}}, false, {}},
        {"released on another swatch", {}, {{Press, 0, 1}, {Move, 0, 2}, {Release, 0, 2}}, true, {}},
        {"moved off the pressed swatch and back", {}, {{Press, 0, 1}, {Move, 0, 2}, {Move, 0, 1}, {Release, 0, 1}},
         true, {}},
        {"a click outside", {}, {{Press, -1, -1}, {Release, -1, -1}}, false, {}},
        {"the selected swatch", ColorCell{3, 2}, {{Press, 3, 2}, {Release, 3, 2}}, true, {}},
        {"after the selected one, another", ColorCell{3, 2}, {{Press, 4, 0}, {Release, 4, 0}}, false, 0xFFE1E4FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexColorEdit* pEdit = AddEdit(RECT{20, 20, 140, 44});
        ASSERT_NE(pEdit, nullptr);
        CMorvexColorEditPicker* pPopup = pEdit->GetPicker();
        if (c.preselect) {
            ClickAt(EditCentre(*pEdit));
            ClickAt(SwatchCentre(*pPopup, c.preselect->nRow, c.preselect->nColumn));
            ASSERT_FALSE(pEdit->IsOpen());
            ASSERT_EQ(pPopup->GetSelectedCell(), *c.preselect);
        }
        const DWORD dwBefore = pEdit->GetColor();
        ClickAt(EditCentre(*pEdit));
        ASSERT_TRUE(pEdit->IsOpen());
        spy_->log.clear();
        for (const Step& step : c.steps) {
            const POINT at = step.nRow < 0 ? POINT{400, 300} : SwatchCentre(*pPopup, step.nRow, step.nColumn);
            if (step.action == Press)
                PressAt(at);
            else if (step.action == Move)
                MoveTo(at);
            else
                ReleaseAt(at);
        }
        EXPECT_EQ(pEdit->IsOpen() != FALSE, c.bOpenAfter);
        const auto picks = Picks();
        if (c.notified) {
            ASSERT_EQ(picks.size(), 1u);
            EXPECT_EQ(picks[0].wParam, reinterpret_cast<WPARAM>(pEdit));
            EXPECT_EQ(static_cast<DWORD>(picks[0].lParam), *c.notified);
            EXPECT_EQ(pEdit->GetColor(), *c.notified);
        } else {
            EXPECT_TRUE(picks.empty());
            EXPECT_EQ(pEdit->GetColor(), dwBefore);
        }
        // Nothing is left pressed, and the capture goes with the pop-up.
        EXPECT_FALSE(pPopup->GetPressedCell().IsSet());
        EXPECT_EQ(::GetCapture() == pEdit->GetSafeHwnd(), c.bOpenAfter);
    }
}

TEST_F(ColorEditHostTest, APickShowsInTheSwatchAndTheOwnerHearsItOnlyFromItsOwnPopup)
{
    CMorvexColorEdit* pEdit = AddEdit(RECT{20, 20, 140, 44});
    CMorvexColorEdit* pOther = AddEdit(RECT{300, 20, 420, 44});
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pOther, nullptr);
    const Gdiplus::RectF& swatch = pEdit->GetLayoutParams().m_rcSwatch;
    const POINT swatchCentre{20 + static_cast<LONG>(swatch.X + swatch.Width / 2),
                             20 + static_cast<LONG>(swatch.Y + swatch.Height / 2)};
    auto before = Render("edit_blue.png");
    EXPECT_TRUE(Near(before->At(swatchCentre.x, swatchCentre.y), RGB(0, 0, 0xFF), 3));

    // Picks from anyone but its own pop-up change nothing, also while open.
    ClickAt(EditCentre(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    for (WPARAM from : {reinterpret_cast<WPARAM>(pOther->GetPicker()), reinterpret_cast<WPARAM>(pOther),
                        WPARAM{0}}) {
        pEdit->PostMessage(WM_COLOR_PICKED, from, static_cast<LPARAM>(0xFF00FF00));
        Pump();
    }
    EXPECT_TRUE(pEdit->IsOpen());
    EXPECT_EQ(pEdit->GetColor(), 0xFFFF0000u);
    EXPECT_TRUE(Picks().empty());

    // Red from its own pop-up, a real click.
    ClickAt(SwatchCentre(*pEdit->GetPicker(), 2, 0));
    EXPECT_FALSE(pEdit->IsOpen());
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].wParam, reinterpret_cast<WPARAM>(pEdit));
    // The alpha rides in the top byte of lParam.
    EXPECT_EQ(static_cast<DWORD>(picks[0].lParam), 0xFF0000FFu);
    auto after = Render("edit_red.png");
    EXPECT_TRUE(Near(after->At(swatchCentre.x, swatchCentre.y), RGB(0xFF, 0, 0), 3));
    // Lighter towards the top edge of the swatch: red lightened.
    const COLORREF edge = after->At(swatchCentre.x, 20 + static_cast<LONG>(swatch.Y) + 2);
    EXPECT_GE(GetRValue(edge), 0xF0);
    EXPECT_GT(GetGValue(edge), 0x20) << std::hex << edge;
    EXPECT_NEAR(GetGValue(edge), GetBValue(edge), 4);

    // A target set with SetPopupOwner hears it instead of the parent.
    testsupport::CSpyHostWnd target;
    ASSERT_TRUE(target.CreateHost(nullptr, RECT{0, 0, 10, 10}, FALSE));
    pEdit->SetPopupOwner(&target);
    spy_->log.clear();
    ClickAt(EditCentre(*pEdit));
    ClickAt(SwatchCentre(*pEdit->GetPicker(), 3, 3));
    EXPECT_TRUE(Picks().empty());
    ASSERT_EQ(target.Of(WM_COLOR_PICKED).size(), 1u);
    EXPECT_EQ(static_cast<DWORD>(target.Of(WM_COLOR_PICKED)[0].lParam), 0xFF00FF00u);
}

TEST_F(ColorEditHostTest, HoverAndOpenLooksFollowThePointer)
{
    CMorvexColorEdit* pEdit = AddEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetShownState(), ColorEditState::Normal);
    MoveTo(EditCentre(*pEdit));
    EXPECT_EQ(pEdit->GetShownState(), ColorEditState::Hover);
    ClickAt(EditCentre(*pEdit));
    EXPECT_EQ(pEdit->GetShownState(), ColorEditState::Open);
    // Over a swatch of the open pop-up: the swatch shows hover.
    MoveTo(SwatchCentre(*pEdit->GetPicker(), 1, 1));
    EXPECT_EQ(pEdit->GetPicker()->GetHoverCell(), (ColorCell{1, 1}));
    // Off the pop-up, the leave comes from the colour edit.
    MoveTo(POINT{400, 300});
    EXPECT_FALSE(pEdit->GetPicker()->GetHoverCell().IsSet());
    // A move of the colour edit closes the pop-up and places it again.
    host_->MoveControl(0, RECT{20, 420, 140, 444});
    Pump();
    EXPECT_FALSE(pEdit->IsOpen());
    EXPECT_EQ(pEdit->GetPopupRect().top, 295);
    EXPECT_EQ(pEdit->GetPopupClientRect().top, -125);
}

// The pop-up's grid: whole-pixel cells centred by the pixels left over,
// below or above a title that takes its height and gap.
TEST_F(ColorEditHostTest, TheGridTakesWholeCellsCentredBelowOrAboveTheTitle)
{
    CMorvexColorEdit* pEdit = AddEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexColorEditPicker* pPopup = pEdit->GetPicker();
    CMOMVX_ControlStyle* pStyle = pPopup->GetControlStyle();
    const int nPosition = pStyle->GetRecordDef().IndexOf("PickerCaptionPosition");
    ASSERT_GE(nPosition, 0);
    // Frame 1 and margins 4 of the authored style: content = size - 10,
    // inset 5; the title's gap is 4.
    struct Case {
        const char* name;
        SIZE size;
        const char* title;
        int nPosition;
        float fCellW, fCellH, fGridX;
    };
    const Case cases[] = {
        {"200 x 140", {200, 140}, "", 1, 23.0f, 26.0f, 8.0f},
        {"203 x 143", {203, 143}, "", 1, 24.0f, 26.0f, 5.0f},
        {"a title on top", {200, 140}, "Colours", 1, 23.0f, 0.0f, 8.0f},
        {"a title below", {200, 140}, "Colours", 2, 23.0f, 0.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pStyle->SetValue(nPosition, std::int32_t{c.nPosition});
        pPopup->ApplyStyle();
        pPopup->SetText(c.title);
        const RECT place{300, 100, 300 + c.size.cx, 100 + c.size.cy};
        pPopup->MoveToRect(&place, FALSE);
        const CColorEditPickerLayoutParams& layout = pPopup->GetLayoutParams();
        const Gdiplus::RectF& content = layout.m_rcContent;
        EXPECT_EQ(content.X, 5.0f);
        EXPECT_EQ(content.Width, static_cast<float>(c.size.cx - 10));
        const Gdiplus::RectF& area = layout.m_rcGridArea;
        float fAreaY = 5.0f;
        float fAreaH = content.Height;
        if (*c.title != '\0') {
            EXPECT_FALSE(layout.m_bTitleEmpty);
            const float fTitleH = layout.m_rcTitle.Height;
            EXPECT_GT(fTitleH, 8.0f);
            fAreaH -= fTitleH + 4.0f;
            if (c.nPosition == 1) {
                EXPECT_EQ(layout.m_rcTitle.Y, 5.0f);
                fAreaY += fTitleH + 4.0f;
            } else {
                EXPECT_FLOAT_EQ(layout.m_rcTitle.Y, content.Y + content.Height - fTitleH);
            }
            // Left alignment keeps the title's margin from the content.
            EXPECT_EQ(layout.m_rcTitle.X, 9.0f);
        } else {
            EXPECT_TRUE(layout.m_bTitleEmpty);
        }
        EXPECT_FLOAT_EQ(area.Y, fAreaY);
        EXPECT_FLOAT_EQ(area.Height, fAreaH);
        EXPECT_EQ(layout.m_fCellWidth, c.fCellW);
        const float fCellH = c.fCellH > 0.0f ? c.fCellH : std::floor(fAreaH / 5.0f);
        EXPECT_EQ(layout.m_fCellHeight, fCellH);
        EXPECT_EQ(layout.m_fGridX, c.fGridX);
        const int nLeftY = static_cast<int>(std::floor(fAreaH)) % 5 / 2;
        EXPECT_EQ(layout.m_fGridY, std::floor(fAreaY + static_cast<float>(nLeftY)));
        // Each button's centre hits its own cell; the grid's far edges
        // hit none.
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < 8; ++col) {
                const Gdiplus::RectF& button = pPopup->GetButton(r, col).m_rcButton;
                EXPECT_EQ(layout.HitTest(static_cast<int>(button.X + button.Width / 2),
                                         static_cast<int>(button.Y + button.Height / 2)),
                          (ColorCell{r, col}));
            }
        }
        const RECT& bounds = layout.m_rcGridBounds;
        EXPECT_FALSE(layout.HitTest(bounds.right, bounds.top).IsSet());
        EXPECT_FALSE(layout.HitTest(bounds.left, bounds.bottom).IsSet());
        EXPECT_FALSE(layout.HitTest(bounds.left - 1, bounds.top).IsSet());
    }
}

// A pop-up cut to less than its frame and margins has no cells, and
// nothing under the pointer.
TEST_F(ColorEditHostTest, APopupCutToNothingHasNoCells)
{
    UseHost(RECT{40, 40, 40 + 300, 40 + 30});
    CMorvexColorEdit* pEdit = AddEdit(RECT{10, 2, 130, 26});
    ASSERT_NE(pEdit, nullptr);
    const CColorEditPickerLayoutParams& layout = pEdit->GetPicker()->GetLayoutParams();
    EXPECT_EQ(pEdit->GetPopupRect().bottom - pEdit->GetPopupRect().top, 4);
    EXPECT_EQ(layout.m_fCellHeight, 0.0f);
    for (int y = -1; y <= 5; ++y)
        EXPECT_FALSE(layout.HitTest(50, y).IsSet());
    ClickAt(EditCentre(*pEdit));
    ClickAt(POINT{50, 27});
    EXPECT_TRUE(Picks().empty());
}

}  // namespace
