// The multi-view splitter in a demonstration frame laid out as the child
// frames lay theirs: an MDI child of a small MDI frame, two rows and one
// column, a form in row 1 and coloured pages in row 0, switched by id.

#include "controls/splitter/CMultiViewSplitter.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPane00 = 0xE900;
constexpr int kPane10 = 0xE910;

using Call = std::array<INT_PTR, 6>;

// Who took a broadcast, in arrival order, over all views.
std::vector<const void*> g_broadcastOrder;

// A page that fills itself with its colour and keeps the broadcasts it got.
class CColourPage : public CView, public CBroadcastReceiver {
public:
    std::vector<Call> calls;

    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        calls.push_back({nCode, nValue1, nValue2, nValue3, nValue4, nValue5});
        g_broadcastOrder.push_back(this);
    }

protected:
    virtual COLORREF Colour() const = 0;
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, Colour());
    }
};

constexpr COLORREF kRed = RGB(220, 40, 40);
constexpr COLORREF kBlue = RGB(40, 60, 220);
constexpr COLORREF kFormGrey = RGB(200, 200, 200);

class CRedPage : public CColourPage {
    DECLARE_DYNCREATE(CRedPage)
    COLORREF Colour() const override { return kRed; }
};
IMPLEMENT_DYNCREATE(CRedPage, CView)

class CBluePage : public CColourPage {
    DECLARE_DYNCREATE(CBluePage)
    COLORREF Colour() const override { return kBlue; }
};
IMPLEMENT_DYNCREATE(CBluePage, CView)

class CFormPane : public CColourPage {
    DECLARE_DYNCREATE(CFormPane)
    COLORREF Colour() const override { return kFormGrey; }
};
IMPLEMENT_DYNCREATE(CFormPane, CView)

// A view that takes no broadcast.
class CPlainPage : public CView {
    DECLARE_DYNCREATE(CPlainPage)
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainPage, CView)

// A view whose window refuses to be made.
class CFailingPage : public CView {
    DECLARE_DYNCREATE(CFailingPage)
    DECLARE_MESSAGE_MAP()
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
};
IMPLEMENT_DYNCREATE(CFailingPage, CView)
BEGIN_MESSAGE_MAP(CFailingPage, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A class that makes no window at all.
class CNotAWindow : public CObject {
    DECLARE_DYNCREATE(CNotAWindow)
};
IMPLEMENT_DYNCREATE(CNotAWindow, CObject)

struct PaneView {
    int row;
    CRuntimeClass* pClass;
    ULONGLONG id;
};

// The demonstration child frame: the views added in the order given, the
// form row kept at kFormHeight, the page row the rest; the broadcast
// reaches its views through the splitter.
class CPagesFrame : public CMDIChildWnd, public CBroadcastFrame {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kFormHeight = 80;

    CPagesFrame(std::vector<PaneView> views, BOOL bFixed) : m_views(std::move(views)), m_wndSplitter(bFixed) {}

    CMultiViewSplitter& Splitter() { return m_wndSplitter; }
    // What each AddView answered, in order.
    std::vector<ULONGLONG> added;

    void RelayoutViews()
    {
        CRect client;
        GetClientRect(&client);
        // Fixed metrics: a one-pixel border round the panes and between them.
        m_wndSplitter.SetRowInfo(0, std::max(0, client.Height() - 3 - kFormHeight), 0);
        m_wndSplitter.RecalcLayout();
    }

    BOOL HasPageViews() const override { return TRUE; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override { m_wndSplitter.CollectViews(views); }
    void CollectBars(std::vector<Bar>&) override {}
    void RecalcLayout(BOOL bNotify = TRUE) override { CMDIChildWnd::RecalcLayout(bNotify); }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        for (const PaneView& v : m_views)
            added.push_back(m_wndSplitter.AddView(v.row, 0, v.pClass, v.id, pContext));
        m_bSplitterMade = true;
        AddBroadcastFrame(this);
        return TRUE;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CMDIChildWnd::OnSize(nType, cx, cy);
        if (m_bSplitterMade && nType != SIZE_MINIMIZED)
            RelayoutViews();
    }
    afx_msg void OnDestroy()
    {
        RemoveBroadcastFrame(this);
        CMDIChildWnd::OnDestroy();
    }

private:
    std::vector<PaneView> m_views;
    CMultiViewSplitter m_wndSplitter;
    bool m_bSplitterMade = false;
};
BEGIN_MESSAGE_MAP(CPagesFrame, CMDIChildWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A window's rectangle in the splitter's client coordinates.
CRect RectIn(CWnd* wnd, CWnd& splitter)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    return rect;
}

CPoint ToScreen(CWnd& wnd, CPoint pt)
{
    wnd.ClientToScreen(&pt);
    return pt;
}

// The state of a view as the pane switching sets it.
struct Shown {
    int id;
    bool visible;
    bool enabled;
    bool operator==(const Shown&) const = default;
};
Shown StateOf(CWnd* wnd)
{
    return {wnd->GetDlgCtrlID(), wnd->IsWindowVisible() != FALSE, wnd->IsWindowEnabled() != FALSE};
}
std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "{id " << std::hex << s.id << std::dec << (s.visible ? ", visible" : ", hidden")
              << (s.enabled ? ", enabled}" : ", disabled}");
}
const Shown kInPane00{kPane00, true, true};
const Shown kHidden{0, false, false};

