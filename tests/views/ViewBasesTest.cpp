/*
 * Exercises the child frame, control bar, view bar and document bases inside an MDI main frame on
 * the headless display. The fixture opens the main frame with recording services in place; tests
 * then add child frames and bars, send messages or call operations, and read what the recorders
 * and windows show. Order matters at the end: windows are destroyed before the resource module is
 * freed. Bars held by the fixture can still be inspected after their frame is gone.
 */
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMorvexObj.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CNewMenu.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "tests/views/TestMdiMainFrame.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/bars/CMorvexControlBar.h"
#include "views/documents/CMorvexDocument.h"
#include "views/bars/CViewBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_TEST_CHILD = CTestMdiMainFrame::IDR_TEST_CHILD;

// A person-file frame as far as the base cares: it joins the main frame's
// list when made and leaves it in its destructor, before the base's runs.
class CListedFrame : public CMorvexCldFrm {
public:
    CListedFrame()
    {
        if (CChildFrameHost* pHost = CChildFrameHost::Get())
            pHost->AddChildFrame(this);
    }
    ~CListedFrame() override
    {
        if (CChildFrameHost* pHost = CChildFrameHost::Get())
            pHost->RemoveChildFrame(this);
    }
    std::vector<CObject*> released;
    int relayouts = 0;
    void RelayoutViews(int nWhich) override
    {
        if (nWhich == -1)
            ++relayouts;
    }

protected:
    // Keeps the bare pointer and deletes nothing, so a test can see that the frame was told about
    // an object, even one that is gone by then.
    void ReleaseObjectFromFrame(CObject* pObject) override { released.push_back(pObject); }
};

struct BroadcastSeen {
    int nCode;
    INT_PTR nValue1;
};

class CRecordingBar : public CMorvexControlBar {
public:
    CRecordingBar(DWORD dwKind, DWORD dwView) : CMorvexControlBar(dwKind, dwView) {}
    // Records before handing on to the base, whose own reaction, repainting for some codes, is
    // tested too.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        seen.push_back({nCode, nValue1});
        CMorvexControlBar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    }
    // All ones in both arguments is the question whether any view at all is admitted, which
    // ShowBar depends on; other arguments ask about a particular view. Two flags let a test refuse
    // one and admit the other.
    BOOL IsShownForView(DWORD dwViewType, DWORD dwMask) override
    {
        if (dwViewType == 0xFFFFFFFFu && dwMask == 0xFFFFFFFFu)
            return bAdmitsAny;
        return bAdmitsView;
    }
    void OnMouseUp(UINT, CPoint point) override { mouseUps.push_back(point); }

    std::vector<BroadcastSeen> seen;
    BOOL bAdmitsView = TRUE;
    BOOL bAdmitsAny = TRUE;
    std::vector<CPoint> mouseUps;
};

// Counts its destruction in an int outside itself, since the object cannot be asked once it is
// deleted. The int must outlive it.
class CCountedObject : public CObject {
public:
    explicit CCountedObject(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CCountedObject() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// The DYNCREATE macros give the class the runtime information through which CViewBar::Create can
// make it from RUNTIME_CLASS. OnDraw is pure virtual in CView, so it needs a body.
class CHostedView : public CView {
    DECLARE_DYNCREATE(CHostedView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CHostedView, CView)

MenuItem Item(UINT id, const char* text)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

MenuItem Popup(const char* text, std::vector<MenuItem> children)
{
    MenuItem item;
    item.flags = MF_POPUP;
    item.text = text;
    item.children = std::move(children);
    return item;
}

class ViewBasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        AfxSetUiServices(&ui);
        savedMode = CurrentWorkingMode;
        ASSERT_TRUE(main.Open(app, host,
                              {Popup("&File", {Item(ID_APP_EXIT, "E&xit")}),
                               Popup("&Window", {Item(ID_WINDOW_CASCADE, "&Cascade")})},
                              800, 600));
        pMain = main.pMain;
    }
    void TearDown() override
    {
        // Windows go first, since their menu comes from the module that Close frees. Quit messages
        // are then taken out of the queue, because one left behind could end a message loop in a
        // later test.
        user::DestroyAllWindows();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        main.Close();
        AfxSetUiServices(nullptr);
        user::ResetInputState();
        CurrentWorkingMode = savedMode;
    }

    // Null when the window cannot be made. The new frame is activated, so after several calls the
    // last one opened is the active frame, which the broadcast tests rely on.
    CListedFrame* OpenFrame()
    {
        auto* pFrame = new CListedFrame;
        if (!pFrame->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, nullptr))
            return nullptr;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->MDIActivate();
        return pFrame;
    }

