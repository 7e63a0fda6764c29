// The 3-D colours page on a settings record: a picked colour stored as its
// red, green and blue parts, the gradient controls only with a gradient,
// and the division edit that keeps the divisions within 2-30 whatever is
// typed.

#include "dialogs/panels/CDlgPFL_Pult3DColors.h"

#include "platform/afx/grid/UGDefs.h"
#include "plot3d/CPlotData.h"
#include "tests/dialogs/panels/PanelPageFixture.h"

#include <gtest/gtest.h>

namespace {

using Pult3DColorsTest = PanelPageTest<CDlgPFL_Pult3DColors>;

TEST_F(Pult3DColorsTest, APickedColourIsStoredAsItsRedGreenAndBlueParts)
{
    CPlotData data;
    CDlgPFL_Pult3DColors& page = Open(&data);
    EXPECT_EQ(page.m_gradientMax.GetColor(), RGB(255, 0, 0));

    // The popup's answer to the button, which hands it on with its id.
    page.m_backColor.SendMessage(CPN_SELENDOK, 0x3366CC, 0);
    EXPECT_NEAR(data.m_backColor[0], 0.8F, 1e-6);
    EXPECT_NEAR(data.m_backColor[1], 0.4F, 1e-6);
    EXPECT_NEAR(data.m_backColor[2], 0.2F, 1e-6);
    EXPECT_EQ(page.m_backColor.GetColor(), static_cast<COLORREF>(0x3366CC));
    EXPECT_EQ(CDlgPFL_Pult3DColors::ToColor(data.m_backColor), static_cast<COLORREF>(0x3366CC));
    // The others keep theirs.
    EXPECT_FLOAT_EQ(data.m_borderColor[0], 1.0F);
    page.m_gradientMin.SendMessage(CPN_SELENDOK, RGB(0, 255, 0), 0);
    EXPECT_FLOAT_EQ(data.m_gradientMin[1], 1.0F);
    EXPECT_FLOAT_EQ(data.m_gradientMin[2], 0.0F);
}

TEST_F(Pult3DColorsTest, WithoutGradientItsControlsStayDisabledAndWithoutSettingsNothingChanges)
{
    CPlotData data;
    data.m_bGradient = FALSE;
    Open(&data);
    for (int id : {IDC_PFL_3D_GRADIENT_MIN, IDC_PFL_3D_GRADIENT_MAX, IDC_PFL_3D_DIVISIONS, IDC_PFL_3D_DIVISIONS_SPIN})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_PFL_3D_BACK_COLOR));

    CDlgPFL_Pult3DColors& inert = Open(nullptr);
    inert.m_backColor.SendMessage(CPN_SELENDOK, 0x3366CC, 0);
    inert.SetDlgItemText(IDC_PFL_3D_DIVISIONS, "12");
    EXPECT_EQ(inert.m_backColor.GetColor(), static_cast<COLORREF>(0x3366CC)) << "the button itself shows it";
}

TEST_F(Pult3DColorsTest, TypedDivisionsOutsideTheRangeOrNoNumberLeaveTheSpinsPosition)
{
    CPlotData data;
    data.m_nDivisions = 12;
    CDlgPFL_Pult3DColors& page = Open(&data);
    EXPECT_EQ(page.GetDlgItemInt(IDC_PFL_3D_DIVISIONS), 12u);

    page.SetDlgItemText(IDC_PFL_3D_DIVISIONS, "20");
    EXPECT_EQ(data.m_nDivisions, 20);
    for (const char* typed : {"50", "x", "1"}) {
        page.SetDlgItemText(IDC_PFL_3D_DIVISIONS, typed);
        EXPECT_GE(data.m_nDivisions, CDlgPFL_Pult3DColors::MinDivisions) << typed;
        EXPECT_LE(data.m_nDivisions, CDlgPFL_Pult3DColors::MaxDivisions) << typed;
        EXPECT_EQ(data.m_nDivisions, page.m_divisionsSpin.GetPos32()) << typed;
    }
}

}  // namespace
