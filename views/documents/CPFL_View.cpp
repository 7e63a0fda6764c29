/*
 * Gives the pages of a personal-file frame their common behaviour. After creation a page looks up
 * its document, file object, frame and side bars, and the other methods work through these
 * borrowed pointers, which may be null. Commands and window messages arrive through the message
 * map, while changes travel between pages as broadcast codes that OnBroadcast turns into reloads,
 * redraws or a change of control bars. Printing adds a header for recalled files, and the preview
 * hides the menu and bars until it ends or fails to start.
 */
#include "views/documents/CPFL_View.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPreviewView.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "session/CMOFile.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Person.h"
#include "session/analysis/CMOAM.h"
#include "views/CChildFrameHost.h"
#include "views/CPFLDialogs.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CMorvexPreviewView.h"
#include "views/documents/CPreviewChrome.h"

IMPLEMENT_DYNAMIC(CPFL_View, CMorvexView)

BEGIN_MESSAGE_MAP(CPFL_View, CMorvexView)
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_VIEW_BROADCAST, &CPFL_View::OnViewBroadcast)
    ON_MESSAGE(WM_VIDEO_CLOSED, &CPFL_View::OnVideoClosed)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPFL_View::OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT, &CPFL_View::OnPrint)
    // Bar toggles: every id of these ranges is one.
    ON_COMMAND_RANGE(2793, 2793, &CPFL_View::OnToggleBar)
    ON_COMMAND_RANGE(2797, 2798, &CPFL_View::OnToggleBar)
    ON_COMMAND_RANGE(2801, 2809, &CPFL_View::OnToggleBar)
    ON_COMMAND_RANGE(2811, 2825, &CPFL_View::OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(2793, 2793, &CPFL_View::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(2797, 2798, &CPFL_View::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(2801, 2809, &CPFL_View::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(2811, 2825, &CPFL_View::OnUpdateToggleBar)
    // File commands.
    ON_COMMAND_RANGE(2752, 2753, &CPFL_View::OnMainFrameCommand)
    ON_COMMAND(2774, &CPFL_View::OnSave)
    ON_UPDATE_COMMAND_UI(2774, &CPFL_View::OnUpdateSave)
    ON_COMMAND(2775, &CPFL_View::OnSaveAll)
    ON_UPDATE_COMMAND_UI(2775, &CPFL_View::OnUpdateSaveAll)
    ON_COMMAND(2800, &CPFL_View::OnCloseAll)
    ON_COMMAND(2791, &CPFL_View::OnPersonComment)
    ON_COMMAND(2509, &CPFL_View::OnFullScreen)
    ON_UPDATE_COMMAND_UI(2509, &CPFL_View::OnUpdateFullScreen)
    ON_COMMAND(2790, &CPFL_View::OnRefresh)
    ON_COMMAND_RANGE(2506, 2506, &CPFL_View::OnToggleToolbar)
    ON_COMMAND_RANGE(2842, 2842, &CPFL_View::OnToggleToolbar)
    ON_COMMAND_RANGE(2849, 2849, &CPFL_View::OnToggleToolbar)
    ON_UPDATE_COMMAND_UI(2506, &CPFL_View::OnUpdateToggleToolbar)
    ON_UPDATE_COMMAND_UI(2842, &CPFL_View::OnUpdateToggleToolbar)
    ON_UPDATE_COMMAND_UI(2849, &CPFL_View::OnUpdateToggleToolbar)
    ON_COMMAND(2855, &CPFL_View::OnSetup)
    // Exports and editors.
    ON_COMMAND(2792, &CPFL_View::OnExportPAMs)
    ON_COMMAND(2796, &CPFL_View::OnExportSignals)
    ON_COMMAND(2839, &CPFL_View::OnExportInterval)
    ON_UPDATE_COMMAND_UI(2839, &CPFL_View::OnUpdateExportInterval)
    ON_COMMAND(2847, &CPFL_View::OnExportSession)
    ON_COMMAND(2882, &CPFL_View::OnEditAMGraph)
    ON_COMMAND(2771, &CPFL_View::OnEditComputerRaces)
    ON_UPDATE_COMMAND_UI(2771, &CPFL_View::OnUpdateEditComputerRaces)
    ON_COMMAND(2799, &CPFL_View::OnVideo)
    ON_UPDATE_COMMAND_UI(2799, &CPFL_View::OnUpdateVideo)
    ON_COMMAND(2857, &CPFL_View::OnPAMsDescription)
    ON_UPDATE_COMMAND_UI(2857, &CPFL_View::OnUpdateNotMonitoring)
    ON_COMMAND(2878, &CPFL_View::OnEditDisplay)
    ON_UPDATE_COMMAND_UI(2878, &CPFL_View::OnUpdateNotMonitoring)
    ON_COMMAND(2879, &CPFL_View::OnEditPAMs)
    ON_COMMAND(2880, &CPFL_View::OnEditZones)
    ON_UPDATE_COMMAND_UI(2880, &CPFL_View::OnUpdateEditZones)
    // Analysis switches.
    ON_COMMAND(2850, &CPFL_View::OnAnalyseMonitor)
    ON_UPDATE_COMMAND_UI(2850, &CPFL_View::OnUpdateAnalyseMonitor)
    ON_COMMAND(2851, &CPFL_View::OnAnalyseRecall)
    ON_UPDATE_COMMAND_UI(2851, &CPFL_View::OnUpdateAnalyseRecall)
    ON_COMMAND(2852, &CPFL_View::OnRefreshAnalyse)
    ON_COMMAND_RANGE(2853, 2854, &CPFL_View::OnAnalysisType)
    ON_UPDATE_COMMAND_UI_RANGE(2853, 2854, &CPFL_View::OnUpdateAnalysisType)
    ON_COMMAND(2856, &CPFL_View::OnFilterPeriodeSignal)
    ON_UPDATE_COMMAND_UI(2856, &CPFL_View::OnUpdateFilterPeriodeSignal)
    ON_COMMAND(2858, &CPFL_View::OnStartWithFirstSample)
    ON_UPDATE_COMMAND_UI(2858, &CPFL_View::OnUpdateStartWithFirstSample)
    ON_COMMAND(1859, &CPFL_View::OnZonesColours)
    ON_UPDATE_COMMAND_UI(1859, &CPFL_View::OnUpdateZonesColours)
    // Sessions and intervals bars.
    ON_COMMAND_RANGE(2843, 2846, &CPFL_View::OnSessionsCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2843, 2846, &CPFL_View::OnUpdateSessionsCommand)
    ON_COMMAND(2848, &CPFL_View::OnSessionComment)
    ON_UPDATE_COMMAND_UI(2848, &CPFL_View::OnUpdateSessionsCommand)
    ON_COMMAND_RANGE(2835, 2838, &CPFL_View::OnIntervalsCommand)
    ON_COMMAND_RANGE(2840, 2841, &CPFL_View::OnIntervalsCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2835, 2838, &CPFL_View::OnUpdateIntervalsCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2840, 2841, &CPFL_View::OnUpdateIntervalsCommand)
    // The analysis side pane.
    ON_COMMAND_RANGE(2859, 2867, &CPFL_View::OnAnalysisPaneCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2859, 2867, &CPFL_View::OnUpdateAnalysisPaneCommand)
    // The trainings bar's grids' context menus.
    ON_COMMAND_RANGE(2868, 2877, &CPFL_View::OnTrainingsCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2868, 2877, &CPFL_View::OnUpdateTrainingsCommand)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kRecallKind = 32;
// Looked for downwards from the document's file list, while kFilesDirectory is looked for upwards
// from the file object.
const CMOID kFileObjects(3100, 199);
const CMOID kFilesDirectory(3050, 29);
const CMOID kPerson(3460, 9);
// The shared font the print header is written in.
constexpr int kReportFont = 2;
// One y position for each header line, 16 units apart. DrawPrintHeader indexes this array and its
// four texts with the same counter, so both have to keep the same length.
constexpr int kPrintHeaderLines[] = {10, 26, 42, 58};

} // namespace

CPFL_View::CPFL_View(ULONGLONG nDocumentKind, ULONGLONG nViewType) : CMorvexView(nDocumentKind, nViewType)
{
    m_bToolbarsFollowView = TRUE;
}

// The page owns both objects. OnVideoClosed destroys only the player's window and keeps the
// object, so the window may already be gone here. The player must not delete itself with its
// window, or this delete would be a second one.
CPFL_View::~CPFL_View()
{
    delete m_pCrossCursor;
    if (m_pVideoPlayer != nullptr) {
        m_pVideoPlayer->DestroyWindow();
        delete m_pVideoPlayer;
        m_pVideoPlayer = nullptr;
        m_bVideoShown = FALSE;
    }
}

// Goes from the file object to the person and on to the person's module collection, and draws
// nothing if a link is missing. A negative nPosition means no particular stroke and skips the test
// against the number of values.
void CPFL_View::NotifyAnalysisModules(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nPosition,
                                      int nPhase)
{
    static const CMOID personId(3460, 9);
    static const CMOID modulesId(3310, 9);
    if (pDC == nullptr || m_pFileObject == nullptr)
        return;
    CMorvexObj* pPerson = m_pFileObject->FindDescendant(&personId);
    auto* pModules = dynamic_cast<CMOAnalyseModules*>(pPerson != nullptr ? pPerson->FindDescendant(&modulesId)
                                                                          : nullptr);
    if (pModules == nullptr)
        return;
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    pModules->CollectAnalyseModules(modules);
    const CRect rcClient(nLeft, nTop, nRight, nBottom);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(modules[i]);
        auto* pParameter = pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
        // A non-null pParameter implies a non-null pModule, so the first test guards the others. A
        // module draws only if it is switched on for this view type and its parameter supports
        // that type.
        if (pParameter == nullptr || !pModule->GetViewFlag(m_nViewType) || !pParameter->SupportsView(m_nViewType))
            continue;
        // A stroke the module has no value for would be refused.
        if (nPosition >= 0 && nPosition >= pModule->GetValueCount())
            continue;
        pParameter->DrawOnView(m_nDocumentKind, m_nViewType, pDC, rcClient, nPosition, nPhase);
    }
}

void CPFL_View::DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4) {}

void CPFL_View::BroadcastRefresh()
{
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEWS_REFRESH);
}

