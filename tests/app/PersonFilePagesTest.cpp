// The bases of the person-file pages in the real main frame: the menu and
// toolbar ids of a page's key, activation, screen resolution, keys, the
// page-switch code, the print header and the print preview.

#include "app/CMorvexDocTemplate.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "views/documents/CPFL_Bar_Analysis.h"
#include "views/documents/CPFL_Bar_Properties.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CMorvexPreviewView.h"

namespace {

// Tests here may change CurrentWorkingMode, which outlives a single test, so the fixture remembers
// its value and puts it back.
class PersonFilePagesTest : public PersonFileFrameTest {
protected:
    void TearDown() override
    {
        // Runs ahead of the base teardown, so the frames are taken down under the mode the test
        // started with, and the next test finds that mode too.
        CurrentWorkingMode = m_nSavedMode;
        PersonFileFrameTest::TearDown();
    }
    // Gives null when the frame has no view for the id or the view is not a CTestPage, because
    // dynamic_cast passes a null pointer through. Page ids are single bits: 1, 2, 4 and so on up
    // to 64.
    CTestPage* Page(CPFL_CldFrm* pFrame, ULONGLONG nId) { return dynamic_cast<CTestPage*>(pFrame->GetPageView(nId)); }
    // Returns null when the frame could not be opened, so callers assert on the result before
    // using it. The messages posted by the page switch are already handled on return.
    CPFL_CldFrm* OpenOnPage(const char* pszName, ULONGLONG nPage, int nTemplate = RecallTemplate())
    {
        CPFL_CldFrm* pFrame = Open(nTemplate, pszName);
        if (pFrame != nullptr) {
            pFrame->SwitchView(nPage, TRUE, TRUE);
            Pump();
        }
        return pFrame;
    }
    // Looks at the properties bar alone. On recall page 4 this gives false although the analysis
    // bar is visible, so the tests below use pages where both bars agree.
    bool DockingBarsShown() { return MainFrame()->m_propertiesBar.IsWindowVisible() != FALSE; }

