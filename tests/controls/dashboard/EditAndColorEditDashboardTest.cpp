// What a user does with the text and colour controls of a dashboard: types
// a name with accented letters into the edit, selects its last word with a
// double click, then opens the colour edit's pop-up and picks red. One
// screenshot shows the selection, the caret and the new colour.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CMorvexColorEdit.h"
#include "controls/coloredit/CMorvexColorEditPicker.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "controls/edit/CMorvexEdit.h"
#include "model/MorvexHelpers.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace testsupport {
namespace {

constexpr RECT kHostRect{40, 40, 40 + 420, 40 + 300};

class EditAndColorEditDashboardTest : public HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        // The program's message loops give the controls their
        // PreTranslateMessage walk; the colour edit relays its pop-up's
        // mouse there.
        previousHook_ = user::GetPreTranslateHook();
        user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
        registry_ = std::make_unique<CGalleryRegistry>();
        dashboard_ = std::make_unique<CMOMVX_Dashboard>();
        dashboard_->Init(nullptr);
        CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*dashboard_, "CTRL_PANEL", "");
        pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
        editItem_ = CGalleryDashboard::AddPlaced(*pRoot, "CTRL_EDIT", "", CRect(20, 20, 300, 56));
        colorItem_ = CGalleryDashboard::AddPlaced(*pRoot, "CTRL_COLOREDIT", "", CRect(20, 76, 140, 100));
        host_ = std::make_unique<CMorvexDashboardWnd>();
        ASSERT_TRUE(host_->CreateHost(nullptr, kHostRect));
        ASSERT_EQ(host_->SetDashboard(dashboard_.get()), 3);
        Pump();
    }
    void TearDown() override
    {
        host_.reset();
        dashboard_.reset();
        registry_.reset();
        user::SetPreTranslateHook(previousHook_);
        HeadlessAfxTest::TearDown();
    }

    POINT ScreenOf(POINT client) const { return Screen(host_->GetSafeHwnd(), client); }

    // The middle of the edit's character i, host client coordinates.
    static POINT CharPoint(const CMorvexEdit& edit, int i)
    {
        const CEditLayoutParams& layout = edit.GetLayoutParams();
        const Gdiplus::RectF& rc = edit.GetModel().GetChar(i).m_rcPlaced;
        const int x = static_cast<int>(std::floor(layout.m_fOffsetX + rc.X + rc.Width / 2.0f));
        return POINT{layout.m_rcWindow.left + x, (layout.m_rcWindow.top + layout.m_rcWindow.bottom) / 2};
    }

    std::unique_ptr<CGalleryRegistry> registry_;
    std::unique_ptr<CMOMVX_Dashboard> dashboard_;
    CMOMVX_DashboardItem* editItem_ = nullptr;
    CMOMVX_DashboardItem* colorItem_ = nullptr;
    std::unique_ptr<CMorvexDashboardWnd> host_;

private:
    user::PreTranslateHook previousHook_ = nullptr;
};

