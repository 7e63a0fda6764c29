// The multipage dialog: switching pages by id, the page area inside the
// placeholder (measured and on a screenshot), the page list closed once the
// window exists, validation through the errors dialog or an info box while
// none is installed, Cancel on every created page, and posting to pages.

#include "controls/dialogbase/CMorvexMultipageDlg.h"

#include "platform/display/CHeadlessDisplay.h"
#include "tests/controls/dialogbase/PagesFixture.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pagestest {
namespace {

using MultipageDlgTest = PagesTest;

TEST_F(MultipageDlgTest, ShowPageSwitchesByIdAndAnUnknownIdOnlyHides)
{
    CPagesDlg dlg;
    Open(dlg);
    ASSERT_EQ(dlg.GetCurrentPage(), &dlg.a);
    EXPECT_TRUE(dlg.a.IsWindowVisible());
    EXPECT_FALSE(dlg.b.IsWindowVisible());
    EXPECT_EQ(dlg.a.beforeShows, 1);
    EXPECT_TRUE(::IsChild(dlg.a.m_hWnd, ::GetFocus()));

    EXPECT_FALSE(dlg.ShowPage(99));
    EXPECT_FALSE(dlg.a.IsWindowVisible());
    EXPECT_EQ(dlg.GetCurrentPage(), nullptr);
    EXPECT_EQ(dlg.m_nCurrentIndex, 0);
    EXPECT_EQ(dlg.m_nCurrentPageId, PAGE_A);
    // Nothing is shown again by a second miss either.
    EXPECT_FALSE(dlg.ShowPage(98));
    EXPECT_FALSE(dlg.a.IsWindowVisible());
    EXPECT_EQ(dlg.a.beforeShows, 1);

    EXPECT_TRUE(dlg.ShowPage(PAGE_B));
    EXPECT_EQ(dlg.GetCurrentPage(), &dlg.b);
    EXPECT_TRUE(dlg.b.IsWindowVisible());
    EXPECT_EQ(dlg.b.beforeShows, 1);
    EXPECT_EQ(dlg.m_nCurrentIndex, 1);
    EXPECT_EQ(dlg.m_nCurrentPageId, PAGE_B);
    EXPECT_EQ(::GetFocus(), Control(dlg.b, IDC_B_EDIT));

    // A page without a window becomes current with nothing to show.
    EXPECT_TRUE(dlg.ShowPage(PAGE_C));
    EXPECT_FALSE(dlg.b.IsWindowVisible());
    EXPECT_EQ(dlg.GetCurrentPage(), nullptr);
    EXPECT_EQ(dlg.m_nCurrentIndex, 2);
    EXPECT_EQ(dlg.m_nCurrentPageId, PAGE_C);
    EXPECT_EQ(dlg.c.m_hWnd, nullptr);
    EXPECT_EQ(dlg.c.beforeShows, 0);

    EXPECT_EQ(dlg.FindPage(PAGE_B), &dlg.b);
    EXPECT_EQ(dlg.FindPage(PAGE_C), &dlg.c);
    EXPECT_EQ(dlg.FindPage(99), nullptr);
}

TEST_F(MultipageDlgTest, ThePageListClosesWhenTheWindowExistsAndGoesWithIt)
{
    CPagesDlg dlg;
    CRecordingPage late(IDD_PAGE_B);
    EXPECT_FALSE(dlg.AddPage(nullptr, 44, "none"));
    EXPECT_EQ(dlg.GetPageCount(), 3);
    Open(dlg);
    const CMorvexPageRecord* record = dlg.GetPageRecord(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->pPage, &dlg.b);
    EXPECT_EQ(record->nPageId, PAGE_B);
    EXPECT_EQ(record->nTemplateId, static_cast<UINT>(IDD_PAGE_B));
    EXPECT_EQ(record->nValue, 2);
    EXPECT_STREQ(record->strCaption, "B");

    EXPECT_FALSE(dlg.AddPage(&late, 44, "late"));
    EXPECT_EQ(dlg.GetPageCount(), 3);
    EXPECT_EQ(dlg.FindPage(44), nullptr);

    for (int bad : {-1, 3, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dlg.CreatePage(bad));
    }
    EXPECT_EQ(dlg.c.m_hWnd, nullptr);
    EXPECT_EQ(late.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_nCurrentPageId, PAGE_A);
    EXPECT_TRUE(dlg.a.IsWindowVisible());

    // An existing page window is kept; a new one is a hidden child.
    const HWND first = dlg.a.m_hWnd;
    EXPECT_TRUE(dlg.CreatePage(0));
    EXPECT_EQ(dlg.a.m_hWnd, first);
    EXPECT_TRUE(dlg.CreatePage(2));
    ASSERT_NE(dlg.c.m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(dlg.c.m_hWnd), dlg.m_hWnd);
    EXPECT_FALSE(dlg.c.IsWindowVisible());

    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetPageCount(), 0);
    EXPECT_EQ(dlg.m_pCurrentPage, nullptr);
    EXPECT_EQ(dlg.FindPage(PAGE_A), nullptr);
}