    // Initialised while the fixture is constructed, before the test body can assign another mode.
    int m_nSavedMode = CurrentWorkingMode;
};

TEST_F(PersonFilePagesTest, APageKeyWithoutARowInTheWorkingModeStoresMenuAndToolbarZero)
{
    struct Case {
        int nMode;
        bool rows;
    };
    int n = 0;
    for (const Case& c : {Case{WORKINGMODE_SCIENTIFIC, true}, Case{WORKINGMODE_RACE, false}}) {
        // Set before the frame is opened, so that its pages come up under this mode. The counter n
        // gives each mode its own file, keys0.pdb and then keys1.pdb.
        CurrentWorkingMode = c.nMode;
        CPFL_CldFrm* pFrame = Open(RecallTemplate(), ("keys" + std::to_string(n++) + ".pdb").c_str());
        ASSERT_NE(pFrame, nullptr);
        for (ULONGLONG nId : {1, 2, 4, 8, 16, 32, 64}) {
            SCOPED_TRACE(std::to_string(c.nMode) + "/" + std::to_string(nId));
            CTestPage* pPage = Page(pFrame, nId);
            ASSERT_NE(pPage, nullptr);
            EXPECT_EQ(pPage->m_nMenuId, LookupViewMenuId(32, nId, c.nMode));
            EXPECT_EQ(pPage->m_nToolbarId, LookupViewToolbarId(32, nId, c.nMode));
            // Matching the lookup is not enough, since two zeros would match as well. These two
            // checks pin down that the ids are nonzero in scientific mode and zero in race mode.
            EXPECT_EQ(pPage->m_nMenuId != 0, c.rows);
            EXPECT_EQ(pPage->m_nToolbarId != 0, c.rows);
        }
    }
}

TEST_F(PersonFilePagesTest, ActivationShowsTheKeysToolbarsAndReloadsOnlyAPageThatWasNotCurrent)
{
    CPFL_CldFrm* pFrame = OpenOnPage("activate.pdb", 1);
    ASSERT_NE(pFrame, nullptr);
    CTestPage* pSignals = Page(pFrame, 1);
    CTestPage* pGraph = Page(pFrame, 8);
    ASSERT_NE(pGraph, nullptr);
    const UINT nSignalsToolbar = LookupViewToolbarId(32, 1, WORKINGMODE_SCIENTIFIC);
    const UINT nGraphToolbar = LookupViewToolbarId(32, 8, WORKINGMODE_SCIENTIFIC);
    // With equal ids, the shown and hidden checks below could not tell one page's toolbars from
    // the other's.
    ASSERT_NE(nSignalsToolbar, nGraphToolbar);

    // The current page again: its toolbars, no reload.
    pSignals->reloads.clear();
    // Puts up the toolbars of page 8 while page 1 stays the current page. The check after the
    // activation can then pass only if OnActivateView itself brought the signals toolbar back.
    MainFrame()->ShowToolbarsForState(32, 0, 8, 0, TRUE, FALSE);
    ASSERT_FALSE(IsToolbarShown(nSignalsToolbar));
    pSignals->OnActivateView(TRUE, pSignals, pSignals);
    EXPECT_TRUE(pSignals->reloads.empty());
    EXPECT_FALSE(pSignals->m_bReloadedOnActivation);
    EXPECT_TRUE(IsToolbarShown(nSignalsToolbar));
    EXPECT_EQ(GetActiveViewType(), 1u);

    // Another page becomes the current one and reloads.
    pGraph->reloads.clear();
    pGraph->OnActivateView(TRUE, pGraph, pSignals);
    EXPECT_EQ(pGraph->reloads, std::vector<LONGLONG>{-2});
    EXPECT_TRUE(pGraph->m_bReloadedOnActivation);
    EXPECT_EQ(GetActiveViewType(), 8u);
    EXPECT_TRUE(IsToolbarShown(nGraphToolbar));
    EXPECT_FALSE(IsToolbarShown(nSignalsToolbar));

    // A page before its first update: neither toolbars nor a reload.
    auto* pFresh = static_cast<CTestPage*>(RUNTIME_CLASS(CRecallStatPage)->CreateObject());
    // The window is created directly as a child of the frame and gets no initial update, which
    // leaves m_bInitialised false. That flag is the state under test.
    ASSERT_TRUE(pFresh->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), pFrame, 0x7F00, nullptr));
    ASSERT_FALSE(pFresh->m_bInitialised);
    const std::vector<UINT> before = VisibleToolbars();
    pFresh->OnActivateView(TRUE, pFresh, pGraph);
    EXPECT_TRUE(pFresh->reloads.empty());
    EXPECT_FALSE(pFresh->m_bReloadedOnActivation);
    EXPECT_EQ(VisibleToolbars(), before);
    EXPECT_EQ(GetActiveViewType(), 8u);
    // An MFC view deletes itself once its window is destroyed, so there is no delete here and
    // pFresh must not be used afterwards.
    pFresh->DestroyWindow();
}

TEST_F(PersonFilePagesTest, APaintOnAPrinterLeavesTheRecordedScreenResolution)
{
    CPFL_CldFrm* pFrame = OpenOnPage("resolution.pdb", 1);
    ASSERT_NE(pFrame, nullptr);
    CTestPage* pPage = Page(pFrame, 1);
    CClientDC screen(pPage);
    const int nScreenWidth = screen.GetDeviceCaps(HORZRES);
    const int nScreenHeight = screen.GetDeviceCaps(VERTRES);

    const std::string pdf = shelltest::ScreenshotPath("morvex_pfl_pages", "printer_paint.pdf");
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "Test printer", pdf.c_str(), nullptr));
    ASSERT_TRUE(printer.IsPrinting());
    ASSERT_NE(printer.GetDeviceCaps(HORZRES), nScreenWidth);

    // Marker values that no real device reports. If the printer paint wrote either dimension, the
    // 7 or the 9 would be gone.
    CMorvexView::DrawingState() = {7, 9};
    static_cast<CView*>(pPage)->OnDraw(&printer);
    EXPECT_EQ(CMorvexView::DrawingState().nScreenWidth, 7);
    EXPECT_EQ(CMorvexView::DrawingState().nScreenHeight, 9);

    // The page's own paint on the screen records the screen's.
    pPage->Invalidate();
    // UpdateWindow paints at once, without a pump, but does nothing when no area is invalid. Hence
    // the Invalidate before it.
    pPage->UpdateWindow();
    EXPECT_EQ(CMorvexView::DrawingState().nScreenWidth, nScreenWidth);
    EXPECT_EQ(CMorvexView::DrawingState().nScreenHeight, nScreenHeight);
    // The device context is closed first, so that it no longer holds the output file when that is
    // removed.
    printer.DeleteDC();
    std::filesystem::remove(pdf);
}

