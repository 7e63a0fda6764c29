// The recorded hour on the parameter graph page in the real main frame,
// with the program's own pages and bars: "Analyse modules graph", a graph
// chosen as the graph panel chooses it, the properties pane's zones of the
// module under the left scale, then scrolled to its last stroke.

#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/user/InputInjection.h"
#include "session/CMOAnalyseModule.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/views/pages/amgraph/AMGraphTestGraphs.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisY.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"
#include "views/panes/properties/CPropertiesBarView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Answers the print dialog with its printer and the "PDF file" printer's
// save dialog with a path, as a user would, from a timer of their modal
// loops.
class CPrintAnswers : public CWnd {
public:
    void Arm(const CString& strPdf)
    {
        m_strPdf = strPdf;
        SetTimer(1, 10, nullptr);
    }
    CString printer;
    bool saved = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TIMER || wParam != 1)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND hDialog = ::GetActiveWindow();
        if (hDialog == nullptr || ++m_nTicks > 1000) {
            if (m_nTicks > 1000)
                KillTimer(1);
            return 0;
        }
        // The save dialog's file-type box has the printer box's id.
        if (::GetDlgItem(hDialog, AFX_IDC_FILE_NAME) != nullptr) {
            ::SetDlgItemText(hDialog, AFX_IDC_FILE_NAME, m_strPdf);
            ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
            saved = true;
            KillTimer(1);
        } else if (HWND hPrinter = ::GetDlgItem(hDialog, CPrintDialog::IDC_PRINTER); hPrinter != nullptr) {
            char name[128] = {};
            ::GetWindowText(hPrinter, name, sizeof name);
            printer = name;
            ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
        }
        return 0;
    }

private:
    CString m_strPdf;
    int m_nTicks = 0;
};

class AMGraphEndToEndTest : public RecordedHourTest {
protected:
    void TearDown() override
    {
        if (m_answers.GetSafeHwnd() != nullptr)
            m_answers.DestroyWindow();
        RecordedHourTest::TearDown();
    }

    // The page count pdfinfo reads from the file; -1 without one.
    static int PdfPages(const std::filesystem::path& pdf)
    {
        const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return -1;
        int nPages = -1;
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            if (std::strncmp(line, "Pages:", 6) == 0)
                nPages = std::atoi(line + 6);
        ::pclose(pipe);
        return nPages;
    }

    CPrintAnswers m_answers;
};

