/*
 * Fills two linked grids from the program-wide tree g_pMOMVX_Trainings: the programmes, and the
 * sessions of the chosen programme. The signal-view-ready broadcast loads the tree for the file's
 * sub-device and calls RefillTrainings, which picks a row and hands its id to FillSessionsGrid.
 * Each row carries the id of its object as row data, and the commands read it back with
 * CurrentRowId to open the editor through EditTrainings. An accepted edit runs RefillTrainings
 * again, so both grids follow the tree. The id -1 stands for no programme or no session
 * throughout.
 */
#include "views/bars/trainings/CPFL_Bar_Trainings.h"

#include "config/CMOMVX_Trainings.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/OutputFormats.h"
#include "platform/base/UiServices.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/user/MessageBox.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Trainings, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Trainings_Monitor, CPFL_Bar_Trainings)
IMPLEMENT_DYNCREATE(CPFL_Bar_Trainings_Recall, CPFL_Bar_Trainings)

BEGIN_MESSAGE_MAP(CPFL_Bar_Trainings, CPFL_Bar)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PFL_TRAININGS_PLAY, &CPFL_Bar_Trainings::OnPlay)
    ON_BN_CLICKED(IDC_PFL_TRAININGS_PAUSE, &CPFL_Bar_Trainings::OnPause)
    ON_BN_CLICKED(IDC_PFL_BAR_STOP, &CPFL_Bar_Trainings::OnStop)
END_MESSAGE_MAP()

namespace {

const CMOID kTrainingDevice(CMOMVX_TrainingDevice::TypeId, 0);
// Search key for NextDescendant, which is called with nullptr first and then with the object last
// found, until it returns null.
const CMOID kTraining(CMOMVX_Training::TypeId, 0);
const CMOID kTrainingSession(CMOMVX_TrainingSession::TypeId, 0);

// The editor's modes of the commands 2868 to 2877, and whether each takes
// the current programme and the current session.
struct CommandMode {
    int nMode;
    bool bTraining;
    bool bSession;
};
// Indexed by the command id minus kCmdFirst, so the ten entries must stay in command order and
// cover the range up to kCmdLast. Command 2868 takes entry 0, mode 1; command 2873 takes entry 5,
// mode 2.
constexpr CommandMode kModes[] = {
    {1, false, false}, {3, true, false}, {5, true, false}, {7, false, false}, {9, true, false},
    {2, true, false},  {4, true, true},  {6, true, true},  {8, true, false},  {10, true, true},
};

} // namespace

CPFL_Bar_Trainings::CPFL_Bar_Trainings()
{
    SetBarBit(0x40);
    m_bFixedSize = TRUE;
    m_nOrientation = 0;
    m_nFixedWidth = 202;
}

CPFL_Bar_Trainings::~CPFL_Bar_Trainings()
{
    if (m_programmes.GetSafeHwnd() != nullptr)
        m_programmes.DestroyWindow();
    if (m_sessions.GetSafeHwnd() != nullptr)
        m_sessions.DestroyWindow();
    // A bar whose window was never made leaves the shared tree alone. Otherwise the programmes
    // leave the tree first and the main frame's tree is refilled after that, when they are gone.
    if (g_pMOMVX_Trainings != nullptr && m_hWnd != nullptr) {
        g_pMOMVX_Trainings->RemoveAllChildren(FALSE);
        if (CMainFrameAccess* pMainFrame = CMainFrameAccess::Get())
            pMainFrame->RefillMorvexTree();
    }
}

void CPFL_Bar_Trainings::BindView(CMorvexCldFrm* pFrame)
{
    // A frame of another type gives null here, and the views then become null too. GetFile turns
    // that into no file, and GetSubDeviceType into an empty string.
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    m_pageView = m_signalsView;
}

