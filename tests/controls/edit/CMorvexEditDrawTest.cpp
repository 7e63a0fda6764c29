// The edit's pictures and geometry in the dashboard host: the caret and
// its blinking, the selection, the alignment and the scrolling of a text
// wider than the area, the read-only look, and a scaled edit.

#include "tests/controls/edit/EditHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testsupport::ColorFromArgb;
using testsupport::EditHostTest;
using testsupport::EditSel;
using testsupport::NearColor;
using testsupport::PngPixels;

// A pixel counts as ink when all three channels are below 0x90, so RGB(0x8F, 0x8F, 0x8F) does and
// RGB(0x90, 0, 0) does not. Pale edge pixels of smoothed letters drop out, which is why the tests
// ask for a minimum of letter pixels and not an exact number.
bool IsInk(COLORREF c)
{
    return GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90;
}

// Host client pixels of a rectangle in the edit's content coordinates,
// shrunk by the margin all round.
RECT HostRect(const CMorvexEdit& edit, const Gdiplus::RectF& rc, int margin = 0)
{
    // The left and top are rounded up and the right and bottom down, so the result holds just the
    // pixels the rectangle covers whole. With X 2.3 and Width 10 that is 3 up to, not including,
    // 12. A partly covered pixel is blended with its surroundings and would upset the colour
    // counts.
    const CEditLayoutParams& l = edit.GetLayoutParams();
    return RECT{l.m_nDrawLeft + static_cast<LONG>(std::ceil(rc.X)) + margin,
                l.m_nDrawTop + static_cast<LONG>(std::ceil(rc.Y)) + margin,
                l.m_nDrawLeft + static_cast<LONG>(std::floor(rc.X + rc.Width)) - margin,
                l.m_nDrawTop + static_cast<LONG>(std::floor(rc.Y + rc.Height)) - margin};
}

TEST_F(EditHostTest, AnEmptyEditShowsItsBlinkingCaretAtTheTextOriginAsHighAsAnA)
{
    CMorvexEdit* pEdit = AddFocusedEdit("");
    ASSERT_NE(pEdit, nullptr);
    // Both references are read again after time has passed below, so the test relies on the
    // getters handing out the live objects and not snapshots.
    const CEditLayoutParams& l = pEdit->GetLayoutParams();
    const CMorvexEditModel& m = pEdit->GetModel();
    // With no height the pixel counts further down would compare 0 with 0 and pass without a
    // caret.
    ASSERT_GT(m.GetEmptyBounds().Height, 8);
    // An empty text has no character to measure from, so place and height come from the model's
    // empty bounds. The caret's X is its left edge, half its width before the insertion point.
    EXPECT_EQ(l.m_rcCaret.X, l.m_fTextX + static_cast<float>(m.GetEmptyBounds().X) - l.m_rcCaret.Width / 2.0f);
    EXPECT_EQ(l.m_rcCaret.Y, l.m_fTextY);
    EXPECT_EQ(l.m_rcCaret.Height, static_cast<float>(m.GetEmptyBounds().Height));
    // Left-aligned: the origin lies at the area's left edge, give or take
    // the half caret that keeps the caret inside.
    EXPECT_NEAR(l.m_fTextX, l.m_rcTextArea.X, l.m_rcCaret.Width);
    // The system caret stands where the caret is drawn.
    EXPECT_EQ(user::GetCaretState().hwnd, pEdit->GetSafeHwnd());
    EXPECT_EQ(user::GetCaretState().pos.y, static_cast<LONG>(l.m_rcCaret.Y));

    // One pixel column through the caret's middle, and the rows it covers whole: Y 3.25 and Height
    // 15 give top 4 and bottom 18, which is 14 rows.
    const int x = l.m_nDrawLeft + static_cast<int>(std::floor(l.m_rcCaret.X + l.m_rcCaret.Width / 2.0f));
    const int top = l.m_nDrawTop + static_cast<int>(std::ceil(l.m_rcCaret.Y));
    const int bottom = l.m_nDrawTop + static_cast<int>(std::floor(l.m_rcCaret.Y + l.m_rcCaret.Height));
    struct Phase {
        DWORD advance;
        bool shown;
    };
    // Each advance counts from the step before, so the three pictures are taken at 0, 1 and 2
    // blink intervals and cover one full cycle.
    const Phase phases[] = {{0, true}, {CMorvexEdit::kCaretBlinkMs, false}, {CMorvexEdit::kCaretBlinkMs, true}};
    int n = 0;
    for (const Phase& phase : phases) {
        Advance(phase.advance);
        EXPECT_EQ(m.IsCaretPhaseVisible(), phase.shown);
        const std::string file = "caret" + std::to_string(n++) + ".png";
        const auto pixels = Render(file.c_str());
        // The rectangle is one pixel wide, so the count is the number of inked rows; a gap in the
        // caret would make it less than bottom - top.
        const int inked = pixels->Count(RECT{x, top, x + 1, bottom}, IsInk);
        if (phase.shown)
            EXPECT_EQ(inked, bottom - top) << file;
        else
            EXPECT_EQ(inked, 0) << file;
        // Nothing above or below it, nor beside it.
        EXPECT_EQ(pixels->Count(RECT{x, top - 3, x + 1, top - 1}, IsInk), 0) << file;
        // The row next to either end is left out, since a caret edge between two pixels may tint
        // it.
        EXPECT_EQ(pixels->Count(RECT{x, bottom + 1, x + 1, bottom + 3}, IsInk), 0) << file;
        EXPECT_EQ(pixels->Count(RECT{x + 3, top, x + 40, bottom}, IsInk), 0) << file;
    }
}