    // A bar of the frame with its window, docked at the top.
    CRecordingBar* AddBar(CMorvexCldFrm* pFrame, DWORD dwKind, DWORD dwView, BOOL bEnabled = TRUE)
    {
        // Held by pointer, so bars returned earlier keep their address when the vector grows. The
        // bar is already counted when its id is worked out: the first gets 0xE900 + 1 = 0xE901.
        bars.push_back(std::make_unique<CRecordingBar>(dwKind, dwView));
        CRecordingBar* pBar = bars.back().get();
        pBar->m_shown = bEnabled;
        if (!pBar->CreatePlain(pFrame, CBRS_TOP, 0xE900 + static_cast<UINT>(bars.size())))
            return nullptr;
        pFrame->AddBar(pBar);
        return pBar;
    }

    // A bar of fixed height across the top, with the frame laid out anew.
    CRecordingBar* AddFixedBar(CMorvexCldFrm* pFrame, DWORD dwKind, int nHeight)
    {
        CRecordingBar* pBar = AddBar(pFrame, dwKind, 0);
        if (pBar == nullptr)
            return nullptr;
        // The size fields have to be set before RecalcLayout, which asks the bar for its size.
        // Orientation 1 makes the fixed height count, 0 the fixed width.
        pBar->m_bFixedSize = TRUE;
        pBar->m_nOrientation = 1;
        pBar->m_nFixedHeight = nHeight;
        pFrame->RecalcLayout();
        return pBar;
    }

    CWinApp app{"ViewBasesTest"};
    CRecordingUiServices ui;
    CRecordingChildFrameHost host;
    CTestMdiMainFrame main;
    CMDIFrameWnd* pMain = nullptr;
    // Declared after the host: the bars go before it, with their frames' windows.
    std::vector<std::unique_ptr<CRecordingBar>> bars;
    int savedMode = 0;
};

TEST_F(ViewBasesTest, ClosingTheLastChildFrameShowsTheMainFrameBarsForNoDocument)
{
    CListedFrame* pFirst = OpenFrame();
    CListedFrame* pSecond = OpenFrame();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(host.GetChildFrameCount(), 2);

    // One frame is left after this, so the main frame must not be asked to change its bars yet.
    pFirst->DestroyWindow();
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(host.barStates.empty());

    pSecond->DestroyWindow();
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(host.barStates.size(), 1u);
    EXPECT_EQ(host.barStates[0].nKind, 0u);
    EXPECT_EQ(host.barStates[0].nView, 0u);
}

