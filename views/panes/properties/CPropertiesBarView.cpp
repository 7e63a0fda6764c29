/*
 * Shows data about the active page in up to three tabbed property grids: the persons' data, the
 * measured read-outs and the visible signals. When the page, its session or the setup changes, a
 * broadcast leads to Rebuild, which empties the grids, adds the tabs that fit the view's kind and
 * type, fills them and picks one. Cursor and interval calls then only rewrite the texts of
 * existing rows, finding each row's object in its item data. The group lists point at rows the
 * grids hold, so the two must be emptied together. Edits on the persons' page go the other way,
 * from the row into the person.
 */
#include "views/panes/properties/CPropertiesBarView.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "session/CMOFile.h"
#include "session/CMOModule.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMorvexFileSpecialFields.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_Bar_Properties.h"
#include "views/documents/CPFL_View.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CPropertiesBarView, CMorvexFormView)

BEGIN_MESSAGE_MAP(CPropertiesBarView, CMorvexFormView)
    ON_REGISTERED_MESSAGE(AFX_WM_PROPERTYCHANGED, &CPropertiesBarView::OnGridPropertyChanged)
    ON_WM_LBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A full mask still needs one bit set on the other side: a document kind or view type of 0 matches
// no row of the page table, not even the row with these masks.
constexpr ULONGLONG kAllBits = ~0ULL;
constexpr ULONGLONG kMonitorKind = 16;
constexpr ULONGLONG kRecallKind = 32;
constexpr ULONGLONG kSignalsPage = 1;
constexpr ULONGLONG kGraphPage = 8;
constexpr ULONGLONG kParameterXYPage = 16;
// Row kinds handed to the value-row builder: 8 is used here for the rows that hold others, 11 for
// the rows inside them that show a text.
constexpr int kGroupRow = 8;
constexpr int kTextRow = 11;
constexpr COLORREF kDefaultColour = static_cast<COLORREF>(-1);
const CMOID kPersons(3460, 9);
const CMOID kContainers(CMOPFL_SignalContainer::TypeId, 0);

// One row of the default-page lookup. Both masks are tested bitwise and the first row that matches
// gives the page id, so the order matters as soon as two rows can match the same view.
struct DefaultPageRow {
    ULONGLONG nDocumentKind;
    ULONGLONG nViewType;
    int nPage;
};
constexpr DefaultPageRow kDefaultPages[] = {
    {32, 1, 2},  {32, 64, 2}, {32, 4, 2},  {32, 8, 2},  {32, 16, 2},
    {32, 32, 2}, {16, 1, 3},  {16, 8, 1},  {16, 64, 3}, {16, 32, 3},
};

// A row of the pane's grids made by the value-row builder, with the
// program's colours and item data.
CMFCPropertyGridProperty* AddRow(CMFCPropertyGridCtrl& grid, int nKind, const CString& strName, DWORD_PTR dwData,
                                 CMFCPropertyGridProperty* pParent, COLORREF crText = kDefaultColour,
                                 COLORREF crBack = kDefaultColour)
{
    // The row builder is reached through a global access object that may be absent. Callers
    // therefore have to expect null, and a group that could not be made has to be skipped, not
    // filled.
    CMOPropertyGridAccess* pAccess = CMorvexObj::GetPropertyGridAccess();
    if (pAccess == nullptr)
        return nullptr;
    CMOValueRow row;
    row.nKind = nKind;
    row.strName = strName;
    row.dwData = dwData;
    row.pParent = pParent;
    row.bReadOnly = TRUE;
    CMFCPropertyGridProperty* pItem = pAccess->AddValueProperty(&grid, row);
    if (pItem != nullptr) {
        pItem->SetTextColor(crText);
        pItem->SetBackgroundColor(crBack);
    }
    return pItem;
}

// White text on dark backgrounds, else black.
COLORREF TextOn(COLORREF crBack)
{
    return IsDarkColor(crBack) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The frame's kind is the window type of its files-directory object.
CMFCPropertyGridProperty* AddSignalRow(CMFCPropertyGridCtrl& grid, const CMOPFL_Signal& signal, ULONGLONG nWindowType,
                                       const CString& strLabel, CMFCPropertyGridProperty* pParent)
{
    // The signal's colour becomes the row background and the text colour follows from it. The
    // signal's address goes into the item data, which RowItems later turns back into an object, so
    // the signal has to outlive the row.
    const COLORREF crBack = signal.GetColorInWindow(nWindowType, 0);
    return AddRow(grid, kTextRow, strLabel, reinterpret_cast<DWORD_PTR>(&signal), pParent, TextOn(crBack), crBack);
}

// Walks the session's containers, handing the last one found back in to get the next, until one
// has the wanted type key. The comparison ignores case, so "abc" finds a container with the key
// "ABC".
BOOL SessionHasContainer(const CMorvexObj& session, const CString& strKey)
{
    for (const CMorvexObj* p = session.NextDescendant(&kContainers, -1, nullptr); p != nullptr;
         p = session.NextDescendant(&kContainers, -1, p)) {
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p))
            if (pContainer->m_strCDType.CompareNoCase(strKey) == 0)
                return TRUE;
    }
    return FALSE;
}