TEST_F(EditHostTest, WhatIsTypedReachesTheScreenAtOnce)
{
    CMorvexEdit* pEdit = AddFocusedEdit("");
    ASSERT_NE(pEdit, nullptr);
    const RECT area = HostRect(*pEdit, pEdit->GetLayoutParams().m_rcTextArea);
    // The caret of an empty edit stands at the left edge; leaving out the first 4 columns keeps it
    // from counting as ink, whatever its blink phase.
    const RECT beyondCaret{area.left + 4, area.top, area.right, area.bottom};
    EXPECT_EQ(Screenshot("before.png")->Count(beyondCaret, IsInk), 0);
    // No paint asked of the host: the edit has its place painted again.
    Type("WWW");
    EXPECT_GT(Screenshot("typed.png")->Count(beyondCaret, IsInk), 20);
    Key(VK_BACK);
    Key(VK_BACK);
    Key(VK_BACK);
    // Three Backspaces have emptied the text again, so one pixel left over from a W would show
    // that erasing does not repaint the place.
    EXPECT_EQ(Screenshot("erased.png")->Count(beyondCaret, IsInk), 0);
}

TEST_F(EditHostTest, TheSelectionLiesBehindTheSelectedCharacters)
{
    CMorvexEdit* pEdit = AddFocusedEdit("Zürich Süd");
    ASSERT_NE(pEdit, nullptr);
    // The three numbers are start, end and caret, and the end is exclusive: 7 to 10 covers
    // characters 7, 8 and 9, which are "Süd".
    Select(*pEdit, EditSel{7, 10, 10});
    const CEditLayoutParams& l = pEdit->GetLayoutParams();
    const CMorvexEditModel& m = pEdit->GetModel();
    ASSERT_TRUE(l.m_bHasSelection);
    EXPECT_EQ(l.m_rcSelection.X, m.GetChar(7).m_rcPlaced.X);
    // The end is exclusive, so the right edge is that of character 9; there is no character 10 to
    // ask for.
    EXPECT_EQ(l.m_rcSelection.X + l.m_rcSelection.Width, m.GetChar(9).m_rcPlaced.X + m.GetChar(9).m_rcPlaced.Width);

    const auto pixels = Render("selection.png");
    const COLORREF selection = ColorFromArgb(l.m_selectionColor);
    const auto isSelection = [&](COLORREF c) { return NearColor(c, selection, 6); };
    const RECT rcSelected = HostRect(*pEdit, l.m_rcSelection);
    const int area = (rcSelected.right - rcSelected.left) * (rcSelected.bottom - rcSelected.top);
    // Mostly the selection colour with the letters over it.
    EXPECT_GT(pixels->Count(rcSelected, isSelection), area / 2);
    EXPECT_GT(pixels->Count(rcSelected, IsInk), 5);
    // "Zürich" is written on the plain fill.
    Gdiplus::RectF before = m.GetChar(0).m_rcPlaced;
    // From the left edge of character 0 to the right edge of character 5. The space at 6 stays
    // out, which keeps the rectangle clear of the selection's own left edge.
    before.Width = m.GetChar(5).m_rcPlaced.X + m.GetChar(5).m_rcPlaced.Width - before.X;
    EXPECT_EQ(pixels->Count(HostRect(*pEdit, before), isSelection), 0);
    EXPECT_GT(pixels->Count(HostRect(*pEdit, before), IsInk), 10);
}

