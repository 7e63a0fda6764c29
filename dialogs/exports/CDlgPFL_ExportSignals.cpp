/*
 * Offers the file's persons, sessions and intervals as a tree and writes the checked signals of
 * the picked interval. The selection drives the rest: OnTreeSelChanged sets m_pInterval,
 * FillSignalList lists the containers of its session, and the export button follows. OnExport
 * checks the input, asks for the path and starts a timer; the tick calls WriteExportFile, which
 * reads the interval and the checks at that moment. Tree and list items carry raw pointers into
 * the file's objects, so these must stay alive while the dialog uses them.
 */
#include "dialogs/exports/CDlgPFL_ExportSignals.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/base/Locale.h"
#include "platform/base/UiServices.h"
#include "platform/user/controls/TreeViewTypes.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"

#include <algorithm>

namespace {

// Inclusive at both ends: FillTree takes types 3460 to 3469.
constexpr int kFirstPersonType = 3460;
constexpr int kPersonTypeRange = 9;
constexpr int kProgressSteps = 20;

// Climbs the parents to the nearest session. The search starts above pNode, so a session passed in
// does not find itself, and null gives null.
CMOPFL_Session* SessionOf(const CMorvexObj* pNode)
{
    for (CMorvexObj* p = pNode != nullptr ? pNode->GetParent() : nullptr; p != nullptr; p = p->GetParent())
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(p))
            return pSession;
    return nullptr;
}

CString IntervalText(const CMOPFL_Session& session, const CString& strName, const CMOPFL_Interval& interval)
{
    CString strStart;
    CString strEnd;
    session.FormatSampleTime(strStart, interval.m_nStartSample);
    session.FormatSampleTime(strEnd, interval.m_nEndSample);
    CString text;
    text.Format("%s; %s - %s", strName.GetString(), strStart.GetString(), strEnd.GetString());
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_ExportSignals, CExportTextDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_PFL_XS_TREE, &CDlgPFL_ExportSignals::OnTreeSelChanged)
    ON_BN_CLICKED(IDC_PFL_EX_EXPORT, &CDlgPFL_ExportSignals::OnExport)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgPFL_ExportSignals::CDlgPFL_ExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                                             CWnd* pParent)
    : CExportTextDialog(IDD, IDC_PFL_XS_HEADER, pParent), m_pFile(pFile), m_pPresetSession(pSession),
      m_pInterval(pInterval)
{
}

void CDlgPFL_ExportSignals::DoDataExchange(CDataExchange* pDX)
{
    CExportTextDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_XS_TREE, m_tree);
}

BOOL CDlgPFL_ExportSignals::OnInitDialog()
{
    CExportTextDialog::OnInitDialog();
    ClearList("Signals to export:");
    // The preset is set aside and the member cleared, so that a preset the tree does not hold is
    // not left as the export interval. Selecting an item below sets the member again through
    // OnTreeSelChanged.
    CMOPFL_Interval* pPreset = m_pInterval;
    m_pInterval = nullptr;
    FillTree();
    // The preset interval, else the preset session's item.
    HTREEITEM hSelect = nullptr;
    for (HTREEITEM hPerson = m_tree.GetRootItem(); hPerson != nullptr && hSelect == nullptr;
         hPerson = m_tree.GetNextSiblingItem(hPerson))
        for (HTREEITEM hSession = m_tree.GetChildItem(hPerson); hSession != nullptr && hSelect == nullptr;
             hSession = m_tree.GetNextSiblingItem(hSession)) {
            auto* pWhole = reinterpret_cast<CMOPFL_Interval*>(m_tree.GetItemData(hSession));
            // The item holds the session's first interval, not the session, so the session is
            // looked up from there.
            if (pPreset == nullptr && m_pPresetSession != nullptr && SessionOf(pWhole) == m_pPresetSession)
                hSelect = hSession;
            if (pPreset != nullptr && pWhole == pPreset)
                hSelect = hSession;
            for (HTREEITEM hChild = m_tree.GetChildItem(hSession); hChild != nullptr && hSelect == nullptr;
                 hChild = m_tree.GetNextSiblingItem(hChild))
                if (pPreset != nullptr && reinterpret_cast<CMOPFL_Interval*>(m_tree.GetItemData(hChild)) == pPreset)
                    hSelect = hChild;
        }
    if (hSelect != nullptr)
        m_tree.SelectItem(hSelect);
    UpdateExportButton();
    return TRUE;
}

