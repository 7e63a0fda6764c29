/*
 * Builds the pages and bars of a personal-file frame from tables and keeps its layout, menu and
 * commands in step with the page shown. OnCreateClient puts the pages into one splitter cell and
 * AttachDocument has CreateBars make the bars; both find classes by name through FindPFLClass, so
 * an absent class does not stop the frame. A bar made is held both in m_bars, which the destructor
 * deletes from, and in m_rowBars, which only serves lookup by row. The two leaf classes choose the
 * pages, while the document kind selects the bar columns and the class name suffix.
 */
#include "views/documents/CPFL_CldFrm.h"

#include "db/CMOTable.h"
#include "db/CDeviceRowsCache.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_XYplotSet.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/CMorvexObj.h"
#include "model/CMorvexError.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "config/CurrentSubdevice.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CView.h"
#include "res/resource.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/CMorvexFormView.h"
#include "views/documents/CPFL_View.h"
#include "views/documents/CReportPageLink.h"
#include "views/documents/FramePageSwitch.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPFL_CldFrm, CMorvexCldFrm)
IMPLEMENT_DYNCREATE(CPFL_CldFrm_Monitor, CPFL_CldFrm)
IMPLEMENT_DYNCREATE(CPFL_CldFrm_Recall, CPFL_CldFrm)

BEGIN_MESSAGE_MAP(CPFL_CldFrm, CMorvexCldFrm)
    ON_COMMAND_RANGE(2828, 2834, &CPFL_CldFrm::OnSwitchPage)
    ON_UPDATE_COMMAND_UI_RANGE(2828, 2834, &CPFL_CldFrm::OnUpdateSwitchPage)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

// Creation styles by side. A table row has one per frame kind because the sides can differ: Info
// is at the top in a monitor frame and at the bottom in a recall frame.
constexpr DWORD kTop = 0x2808;
constexpr DWORD kBottom = 0x8208;
constexpr DWORD kRight = 0x4108;
constexpr DWORD kLeft = 0x1408;
constexpr int kLowerPaneHeight = 125;

