/*
 * Carries a personal file from opening to the tidying of its files on disk. Opening hangs a new
 * file list in the object tree, loads the chosen files into it and collects their paths in
 * m_textList. Closing asks about unsaved changes, then takes the list out of the tree and deletes
 * it. The paths outlive the list, because the destructor walks them afterwards to check, rename or
 * delete the files. Monitor and recall documents share this code and differ through
 * m_nDocumentKind, which their constructors set.
 */
#include "views/documents/CPFL_Document.h"

#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMorvexDB.h"
#include "db/CRideMarkers.h"
#include "db/DatabaseFileHelpers.h"
#include "device/CComHelper.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/afx/CView.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Directories.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/COpenFilesSource.h"
#include "views/documents/CPFL_View.h"

#include <vector>

// The base gets run-time type information only, while the two derived documents can also be
// created by a document template through their runtime class.
IMPLEMENT_DYNAMIC(CPFL_Document, CMorvexDocument)
IMPLEMENT_DYNCREATE(CPFL_Document_Monitor, CPFL_Document)
IMPLEMENT_DYNCREATE(CPFL_Document_Recall, CPFL_Document)

namespace {

// Branches on the document kind compare with this value alone; whatever is not a monitor takes the
// recall path.
constexpr ULONGLONG kMonitorKind = 16;
constexpr ULONGLONG kRecallKind = 32;

// The personal directories ({3020, 9}) the file lists hang below.
const CMOID kPersonalDirectory(3020, 9);

// Null when the document has no view yet or its view sits in another kind of frame, so callers
// test the result.
CMorvexCldFrm* FrameOfFirstView(const CDocument& document)
{
    POSITION pos = document.GetFirstViewPosition();
    CView* pView = pos != nullptr ? document.GetNextView(pos) : nullptr;
    return pView != nullptr ? dynamic_cast<CMorvexCldFrm*>(pView->GetParentFrame()) : nullptr;
}

} // namespace

// --- CPFL_Document ----------------------------------------------------------

CPFL_Document::CPFL_Document() = default;

// Settles the files after the derived destructor has run, so a monitor document has already closed
// its communication helper here. CloseFiles normally leaves m_pObjectTree null; the branch for it
// serves a document destroyed without that call.
CPFL_Document::~CPFL_Document()
{
    CWaitCursor wait;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    if (pHost != nullptr)
        pHost->ReleaseOpenDocument();
    SetDocumentMenu(nullptr);
    // A list still in the tree holds its files open; it goes before they
    // are checked.
    if (m_pObjectTree != nullptr) {
        // Detached before the delete, so that the parent does not keep a pointer to a destroyed
        // child.
        if (CMorvexObj* pParent = m_pObjectTree->GetParent())
            pParent->DetachFromParent(m_pObjectTree, FALSE);
        delete m_pObjectTree;
        m_pObjectTree = nullptr;
    }

    // Monitor files are stored relative to WorkingDirectory, recalled ones with the path as it is
    // used. Code here that touches the disk has to go through this helper.
    auto fullPath = [this](const CString& strStored) {
        return m_nDocumentKind == kMonitorKind ? AfxPathCombine(WorkingDirectory, strStored) : strStored;
    };
    // Failed monitor files are collected first, so that the progress bar below knows its number of
    // steps.
    std::vector<CString> toDelete;
    CString strKept;
    for (INT_PTR i = m_textList.GetSize() - 1; i >= 0; --i) {
        const CString strStored = m_textList.GetAt(i);
        const CString strPath = fullPath(strStored);
        if (!::PathFileExists(strPath))
            continue;
        BOOL bPasses = FALSE;
        CString strStandardName;
        {
            // The inner block ends the life of the file object before the file is moved or
            // deleted. The standard name comes from that object, so it is copied out while the
            // object still exists.
            CDB_PFL file(strPath, FALSE);
            bPasses = file.CheckFile(TRUE, FALSE);
            if (bPasses)
                strStandardName = file.GetStandardFileName();
        }
        if (bPasses) {
            MoveFileToStoredName(strPath, strStandardName, FALSE);
        } else if (m_nDocumentKind == kMonitorKind) {
            // Only a session's own new file is thrown away; a file the user
            // recalled is never deleted for failing the check.
            toDelete.push_back(strStored);
        } else {
            strKept += "\n" + strPath;
        }
    }
    // The checks' findings are not the next open's.
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();

    // No progress bar appears when nothing has to be deleted.
    if (!toDelete.empty()) {
        CProgressBar bar("Progress", 20, static_cast<int>(toDelete.size()));
        bar.SetStep(1);
        for (const CString& strStored : toDelete) {
            bar.SetText("Deleting temporary file(s)");
            bar.StepIt();
            DeleteTemporaryFile(fullPath(strStored), 0);
        }
    }
    // Settled: the next start has nothing left to do with them.
    if (m_nDocumentKind == kMonitorKind)
        for (INT_PTR i = 0; i < m_textList.GetSize(); ++i)
            CRideMarkers::Unmark(fullPath(m_textList.GetAt(i)));
    if (!strKept.IsEmpty()) {
        CString strFormat;
        strFormat.LoadString(IDS_PFL_FILE_KEPT);
        CString strText;
        // Each path was added with a line break in front, so Mid(1) drops the first one: "\na\nb"
        // becomes "a\nb".
        strText.Format(strFormat.GetString(), strKept.Mid(1).GetString());
        ShowInfoMessage(strText, nullptr, FALSE);
    }
    if (pHost != nullptr)
        pHost->RestoreMainMenu();
}

