// Print preview of a two-page view in a frame: both pages drawn side by side
// (each page's own mark found in a screenshot), Next/Prev and Page Up/Down
// move the page, and Close gives the frame its view, bars and active view
// back. Views in MM_LOMETRIC, MM_TEXT and MM_ANISOTROPIC land on the sheet
// where they print; scrolling while zoomed in; Print from the preview; a
// refused job.

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CScrollView.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/CommonDialogTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the views saw, and what the test asks of them.
struct PreviewScript {
    std::vector<std::string> events;
    bool refuse = false;          // OnPreparePrinting says no
    CString outputFile;           // where a real print job goes
};
PreviewScript* g_script = nullptr;

constexpr COLORREF kPage1 = RGB(255, 0, 0);
constexpr COLORREF kPage2 = RGB(0, 0, 255);
constexpr COLORREF kMark = RGB(0, 160, 0);

// Two pages, each with a square of its own colour in printer units.
class CTwoPagePreviewView : public CView {
    DECLARE_DYNCREATE(CTwoPagePreviewView)
    DECLARE_MESSAGE_MAP()
protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        g_script->events.push_back(pInfo->m_bPreview ? "prepare preview" : "prepare");
        if (g_script->refuse)
            return FALSE;
        pInfo->SetMaxPage(2);
        pInfo->m_strOutputFile = g_script->outputFile;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        g_script->events.push_back(std::string("begin") + (pInfo->m_bPreview ? " preview" : ""));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_script->events.push_back("end"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (!pInfo->m_bPreview)
            g_script->events.push_back("print " + std::to_string(pInfo->m_nCurPage));
        const CRect page = pInfo->m_rectDraw;
        const CRect box(page.Width() / 4, page.Height() / 4, page.Width() * 3 / 4, page.Height() / 2);
        pDC->FillSolidRect(&box, pInfo->m_nCurPage == 1 ? kPage1 : kPage2);
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTwoPagePreviewView, CView)
BEGIN_MESSAGE_MAP(CTwoPagePreviewView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A scroll view in tenths of a millimetre (y negative downwards), as a
// drawing program maps its page: a box 50..100 mm across, 50..150 mm down.
class CLoMetricPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CLoMetricPreviewView)
    DECLARE_MESSAGE_MAP()
protected:
    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_LOMETRIC, CSize(2100, 2970));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(CRect(500, -500, 1000, -1500), kMark); }
};
IMPLEMENT_DYNCREATE(CLoMetricPreviewView, CScrollView)
BEGIN_MESSAGE_MAP(CLoMetricPreviewView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// MM_TEXT in the printer's pixels, placed by the resolution it reports:
// a box 1..2 inch across, 2..4 inch down.
class CInchPreviewView : public CView {
    DECLARE_DYNCREATE(CInchPreviewView)
    DECLARE_MESSAGE_MAP()
protected:
    void OnDraw(CDC* pDC) override
    {
        const int dx = pDC->GetDeviceCaps(LOGPIXELSX), dy = pDC->GetDeviceCaps(LOGPIXELSY);
        pDC->FillSolidRect(CRect(dx, 2 * dy, 2 * dx, 4 * dy), kMark);
    }
};
IMPLEMENT_DYNCREATE(CInchPreviewView, CView)
BEGIN_MESSAGE_MAP(CInchPreviewView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// Its own scale: the page is 1000 x 1000 units from (100, 100), the
// viewport given twice the page and halved; a box a tenth to three tenths
// across, a fifth to two fifths down.
class CScaledPreviewView : public CView {
    DECLARE_DYNCREATE(CScaledPreviewView)
    DECLARE_MESSAGE_MAP()
protected:
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowOrg(100, 100);
        pDC->SetWindowExt(1000, 1000);
        pDC->SetViewportExt(2 * pDC->GetDeviceCaps(HORZRES), 2 * pDC->GetDeviceCaps(VERTRES));
        pDC->ScaleViewportExt(1, 2, 1, 2);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(CRect(200, 300, 400, 500), kMark); }
};
IMPLEMENT_DYNCREATE(CScaledPreviewView, CView)
BEGIN_MESSAGE_MAP(CScaledPreviewView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

class CPrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>("Print Preview Test");
        AfxSetUiServices(&ui_);
        AfxSetLpstatProgram("/nonexistent/lpstat");   // the "PDF file" printer only
        g_script = &script_;
        std::string pattern = (fs::temp_directory_path() / "afx-preview-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        // No main window going: that would leave a quit message for the next test.
        app_->m_pMainWnd = nullptr;
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        statusBars_.clear();
        app_.reset();
        g_script = nullptr;
        AfxSetLpstatProgram(nullptr);
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
        fs::remove_all(root_);
    }

    // A frame with a status bar round one view of the class.
    void MakeFrame(CRuntimeClass* pViewClass)
    {
        frame_ = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = pViewClass;
        ASSERT_TRUE(frame_->Create(nullptr, "Preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 500),
                                   nullptr, nullptr, 0, &context));
        statusBars_.push_back(std::make_unique<CStatusBar>());
        status_ = statusBars_.back().get();
        ASSERT_TRUE(status_->Create(frame_));
        view_ = static_cast<CView*>(frame_->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view_, nullptr);
        app_->m_pMainWnd = frame_;
        frame_->SetActiveView(view_);
        view_->OnInitialUpdate();
        frame_->RecalcLayout();
        Pump();
    }

    CPreviewView* Preview() const
    {
        CView* view = frame_->GetActiveView();
        return view != nullptr && view->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(view) : nullptr;
    }
    // A toolbar command, then the idle pass that updates the toolbar.
    void Command(UINT id)
    {
        frame_->SendMessage(WM_COMMAND, id);
        Pump();
        app_->OnIdle(0);
    }
    CWnd* Button(UINT id) const { return frame_->GetControlBar(AFX_IDW_PREVIEW_BAR)->GetDlgItem(id); }

    // The frame as it shows now, kept for a look.
    std::unique_ptr<testsupport::PngPixels> Shot(const std::string& name)
    {
        Pump();
        frame_->UpdateWindow();
        Preview()->UpdateWindow();
        const std::string path = (root_ / name).string();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(frame_->m_hWnd, path.c_str())) << path;
        auto png = std::make_unique<testsupport::PngPixels>(path);
        EXPECT_TRUE(png->Ok());
        return png;
    }
    // A rectangle of the preview's client area on the frame's screenshot.
    CRect ToShot(CRect r) const
    {
        CRect frameRect;
        frame_->GetWindowRect(&frameRect);
        Preview()->ClientToScreen(&r);
        r.OffsetRect(-frameRect.TopLeft());
        return r;
    }
    CRect PreviewArea() const
    {
        CRect client;
        Preview()->GetClientRect(&client);
        return ToShot(client);
    }

    static std::function<bool(COLORREF)> Is(COLORREF c)
    {
        return [c](COLORREF px) { return px == c; };
    }

    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::unique_ptr<CWinApp> app_;
    PreviewScript script_;
    fs::path root_;
    CFrameWnd* frame_ = nullptr;
    std::vector<std::unique_ptr<CStatusBar>> statusBars_;
    CStatusBar* status_ = nullptr;
    CView* view_ = nullptr;
};

