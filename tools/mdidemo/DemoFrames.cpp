/*
 * Runs the demo's main window and its document windows. The main frame creates the bars, restores
 * their layout in OnCreate and stores it in OnClose, drives a timed count and paints the colour
 * items in menus. Those items carry a tagged colour index, set by DemoMakeSwatchesOwnerDrawn and
 * read back by the measure and draw handlers through DemoSwatchIndex. The count's state is
 * m_nCountStep, where a negative value means idle. The document frame splits its client between
 * two views, and both frames record the commands and messages they see in DemoTrace.
 */
#include "tools/mdidemo/DemoFrames.h"

#include "tools/mdidemo/DemoDoc.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"
#include "tools/mdidemo/DemoViews.h"

#include "platform/afx/CDocument.h"
#include "platform/afx/CMenu.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Timers.h"

#include <cctype>
#include <cstring>

namespace {

std::string FrameName(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return "none";
    CDocument* pDoc = pFrame->GetActiveDocument();
    return pDoc != nullptr ? std::string(pDoc->GetTitle()) : std::string("-");
}

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The names the swatches draw (the owner-drawn items have no text).
const char* const kSwatchNames[] = {"&Blue", "&Red", "&Green", "&Orange", "&Purple", "Bro&wn"};
// OnDrawItem indexes this table with whatever index DemoSwatchIndex accepts, so a colour added
// without a name has to stop the build.
static_assert(std::size(kSwatchNames) == kDemoColourCount);

// Swatch item data: a tag in the high bits so other owner-drawn items are
// left to their owners.
constexpr ULONG_PTR kSwatchTag = 0x53570000;

char Mnemonic(const char* name)
{
    const char* amp = std::strchr(name, '&');
    return amp != nullptr && amp[1] != '\0'
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])))
               : '\0';
}

} // namespace

// Everything above the low 16 bits must equal the tag before the index is looked at. With six
// colours, 0x53570002 gives 2, while 0x53570006 has the tag but no colour and gives -1, as does
// zero.
int DemoSwatchIndex(ULONG_PTR itemData)
{
    if ((itemData & ~ULONG_PTR{0xFFFF}) != kSwatchTag)
        return -1;
    const ULONG_PTR index = itemData & 0xFFFF;
    return index < kDemoColourCount ? static_cast<int>(index) : -1;
}

void DemoMakeSwatchesOwnerDrawn(HMENU hMenu)
{
    const int count = ::GetMenuItemCount(hMenu);
    for (int pos = 0; pos < count; ++pos) {
        // A pop-up has no command id of its own, so its items are reached by recursion, at
        // whatever depth the colour menu hangs.
        if (HMENU sub = ::GetSubMenu(hMenu, pos)) {
            DemoMakeSwatchesOwnerDrawn(sub);
            continue;
        }
        const UINT id = ::GetMenuItemID(hMenu, pos);
        if (id < ID_DEMO_COLOUR_FIRST || id > ID_DEMO_COLOUR_LAST)
            continue;
        // The third colour, for example, gets 0x53570002. With MF_OWNERDRAW the last argument is
        // stored as item data instead of text, and passing the same id keeps the item's command
        // working.
        const ULONG_PTR data = kSwatchTag | (id - ID_DEMO_COLOUR_FIRST);
        ::ModifyMenu(hMenu, static_cast<UINT>(pos), MF_BYPOSITION | MF_OWNERDRAW, id,
                     reinterpret_cast<LPCSTR>(data));
    }
}

// ---- CDemoMainFrame ----