const std::vector<PaneView> kFormRedBlue = {
    {1, RUNTIME_CLASS(CFormPane), 0},
    {0, RUNTIME_CLASS(CRedPage), 1},
    {0, RUNTIME_CLASS(CBluePage), 2},
};

class CMultiViewSplitterTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        g_broadcastOrder.clear();
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Splitter Demo");
        main_ = new CMDIFrameWnd;
        ASSERT_TRUE(main_->Create(nullptr, "Splitter demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 720, 560)));
        app_->m_pMainWnd = main_;
        Pump();
    }
    void TearDown() override
    {
        HeadlessAfxTest::TearDown();
        // The main window's end asked the loop to quit: no later test's
        // pumping may stop at that.
        MSG quit{};
        while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        app_.reset();
        AfxSetUiServices(previousUi_);
    }

    // The frame lives on the heap and goes with its window.
    CPagesFrame* OpenFrame(std::vector<PaneView> views, BOOL bFixed = TRUE, CRect rect = CRect(10, 10, 490, 410))
    {
        auto* frame = new CPagesFrame(std::move(views), bFixed);
        CCreateContext context;   // views without a document
        if (!frame->Create(nullptr, "Pages", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, main_, nullptr, 0,
                           &context))
            return nullptr;
        frame->InitialUpdateFrame(nullptr, TRUE);
        Pump();
        return frame;
    }

    // The form in row 1, the red page and then the blue one in row 0.
    struct FormRedBlue {
        CPagesFrame* frame = nullptr;
        CMultiViewSplitter* splitter = nullptr;
        CWnd* form = nullptr;
        CWnd* red = nullptr;
        CWnd* blue = nullptr;
    };
    FormRedBlue OpenFormRedBlue()
    {
        FormRedBlue f;
        f.frame = OpenFrame(kFormRedBlue);
        if (f.frame == nullptr)
            return f;
        f.splitter = &f.frame->Splitter();
        f.form = f.splitter->GetView(0);
        f.red = f.splitter->GetView(1);
        f.blue = f.splitter->GetView(2);
        return f;
    }

    // Where the fixed layout puts the page row.
    static CRect PageRow(CWnd& splitter)
    {
        CRect client;
        splitter.GetClientRect(&client);
        return CRect(1, 1, client.right - 1, client.bottom - 1 - CPagesFrame::kFormHeight - 1);
    }

    std::unique_ptr<CWinApp> app_;
    CMDIFrameWnd* main_ = nullptr;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
};

