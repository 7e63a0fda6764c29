/*
 * Builds and runs the child frame of a race document, for a live race (monitor) and for a recorded
 * one (recall). OnCreateClient makes the splitter and its pages; AttachDocument then makes the
 * bars, since the racers' bars need the race file. MakeBar turns a row of the bar table into a
 * window and files it in m_rowBars, which the lookups and show methods read. Page commands go
 * through SwitchView, and RelayoutViews shares the height between the page and the form row.
 */
#include "race/CRFL_CldFrm.h"

#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CView.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_Document.h"
#include "race/CRFL_View.h"
#include "race/CRFL_View_Race.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Person.h"
#include "views/CChildFrameHost.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CMorvexFormView.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CReportPageLink.h"
#include "views/documents/FramePageSwitch.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRFL_CldFrm, CMorvexCldFrm)
IMPLEMENT_DYNCREATE(CRFL_CldFrm_Monitor, CRFL_CldFrm)
IMPLEMENT_DYNCREATE(CRFL_CldFrm_Recall, CRFL_CldFrm)

BEGIN_MESSAGE_MAP(CRFL_CldFrm, CMorvexCldFrm)
    ON_COMMAND_RANGE(3041, 3044, &CRFL_CldFrm::OnSwitchPage)
    ON_UPDATE_COMMAND_UI_RANGE(3041, 3044, &CRFL_CldFrm::OnUpdateSwitchPage)
    ON_UPDATE_COMMAND_UI(3038, &CRFL_CldFrm::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(2790, &CRFL_CldFrm::OnUpdateDisabled)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kTop = 0x2808;
constexpr DWORD kBottom = 0x8208;
constexpr DWORD kRight = 0x4108;
constexpr DWORD kLeft = 0x1408;
constexpr int kFormRowHeight = 125;
// Page ids are the keys under which OnCreateClient adds views to the splitter; PageOfCommand must
// return the same values.
constexpr ULONGLONG kRacePage = 128;
constexpr ULONGLONG kReportPage = 256;

using R = RFLBarRow;
// The order must match the RFLBarRow enum, because GetRFLBarRowInfo uses the enum value as the
// index: R::Semaphore is 9 and so reads the tenth entry. The last column is the initial m_shown
// state.
constexpr RFLBarRowInfo kBarRows[RFLBarRowCount] = {
    {R::Info, "CRFL_Bar_Race_Info", 11574, 0, kTop, FALSE},
    {R::Display, "CRFL_Bar_Race_Display", 11575, 4267, kBottom, FALSE},
    {R::MoveTrack, "CRFL_Bar_Race_MoveTrack", 11573, 4269, kLeft, TRUE},
    {R::Start, "CRFL_Bar_Race_Start", 11571, 0, kLeft, FALSE},
    {R::Finish, "CRFL_Bar_Race_Finish", 11572, 0, kRight, FALSE},
    {R::DistanceTop, "CRFL_Bar_Race_Distance_Top", 11576, 0, kTop, TRUE},
    {R::RaceTrack, "CRFL_Bar_Race_RaceTrack", 11570, 4266, kTop, TRUE},
    {R::AMGraph, "CRFL_Bar_AMGraph_Graph", 11579, 4250, kTop, TRUE},
    {R::DistanceBottom, "CRFL_Bar_Race_Distance_Bottom", 11577, 0, kTop, TRUE},
    {R::Semaphore, "CRFL_Bar_Race_Semaphore", 11578, 4268, kBottom, TRUE},
    {R::ReportPult, "CRFL_Bar_Report_Pult", 11522, 4199, kRight, TRUE},
};

CString CurrentDeviceType()
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeById(CurrentSubdeviceId)
                                           : CString();
}

// The racers' bikes are looked up by the race's own subdevice type, whereas the monitor's page
// class is chosen by the current subdevice.
CString DeviceTypeOfRace(const CMORFL* pFile)
{
    if (pFile == nullptr || g_pMPA_SubDevicesSet == nullptr)
        return CString();
    return g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType());
}

