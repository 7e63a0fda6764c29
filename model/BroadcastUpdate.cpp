/*
 * Delivers one update code with five values, synchronously, to the receivers registered in a
 * single static table. BroadcastUpdate starts with the object tree and then calls the three
 * partial broadcasts, which can also be called alone. Frames and dialogs are walked over copies of
 * their lists and looked up again in the live lists before each call, so handlers may register and
 * unregister freely during a walk. The table holds plain pointers and owns none of them, so a
 * receiver must be removed or cleared before it is destroyed. The remaining functions forward a
 * state to the main frame and map the working mode to resource ids.
 */
#include "model/BroadcastUpdate.h"

#include "model/CMainFrameAccess.h"
#include "model/CMorvexObj.h"
#include "model/MorvexGlobals.h"

#include <algorithm>
#include <array>

namespace {

// Null means an empty slot for the single pointers, while the two lists never hold null or
// duplicates because the Add functions refuse both. pActiveFrame is null or a member of frames.
struct Receivers {
    std::array<CBroadcastReceiver*, static_cast<std::size_t>(BroadcastTree::Count)> trees{};
    CBroadcastReceiver* pPropertiesBarView = nullptr;
    CBroadcastReceiver* pAnalysesBarView = nullptr;
    CBroadcastReceiver* pMainFrame = nullptr;
    std::vector<CBroadcastFrame*> frames;
    CBroadcastFrame* pActiveFrame = nullptr;
    std::vector<CBroadcastReceiver*> dialogs;
};

// Built on first use, so a window can register whatever the order in which other globals are
// initialised.
Receivers& TheReceivers()
{
    static Receivers receivers;
    return receivers;
}

// Compares addresses without dereferencing them, so it can be asked about an object that is
// already gone.
template <class T>
bool Contains(const std::vector<T*>& list, const T* pItem)
{
    return std::find(list.begin(), list.end(), pItem) != list.end();
}

// The frames a broadcast reaches. A snapshot, so a frame that closes
// inside a handler changes nothing of the walk but its own call.
std::vector<CBroadcastFrame*> FramesFor(BOOL bAllFrames)
{
    const Receivers& r = TheReceivers();
    if (bAllFrames)
        return r.frames;
    // With no active frame the list is empty, and a broadcast to the active frame alone then
    // reaches no page view and no bar.
    if (r.pActiveFrame != nullptr)
        return {r.pActiveFrame};
    return {};
}

bool StillOpen(const CBroadcastFrame* pFrame) { return Contains(TheReceivers().frames, pFrame); }

bool BarIsReached(const CBroadcastFrame::Bar& bar, int nBarMaskA, int nBarMaskB)
{
    if (nBarMaskA == -1 && nBarMaskB == -1)
        return true;
    // One shared bit in either pair is enough. A bar with nMaskA 4 is reached by nBarMaskA 6 (4 &
    // 6 = 4) but not by 2. A bar with both masks 0 is reached only by the -1, -1 call above.
    return (bar.nMaskA & nBarMaskA) != 0 || (bar.nMaskB & nBarMaskB) != 0;
}

} // namespace