// The item data of a row as the object it names (null for the time rows).
std::vector<CObject*> RowItems(const CMFCPropertyGridProperty& group)
{
    // The result has one entry per sub-row in row order, null entries included, because the texts
    // are later written back by the same index. The cast does not adjust the address, so a sub-row
    // may hold only 0 or an address that is valid as a CObject pointer.
    std::vector<CObject*> items;
    for (int i = 0; i < group.GetSubItemsCount(); ++i)
        items.push_back(reinterpret_cast<CObject*>(group.GetSubItem(i)->GetData()));
    return items;
}

// The value updates write only to the first group of a list. An empty list gives null, which is
// how they notice that the present page has no such group.
CMFCPropertyGridProperty* First(const std::vector<CMFCPropertyGridProperty*>& groups)
{
    return groups.empty() ? nullptr : groups.front();
}

// A value that is not a string reads as an empty text, so an empty result does not prove that the
// row holds a string. WriteGroupTexts checks the type separately for that reason.
CString ValueText(const CMFCPropertyGridProperty& prop)
{
    const COleVariant& value = prop.GetValue();
    return value.vt == VT_BSTR ? value.m_strVal : CString();
}

// The person a "Properties" row belongs to: its nearest group that names one.
CMOPFL_Person* PersonOfRow(const CMFCPropertyGridProperty* pProp)
{
    // The search starts at the parent, since the row's own item data is a row number and not an
    // address. The groups above it must hold 0 or an object's address, because dynamic_cast reads
    // the object behind it.
    for (const CMFCPropertyGridProperty* p = pProp->GetParent(); p != nullptr; p = p->GetParent())
        if (auto* pPerson = dynamic_cast<CMOPFL_Person*>(reinterpret_cast<CObject*>(p->GetData())))
            return pPerson;
    return nullptr;
}

} // namespace

// The rows must stay in page-id order: GetGrid looks up id n at index n - 1, and OnInitialUpdate
// creates the grid at an index from the row at that index. TakesValuesFrom also relies on index 1
// being the Measure row. The view mask 125 is 64+32+16+8+4+1, so type 2 gets no Measure page; 97
// is 64+32+1.
const std::array<CPropertiesBarView::PageRow, 3> CPropertiesBarView::PageTable = {{
    {PageProperties, "Properties", kAllBits, kAllBits, 837},
    {PageMeasure, "Measure", kRecallKind, 125, 838},
    {PageSignals, "Signals", kMonitorKind, 97, 839},
}};

// A page is offered when both masks share a bit with the key. Kind 32 with type 1 gives Properties
// and Measure, kind 16 with type 1 gives Properties and Signals, and kind 16 with type 8 gives
// Properties alone, as 97 lacks bit 8.
std::vector<int> CPropertiesBarView::PagesForKey(ULONGLONG nDocumentKind, ULONGLONG nViewType)
{
    std::vector<int> pages;
    for (const PageRow& row : PageTable)
        if ((row.nDocumentKinds & nDocumentKind) != 0 && (row.nViewTypes & nViewType) != 0)
            pages.push_back(row.nId);
    return pages;
}

// Gives -1 when no row fits, as for kind 32 with type 2. Rebuild then still adds the Properties
// tab but selects none, so no grid is shown.
int CPropertiesBarView::DefaultPageForKey(ULONGLONG nDocumentKind, ULONGLONG nViewType)
{
    for (const DefaultPageRow& row : kDefaultPages)
        if ((row.nDocumentKind & nDocumentKind) != 0 && (row.nViewType & nViewType) != 0)
            return row.nPage;
    return -1;
}

CPropertiesBarView::CPropertiesBarView() : CMorvexFormView(TemplateId) {}

CPropertiesBarView::~CPropertiesBarView() = default;

// Null when the active frame has no shown page, or when that page is not a CPFL_View. Callers look
// it up afresh each time and do not keep the result beyond the call, apart from the bound view,
// which is only compared.
CPFL_View* CPropertiesBarView::ActivePage()
{
    return dynamic_cast<CPFL_View*>(GetActiveFrameView(kShownPage));
}

// Page ids count from 1, the array from 0. Null stands for an id out of range, a grid not made yet
// and a grid without a window alike, so callers need this one test before they touch a grid.
CMFCPropertyGridCtrl* CPropertiesBarView::GetGrid(int nPageId) const
{
    if (nPageId < 1 || nPageId > static_cast<int>(m_grids.size()))
        return nullptr;
    CMFCPropertyGridCtrl* pGrid = m_grids[static_cast<size_t>(nPageId - 1)].get();
    return pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr ? pGrid : nullptr;
}

void CPropertiesBarView::OnInitialUpdate()
{
    CMorvexFormView::OnInitialUpdate();
    if (auto* pBar = dynamic_cast<CPFL_Bar_Properties*>(GetParent()))
        pBar->SetPropertiesPane(this);
    SetPropertiesBarView(this);
    if (m_tabs.GetSafeHwnd() == nullptr)
        m_tabs.Create(this, nullptr, ::GetSysColor(COLOR_BTNFACE));
    // Grids left from an earlier call lose their windows before they are replaced. If a window
    // cannot be created, the grid object stays without one; GetGrid then reports null and only
    // that page remains empty.
    for (size_t i = 0; i < m_grids.size(); ++i) {
        if (m_grids[i] && m_grids[i]->GetSafeHwnd() != nullptr)
            m_grids[i]->DestroyWindow();
        m_grids[i] = std::make_unique<CMFCPropertyGridCtrl>();
        CMFCPropertyGridCtrl& grid = *m_grids[i];
        if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, PageTable[i].nGridId))
            continue;
        grid.EnableHeaderCtrl(TRUE, "Property", "Value");
        grid.SetVSDotNetLook(TRUE);
        grid.MarkModifiedProperties(TRUE, TRUE);
        grid.SetAlphabeticMode(FALSE);
        grid.ShowWindow(SW_HIDE);
    }
    // Skipping the pages makes this a plain reset; the tabs and rows come with the first broadcast
    // that rebuilds. ResetPages clears the tab index but not the page id, so the id is cleared
    // below.
    Rebuild(TRUE, TRUE);
    m_nCurrentTab = -1;
    m_nCurrentPage = -1;
}