ULONGLONG PageOfCommand(UINT nId)
{
    switch (nId) {
    case 3041: return kRacePage;
    case 3042: return kReportPage;
    // This page and the next are not added by OnCreateClient, so OnUpdateSwitchPage greys their
    // commands.
    case 3043: return 512;
    case 3044: return 1024;
    default: return 0;
    }
}

// The racer's bike in the device list; null when it is not there.
CMOMVX_Device* FindRacerDevice(const CMORFL_Person& racer, const CString& strDeviceType)
{
    if (g_pMOMVX_Devices == nullptr)
        return nullptr;
    // The key joins the racer's device ID with the vendor and product IDs of the device type, so
    // the ID alone does not make a match.
    CMOID_MVX_Device id(racer.m_strDeviceID, CMOMVX_Devices::GetDeviceTypeVendorId(strDeviceType),
                        CMOMVX_Devices::GetDeviceTypeProductId(strDeviceType));
    return dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->FindDescendant(&id));
}

} // namespace

// There is no range check here: the row must be one of the enumerators.
const RFLBarRowInfo& GetRFLBarRowInfo(RFLBarRow row)
{
    return kBarRows[static_cast<int>(row)];
}

// --- CRFL_CldFrm --------------------------------------------------------------

CRFL_CldFrm::CRFL_CldFrm() = default;

// The frame leaves the host's list and announces its closing while its bars still exist. The bars
// are then deleted from last to first. The row lists only borrow these pointers, so they are
// emptied without a second delete.
CRFL_CldFrm::~CRFL_CldFrm()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RemoveChildFrame(this);
    BroadcastUpdate(FALSE, 0, 0, UPD_RACE_FRAME_CLOSED);
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it)
        delete *it;
    m_bars.clear();
    for (auto& bars : m_rowBars)
        bars.clear();
}

CMultiViewSplitter* CRFL_CldFrm::GetPageSplitter() const
{
    return m_splitter.GetSafeHwnd() != nullptr ? const_cast<CMultiViewSplitter*>(&m_splitter) : nullptr;
}

BOOL CRFL_CldFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CRuntimeClass* pRaceClass = nullptr;
    if (IsMonitor()) {
        const CString strDeviceType = CurrentDeviceType();
        // The page class is settled before any window is made. With none for the device type, the
        // user is told, m_bNoRacePage records the reason and FALSE ends the creation of the client
        // area.
        pRaceClass = LookupRaceViewClass("MO", "RAC", strDeviceType);
        if (pRaceClass == nullptr) {
            CString strText;
            strText.Format(GetResourceString(IDS_RFL_NO_RACE_PAGE).GetString(), strDeviceType.GetString());
            ShowInfoMessage(strText, nullptr, FALSE);
            m_bNoRacePage = TRUE;
            return FALSE;
        }
    }
    if (!m_splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_splitter.AddView(1, 0, RUNTIME_CLASS(CMyFormView), 0, pContext);
    if (IsMonitor()) {
        m_splitter.AddView(0, 0, pRaceClass, kRacePage, pContext);
    } else {
        // The report page comes with its own class; until it is in the
        // program the recall shows the race page alone.
        if (CRuntimeClass* pReport = FindPFLClass("CRFL_View_Report_Recall"))
            m_splitter.AddView(0, 0, pReport, kReportPage, pContext);
        m_splitter.AddView(0, 0, RUNTIME_CLASS(CRFL_View_Race_Recall), kRacePage, pContext);
    }
    // RelayoutViews does nothing until this flag is set, so an early call cannot touch a
    // half-built splitter.
    m_bClientCreated = TRUE;
    return TRUE;
}

void CRFL_CldFrm::AttachDocument(CDocument* pDocument)
{
    // The base call comes first because CreateRacerBars reads m_pAttachedDocument.
    CMorvexCldFrm::AttachDocument(pDocument);
    CreateBars();
}

