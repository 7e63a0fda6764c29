// Print preview of a two-page view in a frame: both pages drawn side by side
// (each page's own mark found in a screenshot), Next/Prev and Page Up/Down
// move the page, and Close gives the frame its view, bars and active view
// back.

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_events = nullptr;

constexpr COLORREF kPage1 = RGB(255, 0, 0);
constexpr COLORREF kPage2 = RGB(0, 0, 255);

// Two pages, each with a square of its own colour in printer units.
class CTwoPagePreviewView : public CView {
    DECLARE_DYNCREATE(CTwoPagePreviewView)
    DECLARE_MESSAGE_MAP()
protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        g_events->push_back(std::string("begin") + (pInfo->m_bPreview ? " preview" : ""));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_events->push_back("end"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const CRect page = pInfo->m_rectDraw;
        const CRect box(page.Width() / 4, page.Height() / 4, page.Width() * 3 / 4, page.Height() / 2);
        pDC->FillSolidRect(&box, pInfo->m_nCurPage == 1 ? kPage1 : kPage2);
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTwoPagePreviewView, CView)
BEGIN_MESSAGE_MAP(CTwoPagePreviewView, CView)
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
        g_events = &events_;

        frame_ = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTwoPagePreviewView);
        ASSERT_TRUE(frame_->Create(nullptr, "Preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 500),
                                   nullptr, nullptr, 0, &context));
        status_ = new CStatusBar;
        ASSERT_TRUE(status_->Create(frame_));
        view_ = static_cast<CView*>(frame_->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view_, nullptr);
        app_->m_pMainWnd = frame_;
        frame_->SetActiveView(view_);
        frame_->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        delete status_;
        app_.reset();
        g_events = nullptr;
        AfxSetLpstatProgram(nullptr);
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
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

    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::unique_ptr<CWinApp> app_;
    std::vector<std::string> events_;
    CFrameWnd* frame_ = nullptr;
    CStatusBar* status_ = nullptr;
    CView* view_ = nullptr;
};

TEST_F(CPrintPreviewTest, TwoPagesDrawnThenPagingAndCloseRestoreTheFrame)
{
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_FALSE(view_->IsWindowVisible());
    EXPECT_FALSE(status_->IsVisible());
    ASSERT_NE(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_NE(frame_->GetControlBar(AFX_IDW_PREVIEW_BAR)->GetDlgItem(AFX_ID_PREVIEW_CLOSE), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"begin preview"}));
    EXPECT_EQ(preview->GetPageCount(), 1u);

    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPageCount(), 2u);
    CString text;
    Button(AFX_ID_PREVIEW_NUMPAGE)->GetWindowText(text);
    EXPECT_EQ(text, "&One Page");
    EXPECT_FALSE(Button(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());
    EXPECT_TRUE(Button(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
    Pump();
    preview->UpdateWindow();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("CPrintPreviewTest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "two-pages.png").string();
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame_->m_hWnd, path.c_str())) << path;
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The frame's surface starts at its window rectangle.
    CRect frameRect;
    frame_->GetWindowRect(&frameRect);
    const auto toSurface = [&](CRect r) {
        preview->ClientToScreen(&r);
        r.OffsetRect(-frameRect.TopLeft());
        return r;
    };
    CRect client;
    preview->GetClientRect(&client);
    const CRect area = toSurface(client);
    const CRect left = toSurface(preview->GetPageRect(0)), right = toSurface(preview->GetPageRect(1));
    ASSERT_LT(left.right, right.left);
    const auto is = [](COLORREF c) { return [c](COLORREF px) { return px == c; }; };
    // Each mark lies in its own sheet: page 1 left, page 2 right.
    const int red = png.Count(area, is(kPage1)), blue = png.Count(area, is(kPage2));
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(png.Count(left, is(kPage1)), red);
    EXPECT_EQ(png.Count(right, is(kPage2)), blue);
    // White sheets on grey.
    EXPECT_EQ(png.At(left.left + 2, left.top + 2), RGB(255, 255, 255));
    EXPECT_EQ(png.At(area.left + 2, area.bottom - 3), RGB(128, 128, 128));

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
    EXPECT_EQ(events_, (std::vector<std::string>{"begin preview", "end"}));
}

}  // namespace