BOOL CPFL_Bar_Trainings::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // The base must make the window first: the controls attached below are looked up among its
    // children.
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // Binds again with the frame already held, so that the signals view is the one the frame has
    // now.
    BindView(m_frame);
    m_readout.SubclassDlgItem(IDC_PFL_TRAININGS_READOUT, this);
    m_textLine.SubclassDlgItem(IDC_PFL_TRAININGS_TEXT, this);
    // Both grids start with an empty rectangle and get their real place from Relayout at the end.
    // Options are set only on a grid whose window was made.
    for (CMorvexUCGrid* pGrid : {static_cast<CMorvexUCGrid*>(&m_programmes), static_cast<CMorvexUCGrid*>(&m_sessions)}) {
        const UINT nGridId = pGrid == &m_programmes ? kProgrammesGridId : kSessionsGridId;
        if (pGrid->CreateGrid(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nGridId))
            pGrid->SetGridOptions(FALSE, TRUE, 2, TRUE, FALSE, FALSE, FALSE);
    }
    m_programmes.m_dialog = this;
    Relayout();
    return TRUE;
}

BOOL CPFL_Bar_Trainings::IsShownForPage(ULONGLONG nPage)
{
    // The value is compared as a whole, not bit by bit: 8 is accepted, but 9 (1 and 8 together) is
    // not. All bits set also passes.
    switch (nPage) {
    case 1: case 8: case 16: case 32: case 64: return TRUE;
    default: return nPage == static_cast<ULONGLONG>(-1);
    }
}

CMOPFL* CPFL_Bar_Trainings::GetFile() const
{
    const auto* pView = dynamic_cast<const CPFL_View*>(m_signalsView);
    return pView != nullptr ? pView->m_pFileObject : nullptr;
}

CString CPFL_Bar_Trainings::GetSubDeviceType() const
{
    const CMOPFL* pFile = GetFile();
    return pFile != nullptr ? pFile->GetSubDeviceType() : CString();
}

void CPFL_Bar_Trainings::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                     INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode != UPD_SIGNAL_VIEW_READY || g_pMOMVX_Trainings == nullptr)
        return;
    // A program-wide set exists while its table does (it opens with each query).
    if (g_pMPA_TrainingsSet == nullptr || g_pMPA_TrainingSessionsSet == nullptr ||
        g_pMPA_TrainingComponentsToDeviceSet == nullptr)
        return;
    // The load must come before the refill, which reads the tree and does not query the tables
    // itself.
    g_pMOMVX_Trainings->LoadForSubDevice(GetSubDeviceType());
    RefillTrainings();
}

int CPFL_Bar_Trainings::CurrentRowId(const CMorvexUCGrid& grid)
{
    // Without a window, a current row or a row within the grid's range the answer is -1, so
    // callers need no checks of their own.
    if (grid.GetSafeHwnd() == nullptr)
        return -1;
    const long nRow = const_cast<CMorvexUCGrid&>(grid).GetCurrentRow();
    if (nRow < 0 || nRow >= const_cast<CMorvexUCGrid&>(grid).GetNumberRows())
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(grid.GetRowData(nRow)));
}

void CPFL_Bar_Trainings::RefillTrainings()
{
    if (m_programmes.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    // The chosen row's id and name are read before the block below lists the programmes again, as
    // row positions mean nothing afterwards.
    const int nRemembered = CurrentRowId(m_programmes);
    // A save numbers the programmes anew: the chosen one is found by its
    // id, else by its name.
    const long nCurrentRow = m_programmes.GetCurrentRow();
    // An id other than -1 also proves that the current row lies within the grid, so its text can
    // be read.
    const CString strRemembered = nRemembered != -1 ? CString(m_programmes.QuickGetText(0, nCurrentRow)) : CString();
    long nSelect = -1;
    long nSameName = -1;
    {
        CUGPaintGuard guard(m_programmes, true);
        long nRow = 0;
        if (g_pMOMVX_Trainings != nullptr)
            for (CMorvexObj* p = g_pMOMVX_Trainings->NextDescendant(&kTraining, -1, nullptr); p != nullptr;
                 p = g_pMOMVX_Trainings->NextDescendant(&kTraining, -1, p)) {
                const auto* pTraining = dynamic_cast<const CMOMVX_Training*>(p);
                // The row is appended inside the condition, so an object of another type adds no
                // row, and a failed append skips the programme.
                if (pTraining == nullptr || (nRow = m_programmes.AppendEmptyRow()) < 0)
                    continue;
                CString strNumber;
                strNumber.Format("%ld", nRow + 1);
                m_programmes.QuickSetText(-1, nRow, strNumber);
                m_programmes.QuickSetText(0, nRow, pTraining->m_strRecordName);
                m_programmes.QuickSetText(1, nRow, pTraining->m_strComment);
                // This id is what CurrentRowId returns later and what FillSessionsGrid looks the
                // programme up by.
                m_programmes.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pTraining->m_nId)));
                // An equal id wins over an equal name, and of several programmes with the same
                // name the first is kept. If "Hills" had id 7 and is now listed in row 2 with id
                // 12, and no row has id 7, nSelect stays -1 and nSameName becomes 2.
                if (pTraining->m_nId == nRemembered)
                    nSelect = nRow;
                else if (nSameName < 0 && !strRemembered.IsEmpty() && pTraining->m_strRecordName == strRemembered)
                    nSameName = nRow;
            }
        m_programmes.ClearSelection(FALSE);
    }
    // Stands outside the block so that the paint guard has ended before the grid is drawn.
    m_programmes.RedrawGrid();
    // With no programme there is no row to select; -1 makes the sessions grid list none either.
    if (m_programmes.GetNumberRows() == 0) {
        FillSessionsGrid(-1);
        return;
    }
    if (nSelect < 0)
        nSelect = nSameName >= 0 ? nSameName : 0;
    // Moving to the row and selecting it are separate steps: CurrentRowId goes by the current row,
    // while the command states go by the selected rows.
    m_programmes.GotoRow(nSelect, FALSE, -1);
    m_programmes.SelectWholeRow(nSelect);
    m_programmes.CountSelectedRows();
    FillSessionsGrid(reinterpret_cast<INT_PTR>(m_programmes.GetRowData(nSelect)));
}