BOOL CPropertiesBarView::PreTranslateMessage(MSG* pMsg)
{
    // A floating bar sits in a frame of its own, which has no menu: Alt
    // hands the keyboard to the main frame so the menu keys reach it.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_MENU) {
        const auto* pBar = dynamic_cast<const CControlBar*>(GetParent());
        CMainFrameAccess* pMainFrame = CMainFrameAccess::Get();
        if (pBar != nullptr && pBar->IsFloating() && pMainFrame != nullptr)
            pMainFrame->TakeKeyboardForMenu(::GetFocus());
    }
    // The message is not swallowed: Alt still takes the normal route after the keyboard was handed
    // over.
    return CMorvexFormView::PreTranslateMessage(pMsg);
}

void CPropertiesBarView::OnDestroy()
{
    // With their windows gone, GetGrid gives null for all grids, so the ResetPages call below
    // skips them and only resets the tab strip and drops the group pointers. Those must not
    // outlive the rows.
    for (auto& pGrid : m_grids) {
        if (pGrid && pGrid->GetSafeHwnd() != nullptr)
            pGrid->DestroyWindow();
    }
    ResetPages();
    // Both registrations are withdrawn only if they still name this pane, so a pane that
    // registered later keeps its place.
    if (GetPropertiesBarView() == this)
        SetPropertiesBarView(nullptr);
    if (auto* pBar = dynamic_cast<CPFL_Bar_Properties*>(GetParent()))
        if (pBar->GetPropertiesPane() == this)
            pBar->SetPropertiesPane(nullptr);
    CMorvexFormView::OnDestroy();
}

// --- Pages ------------------------------------------------------------------------

