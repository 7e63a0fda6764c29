// The side panels' roll-up container: pages made by runtime class and
// given their two arguments, in order or at an index, found by caption in
// any case, expanded and collapsed from their caption buttons with the
// pages below moving, scrolled when the column does not fit, refreshed
// together and owned by the container.

#include "controls/dialogbase/CRollupCtrl.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/controls/dialogbase/PagesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagestest {

// A page that records what the container asks of it.
class CRecordingRollupPage : public CRollupCtrlDlg {
    DECLARE_DYNCREATE(CRecordingRollupPage)
public:
    void SetContext(CObject* pContext, CObject* pView) override
    {
        context = pContext;
        view = pView;
        createdBeforeBinding = GetSafeHwnd() != nullptr;
    }
    void RefreshPage() override
    {
        ++refreshes;
        s_order.push_back(this);
    }
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override { lastLayout = {nLeft, nTop, nRight, nBottom}; }
    ~CRecordingRollupPage() override { ++s_deleted; }

    CObject* context = nullptr;
    CObject* view = nullptr;
    bool createdBeforeBinding = false;
    int refreshes = 0;
    RECT lastLayout{};
    static inline std::vector<CRecordingRollupPage*> s_order;
    static inline int s_deleted = 0;
};
IMPLEMENT_DYNCREATE(CRecordingRollupPage, CRollupCtrlDlg)

// Not a roll-up page.
class CNotAPage : public CObject {
    DECLARE_DYNCREATE(CNotAPage)
public:
    CNotAPage() = default;
};
IMPLEMENT_DYNCREATE(CNotAPage, CObject)

namespace {

class RollupCtrlTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        CRecordingRollupPage::s_order.clear();
        CRecordingRollupPage::s_deleted = 0;
        parent_ = CreatePlainParent(RECT{100, 100, 400, 700});
        ASSERT_TRUE(rollup_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 450), CWnd::FromHandle(parent_),
                                   static_cast<UINT>(-1)));
    }
    void TearDown() override
    {
        if (rollup_.GetSafeHwnd() != nullptr)
            rollup_.DestroyWindow();
        ::DestroyWindow(parent_);
        PagesTest::TearDown();
    }
    int Insert(const char* caption, int index = -1, UINT nTemplate = IDD_PAGE_A)
    {
        return rollup_.InsertPage(caption, nTemplate, RUNTIME_CLASS(CRecordingRollupPage), &argA_, &argB_, index);
    }
    CRecordingRollupPage* Page(int index) { return dynamic_cast<CRecordingRollupPage*>(rollup_.GetPageDlg(index)); }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < rollup_.GetPagesCount(); ++i)
            captions.push_back(rollup_.GetPageCaption(i).GetString());
        return captions;
    }
    RECT CaptionRect(int index) { return RectIn(*rollup_.GetCaptionButton(index), rollup_); }
    void ClickCaption(int index)
    {
        RECT r{};
        rollup_.GetCaptionButton(index)->GetWindowRect(&r);
        CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Pump();
    }

    HWND parent_ = nullptr;
    CRollupCtrl rollup_;
    CNotAPage argA_;
    CNotAPage argB_;
};

TEST_F(RollupCtrlTest, PagesGoInInOrderOrAtTheirIndexAndAreFoundByCaptionInAnyCase)
{
    EXPECT_EQ(Insert("Signals"), 0);
    EXPECT_EQ(Insert("Colors"), 1);
    EXPECT_EQ(Insert("Properties", 1), 1);
    EXPECT_EQ(Insert("Last", 99), 3);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Signals", "Properties", "Colors", "Last"}));

    EXPECT_EQ(rollup_.FindPage("PROPERTIES"), 1);
    EXPECT_EQ(rollup_.FindPageDlg("colors"), rollup_.GetPageDlg(2));
    EXPECT_EQ(rollup_.FindPage("Missing"), -1);
    EXPECT_EQ(rollup_.FindPageDlg("Missing"), nullptr);

    // Made by runtime class from the template, as a child of the
    // container, bound to the two arguments before it was created.
    CRecordingRollupPage* page = Page(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nTemplateId, static_cast<UINT>(IDD_PAGE_A));
    EXPECT_EQ(::GetParent(page->m_hWnd), rollup_.m_hWnd);
    EXPECT_EQ(page->context, &argA_);
    EXPECT_EQ(page->view, &argB_);
    EXPECT_FALSE(page->createdBeforeBinding);

    // A class that is no roll-up page makes no page.
    EXPECT_EQ(rollup_.InsertPage("Other", IDD_PAGE_A, RUNTIME_CLASS(CNotAPage), nullptr, nullptr, -1), -1);
    EXPECT_EQ(rollup_.InsertPage("None", IDD_PAGE_A, nullptr, nullptr, nullptr, -1), -1);
    EXPECT_EQ(rollup_.GetPagesCount(), 4);

    // Refreshed together, top to bottom; owned, and deleted, by the container.
    rollup_.RefreshAllPages();
    std::vector<CRecordingRollupPage*> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(Page(i));
    EXPECT_EQ(CRecordingRollupPage::s_order, expected);
    rollup_.DestroyWindow();
    EXPECT_EQ(CRecordingRollupPage::s_deleted, 4);
}