BOOL CRFL_CldFrm::MakeBar(RFLBarRow row, CRFL_Bar*& pMade)
{
    pMade = nullptr;
    const RFLBarRowInfo& info = GetRFLBarRowInfo(row);
    // The table name plus the frame kind gives the class: "CRFL_Bar_Race_Info" becomes
    // "CRFL_Bar_Race_Info_Recall" in a recall.
    CRuntimeClass* pClass = FindPFLClass(CString(info.pszClass) + Leaf());
    if (pClass == nullptr)
        return TRUE;
    CObject* pObject = pClass->CreateObject();
    auto* pBar = dynamic_cast<CRFL_Bar*>(pObject);
    if (pBar == nullptr) {
        delete pObject;
        return FALSE;
    }
    // The view must be bound before the window is created: the report panel's Create, for one,
    // reads m_pRaceView to decide on its page.
    pBar->BindView(this);
    const BOOL bCreated = info.nTemplate != 0 ? pBar->Create(this, info.nTemplate, info.dwStyle, info.nId)
                                              : pBar->CreatePlain(this, info.dwStyle, info.nId);
    if (!bCreated) {
        delete pBar;
        return FALSE;
    }
    // Each bar starts hidden, whatever the table says; m_shown below only records the wanted
    // state, which IsBarOn reports.
    ShowControlBar(pBar, FALSE, TRUE);
    AddBar(pBar);
    pBar->m_shown = info.bOn;
    m_rowBars[static_cast<int>(row)].push_back(pBar);
    pMade = pBar;
    return TRUE;
}

// The first bar that fails ends the whole sequence, and those already made stay. The racers' bars
// come between the two distance scales, and only a monitor gets the MoveTrack bar.
void CRFL_CldFrm::CreateBars()
{
    CRFL_Bar* pBar = nullptr;
    std::vector<RFLBarRow> before = {R::Info, R::Display};
    if (IsMonitor())
        before.push_back(R::MoveTrack);
    before.insert(before.end(), {R::Start, R::Finish, R::DistanceTop});
    for (RFLBarRow row : before)
        if (!MakeBar(row, pBar))
            return;
    if (!CreateRacerBars())
        return;
    for (RFLBarRow row : {R::DistanceBottom, R::Semaphore, R::ReportPult})
        if (!MakeBar(row, pBar))
            return;
}

BOOL CRFL_CldFrm::CreateRacerBars()
{
    auto* pDocument = dynamic_cast<CRFL_Document*>(m_pAttachedDocument);
    CMORFL* pFile = pDocument != nullptr ? pDocument->GetRaceFile() : nullptr;
    // A document without a race file is no failure: the bars after the racers' are still made.
    if (pFile == nullptr)
        return TRUE;
    const CString strDeviceType = DeviceTypeOfRace(pFile);
    CString strWithoutBike;
    int nRacers = 0;
    int nCandidates = 0;
    int nIndex = 0;
    for (int i = 0; i < pFile->GetChildCount(); ++i) {
        auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i));
        if (pRacer == nullptr)
            continue;
        ++nRacers;
        CMOMVX_Device* pDevice = nullptr;
        if (IsMonitor()) {
            pDevice = FindRacerDevice(*pRacer, strDeviceType);
            // A monitor racer whose bike is unknown or disabled gets no track and uses up no
            // index; the name is kept for the message after the loop.
            if (pDevice == nullptr || !pDevice->m_bEnabled) {
                if (!strWithoutBike.IsEmpty())
                    strWithoutBike += "\n";
                strWithoutBike += pRacer->GetName();
                continue;
            }
        }
        // Counting goes on past the limit so that the message can give the full number. In a
        // monitor with 53 racers, two of them without a bike, 51 are candidates, 50 get tracks
        // with indexes 0 to 49, and the message names 51 and 50.
        if (++nCandidates > RFLMaxRaceTracks)
            continue;
        CRFL_Bar* pTrack = nullptr;
        if (!MakeBar(R::RaceTrack, pTrack))
            return FALSE;
        // The cast also covers a null bar, which MakeBar returns with TRUE when the class is not
        // found.
        if (auto* pSlot = dynamic_cast<CRaceTrackSlot*>(pTrack)) {
            CMOMVX_Device* pCopy = nullptr;
            if (pDevice != nullptr) {
                // The bar gets its own copy, so the position written here does not alter the
                // device in the shared list. If the clone fails, the racer is still set, with a
                // null device.
                pCopy = dynamic_cast<CMOMVX_Device*>(CloneObject(pDevice, FALSE, nullptr, FALSE, TRUE));
                if (pCopy != nullptr)
                    pCopy->m_nPosition = nIndex;
            }
            pSlot->SetRacer(pFile, pRacer, pCopy, nIndex);
        }
        if (!IsMonitor()) {
            CRFL_Bar* pGraph = nullptr;
            if (!MakeBar(R::AMGraph, pGraph))
                return FALSE;
            // The graph takes the same index as the racer's track, so both bars can be matched by
            // it.
            if (auto* pSlot = dynamic_cast<CRaceTrackSlot*>(pGraph))
                pSlot->SetRacer(pFile, pRacer, nullptr, nIndex);
        }
        ++nIndex;
    }
    // Names are gathered, one to a line, and shown in a single box instead of one box per racer.
    if (!strWithoutBike.IsEmpty()) {
        CString strText;
        strText.Format(GetResourceString(IDS_RFL_RACERS_WITHOUT_BIKE).GetString(), strWithoutBike.GetString());
        ShowInfoMessage(strText, this, FALSE);
    }
    if (nCandidates > RFLMaxRaceTracks) {
        CString strText;
        strText.Format(GetResourceString(IDS_RFL_TOO_MANY_RACERS).GetString(), nCandidates, RFLMaxRaceTracks);
        ShowInfoMessage(strText, this, FALSE);
    }
    return TRUE;
}

