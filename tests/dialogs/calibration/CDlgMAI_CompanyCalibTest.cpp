// The company calibration at the test bench: its two pages, the numpad
// keys, the walk through the sample cells, the averages and fit of eight
// samples a force with the deviation chart, and the force page's tables.

#include "dialogs/calibration/CDlgMAI_CompanyCalib.h"

#include "dialogs/calibration/CDlgMAI_CompanyCalibForce.h"
#include "res/resource.h"
#include "tests/dialogs/calibration/CalibrationDialogFixture.h"
#include "tests/support/PngPixels.h"

#include <cmath>

namespace {

using namespace calibtest;
using Dialog = testsupport::CScriptedDialog<CDlgMAI_CompanyCalib>;
using Page = CDlgMAI_CompanyCalibForce;

std::function<void(Dialog&)> Script(std::function<void(Dialog&)> body)
{
    return [body](Dialog& d) {
        body(d);
        if (::IsWindow(d.GetSafeHwnd()))
            d.PostMessage(WM_COMMAND, IDCANCEL);
    };
}

Page* SelectForce(CDlgMAI_CompanyCalib& d)
{
    for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
        if (CString(d.m_grid.QuickGetText(4, nRow)) == "CD_FORCE")
            d.m_grid.GotoRow(nRow, FALSE, -1);
    Pump();
    return dynamic_cast<Page*>(d.GetCurrentPage());
}

void Press(UINT vk)
{
    CHeadlessDisplay::PressKey(static_cast<int>(vk));
    Pump();
}

class CompanyCalibTest : public CalibrationDialogTest {};

TEST_F(CompanyCalibTest, TheNumpadWalksTheSamplesAndTheFitShowsItsDeviations)
{
    bikesim::ModelABikeSim& bike = PlugBike();
    // The force page's table: one sample a force.
    CByteArray defs;
    Blob({2, 2, 0, 100, 500, 612}, defs);
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONDEFS = ?1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'",
        {COleVariant(defs)});
    Dialog dialog(nullptr, 0, nullptr, nullptr, nullptr);
    dialog.script = Script([&](Dialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "SENSORS CALIBRATION");
        EXPECT_EQ(d.GetPageCount(), 2);
        Page* pPage = SelectForce(d);
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(pPage->m_grid.GetNumberRows(), 2);
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::ForceColumn, 1)), "500.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::FirstSampleColumn, 1)), "612.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::AverageColumn, 1)), "612.0");
        EXPECT_EQ(pPage->m_grid.GetCurrentCol(), Page::FirstSampleColumn);

        // Numpad * sets the zero; numpad / asks before sending.
        pPage->GetDlgItem(IDC_CALIB_FORCE_VALUE)->SetFocus();
        Press(Page::KeySetZero);
        EXPECT_TRUE(bike.WaitForCommand(48, 5000));
        m_ui.questionAnswers = {QuestionAnswer::No};
        Press(Page::KeyExport);
        ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox)[0].text,
                  GetResourceString(IDS_CALIB_ASK_SEND));

        // Enter goes down the rows, then to the next sample column.
        pPage->m_grid.GotoCell(Page::FirstSampleColumn, 0);
        Pump();
        Press(VK_RETURN);
        EXPECT_EQ(pPage->m_grid.GetCurrentRow(), 1);
        Press(VK_RETURN);
        EXPECT_EQ(pPage->m_grid.GetCurrentRow(), 0);
        EXPECT_EQ(pPage->m_grid.GetCurrentCol(), 2);

        // Eight samples a force, as the value edit takes them.
        const double samples[2][8] = {{98, 99, 100, 101, 102, 100, 99, 101}, {610, 611, 612, 613, 614, 612, 611, 613}};
        for (long nRow = 0; nRow < 2; ++nRow)
            for (int k = 0; k < 8; ++k) {
                pPage->m_grid.GotoCell(Page::FirstSampleColumn + k, nRow);
                Pump();
                CString text;
                text.Format("%g", samples[nRow][k]);
                pPage->SetDlgItemText(IDC_CALIB_FORCE_VALUE, text);
                Pump();
            }
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::AverageColumn, 0)), "100.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::AverageColumn, 1)), "612.0");
        EXPECT_NEAR(pPage->m_a[1], 500.0 / 512.0, 1e-9);
        double dPlus = 0, dMinus = 0;
        pPage->Deviations(dPlus, dMinus);
        EXPECT_NEAR(dPlus, 2 * 500.0 / 512.0, 1e-9);
        EXPECT_NEAR(dMinus, -2 * 500.0 / 512.0, 1e-9);

        // Numpad minus on S8 of the last row takes the value and stays.
        pPage->m_grid.GotoCell(Page::LastSampleColumn, 1);
        Pump();
        Press(Page::KeySet);
        EXPECT_EQ(pPage->m_grid.GetCurrentCol(), Page::LastSampleColumn);
        EXPECT_EQ(pPage->m_grid.GetCurrentRow(), 1);

        // A row with a force and no samples keeps its average empty and out of the fit.
        const long nRow = pPage->m_grid.AppendEmptyRow();
        pPage->m_grid.QuickSetText(Page::ForceColumn, nRow, "250");
        pPage->Recompute();
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(Page::AverageColumn, nRow)), "");
        EXPECT_EQ(pPage->FitPoints().size(), 2u);
        Shot(d, "company_force_page.png");
        testsupport::PngPixels shot(ShotPath("company_force_page.png"));
        CRect chart, dialogRect;
        pPage->GetDlgItem(IDC_CALIB_FORCE_DEVIATION)->GetWindowRect(&chart);
        d.GetWindowRect(&dialogRect);
        chart.OffsetRect(-dialogRect.left, -dialogRect.top);
        // The samples' points in their colours.
        EXPECT_GT(shot.Count(chart, [](COLORREF c) { return c == RGB(255, 0, 0); }), 4);
        EXPECT_GT(shot.Count(chart, [](COLORREF c) { return c == RGB(128, 128, 0); }), 4);
    });
    dialog.DoModal();
}

} // namespace
