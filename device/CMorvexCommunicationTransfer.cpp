// The logger transfer's part of the communication object that both models
// share: the new personal file of the rider, the buffer and progress of one
// session, the session and its containers, and the release of the files.

#include "device/CMorvexCommunication.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "model/COpenFileHelper.h"
#include "platform/base/PathHelpers.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CPersonBasicDataDialog.h"

#include <algorithm>

namespace {

// Below this many words a session gets the fixed progress of 20 steps of 100.
constexpr int kProgressSteps = 20;
constexpr int kShortSessionWords = 100;
constexpr int kShortSessionStep = 100;

// The list is the one new monitor files read while it is installed; the
// previous one comes back on every way out.
class CInstalledPersonList {
public:
    explicit CInstalledPersonList(CMonitorPersonList* pList) : m_pPrevious(CMonitorPersonList::Set(pList)) {}
    ~CInstalledPersonList() { CMonitorPersonList::Set(m_pPrevious); }
    CInstalledPersonList(const CInstalledPersonList&) = delete;
    CInstalledPersonList& operator=(const CInstalledPersonList&) = delete;

private:
    CMonitorPersonList* m_pPrevious;
};

// The child of the root that holds the file, found without touching the
// file: a file whose tree went before this object closed is gone.
CMorvexObj* FindHolder(const CMorvexObj* pRoot, const CMOPFL* pFile)
{
    for (int i = 0; pRoot != nullptr && i < pRoot->GetChildCount(); ++i) {
        CMorvexObj* pChild = pRoot->ChildAt(i);
        if (pChild != nullptr && pChild->IndexOfChild(pFile) >= 0)
            return pChild;
    }
    return nullptr;
}

void DeleteMainTreeItem(const CMorvexObj* pNode)
{
    // A null item would make the tree view delete every item.
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (pFrame != nullptr && pNode->GetTreeItem() != nullptr)
        pFrame->DeleteMorvexTreeItem(pNode->GetTreeItem());
}

// The persons of a file, in tree order.
void CollectPersons(const CMorvexObj* pNode, std::vector<const CMOPFL_Person*>& persons)
{
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        const CMorvexObj* pChild = pNode->ChildAt(i);
        if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(pChild))
            persons.push_back(pPerson);
        else
            CollectPersons(pChild, persons);
    }
}

} // namespace

void CMorvexCommunication::DecodeBulk(CObject*) {}

void CMorvexCommunication::StoreTransferSignals(const CTransferHelper&) {}

BOOL CMorvexCommunication::CreateTransferFile(const CTransferHelper& request)
{
    CPersonBasicDataDialog* pDialog = CPersonBasicDataDialog::Get();
    CMorvexObj* pRoot = CMorvexObj::GetTreeRoot();
    if (pDialog == nullptr || pRoot == nullptr || g_pMPA_SubDevicesSet == nullptr)
        return FALSE;
    const CString strSubDeviceType = g_pMPA_SubDevicesSet->GetSubDeviceTypeById(request.m_nSubdeviceId);
    const int nFileTypeId = GetMonitorFileTypeId(g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(strSubDeviceType));
    // Asked first, since the dialog's OK already makes the rider's personal
    // file: the user is not asked for a file that could not be filled.
    if (strSubDeviceType.IsEmpty() || nFileTypeId < 0)
        return FALSE;

    CNewMonitorPersons persons;
    const CInstalledPersonList installed(&persons);
    if (pDialog->Run(strSubDeviceType, request.m_dtStart, persons) != IDOK)
        return FALSE;

    const CString strName = persons.GetPersonCount() > 0 ? persons.GetPersonAt(0)->GetFileName() : CString();
    CMorvexObj* pMonitorFiles = CreateObjectByTypeId(CMOPFL_MonitorFiles::TypeId, "Monitor Files");
    CMorvexObj* pObject = CreateObjectByTypeId(nFileTypeId, strName);
    auto* pFile = dynamic_cast<CMOPFL*>(pObject);
    if (pMonitorFiles == nullptr || pFile == nullptr) {
        delete pMonitorFiles;
        delete pObject;
        return FALSE;
    }
    // A passing node: the root is not the worse for it.
    pRoot->InsertChild(pMonitorFiles, -1, FALSE);
    pMonitorFiles->InsertChild(pFile, -1, TRUE);
    try {
        COpenFile entry;
        entry.m_strSubDeviceType = strSubDeviceType;
        entry.m_strFileName = strName;
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        persons.ForgetAdopted();
        pFile->Load(-1);
    } catch (...) {
        // A half-built file would hold its persons' databases open.
        persons.ForgetAdopted();
        pRoot->DeleteSelf(pMonitorFiles, FALSE);
        throw;
    }
    m_pTransferFile = pFile;
    m_transferFiles.Add(pFile);
    pFile->CollectDeviceComponentTypes(m_transferComponentKeys);
    m_transferSamples.RemoveAll();
    return TRUE;
}