// Null before the files are opened and again after CloseFiles.
CMOPFL_Files* CPFL_Document::GetFilesObject() const
{
    return dynamic_cast<CMOPFL_Files*>(m_pObjectTree);
}

BOOL CPFL_Document::OnOpenDocument(LPCTSTR lpszPathName)
{
    auto* pSource = dynamic_cast<COpenFilesSource*>(GetDocTemplate());
    COpenFileHelper* pFiles = pSource != nullptr ? pSource->GetOpenFiles() : nullptr;
    // Stands in when the template offers no list, so OpenFiles still creates its file list object.
    COpenFileHelper none;
    // Fills m_textList, which the marking loop below reads, so it has to come first.
    OpenFiles(pFiles != nullptr ? *pFiles : none);

    CChildFrameHost* pHost = CChildFrameHost::Get();
    CMorvexCldFrm* pFrame = FrameOfFirstView(*this);
    if (pFrame != nullptr) {
        pFrame->AttachDocument(this);
        if (pHost != nullptr)
            pHost->AddChildFrame(pFrame);
    }
    SetTitle("");
    // Until the document settles its new files at its end, a cut-off
    // program leaves them to the next start.
    if (m_nDocumentKind == kMonitorKind)
        for (INT_PTR i = 0; i < m_textList.GetSize(); ++i)
            CRideMarkers::Mark(AfxPathCombine(WorkingDirectory, m_textList.GetAt(i)));

    // Findings that only warn are not shown; the list is emptied either way.
    if (g_pMOMVX_Errors != nullptr) {
        if (g_pMOMVX_Errors->HasBlockingError())
            ShowErrorsDialog();
        g_pMOMVX_Errors->RemoveAll();
    }

    CMorvexObj* pFile = GetFileObject();
    // The cast gives null when the object is missing or of another class; the frame below gets the
    // same object without the cast.
    m_analyseHelper.SetDocumentFile(dynamic_cast<CMOPFL*>(pFile));
    if (pFrame != nullptr)
        pFrame->SetFileObject(pFile);
    return TRUE;
}

BOOL CPFL_Document::OpenFiles(COpenFileHelper& openFiles)
{
    const BOOL bMonitor = m_nDocumentKind == kMonitorKind;
    CMorvexObj* pDirectory = bMonitor ? static_cast<CMorvexObj*>(g_pMOPFL_MonitorDirectory)
                                      : static_cast<CMorvexObj*>(g_pMOPFL_RecallDirectory);
    auto* pFiles = dynamic_cast<CMOPFL_Files*>(
        CreateObjectByTypeId(bMonitor ? LONG{CMOPFL_MonitorFiles::TypeId} : LONG{CMOPFL_RecallFiles::TypeId},
                             bMonitor ? "Monitor Files" : "Recall Files"));
    if (pFiles == nullptr)
        return FALSE;
    // Without a directory the list is still loaded and belongs to the document, but it has no
    // parent in the tree.
    if (pDirectory != nullptr)
        pDirectory->InsertChild(pFiles, -1, TRUE);
    m_pObjectTree = pFiles;

    // The kind is set before the assignment below, so that the list's own copy carries it too.
    openFiles.SetWindowType(m_nDocumentKind);
    pFiles->GetOpenFiles() = openFiles;
    pFiles->OpenFiles(&m_textList, FALSE);

    if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
        // The item is read only after the refill, so the selection uses the item as it stands in
        // the refilled tree.
        pHost->RefillPersonalDirectoriesTree();
        CTreeCtrl* pTree = pHost->GetPersonalDirectoriesTreeCtrl();
        if (pTree != nullptr && pTree->GetSafeHwnd() != nullptr && pFiles->GetTreeItem() != nullptr)
            pTree->SelectItem(pFiles->GetTreeItem());
    }
    return TRUE;
}

