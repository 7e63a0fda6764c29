// Static splitters in a frame: panes laid out by their ideal sizes with the
// default and the thin bar metrics, kept on resize, rows below their
// minimum collapsing, the pane lookup by id (a hidden view with id 0 is not
// a pane), bars dragged with the mouse, and a HitTest override that stops
// dragging and the sizing cursor.

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CSplitterWnd.h"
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

#include <memory>
#include <string>

namespace {

class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    int initialUpdates = 0;

protected:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    }
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

// The program's fixed layout: one-pixel bars that cannot be dragged.
class CThinSplitter : public CSplitterWnd {
public:
    explicit CThinSplitter(bool fixed) : m_fixed(fixed)
    {
        m_cxSplitter = m_cySplitter = 1;
        m_cxBorderShare = m_cyBorderShare = 0;
        m_cxSplitterGap = m_cySplitterGap = 1;
        m_cxBorder = m_cyBorder = 1;
    }
    int HitTest(CPoint pt) const override { return m_fixed ? noHit : CSplitterWnd::HitTest(pt); }

private:
    bool m_fixed;
};

class CTestSplitter : public CSplitterWnd {
public:
    using CSplitterWnd::HitTest;
};

// A frame whose client is a splitter of rows x cols panes, each of ideal size 'ideal'.
class CSplitFrame : public CFrameWnd {
public:
    CSplitFrame(std::unique_ptr<CSplitterWnd> splitter, int rows, int cols, CSize ideal)
        : m_splitter(std::move(splitter)), m_rows(rows), m_cols(cols), m_ideal(ideal)
    {
    }
    CSplitterWnd& Splitter() { return *m_splitter; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_splitter->CreateStatic(this, m_rows, m_cols))
            return FALSE;
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_cols; ++c) {
                if (!m_splitter->CreateView(r, c, RUNTIME_CLASS(CPaneView), m_ideal, pContext))
                    return FALSE;
            }
        }
        return TRUE;
    }

private:
    std::unique_ptr<CSplitterWnd> m_splitter;
    int m_rows;
    int m_cols;
    CSize m_ideal;
};

void Pump()
{
    user::PumpMessagesUntilIdle();
}

std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A pane's rectangle in the splitter's client coordinates.
CRect PaneRect(CSplitterWnd& splitter, int row, int col)
{
    CWnd* pane = splitter.GetPane(row, col);
    if (pane == nullptr)
        return CRect(-1, -1, -1, -1);
    CRect rect;
    pane->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    return rect;
}

