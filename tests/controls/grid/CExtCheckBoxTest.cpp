// The dialog grids' check box: its geometry and hit areas as pure
// functions, its pictures on an image surface, and its clicks, double
// clicks and keys in a grid of a program dialog.

#include "controls/grid/CExtCheckBox.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "platform/user/InputInjection.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/support/InkCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gridtest::GridDialogTest;
using testsupport::InkCanvas;

constexpr long kAligned = CExtCheckBox::CheckBoxAlignedByCell;
constexpr short kCentred = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCellBack = RGB(200, 230, 250);

int CountOf(const InkCanvas& canvas, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += canvas.At(x, y) == colour ? 1 : 0;
    return n;
}

CUGCell CheckCell(double value, long style, short alignment = 0)
{
    CUGCell cell;
    cell.SetNumber(value);
    cell.SetCellTypeEx(style);
    if (alignment != 0)
        cell.SetAlignment(alignment);
    cell.SetBackColor(kCellBack);
    cell.SetHBackColor(RGB(0, 0, 128));
    return cell;
}

TEST(CExtCheckBoxGeometryTest, BoxSizeAndPlaceFollowTheCellAndItsAlignment)
{
    struct Case {
        const char* name;
        RECT cell;
        long style;
        short alignment;
        RECT box;
    };
    const Case cases[] = {
        {"18 high at the left", {10, 20, 110, 38}, 0, 0, {13, 23, 25, 35}},
        {"15 high: 9 pixels", {10, 20, 110, 35}, 0, 0, {13, 23, 22, 32}},
        // 11 high: size 5, offset 3; OnDraw draws no box for it.
        {"11 high", {0, 0, 50, 11}, 0, 0, {3, 3, 8, 8}},
        // Centred: 6 left of the centre, the centring by the largest box.
        {"alignment 36", {10, 20, 110, 38}, kAligned, kCentred, {54, 23, 66, 35}},
        {"right and bottom", {10, 20, 110, 50}, kAligned, UG_ALIGNRIGHT | UG_ALIGNBOTTOM, {92, 32, 104, 44}},
        {"aligned, no alignment bits: top left", {10, 20, 110, 50}, kAligned, 0, {13, 23, 25, 35}},
        // Without the bit the alignment does not count.
        {"alignment without the bit", {10, 20, 110, 38}, 0, kCentred, {13, 23, 25, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CExtCheckBox::BoxRect(c.cell, c.style, c.alignment), CRect(c.box));
    }
    EXPECT_EQ(CExtCheckBox::BoxSize(18), 12);
    EXPECT_EQ(CExtCheckBox::BoxSize(40), 12);
    EXPECT_EQ(CExtCheckBox::BoxSize(15), 9);
    EXPECT_EQ(CExtCheckBox::BoxSize(11), 5);
}

TEST(CExtCheckBoxGeometryTest, HitAreasAreClosedAtTheLeftAndTheBoxRectangleWhenAligned)
{
    const RECT cell{10, 20, 110, 38};
    struct Case {
        const char* name;
        long style;
        POINT point;
        BOOL hit;
    };
    const Case cases[] = {
        {"left box, top left corner", 0, {13, 23}, TRUE},
        {"left box, bottom right corner (closed)", 0, {25, 35}, TRUE},
        {"left box, one past", 0, {26, 30}, FALSE},
        {"left box, above", 0, {15, 22}, FALSE},
        {"aligned box, top left", kAligned, {54, 23}, TRUE},
        {"aligned box, inside", kAligned, {65, 34}, TRUE},
        {"aligned box, right edge (open)", kAligned, {66, 30}, FALSE},
        {"aligned box, the left box's place", kAligned, {14, 24}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CExtCheckBox::HitsBox(cell, c.style, kCentred, c.point), c.hit);
    }
    // A box too small to be drawn takes no click.
    EXPECT_FALSE(CExtCheckBox::HitsBox(RECT{0, 0, 50, 11}, 0, 0, POINT{4, 4}));
}

TEST(CExtCheckBoxGeometryTest, ClicksCycleTwoOrThreeStates)
{
    constexpr long kThree = CExtCheckBox::CheckBoxThreeState;
    EXPECT_EQ(CExtCheckBox::NextValue(0, kThree), 1);
    EXPECT_EQ(CExtCheckBox::NextValue(1, kThree), 2);
    EXPECT_EQ(CExtCheckBox::NextValue(2, kThree), 0);
    EXPECT_EQ(CExtCheckBox::NextValue(1, 0), 0);
    EXPECT_EQ(CExtCheckBox::NextValue(0, 0), 1);
    // A two-state box left at 2 goes on to 1; 1.7 counts as 1.
    EXPECT_EQ(CExtCheckBox::NextValue(2, 0), 1);
    EXPECT_EQ(CExtCheckBox::NextValue(1.7, 0), 0);
}

TEST(CExtCheckBoxGeometryTest, TheNameAndIdentifierComeFromTheStringTable)
{
    CExtCheckBox type;
    EXPECT_STREQ(type.GetName(), "Standard CheckBox Type");
    const UGID* id = type.GetUGID();
    EXPECT_EQ(id->Data1, 0x93AAB8D0u);
    EXPECT_EQ(id->Data2, 0xF749);
    EXPECT_EQ(id->Data3, 0x11D0);
    const unsigned char tail[8] = {0x9C, 0x7F, 0x00, 0x80, 0xC8, 0x3F, 0x71, 0x2F};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(id->Data4[i], tail[i]) << i;
}

TEST(CExtCheckBoxDrawTest, BoxesOf12And9PixelsAndNoneBelowSix)
{
    struct Case {
        int height;
        int size;   // 0: no box
    };
    for (const Case c : {Case{18, 12}, Case{15, 9}, Case{11, 0}}) {
        SCOPED_TRACE(c.height);
        CExtCheckBox type;
        InkCanvas canvas(60, c.height);
        CUGCell cell = CheckCell(1, 0);
        RECT r = canvas.All();
        type.OnDraw(&canvas.dc, &r, 0, 0, &cell, FALSE, FALSE);
        canvas.Save("checkbox_" + std::to_string(c.height) + ".png");
        if (c.size == 0) {
            EXPECT_EQ(CountOf(canvas, canvas.All(), kCellBack), 60 * c.height);
            continue;
        }
        const CRect box = CExtCheckBox::BoxRect(canvas.All(), 0, 0);
        ASSERT_EQ(box.Width(), c.size);
        // A flat black frame through both corners, white inside it, the
        // background outside.
        EXPECT_EQ(canvas.At(box.left, box.top), kBlack);
        EXPECT_EQ(canvas.At(box.right, box.bottom), kBlack);
        EXPECT_EQ(canvas.At(box.right, box.top), kBlack);
        EXPECT_EQ(canvas.At(box.left - 1, box.top), kCellBack);
        EXPECT_EQ(canvas.At(box.left + 2, box.top + 1), RGB(255, 255, 255));
        // The cross: the middle is inked; the 12-pixel box draws it twice as thick.
        EXPECT_EQ(canvas.At(box.left + c.size / 2, box.top + c.size / 2), kBlack);
        const CRect interior(box.left + 1, box.top + 1, box.right, box.bottom);
        const int ink = CountOf(canvas, interior, kBlack);
        if (c.size == 12)
            EXPECT_GE(ink, 30);
        else
            EXPECT_LE(ink, 18);
    }
}

TEST(CExtCheckBoxDrawTest, AlignedBoxSitsSixLeftOfTheCentreWithoutALabel)
{
    CExtCheckBox type;
    InkCanvas canvas(100, 18);
    CUGCell cell = CheckCell(0, kAligned, kCentred);
    cell.SetLabelText("Label that would show");
    RECT r = canvas.All();
    type.OnDraw(&canvas.dc, &r, 0, 0, &cell, FALSE, FALSE);
    canvas.Save("checkbox_aligned.png");
    EXPECT_EQ(canvas.At(44, 9), kBlack);     // the frame's left edge at 50 - 6
    EXPECT_EQ(canvas.At(43, 9), kCellBack);
    EXPECT_EQ(canvas.At(56, 9), kBlack);     // its right edge
    // No label: outside the box only the background.
    const int outside = CountOf(canvas, RECT{0, 0, 43, 18}, kCellBack) + CountOf(canvas, RECT{58, 0, 100, 18}, kCellBack);
    EXPECT_EQ(outside, (43 + 42) * 18);
    // A label beside an unaligned box.
    CUGCell labelled = CheckCell(0, 0);
    labelled.SetLabelText("Label");
    labelled.SetTextColor(kBlack);
    InkCanvas second(100, 18);
    RECT r2 = second.All();
    type.OnDraw(&second.dc, &r2, 0, 0, &labelled, FALSE, FALSE);
    EXPECT_GT(CountOf(second, RECT{21, 0, 100, 18}, kBlack), 10);
}

TEST(CExtCheckBoxDrawTest, IndeterminateTickIsGreyOnAShadedInterior)
{
    CExtCheckBox type;
    InkCanvas canvas(40, 18);
    CUGCell cell = CheckCell(2, CExtCheckBox::CheckBoxTick | CExtCheckBox::CheckBox3DRecessed);
    RECT r = canvas.All();
    type.OnDraw(&canvas.dc, &r, 0, 0, &cell, FALSE, FALSE);
    canvas.Save("checkbox_indeterminate.png");
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Sunken frame: shadow at the top left, the light grey at the bottom right.
    const CRect box = CExtCheckBox::BoxRect(canvas.All(), cell.GetCellTypeEx(), 0);
    EXPECT_EQ(canvas.At(box.left, box.top + 4), shadow);
    EXPECT_EQ(canvas.At(box.right, box.bottom - 2), RGB(225, 225, 225));
    const CRect interior(box.left + 2, box.top + 2, box.right - 1, box.bottom - 1);
    // No black in the box: the tick is drawn with the shadow pen.
    EXPECT_EQ(CountOf(canvas, interior, kBlack), 0);
    EXPECT_GE(CountOf(canvas, CRect(interior.left, interior.top, interior.right + 5, interior.bottom), shadow), 8);
    // The interior alternates face and highlight where the tick is not.
    int chess = 0, pairs = 0;
    for (int y = interior.top; y < interior.top + 3; ++y) {
        for (int x = interior.left; x + 1 < interior.left + 4; ++x) {
            const COLORREF a = canvas.At(x, y), b = canvas.At(x + 1, y);
            if ((a == face && b == light) || (a == light && b == face))
                ++chess;
            ++pairs;
        }
    }
    EXPECT_EQ(chess, pairs);
}

class CExtCheckBoxGridTest : public GridDialogTest {
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        Open(grid_);
        Fill(grid_, 3, 4);
        grid_.SetColWidth(1, 60);
        grid_.SetCheckCell(1, 0, FALSE);
        grid_.SetCheckCell(1, 1, TRUE);
        grid_.SetCheckCell(1, 2, FALSE);
        grid_.QuickSetCellTypeEx(1, 2, kAligned | CExtCheckBox::CheckBoxThreeState);
        grid_.RedrawGrid();
        Pump();
    }
    // The centre of the box in a cell, on the screen.
    POINT BoxCentre(long row)
    {
        CRect cell;
        grid_.GetCellRect(1, row, &cell);
        cell.right -= 1;
        cell.bottom -= 1;
        CUGCell c;
        grid_.GetCellIndirect(1, row, &c);
        return Screen(grid_.m_hWnd, CExtCheckBox::BoxRect(cell, c.GetCellTypeEx(), c.GetAlignment()).CenterPoint());
    }
    double Value(long row)
    {
        CUGCell c;
        grid_.GetCellIndirect(1, row, &c);
        return c.GetNumber();
    }

    // Remembers the check-box notices.
    class CNoticeGrid : public CMorvexUCGrid {
    public:
        std::vector<std::string> notices;
        int OnCellTypeNotify(long, int col, long row, long msg, LONG_PTR param) override
        {
            notices.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + std::to_string(msg) + "=" +
                              std::to_string(param));
            return TRUE;
        }
    };
    CNoticeGrid grid_;
};

