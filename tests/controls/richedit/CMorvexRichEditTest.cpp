// The rich text control in the dashboard host on the headless display: no
// provider for any theme, its sample document after each style
// application (seven paragraphs however often), and where the document is
// drawn: across the rectangle it was moved to less the whole pixels of the
// paddings, whatever its fit and border, measured by the ink.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/richedit/CMCS_RichEdit.h"
#include "controls/richedit/CMorvexRichEdit.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace testsupport {
namespace {

constexpr RECT kRect{20, 20, 420, 124};   // the style's design size, 400 x 104

class RichEditTest : public ControlHostTest {
protected:
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        ControlHostTest::TearDown();
    }

    CMorvexRichEdit* AddRichEdit(const RECT& rect = kRect, BOOL bSample = FALSE)
    {
        auto* pControl = dynamic_cast<CMorvexRichEdit*>(Add(CMorvexRichEdit::kTypeId, rect, bSample));
        EXPECT_NE(pControl, nullptr);
        return pControl;
    }

    // The document's ink inside the area (the host's own ground is dark,
    // so the area stays inside the control's light panel or slot).
    static TextInk InkOf(const PngPixels& shot)
    {
        return TextInk(shot.Width(), shot.Height(), [&shot](int x, int y) { return shot.At(x, y); });
    }
    // Only black text: darker than the host's ground and than the panel's
    // edges blended into it.
    static TextInk BlackInkOf(const PngPixels& shot)
    {
        return TextInk(shot.Width(), shot.Height(), [&shot](int x, int y) { return shot.At(x, y); },
                       [](COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40; });
    }
};

TEST_F(RichEditTest, NoThemeGivesTheRichTextAProvider)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexRichEdit::kTypeId), RUNTIME_CLASS(CMorvexRichEdit));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexRichEdit::kTypeId), RUNTIME_CLASS(CMCS_RichEdit));
    CMorvexRichEdit* pControl = AddRichEdit();
    ASSERT_NE(pControl, nullptr);
    EXPECT_STREQ(pControl->GetCaption().GetString(), "RichEdit");
    EXPECT_NE(dynamic_cast<CMCS_RichEdit*>(pControl->GetSettings()), nullptr);
    for (const int nTheme : {0, 1, 10, 101, 103, 112, 150, 200, 250}) {
        SCOPED_TRACE(nTheme);
        EXPECT_EQ(pControl->GetThemeClass(nTheme), nullptr);
        EXPECT_FALSE(pControl->SupportsTheme(nTheme));
        pControl->SetThemeId(nTheme, FALSE);
        EXPECT_EQ(pControl->GetProvider(), nullptr);
    }
}

TEST_F(RichEditTest, EachStyleApplicationShowsTheSevenSampleParagraphsOnce)
{
    CMorvexRichEdit* pControl = AddRichEdit();
    ASSERT_NE(pControl, nullptr);
    const CRect text = pControl->GetTextRect();
    const RECT area{text.left, text.top, text.right, text.bottom};
    // Attached without the design preview: the document is still empty.
    const auto empty = Render("richedit_empty.png");
    EXPECT_TRUE(InkOf(*empty).Lines(area).empty());

    for (const int nApplications : {1, 2, 3}) {
        SCOPED_TRACE(nApplications);
        pControl->ApplyStyle();
        const auto shot = Render("richedit_sample.png");
        const auto lines = InkOf(*shot).Lines(area);
        EXPECT_EQ(lines.size(), 7u);
        // Each line holds the three columns the tab stops make.
        for (const auto& [top, bottom] : lines)
            EXPECT_EQ(InkOf(*shot).Starts(RECT{area.left, top, area.right, bottom}, 12).size(), 3u) << top;
    }
}

TEST_F(RichEditTest, TheDocumentSpansTheSlotLessThePaddingsWhateverTheFitAndTheBorder)
{
    // Twice the design width, kept to its aspect: the panel stands in the
    // middle of the slot, the document runs over the whole slot.
    constexpr RECT kSlot{20, 20, 820, 124};
    CMorvexRichEdit* pControl = AddRichEdit(kSlot);
    ASSERT_NE(pControl, nullptr);
    SetStyleValue(*pControl, "BorderWidth", 12.0f);
    SetStyleValue(*pControl, "TextColor", std::int32_t(0xFF000000));
    pControl->SetKeepAspect(TRUE);
    host_->MoveControl(0, kSlot);
    pControl->ApplyStyle();
    const CParams& l = pControl->GetLayoutParams();
    ASSERT_GT(l.m_nDrawLeft, kSlot.left + 100) << "the panel is centred in the slot";

    const CRect text = pControl->GetTextRect();
    EXPECT_EQ(text, CRect(kSlot.left + 6, kSlot.top + 4, kSlot.right - 6, kSlot.bottom - 4));
    // The panel is drawn only at its fitted place; the text goes where the
    // slot says, left of the panel and over its border. Only the rows of
    // the first line are free of the panel's light ground there.
    const auto shot = Render("richedit_slot.png");
    const TextInk ink = BlackInkOf(*shot);
    const RECT box = ink.Box(RECT{kSlot.left, kSlot.top, kSlot.right, kSlot.bottom});
    ASSERT_GT(box.right, box.left);
    EXPECT_GE(box.left, text.left);
    EXPECT_LE(box.left, text.left + 3);
    EXPECT_LT(box.left, l.m_nDrawLeft);
    // Seven lines, none of them wrapped, in the wide slot.
    EXPECT_EQ(ink.Lines(RECT{text.left, text.top, text.right, text.bottom}).size(), 7u);
}

TEST_F(RichEditTest, PaddingsInsetTheDocumentByTheirWholePixels)
{
    const struct {
        float padding;
        int inset;
    } cases[] = {{3.9f, 3}, {6.0f, 6}, {0.5f, 0}, {11.2f, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding);
        CMorvexRichEdit* pControl = AddRichEdit();
        ASSERT_NE(pControl, nullptr);
        SetStyleValue(*pControl, "TextPaddingX", c.padding);
        SetStyleValue(*pControl, "TextPaddingY", c.padding);
        // Square corners: no edge pixel blends into the dark host.
        SetStyleValue(*pControl, "BorderWidth", 0.0f);
        SetStyleValue(*pControl, "CornerRadius", 0.0f);
        pControl->ApplyStyle();
        const CRect text = pControl->GetTextRect();
        EXPECT_EQ(text, CRect(kRect.left + c.inset, kRect.top + c.inset, kRect.right - c.inset,
                              kRect.bottom - c.inset));
        const auto shot = Render("richedit_padding.png");
        const RECT box = InkOf(*shot).Box(RECT{kRect.left, kRect.top, kRect.right, kRect.bottom});
        ASSERT_GT(box.right, box.left);
        EXPECT_GE(box.left, text.left);
        EXPECT_LE(box.left, text.left + 2);
        EXPECT_GE(box.top, text.top);
        EXPECT_LE(box.top, text.top + 5);
        host_->RemoveAll();
    }
}

}  // namespace
}  // namespace testsupport
