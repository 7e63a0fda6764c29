/*
 * Runs whole drag-and-drop gestures between two plain windows on the headless display. A test
 * stores a drag call in g_onPress, and Gesture queues press, moves and release; when the source
 * window receives the press it runs that call, whose loop takes the rest of the input from the
 * queue. A logging target and a recording drop source note what the drag asks of them, and the
 * tests compare those logs with the returned effect. Memory blocks pass to the data source when
 * cached, and the last tests cover their release and the target's registration.
 */
#include "platform/afx/COleDataObject.h"
#include "platform/afx/COleDataSource.h"
#include "platform/afx/COleDropSource.h"
#include "platform/afx/COleDropTarget.h"

#include "tests/support/HeadlessAfxTest.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Both values lie in 0xC000 to 0xFFFF, the range of registered clipboard formats, so they cannot
// clash with a predefined one.
const UINT kFormat = 0xC200;
const UINT kOtherFormat = 0xC201;

// Makes a movable block of exactly the string's bytes, with no terminator. The caller owns the
// handle until it hands it to CacheGlobalData.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Takes the length from GlobalSize because the blocks carry no terminator; a handle that cannot be
// locked reads as an empty string. The block is not freed here.
std::string Read(HGLOBAL h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string out = p != nullptr ? std::string(p, GlobalSize(h)) : std::string();
    GlobalUnlock(h);
    return out;
}

// The source window starts the drag from its button-down, as controls do,
// and notes the buttons it sees afterwards.
std::function<void()> g_onPress;
std::vector<UINT> g_sourceButtons;

LRESULT SourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the callback runs, because the drag happens inside that call; a button-up that
    // shows up in the log was therefore left to the window and not used up by the drag.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        g_sourceButtons.push_back(message);
    if (message == WM_LBUTTONDOWN && g_onPress)
        g_onPress();
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A target that logs and takes data of its format.
class LoggingTarget : public COleDropTarget {
public:
    std::vector<std::string> calls;
    std::string enteredData;
    CPoint dropPoint{-1, -1};
    DROPEFFECT droppedEffect = DROPEFFECT_NONE;
    ULONG_PTR keptId = 0;
    BOOL acceptDrop = TRUE;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        calls.push_back("enter");
        keptId = pData->GetDragId();
        // The target frees the handle it receives, while the source keeps its cached block for
        // later requests.
        if (HGLOBAL h = pData->GetGlobalData(kFormat)) {
            enteredData = Read(h);
            GlobalFree(h);
        }
        return Answer(pData);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        // Repeated moves collapse into one entry, so the expected logs do not depend on how many
        // moves arrive. Reading back() relies on OnDragEnter having logged first.
        if (calls.back() != "over")
            calls.push_back("over");
        return Answer(pData);
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    // Returning FALSE refuses the drop, and the drag then reports DROPEFFECT_NONE although the
    // target had offered a copy.
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back("drop");
        droppedEffect = effect;
        dropPoint = point;
        return acceptDrop;
    }

private:
    // Enter and over give the same answer: copy when the data has kFormat, otherwise nothing,
    // which turns a release over the target into a leave.
    static DROPEFFECT Answer(COleDataObject* pData)
    {
        return pData->IsDataAvailable(kFormat) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
};

// Notes what the drag loop asks of it; the default answers stand.
class RecordingDropSource : public COleDropSource {
public:
    std::vector<DROPEFFECT> feedback;
    int began = 0;

    SCODE GiveFeedback(DROPEFFECT effect) override
    {
        // Records changes of effect, not each call, so the list reads as the sequence of cursors
        // shown.
        if (feedback.empty() || feedback.back() != effect)
            feedback.push_back(effect);
        return COleDropSource::GiveFeedback(effect);
    }
    BOOL OnBeginDrag(CWnd* pWnd) override
    {
        ++began;
        return COleDropSource::OnBeginDrag(pWnd);
    }
};

class COleDragDropTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A window class can be registered once per process, so a static initialiser does it for
        // the first test and later ones reuse it.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &SourceProc;
            wc.lpszClassName = "COleDragDropTestSource";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        g_sourceButtons.clear();
        source = CreateWindowEx(0, "COleDragDropTestSource", "source", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
        // The target covers x from 200 to 299 and the source 0 to 99, which leaves a gap where the
        // pointer is over neither.
        target = CreatePlainParent(RECT{200, 0, 300, 100});
        ASSERT_TRUE(sink.Register(CWnd::FromHandle(target)));
        EXPECT_FALSE(sink.Register(CWnd::FromHandle(target))) << "registered already";
    }
    void TearDown() override
    {
        // The callback captures locals of the finished test by reference, so it is cleared before
        // the windows go and messages could still reach it.
        g_onPress = nullptr;
        HeadlessAfxTest::TearDown();
    }
    // Queues the whole gesture, then lets the source's button-down run it.
    static void Gesture(POINT from, const std::vector<POINT>& path, bool escape = false)
    {
        CHeadlessDisplay::PressAt(from);
        for (POINT pt : path)
            user::InjectMouseMove(pt);
        // Escape is queued ahead of the release, so the drag is cancelled before it can see the
        // button go up.
        if (escape)
            user::InjectKey(VK_ESCAPE, true);
        user::InjectMouseButton(VK_LBUTTON, false);
        Pump();
    }

    LoggingTarget sink;
    HWND source = nullptr;
    HWND target = nullptr;
};

TEST_F(COleDragDropTest, TheCachedBlockTravelsByIdAndIsGoneAfterTheDrag)
{
    COleDataSource data;
    data.CacheGlobalData(kOtherFormat, Block("other"));
    data.CacheGlobalData(kFormat, Block("first"));
    data.CacheGlobalData(kFormat, Block("lap 3"));   // replaces the first
    RecordingDropSource dropSource;
    // 0xFF is none of the results expected here, so a drag call that never ran would fail the
    // comparison.
    DROPEFFECT result = 0xFF;
    const CRect start(40, 40, 60, 60);
    g_onPress = [&] { result = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_LINK, &start, &dropSource); };

    // (55, 55) is still inside the start rectangle, (80, 50) leaves it and begins the drag over no
    // target, (230, 40) enters the target and (240, 45) moves over it. The release there gives
    // client point (240 - 200, 45) = (40, 45).
    Gesture({50, 50}, {{55, 55}, {80, 50}, {230, 40}, {240, 45}});
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(sink.enteredData, "lap 3");
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(sink.droppedEffect, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(sink.dropPoint, CPoint(40, 45)) << "client coordinates of the target";
    EXPECT_EQ(dropSource.feedback, (std::vector<DROPEFFECT>{DROPEFFECT_NONE, DROPEFFECT_COPY}));
    // The release went to the drag: the source saw only its press.
    EXPECT_EQ(g_sourceButtons, (std::vector<UINT>{WM_LBUTTONDOWN}));

    // The id the target kept names nothing once the drag is over.
    ASSERT_NE(sink.keptId, 0u);
    // Built from the id alone, as a target that kept it would do; the lookup must fail even though
    // the data source itself still exists.
    COleDataObject late(sink.keptId);
    EXPECT_FALSE(late.IsDataAvailable(kFormat));
    EXPECT_EQ(late.GetGlobalData(kFormat), nullptr);
    EXPECT_FALSE(COleDataObject().IsDataAvailable(kFormat));

    // The next drag has an id of its own.
    const ULONG_PTR firstId = sink.keptId;
    // The callback is still set and the source still holds its block, so the same call starts a
    // second drag.
    Gesture({50, 50}, {{240, 45}});
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_NE(sink.keptId, firstId);
}