// These defaults serve pages without a current module, a selection text or signal lists, so
// callers can ask a page without knowing which one it is.
CObject* CPFL_View::GetCurrentModule() { return nullptr; }
CString CPFL_View::FormatSelectionInfo() { return CString(); }
// The base has no acquisition to end and only drops the flag, so repeated calls do no harm.
void CPFL_View::StopMonitoring() { m_bMonitoring = FALSE; }
void CPFL_View::RefillSignalLists() {}

// Does nothing further unless the dialog ends with IDOK. With only SetupChangedAnalysis set, the
// codes go out in this order: UPD_APPLY_BAR_SETUP, UPD_ANALYSIS_MODE_CHANGED,
// UPD_ANALYSIS_SETUP_CHANGED, UPD_SETUP_CHANGED, UPD_ANALYSIS_TABLE_FILLED. OnBroadcast reloads a
// page on the second and on the last of them.
void CPFL_View::OpenSetup(UINT nStartPage)
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    CWaitCursor wait;
    DWORD dwChanges = 0;
    if (pDialogs->RunSetup(m_pFileObject, nStartPage, dwChanges) != IDOK)
        return;
    // The signal lists are collected before the broadcasts, so pages that react to a code already
    // find the new lists.
    if (m_pFrame != nullptr)
        if (auto* pSignals = dynamic_cast<CPFL_View*>(m_pFrame->GetSignalsView()))
            pSignals->RefillSignalLists();
    BroadcastUpdate(FALSE, -1, -1, UPD_APPLY_BAR_SETUP);
    // The change bits are tested one by one, since a single run of the dialog may set several.
    if ((dwChanges & SetupChangedGroup19) != 0)
        BroadcastUpdate(TRUE, -1, -1, 19);
    if ((dwChanges & SetupChangedGroup18) != 0)
        BroadcastUpdate(TRUE, -1, -1, 18);
    if ((dwChanges & SetupChangedAnalysis) != 0) {
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_SETUP_CHANGED);
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_TABLE_FILLED);
}