TEST_F(EditAndColorEditDashboardTest, TypeSelectAWordAndPickRed)
{
    auto* pEdit = dynamic_cast<CMorvexEdit*>(editItem_->GetControl());
    auto* pColor = dynamic_cast<CMorvexColorEdit*>(colorItem_->GetControl());
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pColor, nullptr);
    const RECT& editRect = pEdit->GetLayoutParams().m_rcWindow;

    CHeadlessDisplay::ClickAt(ScreenOf(POINT{editRect.left + 10, (editRect.top + editRect.bottom) / 2}));
    Pump();
    Advance(1000);
    Type("Zürich Süd");
    ASSERT_EQ(pEdit->GetText(), "Zürich Süd");
    CHeadlessDisplay::DoubleClickAt(ScreenOf(CharPoint(*pEdit, 8)));
    Pump();
    Advance(1000);
    EXPECT_EQ(pEdit->GetModel().GetSelStart(), 7);
    EXPECT_EQ(pEdit->GetModel().GetSelEnd(), 10);
    EXPECT_EQ(pEdit->GetModel().GetSelectedText(), u"Süd");

    // The pop-up opens at a press on the colour edit and picks at a release.
    const CColorEditLayoutParams& box = pColor->GetLayoutParams();
    const POINT onBox{box.m_nDrawLeft + box.m_nDrawWidth / 2, box.m_nDrawTop + box.m_nDrawHeight / 2};
    CHeadlessDisplay::ClickAt(ScreenOf(onBox));
    Pump();
    ASSERT_TRUE(pColor->IsOpen());
    const CMorvexColorEditPicker* pPicker = pColor->GetPicker();
    ASSERT_NE(pPicker, nullptr);
    const DWORD dwRed = 0xFF000000 | RGB(255, 0, 0);
    POINT onRed{-1, -1};
    for (int row = 0; row < CColorEditPickerLayoutParams::kRows && onRed.x < 0; ++row) {
        for (int column = 0; column < CColorEditPickerLayoutParams::kColumns; ++column) {
            const CMColorEditPickerBtn& button = pPicker->GetButton(row, column);
            if ((button.GetColor() | 0xFF000000) != dwRed)
                continue;
            const CColorEditPickerLayoutParams& grid = pPicker->GetLayoutParams();
            onRed = POINT{grid.m_nDrawLeft + static_cast<LONG>(button.m_rcSwatch.X + button.m_rcSwatch.Width / 2),
                          grid.m_nDrawTop + static_cast<LONG>(button.m_rcSwatch.Y + button.m_rcSwatch.Height / 2)};
            break;
        }
    }
    ASSERT_GE(onRed.x, 0) << "no red swatch in the palette";
    CHeadlessDisplay::ClickAt(ScreenOf(onRed));
    Pump();
    Advance(1000);
    EXPECT_FALSE(pColor->IsOpen());
    EXPECT_EQ(pColor->GetColor() | 0xFF000000, dwRed);
    // The word stays selected: the colour edit does not take the focus.
    EXPECT_EQ(pEdit->GetModel().GetSelectedText(), u"Süd");

    host_->Invalidate(FALSE);
    Pump();
    const std::string path = ScreenshotPathKeptOnFailure("edit_coloredit_dashboard", "picked.png");
    ASSERT_TRUE(display_->Screenshot(host_->GetSafeHwnd(), path.c_str()));
    const PngPixels shot(path);
    ASSERT_TRUE(shot.Ok());
    // The colour edit's swatch shows red now.
    const Gdiplus::RectF& swatch = box.m_rcSwatch;
    const COLORREF shown = shot.At(box.m_nDrawLeft + static_cast<int>(swatch.X + swatch.Width / 2),
                                   box.m_nDrawTop + static_cast<int>(swatch.Y + swatch.Height / 2));
    EXPECT_GT(GetRValue(shown), 200);
    EXPECT_LT(GetGValue(shown), 80);
    EXPECT_LT(GetBValue(shown), 80);
    // The selection's fill lies behind "Süd" and not behind "Zürich":
    // along its top row, inside it and left of it.
    const CEditLayoutParams& layout = pEdit->GetLayoutParams();
    const Gdiplus::RectF& selection = layout.m_rcSelection;
    const int y = editRect.top + static_cast<int>(std::ceil(selection.Y)) + 1;
    const int xIn = editRect.left + static_cast<int>(layout.m_fOffsetX + selection.X) + 1;
    const POINT before = CharPoint(*pEdit, 2);
    const COLORREF selectionColor = RGB(0xB4, 0xCE, 0xF0);   // the authored SelectionColor
    EXPECT_EQ(shot.At(xIn, y), selectionColor);
    EXPECT_NE(shot.At(before.x, y), selectionColor);
}

} // namespace
} // namespace testsupport