TEST_F(COleDragDropTest, NoDragBeginsInsideTheStartRectangle)
{
    COleDataSource data;
    data.CacheGlobalData(kFormat, Block("x"));
    RecordingDropSource dropSource;
    DROPEFFECT result = 0xFF;
    const CRect start(30, 30, 70, 70);
    g_onPress = [&] { result = data.DoDragDrop(DROPEFFECT_COPY, &start, &dropSource); };

    // Moves inside, released inside: no drag, and the window gets its
    // release as after a click.
    Gesture({50, 50}, {{60, 60}, {35, 65}});
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_NONE));
    // OnBeginDrag is asked even when the pointer never leaves the rectangle; empty feedback shows
    // that the drag loop proper was not entered.
    EXPECT_EQ(dropSource.began, 1);
    EXPECT_TRUE(dropSource.feedback.empty());
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(g_sourceButtons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture taken meanwhile is given back";

    // ESC before leaving the rectangle ends it too.
    result = 0xFF;
    Gesture({50, 50}, {{55, 55}}, true);
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_TRUE(dropSource.feedback.empty());
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(COleDragDropTest, RefusalsEndWithNoEffect)
{
    struct Case {
        const char* what;
        UINT format;         // of the cached block; 0 caches nothing
        bool escape;
        BOOL acceptDrop;
        std::vector<std::string> calls;
    };
    // The gesture makes one move onto the target. Over is logged when a release follows, whereas
    // escape leads from enter straight to leave. With nothing cached the target is not called at
    // all.
    const Case cases[] = {
        {"another format", kOtherFormat, false, TRUE, {"enter", "over", "leave"}},
        {"escape over the target", kFormat, true, TRUE, {"enter", "leave"}},
        {"the target refuses the drop", kFormat, false, FALSE, {"enter", "over", "drop"}},
        {"nothing cached", 0, false, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.calls.clear();
        sink.acceptDrop = c.acceptDrop;
        COleDataSource data;
        if (c.format != 0)
            data.CacheGlobalData(c.format, Block("data"));
        DROPEFFECT result = 0xFF;
        // A null start rectangle is passed and no drop source, so these cases also run the
        // defaults.
        g_onPress = [&] { result = data.DoDragDrop(DROPEFFECT_COPY, nullptr); };
        Gesture({50, 50}, {{240, 40}}, c.escape);
        EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_NONE));
        EXPECT_EQ(sink.calls, c.calls);
    }
}

TEST_F(COleDragDropTest, TheSourceFreesItsBlocks)
{
    // The raw handles are kept to ask for their size later: a freed block reports 0, a live one
    // its byte count, 6 for "second".
    HGLOBAL first = Block("first");
    HGLOBAL second = Block("second");
    HGLOBAL third = Block("third");
    {
        COleDataSource data;
        data.CacheGlobalData(kFormat, first);
        data.CacheGlobalData(kFormat, second);
        EXPECT_EQ(GlobalSize(first), 0u) << "replaced, freed";
        EXPECT_EQ(GlobalSize(second), 6u);
        // Empty frees what is cached but leaves the source usable, as the next block shows; that
        // one is freed by the destructor.
        data.Empty();
        EXPECT_EQ(GlobalSize(second), 0u);
        data.CacheGlobalData(kOtherFormat, third);
    }
    EXPECT_EQ(GlobalSize(third), 0u) << "freed with the source";
}

TEST_F(COleDragDropTest, ARevokedOrDestroyedTargetHearsNothing)
{
    COleDataSource data;
    data.CacheGlobalData(kFormat, Block("x"));
    DROPEFFECT result = 0xFF;
    g_onPress = [&] { result = data.DoDragDrop(DROPEFFECT_COPY); };

    sink.Revoke();
    Gesture({50, 50}, {{240, 40}});
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_TRUE(sink.calls.empty());

    // A window that went takes its registration along; a new target on a
    // new window is not revoked by the old object.
    ASSERT_TRUE(sink.Register(CWnd::FromHandle(target)));
    // The window goes while sink is still registered on it, so the later Revoke acts on a
    // registration that no longer has a window.
    DestroyWindow(target);
    HWND again = CreatePlainParent(RECT{200, 0, 300, 100});
    LoggingTarget other;
    ASSERT_TRUE(other.Register(CWnd::FromHandle(again)));
    sink.Revoke();
    Gesture({50, 50}, {{240, 40}});
    // The new window stands where the old one stood, so the same gesture must now reach the other
    // target and leave sink silent.
    EXPECT_EQ(result, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(other.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