TEST_F(ViewBasesTest, ABroadcastReachesTheBarsWhoseMasksMeetIt)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRecordingBar* pKind = AddBar(pFrame, 0x10, 0);
    CRecordingBar* pView = AddBar(pFrame, 0, 0x2);
    CRecordingBar* pNone = AddBar(pFrame, 0, 0);
    ASSERT_NE(pNone, nullptr);

    struct Case {
        DWORD dwKind;
        DWORD dwView;
        bool kind, view, none;
    };
    // A bar is reached when either of its masks shares a bit with the call's: 0x30 & 0x10 is not
    // 0, so the kind bar hears the last case, while 0x4 & 0x2 is 0 and the view bar does not. All
    // ones in both masks reaches even the bar without masks; all ones in the kind alone does not.
    const Case cases[] = {
        {0, 0, false, false, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, true, true, true},
        {0xFFFFFFFFu, 0, true, false, false},
        {0x20, 0x2, false, true, false},
        {0x30, 0x4, true, false, false},
    };
    int nCode = 7000;
    for (const Case& c : cases) {
        ++nCode;
        SCOPED_TRACE(nCode);
        for (CRecordingBar* pBar : {pKind, pView, pNone})
            pBar->seen.clear();
        // The frame's own operation and the program-wide broadcast to the
        // active frame agree.
        pFrame->BroadcastToBars(c.dwKind, c.dwView, nCode, 5);
        // FALSE addresses the active frame only, TRUE all frames. The casts turn 0xFFFFFFFF into
        // -1, the form used in the calls with literal masks.
        BroadcastUpdate(FALSE, static_cast<int>(c.dwKind), static_cast<int>(c.dwView), nCode, 5);
        const size_t expect[] = {c.kind ? 2u : 0u, c.view ? 2u : 0u, c.none ? 2u : 0u};
        EXPECT_EQ(pKind->seen.size(), expect[0]);
        EXPECT_EQ(pView->seen.size(), expect[1]);
        EXPECT_EQ(pNone->seen.size(), expect[2]);
        for (const BroadcastSeen& seen : pKind->seen) {
            EXPECT_EQ(seen.nCode, nCode);
            EXPECT_EQ(seen.nValue1, 5);
        }
    }

    // Once the frame is gone the broadcast no longer knows it.
    pKind->seen.clear();
    // The bar object belongs to the fixture and outlives the frame, so its list can still be read.
    // With -1 for both masks no mask could keep the message away; only the missing frame can.
    pFrame->DestroyWindow();
    user::PumpMessagesUntilIdle();
    BroadcastUpdate(TRUE, -1, -1, 7100);
    BroadcastUpdate(FALSE, -1, -1, 7101);
    EXPECT_TRUE(pKind->seen.empty());
}

TEST_F(ViewBasesTest, TheBroadcastForTheActiveFrameFollowsActivation)
{
    CListedFrame* pFirst = OpenFrame();
    ASSERT_NE(pFirst, nullptr);
    CRecordingBar* pFirstBar = AddBar(pFirst, 0x10, 0);
    CListedFrame* pSecond = OpenFrame();
    ASSERT_NE(pSecond, nullptr);
    CRecordingBar* pSecondBar = AddBar(pSecond, 0x10, 0);
    ASSERT_NE(pSecondBar, nullptr);

    BroadcastUpdate(FALSE, -1, -1, 7200);
    EXPECT_TRUE(pFirstBar->seen.empty());
    EXPECT_EQ(pSecondBar->seen.size(), 1u);

    pMain->MDIActivate(pFirst);
    BroadcastUpdate(FALSE, -1, -1, 7201);
    ASSERT_EQ(pFirstBar->seen.size(), 1u);
    EXPECT_EQ(pFirstBar->seen[0].nCode, 7201);
    EXPECT_EQ(pSecondBar->seen.size(), 1u);

    BroadcastUpdate(TRUE, 0x10, 0, 7202);
    EXPECT_EQ(pFirstBar->seen.size(), 2u);
    EXPECT_EQ(pSecondBar->seen.size(), 2u);
}

TEST_F(ViewBasesTest, ABarRepaintsForTheViewActivationCodesOnly)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    // The bar needs an area: a window with an empty client area has no update region to find.
    CRecordingBar* pBar = AddFixedBar(pFrame, 0x10, 30);
    ASSERT_NE(pBar, nullptr);
    // The update region is emptied before each code, or the repaint asked for by one would still
    // be there for the next. 602 and 10052 come right after codes that repaint.
    for (int nCode : {600, 601, 10050, 10051, 602, 10052}) {
        SCOPED_TRACE(nCode);
        ::ValidateRect(pBar->m_hWnd, nullptr);
        pBar->OnBroadcast(nCode, 0, 0, 0, 0, 0);
        CRect update;
        const bool repaints = nCode == 600 || nCode == 601 || nCode == 10050 || nCode == 10051;
        EXPECT_EQ(::GetUpdateRect(pBar->m_hWnd, &update, FALSE) != FALSE, repaints);
    }
}