TEST_F(CPrintPreviewTest, TwoPagesDrawnThenPagingAndCloseRestoreTheFrame)
{
    MakeFrame(RUNTIME_CLASS(CTwoPagePreviewView));
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_FALSE(view_->IsWindowVisible());
    EXPECT_FALSE(status_->IsVisible());
    ASSERT_NE(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_NE(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR)->GetDlgItem(AFX_ID_PREVIEW_CLOSE), nullptr);
    EXPECT_EQ(script_.events, (std::vector<std::string>{"prepare preview", "begin preview"}));
    EXPECT_EQ(preview->GetPageCount(), 1u);

    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPageCount(), 2u);
    CString text;
    Button(AFX_ID_PREVIEW_NUMPAGE)->GetWindowText(text);
    EXPECT_EQ(text, "&One Page");
    EXPECT_FALSE(Button(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());
    EXPECT_TRUE(Button(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
    const auto png = Shot("two-pages.png");
    const CRect area = PreviewArea();
    const CRect left = ToShot(preview->GetPageRect(0)), right = ToShot(preview->GetPageRect(1));
    ASSERT_LT(left.right, right.left);
    const auto is = Is;
    // Each mark lies in its own sheet: page 1 left, page 2 right.
    const int red = png->Count(area, is(kPage1)), blue = png->Count(area, is(kPage2));
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(png->Count(left, is(kPage1)), red);
    EXPECT_EQ(png->Count(right, is(kPage2)), blue);
    // White sheets on grey.
    EXPECT_EQ(png->At(left.left + 2, left.top + 2), RGB(255, 255, 255));
    EXPECT_EQ(png->At(area.left + 2, area.bottom - 3), RGB(128, 128, 128));

    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_FALSE(Button(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
    Command(AFX_ID_PREVIEW_NEXT);   // no page 3
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    preview->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);

    // Zoom In doubles the sheets; Zoom Out gives the fitted size back.
    const int fitted = preview->GetPageRect(0).Width();
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoom(), 2);
    EXPECT_NEAR(preview->GetPageRect(0).Width(), 2 * fitted, 2);
    EXPECT_TRUE(Button(AFX_ID_PREVIEW_ZOOMOUT)->IsWindowEnabled());
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetPageRect(0).Width(), fitted);

    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame_->GetActiveView(), view_);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_FIRST), view_);
    EXPECT_TRUE(view_->IsWindowVisible());
    EXPECT_TRUE(status_->IsVisible());
    EXPECT_EQ(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(script_.events, (std::vector<std::string>{"prepare preview", "begin preview", "end"}));
}