using R = PFLBarRow;
// The rows must stay in the order of PFLBarRow, since GetPFLBarRowInfo finds a row by position:
// Info has the value 2 and so must be at index 1. The creation order is separate and comes from
// the two order columns: Sessions has 0 for monitor, so it is not made there, and 9 for recall.
constexpr PFLBarRowInfo kBarRows[PFLBarRowCount] = {
    {R::Sessions, "CPFL_Bar_Sessions", 11521, 4215, kTop, kTop, 0, FALSE, 9, TRUE},
    {R::Info, "CPFL_Bar_Info", 11520, 4196, kTop, kBottom, 1, FALSE, 1, TRUE},
    {R::Intervals, "CPFL_Bar_Intervals", 11523, 0, kBottom, kBottom, 0, FALSE, 29, TRUE},
    {R::Display, "CPFL_Bar_Display", 11524, 4175, kBottom, kBottom, 2, TRUE, 0, FALSE},
    {R::ComputerRace, "CPFL_Bar_Computer_Race", 11525, 4169, kTop, kTop, 8, FALSE, 0, FALSE},
    {R::Trainings, "CPFL_Bar_Trainings", 11537, 4217, kRight, kRight, 7, FALSE, 0, FALSE},
    {R::ReportPult, "CPFL_Bar_Report_Pult", 11522, 4199, kRight, kRight, 0, FALSE, 3, TRUE},
    {R::Periodes, "CPFL_Bar_Signals_Periodes", 11526, 0, kTop, kTop, 0, FALSE, 16, TRUE},
    {R::SignalsAxisYLeft, "CPFL_Bar_Signals_AxisYLeft", 11531, 0, kLeft, kLeft, 10, TRUE, 12, TRUE},
    {R::SignalsAxisYRight, "CPFL_Bar_Signals_AxisYRight", 11532, 0, kRight, kRight, 11, TRUE, 13, TRUE},
    {R::SignalsAxisX, "CPFL_Bar_Signals_AxisX", 11530, 0, kBottom, kBottom, 9, TRUE, 11, TRUE},
    {R::SignalsPult, "CPFL_Bar_Signals_Pult", 11534, 4216, kRight, kRight, 0, FALSE, 2, TRUE},
    {R::SignalsRanges, "CPFL_Bar_Signals_Ranges", 11535, 0, kTop, kTop, 0, FALSE, 15, FALSE},
    {R::SignalsVideo, "CPFL_Bar_Signals_Video", 11536, 0, kTop, kTop, 0, FALSE, 10, TRUE},
    {R::AMStatAxisX, "CPFL_Bar_AMStat_AxisX", 11539, 0, kBottom, kBottom, 0, FALSE, 17, TRUE},
    {R::AMStatAxisYLeft, "CPFL_Bar_AMStat_AxisYLeft", 11540, 0, kLeft, kLeft, 0, FALSE, 21, TRUE},
    {R::AMStatAxisYRight, "CPFL_Bar_AMStat_AxisYRight", 11541, 0, kRight, kRight, 0, FALSE, 25, TRUE},
    {R::AMStatRanges, "CPFL_Bar_AMStat_Ranges", 11542, 0, kTop, kTop, 0, FALSE, 14, TRUE},
    {R::AMStatPult, "CPFL_Bar_AMStat_Pult", 11538, 4152, kRight, kRight, 0, FALSE, 4, TRUE},
    {R::AMGraphAxisX, "CPFL_Bar_AMGraph_AxisX", 11548, 0, kBottom, kBottom, 12, TRUE, 18, TRUE},
    {R::AMGraphAxisYLeft, "CPFL_Bar_AMGraph_AxisYLeft", 11549, 0, kLeft, kLeft, 13, TRUE, 22, TRUE},
    {R::AMGraphAxisYRight, "CPFL_Bar_AMGraph_AxisYRight", 11550, 0, kRight, kRight, 14, TRUE, 26, TRUE},
    {R::AMGraphPult, "CPFL_Bar_AMGraph_Pult", 11547, 4150, kRight, kRight, 3, TRUE, 5, TRUE},
    {R::AMXYplotAxisX, "CPFL_Bar_AMXYplot_AxisX", 11552, 0, kBottom, kBottom, 15, TRUE, 19, TRUE},
    {R::AMXYplotAxisYLeft, "CPFL_Bar_AMXYplot_AxisYLeft", 11553, 0, kLeft, kLeft, 16, TRUE, 23, TRUE},
    {R::AMXYplotAxisYRight, "CPFL_Bar_AMXYplot_AxisYRight", 11554, 0, kRight, kRight, 17, TRUE, 27, TRUE},
    {R::AMXYplotPult, "CPFL_Bar_AMXYplot_Pult", 11551, 4151, kRight, kRight, 4, TRUE, 6, TRUE},
    {R::PolarPult, "CPFL_Bar_Polar_Pult", 11527, 4211, kRight, kRight, 5, TRUE, 7, TRUE},
    {R::XYplotAxisX, "CPFL_Bar_XYplot_AxisX", 11544, 0, kBottom, kBottom, 18, TRUE, 20, TRUE},
    {R::XYplotAxisYLeft, "CPFL_Bar_XYplot_AxisYLeft", 11545, 0, kLeft, kLeft, 19, TRUE, 24, TRUE},
    {R::XYplotAxisYRight, "CPFL_Bar_XYplot_AxisYRight", 11546, 0, kRight, kRight, 20, TRUE, 28, TRUE},
    {R::XYplotPult, "CPFL_Bar_XYplot_Pult", 11543, 4220, kRight, kRight, 6, TRUE, 8, TRUE},
};

struct PerModelRow {
    const char* pszDocument;
    const char* pszPage;
    const char* pszDeviceType;
    const char* pszClass;
};
// The recall kind has only polar rows because the recall leaf names its other page classes
// directly. A new bike model needs a row for each page code that the leaves leave to this table.
constexpr PerModelRow kPerModelPages[] = {
    {"MO", "SIG", "DE_ZENTROVA", "CPFL_View_Signals_Monitor_ZentRova"},
    {"MO", "SIG", "DE_ZENTROVA_B", "CPFL_View_Signals_Monitor_ZentRovaB"},
    {"MO", "AMG", "DE_ZENTROVA", "CPFL_View_AMGraph_Monitor_ZentRova"},
    {"MO", "AMG", "DE_ZENTROVA_B", "CPFL_View_AMGraph_Monitor_ZentRovaB"},
    {"MO", "AMX", "DE_ZENTROVA", "CPFL_View_AMXYplot_Monitor_ZentRova"},
    {"MO", "AMX", "DE_ZENTROVA_B", "CPFL_View_AMXYplot_Monitor_ZentRovaB"},
    {"MO", "POL", "DE_ZENTROVA", "CPFL_View_Polar_Monitor_ZentRova"},
    {"MO", "POL", "DE_ZENTROVA_B", "CPFL_View_Polar_Monitor_ZentRovaB"},
    {"RE", "POL", "DE_ZENTROVA", "CPFL_View_Polar_Recall_ZentRova"},
    {"RE", "POL", "DE_ZENTROVA_B", "CPFL_View_Polar_Recall_ZentRovaB"},
    {"MO", "XYP", "DE_ZENTROVA", "CPFL_View_XYplot_Monitor_ZentRova"},
    {"MO", "XYP", "DE_ZENTROVA_B", "CPFL_View_XYplot_Monitor_ZentRovaB"},
};