void CPropertiesBarView::Relayout()
{
    // Puts the tab strip along the bottom and gives the rest to the pages. Every grid is moved, so
    // a hidden one already has the right size when its tab is chosen. Only the current one is
    // shown here; hiding the others is the work of SelectPage.
    if (m_hWnd == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The region object is reused, and a GDI wrapper has to let go of its old handle before it can
    // take a new one.
    m_clientRegion.DeleteObject();
    m_clientRegion.CreateRectRgnIndirect(&rcClient);
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.MoveWindow(rcClient.left, rcClient.bottom - TabHeight, rcClient.Width(), TabHeight, TRUE);
    const CRect rcPage(rcClient.left, rcClient.top, rcClient.right, rcClient.bottom - TabHeight);
    if (CWnd* pStatic = GetDlgItem(StaticId))
        pStatic->MoveWindow(&rcPage, TRUE);
    for (int nId = 1; nId <= static_cast<int>(m_grids.size()); ++nId) {
        CMFCPropertyGridCtrl* pGrid = GetGrid(nId);
        if (pGrid == nullptr)
            continue;
        pGrid->MoveWindow(&rcPage, TRUE);
        if (nId == m_nCurrentPage) {
            pGrid->ShowWindow(SW_SHOW);
            pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
        }
    }
}

// Shows the grid that belongs to a tab and hides the others. Tab index and page id differ: tab 1
// is page 2 (Measure) on a recall page but page 3 (Signals) on a monitor page, so the id is read
// from the tab's item data. An index outside the strip, such as -1, gives page -1 and hides every
// grid.
void CPropertiesBarView::SelectPage(int nTab)
{
    m_nCurrentTab = nTab;
    m_nCurrentPage = nTab >= 0 && nTab < m_tabs.GetItemCount() ? static_cast<int>(m_tabs.GetItemData(nTab)) : -1;
    if (m_tabs.GetSafeHwnd() != nullptr && m_tabs.GetCurSel() != nTab) {
        m_tabs.SetCurSel(nTab);
        m_tabs.Invalidate();
    }
    for (int nId = 1; nId <= static_cast<int>(m_grids.size()); ++nId) {
        CMFCPropertyGridCtrl* pGrid = GetGrid(nId);
        if (pGrid == nullptr)
            continue;
        const BOOL bShown = nId == m_nCurrentPage;
        pGrid->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
        if (bShown)
            pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
    }
}

// Removes the rows and forgets the pointers to them in one go. The lists hold raw pointers to rows
// of the grids, so a list kept after RemoveAll would lead the next cursor update to a row that is
// gone.
void CPropertiesBarView::ResetPages()
{
    for (int nId = 1; nId <= static_cast<int>(m_grids.size()); ++nId)
        if (CMFCPropertyGridCtrl* pGrid = GetGrid(nId))
            pGrid->RemoveAll();
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.Reset(TRUE);
    m_nCurrentTab = -1;
    m_cursorGroups.clear();
    m_measuredGroups.clear();
    m_intervalGroups.clear();
    m_zonesGroups.clear();
}

// Empties everything and builds the pages for the active view. With bSelectDefault the tab comes
// from the default table, otherwise the tab index from before is kept if the new strip is long
// enough. With bSkipPages, or without a view, it stops after the reset.
void CPropertiesBarView::Rebuild(BOOL bSkipPages, BOOL bSelectDefault)
{
    // Only one window can be locked for updates at a time, so the lock RefreshPage tries to take
    // inside this one fails. Each method unlocks only what it locked itself, which keeps the
    // drawing off until the outermost one is done.
    const BOOL bLocked = m_hWnd != nullptr && LockWindowUpdate();
    // Has to be read before ResetPages, which sets the index to -1.
    const int nRemembered = m_nCurrentTab;
    ResetPages();
    CPFL_View* pView = ActivePage();
    if (bSkipPages || pView == nullptr) {
        if (bLocked)
            UnlockWindowUpdate();
        return;
    }
    for (const PageRow& row : PageTable) {
        if ((row.nDocumentKinds & pView->m_nDocumentKind) == 0 || (row.nViewTypes & pView->m_nViewType) == 0)
            continue;
        m_tabs.InsertItem(-1, row.lpszName, static_cast<DWORD>(row.nId), 1);
        RefreshPage(row.nId);
    }
    int nTab = nRemembered;
    if (bSelectDefault) {
        // The default is a page id and has to be turned into a tab index. For kind 32 and type 1
        // the id is 2, found in the second tab, so index 1 is selected.
        const int nDefault = DefaultPageForKey(pView->m_nDocumentKind, pView->m_nViewType);
        nTab = nDefault == -1 ? -1 : m_tabs.FindItemData(static_cast<DWORD>(nDefault), -1);
    }
    if (nTab >= 0 && nTab < m_tabs.GetItemCount()) {
        m_tabs.SetCurSel(nTab);
        SelectPage(nTab);
    } else {
        // No tab: no page is shown.
        SelectPage(-1);
    }
    if (bLocked)
        UnlockWindowUpdate();
    // Runs after the unlock, so that the redraws it asks for reach the screen.
    Relayout();
}

// Id 4 fills all three pages, any other id just its own. The current page is then read back from
// the strip; during a rebuild that is only provisional, as SelectPage sets it again at the end.
void CPropertiesBarView::RefreshPage(int nPageId)
{
    const BOOL bLocked = m_hWnd != nullptr && LockWindowUpdate();
    if (nPageId == PageProperties || nPageId == 4)
        FillPropertiesPage();
    if (nPageId == PageMeasure || nPageId == 4)
        BuildMeasurePage();
    if (nPageId == PageSignals || nPageId == 4)
        FillSignalsPage();
    const int nTab = m_tabs.GetCurSel();
    m_nCurrentPage = nTab >= 0 && nTab < m_tabs.GetItemCount() ? static_cast<int>(m_tabs.GetItemData(nTab)) : -1;
    if (bLocked)
        UnlockWindowUpdate();
}

void CPropertiesBarView::FillPropertiesPage()
{
    CMFCPropertyGridCtrl* pGrid = GetGrid(PageProperties);
    if (pGrid == nullptr)
        return;
    pGrid->RemoveAll();
    CPFL_View* pView = ActivePage();
    if (pView == nullptr || pView->m_pFileObject == nullptr)
        return;
    // The person's fill empties the grid it is given: each person fills a
    // grid of its own, whose rows move over below the others.
    for (CMorvexObj* p = pView->m_pFileObject->NextDescendant(&kPersons, -1, nullptr); p != nullptr;
         p = pView->m_pFileObject->NextDescendant(&kPersons, -1, p)) {
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(p);
        if (pPerson == nullptr)
            continue;
        CMFCPropertyGridCtrl scratch;
        if (!scratch.Create(WS_CHILD, CRect(0, 0, 0, 0), this, 0))
            continue;
        // Mode 11: the person's data rows are editable.
        pPerson->FillInfoGrid(&scratch, this, 11);
        // Detaching shortens the scratch grid, so taking index 0 until nothing is left moves all
        // rows in their order. They are detached without being destroyed and have to leave before
        // the scratch window is destroyed below.
        while (scratch.GetPropertyCount() > 0) {
            CMFCPropertyGridProperty* pTop = scratch.GetProperty(0);
            pGrid->AddProperty(scratch.DetachProperty(pTop, FALSE), FALSE, FALSE);
        }
        scratch.DestroyWindow();
    }
    pGrid->ExpandAll(TRUE);
    pGrid->AdjustLayout();
}

void CPropertiesBarView::FillSignalsPage()
{
    CMFCPropertyGridCtrl* pGrid = GetGrid(PageSignals);
    if (pGrid == nullptr)
        return;
    pGrid->RemoveAll();
    // This list is shared with the Measure page. The table gives Signals to kind 16 and Measure to
    // kind 32, so for a view of one kind only one of them fills it.
    m_cursorGroups.clear();
    CPFL_View* pView = ActivePage();
    if (pView == nullptr || pView->m_pFileObject == nullptr)
        return;
    const CMOID signalId(CMOPFL_Signal::TypeId, 0);
    for (CMorvexObj* p = pView->m_pFileObject->NextDescendant(&kPersons, -1, nullptr); p != nullptr;
         p = pView->m_pFileObject->NextDescendant(&kPersons, -1, p)) {
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(p);
        if (pPerson == nullptr)
            continue;
        CString strCaption;
        strCaption.Format("%s %s", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString());
        CMFCPropertyGridProperty* pGroup =
            AddRow(*pGrid, kGroupRow, strCaption, reinterpret_cast<DWORD_PTR>(pPerson), nullptr);
        if (pGroup == nullptr)
            continue;
        for (CMorvexObj* q = pPerson->NextDescendant(&signalId, -1, nullptr); q != nullptr;
             q = pPerson->NextDescendant(&signalId, -1, q)) {
            const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(q);
            if (pSignal == nullptr || !pSignal->IsVisibleInWindow(pView->m_nDocumentKind, 0))
                continue;
            CString strLabel;
            pSignal->FormatCaption(strLabel, TRUE, FALSE, TRUE);
            AddSignalRow(*pGrid, *pSignal, pView->m_nDocumentKind, strLabel + ":", pGroup);
        }
        m_cursorGroups.push_back(pGroup);
    }
    pGrid->ExpandAll(TRUE);
    pGrid->AdjustLayout();
}

void CPropertiesBarView::BuildSignalsPageRows(CPFL_View* pView, CMFCPropertyGridCtrl& grid,
                                              CMFCPropertyGridProperty* pValues,
                                              CMFCPropertyGridProperty* pMeasured)
{
    auto* pPage = dynamic_cast<CPFL_View_Signals*>(pView);
    // Remembers whose signals the rows show, even if that is no session. OnBroadcast compares it
    // with the page's session and rebuilds when they differ.
    m_pRowsSession = pPage != nullptr ? pPage->m_pSession : nullptr;
    // The time row comes first in both groups and carries item data 0, so it reads back as a null
    // object. The signals follow in the same order in both groups.
    AddRow(grid, kTextRow, "Time [s]:", 0, pValues);
    AddRow(grid, kTextRow, "Time [s]:", 0, pMeasured);
    if (pPage == nullptr || pPage->m_pSignalsObject == nullptr || pPage->m_pSession == nullptr)
        return;
    // The signals the page draws: visible in its window type, with a
    // container in the shown session.
    for (int i = 0; i < pPage->m_pSignalsObject->GetChildCount(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(pPage->m_pSignalsObject->ChildAt(i));
        if (pSignal == nullptr || !pSignal->IsVisibleInWindow(pPage->m_nDocumentKind, 0) ||
            !SessionHasContainer(*pPage->m_pSession, pSignal->m_strCDType))
            continue;
        CString strCaption;
        pSignal->FormatCaption(strCaption, TRUE, FALSE, TRUE);
        AddSignalRow(grid, *pSignal, pPage->m_nDocumentKind, strCaption + ":", pValues);
        CString strMeasured;
        // A signal named "Pulse" with the unit "bpm" is labelled "Pulse [bpm]: ", and without a
        // unit "Pulse: ", so no empty brackets appear.
        if (pSignal->m_strUnit.IsEmpty())
            strMeasured.Format("%s: ", pSignal->m_strSignalName.GetString());
        else
            strMeasured.Format("%s [%s]: ", pSignal->m_strSignalName.GetString(), pSignal->m_strUnit.GetString());
        AddSignalRow(grid, *pSignal, pPage->m_nDocumentKind, strMeasured, pMeasured);
    }
}

// Builds the read-out groups that suit the view type and leaves the values blank. New groups are
// appended to the lists, so the lists must have been emptied before, as Rebuild does through
// ResetPages; otherwise First would still return a group from before.
void CPropertiesBarView::BuildMeasurePage()
{
    CMFCPropertyGridCtrl* pGrid = GetGrid(PageMeasure);
    if (pGrid == nullptr)
        return;
    pGrid->RemoveAll();
    m_pRowsSession = nullptr;
    CPFL_View* pView = ActivePage();
    if (pView == nullptr || pView->m_pFileObject == nullptr)
        return;
    const ULONGLONG nType = pView->m_nViewType;
    CMFCPropertyGridProperty* pValues = AddRow(*pGrid, kGroupRow, "Signal values", GroupSignalValues, nullptr);
    // Every page but the polar one measures between the cursor's marks.
    CMFCPropertyGridProperty* pMeasured =
        nType == 32 ? nullptr : AddRow(*pGrid, kGroupRow, "Measured values", GroupMeasuredValues, nullptr);
    // The signals page's rows; the other pages' rows come with those pages,
    // which name their modules and signals through the same read-outs.
    if (nType == kSignalsPage)
        BuildSignalsPageRows(pView, *pGrid, pValues, pMeasured);
    if (pValues != nullptr) {
        m_cursorGroups.push_back(pValues);
        pValues->Expand(TRUE);
    }
    if (pMeasured != nullptr) {
        m_measuredGroups.push_back(pMeasured);
        pMeasured->Expand(TRUE);
    }
    if (CMFCPropertyGridProperty* pInterval =
            AddRow(*pGrid, kGroupRow, "Interval values", GroupIntervalValues, nullptr)) {
        // The order of these four rows is fixed by ShowInterval, which writes name, length, start
        // and end by index.
        for (LPCTSTR lpszRow : {"Name:", "Length:", "Start:", "End:"})
            AddRow(*pGrid, kTextRow, lpszRow, 0, pInterval);
        m_intervalGroups.push_back(pInterval);
        pInterval->Expand(TRUE);
    }
    // The zones group starts without rows; ShowModuleZones fills it once a module is given.
    if (nType == kGraphPage || nType == kParameterXYPage)
        if (CMFCPropertyGridProperty* pZones = AddRow(*pGrid, kGroupRow, "Zones values", GroupZones, nullptr))
            m_zonesGroups.push_back(pZones);
    pGrid->AdjustLayout();
}

// --- Values -----------------------------------------------------------------------

BOOL CPropertiesBarView::TakesValuesFrom(const CPFL_View* pView) const
{
    // The view must be the one the rows were built for, since their item data names its objects,
    // and its kind must equal the Measure page's kind exactly. During a switch of pages the active
    // view can already be another one, and values are then ignored.
    return pView != nullptr && pView == m_pBoundView && PageTable[1].nDocumentKinds == pView->m_nDocumentKind;
}

// Writes texts to rows by index and blanks the rows beyond the end of the list. Unchanged rows are
// left alone, which matters because this runs on cursor movement.
void CPropertiesBarView::WriteGroupTexts(CMFCPropertyGridProperty* pGroup, const std::vector<CString>& texts)
{
    for (int i = 0; i < pGroup->GetSubItemsCount(); ++i) {
        const CString text = i < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(i)] : CString();
        CMFCPropertyGridProperty* pRow = pGroup->GetSubItem(i);
        // A row whose value is not a string reads as empty and would look unchanged next to an
        // empty text. The type test makes sure it gets a string value all the same.
        if (ValueText(*pRow) != text || pRow->GetValue().vt != VT_BSTR)
            pRow->SetValue(COleVariant(text));
    }
    if (CMFCPropertyGridCtrl* pGrid = GetGrid(PageMeasure))
        pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
}

void CPropertiesBarView::UpdateCursorValues(int x, int y)
{
    CMFCPropertyGridProperty* pGroup = First(m_cursorGroups);
    CPFL_View* pView = ActivePage();
    if (pGroup == nullptr || !TakesValuesFrom(pView))
        return;
    const std::vector<CObject*> items = RowItems(*pGroup);
    std::vector<CString> texts(items.size());
    // If either coordinate is -1 the view is not asked, and the texts stay empty. That is how
    // ClearHover wipes the values with (-1, -1).
    if (x != -1 && y != -1)
        pView->GetCursorValueTexts(x, y, items, texts);
    WriteGroupTexts(pGroup, texts);
}

void CPropertiesBarView::UpdateMeasuredValues(CObject* pCrossCursor)
{
    CMFCPropertyGridProperty* pGroup = First(m_measuredGroups);
    CPFL_View* pView = ActivePage();
    if (pGroup == nullptr || !TakesValuesFrom(pView))
        return;
    const std::vector<CObject*> items = RowItems(*pGroup);
    std::vector<CString> texts(items.size());
    // The cursor object is only tested for null: the view works out the texts itself, and null
    // blanks the group.
    if (pCrossCursor != nullptr)
        pView->GetMeasuredValueTexts(items, texts);
    WriteGroupTexts(pGroup, texts);
}

// Null, or an object that is not an interval, leaves all four texts empty and so clears the group.
void CPropertiesBarView::ShowInterval(CObject* pObject)
{
    CMFCPropertyGridProperty* pGroup = First(m_intervalGroups);
    CPFL_View* pView = ActivePage();
    if (pGroup == nullptr || !TakesValuesFrom(pView))
        return;
    std::vector<CString> texts(4);
    if (const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pObject)) {
        texts[0] = pInterval->GetName();
        texts[1] = pInterval->FormatLength();
        // Sample numbers become times only through a session, which is taken from the frame's
        // signals page even if another page is in front. Without that page or its session, name
        // and length are shown while start and end stay blank.
        const auto* pPage = dynamic_cast<const CPFL_View_Signals*>(GetActiveFrameView(kSignalsPage));
        if (pPage != nullptr && pPage->m_pSession != nullptr) {
            pPage->m_pSession->FormatSampleTime(texts[2], pInterval->m_nStartSample);
            pPage->m_pSession->FormatSampleTime(texts[3], pInterval->m_nEndSample);
        }
    }
    WriteGroupTexts(pGroup, texts);
}

