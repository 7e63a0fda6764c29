// The demonstration program prints and previews its drawing: File Print
// through the print dialog and the save dialog of the "PDF file" printer
// gives two pages with ink on both; Print Preview in two-page mode shows
// both pages in the document's frame, and Close gives the views back.
#include "tests/support/PngPixels.h"
#include "tests/tools/mdidemo/MdiDemoFixture.h"

#include "platform/afx/CFileDialog.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace mdidemotest;

class MdiDemoPrintTest : public MdiDemoTest {
protected:
    void SetUp() override
    {
        // No CUPS queues: the "PDF file" printer is the one there is.
        AfxSetLpstatProgram("/nonexistent/lpstat");
        MdiDemoTest::SetUp();
        dir_ = fs::path(home_.Dir()) / "printed";
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        MdiDemoTest::TearDown();
        AfxSetLpstatProgram(nullptr);
    }

    CDemoDrawView* Drawing(const char* title) const
    {
        return static_cast<CDemoDrawView*>(Child(title)->Splitter().GetPane(0, 0));
    }

    static bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

    // Dark pixels of a page rendered at 30 dpi.
    static int Ink(const fs::path& png)
    {
        testsupport::PngPixels page(png.string());
        EXPECT_TRUE(page.Ok()) << png;
        if (!page.Ok())
            return 0;
        return page.Count(CRect(0, 0, page.Width(), page.Height()),
                          [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 160; });
    }

    std::string Shot(const char* name) const
    {
        const std::string path = (fs::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(Headless()->ScreenshotScreen(path.c_str()));
        std::printf("screenshot: %s\n", path.c_str());
        return path;
    }

    fs::path dir_;
};

TEST_F(MdiDemoPrintTest, FilePrintWritesBothPagesOfTheDrawingToAPdfFile)
{
    const fs::path pdf = dir_ / "Shapes2.pdf";
    CString printer;
    CScriptWnd script({
        [&] {
            // The print dialog: the only printer, OK.
            HWND dialog = ::GetActiveWindow();
            char name[128] = {};
            ::GetDlgItemText(dialog, CPrintDialog::IDC_PRINTER, name, sizeof name);
            printer = name;
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        [&] {
            // The "PDF file" printer asks where the pages go.
            HWND dialog = ::GetActiveWindow();
            ASSERT_NE(::GetDlgItem(dialog, AFX_IDC_FILE_NAME), nullptr) << "the save dialog is up";
            ::SetDlgItemText(dialog, AFX_IDC_FILE_NAME, pdf.c_str());
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
    });
    // File Print, as the menu sends it: the active child's drawing takes it.
    frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(script.Done());
    EXPECT_STREQ(printer, AFX_PDF_PRINTER_NAME);
    EXPECT_TRUE(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    ASSERT_TRUE(fs::exists(pdf));
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";

    const std::string command =
        "pdftoppm -r 30 -png '" + pdf.string() + "' '" + (dir_ / "page").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir_ / "page-1.png"));
    EXPECT_TRUE(fs::exists(dir_ / "page-2.png"));
    EXPECT_FALSE(fs::exists(dir_ / "page-3.png")) << "two pages, no more";
    EXPECT_GT(Ink(dir_ / "page-1.png"), 30) << "title, header and the first shapes";
    EXPECT_GT(Ink(dir_ / "page-2.png"), 30) << "title, header and the other shapes";
}

TEST_F(MdiDemoPrintTest, PrintPreviewShowsBothPagesInTheFrameAndCloseGivesTheViewsBack)
{
    CDemoChildFrame* child = Child("Shapes2");
    ASSERT_NE(child, nullptr);
    child->MDIMaximize();
    user::PumpMessagesUntilIdle();
    CDemoDrawView* drawing = Drawing("Shapes2");
    child->SetActiveView(drawing);
    frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    user::PumpMessagesUntilIdle();

    CView* active = child->GetActiveView();
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(active->IsKindOf(RUNTIME_CLASS(CPreviewView))) << "the preview stands in the frame";
    auto* preview = static_cast<CPreviewView*>(active);
    EXPECT_EQ(child->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_FALSE(child->Splitter().IsWindowVisible()) << "the splitter with both views makes way";
    ASSERT_NE(child->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);

    child->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(preview->GetPageCount(), 2u);
    preview->UpdateWindow();
    const std::string path = Shot("mdidemo_preview.png");
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // Ink on both sheets: each page has its header and shapes.
    const auto ink = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100; };
    for (UINT i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CRect sheet = preview->GetPageRect(i);
        preview->ClientToScreen(&sheet);
        ASSERT_GT(sheet.Width(), 100);
        EXPECT_EQ(png.At(sheet.left + 3, sheet.bottom - 4), RGB(255, 255, 255)) << "a white sheet";
        EXPECT_GT(png.Count(sheet, ink), 20);
    }

    child->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(child->GetActiveView(), drawing);
    EXPECT_EQ(child->GetDlgItem(AFX_IDW_PANE_FIRST), &child->Splitter());
    EXPECT_TRUE(drawing->IsWindowVisible());
    EXPECT_EQ(child->Splitter().GetPane(0, 0), drawing);
    EXPECT_EQ(child->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
}

}  // namespace