void CPFL_View::OnInitialUpdate()
{
    CMorvexView::OnInitialUpdate();
    // Has to precede ApplySetup, which reaches the info bar through the frame pointer found here.
    BindObjects();
    ApplySetup();
}

// Can be called again to look the objects up anew. The file object belongs to the document's tree
// and the bars are reached through the frame, so the page must not delete any of them.
void CPFL_View::BindObjects()
{
    CMorvexView::BindObjects();
    m_pPFLDocument = dynamic_cast<CPFL_Document*>(GetDocument());
    CMorvexObj* pFiles = m_pPFLDocument != nullptr ? m_pPFLDocument->m_pObjectTree : nullptr;
    // The document deletes its tree in CloseFiles, so this pointer holds only as long as that tree
    // exists.
    m_pFileObject = pFiles != nullptr ? dynamic_cast<CMOPFL*>(pFiles->FindDescendant(&kFileObjects)) : nullptr;
    m_pFrame = dynamic_cast<CPFL_CldFrm*>(GetParentFrame());
    // In a frame of another class the bar pointers stay as they were, which is null on the first
    // call.
    if (m_pFrame != nullptr) {
        m_pSessionsBar = m_pFrame->GetSessionsBar();
        m_pIntervalsBar = m_pFrame->GetIntervalsBar();
        m_pComputerRaceBar = m_pFrame->GetComputerRaceBar();
        m_pTrainingsBar = m_pFrame->GetTrainingsBar();
    }
}

