// The roll-up page base as the side panels' container uses it: made by
// runtime class, then created from its template inside the container.

#include "controls/dialogbase/CRollupCtrlDlg.h"

#include "tests/controls/dialogbase/PagesFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace pagestest {
namespace {

using RollupCtrlDlgTest = PagesTest;

TEST_F(RollupCtrlDlgTest, MadeByRuntimeClassItOpensInItsContainerWithTheFocusOnItsFirstControl)
{
    const HWND container = CreatePlainParent(RECT{100, 100, 600, 500});
    ::SetActiveWindow(container);
    Pump();
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CRollupCtrlDlg)->CreateObject());
    auto* page = dynamic_cast<CRollupCtrlDlg*>(object.get());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Create(IDD_PAGE_A, CWnd::FromHandle(container)));
    Pump();
    EXPECT_EQ(::GetParent(page->m_hWnd), container);
    EXPECT_EQ(::GetFocus(), Control(*page, IDC_FIRST));
    page->DestroyWindow();
}

}  // namespace
}  // namespace pagestest