TEST_F(CPrintPreviewTest, ViewsOfAnyMappingLandOnTheSheetWhereTheyPrint)
{
    struct Case {
        const char* name;
        CRuntimeClass* viewClass;
        bool inches;                       // else fractions of the page
        double left, top, right, bottom;   // where the box prints from the page's corner
    };
    const Case cases[] = {
        {"MM_LOMETRIC scroll view, scrolled", RUNTIME_CLASS(CLoMetricPreviewView), true, 50 / 25.4, 50 / 25.4,
         100 / 25.4, 150 / 25.4},
        {"MM_TEXT view", RUNTIME_CLASS(CInchPreviewView), true, 1, 2, 2, 4},
        {"MM_ANISOTROPIC view", RUNTIME_CLASS(CScaledPreviewView), false, 0.1, 0.2, 0.3, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFrame(c.viewClass);
        if (view_->IsKindOf(RUNTIME_CLASS(CScrollView))) {
            // The screen's scroll position has no say on the page.
            auto* scroll = static_cast<CScrollView*>(view_);
            scroll->ScrollToPosition(CPoint(300, -800));
            ASSERT_NE(scroll->GetDeviceScrollPosition(), CPoint(0, 0));
        }
        view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Pump();
        CPreviewView* preview = Preview();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->m_pPrinterDC, nullptr);
        const int dpiX = preview->m_pPrinterDC->GetDeviceCaps(LOGPIXELSX);
        const int dpiY = preview->m_pPrinterDC->GetDeviceCaps(LOGPIXELSY);
        const int pageW = preview->m_pPrinterDC->GetDeviceCaps(HORZRES);
        const int pageH = preview->m_pPrinterDC->GetDeviceCaps(VERTRES);

        const auto png = Shot(std::string(c.viewClass->m_lpszClassName) + ".png");
        const CRect sheet = ToShot(preview->GetPageRect(0));
        const double perX = c.inches ? double(dpiX) / pageW : 1.0, perY = c.inches ? double(dpiY) / pageH : 1.0;
        const auto atX = [&](double v) { return sheet.left + int(std::lround(v * perX * sheet.Width())); };
        const auto atY = [&](double v) { return sheet.top + int(std::lround(v * perY * sheet.Height())); };
        const CRect expected(atX(c.left), atY(c.top), atX(c.right), atY(c.bottom));
        ASSERT_GT(expected.Width(), 20);
        CRect inner = expected, outer = expected;
        inner.DeflateRect(2, 2);
        outer.InflateRect(2, 2);
        EXPECT_EQ(png->Count(inner, Is(kMark)), inner.Width() * inner.Height()) << "the box fills its place";
        EXPECT_EQ(png->Count(PreviewArea(), Is(kMark)), png->Count(outer, Is(kMark))) << "and nothing outside it";

        Command(AFX_ID_PREVIEW_CLOSE);
        EXPECT_EQ(frame_->GetActiveView(), view_);
        frame_->ShowWindow(SW_HIDE);   // the next case makes its own frame
    }
}