TEST_F(EditHostTest, AWideTextStartsLeftAndScrollsToKeepTheCaretInside)
{
    // The alignment is 1 for left, 2 for centre and 3 for right, as the expected origin below
    // works it out. The flag says whether the text is meant to fit the area; it is checked against
    // the measured width, so another font cannot quietly turn a scrolling case into a fitting one.
    struct Case {
        int align;
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {1, "Zürich", true},
        {2, "Zürich", true},
        {3, "Zürich", true},
        {1, "Zürich Süd, Bahnhofstrasse und Seefeld", false},
        {2, "Zürich Süd, Bahnhofstrasse und Seefeld", false},
        {3, "Zürich Süd, Bahnhofstrasse und Seefeld", false},
    };
    for (const Case& c : cases) {
        CMorvexEdit* pEdit = AddFocusedEdit("");
        ASSERT_NE(pEdit, nullptr);
        SetStyleValue(*pEdit, "HorzAlignment", StyleValue{std::int32_t{c.align}});
        pEdit->ApplyStyle();
        Type(c.text);
        // Typing leaves the caret at the end, where a wide text is scrolled. Home brings the start
        // back into view, so the origin can be compared with a fixed place.
        Key(VK_HOME);
        const CEditLayoutParams& l = pEdit->GetLayoutParams();
        const CMorvexEditModel& m = pEdit->GetModel();
        const float fAreaLeft = l.m_rcTextArea.X;
        const float fAreaRight = l.m_rcTextArea.X + l.m_rcTextArea.Width;
        const std::string what = std::string(c.text) + " aligned " + std::to_string(c.align);
        ASSERT_EQ(m.GetTextExtent().Width <= l.m_rcTextArea.Width, c.fits) << what;
        // With an area of 150 and a text of 50 the slack is 100, and the origin lies 0, 50 or 100
        // from the left edge for alignments 1, 2 and 3. For a text too wide it is negative, so
        // that case is decided first and starts at the left whatever the alignment.
        const float fSlack = l.m_rcTextArea.Width - m.GetTextExtent().Width;
        const float fExpected = !c.fits        ? fAreaLeft
                                : c.align == 2 ? fAreaLeft + fSlack / 2.0f
                                : c.align == 3 ? fAreaLeft + fSlack
                                               : fAreaLeft;
        EXPECT_NEAR(l.m_fTextX, fExpected, l.m_rcCaret.Width) << what;

        // Wherever the caret goes, it stays inside the area.
        for (const int vk : {VK_END, VK_HOME, VK_RIGHT, VK_END, VK_LEFT}) {
            // The order reaches both ends, takes one step inward from each, and jumps across the
            // whole text in both directions.
            Key(vk);
            EXPECT_GE(l.m_rcCaret.X, fAreaLeft - 0.01f) << what << " key " << vk;
            EXPECT_LE(l.m_rcCaret.X + l.m_rcCaret.Width, fAreaRight + 0.01f) << what << " key " << vk;
            // Caret position n lies after character n - 1, so its place is that character's right
            // edge. Position 0 has no character before it and takes the left edge of the first.
            const int nCaret = m.GetCaret();
            const float fAt = nCaret == 0 ? m.GetChar(0).m_rcPlaced.X
                                          : m.GetChar(nCaret - 1).m_rcPlaced.X + m.GetChar(nCaret - 1).m_rcPlaced.Width;
            EXPECT_FLOAT_EQ(l.m_rcCaret.X + l.m_rcCaret.Width / 2.0f, fAt) << what << " key " << vk;
        }
        // The next case adds its own edit at the same place, so this one has to go first. The
        // references l and m belong to it and are not read past this point.
        host_->RemoveAll();
        Pump();
    }

    // At the end of a long text its start is scrolled away, and nothing is
    // drawn outside the area.
    CMorvexEdit* pEdit = AddFocusedEdit("Zürich Süd, Bahnhofstrasse und Seefeld");
    ASSERT_NE(pEdit, nullptr);
    const CEditLayoutParams& l = pEdit->GetLayoutParams();
    // No key is pressed here: the text given with the focus already has its caret at the end, and
    // that alone must scroll it.
    EXPECT_LT(l.m_fTextX, l.m_rcTextArea.X - 20.0f);
    const auto pixels = Render("scrolled.png");
    const RECT area = HostRect(*pEdit, l.m_rcTextArea);
    EXPECT_GT(pixels->Count(area, IsInk), 50);
    // The strips between the area and the edit's own edges, less one pixel for rounding. Letters
    // scrolled out of the area would show up here if they were not clipped.
    EXPECT_EQ(pixels->Count(RECT{l.m_nDrawLeft, area.top, area.left - 1, area.bottom}, IsInk), 0);
    EXPECT_EQ(pixels->Count(RECT{area.right + 1, area.top, l.m_nDrawLeft + l.m_nDrawWidth, area.bottom}, IsInk), 0);
}