void BroadcastUpdate(BOOL bAllFrames, int nBarMaskA, int nBarMaskB, int nCode, INT_PTR nValue1, INT_PTR nValue2,
                     INT_PTR nValue3, INT_PTR nValue4, INT_PTR nValue5)
{
    if (CMorvexObj* pRoot = CMorvexObj::GetTreeRoot())
        pRoot->Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The bar masks are not passed on here: they narrow the frames' bars and nothing else.
    BroadcastToFrames(bAllFrames, nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    BroadcastToFrameBars(bAllFrames, nBarMaskA, nBarMaskB, nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    BroadcastToDialogs(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void BroadcastToFrames(BOOL bAllFrames, int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                       INT_PTR nValue4, INT_PTR nValue5)
{
    Receivers& r = TheReceivers();
    // Read each slot when its turn comes: an earlier receiver may clear it.
    for (std::size_t i = 0; i < r.trees.size(); ++i) {
        if (CBroadcastReceiver* pTree = r.trees[i])
            pTree->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    }
    if (CBroadcastReceiver* pView = r.pPropertiesBarView)
        pView->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (CBroadcastReceiver* pView = r.pAnalysesBarView)
        pView->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);

    for (CBroadcastFrame* pFrame : FramesFor(bAllFrames)) {
        // The open check must come first, since HasPageViews would otherwise be called on a frame
        // that an earlier handler closed.
        if (!StillOpen(pFrame) || !pFrame->HasPageViews())
            continue;
        std::vector<CBroadcastReceiver*> views;
        pFrame->CollectPageViews(views);
        // Walks backwards: views collected as A, B, C are called C, B, A.
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (*it != nullptr)
                (*it)->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        }
    }

    // Read only now, after the page views, so a main frame cleared by one of their handlers is not
    // called.
    if (CBroadcastReceiver* pFrame = r.pMainFrame)
        pFrame->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void BroadcastToFrameBars(BOOL bAllFrames, int nBarMaskA, int nBarMaskB, int nCode, INT_PTR nValue1,
                          INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4, INT_PTR nValue5)
{
    // Leaves before any frame is touched, so a call with both masks 0 does not recalculate a
    // layout either.
    if (nBarMaskA == 0 && nBarMaskB == 0)
        return;
    for (CBroadcastFrame* pFrame : FramesFor(bAllFrames)) {
        if (!StillOpen(pFrame))
            continue;
        std::vector<CBroadcastFrame::Bar> bars;
        pFrame->CollectBars(bars);
        // The layout is recalculated once after this loop, even when no bar matched the masks.
        for (const CBroadcastFrame::Bar& bar : bars) {
            if (bar.pReceiver != nullptr && BarIsReached(bar, nBarMaskA, nBarMaskB))
                bar.pReceiver->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        }
        // A bar may have shown or hidden itself.
        if (StillOpen(pFrame))
            pFrame->RecalcLayout(TRUE);
    }
}

// Takes neither a frame choice nor masks, so each open dialog is called. A dialog opened by a
// handler is not in the snapshot and first hears the next broadcast.
void BroadcastToDialogs(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                        INT_PTR nValue5)
{
    // Newest first, from a snapshot: a dialog that closes (itself or
    // another) inside its handler neither skips nor repeats anyone, and one
    // that has closed is not called.
    const std::vector<CBroadcastReceiver*> dialogs = TheReceivers().dialogs;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (Contains(TheReceivers().dialogs, *it))
            (*it)->OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    }
}

void ShowMainFrameBarsForState(int nDocumentKind, int nReserved1, int nViewType, int nReserved2)
{
    // Without a main frame the request is dropped, not kept for later.
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->ShowControlBarsForState(nDocumentKind, nReserved1, nViewType, nReserved2);
}

UINT GetWorkingModeResourceId()
{
    switch (CurrentWorkingMode) {
    case 1:
        return 3906;
    case 2:
        return 3907;
    case 4:
        return 3908;
    default:
        // The look-up writes the global mode. Modes 8 to 64, which have a toolbar below, also land
        // here, so the order of the two look-ups matters: in mode 8 the toolbar id is 3919 before
        // this call and 3903 after it.
        CurrentWorkingMode = 2;
        return 3907;
    }
}

UINT GetWorkingModeToolbarId()
{
    switch (CurrentWorkingMode) {
    case 1:
        return 3902;
    case 2:
        return 3903;
    case 4:
        return 3904;
    case 8:
    case 16:
    case 32:
    case 64:
        return 3919;
    // 0 stands for no toolbar, and the mode stays as it is.
    default:
        return 0;
    }
}

void SetBroadcastTree(BroadcastTree tree, CBroadcastReceiver* pReceiver)
{
    // Count is 5, the size of the array, so passing Count itself fails the range check and changes
    // nothing.
    const auto index = static_cast<std::size_t>(tree);
    if (index < TheReceivers().trees.size())
        TheReceivers().trees[index] = pReceiver;
}

void SetBroadcastPropertiesBarView(CBroadcastReceiver* pReceiver) { TheReceivers().pPropertiesBarView = pReceiver; }
void SetBroadcastAnalysesBarView(CBroadcastReceiver* pReceiver) { TheReceivers().pAnalysesBarView = pReceiver; }
void SetBroadcastMainFrame(CBroadcastReceiver* pReceiver) { TheReceivers().pMainFrame = pReceiver; }

void AddBroadcastFrame(CBroadcastFrame* pFrame)
{
    // A second entry would make the frame receive each broadcast twice. Adding a frame again keeps
    // its first place in the order.
    if (pFrame != nullptr && !Contains(TheReceivers().frames, pFrame))
        TheReceivers().frames.push_back(pFrame);
}

void RemoveBroadcastFrame(CBroadcastFrame* pFrame)
{
    Receivers& r = TheReceivers();
    r.frames.erase(std::remove(r.frames.begin(), r.frames.end(), pFrame), r.frames.end());
    // The active pointer is used without a look-up in FramesFor, so it must not outlive the
    // frame's entry in the list.
    if (r.pActiveFrame == pFrame)
        r.pActiveFrame = nullptr;
}

void SetActiveBroadcastFrame(CBroadcastFrame* pFrame)
{
    Receivers& r = TheReceivers();
    // A frame has to be added before it can become active; an unknown frame or null clears the
    // active one.
    r.pActiveFrame = Contains(r.frames, pFrame) ? pFrame : nullptr;
}

void AddBroadcastDialog(CBroadcastReceiver* pDialog)
{
    // The position in the list is the opening order that BroadcastToDialogs reads from the back.
    if (pDialog != nullptr && !Contains(TheReceivers().dialogs, pDialog))
        TheReceivers().dialogs.push_back(pDialog);
}

void RemoveBroadcastDialog(CBroadcastReceiver* pDialog)
{
    // Removing a dialog that was never added leaves the list unchanged.
    Receivers& r = TheReceivers();
    r.dialogs.erase(std::remove(r.dialogs.begin(), r.dialogs.end(), pDialog), r.dialogs.end());
}