IMPLEMENT_DYNAMIC(CDemoMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CDemoMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_MENUCHAR, &CDemoMainFrame::OnMenuCharMessage)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoMainFrame::OnTrace)
    ON_COMMAND(ID_DEMO_COUNT, &CDemoMainFrame::OnCount)
    ON_UPDATE_COMMAND_UI(ID_DEMO_COUNT, &CDemoMainFrame::OnUpdateCount)
    ON_COMMAND_EX_RANGE(IDW_SHAPES_BAR, IDW_INPUT_BAR, &CDemoMainFrame::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(IDW_SHAPES_BAR, IDW_INPUT_BAR, &CDemoMainFrame::OnUpdateBarMenu)
    ON_COMMAND(ID_DEMO_ADD_NAMED, &CDemoMainFrame::OnAddNamed)
    ON_UPDATE_COMMAND_UI(ID_DEMO_ADD_NAMED, &CDemoMainFrame::OnUpdateAddNamed)
END_MESSAGE_MAP()

int CDemoMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;

    // The toolbar and the status bar come before the dock bars, so the
    // status bar keeps the frame's bottom edge below the docked bars.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // The index can be looked up only after LoadToolBar has made the buttons. The checkbox style
    // lets this one show a checked state.
    const int ruler = m_wndToolBar.CommandToIndex(ID_DEMO_RULER);
    m_wndToolBar.SetButtonStyle(ruler, TBBS_CHECKBOX);
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    if (!m_wndInputBar.Create(this, IDD_INPUT_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY,
                              IDW_INPUT_BAR))
        return -1;
    const DWORD sideStyle = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndShapesBar.Create("Shapes", this, CSize(kSideBarWidth, kSideBarWidth), TRUE, IDW_SHAPES_BAR,
                               sideStyle | CBRS_LEFT) ||
        !m_wndLogBar.Create("Log", this, CSize(kSideBarWidth, kSideBarWidth), TRUE, IDW_LOG_BAR,
                            sideStyle | CBRS_RIGHT))
        return -1;

    // A bar names the sides it accepts and the frame the sides it offers; both must be settled
    // before DockControlBar. The input bar accepts the top and bottom edges only.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndInputBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_wndShapesBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndLogBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndInputBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockControlBar(&m_wndShapesBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wndLogBar, AFX_IDW_DOCKBAR_RIGHT);

    // What the user left last time: the sizing bars' sizes first, then
    // where every bar was and whether it showed.
    CSizingControlBar::GlobalLoadState(this, kBarProfile);
    LoadBarState(kBarProfile);
    return 0;
}

// Writes the layout in two parts under the profile name that OnCreate reads, so a change to the
// name or to either part has to be made in both places.
void CDemoMainFrame::SaveBars()
{
    CSizingControlBar::GlobalSaveState(this, kBarProfile);
    SaveBarState(kBarProfile);
}

void CDemoMainFrame::OnClose()
{
    // Before the windows go (while the bars still show as they are).
    SaveBars();
    CMDIFrameWnd::OnClose();
}

void CDemoMainFrame::OnDestroy()
{
    // The timer belongs to this window, so a running count is ended while the handle is still
    // valid.
    EndCount();
    CMDIFrameWnd::OnDestroy();
}

void CDemoMainFrame::Log(const CString& text)
{
    m_wndLogBar.AddLine(text);
}

// For an ON_COMMAND_EX entry, TRUE ends the routing here and FALSE lets the command go on to the
// next handler. The main frame's bit in m_stopAt selects which; the visit is recorded either way.
BOOL CDemoMainFrame::OnTrace(UINT)
{
    DemoTrace().Add("main frame");
    return (DemoTrace().m_stopAt & DemoLevelMainFrame) != 0;
}

// ---- Count: the services' progress, one step per timer tick ----

void CDemoMainFrame::OnCount()
{
    if (m_nCountStep >= 0)
        return;
    m_nCountStep = 0;
    AfxGetUiServices().ProgressBegin("Counting", kCountSteps);
    SetTimer(kCountTimer, kCountPeriod, nullptr);
}

void CDemoMainFrame::OnUpdateCount(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCountStep < 0);
}

void CDemoMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // A tick already queued when KillTimer ran can still arrive; the negative step sends it to the
    // base, so it can't advance a progress that has ended.
    if (nIDEvent != kCountTimer || m_nCountStep < 0) {
        CMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    ++m_nCountStep;
    AfxGetUiServices().ProgressStep();
    CString text;
    text.Format("Counting: %d of %d", m_nCountStep, kCountSteps);
    AfxGetUiServices().ProgressSetText(text);
    if (m_nCountStep >= kCountSteps) {
        EndCount();
        Log("Counted to ten");
        DemoTrace().Add("count done");
    }
}

// Reached from the last tick and from OnDestroy. The early return keeps ProgressEnd paired with
// one ProgressBegin, and the step of -1 lets OnUpdateCount enable the command again.
void CDemoMainFrame::EndCount()
{
    if (m_nCountStep < 0)
        return;
    KillTimer(kCountTimer);
    m_nCountStep = -1;
    AfxGetUiServices().ProgressEnd();
}