TEST_F(AMGraphEndToEndTest, TheRecordedHourIsShownStrokeByStrokeAndScrolledToItsLastStroke)
{
    testsupport::RecordRideHour("GraphHour.pdb");
    auto* pFrame = OpenByKeys("GraphHour.pdb");
    ASSERT_NE(pFrame, nullptr);

    // "Analyse modules graph".
    MainFrame()->SendMessage(WM_COMMAND, 2830, 0);
    Idle();
    EXPECT_EQ(pFrame->GetShownPageId(), 8u);
    auto* pPage = dynamic_cast<CPFL_View_AMGraph_Recall*>(pFrame->GetAMGraphView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled graph page";
    ASSERT_GT(pPage->GetGraphs().GetCount(), 0) << "the staged graphs of the bike";
    Shot("graph_0_none.png");

    // The panel's choice: the first graph, set and broadcast.
    CAMGraph* pGraph = pPage->GetGraphs().GetAt(0);
    pPage->SetCurrentGraph(pGraph);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SELECTED);
    Idle();
    const int nStrokes = pPage->GetMaxStrokeCount();
    EXPECT_GT(nStrokes, 4000) << "the hour's strokes, from the analysis run";
    EXPECT_EQ(pPage->GetLayout().GetItemCount(), pGraph->GetModuleCount());
    for (PFLBarRow row : {PFLBarRow::AMGraphAxisX, PFLBarRow::AMGraphAxisYLeft}) {
        CPFL_Bar* pBar = pFrame->GetBar(row);
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible()) << static_cast<int>(row);
    }
    EXPECT_GT(pPage->m_nScrollMax, 0);
    const int nPlotWidth = pPage->m_rcPlot.Width();
    pPage->RedrawWindow();
    testsupport::PngPixels opened(Shot("graph_1_chosen.png"));
    ASSERT_TRUE(opened.Ok());

    // The properties pane of a recalled graph page: "Measure" shown, with
    // its zones group, which the left scale fills with the module under
    // the mouse.
    auto* pPane = dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow());
    ASSERT_NE(pPane, nullptr);
    CTabProperties& tabs = pPane->GetTabStrip();
    ASSERT_GE(tabs.GetCurSel(), 0);
    EXPECT_EQ(static_cast<int>(tabs.GetItemData(tabs.GetCurSel())), CPropertiesBarView::PageMeasure);
    EXPECT_EQ(tabs.FindItemText("Measure", -1), tabs.GetCurSel());
    ASSERT_EQ(pPane->GetZonesGroups().size(), 1u);
    CMFCPropertyGridProperty* pZones = pPane->GetZonesGroups().front();
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(pFrame->GetAMGraphAxisYLeftBar());
    ASSERT_NE(pLeft, nullptr);
    CMOAnalyseModule* pLeftModule = pPage->GetLayout().GetLeftModule(0);
    ASSERT_NE(pLeftModule, nullptr);
    if (pLeftModule->GetZones() == nullptr || pLeftModule->GetZones()->GetChildCount() == 0)
        pLeftModule->SetZones(amgraphtest::FiveZones(600, 700));
    CRect rcLeft;
    pLeft->GetClientRect(&rcLeft);
    pLeft->OnBarMouseMove(0, CPoint(rcLeft.right - 20, rcLeft.Height() / 2));
    EXPECT_EQ(pLeft->m_pHoverModule, pLeftModule);
    ASSERT_EQ(pZones->GetSubItemsCount(), 1);
    EXPECT_EQ(pZones->GetSubItem(0)->GetData(), reinterpret_cast<DWORD_PTR>(static_cast<CMOModule*>(pLeftModule)));
    EXPECT_EQ(pZones->GetSubItem(0)->GetSubItemsCount(), pLeftModule->GetZones()->GetChildCount());
    // Out of the bar: the pane forgets the module.
    pLeft->OnBarMouseMove(0, CPoint(rcLeft.right + 30, rcLeft.Height() / 2));
    EXPECT_EQ(pZones->GetSubItemsCount(), 0);

    // End: the last step, where the last stroke is drawn.
    pPage->SetFocus();
    Idle();
    CHeadlessDisplay::PressKey(VK_END);
    Idle();
    EXPECT_EQ(pPage->m_nScrollPos, pPage->m_nScrollMax);
    const int nFirst = pPage->FirstShownStroke();
    const int nVisible = (pPage->m_rcPlot.Width() - pPage->m_nLeftMargin) / pPage->m_nStrokeWidth;
    EXPECT_LE(nFirst, nStrokes - 1);
    EXPECT_GE(nFirst + nVisible, nStrokes - 1) << "the last stroke is on the page";
    pPage->RedrawWindow();
    Shot("graph_2_end.png");

    // Printed on the "PDF file" printer: one page with the print header,
    // the graph and its scales.
    AfxSetLpstatProgram("/nonexistent/lpstat");
    ASSERT_TRUE(m_answers.CreateEx(0, nullptr, "Answers", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    const std::filesystem::path pdf = std::filesystem::path(m_dir.string()) / "graph.pdf";
    m_answers.Arm(CString(pdf.string().c_str()));
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    Idle();
    AfxSetLpstatProgram(nullptr);
    EXPECT_EQ(m_answers.printer, AFX_PDF_PRINTER_NAME);
    ASSERT_TRUE(m_answers.saved);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::filesystem::path sheet = std::filesystem::path(m_dir.string()) / "graph_sheet";
    const std::string render = "pdftoppm -r 90 -png -singlefile '" + pdf.string() + "' '" + sheet.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(render.c_str()), 0);
    testsupport::PngPixels printed(sheet.string() + ".png");
    ASSERT_TRUE(printed.Ok());
    const int nInk = printed.Count(CRect(0, 0, printed.Width(), printed.Height()), [](COLORREF c) {
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 200;
    });
    EXPECT_GT(nInk, printed.Width() * 2) << "header, scales and lines on the sheet";
    // Printing leaves the screen's page as it was.
    EXPECT_EQ(pPage->m_rcPlot.Width(), nPlotWidth);
    // Kept beside the screenshots to be looked at.
    const std::string kept = shelltest::ScreenshotPath("morvex_pfl_frame", "graph_printed.png");
    std::filesystem::copy_file(sheet.string() + ".png", kept, std::filesystem::copy_options::overwrite_existing);
    m_shots.push_back(kept);

    // "Zoom -" twice: 2 pixels a stroke, the left edge kept.
    MainFrame()->SendMessage(WM_COMMAND, ID_AMGRAPH_ZOOM_OUT, 0);
    MainFrame()->SendMessage(WM_COMMAND, ID_AMGRAPH_ZOOM_OUT, 0);
    Idle();
    EXPECT_EQ(pPage->m_nStrokeWidth, 2);
    CHeadlessDisplay::PressKey(VK_HOME);
    Idle();
    pPage->RedrawWindow();
    Shot("graph_3_zoomed.png");
}

} // namespace
