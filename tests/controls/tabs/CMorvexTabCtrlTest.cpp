/*
 * Stores, replaces and reads back tab pointers on a real tab control, then empties it and uses it
 * again. The pointers are only compared for identity, so the local integers behind them serve as
 * distinct addresses.
 */
#include "controls/tabs/CMorvexTabCtrl.h"

#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

namespace {

using CMorvexTabCtrlTest = testsupport::RecordingParentTest;

TEST_F(CMorvexTabCtrlTest, KeepsOnePointerPerTabUntilAllItemsGo)
{
    CMorvexTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), CWnd::FromHandle(parent_->hwnd), 77));
    int a = 1;
    int b = 2;
    int c = 3;
    tabs.InsertItem(0, "a");
    tabs.InsertItem(1, "b");
    tabs.SetTabData(0, &a);
    // Past the end the array grows to take it.
    tabs.SetTabData(1, &b);
    EXPECT_EQ(tabs.GetTabData(0), &a);
    EXPECT_EQ(tabs.GetTabData(1), &b);
    tabs.SetTabData(0, &c);
    EXPECT_EQ(tabs.GetTabData(0), &c);
    EXPECT_EQ(tabs.GetTabData(1), &b);

    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    // Index 0 is taken again after the clearing, so a new pointer must be stored there as on a
    // fresh control.
    tabs.InsertItem(0, "again");
    tabs.SetTabData(0, &a);
    EXPECT_EQ(tabs.GetTabData(0), &a);
}

}  // namespace