void CPFL_Bar_Trainings::FillSessionsGrid(INT_PTR programmeId)
{
    if (m_sessions.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        CUGPaintGuard guard(m_sessions, true);
        const CString strSubDevice = GetSubDeviceType();
        // A programme is looked up by its id together with the sub-device type, not by the id
        // alone.
        const CMOID_MVX_Training key(static_cast<int>(programmeId), strSubDevice);
        // For -1, a missing tree or an unknown id the pointer stays null and no row is added, but
        // the grid is still redrawn.
        const CMorvexObj* pTraining =
            programmeId != -1 && g_pMOMVX_Trainings != nullptr ? g_pMOMVX_Trainings->FindDescendant(&key) : nullptr;
        if (pTraining != nullptr)
            for (CMorvexObj* p = pTraining->NextDescendant(&kTrainingSession, -1, nullptr); p != nullptr;
                 p = pTraining->NextDescendant(&kTrainingSession, -1, p)) {
                const auto* pSession = dynamic_cast<const CMOMVX_TrainingSession*>(p);
                const long nRow = pSession != nullptr ? m_sessions.AppendEmptyRow() : -1;
                if (nRow < 0)
                    continue;
                CString strNumber;
                strNumber.Format("%ld", nRow + 1);
                m_sessions.QuickSetText(-1, nRow, strNumber);
                m_sessions.QuickSetText(0, nRow, pSession->m_strRecordName);
                // The cast drops the fraction, so 90.8 is formatted as 90.
                m_sessions.QuickSetText(1, nRow, FormatHourMinSecPlain(static_cast<int>(pSession->m_dValue)));
                // Kept so that CurrentRowId can name the session to the editor for the commands
                // that take one.
                m_sessions.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSession->m_nSessionId)));
            }
        m_sessions.ClearSelection(FALSE);
    }
    m_sessions.RedrawGrid();
}

void CPFL_Bar_Trainings::EditTrainings(int nMode, int nTrainingId, int nSessionId)
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr || g_pMOMVX_Trainings == nullptr)
        return;
    CWaitCursor wait;
    // Without the sub-devices set the editor is still run, with -1 as the sub-device id.
    const int nSubDeviceId =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceId(GetSubDeviceType()) : -1;
    // The editor works on a copy that replaces the programmes only on OK.
    if (pDialogs->RunEditTrainings(nMode, nSubDeviceId, g_pMOMVX_Trainings, nTrainingId, nSessionId, this) == IDOK)
        RefillTrainings();
}

int CPFL_Bar_Trainings::SelectedRows(const CMorvexUCGrid& grid)
{
    if (grid.GetSafeHwnd() == nullptr)
        return 0;
    auto& list = const_cast<CMorvexUCGrid&>(grid);
    // Counts afresh before m_selCount is read, so the result does not depend on when the grid last
    // counted.
    list.CountSelectedRows();
    return list.m_selCount;
}