// A local static is built on first use, so the resolver can be set or asked at any time, even
// during static initialisation.
PFLClassResolver& Resolver()
{
    static PFLClassResolver resolver;
    return resolver;
}

// Without an open sub-devices set the type is empty and matches no per-model row, so
// OnCreateClient reports each page that depends on the model and leaves it out.
CString CurrentDeviceType()
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeById(CurrentSubdeviceId)
                                           : CString();
}

// The command ids do not follow the page bits throughout: 2830 is page 8 and 2831 is page 4. An id
// outside the range gives 0, which is no page.
ULONGLONG PageOfCommand(UINT nId)
{
    switch (nId) {
    case 2828: return 1;
    case 2829: return 2;
    case 2830: return 8;
    case 2831: return 4;
    case 2832: return 16;
    case 2833: return 32;
    case 2834: return 64;
    default: return 0;
    }
}

} // namespace

// There is no range check: the row must be one of the enumerators, 1 to 32.
const PFLBarRowInfo& GetPFLBarRowInfo(PFLBarRow row)
{
    return kBarRows[static_cast<int>(row) - 1];
}

// All three keys must match, and the first such row wins. For example "MO", "POL" and
// "DE_ZENTROVA_B" give CPFL_View_Polar_Monitor_ZentRovaB. The result points to a literal and is
// not to be freed.
const char* LookupPerModelPageClass(LPCTSTR lpszDocument, LPCTSTR lpszPage, LPCTSTR lpszDeviceType)
{
    for (const PerModelRow& row : kPerModelPages) {
        if (CompareCollated(row.pszDocument, lpszDocument) == 0 && CompareCollated(row.pszPage, lpszPage) == 0 &&
            CompareCollated(row.pszDeviceType, lpszDeviceType) == 0)
            return row.pszClass;
    }
    return nullptr;
}

// Hands back the resolver that was in place, so that a caller can restore it afterwards. An empty
// function turns the override off.
PFLClassResolver SetPFLClassResolver(PFLClassResolver resolver)
{
    PFLClassResolver previous = std::move(Resolver());
    Resolver() = std::move(resolver);
    return previous;
}

// A resolver may decline a name by returning null; the lookup then goes on to the classes
// registered with the runtime. Null as the final answer means the class is not there, and callers
// skip that page or bar.
CRuntimeClass* FindPFLClass(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    if (Resolver())
        if (CRuntimeClass* pClass = Resolver()(lpszClassName))
            return pClass;
    return CRuntimeClass::FromName(lpszClassName);
}

// --- CPFL_CldFrm --------------------------------------------------------------

CPFL_CldFrm::CPFL_CldFrm() = default;

// Clearing both lists leaves no pointer to a deleted bar for the base destructor or the calls
// below. The host is told to drop the frame before the closing is broadcast, so receivers run
// after the removal.
CPFL_CldFrm::~CPFL_CldFrm()
{
    // The bars go in reverse creation order.
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it)
        delete *it;
    m_bars.clear();
    for (auto& bars : m_rowBars)
        bars.clear();
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RemoveChildFrame(this);
    BroadcastUpdate(FALSE, 0, 0, UPD_FRAME_CLOSED);
}

// Null until the splitter has its window. The cast is needed because a const getter hands out a
// splitter that callers may change.
CMultiViewSplitter* CPFL_CldFrm::GetPageSplitter() const
{
    return m_splitter.GetSafeHwnd() != nullptr ? const_cast<CMultiViewSplitter*>(&m_splitter) : nullptr;
}

