// The 3-D properties page on a settings record: linked scale sliders, the
// draw type and components with what they enable, and a plot without
// settings, whose controls change nothing.

#include "dialogs/panels/CDlgPFL_Pult3DProperties.h"

#include "platform/display/CHeadlessDisplay.h"
#include "plot3d/CPlotData.h"
#include "tests/dialogs/panels/PanelPageFixture.h"

#include <gtest/gtest.h>

namespace {

class Pult3DPropertiesTest : public PanelPageTest<CDlgPFL_Pult3DProperties> {
protected:
    void Click(int id)
    {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(page_->m_hWnd, id), &r);
        CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Pump();
    }
    // A slider moved to the position with the scroll code.
    void Slide(CSliderCtrl& slider, int nPos, UINT nCode)
    {
        slider.SetPos(nPos);
        page_->SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(slider.m_hWnd));
    }
};

TEST_F(Pult3DPropertiesTest, WithXYZLinkedTheXSliderMovesYAndZAndLineMovesChangeNoFactor)
{
    CPlotData data;
    data.m_fScaleX = 1.0F;
    data.m_fScaleY = 0.5F;
    data.m_fScaleZ = 1.5F;
    CDlgPFL_Pult3DProperties& page = Open(&data);
    EXPECT_EQ(page.m_scaleX.GetPos(), 50);
    EXPECT_EQ(page.m_scaleY.GetPos(), 25);
    EXPECT_EQ(page.m_scaleZ.GetPos(), 75);
    EXPECT_TRUE(Checked(IDC_PFL_3D_LINK_NO));

    Click(IDC_PFL_3D_LINK_XYZ);
    EXPECT_EQ(data.m_nLinkMode, CPlotData::LinkXYZ);
    EXPECT_TRUE(Checked(IDC_PFL_3D_LINK_XYZ));
    EXPECT_FALSE(Checked(IDC_PFL_3D_LINK_NO));
    EXPECT_FALSE(page.m_scaleY.IsWindowEnabled());
    EXPECT_FALSE(page.m_scaleZ.IsWindowEnabled());
    EXPECT_EQ(page.m_scaleY.GetPos(), 50);
    EXPECT_EQ(page.m_scaleZ.GetPos(), 50);

    // Arrow keys: the sliders move, the factors stay.
    Slide(page.m_scaleX, 51, TB_LINEDOWN);
    EXPECT_FLOAT_EQ(data.m_fScaleX, 1.0F);
    EXPECT_FLOAT_EQ(data.m_fScaleY, 0.5F);

    // A thumb move: all three at X's position, the same factor.
    Slide(page.m_scaleX, 80, TB_THUMBTRACK);
    EXPECT_EQ(page.m_scaleY.GetPos(), 80);
    EXPECT_EQ(page.m_scaleZ.GetPos(), 80);
    EXPECT_FLOAT_EQ(data.m_fScaleX, 1.6F);
    EXPECT_FLOAT_EQ(data.m_fScaleY, 1.6F);
    EXPECT_FLOAT_EQ(data.m_fScaleZ, 1.6F);

    // YZ: Z follows Y, X goes its own way.
    Click(IDC_PFL_3D_LINK_YZ);
    Slide(page.m_scaleY, 10, TB_PAGEUP);
    Slide(page.m_scaleX, 90, TB_PAGEDOWN);
    EXPECT_FLOAT_EQ(data.m_fScaleX, 1.8F);
    EXPECT_FLOAT_EQ(data.m_fScaleY, 0.2F);
    EXPECT_FLOAT_EQ(data.m_fScaleZ, 0.2F);
}

TEST_F(Pult3DPropertiesTest, FlatDisablesSideAndBaseAndClearingTheBorderClearsTheAxis)
{
    CPlotData data;
    data.m_nDrawType = CPlotData::DrawSolid;
    CDlgPFL_Pult3DProperties& page = Open(&data);
    (void)page;
    EXPECT_TRUE(Checked(IDC_PFL_3D_SOLID));
    EXPECT_TRUE(Enabled(IDC_PFL_3D_SIDE));
    EXPECT_TRUE(Enabled(IDC_PFL_3D_BASE));

    Click(IDC_PFL_3D_FLAT);
    EXPECT_EQ(data.m_nDrawType, CPlotData::DrawFlat);
    EXPECT_TRUE(Checked(IDC_PFL_3D_FLAT));
    EXPECT_FALSE(Checked(IDC_PFL_3D_SOLID));
    EXPECT_FALSE(Enabled(IDC_PFL_3D_SIDE));
    EXPECT_FALSE(Enabled(IDC_PFL_3D_BASE));
    Click(IDC_PFL_3D_SOLID);
    EXPECT_TRUE(Enabled(IDC_PFL_3D_SIDE));

    ASSERT_TRUE(data.m_bAxis);
    Click(IDC_PFL_3D_BORDER);
    EXPECT_FALSE(data.m_bBorder);
    EXPECT_FALSE(data.m_bAxis);
    EXPECT_FALSE(Enabled(IDC_PFL_3D_AXIS));
    // Back on, the axis follows its box again.
    Click(IDC_PFL_3D_BORDER);
    EXPECT_TRUE(data.m_bBorder);
    EXPECT_TRUE(data.m_bAxis);

    Click(IDC_PFL_3D_MOVE);
    EXPECT_EQ(data.m_nMouseMode, CPlotData::MouseMove);
    EXPECT_FALSE(Checked(IDC_PFL_3D_ROTATE));
    // The legend starts hidden.
    Click(IDC_PFL_3D_LEGEND);
    EXPECT_TRUE(data.m_bLegend);
}

TEST_F(Pult3DPropertiesTest, APlotWithoutSettingsLeavesEveryControlInert)
{
    CDlgPFL_Pult3DProperties& page = Open(nullptr);
    const CPlotData untouched;
    for (int id : {IDC_PFL_3D_FLAT, IDC_PFL_3D_BORDER, IDC_PFL_3D_LINK_XYZ, IDC_PFL_3D_MOVE})
        Click(id);
    Slide(page.m_scaleX, 80, TB_THUMBTRACK);
    EXPECT_FALSE(Checked(IDC_PFL_3D_LINK_XYZ));
    EXPECT_FALSE(Checked(IDC_PFL_3D_FLAT));
    EXPECT_EQ(page.m_scaleY.GetPos(), 0);
    page.RefreshPage();
    EXPECT_FALSE(Checked(IDC_PFL_3D_MOVE));
}

}  // namespace