TEST_F(CMultiViewSplitterTest, ASecondViewInAPaneHidesTheFirstAndIsThePaneView)
{
    const auto [frame, splitter, form, red, blue] = OpenFormRedBlue();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->added, (std::vector<ULONGLONG>{0, 1, 2}));
    CMultiViewSplitter& sp = *splitter;
    ASSERT_NE(form, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(red->IsKindOf(RUNTIME_CLASS(CRedPage)));
    EXPECT_TRUE(blue->IsKindOf(RUNTIME_CLASS(CBluePage)));
    EXPECT_EQ(sp.GetView(3), nullptr);

    EXPECT_EQ(StateOf(red), kHidden);
    EXPECT_EQ(StateOf(blue), kInPane00);
    EXPECT_EQ(StateOf(form), (Shown{kPane10, true, true}));

    ULONGLONG id = 77;
    EXPECT_EQ(sp.GetPaneView(0, 0, id), blue);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(sp.GetPaneView(1, 0, id), form);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(sp.GetPane(0, 0), blue);

    EXPECT_EQ(Str(RectIn(blue, sp)), Str(PageRow(sp)));
    CRect client;
    sp.GetClientRect(&client);
    EXPECT_EQ(Str(RectIn(form, sp)), Str(CRect(1, client.bottom - 1 - CPagesFrame::kFormHeight, client.right - 1,
                                               client.bottom - 1)));

    // The layout places the shown view only: the hidden one stays where
    // it was.
    const CRect redBefore = RectIn(red, sp);
    sp.SetRowInfo(0, 120, 0);
    sp.RecalcLayout();
    EXPECT_EQ(Str(RectIn(blue, sp)), Str(CRect(1, 1, client.right - 1, 121)));
    EXPECT_EQ(Str(RectIn(red, sp)), Str(redBefore));
    EXPECT_EQ(RectIn(form, sp).top, 122);

    // A pane outside the grid has no view, and the id stays as it was.
    id = 77;
    EXPECT_EQ(sp.GetPaneView(2, 0, id), nullptr);
    EXPECT_EQ(sp.GetPaneView(0, 1, id), nullptr);
    EXPECT_EQ(id, 77u);
}

TEST_F(CMultiViewSplitterTest, SwitchingToTheShownIdLaysOutAgainAndAnUnknownIdChangesNothing)
{
    const auto [frame, splitter, form, red, blue] = OpenFormRedBlue();
    ASSERT_NE(frame, nullptr);
    CMultiViewSplitter& sp = *splitter;
    const CRect before = RectIn(blue, sp);

    // A new row size that only a layout shows.
    sp.SetRowInfo(0, 100, 0);
    ULONGLONG id = 0;

    sp.SwitchView(99);
    EXPECT_EQ(StateOf(blue), kInPane00);
    EXPECT_EQ(StateOf(red), kHidden);
    EXPECT_EQ(sp.GetPaneView(0, 0, id), blue);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(Str(RectIn(blue, sp)), Str(before)) << "no layout for an unknown id";

    sp.SwitchView(2);
    EXPECT_EQ(StateOf(blue), kInPane00);
    EXPECT_EQ(StateOf(red), kHidden);
    EXPECT_EQ(Str(RectIn(blue, sp)), Str(CRect(1, 1, before.right, 101)));
    EXPECT_EQ(RectIn(form, sp).top, 1 + 100 + 1);

    // The other page takes the pane's place and focus; the form stays.
    sp.SwitchView(1);
    EXPECT_EQ(StateOf(red), kInPane00);
    EXPECT_EQ(StateOf(blue), kHidden);
    EXPECT_EQ(Str(RectIn(red, sp)), Str(CRect(1, 1, before.right, 101)));
    EXPECT_EQ(sp.GetPaneView(0, 0, id), red);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(CWnd::GetFocus(), red);
    EXPECT_EQ(StateOf(form), (Shown{kPane10, true, true}));

    sp.SwitchView(2);
    EXPECT_EQ(StateOf(blue), kInPane00);
    EXPECT_EQ(StateOf(red), kHidden);
    EXPECT_EQ(sp.GetPaneView(0, 0, id), blue);
    EXPECT_EQ(id, 2u);
}