// Blanks the cursor and interval values of a recall page. The measured values stay, as they belong
// to the set marks and not to the hovering mouse.
void CPropertiesBarView::ClearHover()
{
    const CPFL_View* pView = ActivePage();
    if (pView == nullptr || pView->m_nDocumentKind != kRecallKind)
        return;
    UpdateCursorValues(-1, -1);
    ShowInterval(nullptr);
}

// Replaces the content of the zones group with one module's zones and their hit counts. Null, an
// object that is no module, or a module without zones leaves the group empty and collapsed.
void CPropertiesBarView::ShowModuleZones(CObject* pObject)
{
    CMFCPropertyGridProperty* pZones = First(m_zonesGroups);
    CMFCPropertyGridCtrl* pGrid = GetGrid(PageMeasure);
    if (pZones == nullptr || pGrid == nullptr)
        return;
    const BOOL bLocked = LockWindowUpdate();
    // Index 0 is taken each time because the removal moves the remaining rows up.
    while (pZones->GetSubItemsCount() > 0) {
        CMFCPropertyGridProperty* pSub = pZones->GetSubItem(0);
        pZones->RemoveSubItem(pSub, TRUE);
    }
    const auto* pModule = dynamic_cast<const CMOModule*>(pObject);
    const CMOMVX_Zones* pList = pModule != nullptr ? pModule->GetZones() : nullptr;
    if (pList != nullptr && pList->GetChildCount() > 0) {
        const COLORREF crModule = static_cast<COLORREF>(pModule->m_nColor) & 0x00FFFFFFu;
        CMFCPropertyGridProperty* pGroup = AddRow(*pGrid, kGroupRow, pModule->GetCaption(TRUE, FALSE, FALSE),
                                                  reinterpret_cast<DWORD_PTR>(pModule), pZones, crModule);
        // Zones are added from the last to the first, so the module's last zone is the top row.
        for (int i = pList->GetChildCount() - 1; pGroup != nullptr && i >= 0; --i) {
            const auto* pZone = dynamic_cast<const CMOMVX_Zone*>(pList->ChildAt(i));
            if (pZone == nullptr)
                continue;
            // Zones keep ARGB colours.
            const COLORREF crZone = SwapRedBlue(pZone->GetColor()) & 0x00FFFFFFu;
            CMFCPropertyGridProperty* pRow = AddRow(*pGrid, kTextRow, pZone->GetName(),
                                                    reinterpret_cast<DWORD_PTR>(pZone), pGroup, TextOn(crZone), crZone);
            CString strCount;
            strCount.Format("%d", static_cast<int>(pZone->GetHits()));
            if (pRow != nullptr)
                pRow->SetValue(COleVariant(strCount));
        }
        if (pGroup != nullptr)
            pGroup->Expand(TRUE);
        pZones->Expand(FALSE);
        pZones->Expand(TRUE);
        pGrid->AdjustLayout();
    } else {
        pZones->Expand(FALSE);
        Relayout();
    }
    if (bLocked)
        UnlockWindowUpdate();
    pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
}