TEST_F(ViewBasesTest, ShowBarsForViewShowsEnabledBarsWhoseMasksMeetAndThatAdmitTheView)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    struct Row {
        DWORD dwKind;
        DWORD dwView;
        BOOL bEnabled;
        BOOL bAdmits;
        bool shown;   // for ShowBarsForView(0x20, 0x4, ...)
    };
    // The call below asks for 0x20 and 0x4. In the third row 0x10 & 0x20 and 0x8 & 0x4 are both 0,
    // so nothing meets. The next two rows match in both masks and fail for another reason alone;
    // the last has no mask that could meet.
    const Row rows[] = {
        {0x20, 0, TRUE, TRUE, true},      // kind meets
        {0, 0x4, TRUE, TRUE, true},       // view meets
        {0x10, 0x8, TRUE, TRUE, false},   // neither meets
        {0x20, 0x4, FALSE, TRUE, false},  // closed by the user
        {0x20, 0x4, TRUE, FALSE, false},  // refuses the view
        {0, 0, TRUE, TRUE, false},
    };
    std::vector<CRecordingBar*> made;
    for (const Row& r : rows) {
        CRecordingBar* pBar = AddBar(pFrame, r.dwKind, r.dwView, r.bEnabled);
        ASSERT_NE(pBar, nullptr);
        pBar->bAdmitsView = r.bAdmits;
        made.push_back(pBar);
    }
    // The refusing row proves that the bar is asked about this view: its bAdmitsAny is still TRUE,
    // so an all-ones question would have let it show.
    pFrame->ShowBarsForView(0x20, 0x4, 4, 0);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->IsWindowVisible() != FALSE, rows[i].shown);
    }
    // A mask pair of 0 hides them all.
    pFrame->ShowBarsForView(0, 0, 4, 0);
    for (CRecordingBar* pBar : made)
        EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(ViewBasesTest, ShowBarTogglesAndKeepsTheNewStateAsTheEnabledFlag)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRecordingBar* pBar = AddBar(pFrame, 0x20, 0);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->IsWindowVisible());
    const int relayouts = pFrame->relayouts;

    pFrame->ShowBar(pBar, TRUE, TRUE);   // toggle: the show flag does not count
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pBar->m_shown);
    EXPECT_GT(pFrame->relayouts, relayouts);
    // Hidden by the user, it stays hidden on the next view switch.
    pFrame->ShowBarsForView(0x20, 0, 0, 0);
    EXPECT_FALSE(pBar->IsWindowVisible());

    // With the last argument FALSE nothing is toggled and the second argument decides: TRUE shows,
    // FALSE hides.
    pFrame->ShowBar(pBar, TRUE, FALSE);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(pBar->m_shown);

    pFrame->ShowBar(pBar, FALSE, FALSE);
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pBar->m_shown);

    // A bar that admits no view at all is hidden again, though enabled.
    pBar->bAdmitsAny = FALSE;
    pFrame->ShowBar(pBar, FALSE, TRUE);
    // The bar was off, so the toggle turns the flag on, but the window stays hidden: m_shown holds
    // the choice made, IsWindowVisible what came of it.
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_TRUE(pBar->m_shown);
}

TEST_F(ViewBasesTest, TheReleaseMessageDeletesOnlyAListedObject)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    int deleted = 0;
    // Made with new because the frame is to delete it. The unlisted one is a local, which must not
    // be deleted; its own destructor counts only when the test ends, after the checks.
    auto* pListed = new CCountedObject(&deleted);
    ReleasedObjects.Add(pListed);
    CCountedObject unlisted(&deleted);

    EXPECT_EQ(pFrame->SendMessage(WM_MORVEX_RELEASE_OBJECT, reinterpret_cast<WPARAM>(&unlisted)), 0);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(pFrame->SendMessage(WM_MORVEX_RELEASE_OBJECT, reinterpret_cast<WPARAM>(pListed)), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(ReleasedObjects.Contains(pListed));
    // The derived frame is told first, in both cases.
    ASSERT_EQ(pFrame->released.size(), 2u);
    EXPECT_EQ(pFrame->released[0], &unlisted);
    EXPECT_EQ(pFrame->released[1], pListed);
}

