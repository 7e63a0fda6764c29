/*
 * Builds the toolbars from one constant table and decides which of them show in the current state.
 * AddProgramToolbars passes the table's rows to AddToolbar, which stores a record and creates,
 * fills, docks and shows its window. Later ShowToolbarsForState compares the kind, view and
 * working mode with each record's masks, while ShowToolbar records the user's wish in dwVisible,
 * which the next state change respects. The frame must be set before toolbars are added, since
 * window creation fails without it. Records are found by resource id, not by name, because several
 * rows share a name.
 */
#include "app/CMorvexToolbars.h"

#include "model/MorvexGlobals.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"

namespace {

constexpr int kTrueColorButtonWidth = 36;

// The buttons of a toolbar resource alone. A toolbar with true-colour
// images needs no bitmap of its own, which LoadToolBar would insist on.
BOOL LoadResourceButtons(CToolBar& toolbar, UINT nResourceId)
{
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (!AfxFindResourceData(MAKEINTRESOURCE(nResourceId), RT_TOOLBAR, pData, nSize))
        return FALSE;
    auto parsed = ParseToolbarTemplate(static_cast<const unsigned char*>(pData), nSize);
    if (!parsed)
        return FALSE;
    std::vector<UINT> ids(parsed->ids.begin(), parsed->ids.end());
    if (!toolbar.SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    const CSize sizeImage(parsed->width, parsed->height);
    // A toolbar button needs room for its border around the image, so both sides grow by 7: a 16 x
    // 15 image gives a 23 x 22 button.
    toolbar.SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
    return TRUE;
}

// The window of the frame whose redraw a state change holds back: the MDI
// client area of an MDI frame, else the frame itself.
CWnd* LockTarget(CFrameWnd* pFrame)
{
    // An MDI frame whose client window does not exist yet falls through to the frame itself.
    if (auto* pMdi = dynamic_cast<CMDIFrameWnd*>(pFrame); pMdi != nullptr && pMdi->m_hWndMDIClient != nullptr)
        return CWnd::FromHandle(pMdi->m_hWndMDIClient);
    return pFrame;
}

struct ProgramToolbar {
    LPCTSTR lpszName;
    DWORD dwKindMask;
    DWORD dwViewMask;
    // Tested bit by bit against the working mode: 1, 2 and 4 name one mode each, 7 admits those
    // three.
    DWORD dwModeMask;
    WORD wResourceId;
    UINT nBitmapId;
    // Rows with 0 stay hidden in every state until ShowToolbar sets the flag.
    DWORD dwVisible;
    UINT nDockSide;
    // The named toolbar must stand earlier in the table. Otherwise the lookup finds nothing and
    // the bar is simply docked on nDockSide.
    UINT nDockBeside;
};

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kBottom = AFX_IDW_DOCKBAR_BOTTOM;

// In the order the main frame adds them.
constexpr ProgramToolbar kProgramToolbars[] = {
    {"Main", 1, 0x20000000, 1, 3902, 7168, 1, kTop, 0},
    {"Main", 1, 0x20000000, 2, 3903, 7169, 1, kTop, 0},
    {"Main", 1, 0x20000000, 4, 3904, 7171, 1, kTop, 0},
    {"Sessions", 32, 3, 0xFFFF, 3801, 0, 0, kBottom, 0},
    {"Intervals", 32, 3, 0xFFFF, 3802, 0, 0, kBottom, 3801},
    {"Monitor Signals", 16, 1, 1, 3852, 7187, 1, kTop, 0},
    {"Monitor AMGraph", 16, 8, 1, 3858, 7188, 1, kTop, 0},
    {"Monitor AMXYplot", 16, 16, 1, 3856, 7189, 1, kTop, 0},
    {"Monitor Polar", 16, 32, 1, 3854, 7191, 1, kTop, 0},
    {"Monitor XYplot", 16, 64, 1, 3850, 7190, 1, kTop, 0},
    {"Recall Signals", 32, 1, 1, 3862, 7192, 1, kTop, 0},
    {"Recall Report", 32, 2, 1, 3864, 7193, 1, kTop, 0},
    {"Recall AMStat", 32, 4, 1, 3872, 7195, 1, kTop, 0},
    {"Recall AMGraph", 32, 8, 1, 3874, 7194, 1, kTop, 0},
    {"Recall AMXYplot", 32, 16, 1, 3870, 7196, 1, kTop, 0},
    {"Recall Polar", 32, 32, 1, 3866, 7198, 1, kTop, 0},
    {"Recall XYplot", 32, 64, 1, 3860, 7197, 1, kTop, 0},
    {"Monitor Signals", 16, 1, 2, 3826, 7173, 1, kTop, 0},
    {"Monitor AMGraph", 16, 8, 2, 3824, 7174, 1, kTop, 0},
    {"Monitor AMXYplot", 16, 16, 2, 3820, 7175, 1, kTop, 0},
    {"Monitor Polar", 16, 32, 2, 3822, 7177, 1, kTop, 0},
    {"Monitor XYplot", 16, 64, 2, 3828, 7176, 1, kTop, 0},
    {"Recall Signals", 32, 1, 2, 3838, 7178, 1, kTop, 0},
    {"Recall Report", 32, 2, 2, 3832, 7179, 1, kTop, 0},
    {"Recall AMStat", 32, 4, 2, 3830, 7181, 1, kTop, 0},
    {"Recall AMGraph", 32, 8, 2, 3842, 7180, 1, kTop, 0},
    {"Recall AMXYplot", 32, 16, 2, 3840, 7182, 1, kTop, 0},
    {"Recall Polar", 32, 32, 2, 3844, 7184, 1, kTop, 0},
    {"Recall XYplot", 32, 64, 2, 3836, 7183, 1, kTop, 0},
    {"Monitor Race", 256, 128, 7, 3880, 7201, 1, kTop, 0},
    {"Recall Race", 512, 128, 7, 3888, 7202, 1, kTop, 0},
    {"Recall Report", 512, 256, 7, 3892, 7203, 1, kTop, 0},
};

}  // namespace

CMorvexToolbars::CMorvexToolbars() = default;

CMorvexToolbars::~CMorvexToolbars() = default;

// Styles and permitted docking sides are not parameters; they keep the defaults of the record.
int CMorvexToolbars::AddToolbar(LPCTSTR lpszName, DWORD dwKindMask, DWORD dwKindMask2, DWORD dwViewMask,
                                DWORD dwViewMask2, DWORD dwModeMask, DWORD dwVisible, DWORD dwMain,
                                WORD wResourceId, UINT nBitmapId, UINT nDockSide, UINT nDockBeside)
{
    auto record = std::make_unique<CMorvexToolbar>();
    record->strName = lpszName;
    record->dwKindMask = dwKindMask;
    record->dwKindMask2 = dwKindMask2;
    record->dwViewMask = dwViewMask;
    record->dwViewMask2 = dwViewMask2;
    record->dwModeMask = dwModeMask;
    record->dwVisible = dwVisible;
    record->dwMain = dwMain;
    record->wResourceId = wResourceId;
    record->nBitmapId = nBitmapId;
    record->nDockSide = nDockSide;
    record->nDockBeside = nDockBeside;
    // The record joins the list before its window exists. It is held by pointer, so its address
    // stays the same when the vector grows, which matters because the frame works with the toolbar
    // inside it.
    m_toolbars.push_back(std::move(record));
    if (CreateToolbar(*m_toolbars.back()) != 1) {
        m_toolbars.pop_back();
        return -1;
    }
    return 1;
}

int CMorvexToolbars::CreateToolbar(CMorvexToolbar& record)
{
    if (m_pFrame == nullptr)
        return -1;
    CTrueColorToolBar& toolbar = record.toolbar;
    // Every bar gets the same child window id, so that id cannot tell them apart; wResourceId
    // does.
    if (!toolbar.CreateEx(m_pFrame, record.dwControlStyle, record.dwWindowStyle, CRect(0, 0, 0, 0),
                          AFX_IDW_TOOLBAR))
        return -1;
    if (!LoadButtons(record))
        return -1;
    toolbar.SetWindowText(record.strName);
    // Docking has to be enabled on the bar before the frame is asked to dock it.
    toolbar.EnableDocking(record.dwDockingSides);
    if (record.nDockSide != 0)
        DockToolbar(&record, record.nDockBeside, record.nDockSide);
    // Shown whatever dwVisible says; the masks and the flag take effect with the next
    // ShowToolbarsForState.
    m_pFrame->ShowControlBar(&toolbar, TRUE, m_bLayoutAfterAll);
    return 1;
}

BOOL CMorvexToolbars::LoadButtons(CMorvexToolbar& record)
{
    CTrueColorToolBar& toolbar = record.toolbar;
    if (record.nBitmapId == 0)
        return toolbar.LoadToolBar(record.wResourceId);
    if (!LoadResourceButtons(toolbar, record.wResourceId))
        return FALSE;
    // Without its images the bar still carries its commands.
    toolbar.LoadTrueColorToolBar(kTrueColorButtonWidth, record.nBitmapId, 0, 0);
    return TRUE;
}

void CMorvexToolbars::DockToolbar(CMorvexToolbar* pToolbar, UINT nBesideId, UINT nSide)
{
    if (m_pFrame == nullptr || pToolbar == nullptr)
        return;
    CMorvexToolbar* pBeside = nBesideId != 0 ? FindToolbar(nBesideId) : nullptr;
    // A bar can find itself here, because its record is already in the list while it is being
    // created. That case, like an unknown or windowless neighbour, ends in plain docking on the
    // requested side.
    if (pBeside == nullptr || pBeside == pToolbar || pBeside->toolbar.GetSafeHwnd() == nullptr) {
        m_pFrame->DockControlBar(&pToolbar->toolbar, nSide);
        return;
    }
    // The neighbour's place is known only once the frame has laid it out.
    m_pFrame->RecalcLayout(TRUE);
    CRect rect;
    pBeside->toolbar.GetWindowRect(&rect);
    const DWORD dwStyle = pBeside->toolbar.GetBarStyle();
    // The neighbour's present side wins over nSide, as the user may have moved it; nSide remains
    // only if no alignment bit is set.
    UINT nDockBar = nSide;
    if (dwStyle & CBRS_ALIGN_TOP) {
        nDockBar = AFX_IDW_DOCKBAR_TOP;
        // The rectangle tells the frame where to drop the bar. Shifted by one pixel along the row,
        // it still overlaps the neighbour, so the new bar lands in the same row and not in a new
        // one.
        rect.OffsetRect(1, 0);
    } else if (dwStyle & CBRS_ALIGN_BOTTOM) {
        nDockBar = AFX_IDW_DOCKBAR_BOTTOM;
        rect.OffsetRect(1, 0);
    } else if (dwStyle & CBRS_ALIGN_LEFT) {
        nDockBar = AFX_IDW_DOCKBAR_LEFT;
        rect.OffsetRect(0, 10);
    } else if (dwStyle & CBRS_ALIGN_RIGHT) {
        nDockBar = AFX_IDW_DOCKBAR_RIGHT;
        rect.OffsetRect(0, 10);
    }
    m_pFrame->DockControlBar(&pToolbar->toolbar, nDockBar, &rect);
}

BOOL CMorvexToolbars::AddProgramToolbars()
{
    BOOL bAll = TRUE;
    m_bLayoutAfterAll = TRUE;
    for (const ProgramToolbar& row : kProgramToolbars) {
        // The second masks are 0, so these toolbars are admitted through the first kind and view
        // masks alone. A row that fails does not stop the rest.
        if (AddToolbar(row.lpszName, row.dwKindMask, 0, row.dwViewMask, 0, row.dwModeMask, row.dwVisible, 1,
                       row.wResourceId, row.nBitmapId, row.nDockSide, row.nDockBeside) != 1)
            bAll = FALSE;
    }
    // Cleared before the final layout, so that a toolbar added later is laid out at once.
    m_bLayoutAfterAll = FALSE;
    if (m_pFrame != nullptr)
        m_pFrame->RecalcLayout();
    return bAll;
}

void CMorvexToolbars::ShowToolbarsForState(DWORD dwKind, DWORD dwKind2, DWORD dwView, DWORD dwView2, BOOL bShow,
                                           BOOL bMainOnly)
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    CWnd* pLock = LockTarget(m_pFrame);
    // Windows allows one locked window at a time, so the call can fail; the result is kept to
    // avoid releasing a lock held by someone else.
    const BOOL bLocked = pLock != nullptr && pLock->LockWindowUpdate();
    const DWORD dwMode = static_cast<DWORD>(CurrentWorkingMode);
    for (const auto& record : m_toolbars) {
        if (record->toolbar.GetSafeHwnd() == nullptr)
            continue;
        // For kind 32, view 2 and mode 2, toolbar 3832 (32, 2, 2) passes, while 3864 (32, 2, 1)
        // fails on the mode because 2 & 1 is 0. Toolbar 3801 (32, 3, 0xFFFF) passes the masks but
        // stays hidden while its flag is 0.
        const BOOL bAdmitted = ((dwKind & record->dwKindMask) | (dwKind2 & record->dwKindMask2)) != 0 &&
                               ((dwView & record->dwViewMask) | (dwView2 & record->dwViewMask2)) != 0 &&
                               (dwMode & record->dwModeMask) != 0 && (!bMainOnly || record->dwMain != 0) &&
                               record->dwVisible == 1;
        // With bShow FALSE the admitted toolbars are hidden too, so the call then hides
        // everything.
        m_pFrame->ShowControlBar(&record->toolbar, bAdmitted ? bShow : FALSE, TRUE);
    }
    if (bLocked)
        pLock->UnlockWindowUpdate();
    // The paints come from the queue, after the caller's work: painted here,
    // an opening frame would paint at a size it has not got yet.
    m_pFrame->RecalcLayout(TRUE);
}