TEST_F(MultipageDlgTest, ThePageAreaIsThePlaceholderLessTwoPixelsPerSide)
{
    CPagesDlg dlg;
    dlg.a.fill = RGB(0, 0, 255);
    dlg.b.fill = RGB(0, 0, 255);
    // Placed by the dialog base: the area is taken after the move.
    dlg.SetRect(150, 120, 430, 310);
    Open(dlg);
    const CWnd* holder = dlg.GetDlgItem(IDC_PAGE_PLACEHOLDER);
    ASSERT_NE(holder, nullptr);
    RECT expected = RectIn(*holder, dlg);
    ::InflateRect(&expected, -2, -2);
    EXPECT_EQ(Str(dlg.m_rcPage), Str(expected));
    EXPECT_EQ(Str(RectIn(dlg.a, dlg)), Str(expected));
    dlg.ShowPage(PAGE_B);
    EXPECT_EQ(Str(RectIn(dlg.b, dlg)), Str(expected));

    dlg.UpdateWindow();
    Pump();
    const std::string shot = ScreenshotPathKeptOnFailure("CMorvexMultipageDlgTest", "page_area.png");
    ASSERT_TRUE(display_->Screenshot(dlg.m_hWnd, shot.c_str()));
    testsupport::PngPixels png(shot);
    ASSERT_TRUE(png.Ok());
    // The page's colour spans the area exactly.
    int left = png.Width(), top = png.Height(), right = -1, bottom = -1;
    for (int y = 0; y < png.Height(); ++y)
        for (int x = 0; x < png.Width(); ++x)
            if (png.At(x, y) == RGB(0, 0, 255)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(right - left + 1, expected.right - expected.left);
    EXPECT_EQ(bottom - top + 1, expected.bottom - expected.top);
    // Round it: one pixel of the dialog, then the placeholder's frame.
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = png.At(left - 1, top - 1);
    EXPECT_NE(face, frame);
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    EXPECT_EQ(png.At(left - 2, midY), frame);
    EXPECT_EQ(png.At(right + 2, midY), frame);
    EXPECT_EQ(png.At(midX, top - 2), frame);
    EXPECT_EQ(png.At(midX, bottom + 2), frame);
    EXPECT_EQ(png.At(left - 1, midY), face);
    EXPECT_EQ(png.At(right + 1, midY), face);
    EXPECT_EQ(png.At(midX, top - 1), face);
    EXPECT_EQ(png.At(midX, bottom + 1), face);
}

TEST_F(MultipageDlgTest, FindingsShowTheErrorsDialogOnceAndKeepTheDialogOpen)
{
    int shown = 0;
    std::vector<std::string> listed;
    SetErrorsDialogPresenter([&] {
        ++shown;
        for (INT_PTR i = 0; i < g_pMOMVX_Errors->GetCount(); ++i)
            listed.push_back(g_pMOMVX_Errors->GetAt(i)->m_strMessage.GetString());
        g_pMOMVX_Errors->RemoveAll();
    });
    CPagesDlg dlg;
    dlg.a.finding = "Weight out of range";
    bool openAfterFirstOk = false;
    int shownAfterFirstOk = -1;
    const INT_PTR result = RunModal(dlg, [&](CPagesDlg& d) {
        ::SetFocus(Control(d, IDC_OWNER_EDIT));
        Pump();
        Key(VK_RETURN);
        openAfterFirstOk = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
        shownAfterFirstOk = shown;
        d.a.finding.clear();
        Key(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(shownAfterFirstOk, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed, std::vector<std::string>{"Weight out of range"});
    EXPECT_EQ(dlg.oks, 2);
    // Every created page is checked each time; only the passed OK applies.
    EXPECT_EQ(dlg.a.validates, 2);
    EXPECT_EQ(dlg.b.validates, 2);
    EXPECT_EQ(dlg.c.validates, 0);
    EXPECT_EQ(dlg.a.applies, 1);
    EXPECT_EQ(dlg.b.applies, 1);
    EXPECT_EQ(dlg.c.applies, 0);
    EXPECT_TRUE(ui_.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
}

TEST_F(MultipageDlgTest, WithoutAnErrorsDialogTheFindingsShowInAnInfoBox)
{
    ASSERT_FALSE(HasErrorsDialogPresenter());
    CPagesDlg dlg;
    Open(dlg);
    dlg.a.finding = "Weight out of range";
    dlg.a.findingAction = "Enter 30 to 200 kg";
    dlg.b.finding = "Name missing";
    EXPECT_FALSE(dlg.ValidatePages());
    auto boxes = ui_.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text, "Weight out of range\nEnter 30 to 200 kg\n\nName missing");
    EXPECT_FALSE(boxes[0].modified);
    // Emptied as the errors dialog leaves it, so a corrected page passes.
    EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());

    dlg.a.finding.clear();
    dlg.b.finding.clear();
    // What the pages answer does not count, only the list.
    dlg.a.validAnswer = FALSE;
    EXPECT_TRUE(dlg.ValidatePages());
    EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
    EXPECT_EQ(dlg.a.validates, 2);
    EXPECT_EQ(dlg.c.validates, 0);
}

TEST_F(MultipageDlgTest, CancelReachesEveryCreatedPageOnce)
{
    const struct {
        const char* name;
        bool onPage;     // focus on page A, else on the owner's edit
        bool byButton;   // the Cancel button's command, else Esc
    } cases[] = {
        {"Esc on a page control", true, false},
        {"Esc on the owner's edit", false, false},
        {"Cancel button", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPagesDlg dlg;
        const INT_PTR result = RunModal(dlg, [&](CPagesDlg& d) {
            ::SetFocus(c.onPage ? Control(d.a, IDC_LAST) : Control(d, IDC_OWNER_EDIT));
            Pump();
            if (c.byButton) {
                ::SendMessage(Control(d, IDCANCEL), BM_CLICK, 0, 0);
                Pump();
            } else {
                Key(VK_ESCAPE);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.cancels, 1);
        EXPECT_EQ(dlg.a.cancels, 1);
        EXPECT_EQ(dlg.b.cancels, 1);
        EXPECT_EQ(dlg.c.cancels, 0);
        // The modal end took the records with the window.
        EXPECT_EQ(dlg.GetPageCount(), 0);
    }
}

TEST_F(MultipageDlgTest, PostsToTheCurrentPageOrToEveryCreatedPage)
{
    CPagesDlg dlg;
    Open(dlg);
    dlg.PostToPages(true, WM_PING, 0, 0);
    Pump();
    EXPECT_EQ(dlg.a.pings, 1);
    EXPECT_EQ(dlg.b.pings, 0);

    dlg.PostToPages(false, WM_PING, 0, 0);
    Pump();
    EXPECT_EQ(dlg.a.pings, 2);
    EXPECT_EQ(dlg.b.pings, 1);
    EXPECT_EQ(dlg.c.pings, 0);

    // The current page without a window takes nothing.
    dlg.ShowPage(PAGE_C);
    dlg.PostToPages(true, WM_PING, 0, 0);
    Pump();
    EXPECT_EQ(dlg.a.pings + dlg.b.pings, 3);
}

}  // namespace
}  // namespace pagestest