TEST_F(CExtCheckBoxGridTest, TheBoxTogglesOnTheReleaseInsideItNeverOnADoubleClick)
{
    const POINT box = BoxCentre(0);
    CHeadlessDisplay::PressAt(box);
    Pump();
    EXPECT_EQ(Value(0), 0);
    CHeadlessDisplay::ReleaseAt(box);
    Pump();
    EXPECT_EQ(Value(0), 1);
    ASSERT_EQ(grid_.notices.size(), 1u);
    EXPECT_EQ(grid_.notices[0], "1,0:53=1");
    // Beside the box in the same cell: nothing.
    CRect cell;
    grid_.GetCellRect(1, 0, &cell);
    Click(Screen(grid_.m_hWnd, CPoint(cell.left + 2, cell.top + 2)));
    EXPECT_EQ(Value(0), 1);
    // A double click: its first click toggles, the double click itself does not.
    user::AdvanceMessageClock(1000);
    CHeadlessDisplay::DoubleClickAt(BoxCentre(1));
    Pump();
    const double afterDouble = Value(1);
    EXPECT_EQ(grid_.notices.size(), 2u);
    EXPECT_EQ(afterDouble, 0);
    // The stored cell keeps no colours of the grid's own.
    CUGCell stored;
    grid_.GetCell(1, 0, &stored);
    EXPECT_FALSE(stored.IsPropertySet(CUGCell::UGCELL_HBACKCOLOR));
}