TEST_F(EditHostTest, AReadOnlyEditShowsItsTextInTheReadOnlyLook)
{
    CMorvexEdit* pEdit = AddFocusedEdit("Zürich Süd");
    ASSERT_NE(pEdit, nullptr);
    Select(*pEdit, EditSel{0, 6, 6});
    const CEditLayoutParams& l = pEdit->GetLayoutParams();
    // A copy, so both looks are searched in the same rectangle.
    const Gdiplus::RectF text = l.GetTextRect();
    // Right of the text, clear of the frame.
    const POINT fillTop{l.m_nDrawLeft + l.m_nDrawWidth - 20, l.m_nDrawTop + 2};
    // In an edit 24 high the two samples lie in rows 2 and 21, each with two rows between it and
    // the edge.
    const POINT fillBottom{fillTop.x, l.m_nDrawTop + l.m_nDrawHeight - 3};
    struct Look {
        BOOL bFocusable;
        const char* file;
    };
    for (const Look look : {Look{TRUE, "editable.png"}, Look{FALSE, "readonly.png"}}) {
        pEdit->SetFocusable(look.bFocusable);
        Pump();
        const auto pixels = Render(look.file);
        const EditLook& colours = l.GetLook(look.bFocusable != FALSE);
        // The fill's first colour at its top, the last at its bottom.
        ASSERT_GE(colours.fill.GetCacheCount(), 2);
        // The check for at least two cached colours comes first: it keeps the last index from
        // falling to -1 and makes top and bottom two separate entries.
        const COLORREF top = ColorFromArgb(colours.fill.GetCachedColors()[0]);
        const COLORREF bottom = ColorFromArgb(colours.fill.GetCachedColors()[colours.fill.GetCacheCount() - 1]);
        EXPECT_TRUE(NearColor(pixels->At(fillTop.x, fillTop.y), top, 3)) << look.file;
        EXPECT_TRUE(NearColor(pixels->At(fillBottom.x, fillBottom.y), bottom, 3)) << look.file;
        // The letters in the look's text colour, the selection only where
        // it may be changed.
        const COLORREF ink = ColorFromArgb(colours.text);
        // The tolerance is wider than for the fill, because smoothed strokes seldom reach the full
        // text colour.
        EXPECT_GT(pixels->Count(HostRect(*pEdit, text), [&](COLORREF c) { return NearColor(c, ink, 24); }), 5)
            << look.file;
        const COLORREF selection = ColorFromArgb(l.m_selectionColor);
        const int nSelected =
            pixels->Count(HostRect(*pEdit, text), [&](COLORREF c) { return NearColor(c, selection, 6); });
        // Compares two truths: more than 20 selection pixels while the edit is editable, 20 or
        // fewer once it is read-only. The selection itself was made before either picture.
        EXPECT_EQ(nSelected > 20, look.bFocusable != FALSE) << look.file;
    }
}