TEST_F(PersonFilePagesTest, EscapeInAPageBroadcastsTheSetupCodeAndGoesNoFurther)
{
    CPFL_CldFrm* pFrame = OpenOnPage("escape.pdb", 8);
    ASSERT_NE(pFrame, nullptr);
    CTestPage* pPage = Page(pFrame, 8);
    struct Case {
        int vk;
        bool setupCode;
    };
    for (const Case& c : {Case{VK_ESCAPE, true}, Case{'A', false}, Case{VK_RIGHT, false}}) {
        SCOPED_TRACE(c.vk);
        pPage->SetFocus();
        Pump();
        // Cleared after the pump, so that broadcasts and keys caused by taking the focus are not
        // counted for the key under test.
        m_heard.Clear();
        pPage->keys.clear();
        CHeadlessDisplay::PressKey(c.vk);
        Pump();
        EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_SETUP_CHANGED), c.setupCode ? 1 : 0);
        // Escape must leave the page's key record empty, while the other keys must arrive exactly
        // once. This shows that Escape is stopped before the page's own key handling and not
        // merely answered with a broadcast.
        EXPECT_EQ(pPage->keys, c.setupCode ? std::vector<WPARAM>{} : std::vector<WPARAM>{WPARAM(c.vk)});
        EXPECT_EQ(CWnd::GetFocus(), pPage);
    }
}

TEST_F(PersonFilePagesTest, APageSwitchCodeShowsTheDockingBarsOnlyForThePageItNames)
{
    CPFL_CldFrm* pFrame = OpenOnPage("switchcode.pdb", 1);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(DockingBarsShown());
    struct Case {
        ULONGLONG nReceiver;
        ULONGLONG nNamed;
        bool shown;   // afterwards
    };
    // The report page's key has no docking bars, the signals page's has.
    const Case cases[] = {{1, 2, true}, {2, 1, true}, {2, 2, false}, {1, 2, false}, {8, 2, false}, {1, 1, true}};
    // The rows depend on their order, as each starts from the bars the previous one left. The bars
    // begin shown, and the first two rows change nothing because receiver and named page differ.
    // {2, 2} hides them, {1, 2} and {8, 2} leave them hidden, and {1, 1} shows them again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nReceiver) + " hears " + std::to_string(c.nNamed));
        // Called on one page directly, so the other pages do not hear the code and cannot change
        // the bars themselves.
        Page(pFrame, c.nReceiver)->OnBroadcast(UPD_PAGE_SWITCHED, static_cast<INT_PTR>(c.nNamed), 0, 0, 0, 0);
        EXPECT_EQ(DockingBarsShown(), c.shown);
    }
}

// The dark pixels of each row of a rectangle of a context.
std::vector<int> InkPerRow(CDC& dc, int nWidth, int nHeight)
{
    // Dark means a red value below 128, which suits black text on white. GetPixel takes logical
    // coordinates, so the context's viewport origin must be at (0, 0) for row indices to match the
    // surface.
    std::vector<int> ink(static_cast<size_t>(nHeight), 0);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (GetRValue(dc.GetPixel(x, y)) < 128)
                ++ink[static_cast<size_t>(y)];
    return ink;
}

// A white memory surface made like the screen's.
struct WhiteSurface {
    bool Make(CDC& screen, int nWidth, int nHeight)
    {
        // The bitmap is made compatible with the screen and not with the memory context, whose
        // initial bitmap is monochrome. On failure nothing has been selected, and pOld stays null
        // for the destructor.
        if (!bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight) || !dc.CreateCompatibleDC(&screen))
            return false;
        pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
        return true;
    }
    // GDI does not delete a bitmap that is still selected into a context. This body runs before
    // the members are destroyed, so the old bitmap is back in place by then.
    ~WhiteSurface()
    {
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    }
    CBitmap bitmap;
    CDC dc;
    CBitmap* pOld = nullptr;
};