// Gives null for a row or index out of range, and also for a row whose bars were not made.
CRFL_Bar* CRFL_CldFrm::GetBar(RFLBarRow row, int nIndex) const
{
    const int nRow = static_cast<int>(row);
    if (nRow < 0 || nRow >= RFLBarRowCount)
        return nullptr;
    const auto& bars = m_rowBars[nRow];
    return nIndex >= 0 && nIndex < static_cast<int>(bars.size()) ? bars[nIndex] : nullptr;
}

int CRFL_CldFrm::GetBarCount(RFLBarRow row) const
{
    const int nRow = static_cast<int>(row);
    return nRow >= 0 && nRow < RFLBarRowCount ? static_cast<int>(m_rowBars[nRow].size()) : 0;
}

BOOL CRFL_CldFrm::IsBarOn(RFLBarRow row) const
{
    // Only the row's first bar is asked, so it stands for all tracks or graphs; an empty row
    // counts as off.
    const CRFL_Bar* pBar = GetBar(row);
    return pBar != nullptr ? pBar->m_shown : FALSE;
}

void CRFL_CldFrm::ShowRowBar(RFLBarRow row, BOOL bToggle, BOOL bShow)
{
    const int nRow = static_cast<int>(row);
    if (nRow < 0 || nRow >= RFLBarRowCount)
        return;
    for (CRFL_Bar* pBar : m_rowBars[nRow])
        ShowBar(pBar, bToggle, bShow);
}

CRFL_View* CRFL_CldFrm::GetRaceView() const
{
    return dynamic_cast<CRFL_View*>(m_splitter.GetView(kRacePage));
}

CView* CRFL_CldFrm::GetReportView() const
{
    return dynamic_cast<CView*>(m_splitter.GetView(kReportPage));
}

ULONGLONG CRFL_CldFrm::GetShownPageId() const
{
    // Stays 0 when the pane holds no view, which OnMDIActivate takes as no page.
    ULONGLONG nId = 0;
    return m_splitter.GetPaneView(0, 0, nId) != nullptr ? nId : 0;
}

BOOL CRFL_CldFrm::HasPageViews() const
{
    return TRUE;
}

void CRFL_CldFrm::CollectPageViews(std::vector<CBroadcastReceiver*>& views)
{
    m_splitter.CollectViews(views);
}