void CDlgPFL_ExportSignals::FillTree()
{
    m_tree.DeleteAllItems();
    if (m_pFile == nullptr)
        return;
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    for (int i = 0; i < m_pFile->GetChildCount(); ++i) {
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(m_pFile->ChildAt(i));
        if (pPerson == nullptr || pPerson->GetTypeId() < kFirstPersonType ||
            pPerson->GetTypeId() > kFirstPersonType + kPersonTypeRange)
            continue;
        // The file's date is its [GENERAL] row's, which the person holds.
        const CString strDate = pPerson->GetDate().Format(VAR_DATEVALUEONLY);
        CString strPerson;
        strPerson.Format("%s %s; %s", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString(),
                         strDate.GetString());
        const HTREEITEM hPerson = m_tree.InsertItem(strPerson);
        // Stored as a base class pointer, because OnTreeSelChanged reads it back as CMorvexObj*
        // and lets dynamic_cast tell persons from intervals.
        m_tree.SetItemData(hPerson, reinterpret_cast<DWORD_PTR>(static_cast<CMorvexObj*>(pPerson)));
        for (CMorvexObj* pNode = pPerson->NextDescendant(&sessionId, -1, nullptr); pNode != nullptr;
             pNode = pPerson->NextDescendant(&sessionId, -1, pNode)) {
            auto* pSession = dynamic_cast<CMOPFL_Session*>(pNode);
            CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
            if (pIntervals == nullptr)
                continue;
            // Set by the first interval found: a session with three intervals gives one item with
            // two children, and one with none gives no item.
            HTREEITEM hSession = nullptr;
            for (int k = 0; k < pIntervals->GetChildCount(); ++k) {
                auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(k));
                if (pInterval == nullptr)
                    continue;
                const DWORD_PTR dwData = reinterpret_cast<DWORD_PTR>(static_cast<CMorvexObj*>(pInterval));
                if (hSession == nullptr) {
                    // The first interval spans the session and stands for it.
                    hSession = m_tree.InsertItem(IntervalText(*pSession, pSession->GetName(), *pInterval), hPerson);
                    m_tree.SetItemData(hSession, dwData);
                    continue;
                }
                const HTREEITEM hItem =
                    m_tree.InsertItem(IntervalText(*pSession, pInterval->GetName(), *pInterval), hSession);
                m_tree.SetItemData(hItem, dwData);
            }
            if (hSession != nullptr)
                m_tree.Expand(hSession, TVE_EXPAND);
        }
        m_tree.Expand(hPerson, TVE_EXPAND);
    }
}

void CDlgPFL_ExportSignals::OnTreeSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM hItem = m_tree.GetSelectedItem();
    auto* pNode = hItem != nullptr ? reinterpret_cast<CMorvexObj*>(m_tree.GetItemData(hItem)) : nullptr;
    // Null for a person's item or no selection; the signal list then stays empty and the export
    // button is disabled.
    m_pInterval = dynamic_cast<CMOPFL_Interval*>(pNode);
    FillSignalList();
}

void CDlgPFL_ExportSignals::FillSignalList()
{
    // The list is built anew with its items checked, so unchecking done for another interval is
    // not carried over.
    ClearList("Signals to export:");
    CMOPFL_Session* pSession = SessionOf(m_pInterval);
    for (int i = 0; pSession != nullptr && m_pFile != nullptr && i < pSession->GetChildCount(); ++i) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
        if (pContainer == nullptr)
            continue;
        // The container is tied to its signal by m_strCDType. The signal object found under the
        // file supplies the name, and the container's own name stands in when there is none.
        const CMOID_PFL_Signal id(pContainer->m_strCDType);
        const CMorvexObj* pSignal = m_pFile->FindDescendant(&id);
        AddItem(pSignal != nullptr ? pSignal->GetName() : pContainer->GetName(),
                reinterpret_cast<DWORD_PTR>(pContainer));
    }
    m_list.AdjustLayout();
    m_list.Invalidate();
    UpdateExportButton();
}

void CDlgPFL_ExportSignals::UpdateExportButton()
{
    if (CWnd* pExport = GetDlgItem(IDC_PFL_EX_EXPORT))
        pExport->EnableWindow(m_pInterval != nullptr);
}

// Integer division rounds the step down: a visual rate of 1000 over a hardware rate of 200 gives
// 5, and 500 over 200 gives 2. WriteExportFile refuses a result of 0.
int CDlgPFL_ExportSignals::GetSampleStep() const
{
    if (m_pFile == nullptr || g_pMPA_SubDevicesSet == nullptr || g_pMPA_DevicesSet == nullptr)
        return 0;
    const CString strDevice = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFile->GetSubDeviceType());
    const int nVisual = g_pMPA_DevicesSet->GetVisualizationSampleRate(strDevice);
    const int nHardware = g_pMPA_DevicesSet->GetHardwareSampleRate(strDevice);
    // A rate of 0 or a visual rate below the hardware's gives no whole step.
    if (nHardware <= 0 || nVisual < nHardware)
        return 0;
    return nVisual / nHardware;
}