TEST_F(ViewBasesTest, TheFrameRecordsItsSizeAndTakesTheDesktopCoverAsItsLargestSize)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(10, 10, 300, 200);
    CRect client;
    pFrame->GetClientRect(&client);
    // The frame keeps the client size, not the 300 by 200 of the window with its border and
    // caption.
    EXPECT_EQ(pFrame->m_nClientWidth, client.Width());
    EXPECT_EQ(pFrame->m_nClientHeight, client.Height());

    MINMAXINFO plain{};
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&plain));
    EXPECT_LT(plain.ptMaxSize.x, 1280);

    host.bCover = TRUE;
    host.cover = CRect(0, 0, 1280, 1024);
    MINMAXINFO covered{};
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&covered));
    EXPECT_EQ(covered.ptMaxSize.x, 1280);
    EXPECT_EQ(covered.ptMaxSize.y, 1024);
    EXPECT_EQ(covered.ptMaxTrackSize.x, 1280);
    EXPECT_EQ(covered.ptMaxTrackSize.y, 1024);
}

TEST_F(ViewBasesTest, InTheWorkingModesTheFrameIsCreatedMinimisedWithTheFullCaption)
{
    CurrentWorkingMode = 2;
    // LoadFrame is called directly, because OpenFrame also shows and activates the frame, which
    // could undo the minimised state being tested.
    auto* pFrame = new CListedFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, nullptr));
    const DWORD dwStyle = pFrame->GetStyle();
    // Compared with the whole pattern, not with 0: WS_CAPTION is two bits, and a frame with
    // WS_BORDER alone would pass a test for nonzero.
    for (DWORD bit : {WS_CHILD, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
        EXPECT_EQ(dwStyle & bit, bit);
    EXPECT_TRUE(pFrame->IsIconic());
}

TEST_F(ViewBasesTest, RightClickOnABarOpensItsContextSubMenuAtTheScreenPoint)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRecordingBar* pBar = AddBar(pFrame, 0x20, 0);
    ASSERT_NE(pBar, nullptr);
    pBar->m_nContextSubMenu = 12;
    pFrame->RecalcLayout();

    pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 3));
    ASSERT_EQ(host.contextMenus.size(), 1u);
    CPoint expected(4, 3);
    pBar->ClientToScreen(&expected);
    EXPECT_EQ(host.contextMenus[0].nIndex, 12);
    EXPECT_EQ(host.contextMenus[0].nFlags & TPM_RIGHTBUTTON, static_cast<UINT>(TPM_RIGHTBUTTON));
    EXPECT_EQ(host.contextMenus[0].x, expected.x);
    EXPECT_EQ(host.contextMenus[0].y, expected.y);
    EXPECT_EQ(host.contextMenus[0].pOwner, pMain);

    // Without a sub-menu the main frame is not asked at all.
    pBar->m_nContextSubMenu = -1;
    pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 3));
    EXPECT_EQ(host.contextMenus.size(), 1u);
}

TEST_F(ViewBasesTest, ReleasingTheMouseCallsOnMouseUpOnlyWhileTheBarHoldsTheCapture)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRecordingBar* pBar = AddFixedBar(pFrame, 0x20, 40);
    ASSERT_NE(pBar, nullptr);
    CRect rc;
    pBar->GetClientRect(&rc);
    ASSERT_GT(rc.Height(), 5);

    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(pBar->mouseUps.empty());

    pBar->SetCapture();
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::ReleaseCapture();
    ASSERT_EQ(pBar->mouseUps.size(), 1u);
    EXPECT_EQ(pBar->mouseUps[0], CPoint(5, 5));
}

TEST_F(ViewBasesTest, AFixedBarTakesItsFixedSizePlusItsBorders)
{
    CRecordingBar bar(1, 1);
    EXPECT_EQ(bar.m_cxLeftBorder, 3);
    EXPECT_EQ(bar.m_cxRightBorder, 3);
    // Taken before the size is fixed, as the yardstick for the direction that must not change: a
    // horizontal bar fixes only its height and keeps this width.
    const CSize free = bar.CalcFixedLayout(FALSE, TRUE);
    bar.m_bFixedSize = TRUE;
    bar.m_nFixedHeight = 40;
    bar.m_nFixedWidth = 90;
    bar.m_nOrientation = 1;
    const CSize horz = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(horz.cy, 40 + bar.m_cyTopBorder + bar.m_cyBottomBorder);
    EXPECT_EQ(horz.cx, free.cx);
    // Across a vertical bar the borders along it do not count; its
    // docking border does.
    bar.m_nOrientation = 0;
    const CSize vert = bar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(vert.cx, 90 + bar.m_cyTopBorder + bar.m_cyBottomBorder);
    bar.SetBarStyle(CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT);
    // The docking border on the left adds 2 pixels across the bar: 90 + 2, plus the bar's own two
    // borders.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE).cx, 90 + 2 + bar.m_cyTopBorder + bar.m_cyBottomBorder);
}