void CRFL_CldFrm::ReleaseObjectFromFrame(CObject* pObject)
{
    // The pointers are compared by address and cleared, so the frame does not keep one to an
    // object being released. Both are tested, as they may name the same object.
    if (pObject == m_pCurrentPerson)
        m_pCurrentPerson = nullptr;
    if (pObject == m_pFileObject)
        m_pFileObject = nullptr;
}

void CRFL_CldFrm::SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify)
{
    // A page that the splitter does not hold is ignored, so a recall without the report page stays
    // where it is.
    if (m_splitter.GetView(nViewType) != nullptr)
        SwitchFramePage(*this, m_splitter, GetDocumentKind(), nViewType, bForce, bNotify, UPD_RACE_PAGE_SWITCHED);
}

void CRFL_CldFrm::RelayoutViews(int)
{
    if (!m_bClientCreated || m_splitter.GetSafeHwnd() == nullptr)
        return;
    m_splitter.SetColumnInfo(0, m_nClientWidth + 1, 0);
    // The form row has height only while the Display bar is on. With a client height of 600 the
    // form gets 125 and the page 600 - 125 - 3 = 472; with the bar off the page gets 597. At a
    // height of 100 the result would be -28, which is held at 0.
    const int nForm = IsDisplayBarOn() ? kFormRowHeight : 0;
    m_splitter.SetRowInfo(1, nForm, 0);
    m_splitter.SetRowInfo(0, std::max(0, m_nClientHeight - nForm - 3), 0);
    // The row and column sizes set above take effect only with this call, so the views are told to
    // update after it.
    m_splitter.RecalcLayout();
    if (m_pAttachedDocument != nullptr)
        m_pAttachedDocument->UpdateAllViews(nullptr);
}

void CRFL_CldFrm::OnSwitchPage(UINT nId)
{
    SwitchView(PageOfCommand(nId), FALSE, TRUE);
}

void CRFL_CldFrm::OnUpdateSwitchPage(CCmdUI* pCmdUI)
{
    const ULONGLONG nPage = PageOfCommand(pCmdUI->m_nID);
    // A page the frame has not got cannot be switched to.
    pCmdUI->Enable(m_splitter.GetView(nPage) != nullptr);
    pCmdUI->SetCheck(GetActiveViewType() == nPage ? 1 : 0);
}

void CRFL_CldFrm::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    // The commands routed here stay greyed for as long as this frame handles them.
    pCmdUI->Enable(FALSE);
}

void CRFL_CldFrm::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMorvexCldFrm::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The first call only clears the flag and does no reload; the base class has already had the
    // message by then.
    if (m_bFirstActivation) {
        m_bFirstActivation = FALSE;
        return;
    }
    if (!bActivate)
        return;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    const ULONGLONG nCurrent = GetShownPageId();
    // The control bars are restored for the page now shown, since another frame may have changed
    // them while this one was inactive.
    if (nCurrent != 0 && pHost != nullptr)
        pHost->ShowControlBarsForState(GetDocumentKind(), nCurrent);
    ULONGLONG nShown = 0;
    CWnd* pPane = m_splitter.GetPaneView(0, 0, nShown);
    // The menu id is set before the reload, and the reload runs even without a host. A pane that
    // is neither a race view nor a report page is left alone.
    if (auto* pRace = dynamic_cast<CRFL_View*>(pPane)) {
        if (pHost != nullptr)
            pHost->SetCurrentMenuId(pRace->m_nMenuId);
        pRace->ReloadData(-1);
    } else if (auto* pReport = dynamic_cast<CReportPageLink*>(pPane)) {
        if (pHost != nullptr)
            pHost->SetCurrentMenuId(pReport->GetPageMenuId());
        pReport->ReloadReportPage(-1);
    }
}

// --- Leaves -------------------------------------------------------------------

CRFL_CldFrm_Monitor::CRFL_CldFrm_Monitor() = default;
CRFL_CldFrm_Monitor::~CRFL_CldFrm_Monitor() = default;

CRFL_CldFrm_Recall::CRFL_CldFrm_Recall() = default;
CRFL_CldFrm_Recall::~CRFL_CldFrm_Recall() = default;
