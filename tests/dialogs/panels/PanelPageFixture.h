/*
 * Hosts one page at a time for a test: Open creates it on the parent window made in SetUp, and
 * Close destroys it. Opening again replaces the page, so a reference from an earlier Open is then
 * dangling.
 */
#pragma once
// A side-panel page on a plain parent of the headless display, given its
// context (a settings record or null) and no view.

#include "platform/afx/CWnd.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <memory>

template <class Page>
class PanelPageTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        parent_ = CreatePlainParent(RECT{50, 50, 350, 500});
    }
    void TearDown() override
    {
        Close();
        ::DestroyWindow(parent_);
        HeadlessAfxTest::TearDown();
    }
    Page& Open(CObject* pContext)
    {
        Close();
        page_ = std::make_unique<Page>();
        // The context goes in before Create, so the page already has it while its window is being
        // set up.
        page_->SetContext(pContext, nullptr);
        EXPECT_TRUE(page_->Create(Page::IDD, CWnd::FromHandle(parent_)));
        page_->ShowWindow(SW_SHOW);
        Pump();
        return *page_;
    }
    void Close()
    {
        // The window is destroyed while its C++ object still exists.
        if (page_ && page_->GetSafeHwnd() != nullptr)
            page_->DestroyWindow();
        page_.reset();
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(page_->m_hWnd, id)) != FALSE; }
    bool Checked(int id) const { return page_->IsDlgButtonChecked(id) == BST_CHECKED; }

    HWND parent_ = nullptr;
    std::unique_ptr<Page> page_;
};