BOOL CPFL_Document::IsModified()
{
    return m_pObjectTree != nullptr && m_pObjectTree->IsModified(TRUE) ? TRUE : FALSE;
}

// TRUE lets the close go on, also when the user declines to save. The flag is set before the
// question, so a further call returns at once instead of asking twice.
BOOL CPFL_Document::SaveModified()
{
    if (m_bSaveAnswered || !IsModified())
        return TRUE;
    m_bSaveAnswered = TRUE;
    CString strText = GetResourceString(IDS_PFL_SAVE_CHANGES);
    for (INT_PTR i = 0; i < m_textList.GetSize(); ++i)
        strText += "\n" + AfxPathFileName(m_textList.GetAt(i));
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pParent = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    // m_pObjectTree cannot be null here, since IsModified answers FALSE without a tree. The save
    // runs only after IDOK.
    if (AskQuestion(strText, TRUE, TRUE, pParent, FALSE) == IDOK && !CPFL_View::SaveFileOrTell(*m_pObjectTree)) {
        // Not saved (a full disk): the file stays open with its ride, to be
        // saved again, and the next close asks again.
        m_bSaveAnswered = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CPFL_Document::CloseFiles()
{
    if (m_pObjectTree == nullptr)
        return;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    // A virtual call: for a monitor document it reaches the override, which stops the ride first.
    SaveModified();
    CTreeCtrl* pTree = pHost != nullptr ? pHost->GetPersonalDirectoriesTreeCtrl() : nullptr;
    if (pTree != nullptr && pTree->GetSafeHwnd() != nullptr && m_pObjectTree->GetTreeItem() != nullptr)
        pTree->DeleteItem(m_pObjectTree->GetTreeItem());
    // The personal directory is looked for up the chain of parents; the direct parent does the
    // detaching only when none is found.
    if (CMorvexObj* pDirectory = m_pObjectTree->FindAncestor(&kPersonalDirectory))
        pDirectory->DetachFromParent(m_pObjectTree, FALSE);
    else if (CMorvexObj* pParent = m_pObjectTree->GetParent())
        pParent->DetachFromParent(m_pObjectTree, FALSE);
    // The frame outlives the tree for the rest of the close: it keeps no
    // rider or file that is gone.
    if (CMorvexCldFrm* pFrame = FrameOfFirstView(*this))
        pFrame->SetFileObject(nullptr);
    delete m_pObjectTree;
    m_pObjectTree = nullptr;
    if (pHost != nullptr)
        pHost->RefillPersonalDirectoriesTree();
}

void CPFL_Document::OnCloseDocument()
{
    m_bClosing = TRUE;
    CloseFiles();
    // Comes last, because MFC's document close destroys the frames and by default deletes the
    // document itself.
    CMorvexDocument::OnCloseDocument();
}

// --- CPFL_Document_Monitor --------------------------------------------------

CPFL_Document_Monitor::CPFL_Document_Monitor() : m_pComHelper(std::make_unique<CComHelper>())
{
    // A plain member rather than a virtual function, so the base destructor can still read it
    // after the derived part is gone.
    m_nDocumentKind = kMonitorKind;
}

CPFL_Document_Monitor::~CPFL_Document_Monitor()
{
    m_pComHelper->Close();
    m_pComHelper.reset();
}

// Stops the device first, then the page that shows its values. One close runs this more than once,
// directly and again through SaveModified in CloseFiles, so both stops have to bear repetition.
void CPFL_Document_Monitor::StopRide()
{
    if (CMorvexCommunication* pCommunication = m_pComHelper->GetCommunication())
        pCommunication->StopAcquisition(TRUE);
    if (auto* pSignals = dynamic_cast<CPFL_View*>(GetActiveFrameView(1)))
        pSignals->StopMonitoring();
}

BOOL CPFL_Document_Monitor::SaveModified()
{
    StopRide();
    return CPFL_Document::SaveModified();
}

// Repeats the base sequence instead of calling it, because the page's flag has to be set between
// stopping the ride and closing the files.
void CPFL_Document_Monitor::OnCloseDocument()
{
    m_bClosing = TRUE;
    StopRide();
    // Live values that still arrive are taken as 0 from now on.
    if (auto* pSignals = dynamic_cast<CPFL_View*>(GetActiveFrameView(1)))
        pSignals->m_bClosing = TRUE;
    CloseFiles();
    CMorvexDocument::OnCloseDocument();
}

// --- CPFL_Document_Recall ---------------------------------------------------

CPFL_Document_Recall::CPFL_Document_Recall()
{
    m_nDocumentKind = kRecallKind;
}