TEST_F(RollupCtrlTest, ACaptionExpandsAndCollapsesItsPageAndThePagesBelowMove)
{
    Insert("First");
    Insert("Second", -1, IDD_PAGE_B);
    Insert("Third");
    const LONG pageHeight = RectIn(*Page(0), *Page(0)).bottom - RectIn(*Page(0), *Page(0)).top;
    ASSERT_GT(pageHeight, 0);

    // Collapsed: the captions stand one under the other.
    EXPECT_FALSE(rollup_.IsPageExpanded(0));
    EXPECT_FALSE(::IsWindowVisible(Page(0)->m_hWnd));
    EXPECT_EQ(CaptionRect(1).top, CRollupCtrl::CaptionHeight + CRollupCtrl::PageGap);

    ClickCaption(0);
    EXPECT_TRUE(rollup_.IsPageExpanded(0));
    EXPECT_TRUE(::IsWindowVisible(Page(0)->m_hWnd));
    EXPECT_EQ(RectIn(*Page(0), rollup_).top, CRollupCtrl::CaptionHeight);
    EXPECT_EQ(CaptionRect(1).top, CRollupCtrl::CaptionHeight + pageHeight + CRollupCtrl::PageGap);
    // The page is laid out over its whole width, less no scroll bar.
    EXPECT_EQ(Page(0)->lastLayout.right, 300);

    ClickCaption(0);
    EXPECT_FALSE(rollup_.IsPageExpanded(0));
    EXPECT_EQ(CaptionRect(1).top, CRollupCtrl::CaptionHeight + CRollupCtrl::PageGap);

    // A disabled page takes no clicks on its caption.
    rollup_.EnablePage(2, FALSE);
    EXPECT_FALSE(rollup_.IsPageEnabled(2));
    ClickCaption(2);
    EXPECT_FALSE(rollup_.IsPageExpanded(2));
    rollup_.EnablePage(2, TRUE);
    ClickCaption(2);
    EXPECT_TRUE(rollup_.IsPageExpanded(2));
}

TEST_F(RollupCtrlTest, AColumnTallerThanTheContainerScrollsAndAnExpandedPageIsScrolledIntoView)
{
    for (const char* caption : {"A", "B", "C", "D"})
        Insert(caption);
    for (int i = 0; i < 3; ++i)
        rollup_.ExpandPage(i, TRUE, FALSE);
    EXPECT_EQ(rollup_.GetScrollOffset(), 0);
    ASSERT_GT(rollup_.GetColumnHeight(), 450);

    // Expanding the last page scrolls as far as the column goes.
    rollup_.ExpandPage(3, TRUE, TRUE);
    const int limit = rollup_.GetColumnHeight() - 450;
    EXPECT_EQ(rollup_.GetScrollOffset(), limit);
    EXPECT_EQ(CaptionRect(0).top, -limit);
    // The pages leave room for the scroll bar.
    EXPECT_LT(Page(0)->lastLayout.right, 300);

    // Collapsed again, the column fits and stands at the top.
    for (int i = 0; i < 4; ++i)
        rollup_.ExpandPage(i, FALSE, FALSE);
    EXPECT_EQ(rollup_.GetScrollOffset(), 0);
    EXPECT_EQ(CaptionRect(0).top, 0);
}

}  // namespace
}  // namespace pagestest