TEST_F(ViewBasesTest, TheWorkedFixedSizeExampleLeavesTheClientAreaItsFixedHeight)
{
    CListedFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    bars.push_back(std::make_unique<CRecordingBar>(0x10, 0));
    CRecordingBar* pBar = bars.back().get();
    pBar->m_bFixedSize = TRUE;
    pBar->m_nOrientation = 1;
    pBar->m_nFixedHeight = 125;
    // A border of 2 pixels at the top and at the bottom.
    ASSERT_TRUE(pBar->CreatePlain(pFrame, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, 0xE990));
    pFrame->AddBar(pBar);
    pFrame->RecalcLayout();
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // 125 of client height + 2 above + 2 below = 129. The width loses 6, the left and right
    // borders of 3 each.
    EXPECT_EQ(rcWindow.Height(), 129);
    EXPECT_EQ(rcClient.Height(), 125);
    EXPECT_EQ(rcClient.Width(), rcWindow.Width() - 6);
    // The bar's own rectangle and region are its client area.
    pBar->SendMessage(WM_SIZE, 0, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    EXPECT_EQ(pBar->m_rcClient.Height(), 125);
}

// ---- The view bar ----

class ViewBarTest : public ViewBasesTest {
protected:
    // A plain top-level frame, with no MDI child involved. EnableDocking has to come before
    // DockControlBar, because it creates the dock bars that call puts bars into.
    CFrameWnd* MakeDockingFrame()
    {
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "dock", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)))
            return nullptr;
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        return pFrame;
    }
};

