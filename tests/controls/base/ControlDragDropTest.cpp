// Drags between controls on the headless display: the record of a drag
// names its source control by handle, and a drop target takes it only
// while that control lives and the record is whole.

#include "controls/base/CMorvexControl.h"
#include "controls/base/CMorvexDropSource.h"
#include "platform/afx/COleDataObject.h"
#include "platform/afx/COleDataSource.h"
#include "platform/afx/COleDropTarget.h"

#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PressHookControl.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A control that only hands its button-down to the test.
using DragTestControl = testsupport::PressHookControl;
using testsupport::GlobalBlock;

// Takes a link from a live control and notes what it read.
class RecordTarget : public COleDropTarget {
public:
    std::function<void()> onEnter;
    CMorvexControl* overSource = nullptr;
    CMorvexControl* droppedSource = nullptr;
    POINT droppedPoint{-1, -1};
    int drops = 0;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD keys, CPoint point) override
    {
        if (onEnter)
            onEnter();
        return OnDragOver(pWnd, pData, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        overSource = CMorvexControl::ReadDragRecord(pData);
        return overSource != nullptr ? DROPEFFECT_LINK : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint) override
    {
        ++drops;
        droppedSource = CMorvexControl::ReadDragRecord(pData, &droppedPoint);
        return droppedSource != nullptr;
    }
};

class ControlDragDropTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        CWnd* parent = CWnd::FromHandle(parent_->hwnd);
        const RECT ra{20, 20, 120, 80};
        const RECT rb{200, 20, 300, 80};
        ASSERT_TRUE(a.CreateControlWindow(parent, &ra));
        ASSERT_TRUE(b.CreateControlWindow(parent, &rb));
        a.MoveToRect(&ra, FALSE);
        b.MoveToRect(&rb, FALSE);
        ASSERT_TRUE(target.Register(&b));
    }
    void TearDown() override
    {
        target.Revoke();
        a.onPress = nullptr;
        if (a.GetSafeHwnd() != nullptr)
            a.DestroyWindow();
        if (b.GetSafeHwnd() != nullptr)
            b.DestroyWindow();
        RecordingParentTest::TearDown();
        AfxDeleteTempMaps();
    }

    POINT InA(POINT client) const { return Screen(a.GetSafeHwnd(), client); }
    POINT InB(POINT client) const { return Screen(b.GetSafeHwnd(), client); }

    // Press in A, leave the start rectangle, release over B.
    void DragAToB(POINT from = {10, 12})
    {
        // Far apart in time from the gesture before: not a double click.
        Advance(GetDoubleClickTime() + 1);
        CHeadlessDisplay::DragFromTo(InA(from), InB({50, 30}), 6);
        Pump();
    }

    DragTestControl a;
    DragTestControl b;
    RecordTarget target;
};

TEST_F(ControlDragDropTest, ADragFromAControlLinksAndTheTargetReadsTheSourceAndPoint)
{
    BOOL linked = -1;
    BOOL started = FALSE;
    a.onPress = [&](CPoint p) {
        COleDataSource data;
        CMorvexDropSource drop;
        linked = a.StartDrag(p.x, p.y, &data, &drop, RECT{p.x - 4, p.y - 4, p.x + 4, p.y + 4});
        started = drop.IsDragStarted();
    };
    DragAToB({10, 12});
    EXPECT_EQ(linked, TRUE);
    EXPECT_TRUE(started);
    EXPECT_EQ(target.overSource, &a);
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.droppedSource, &a);
    EXPECT_EQ(target.droppedPoint.x, 10);
    EXPECT_EQ(target.droppedPoint.y, 12);

    // A release inside the start rectangle is a click: no drag.
    linked = -1;
    target.drops = 0;
    CHeadlessDisplay::DragFromTo(InA({30, 30}), InA({32, 31}), 2);
    Pump();
    EXPECT_EQ(linked, FALSE);
    EXPECT_FALSE(started);
    EXPECT_EQ(target.drops, 0);
}

TEST_F(ControlDragDropTest, ARecordOfAGoneControlAnotherFormatOrShortIsRefused)
{
    // A control that lived once: its handle now names nothing.
    DWORD goneHandle = 0;
    {
        DragTestControl gone;
        goneHandle = gone.GetDragHandle();
        ASSERT_EQ(CMorvexControl::FromDragHandle(goneHandle), &gone);
    }
    ASSERT_EQ(CMorvexControl::FromDragHandle(goneHandle), nullptr);

    struct Case {
        const char* what;
        UINT format;
        std::vector<DWORD> record;
        bool taken;
    };
    const Case cases[] = {
        {"a whole record of a live control", CMorvexControl::kDragFormat, {a.GetDragHandle(), 7, 9}, true},
        {"the source is gone", CMorvexControl::kDragFormat, {goneHandle, 7, 9}, false},
        {"another format", CMorvexControl::kDragFormat + 1, {a.GetDragHandle(), 7, 9}, false},
        {"a short block", CMorvexControl::kDragFormat, {a.GetDragHandle(), 7}, false},
        {"no handle", CMorvexControl::kDragFormat, {0, 7, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.overSource = nullptr;
        target.droppedSource = nullptr;
        target.drops = 0;
        DROPEFFECT effect = 0xFF;
        a.onPress = [&](CPoint) {
            COleDataSource data;
            data.CacheGlobalData(c.format, GlobalBlock(c.record.data(), c.record.size() * sizeof(DWORD)));
            effect = data.DoDragDrop(DROPEFFECT_LINK);
        };
        DragAToB();
        EXPECT_EQ(effect, c.taken ? DROPEFFECT(DROPEFFECT_LINK) : DROPEFFECT(DROPEFFECT_NONE));
        EXPECT_EQ(target.drops, c.taken ? 1 : 0);
        EXPECT_EQ(target.droppedSource, c.taken ? &a : nullptr);
        if (c.taken) {
            EXPECT_EQ(target.droppedPoint.x, 7);
            EXPECT_EQ(target.droppedPoint.y, 9);
        }
    }
}

TEST_F(ControlDragDropTest, ASourceDestroyedDuringTheDragIsNotDropped)
{
    // A second source control that goes while the pointer is over B.
    auto c = std::make_unique<DragTestControl>();
    const RECT rc{20, 100, 120, 160};
    ASSERT_TRUE(c->CreateControlWindow(CWnd::FromHandle(parent_->hwnd), &rc));
    const DWORD handle = c->GetDragHandle();
    target.onEnter = [&] { c.reset(); };
    DROPEFFECT effect = 0xFF;
    // The drag runs from a plain source so that nothing of the gone control
    // is on the stack when it goes.
    a.onPress = [&](CPoint) {
        const DWORD record[3] = {handle, 3, 4};
        COleDataSource data;
        data.CacheGlobalData(CMorvexControl::kDragFormat, GlobalBlock(record, sizeof record));
        effect = data.DoDragDrop(DROPEFFECT_LINK);
    };
    DragAToB();
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(effect, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(target.overSource, nullptr);
    EXPECT_EQ(target.drops, 0);
}

}  // namespace