TEST_F(PersonFilePagesTest, ThePrintHeaderWritesItsFourLinesForARecalledFileOnly)
{
    constexpr int kWidth = 420;
    constexpr int kHeight = 90;
    CPFL_CldFrm* pRecall = OpenOnPage("header.pdb", 8);
    ASSERT_NE(pRecall, nullptr);
    CTestPage* pRecallPage = Page(pRecall, 8);
    CClientDC screen(pRecallPage);
    WhiteSurface header;
    ASSERT_TRUE(header.Make(screen, kWidth, kHeight));
    CDC& dc = header.dc;
    // A shifted origin set on purpose. DrawPrintHeader has to reset it, or the first line would
    // land at row 40 instead of 10 and the ink rows below would be wrong.
    dc.SetViewportOrg(30, 30);
    pRecallPage->DrawPrintHeader(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    const std::vector<int> ink = InkPerRow(dc, kWidth, kHeight);

    // Four lines of text, each starting at its place and below 16 rows high.
    std::vector<int> starts;
    // A line of text starts at an inked row that follows a blank one. If row 11 is blank and rows
    // 12 to 20 have ink, the one start recorded is 12. Lines that touched would merge and bring
    // the count below four.
    for (int y = 0; y < kHeight; ++y)
        if (ink[static_cast<size_t>(y)] > 0 && (y == 0 || ink[static_cast<size_t>(y - 1)] == 0))
            starts.push_back(y);
    ASSERT_EQ(starts.size(), 4u);
    // The places are 16 rows apart. Glyphs may begin a little below the top of their cell, so the
    // first line may start anywhere from row 10 to row 17.
    const int kTops[] = {10, 26, 42, 58};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(starts[static_cast<size_t>(i)], kTops[i]) << i;
        EXPECT_LT(starts[static_cast<size_t>(i)], kTops[i] + 8) << i;
    }
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(ink[static_cast<size_t>(y)], 0) << y;
    // The last line occupies rows 58 to 73, so everything from 74 on must be blank.
    for (int y = 74; y < kHeight; ++y)
        EXPECT_EQ(ink[static_cast<size_t>(y)], 0) << y;

    // The first and last lines as they should read, in the report font.
    WhiteSurface written;
    ASSERT_TRUE(written.Make(screen, kWidth, kHeight));
    CDC& expected = written.dc;
    CFont* pOldFont = expected.SelectObject(&SharedFonts[2]);
    expected.SetBkMode(TRANSPARENT);
    expected.TextOut(0, 10, "Name: Berg Anna");
    expected.TextOut(0, 58, "Selection: all");
    expected.SelectObject(pOldFont);
    int nDiffering = 0;
    // These are the 16 rows of the first line and the 16 of the last. The two lines between them
    // are checked for position only, not for their text.
    for (int y : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 58, 59, 60, 61, 62, 63, 64, 65, 66,
                  67, 68, 69, 70, 71, 72, 73})
        for (int x = 0; x < kWidth; ++x)
            if (dc.GetPixel(x, y) != expected.GetPixel(x, y))
                ++nDiffering;
    EXPECT_EQ(nDiffering, 0);

    // On the page's window, for the eye.
    screen.BitBlt(0, 0, kWidth, kHeight, &dc, 0, 0, SRCCOPY);
    // Drops any pending paint of the page, which could otherwise draw over the copied header
    // before the screenshot.
    pRecallPage->ValidateRect(nullptr);
    const std::string path = shelltest::ScreenshotPath("morvex_pfl_frame", "print_header.png");
    EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str()));
    m_shots.push_back(path);

    // A monitor page writes nothing.
    CPFL_CldFrm* pMonitor = OpenOnPage("header_monitor.pdb", 8, MonitorTemplate());
    ASSERT_NE(pMonitor, nullptr);
    // The surface is reused and still holds the recall header, whose ink would otherwise be
    // counted against the monitor page.
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    Page(pMonitor, 8)->DrawPrintHeader(&dc);
    const std::vector<int> none = InkPerRow(dc, kWidth, kHeight);
    EXPECT_EQ(std::count(none.begin(), none.end(), 0), kHeight);
}