// Press, move in steps and release, each handled before the next comes
// (a press that takes the capture changes where the moves go).
void Drag(POINT from, POINT to)
{
    CHeadlessDisplay::PressAt(from);
    Pump();
    for (int i = 1; i <= 4; ++i) {
        CHeadlessDisplay::MoveTo(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        Pump();
    }
    CHeadlessDisplay::ReleaseAt(to);
    Pump();
}

CPoint ToScreen(CWnd& wnd, CPoint pt)
{
    wnd.ClientToScreen(&pt);
    return pt;
}

class CSplitterWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Splitter Test");
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // The frame lives on the heap and deletes itself with its window.
    CSplitFrame* MakeFrame(std::unique_ptr<CSplitterWnd> splitter, int rows, int cols, CSize ideal,
                           CRect rect = CRect(100, 100, 500, 400))
    {
        auto* frame = new CSplitFrame(std::move(splitter), rows, cols, ideal);
        CCreateContext context;   // views without a document, as side panes
        if (!frame->Create(nullptr, "Split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, nullptr, 0,
                           &context))
            return nullptr;
        Pump();
        return frame;
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
};

struct LayoutCase {
    const char* name;
    bool thin;
    int rows;
    int cols;
};

class CSplitterLayoutTest : public CSplitterWndTest, public ::testing::WithParamInterface<LayoutCase> {};

// Border b round the panes, gap g between them: pane 0 keeps its ideal
// size, the last pane takes the rest, before and after a resize.
TEST_P(CSplitterLayoutTest, PanesByIdealSizeLastTakesTheRestAndKeepItOnResize)
{
    const LayoutCase& c = GetParam();
    std::unique_ptr<CSplitterWnd> splitter;
    if (c.thin)
        splitter = std::make_unique<CThinSplitter>(false);
    else
        splitter = std::make_unique<CTestSplitter>();
    const int b = c.thin ? 1 : 2;
    const int g = c.thin ? 1 : 7;
    CSplitFrame* frame = MakeFrame(std::move(splitter), c.rows, c.cols, CSize(90, 70));
    ASSERT_NE(frame, nullptr);
    CSplitterWnd& sp = frame->Splitter();

    // The splitter is the frame's pane and fills its client area.
    EXPECT_EQ(sp.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), &sp);

    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        sp.GetClientRect(&client);
        ASSERT_GT(client.Width(), 200);
        if (c.rows == 2) {
            EXPECT_EQ(Str(PaneRect(sp, 0, 0)), Str(CRect(b, b, client.right - b, b + 70))) << c.name << pass;
            EXPECT_EQ(Str(PaneRect(sp, 1, 0)), Str(CRect(b, b + 70 + g, client.right - b, client.bottom - b)))
                << c.name << pass;
        } else {
            EXPECT_EQ(Str(PaneRect(sp, 0, 0)), Str(CRect(b, b, b + 90, client.bottom - b))) << c.name << pass;
            EXPECT_EQ(Str(PaneRect(sp, 0, 1)), Str(CRect(b + 90 + g, b, client.right - b, client.bottom - b)))
                << c.name << pass;
        }
        int cur = 0, min = 0;
        if (c.rows == 2)
            sp.GetRowInfo(0, cur, min);
        else
            sp.GetColumnInfo(0, cur, min);
        EXPECT_EQ(cur, c.rows == 2 ? 70 : 90);
        EXPECT_EQ(min, 0);

        // Resizing the frame resizes the splitter, which lays its panes out again.
        frame->SetWindowPos(nullptr, 0, 0, 520, 460, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CSplitterLayoutTest,
                         ::testing::Values(LayoutCase{"default2x1", false, 2, 1}, LayoutCase{"default1x2", false, 1, 2},
                                           LayoutCase{"thin2x1", true, 2, 1}, LayoutCase{"thin1x2", true, 1, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CSplitterWndTest, RowInfoBelowTheMinimumCollapsesTheRow)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CThinSplitter>(true), 2, 1, CSize(10, 10));
    ASSERT_NE(frame, nullptr);
    CSplitterWnd& sp = frame->Splitter();
    CRect client;
    sp.GetClientRect(&client);
    const int inside = client.Height() - 2;

    // The program's pane layout: a 125-pixel bottom row, the top row the rest.
    sp.SetRowInfo(1, 125, 0);
    sp.SetRowInfo(0, inside - 125 - 1, 0);
    sp.RecalcLayout();
    EXPECT_EQ(PaneRect(sp, 1, 0).Height(), 125);
    EXPECT_EQ(PaneRect(sp, 0, 0).Height(), inside - 126);

    // An ideal size under the minimum: the top row disappears.
    sp.SetRowInfo(0, 5, 20);
    sp.RecalcLayout();
    int cur = -1, min = -1;
    sp.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 0);
    EXPECT_EQ(min, 20);
    EXPECT_EQ(PaneRect(sp, 0, 0).Height(), 0);
    EXPECT_EQ(Str(PaneRect(sp, 1, 0)), Str(CRect(1, 2, client.right - 1, client.bottom - 1)));

    // The last row with less room than its minimum: hidden, the top row takes it all.
    sp.SetRowInfo(0, inside - 10, 0);
    sp.SetRowInfo(1, 0, 30);
    sp.RecalcLayout();
    sp.GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 0);
    EXPECT_EQ(Str(PaneRect(sp, 0, 0)), Str(CRect(1, 1, client.right - 1, client.bottom - 1)));

    // A frame too small for the bars: nothing is negative.
    frame->SetWindowPos(nullptr, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_GE(PaneRect(sp, 0, 0).Height(), 0);
    EXPECT_GE(PaneRect(sp, 1, 0).Height(), 0);
}