// Only a splitter that cannot be created fails the frame. The pages share cell (0, 0) and are told
// apart by page id; the form sits alone in cell (1, 0) with id 0.
BOOL CPFL_CldFrm::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_splitter.AddView(1, 0, RUNTIME_CLASS(CMyFormView), 0, pContext);
    const CString strDeviceType = CurrentDeviceType();
    for (const PageEntry& page : GetPageEntries()) {
        const char* pszClass = page.pszClass;
        // No class name means the bike model decides: page code "SIG" in a monitor frame with
        // device type DE_ZENTROVA gives CPFL_View_Signals_Monitor_ZentRova. A model without a row
        // is reported as a warning and the remaining pages are still added.
        if (pszClass == nullptr) {
            pszClass = LookupPerModelPageClass(DocumentCode(), page.pszPageCode, strDeviceType);
            if (pszClass == nullptr) {
                CString strFormat;
                strFormat.LoadString(IDS_PFL_NO_PAGE_FOR_DEVICE);
                CString strText;
                strText.Format(strFormat.GetString(), page.pszPageCode, strDeviceType.GetString());
                MorvexReportError(0, MVX_ERROR_WARNING, strText, "");
                continue;
            }
        }
        // A name that resolves to no class is passed over without a message, unlike a model that
        // has no row.
        if (CRuntimeClass* pClass = FindPFLClass(pszClass))
            m_splitter.AddView(0, 0, pClass, page.nPageId, pContext);
    }
    // RelayoutViews does nothing before this is set, so a size change during creation cannot lay
    // out a half-built splitter.
    m_bClientCreated = TRUE;
    return TRUE;
}

// Expects to run once per frame, because CreateBars appends to the row lists without looking for
// bars already made.
void CPFL_CldFrm::AttachDocument(CDocument* pDocument)
{
    CMorvexCldFrm::AttachDocument(pDocument);
    CreateBars();
}

void CPFL_CldFrm::SetFileObject(CMorvexObj* pFileObject)
{
    CMorvexCldFrm::SetFileObject(pFileObject);
    // The persons of a personal file, as the pages find their rider.
    static const CMOID kPersons(3460, 9);
    SetCurrentPerson(pFileObject != nullptr ? pFileObject->FindDescendant(&kPersons) : nullptr);
}

// Takes the rows whose order for this frame kind is above 0, sorts them by it and makes the bars
// in that sequence. A monitor frame starts with Info, Display and AMGraphPult (1, 2, 3), a recall
// frame with Info, SignalsPult and ReportPult.
void CPFL_CldFrm::CreateBars()
{
    const BOOL bMonitor = GetDocumentKind() == 16;
    const char* pszLeaf = bMonitor ? "_Monitor" : "_Recall";
    std::vector<const PFLBarRowInfo*> rows;
    for (const PFLBarRowInfo& row : kBarRows) {
        if ((bMonitor ? row.nMonitorOrder : row.nRecallOrder) > 0)
            rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [bMonitor](const PFLBarRowInfo* a, const PFLBarRowInfo* b) {
        return (bMonitor ? a->nMonitorOrder : a->nRecallOrder) < (bMonitor ? b->nMonitorOrder : b->nRecallOrder);
    });
    for (const PFLBarRowInfo* pRow : rows) {
        // The suffix completes the name: "CPFL_Bar_Info" becomes "CPFL_Bar_Info_Recall" in a
        // recall frame.
        CRuntimeClass* pClass = FindPFLClass(CString(pRow->pszClass) + pszLeaf);
        // A bar whose class is not in the program yet is missing, not failing.
        if (pClass == nullptr)
            continue;
        const int nCount = pRow->row == PFLBarRow::Periodes ? PFLPeriodesBarCount : 1;
        for (int i = 0; i < nCount; ++i) {
            CObject* pObject = pClass->CreateObject();
            auto* pBar = dynamic_cast<CPFL_Bar*>(pObject);
            // Covers both a failed creation, where the delete of null does nothing, and an object
            // of another type. Only this row is given up.
            if (pBar == nullptr) {
                delete pObject;
                break;
            }
            const DWORD dwStyle = bMonitor ? pRow->dwMonitorStyle : pRow->dwRecallStyle;
            // The bar gets its frame before its window exists, so it can already use the frame
            // while the window is being created.
            pBar->BindView(this);
            const BOOL bCreated = pRow->nTemplate != 0 ? pBar->Create(this, pRow->nTemplate, dwStyle, pRow->nId)
                                                       : pBar->CreatePlain(this, dwStyle, pRow->nId);
            // The bar is not in any list yet, so it is deleted here. Unlike a missing class, a
            // failed window ends the whole run: bars made before it stay, later rows get none.
            if (!bCreated) {
                delete pBar;
                return;
            }
            // Bars start hidden whatever the table says. The table's on value goes into m_shown,
            // which IsBarOn reads, so a bar can count as on while its window is hidden.
            ShowControlBar(pBar, FALSE, TRUE);
            AddBar(pBar);
            pBar->m_shown = bMonitor ? pRow->bMonitorOn : pRow->bRecallOn;
            m_rowBars[static_cast<int>(pRow->row) - 1].push_back(pBar);
        }
    }
}