TEST_F(CExtCheckBoxGridTest, ThreeStatesCycleAndATextOneGoesToZeroThenOne)
{
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        user::AdvanceMessageClock(1000);
        Click(BoxCentre(2));
        seen.push_back(Value(2));
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 0, 1}));
    // Row 1 was written as the text "1".
    CUGCell c;
    grid_.GetCell(1, 1, &c);
    EXPECT_STREQ(c.GetText(), "1");
    user::AdvanceMessageClock(1000);
    Click(BoxCentre(1));
    EXPECT_EQ(Value(1), 0);
    user::AdvanceMessageClock(1000);
    Click(BoxCentre(1));
    EXPECT_EQ(Value(1), 1);
}

TEST_F(CExtCheckBoxGridTest, SpaceTogglesTheCurrentCellUnlessItIsReadOnly)
{
    grid_.SetFocus();
    grid_.GotoCell(1, 0);
    Pump();
    Key(VK_SPACE);
    EXPECT_EQ(Value(0), 1);
    Key('A');
    EXPECT_EQ(Value(0), 1);
    grid_.QuickSetReadOnly(1, 0, TRUE);
    Key(VK_SPACE);
    EXPECT_EQ(Value(0), 1);
    user::AdvanceMessageClock(1000);
    Click(BoxCentre(0));
    EXPECT_EQ(Value(0), 1);
    EXPECT_EQ(grid_.notices.size(), 1u);
}

}  // namespace