TEST_F(PersonFilePagesTest, InThePreviewEnterNeverReachesItsCommandsAndClosingGivesTheFrameBack)
{
    CPFL_CldFrm* pFrame = OpenOnPage("preview.pdb", 1);
    ASSERT_NE(pFrame, nullptr);
    CTestPage* pPage = Page(pFrame, 1);
    // The handle is kept to check later that closing the preview puts this same menu back, not
    // just some menu.
    const HMENU hMenu = ::GetMenu(MainFrame()->GetSafeHwnd());
    ASSERT_NE(hMenu, nullptr);
    const std::vector<UINT> toolbars = VisibleToolbars();
    ASSERT_TRUE(DockingBarsShown());

    pPage->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    auto* pPreview = dynamic_cast<CMorvexPreviewView*>(pFrame->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPage->m_bPrintPreview);
    EXPECT_EQ(::GetMenu(MainFrame()->GetSafeHwnd()), nullptr);
    EXPECT_TRUE(VisibleToolbars().empty());
    EXPECT_FALSE(DockingBarsShown());
    Shot("preview_running.png");

    // Keys go to the preview; Enter stops before it.
    pPreview->SetFocus();
    Pump();
    ASSERT_EQ(pPreview->GetCurrentPage(), 1u);
    // Page Down moves the preview from page 1 to page 2. This proves that keys do reach the
    // preview, without which the Enter check that follows would mean nothing.
    CHeadlessDisplay::PressKey(VK_NEXT);
    Pump();
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    m_ui.Clear();
    CHeadlessDisplay::PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(pFrame->GetActiveView(), pPreview);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    EXPECT_TRUE(m_ui.calls.empty());
    MSG enter{pPreview->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    // TRUE means the message was consumed and will not be dispatched, so the preview's window
    // never receives the Enter key.
    EXPECT_TRUE(pPreview->PreTranslateMessage(&enter));

    // Cleared just before closing, so that the single reload and the single setup broadcast
    // expected below come from the close itself.
    m_heard.Clear();
    pPage->reloads.clear();
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    Pump();
    EXPECT_EQ(pFrame->GetActiveView(), pPage);
    EXPECT_FALSE(pPage->m_bPrintPreview);
    EXPECT_EQ(::GetMenu(MainFrame()->GetSafeHwnd()), hMenu);
    EXPECT_EQ(VisibleToolbars(), toolbars);
    EXPECT_TRUE(DockingBarsShown());
    EXPECT_EQ(pPage->reloads, std::vector<LONGLONG>{-2});
    EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_SETUP_CHANGED), 1);
    Shot("preview_closed.png");
}

TEST_F(PersonFilePagesTest, APreviewThatCannotStartSaysSoAndGivesMenuToolbarsAndBarsBack)
{
    CPFL_CldFrm* pFrame = OpenOnPage("nopreview.pdb", 1);
    ASSERT_NE(pFrame, nullptr);
    CTestPage* pPage = Page(pFrame, 1);
    pPage->refusePrinting = TRUE;
    const HMENU hMenu = ::GetMenu(MainFrame()->GetSafeHwnd());
    const std::vector<UINT> toolbars = VisibleToolbars();
    // With no toolbars visible beforehand, the later comparison would hold even if none had been
    // given back.
    ASSERT_FALSE(toolbars.empty());
    m_ui.Clear();
    pPage->reloads.clear();

    pPage->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The command could not be carried out.");
    EXPECT_EQ(pFrame->GetActiveView(), pPage);
    EXPECT_FALSE(pPage->m_bPrintPreview);
    // No menu handle may stay behind in the page once the menu is back on the main frame.
    EXPECT_EQ(pPage->m_hSavedMenu, nullptr);
    EXPECT_EQ(::GetMenu(MainFrame()->GetSafeHwnd()), hMenu);
    EXPECT_EQ(VisibleToolbars(), toolbars);
    EXPECT_TRUE(DockingBarsShown());
    // The page's reload shows its frame bars again.
    EXPECT_EQ(pPage->reloads, std::vector<LONGLONG>{-2});
    Shot("preview_refused.png");
}

} // namespace