// Null is a normal answer: the row may not belong to this frame kind, its class may be absent, or
// the index may be past the bars made.
CPFL_Bar* CPFL_CldFrm::GetBar(PFLBarRow row, int nIndex) const
{
    const int nRow = static_cast<int>(row) - 1;
    if (nRow < 0 || nRow >= PFLBarRowCount)
        return nullptr;
    const auto& bars = m_rowBars[nRow];
    return nIndex >= 0 && nIndex < static_cast<int>(bars.size()) ? bars[nIndex] : nullptr;
}

// Asks the first bar of the row, which for the periodes row speaks for all eight.
BOOL CPFL_CldFrm::IsBarOn(PFLBarRow row) const
{
    const CPFL_Bar* pBar = GetBar(row);
    return pBar != nullptr ? pBar->m_shown : FALSE;
}

void CPFL_CldFrm::ShowRowBar(PFLBarRow row, BOOL bToggle, BOOL bShow)
{
    const int nRow = static_cast<int>(row) - 1;
    if (nRow < 0 || nRow >= PFLBarRowCount)
        return;
    for (CPFL_Bar* pBar : m_rowBars[nRow])
        ShowBar(pBar, bToggle, bShow);
}

CView* CPFL_CldFrm::GetPageView(ULONGLONG nPageId) const
{
    return dynamic_cast<CView*>(m_splitter.GetView(nPageId));
}

// The id counts only when the splitter really returned a view for the cell.
ULONGLONG CPFL_CldFrm::GetShownPageId() const
{
    ULONGLONG nId = 0;
    return m_splitter.GetPaneView(0, 0, nId) != nullptr ? nId : 0;
}

BOOL CPFL_CldFrm::HasPageViews() const
{
    return TRUE;
}

void CPFL_CldFrm::CollectPageViews(std::vector<CBroadcastReceiver*>& views)
{
    m_splitter.CollectViews(views);
}

// Called with an object the frame must let go of; dropping the matching pointers keeps pages and
// bars from reaching it through the frame. The object itself is not deleted here.
void CPFL_CldFrm::ReleaseObjectFromFrame(CObject* pObject)
{
    if (pObject == m_pCurrentPerson)
        m_pCurrentPerson = nullptr;
    if (pObject == m_pFileObject)
        m_pFileObject = nullptr;
}

void CPFL_CldFrm::SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify)
{
    SwitchFramePage(*this, m_splitter, GetDocumentKind(), nViewType, bForce, bNotify, UPD_PAGE_SWITCHED);
}

// With 600 pixels available and the display bar on, the lower row gets 125 and the upper 600 - 125
// - 3 = 472; with it off they get 0 and 597. In a very low frame the upper row stops at 0 instead
// of going negative.
void CPFL_CldFrm::RelayoutViews(int nWhich)
{
    if (!m_bClientCreated || m_splitter.GetSafeHwnd() == nullptr)
        return;
    // The rows share what the bars leave of the client area; measured on
    // the frame's whole client area the lower pane would lose what the
    // bars take.
    CRect rcSplitter;
    m_splitter.GetClientRect(&rcSplitter);
    const int nWidth = std::min(m_nClientWidth, rcSplitter.Width());
    const int nHeight = std::min(m_nClientHeight, rcSplitter.Height());
    m_splitter.SetColumnInfo(0, nWidth + 1, 0);
    const int nLower = IsDisplayBarOn() ? kLowerPaneHeight : 0;
    m_splitter.SetRowInfo(1, nLower, 0);
    m_splitter.SetRowInfo(0, std::max(0, nHeight - nLower - 3), 0);
    m_splitter.RecalcLayout();
    // A null sender leaves no view out of the update, so each one redraws for its new size.
    if (m_pAttachedDocument != nullptr)
        m_pAttachedDocument->UpdateAllViews(nullptr);
}