// --- Editing ----------------------------------------------------------------------

LRESULT CPropertiesBarView::OnGridPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* pProp = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    CMFCPropertyGridCtrl* pGrid = GetGrid(PageProperties);
    // The message can come from any of the grids. Only a row that is in the persons' grid, while
    // that page is current, is taken as an edit, because the item data is read as a row number
    // from here on.
    if (pProp == nullptr || pGrid == nullptr || m_nCurrentPage != PageProperties || !pGrid->IsInGrid(pProp))
        return 0;
    ApplyPropertyEdit(pProp);
    return 0;
}

// Takes an edited row over into its person. The item data selects the field; the text is checked
// where the field has a format, and a rejected text is replaced by the stored value. Changes to
// weight, height or special fields are also broadcast, since they use the analysis update code.
void CPropertiesBarView::ApplyPropertyEdit(CMFCPropertyGridProperty* pProp)
{
    CMOPFL_Person* pPerson = PersonOfRow(pProp);
    if (pPerson == nullptr)
        return;
    const auto nRow = static_cast<int>(pProp->GetData());
    const CString text = ValueText(*pProp);
    auto show = [pProp](const CString& value) { pProp->SetValue(COleVariant(value)); };
    // As the person's rows show them: no height of 0, no unknown year.
    auto shortText = [nRow](SHORT n) {
        CString s;
        // For height (row 13) only 0 is blank. For the two year rows -1 and 32484 are blank, while
        // a 0 there shows as "0".
        if (nRow == 13 ? n != 0 : n != -1 && n != 32484)
            s.Format("%d", static_cast<int>(n));
        return s;
    };
    switch (nRow) {
    case 3:
    case 4:
    case 11:
        pPerson->SetValueById(nRow == 3 ? PFLPERSON_ADDRESS : nRow == 4 ? PFLPERSON_EMAIL : PFLPERSON_SEX, &text,
                              TRUE);
        break;
    case 12: {
        // Digits and '.' only: no sign, no bounds.
        const double undefined = std::nan("");
        if (!CheckFloatText(text, 0, 1, 0, undefined, undefined)) {
            show(pPerson->m_fWeight == 0.0f ? CString() : DoubleToStr(pPerson->m_fWeight, 10, -1));
            break;
        }
        CString dotted = text;
        // atof stops at a comma in the default C locale: "72,5" would give 72, while "72.5" gives
        // the full value.
        dotted.Replace(',', '.');
        const auto fWeight = static_cast<float>(std::atof(dotted));
        // The broadcast goes out only when the person reports that the value was taken over.
        if (pPerson->SetValueById(PFLPERSON_WEIGHT, &fWeight, TRUE))
            BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        break;
    }
    case 13:
    case 14:
    case 15: {
        const int nId = nRow == 13 ? PFLPERSON_HEIGHT : nRow == 14 ? PFLPERSON_BIRTHYEAR : PFLPERSON_SPORTSINCE;
        // A reference into the person, not a copy: after SetValueById it reads the value now
        // stored, so the year rows below show what was kept and not what was typed.
        SHORT& nStored = nRow == 13 ? pPerson->m_nHeight : nRow == 14 ? pPerson->m_nBirthyear : pPerson->m_nSportSince;
        if (!CheckTypedValue(text, 4, 0, 1, 0)) {
            show(shortText(nStored));
            break;
        }
        const auto nValue = static_cast<short>(std::atoi(text));
        const BOOL bChanged = pPerson->SetValueById(nId, &nValue, TRUE);
        if (nRow == 13 && bChanged)
            BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        if (nRow != 13)
            show(shortText(nStored));
        break;
    }
    default: {
        // Row numbers from 1000 up are special fields and serve directly as field ids. Lower
        // numbers without a case of their own are ignored.
        if (nRow < 1000)
            break;
        CMOFile* pFile = nullptr;
        // The field definitions belong to the file, which can be several levels above the person,
        // so the parents are climbed until the first file is met.
        for (CMorvexObj* p = pPerson->GetParent(); p != nullptr && pFile == nullptr; p = p->GetParent())
            pFile = dynamic_cast<CMOFile*>(p);
        CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
        if (pFields == nullptr)
            break;
        // The fields object is the file's, the bytes are the person's. Loading them first makes
        // the reads below give this person's values and not those of one handled before.
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
        if (!pFields->HasField(nRow))
            break;
        const CString stored = pFields->GetValue(nRow);
        if (!CheckTypedValue(text, pFields->GetFieldKind(nRow), 0, 1, 0)) {
            show(stored);
            break;
        }
        // A text equal to the stored one apart from case counts as unchanged: the person is not
        // marked as modified and no broadcast is sent.
        if (text.CompareNoCase(stored) == 0)
            break;
        pFields->SetValue(nRow, text);
        pPerson->SetModified(TRUE, FALSE, TRUE);
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        break;
    }
    }
}