void CPFL_Bar_Trainings::RunTrainingsCommand(UINT nId)
{
    // Keeps the index into kModes within the table; an id outside the range does nothing.
    if (nId < kCmdFirst || nId > kCmdLast)
        return;
    // Command 2874 gives index 6 and so mode 4 with both ids, while 2868 gives mode 1 with -1 for
    // both.
    const CommandMode& mode = kModes[nId - kCmdFirst];
    EditTrainings(mode.nMode, mode.bTraining ? CurrentRowId(m_programmes) : -1,
                  mode.bSession ? CurrentRowId(m_sessions) : -1);
}

BOOL CPFL_Bar_Trainings::IsTrainingsCommandEnabled(UINT nId) const
{
    const int nProgrammes = SelectedRows(m_programmes);
    const int nSessions = SelectedRows(m_sessions);
    switch (nId) {
    case 2868: return TRUE;
    case 2869: case 2872: case 2873: return nProgrammes == 1;
    case 2870: return nProgrammes >= 1;
    // Goes by the rows listed, not by those selected, so it can be enabled with nothing selected;
    // 2876 does the same for the sessions.
    case 2871: return const_cast<CGrid_PFL_TrainingsBar&>(m_programmes).GetNumberRows() > 0;
    case 2874: case 2877: return nSessions == 1;
    case 2875: return nSessions >= 1;
    case 2876: return const_cast<CGrid_PFL_TrainingSessionsBar&>(m_sessions).GetNumberRows() > 0;
    default: return FALSE;
    }
}

void CPFL_Bar_Trainings::Relayout()
{
    CRect client;
    GetClientRect(&client);
    // A client area 202 wide gives x = 3 and w = 197, which leaves 2 pixels free at the right.
    const int x = client.left + 3;
    const int w = client.right - 2 - x;
    const int b = client.bottom;
    if (m_readout.GetSafeHwnd() != nullptr)
        m_readout.MoveWindow(x, b - 62, w, 60, TRUE);
    if (m_textLine.GetSafeHwnd() != nullptr)
        m_textLine.MoveWindow(x, b - 85, w, 20, TRUE);
    const UINT buttons[] = {IDC_PFL_TRAININGS_PLAY, IDC_PFL_TRAININGS_PAUSE, IDC_PFL_BAR_STOP};
    const int lefts[] = {3, 72, 141};
    for (int i = 0; i < 3; ++i)
        if (CWnd* pButton = GetDlgItem(buttons[i]))
            pButton->MoveWindow(lefts[i], b - 108, 67, 20, TRUE);
    const BOOL bGrids = b >= kGridsMinHeight;
    if (m_sessions.GetSafeHwnd() != nullptr) {
        m_sessions.MoveWindow(x, b - 413, w, 300, TRUE);
        m_sessions.RedefineColumns();
        m_sessions.RedrawGrid();
        m_sessions.ShowWindow(bGrids ? SW_SHOW : SW_HIDE);
    }
    if (m_programmes.GetSafeHwnd() != nullptr) {
        m_programmes.MoveWindow(x, 2, w, b - 420, TRUE);
        m_programmes.RedefineColumns();
        m_programmes.RedrawGrid();
        m_programmes.ShowWindow(bGrids ? SW_SHOW : SW_HIDE);
    }
}

void CPFL_Bar_Trainings::OnSize(UINT nType, int cx, int cy)
{
    CPFL_Bar::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is being made, before Create has attached the controls;
    // Relayout therefore tests each one before moving it.
    Relayout();
}

void CPFL_Bar_Trainings::ShowCaptionBox(UINT nId)
{
    CString strCaption;
    if (CWnd* pButton = GetDlgItem(nId))
        pButton->GetWindowText(strCaption);
    AfxGetUiServices().MessageBox(strCaption, "", MB_OK);
}

void CPFL_Bar_Trainings::OnPlay() { ShowCaptionBox(IDC_PFL_TRAININGS_PLAY); }

void CPFL_Bar_Trainings::OnPause() { ShowCaptionBox(IDC_PFL_TRAININGS_PAUSE); }

void CPFL_Bar_Trainings::OnStop() { ShowCaptionBox(IDC_PFL_BAR_STOP); }