void CMorvexCommunication::PrepareTransfer(const CTransferHelper& request)
{
    const int nExpected = std::max(0, request.m_nByteLength);
    m_transferSamples.RemoveAll();
    m_transferSamples.SetSize(nExpected);
    m_nTransferSampleRate = std::min<int>(CMOPFL_SignalContainer::BaseRate, request.m_nSampleRate);
    int nRange = kProgressSteps;
    if (nExpected >= kShortSessionWords) {
        m_nProgressStep = nExpected / kProgressSteps;
        nRange = nExpected / m_nProgressStep;
    } else {
        m_nProgressStep = kShortSessionStep;
    }
    m_nNextProgress = 0;
    m_nReceivedWords = 0;
    // On the GUI thread, as the dialog asks: sent, so the range is set
    // before the first step can come.
    const HWND hWnd = GetTargetHwnd();
    if (hWnd != nullptr && ::IsWindow(hWnd))
        ::SendMessage(hWnd, WM_COMM_PROGRESS_RANGE, static_cast<WPARAM>(nRange), 0);
}

void CMorvexCommunication::AddTransferSession(const CTransferHelper& request)
{
    PrepareTransfer(request);
    ClearTransferContainerLists();
    if (m_pTransferFile == nullptr)
        return;
    m_pTransferFile->AddMonitorSession(m_nTransferSampleRate, request.m_dtStart.m_dt, "");
    // Without a session: the last session of every person, the one just added.
    m_pTransferFile->CollectSignalContainers(&m_transferComponentKeys, m_transferContainerLists, nullptr);
}

std::vector<CString> CMorvexCommunication::GetTransferFilePaths() const
{
    std::vector<CString> paths;
    for (INT_PTR i = 0; i < m_transferFiles.GetSize(); ++i) {
        std::vector<const CMOPFL_Person*> persons;
        CollectPersons(m_transferFiles[i], persons);
        for (const CMOPFL_Person* pPerson : persons) {
            const CString& strName = pPerson->GetFileName();
            if (strName.IsEmpty())
                continue;
            paths.push_back(AfxPathIsAbsolute(strName) ? strName : AfxPathCombine(PersonalFilesDirectory, strName));
        }
    }
    return paths;
}

void CMorvexCommunication::ReleaseTransferFiles(std::vector<CString>* pPaths)
{
    if (pPaths != nullptr)
        *pPaths = GetTransferFilePaths();
    // The lists point into the files' sessions.
    ClearTransferContainerLists();
    CMorvexObj* pRoot = CMorvexObj::GetTreeRoot();
    for (INT_PTR i = 0; i < m_transferFiles.GetSize(); ++i) {
        const CMOPFL* pFile = m_transferFiles[i];
        CMorvexObj* pMonitorFiles = FindHolder(pRoot, pFile);
        if (pMonitorFiles == nullptr)
            continue;
        DeleteMainTreeItem(pFile);
        DeleteMainTreeItem(pMonitorFiles);
        pMonitorFiles->SetModified(FALSE, TRUE, FALSE);
        pRoot->DeleteSelf(pMonitorFiles, FALSE);
    }
    m_transferFiles.RemoveAll();
    m_pTransferFile = nullptr;
}