TEST_F(CSplitterWndTest, PanesAreFoundByIdSoAHiddenViewWithIdZeroIsNoPane)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CThinSplitter>(true), 2, 1, CSize(10, 100));
    ASSERT_NE(frame, nullptr);
    CSplitterWnd& sp = frame->Splitter();
    EXPECT_EQ(sp.IdFromRowCol(0, 0), 0xE900);
    EXPECT_EQ(sp.IdFromRowCol(1, 0), 0xE910);
    EXPECT_EQ(sp.IdFromRowCol(2, 3), 0xE923);
    EXPECT_EQ(sp.GetRowCount(), 2);
    EXPECT_EQ(sp.GetColumnCount(), 1);

    CWnd* first = sp.GetPane(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDlgCtrlID(), 0xE900);
    const CRect firstRect = PaneRect(sp, 0, 0);
    int row = -1, col = -1;
    EXPECT_TRUE(sp.IsChildPane(first, &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    EXPECT_FALSE(sp.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(10, 100), nullptr));

    // Switching pages as the program does: the old view hidden with id 0,
    // a new view in its place.
    first->SetDlgCtrlID(0);
    first->ShowWindow(SW_HIDE);
    first->EnableWindow(FALSE);
    EXPECT_EQ(sp.GetPane(0, 0), nullptr);
    ASSERT_TRUE(sp.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(10, 60), nullptr));
    CWnd* second = sp.GetPane(0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Made without a context: its initial update came at once.
    EXPECT_EQ(static_cast<CPaneView*>(second)->initialUpdates, 1);
    sp.RecalcLayout();
    EXPECT_EQ(PaneRect(sp, 0, 0).Height(), 60);
    EXPECT_EQ(PaneRect(sp, 1, 0).top, 1 + 60 + 1);
    // The hidden view is left where it was and is no pane.
    CRect hidden;
    first->GetWindowRect(&hidden);
    sp.ScreenToClient(&hidden);
    EXPECT_EQ(Str(hidden), Str(firstRect));
    EXPECT_FALSE(sp.IsChildPane(first, &row, &col));
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(sp.IsChildPane(frame, nullptr, nullptr));
}

TEST_F(CSplitterWndTest, ActivePaneFollowsTheFramesActiveView)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CTestSplitter>(), 2, 1, CSize(10, 100));
    ASSERT_NE(frame, nullptr);
    CSplitterWnd& sp = frame->Splitter();
    auto* bottom = static_cast<CView*>(sp.GetPane(1, 0));

    sp.SetActivePane(1, 0);
    EXPECT_EQ(frame->GetActiveView(), bottom);
    int row = -1, col = -1;
    EXPECT_EQ(sp.GetActivePane(&row, &col), bottom);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);

    sp.SetActivePane(0, 0);
    EXPECT_EQ(frame->GetActiveView(), sp.GetPane(0, 0));
    EXPECT_EQ(sp.GetActivePane(&row, &col), sp.GetPane(0, 0));
    EXPECT_EQ(row, 0);
}