// ---- The View menu's toggles of the demo's own bars (the frame does the
// toolbar and the status bar) ----

BOOL CDemoMainFrame::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // The command id doubles as the bar's window id. If no bar has it, FALSE lets the command pass
    // on to other handlers.
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CDemoMainFrame::OnUpdateBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0);
}

// ---- The input bar's Add ----

namespace {

CDemoDoc* ActiveDemoDoc(CFrameWnd* pFrame)
{
    // With no document window open, the active frame is the main frame itself, so the document may
    // be null. The class check must come before the cast, since another document type could be
    // active.
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    CDocument* pDoc = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    return pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(CDemoDoc)) ? static_cast<CDemoDoc*>(pDoc) : nullptr;
}

} // namespace

void CDemoMainFrame::OnAddNamed()
{
    CDemoDoc* pDoc = ActiveDemoDoc(this);
    CWnd* pEdit = m_wndInputBar.GetDlgItem(IDC_SHAPE_NAME);
    if (pDoc == nullptr || pEdit == nullptr)
        return;
    CString name;
    pEdit->GetWindowText(name);
    name.Trim();
    // Trimming comes first, so a name of blanks counts as empty and adds nothing. The line limit
    // is tested again here because the document may have filled since the last menu update.
    if (name.IsEmpty() || static_cast<int>(pDoc->Lines().size()) >= CDemoDoc::kMaxLines)
        return;
    pDoc->AddLine(name);
    pEdit->SetWindowText("");
    Log("Added " + name);
}

void CDemoMainFrame::OnUpdateAddNamed(CCmdUI* pCmdUI)
{
    CDemoDoc* pDoc = ActiveDemoDoc(this);
    CWnd* pEdit = m_wndInputBar.GetSafeHwnd() != nullptr ? m_wndInputBar.GetDlgItem(IDC_SHAPE_NAME) : nullptr;
    pCmdUI->Enable(pDoc != nullptr && static_cast<int>(pDoc->Lines().size()) < CDemoDoc::kMaxLines &&
                   pEdit != nullptr && pEdit->GetWindowTextLength() > 0);
}

// ---- The owner-drawn swatches ----

void CDemoMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS->CtlType == ODT_MENU && DemoSwatchIndex(lpMIS->itemData) >= 0) {
        lpMIS->itemWidth = kDemoSwatchItemWidth;
        lpMIS->itemHeight = kDemoSwatchItemHeight;
        DemoTrace().Add("measure swatch " + std::to_string(lpMIS->itemID - ID_DEMO_COLOUR_FIRST));
        return;
    }
    CMDIFrameWnd::OnMeasureItem(nIDCtl, lpMIS);
}

void CDemoMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    const int index = lpDIS->CtlType == ODT_MENU ? DemoSwatchIndex(lpDIS->itemData) : -1;
    if (index < 0) {
        CMDIFrameWnd::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    DemoTrace().Add("draw swatch " + std::to_string(index) +
                    ((lpDIS->itemState & ODS_SELECTED) != 0 ? " selected" : "") +
                    ((lpDIS->itemState & ODS_CHECKED) != 0 ? " checked" : ""));
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect item(lpDIS->rcItem);
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const bool grayed = (lpDIS->itemState & ODS_GRAYED) != 0;
    pDC->FillSolidRect(&item, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Grey wins over the highlight text colour, so a disabled item still looks disabled while
    // selected.
    const COLORREF text = grayed ? GetSysColor(COLOR_GRAYTEXT)
                                 : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);

    // A bullet for the current colour (the update handler's SetRadio).
    if ((lpDIS->itemState & ODS_CHECKED) != 0) {
        CBrush bullet(text);
        CPen pen(PS_SOLID, 1, text);
        CBrush* oldBrush = pDC->SelectObject(&bullet);
        CPen* oldPen = pDC->SelectObject(&pen);
        // For an item 20 high with its top at 40, cy is 50 and the bullet spans 47 to 54, seven
        // pixels each way, ending left of the swatch.
        const int cy = item.top + item.Height() / 2;
        pDC->Ellipse(item.left + 7, cy - 3, item.left + 14, cy + 4);
        // The old objects go back before the block ends, because the brush and pen are deleted
        // there and must not be selected at that moment.
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    }
    // The swatch is 28 by 14. Filling it black and then again one pixel smaller leaves a black
    // outline round 26 by 12 pixels of colour.
    CRect swatch(kDemoSwatchRect);
    swatch.OffsetRect(item.left, item.top);
    pDC->FillSolidRect(&swatch, RGB(0, 0, 0));
    swatch.DeflateRect(1, 1);
    pDC->FillSolidRect(&swatch, kDemoColours[index]);

    CRect label = item;
    label.left += kDemoSwatchRect.right + 8;
    CFont* oldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    pDC->DrawText(kSwatchNames[index], -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    pDC->SelectObject(oldFont);
}

LRESULT CDemoMainFrame::OnMenuCharMessage(WPARAM wParam, LPARAM lParam)
{
    // Owner-drawn items have no text for the menu to match: the swatches'
    // mnemonics are found here.
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(LOWORD(wParam))));
    const HMENU hMenu = reinterpret_cast<HMENU>(lParam);
    const int count = hMenu != nullptr ? ::GetMenuItemCount(hMenu) : 0;
    for (int pos = 0; pos < count; ++pos) {
        const UINT id = ::GetMenuItemID(hMenu, pos);
        // The range test comes first, since the subtraction means nothing for other ids. Pressing
        // W matches "Bro&wn", and the result pairs its position with MNC_EXECUTE, which makes the
        // menu choose that item.
        if (id >= ID_DEMO_COLOUR_FIRST && id <= ID_DEMO_COLOUR_LAST &&
            Mnemonic(kSwatchNames[id - ID_DEMO_COLOUR_FIRST]) == key)
            return MAKELRESULT(pos, MNC_EXECUTE);
    }
    return Default();
}

// ---- CDemoChildFrame ----

IMPLEMENT_DYNCREATE(CDemoChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CDemoChildFrame, CMDIChildWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIACTIVATE, &CDemoChildFrame::OnMdiActivateMessage)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoChildFrame::OnTrace)
    ON_COMMAND(ID_DEMO_FRAME_ONLY, &CDemoChildFrame::OnFrameOnly)
END_MESSAGE_MAP()
BOOL CDemoChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Two rows, one column: the drawing on top, the list below; the row
    // sizes follow the frame in OnSize.
    if (!m_wndSplitter.CreateStatic(this, 2, 1))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDemoDrawView), CSize(100, 200), pContext) ||
        !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CDemoListView), CSize(100, 100), pContext))
        return FALSE;
    // Set only once both panes exist: size messages can arrive during creation, and OnSize must
    // not set row heights before then.
    m_bSplitterMade = true;
    SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)), FALSE);
    return TRUE;
}

void CDemoChildFrame::OnSize(UINT nType, int cx, int cy)
{
    // A client 400 high gives the top row 260, with 10 as its minimum. Minimized and zero-height
    // sizes are skipped, so the row keeps its last height.
    if (m_bSplitterMade && nType != SIZE_MINIMIZED && cy > 0)
        m_wndSplitter.SetRowInfo(0, cy * kTopRowPercent / 100, 10);
    // The base lays out the splitter over the client (RecalcLayout), which
    // places the rows.
    CMDIChildWnd::OnSize(nType, cx, cy);
}

LRESULT CDemoChildFrame::OnMdiActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // lParam holds the window being activated and wParam the one losing activation. Both windows
    // receive the message, so comparing with the own handle tells which of the two this frame is.
    const HWND activated = reinterpret_cast<HWND>(lParam);
    const BOOL bActivate = activated == m_hWnd;
    // The active child as the client answers it while the message is out.
    CMDIChildWnd* pActive = GetMDIFrame() != nullptr ? GetMDIFrame()->MDIGetActive() : nullptr;
    DemoTrace().Add(std::string("mdiactivate ") + FrameName(this) + (bActivate ? " on" : " off") +
                    " (active " + FrameName(pActive) + ")");
    CMDIChildWnd::OnMDIActivate(bActivate, CWnd::FromHandle(activated), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

BOOL CDemoChildFrame::OnTrace(UINT)
{
    DemoTrace().Add("child frame " + FrameName(this));
    return (DemoTrace().m_stopAt & DemoLevelChildFrame) != 0;
}

void CDemoChildFrame::OnFrameOnly()
{
    DemoTrace().Add("frame only " + FrameName(this));
}