void CPFL_View::ApplySetup()
{
    CMorvexView::ApplySetup();
    // Without a parameter set the info bar keeps its present state.
    if (g_pMPA_ParametersSet == nullptr)
        return;
    if (m_pFrame != nullptr)
        if (CPFL_Bar* pInfo = m_pFrame->GetInfoBar())
            pInfo->m_shown = g_pMPA_ParametersSet->GetParameterInt("Setup_Infobar") != 0;
}

void CPFL_View::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                            INT_PTR nValue5)
{
    CMorvexView::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The base has already seen the code. A case added to the switch is reached only if its code
    // lies between these two bounds.
    if (nCode < UPD_ZONES_EDITED || nCode > UPD_ANALYSIS_TABLE_FILLED)
        return;
    switch (nCode) {
    case UPD_ZONES_EDITED:
        // The update is made on the files directory above this file, not on the file object
        // itself.
        if (m_pFileObject != nullptr)
            if (auto* pFiles = dynamic_cast<CMOFiles*>(m_pFileObject->FindAncestor(&kFilesDirectory)))
                pFiles->UpdateModulesForWorkingMode();
        break;
    case UPD_ANALYSIS_MODE_CHANGED:
    case UPD_ANALYSIS_TABLE_FILLED:
        ReloadData(-2);
        break;
    case UPD_VIEW_ACTIVATED:
    case UPD_VIEW_DEACTIVATED:
        // A broadcast can reach a page that has no window, and Invalidate needs one.
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_PAGE_SWITCHED:
        // nValue1 carries the view type of the page switched to, so only a page of that type asks
        // the host to change the control bars.
        if (static_cast<ULONGLONG>(nValue1) == m_nViewType)
            if (CChildFrameHost* pHost = CChildFrameHost::Get())
                pHost->ShowControlBarsForState(m_nDocumentKind, m_nViewType);
        break;
    default:
        break;
    }
}

// An activation that comes before the page is initialised takes the else branch and leaves the
// page marked inactive. The base class is told in both cases.
void CPFL_View::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && m_bInitialised) {
        // Setting the same title again makes MFC refresh the captions of the document's frames.
        if (m_pPFLDocument != nullptr)
            m_pPFLDocument->SetTitle(m_pPFLDocument->GetTitle());
        CPoint point;
        ::GetCursorPos(&point);
        // The cursor position comes in screen coordinates, while the bars are tested in those of
        // the page. This brings their mouse-over state up to date without waiting for a mouse
        // move.
        ScreenToClient(&point);
        TrackMouseOverBars(0, point.x, point.y);
        m_bActive = TRUE;
        // The bars of the frames are not told.
        BroadcastUpdate(FALSE, 0, 0, UPD_VIEW_ACTIVATED);
        if (m_bVideoShown && m_pVideoPlayer != nullptr && m_pVideoPlayer->m_hWnd != nullptr)
            m_pVideoPlayer->ShowWindow(SW_SHOW);
        SetFocus();
    } else {
        m_bActive = FALSE;
        // Only the window is hidden. m_bVideoShown stays set, which is how the next activation
        // knows to show the player again.
        if (m_bVideoShown && m_pVideoPlayer != nullptr && m_pVideoPlayer->m_hWnd != nullptr)
            m_pVideoPlayer->ShowWindow(SW_HIDE);
    }
    CMorvexView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CPFL_View::PreTranslateMessage(MSG* pMsg)
{
    // A key press ends a mouse capture and is offered to the toolbars before the page handles it.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        ::ReleaseCapture();
        if (CChildFrameHost* pHost = CChildFrameHost::Get())
            pHost->RelayKeyToToolbars(pMsg);
        // Escape is used up here, so TRUE keeps it from being translated or dispatched further.
        // Pressed together with Alt it arrives as WM_SYSKEYDOWN and passes through.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
            SetFocus();
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CPFL_View::OnKillFocus(CWnd* pNewWnd)
{
    // Pages that receive this code redraw themselves, as they do on activation. Before
    // initialisation nothing is sent.
    if (m_bInitialised)
        BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_DEACTIVATED);
    Default();
}