struct FailureCase {
    const char* name;
    CRuntimeClass* pClass;
};
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class CMultiViewSplitterFailureTest : public CMultiViewSplitterTest,
                                      public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CMultiViewSplitterFailureTest, AFailedViewShowsThePreviousOneAgain)
{
    const auto [frame, splitter, form, red, blue] = OpenFormRedBlue();
    ASSERT_NE(frame, nullptr);
    CMultiViewSplitter& sp = *splitter;
    const CRect before = RectIn(blue, sp);

    EXPECT_EQ(sp.AddView(0, 0, GetParam().pClass, 3, nullptr), CMultiViewSplitter::kNoView);
    EXPECT_EQ(CMultiViewSplitter::kNoView, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(sp.GetView(3), nullptr);
    EXPECT_EQ(StateOf(blue), kInPane00);
    EXPECT_EQ(StateOf(red), kHidden);
    ULONGLONG id = 0;
    EXPECT_EQ(sp.GetPaneView(0, 0, id), blue);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(sp.GetPane(0, 0), blue);
    EXPECT_EQ(Str(RectIn(blue, sp)), Str(before));
    // Switching still works on what is registered.
    sp.SwitchView(1);
    EXPECT_EQ(StateOf(red), kInPane00);
    EXPECT_EQ(StateOf(blue), kHidden);
}

TEST_P(CMultiViewSplitterFailureTest, AFailedViewInAnEmptyPaneLeavesItEmpty)
{
    CPagesFrame* frame = OpenFrame({{1, RUNTIME_CLASS(CFormPane), 0}, {0, GetParam().pClass, 5}});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->added, (std::vector<ULONGLONG>{0, CMultiViewSplitter::kNoView}));
    CMultiViewSplitter& sp = frame->Splitter();
    ULONGLONG id = 77;
    EXPECT_EQ(sp.GetPaneView(0, 0, id), nullptr);
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(sp.GetPane(0, 0), nullptr);
    EXPECT_EQ(sp.GetView(5), nullptr);

    // The pane takes a view that can be made.
    EXPECT_EQ(sp.AddView(0, 0, RUNTIME_CLASS(CRedPage), 5, nullptr), 5u);
    EXPECT_EQ(StateOf(sp.GetView(5)), kInPane00);
    EXPECT_EQ(sp.GetPaneView(0, 0, id), sp.GetView(5));
    EXPECT_EQ(id, 5u);
}

INSTANTIATE_TEST_SUITE_P(Views, CMultiViewSplitterFailureTest,
                         ::testing::Values(FailureCase{"WindowRefused", RUNTIME_CLASS(CFailingPage)},
                                           FailureCase{"NotAWindow", RUNTIME_CLASS(CNotAWindow)}),
                         [](const auto& param) { return std::string(param.param.name); });

// Press, move in steps and release, each handled before the next comes.
void Drag(POINT from, POINT to)
{
    CHeadlessDisplay::PressAt(from);
    user::PumpMessagesUntilIdle();
    for (int i = 1; i <= 4; ++i) {
        CHeadlessDisplay::MoveTo(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        user::PumpMessagesUntilIdle();
    }
    CHeadlessDisplay::ReleaseAt(to);
    user::PumpMessagesUntilIdle();
}

TEST_F(CMultiViewSplitterTest, AFixedSplitterShowsTheNormalCursorAndIgnoresDrags)
{
    CPagesFrame* fixed = OpenFrame(kFormRedBlue, TRUE);
    ASSERT_NE(fixed, nullptr);
    CMultiViewSplitter& sp = fixed->Splitter();
    EXPECT_TRUE(sp.IsFixed());
    int row0 = 0, min = 0;
    sp.GetRowInfo(0, row0, min);
    ASSERT_GT(row0, 100);
    // The one-pixel line between the rows.
    const CPoint onBar(120, 1 + row0);
    ASSERT_EQ(RectIn(sp.GetView(2), sp).bottom, onBar.y);
    ASSERT_EQ(RectIn(sp.GetView(0), sp).top, onBar.y + 1);

    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    CHeadlessDisplay::MoveTo(ToScreen(sp, onBar));
    Pump();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));

    Drag(ToScreen(sp, onBar), ToScreen(sp, onBar + CPoint(0, -60)));
    EXPECT_FALSE(sp.IsTracking());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    int cur = 0;
    sp.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, row0);
    EXPECT_EQ(RectIn(sp.GetView(2), sp).bottom, onBar.y);

    // The same frame with a movable splitter: the base's bars, cursor and drag.
    fixed->DestroyWindow();
    Pump();
    CPagesFrame* movable = OpenFrame(kFormRedBlue, FALSE);
    ASSERT_NE(movable, nullptr);
    CMultiViewSplitter& sp2 = movable->Splitter();
    EXPECT_FALSE(sp2.IsFixed());
    sp2.GetRowInfo(0, row0, min);
    const CPoint onWideBar(120, 2 + row0 + 3);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CHeadlessDisplay::MoveTo(ToScreen(sp2, onWideBar));
    Pump();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    Drag(ToScreen(sp2, onWideBar), ToScreen(sp2, onWideBar + CPoint(0, -60)));
    sp2.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, row0 - 60);
}