TEST_F(CPrintPreviewTest, ZoomedInTheSheetsScrollAndZoomingOutFitsThemAgain)
{
    MakeFrame(RUNTIME_CLASS(CTwoPagePreviewView));
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const CRect fitted = preview->GetPageRect(0);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoom(), CPreviewView::kMaxZoom);
    EXPECT_FALSE(Button(AFX_ID_PREVIEW_ZOOMIN)->IsWindowEnabled());
    EXPECT_NEAR(preview->GetPageRect(0).Height(), 4 * fitted.Height(), 4);
    const CRect top = preview->GetPageRect(0);
    // Page 1's mark starts a quarter of the page down: out of view for now.
    const auto before = Shot("zoomed-top.png");
    EXPECT_EQ(before->Count(PreviewArea(), Is(kPage1)), 0);

    // Two pages down: the sheet moves up by what was scrolled, and page 1's
    // mark (a quarter of the page down) comes into view where the sheet says.
    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    const CPoint scrolled = preview->GetDeviceScrollPosition();
    ASSERT_GT(scrolled.y, 0);
    const CRect moved = preview->GetPageRect(0);
    EXPECT_EQ(moved, CRect(top) - CPoint(scrolled.x, scrolled.y));
    const auto png = Shot("zoomed.png");
    CRect mark(moved.left + moved.Width() / 4, moved.top + moved.Height() / 4, moved.left + moved.Width() * 3 / 4,
               moved.top + moved.Height() / 2);
    CRect client;
    preview->GetClientRect(&client);
    mark.IntersectRect(&mark, &client);
    mark.DeflateRect(2, 2);
    ASSERT_FALSE(mark.IsRectEmpty()) << "the mark is in view";
    EXPECT_EQ(png->Count(ToShot(mark), Is(kPage1)), mark.Width() * mark.Height());

    // Back to the fitted size: no scrolling left.
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoom(), 1);
    EXPECT_EQ(preview->GetDeviceScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(preview->GetPageRect(0), fitted);
}

TEST_F(CPrintPreviewTest, PrintClosesThePreviewAndPrintsThroughTheViewsJob)
{
    MakeFrame(RUNTIME_CLASS(CTwoPagePreviewView));
    const fs::path pdf = root_ / "from preview.pdf";
    script_.outputFile = pdf.c_str();
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    ASSERT_NE(Preview(), nullptr);

    // The job asks with the print dialog, as File Print does: OK it.
    testsupport::CScriptOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    HWND dialog = nullptr;
    owner.script = [&] {
        dialog = ::GetActiveWindow();
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    };
    // Print posts the job's command: the script runs once the dialog is up.
    frame_->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
    owner.PostMessage(testsupport::WM_RUN_DIALOG_SCRIPT);
    Pump();
    EXPECT_NE(dialog, nullptr);
    EXPECT_NE(dialog, frame_->m_hWnd) << "a dialog was up";
    EXPECT_EQ(script_.events, (std::vector<std::string>{"prepare preview", "begin preview", "end", "prepare", "begin",
                                                        "print 1", "print 2", "end"}));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame_->GetActiveView(), view_);
    EXPECT_TRUE(view_->IsWindowVisible());
    EXPECT_EQ(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(CPrintPreviewTest, ARefusedJobShowsNoPreviewAndLeavesTheFrameAlone)
{
    MakeFrame(RUNTIME_CLASS(CTwoPagePreviewView));
    script_.refuse = true;
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    EXPECT_EQ(script_.events, std::vector<std::string>{"prepare preview"});
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame_->GetActiveView(), view_);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_FIRST), view_);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_SAVE), nullptr);
    EXPECT_TRUE(view_->IsWindowVisible());
    EXPECT_TRUE(status_->IsVisible());
    EXPECT_EQ(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    CWnd* child = frame_->GetWindow(GW_CHILD);
    for (; child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        EXPECT_FALSE(child->IsKindOf(RUNTIME_CLASS(CPreviewView))) << "no preview window left behind";
}

}  // namespace