LRESULT CPFL_View::OnViewBroadcast(WPARAM wParam, LPARAM lParam)
{
    // The five values are 0 here, so a code that depends on them, such as UPD_PAGE_SWITCHED, would
    // be compared with view type 0.
    OnBroadcast(static_cast<int>(wParam), 0, 0, 0, 0, 0);
    return 0;
}

LRESULT CPFL_View::OnVideoClosed(WPARAM wParam, LPARAM lParam)
{
    // The window test makes a second message for the same player do nothing. The player object
    // itself stays until the page is destroyed.
    if (m_pVideoPlayer != nullptr && m_pVideoPlayer->m_hWnd != nullptr) {
        m_pVideoPlayer->DestroyWindow();
        m_bVideoShown = FALSE;
        ReloadData(-2);
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
        SetFocus();
    }
    return 0;
}

// Prints nothing for other document kinds. Without a person the labels still appear, with nothing
// after them. Only the font is put back at the end; the viewport origin, text alignment and
// background mode stay as set here.
void CPFL_View::DrawPrintHeader(CDC* pDC)
{
    if (pDC == nullptr || m_nDocumentKind != kRecallKind)
        return;
    // With the origin at 0,0 the line positions count from the top of the page, whatever offset
    // was set before.
    pDC->SetViewportOrg(0, 0);
    CFont* pOldFont = pDC->SelectObject(&SharedFonts[kReportFont]);
    pDC->SetTextAlign(TA_LEFT);
    pDC->SetBkMode(TRANSPARENT);
    const auto* pPerson =
        m_pFileObject != nullptr ? dynamic_cast<const CMOPFL_Person*>(m_pFileObject->FindDescendant(&kPerson)) : nullptr;
    CString lines[4];
    if (pPerson != nullptr) {
        lines[0].Format("Name: %s %s", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString());
        lines[1].Format("Date: %s Time: %s", pPerson->GetDate().Format(VAR_DATEVALUEONLY).GetString(),
                        pPerson->GetDate().Format(VAR_TIMEVALUEONLY).GetString());
        lines[2].Format("File name: %s", pPerson->GetFileName().GetString());
    } else {
        lines[0] = "Name:  ";
        lines[1] = "Date:  Time: ";
        lines[2] = "File name: ";
    }
    // The fourth line comes from the signals page of the active frame, whichever page is printing,
    // and stays blank without such a page.
    if (auto* pSignals = dynamic_cast<CPFL_View*>(GetActiveFrameView(1)))
        lines[3] = pSignals->FormatSelectionInfo();
    for (int i = 0; i < 4; ++i)
        pDC->TextOut(0, kPrintHeaderLines[i], lines[i]);
    // The shared font must not stay selected in the device context once the header is done.
    pDC->SelectObject(pOldFont);
}

BOOL CPFL_View::RunPrintPreview(CPrintPreviewState* pState)
{
    return DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CMorvexPreviewView), pState);
}

// Returns while the preview is still on screen. After a successful start the menu and bars
// therefore come back in OnEndPrintPreview, and only a failed start restores them here.
void CPFL_View::OnFilePrintPreview()
{
    CWaitCursor wait;
    m_bPrintPreview = TRUE;
    CPreviewChrome::Hide(m_hSavedMenu, m_pFrame);
    // Allocated on the heap because the preview goes on using it after this function returns. MFC
    // takes it over on success, so it is deleted here only when the start fails.
    auto* pState = new CPrintPreviewState;
    if (!RunPrintPreview(pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
        RestoreAfterPreview();
        ReloadData(-2);
    }
}

// Shared by the failed start and the normal end. Both callers reload afterwards, so the reload
// already finds m_bPrintPreview cleared.
void CPFL_View::RestoreAfterPreview()
{
    m_bPrintPreview = FALSE;
    CPreviewChrome::Restore(m_hSavedMenu, m_nDocumentKind, m_nViewType);
}

void CPFL_View::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    // The base call closes the preview and its window, so pView is not used after it. The page's
    // own menu and bars return only then, followed by fresh data.
    CMorvexView::OnEndPrintPreview(pDC, pInfo, point, pView);
    RestoreAfterPreview();
    ReloadData(-2);
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}