// --- Broadcast and window ---------------------------------------------------------

void CPropertiesBarView::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    // Sorts the broadcasts by how much they upset. Changed setup or signals rebuild with the tab
    // index kept, a new page rebuilds with its default tab, measuring moves only rewrite texts,
    // and session or interval edits refill the persons' grid. Without an active page, or outside
    // the code range, nothing happens.
    CPFL_View* pView = ActivePage();
    if (pView == nullptr || nCode < UPD_APPLY_BAR_SETUP || nCode > 808 || m_hWnd == nullptr)
        return;
    // The signal rows follow the page's session: a recalled page takes its
    // first session only after it reported ready, and another tab brings
    // other signals.
    if (nCode == UPD_SESSION_SELECTED || nCode == UPD_INTERVAL_SELECTED) {
        const auto* pPage = dynamic_cast<const CPFL_View_Signals*>(pView);
        // The code then goes on to the switch, so a selected interval can both rebuild the rows
        // here and refresh the persons' page below.
        if (pPage != nullptr && pPage == m_pBoundView && pPage->m_pSession != m_pRowsSession)
            Rebuild(FALSE, FALSE);
    }
    switch (nCode) {
    case UPD_APPLY_BAR_SETUP:
    case UPD_SIGNAL_SELECTED:
    case UPD_AMGRAPH_SELECTED:
    case UPD_AMXYPLOT_SELECTED:
    case UPD_POLAR_SELECTED:
    case UPD_XYPLOT_SELECTED:
    case UPD_SIGNAL_COLOUR_CHANGED:
    case UPD_SIGNAL_UNITS_CHANGED:
    case 702:
    case UPD_ANALYSIS_SETUP_CHANGED:
    case UPD_MONITOR_STARTED:
    case UPD_MONITOR_STOPPED:
        Rebuild(FALSE, FALSE);
        break;
    case UPD_SIGNAL_VIEW_READY:
    case UPD_PAGE_SWITCHED:
        // Bound before the rebuild and from then on only compared, never dereferenced here, so a
        // closed view's pointer does no harm by staying.
        m_pBoundView = pView;
        Rebuild(FALSE, TRUE);
        break;
    case UPD_VIEW_ACTIVATED:
        // Activating the bound view again changes nothing, so the user's tab survives a mere
        // change of focus. A view without a file object is not bound, as it would have no rows to
        // show.
        if (pView != m_pBoundView && pView->m_pFileObject != nullptr) {
            m_pBoundView = pView;
            Rebuild(FALSE, TRUE);
        }
        break;
    case UPD_SIGNALS_ZOOMED:
    case UPD_SIGNALS_AMPLITUDE:
    case UPD_AMGRAPH_AMPLITUDE:
    case UPD_AMGRAPH_ZOOMED:
    case UPD_AMXYPLOT_AMPLITUDE:
        UpdateMeasuredValues(reinterpret_cast<CObject*>(nValue1));
        break;
    case UPD_SESSIONS_CHANGED:
    case UPD_SESSION_RELOADED:
    case 302:
    case 304:
    case UPD_INTERVAL_ADDED:
    case UPD_INTERVALS_REBUILT:
    case UPD_INTERVAL_RENAMED:
    case 403:
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
        // Skipped unless the persons' page is the one in view, which spares the refill while
        // another tab is in front.
        if (m_nCurrentPage == PageProperties)
            RefreshPage(PageProperties);
        break;
    case 808:
        ShowModuleZones(nullptr);
        break;
    default:
        break;
    }
}

void CPropertiesBarView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The strip sends its presses here; it makes the hit tab current.
    if (m_tabs.GetSafeHwnd() != nullptr) {
        m_tabs.OnLButtonDown(nFlags, point);
        const int nTab = m_tabs.GetCurSel();
        // Pressing the current tab again, or a spot that leaves no tab current, does not switch
        // pages.
        if (nTab != m_nCurrentTab && nTab >= 0)
            SelectPage(nTab);
    }
    Default();
}

void CPropertiesBarView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // The strip takes the pane's size messages; the pages follow here.
    CMorvexFormView::OnWindowPosChanged(lpwndpos);
    // SWP_NOSIZE is set when the window was only moved or restacked; the child windows then keep
    // their places.
    if ((lpwndpos->flags & SWP_NOSIZE) == 0)
        Relayout();
}

void CPropertiesBarView::OnSetFocus(CWnd* pOldWnd)
{
    CMorvexFormView::OnSetFocus(pOldWnd);
    // Once the pane has the focus, the cursor and interval values from the last hover are cleared.
    ClearHover();
}