TEST_F(EditHostTest, AScaledEditMeasuresItsTextAtTheDrawnSize)
{
    const char* kText = "Zürich Süd";
    CMorvexEdit* pSmall = AddFocusedEdit(kText);
    ASSERT_NE(pSmall, nullptr);
    const float fSmall = pSmall->GetModel().GetTextExtent().Width;

    // Twice the design size, keeping the aspect.
    const RECT rcLarge{40, 120, 40 + 320, 120 + 48};
    CMorvexEdit* pLarge = AddEdit(rcLarge);
    ASSERT_NE(pLarge, nullptr);
    pLarge->SetKeepAspect(TRUE);
    // The edit was added last, so its index is the count less one. Moving it to the rectangle it
    // already has lets the layout be worked out with the aspect setting in force.
    host_->MoveControl(host_->GetControlCount() - 1, rcLarge);
    pLarge->AssignText(kText);
    pLarge->SetFocus();
    Pump();
    const CEditLayoutParams& l = pLarge->GetLayoutParams();
    const CMorvexEditModel& m = pLarge->GetModel();
    ASSERT_FLOAT_EQ(l.m_fScale, 2.0f);
    // Letter widths at twice the size are not exactly doubled, hence the margin: a small width of
    // 60 allows 111 to 129.
    EXPECT_NEAR(m.GetTextExtent().Width, 2.0f * fSmall, 0.15f * fSmall);
    EXPECT_FLOAT_EQ(l.m_rcCaret.Width, 2.0f);

    // A resize to the design size measures again too: the caret stays at
    // the end of the last letter as drawn.
    pLarge->SetKeepAspect(FALSE);
    // 160 by 24, half of the 320 by 48 above. The small edit is still in the host to compare with.
    host_->MoveControl(host_->GetControlCount() - 1, RECT{40, 120, 200, 144});
    Pump();
    EXPECT_NEAR(m.GetTextExtent().Width, fSmall, 0.01f);
    const Gdiplus::RectF& last = m.GetChar(m.GetLength() - 1).m_rcPlaced;
    EXPECT_FLOAT_EQ(l.m_rcCaret.X + l.m_rcCaret.Width / 2.0f, last.X + last.Width);
    for (int i = 0; i < m.GetLength(); ++i) {
        // Compared exactly and character by character, since an equal total could hide widths left
        // over from the large size.
        EXPECT_EQ(m.GetChar(i).m_rcMeasured.X, pSmall->GetModel().GetChar(i).m_rcMeasured.X) << i;
        EXPECT_EQ(m.GetChar(i).m_rcMeasured.Width, pSmall->GetModel().GetChar(i).m_rcMeasured.Width) << i;
    }
}

}  // namespace