void CMorvexToolbars::ShowToolbar(UINT nResourceId, int nState)
{
    BOOL bAny = FALSE;
    for (const auto& record : m_toolbars) {
        if (record->wResourceId != nResourceId || record->toolbar.GetSafeHwnd() == nullptr)
            continue;
        // The toggle starts from what is on the screen, not from the flag: a wanted bar hidden by
        // the state is shown.
        const BOOL bShow = nState == -1 ? !record->toolbar.IsVisible() : nState != 0;
        // Stored as exactly 1 or 0, since ShowToolbarsForState compares with 1. The masks are not
        // consulted here, so a bar foreign to the state shows until the next state change.
        record->dwVisible = bShow ? 1 : 0;
        if (m_pFrame != nullptr)
            m_pFrame->ShowControlBar(&record->toolbar, bShow, TRUE);
        bAny = TRUE;
    }
    if (bAny && m_pFrame != nullptr)
        m_pFrame->RecalcLayout(TRUE);
}

BOOL CMorvexToolbars::IsToolbarVisible(UINT nResourceId) const
{
    const CMorvexToolbar* pRecord = FindToolbar(nResourceId);
    return pRecord != nullptr && pRecord->toolbar.GetSafeHwnd() != nullptr && pRecord->toolbar.IsVisible();
}

// Returns the first match, or null. The list keeps ownership.
CMorvexToolbar* CMorvexToolbars::FindToolbar(UINT nResourceId) const
{
    for (const auto& record : m_toolbars)
        if (record->wResourceId == nResourceId)
            return record.get();
    return nullptr;
}

void CMorvexToolbars::RemoveAll()
{
    // Pointers obtained from FindToolbar or GetAt are invalid after this.
    m_toolbars.clear();
}