TEST_F(CSplitterWndTest, DraggingABarResizesTheRowsAndShowsTheSizingCursor)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CTestSplitter>(), 2, 1, CSize(10, 100));
    ASSERT_NE(frame, nullptr);
    auto& sp = static_cast<CTestSplitter&>(frame->Splitter());

    // The bar between the rows: border 2, row 100, gap 7.
    const CPoint onBar(60, 2 + 100 + 3);
    EXPECT_EQ(sp.HitTest(onBar), CSplitterWnd::vSplitterBar1);
    EXPECT_EQ(sp.HitTest(CPoint(60, 50)), CSplitterWnd::noHit);

    CHeadlessDisplay::MoveTo(ToScreen(sp, onBar));
    Pump();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));

    Drag(ToScreen(sp, onBar), ToScreen(sp, onBar + CPoint(0, 40)));
    Pump();
    EXPECT_FALSE(sp.IsTracking());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    int cur = 0, min = 0;
    sp.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 140);
    EXPECT_EQ(PaneRect(sp, 0, 0).Height(), 140);
    EXPECT_EQ(PaneRect(sp, 1, 0).top, 2 + 140 + 7);

    // Dragged above the top: the row goes (its minimum is 0, so it stays at 0).
    const CPoint bar2(60, 2 + 140 + 3);
    Drag(ToScreen(sp, bar2), ToScreen(sp, CPoint(60, -50)));
    Pump();
    sp.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 0);

    // Esc while dragging keeps the old size.
    sp.SetRowInfo(0, 100, 0);
    sp.RecalcLayout();
    CHeadlessDisplay::PressAt(ToScreen(sp, onBar));
    Pump();
    EXPECT_TRUE(sp.IsTracking());
    CHeadlessDisplay::MoveTo(ToScreen(sp, onBar + CPoint(0, 30)));
    Pump();
    CHeadlessDisplay::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(sp.IsTracking());
    CHeadlessDisplay::ReleaseAt(ToScreen(sp, onBar + CPoint(0, 30)));
    Pump();
    sp.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 100);
}

TEST_F(CSplitterWndTest, HitTestAnsweringNoHitStopsDraggingAndTheSizingCursor)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CThinSplitter>(true), 2, 1, CSize(10, 100));
    ASSERT_NE(frame, nullptr);
    auto& sp = static_cast<CThinSplitter&>(frame->Splitter());
    const CPoint onBar(60, 1 + 100);   // the one-pixel bar
    EXPECT_EQ(sp.HitTest(onBar), CSplitterWnd::noHit);

    CHeadlessDisplay::MoveTo(ToScreen(sp, onBar));
    Pump();
    EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    Drag(ToScreen(sp, onBar), ToScreen(sp, onBar + CPoint(0, 40)));
    Pump();
    EXPECT_FALSE(sp.IsTracking());
    EXPECT_EQ(PaneRect(sp, 0, 0).Height(), 100);

    // The same thin bars without the override can be dragged.
    CSplitFrame* movable = MakeFrame(std::make_unique<CThinSplitter>(false), 2, 1, CSize(10, 100),
                                     CRect(600, 100, 1000, 400));
    ASSERT_NE(movable, nullptr);
    auto& sp2 = static_cast<CThinSplitter&>(movable->Splitter());
    EXPECT_EQ(sp2.HitTest(onBar), CSplitterWnd::vSplitterBar1);
    Drag(ToScreen(sp2, onBar), ToScreen(sp2, onBar + CPoint(0, 40)));
    Pump();
    EXPECT_EQ(PaneRect(sp2, 0, 0).Height(), 140);
}

TEST_F(CSplitterWndTest, ScreenshotShowsPanesBarsAndBorders)
{
    CSplitFrame* frame = MakeFrame(std::make_unique<CTestSplitter>(), 2, 1, CSize(10, 120));
    ASSERT_NE(frame, nullptr);
    frame->UpdateWindow();
    Pump();
    const std::string path = ::testing::TempDir() + "splitter_default.png";
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame->m_hWnd, path.c_str()));

    // The bar's middle line is the button face, the panes white.
    CSplitterWnd& sp = frame->Splitter();
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    CPoint barMid = ToScreen(sp, CPoint(100, 2 + 120 + 3));
    barMid.Offset(-frameRect.left, -frameRect.top);
    CPoint inPane = ToScreen(sp, CPoint(100, 60));
    inPane.Offset(-frameRect.left, -frameRect.top);
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.At(barMid.x, barMid.y), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(png.At(inPane.x, inPane.y), RGB(255, 255, 255));
}

}  // namespace