TEST_F(CMultiViewSplitterTest, ABroadcastReachesEveryRegisteredViewOnceShownOrHidden)
{
    CPagesFrame* frame = OpenFrame({{1, RUNTIME_CLASS(CFormPane), 0},
                                    {0, RUNTIME_CLASS(CRedPage), 1},
                                    {0, RUNTIME_CLASS(CBluePage), 2},
                                    {0, RUNTIME_CLASS(CPlainPage), 3}});
    ASSERT_NE(frame, nullptr);
    CMultiViewSplitter& sp = frame->Splitter();
    auto* form = static_cast<CColourPage*>(sp.GetView(0));
    auto* red = static_cast<CColourPage*>(sp.GetView(1));
    auto* blue = static_cast<CColourPage*>(sp.GetView(2));
    ASSERT_TRUE(sp.GetView(3)->IsKindOf(RUNTIME_CLASS(CPlainPage)));
    ASSERT_FALSE(red->IsWindowVisible());
    ASSERT_FALSE(blue->IsWindowVisible());

    // The plain page takes no broadcast: three receivers.
    std::vector<CBroadcastReceiver*> receivers;
    sp.CollectViews(receivers);
    ASSERT_EQ(receivers.size(), 3u);

    sp.BroadcastToViews(UPD_PAGE_SWITCHED, 11, 12, 13, 14, 15);
    const Call expected{UPD_PAGE_SWITCHED, 11, 12, 13, 14, 15};
    for (CColourPage* view : {form, red, blue})
        EXPECT_EQ(view->calls, std::vector<Call>{expected}) << view->GetRuntimeClass()->m_lpszClassName;
    // From the last collected to the first.
    std::vector<const void*> reversed;
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it)
        reversed.push_back(static_cast<CColourPage*>(*it));
    EXPECT_EQ(g_broadcastOrder, reversed);

    // The main frame's broadcast reaches them through the frame's splitter.
    for (CColourPage* view : {form, red, blue})
        view->calls.clear();
    sp.SwitchView(1);
    BroadcastToFrames(TRUE, UPD_VIEW_RESIZED, 7);
    const Call resized{UPD_VIEW_RESIZED, 7, 0, 0, 0, 0};
    for (CColourPage* view : {form, red, blue})
        EXPECT_EQ(view->calls, std::vector<Call>{resized}) << view->GetRuntimeClass()->m_lpszClassName;
}

TEST_F(CMultiViewSplitterTest, ScreenshotShowsThePageAboveTheFormWithAThinLine)
{
    CPagesFrame* frame = OpenFrame(kFormRedBlue, TRUE, CRect(20, 20, 420, 340));
    ASSERT_NE(frame, nullptr);
    CMultiViewSplitter& sp = frame->Splitter();
    int row0 = 0, min = 0;
    sp.GetRowInfo(0, row0, min);

    // Child windows have no surface of their own: the main frame is shot.
    CRect frameRect;
    main_->GetWindowRect(&frameRect);
    // A splitter point in the screenshot's coordinates.
    const auto at = [&](CPoint pt) {
        CPoint s = ToScreen(sp, pt);
        s.Offset(-frameRect.left, -frameRect.top);
        return s;
    };
    const CPoint inPage = at(CPoint(100, row0 / 2));
    const CPoint inForm = at(CPoint(100, 1 + row0 + 1 + CPagesFrame::kFormHeight / 2));
    const CPoint line = at(CPoint(100, 1 + row0));

    struct Shot {
        ULONGLONG id;
        const char* file;
        COLORREF page;
    };
    for (const Shot& shot : {Shot{2, "multiview_blue.png", kBlue}, Shot{1, "multiview_red.png", kRed}}) {
        sp.SwitchView(shot.id);
        main_->UpdateWindow();
        Pump();
        const std::string path = ScreenshotPathKeptOnFailure("multiview_splitter", shot.file);
        ASSERT_TRUE(display_->Screenshot(main_->m_hWnd, path.c_str()));
        testsupport::PngPixels png(path);
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.At(inPage.x, inPage.y), shot.page) << shot.file;
        EXPECT_EQ(png.At(inForm.x, inForm.y), kFormGrey) << shot.file;
        // One shadow line of the splitter's border between page and form.
        EXPECT_EQ(png.At(line.x, line.y), ::GetSysColor(COLOR_BTNSHADOW)) << shot.file;
        EXPECT_EQ(png.At(line.x, line.y - 1), shot.page) << shot.file;
        EXPECT_EQ(png.At(line.x, line.y + 1), kFormGrey) << shot.file;
    }
}

}  // namespace