TEST_F(ViewBarTest, IsShownForNeedsKindTypeAndTheVisibleFlag)
{
    CViewBar bar;
    // Each row starts with kind, view type and visible flag; the fourth number is 0 throughout and
    // plays no part here. Kind and type must both equal a row's: 256/0 fails on the type, and 16/4
    // finds its row but the flag is 0.
    bar.m_visibility = {{32, 0, 1, 0}, {16, 4, 0, 0}, {256, 128, 1, 0}};
    struct Case {
        ULONGLONG kind, view;
        BOOL shown;
    };
    const Case cases[] = {{32, 0, TRUE}, {0, 0, FALSE}, {16, 4, FALSE}, {256, 128, TRUE}, {256, 0, FALSE},
                          {32, 1, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.IsShownFor(c.kind, c.view), c.shown) << c.kind << "/" << c.view;
}

TEST_F(ViewBarTest, TheHostedViewFillsTheBarAndANullClassHostsNothing)
{
    CFrameWnd* pFrame = MakeDockingFrame();
    ASSERT_NE(pFrame, nullptr);
    CViewBar hosting;
    ASSERT_TRUE(hosting.Create(pFrame, RUNTIME_CLASS(CHostedView), nullptr, "Bar", WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                               0xE950));
    ASSERT_NE(hosting.GetHostedWindow(), nullptr);
    EXPECT_NE(dynamic_cast<CHostedView*>(hosting.GetHostedWindow()), nullptr);
    EXPECT_EQ(hosting.m_context.m_pCurrentFrame, pMain);   // no context: the main window
    EXPECT_EQ(hosting.m_nBarId, 0xE950u);
    pFrame->DockControlBar(&hosting, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    CRect client;
    hosting.GetClientRect(&client);
    CRect hosted;
    hosting.GetHostedWindow()->GetWindowRect(&hosted);
    // GetWindowRect gives screen coordinates, while the client rectangle starts at 0, 0, so one
    // must be converted before the two compare.
    hosting.ScreenToClient(&hosted);
    EXPECT_EQ(hosted, client);
    // Two empty rectangles would be equal as well, so the bar must have a real width.
    EXPECT_GT(client.Width(), 0);

    CViewBar empty;
    ASSERT_TRUE(empty.Create(pFrame, nullptr, nullptr, "Empty", WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE951));
    EXPECT_EQ(empty.GetHostedWindow(), nullptr);
    // Takes the bars' windows down while both bar objects, locals of this test, still exist.
    pFrame->DestroyWindow();
}

TEST_F(ViewBarTest, TheCloseButtonHidesTheBarAndClearsItsEnabledFlag)
{
    CFrameWnd* pFrame = MakeDockingFrame();
    ASSERT_NE(pFrame, nullptr);
    CViewBar bar;
    bar.m_visibility = {{32, 0, 1, 0}};
    ASSERT_TRUE(bar.Create(pFrame, nullptr, nullptr, "Tree", WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE952));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(bar.IsWindowVisible());
    ASSERT_TRUE(bar.IsBarEnabled());

    // A press on the caption band away from the button changes nothing.
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    CRect rcClose = bar.CloseButtonRect();
    // CloseButtonRect is relative to the window's corner; clicks need screen points.
    rcClose.OffsetRect(rcWindow.left, rcWindow.top);
    const CPoint band(rcWindow.left + 4, rcClose.CenterPoint().y);
    // The hit-test answer is passed on as the message's wParam, just as Windows does for a real
    // press.
    bar.SendMessage(WM_NCLBUTTONDOWN, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(band.x, band.y)),
                    MAKELPARAM(band.x, band.y));
    // No button release follows the press, so a capture it may have taken is given back before the
    // click on the button.
    ReleaseCapture();
    EXPECT_TRUE(bar.IsBarEnabled());

    CHeadlessDisplay::ClickAt(rcClose.CenterPoint());
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(bar.IsBarEnabled());
    EXPECT_FALSE(bar.IsWindowVisible());

    // A bar command shows it again.
    bar.SetBarEnabled(TRUE);
    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(bar.IsWindowVisible());
    pFrame->DestroyWindow();
}

// ---- The document ----

class CTreeNode : public CMorvexObj {
public:
    explicit CTreeNode(int nTypeId) { m_nTypeId = nTypeId; }
};

TEST_F(ViewBasesTest, TheDocumentCountsOnTheMainFrameAndFindsItsFileObject)
{
    auto* pDoc = new CMorvexDocument;
    EXPECT_EQ(host.openDocuments, 1);
    EXPECT_EQ(pDoc->GetFileObject(), nullptr);

    struct Case {
        int nTypeId;
        bool found;
    };
    // Both ends of the accepted range 3100 to 3298 and the numbers just outside. The list of type
    // 3050 lies outside too, so the search has to go past it to the node below.
    for (const Case& c : {Case{3099, false}, Case{3100, true}, Case{3298, true}, Case{3299, false}}) {
        CTreeNode root(1);
        auto* pList = new CTreeNode(3050);
        auto* pFile = new CTreeNode(c.nTypeId);
        root.InsertChild(pList, -1, FALSE);
        pList->InsertChild(pFile, -1, FALSE);
        pDoc->m_pObjectTree = &root;
        EXPECT_EQ(pDoc->GetFileObject(), c.found ? pFile : nullptr) << c.nTypeId;
        // root is a local of the loop body, so the document must not keep its address into the
        // next round.
        pDoc->m_pObjectTree = nullptr;
    }

    // The own menu is the default menu; a new one replaces it.
    EXPECT_EQ(pDoc->GetDefaultMenu(), nullptr);
    auto* pFirst = new CNewMenu;
    ASSERT_TRUE(pFirst->CreateMenu());
    // Saved now, because pFirst must not be used once another menu replaces it: the old menu is
    // destroyed then, as the IsMenu check shows.
    const HMENU hFirst = pFirst->GetSafeHmenu();
    pDoc->SetDocumentMenu(pFirst);
    EXPECT_EQ(pDoc->GetDefaultMenu(), hFirst);
    auto* pSecond = new CNewMenu;
    ASSERT_TRUE(pSecond->CreateMenu());
    pDoc->SetDocumentMenu(pSecond);
    EXPECT_EQ(pDoc->GetDefaultMenu(), pSecond->GetSafeHmenu());
    EXPECT_FALSE(::IsMenu(hFirst));
    delete pDoc;
    // The base leaves the count to the derived documents.
    EXPECT_EQ(host.openDocuments, 1);
}

}  // namespace