void CPFL_CldFrm::OnSwitchPage(UINT nId)
{
    SwitchView(PageOfCommand(nId), FALSE, TRUE);
}

// Only the command of page 64 is ever greyed: it needs both the device feature and the plot set.
// The check mark follows the active view type, so it moves with the page however the switch was
// made.
void CPFL_CldFrm::OnUpdateSwitchPage(CCmdUI* pCmdUI)
{
    const ULONGLONG nPage = PageOfCommand(pCmdUI->m_nID);
    if (nPage == 64) {
        // From memory: this runs on every idle pass, one after each packet of a streaming bike.
        const BOOL bFeature = CDeviceRowsCache::Shared().GetDeviceFeatureOfSubDevice(
            CurrentSubdeviceId, CMPA_DevicesSet::FeatureXYplotView);
        // The table was opened at start-up when its set is there; the set
        // itself is queried only when used.
        pCmdUI->Enable(bFeature && g_pMPA_XYplotSet != nullptr);
    }
    pCmdUI->SetCheck(GetActiveViewType() == nPage ? 1 : 0);
}

void CPFL_CldFrm::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMorvexCldFrm::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The first message after creation goes to the base class only and uses up the flag. Later
    // activations bring back the bars and menu of the page and reload it; deactivation stops
    // below.
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        return;
    }
    if (!bActivate)
        return;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    const ULONGLONG nCurrent = m_splitter.GetActiveViewId();
    if (nCurrent != 0 && pHost != nullptr)
        pHost->ShowControlBarsForState(GetDocumentKind(), nCurrent);
    ULONGLONG nShown = 0;
    // The menu comes from the page in the upper cell. A page that is no CPFL_View is tried as a
    // report page link, which offers the same two steps through its own interface.
    if (auto* pPage = dynamic_cast<CPFL_View*>(m_splitter.GetPaneView(0, 0, nShown))) {
        if (pHost != nullptr)
            pHost->SetCurrentMenuId(pPage->m_nMenuId);
        // The selector -1 reloads without the check for being the current page of the active frame
        // that -2 asks for.
        pPage->ReloadData(-1);
    } else if (auto* pReport = dynamic_cast<CReportPageLink*>(m_splitter.GetPaneView(0, 0, nShown))) {
        if (pHost != nullptr)
            pHost->SetCurrentMenuId(pReport->GetPageMenuId());
        pReport->ReloadReportPage(-1);
    }
}

// --- Leaves -------------------------------------------------------------------

CPFL_CldFrm_Monitor::CPFL_CldFrm_Monitor() = default;
CPFL_CldFrm_Monitor::~CPFL_CldFrm_Monitor() = default;

// No entry names a class, so the device type decides each page. Pages 2 and 4 are not part of a
// monitor frame, so code asking for the report or AMStat view must expect null there.
std::vector<CPFL_CldFrm::PageEntry> CPFL_CldFrm_Monitor::GetPageEntries() const
{
    return {{8, nullptr, "AMG"}, {16, nullptr, "AMX"}, {64, nullptr, "XYP"}, {1, nullptr, "SIG"}, {32, nullptr, "POL"}};
}

CPFL_CldFrm_Recall::CPFL_CldFrm_Recall() = default;
CPFL_CldFrm_Recall::~CPFL_CldFrm_Recall() = default;

// Only the polar page depends on the bike model. The page code is read just for entries without a
// class name, so the others leave it null.
std::vector<CPFL_CldFrm::PageEntry> CPFL_CldFrm_Recall::GetPageEntries() const
{
    return {{64, "CPFL_View_XYplot_Recall", nullptr},  {4, "CPFL_View_AMStat_Recall", nullptr},
            {8, "CPFL_View_AMGraph_Recall", nullptr},  {16, "CPFL_View_AMXYplot_Recall", nullptr},
            {2, "CPFL_View_Report_Recall", nullptr},   {1, "CPFL_View_Signals_Recall", nullptr},
            {32, nullptr, "POL"}};
}