void CDlgPFL_ExportSignals::OnExport()
{
    // The switches must be in the members before the tick, since WriteExportFile does not fetch
    // them again.
    UpdateData(TRUE);
    if (CheckedItems().empty()) {
        ShowInfoMessageById(IDS_PFL_XS_NOTHING_TO_EXPORT, this, FALSE);
        return;
    }
    if (!AskOutputPath(m_strPath))
        return;
    // The first tick writes, after the dialog has repainted.
    SetTimer(kExportTimer, 100, nullptr);
}

void CDlgPFL_ExportSignals::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kExportTimer) {
        CExportTextDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before writing, because a window timer repeats, and a message box shown by the
    // export would let further ticks in and start it again.
    KillTimer(kExportTimer);
    WriteExportFile(m_strPath);
}

BOOL CDlgPFL_ExportSignals::WriteExportFile(const CString& strPath)
{
    CMOPFL_Interval* pInterval = m_pInterval;
    CMOPFL_Session* pSession = SessionOf(pInterval);
    if (pInterval == nullptr || pSession == nullptr)
        return FALSE;
    // A null m_pFile also gives 0 here, so the code after the check can use the file pointer.
    const int s = GetSampleStep();
    if (s < 1) {
        ShowInfoMessageById(IDS_PFL_XS_NO_SAMPLE_STEP, this, FALSE);
        return FALSE;
    }
    CWaitCursor wait;
    StartProgress(kProgressSteps);
    struct Column {
        const CMOPFL_SignalContainer* pContainer;
        const CMOPFL_Signal* pSignal;
        BOOL bTime;
    };
    std::vector<Column> columns;
    std::vector<CString> captions;
    for (DWORD_PTR dwData : CheckedItems()) {
        const auto* pContainer = reinterpret_cast<const CMOPFL_SignalContainer*>(dwData);
        const CMOID_PFL_Signal id(pContainer->m_strCDType);
        // May be null; the column then keeps the container's name as its caption and a factor of
        // 1.
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(m_pFile->FindDescendant(&id));
        columns.push_back({pContainer, pSignal, pContainer->m_strComponentType.CompareNoCase("CO_TIME") == 0});
        CString strCaption = pContainer->GetName();
        if (pSignal != nullptr)
            pSignal->FormatCaption(strCaption, TRUE, FALSE, TRUE);
        captions.push_back(strCaption);
    }
    const char chSeparator = GetActiveDecimalSeparator();
    const DATE dtStart = pSession->m_StartDate.m_dt;
    const int nStart = pInterval->m_nStartSample;
    const int nEnd = pInterval->m_nEndSample;
    // Compared with sample offsets below, while p moves by s. For 6000 samples and a step of 3, d
    // is 100 and the bar moves at offsets 0, 300, 600 and so on, 20 times in all. If d and s share
    // a factor it moves more often, and StepProgress holds it at the top. The lower bound of 1
    // keeps the modulo from dividing by zero in short intervals.
    const int d = std::max(1, (nEnd - nStart) / (kProgressSteps * s));
    // The callback runs before WriteTextFile returns, so it can capture the locals by reference.
    return WriteTextFile(strPath, [&](CTextFile& file) {
        WriteHeader(file, captions);
        int r = 1;
        // The end sample is exclusive: from 0 to 103 with a step of 5 the rows stand for samples
        // 0, 5 and so on to 100, which makes 21. p is the sample position, r the printed row
        // number.
        for (int p = nStart; p < nEnd; p += s, ++r) {
            BOOL bFirst = BeginRow(file, r);
            for (const Column& column : columns) {
                CString text;
                if (column.bTime) {
                    // Worked out from the session start and the position, so a time column has a
                    // value even past the samples its container holds.
                    text = FormatTimeMs(dtStart, p, FALSE);
                } else if (p >= 0 && p < column.pContainer->m_Samples.GetSize()) {
                    // A container that holds fewer samples leaves its field empty.
                    const double dFactor = column.pSignal != nullptr ? column.pSignal->m_dUnitCoef : 1.0;
                    // Calibration comes first, the signal's factor after it: a calibrated 1.5 with
                    // a factor of 10 is written as 15 with two decimals.
                    const double dValue = column.pContainer->CalibrateSample(column.pContainer->m_Samples[p], TRUE);
                    text = AfxFormatDouble(dValue * dFactor, 2, chSeparator);
                }
                file.Field(text, bFirst);
                bFirst = FALSE;
            }
            file.EndLine();
            if ((p - nStart) % d == 0)
                StepProgress();
        }
    });
}
