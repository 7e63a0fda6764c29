/*
 * Holds one race open as a document, live or replayed, and settles the race file when the document
 * ends. OnOpenDocument has OpenFiles hang a file list under the race directory, ties the frame to
 * the document and refuses to stay open without a race-file object. Closing goes through
 * CloseFiles, which stops the timing through the views, offers to save and then deletes the list.
 * The destructor comes last and walks the paths in m_textList, renaming, deleting or keeping the
 * files. In between the document serves the race report, taking the ranking from the race view.
 */
#include "race/CRFL_Document.h"

#include "db/CDB_RFL.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMOTable.h"
#include "db/CMorvexDB.h"
#include "db/DatabaseFileHelpers.h"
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
#include "platform/gdi/Gdiplus.h"
#include "race/CRFL_View.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Directories.h"
#include "session/race/CMORFL_Person.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/COpenFilesSource.h"

#include <algorithm>
#include <vector>

// The two forms are DYNCREATE because a document template makes its document through the runtime
// class; the base, with its protected constructor, is not created on its own.
IMPLEMENT_DYNAMIC(CRFL_Document, CMorvexDocument)
IMPLEMENT_DYNCREATE(CRFL_Document_Monitor, CRFL_Document)
IMPLEMENT_DYNCREATE(CRFL_Document_Recall, CRFL_Document)

namespace {

constexpr ULONGLONG kMonitorKind = 256;
constexpr ULONGLONG kRecallKind = 512;
// The source id of the document's own findings in the error list.
constexpr int kRflSourceDocument = 8520;

CMorvexCldFrm* FrameOfFirstView(const CDocument& document)
{
    POSITION pos = document.GetFirstViewPosition();
    CView* pView = pos != nullptr ? document.GetNextView(pos) : nullptr;
    return pView != nullptr ? dynamic_cast<CMorvexCldFrm*>(pView->GetParentFrame()) : nullptr;
}

std::vector<CRFL_View*> RaceViewsOf(const CDocument& document)
{
    std::vector<CRFL_View*> views;
    POSITION pos = document.GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* pView = dynamic_cast<CRFL_View*>(document.GetNextView(pos)))
            views.push_back(pView);
    return views;
}

} // namespace

CRFL_Document::CRFL_Document() = default;

// Runs after a normal close and also after a failed open. In the second case OnOpenDocument has
// emptied m_textList, so the loop below finds nothing to do.
CRFL_Document::~CRFL_Document()
{
    CWaitCursor wait;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    if (pHost != nullptr)
        pHost->ReleaseOpenDocument();
    SetDocumentMenu(nullptr);
    // A list still in the tree holds its race file open; it goes before the
    // file is checked.
    if (m_pObjectTree != nullptr) {
        // Detached first, so that the parent does not keep a pointer to the deleted list. After
        // CloseFiles m_pObjectTree is null and this block is skipped.
        if (CMorvexObj* pParent = m_pObjectTree->GetParent())
            pParent->DetachFromParent(m_pObjectTree, FALSE);
        delete m_pObjectTree;
        m_pObjectTree = nullptr;
    }

    std::vector<CString> toDelete;
    std::vector<CString> notRenamed;
    CString strKept;
    for (INT_PTR i = m_textList.GetSize() - 1; i >= 0; --i) {
        const CString strPath = m_textList.GetAt(i);
        if (!::PathFileExists(strPath))
            continue;
        BOOL bPasses = FALSE;
        CString strStoredName;
        {
            // The inner block ends the life of this object before the move below, because Windows
            // may refuse to rename a file that is still held open. The stored name is therefore
            // copied out first.
            CDB_RFL file(strPath, FALSE);
            bPasses = file.CheckFile(TRUE, FALSE);
            if (bPasses)
                strStoredName = file.GetStandardFileName();
        }
        if (bPasses) {
            const StoredNameMove move = MoveFileToStoredName(strPath, strStoredName, TRUE);
            if (move == StoredNameMove::Failed || move == StoredNameMove::Taken) {
                CString strText;
                strText.Format(move == StoredNameMove::Taken
                                   ? "%s was not renamed to %s: a file of that name exists; it keeps its name."
                                   : "%s could not be renamed to %s; it keeps its name.",
                               strPath.GetString(), strStoredName.GetString());
                notRenamed.push_back(strText);
            }
        } else if (m_nDocumentKind == kMonitorKind) {
            // Only a live race's own new file (never run, never saved) is
            // thrown away; a recalled race is the user's data.
            toDelete.push_back(strPath);
        } else {
            // Each path brings its own leading newline; Mid(1) below drops the first one, so paths
            // A and B come out as A, newline, B.
            strKept += "\n" + strPath;
        }
    }
    // The checks' findings are not the next open's; a failed rename is
    // noted in the error list and shown.
    if (g_pMOMVX_Errors != nullptr) {
        // Cleared twice: first to drop what CheckFile may have reported, so that the dialog shows
        // the rename notes alone, and again afterwards so that the notes do not turn up in the
        // next open.
        g_pMOMVX_Errors->RemoveAll();
        for (const CString& strText : notRenamed)
            MorvexReportError(kRflSourceDocument, MVX_ERROR_WARNING, strText, "");
        if (!notRenamed.empty())
            ShowErrorsDialog();
        g_pMOMVX_Errors->RemoveAll();
    }

    {
        CProgressBar bar("Progress", 20, static_cast<int>(toDelete.size()));
        bar.SetStep(1);
        for (const CString& strPath : toDelete) {
            bar.SetText("Deleting temporary file(s)");
            bar.StepIt();
            DeleteTemporaryRaceFile(strPath, 0);
        }
    }
    if (!strKept.IsEmpty()) {
        CString strText;
        strText.Format(GetResourceString(IDS_RFL_FILE_KEPT).GetString(), strKept.Mid(1).GetString());
        ShowInfoMessage(strText, nullptr, FALSE);
    }
    if (pHost != nullptr)
        pHost->RestoreMainMenu();
}

CMORFL_Files* CRFL_Document::GetFilesObject() const
{
    return dynamic_cast<CMORFL_Files*>(m_pObjectTree);
}

CMORFL* CRFL_Document::GetRaceFile() const
{
    return dynamic_cast<CMORFL*>(GetFileObject());
}

CRFL_View* CRFL_Document::GetRaceView() const
{
    const std::vector<CRFL_View*> views = RaceViewsOf(*this);
    return views.empty() ? nullptr : views.front();
}

// The path argument is ignored: the files come from the document template, if it is also a
// COpenFilesSource. Without one an empty helper is opened, and the test for a race file below then
// decides.
BOOL CRFL_Document::OnOpenDocument(LPCTSTR)
{
    auto* pSource = dynamic_cast<COpenFilesSource*>(GetDocTemplate());
    COpenFileHelper* pFiles = pSource != nullptr ? pSource->GetOpenFiles() : nullptr;
    COpenFileHelper none;
    OpenFiles(pFiles != nullptr ? *pFiles : none);

    if (GetRaceFile() == nullptr) {
        // The open told the user why; no empty frame stays, and no file the
        // document never held is checked, renamed or deleted at its end.
        if (g_pMOMVX_Errors != nullptr)
            g_pMOMVX_Errors->RemoveAll();
        // CloseFiles takes the list that OpenFiles left in the tree out again and deletes it; the
        // path list is a separate member and has to be emptied on its own.
        CloseFiles();
        m_textList.RemoveAll();
        return FALSE;
    }

    CChildFrameHost* pHost = CChildFrameHost::Get();
    CMorvexCldFrm* pFrame = FrameOfFirstView(*this);
    if (pFrame != nullptr) {
        pFrame->AttachDocument(this);
        if (pHost != nullptr)
            pHost->AddChildFrame(pFrame);
        pFrame->SetFileObject(GetRaceFile());
    }
    SetTitle("");
    if (g_pMOMVX_Errors != nullptr) {
        if (g_pMOMVX_Errors->HasBlockingError())
            ShowErrorsDialog();
        g_pMOMVX_Errors->RemoveAll();
    }
    return TRUE;
}

// FALSE comes back only when the list object cannot be created; a file that fails to open still
// gives TRUE, and OnOpenDocument finds out by asking GetRaceFile.
BOOL CRFL_Document::OpenFiles(COpenFileHelper& openFiles)
{
    const BOOL bMonitor = m_nDocumentKind == kMonitorKind;
    CMorvexObj* pDirectory = bMonitor ? static_cast<CMorvexObj*>(g_pMORFL_MonitorDirectory)
                                      : static_cast<CMorvexObj*>(g_pMORFL_RecallDirectory);
    auto* pFiles = dynamic_cast<CMORFL_Files*>(
        CreateObjectByTypeId(bMonitor ? LONG{CMORFL_MonitorFiles::TypeId} : LONG{CMORFL_RecallFiles::TypeId},
                             bMonitor ? "Monitor Files" : "Recall Files"));
    if (pFiles == nullptr)
        return FALSE;
    // The list joins the tree and becomes m_pObjectTree before OpenFile runs, so that CloseFiles
    // can clean it up even if the open yields no race file.
    if (pDirectory != nullptr)
        pDirectory->InsertChild(pFiles, -1, TRUE);
    m_pObjectTree = pFiles;

    openFiles.SetWindowType(m_nDocumentKind);
    pFiles->GetOpenFiles() = openFiles;
    pFiles->OpenFile(&m_textList, FALSE);

    if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
        pHost->RefillRaceDirectoriesTree();
        CTreeCtrl* pTree = pHost->GetRaceDirectoriesTreeCtrl();
        if (pTree != nullptr && pTree->GetSafeHwnd() != nullptr && pFiles->GetTreeItem() != nullptr)
            pTree->SelectItem(pFiles->GetTreeItem());
    }

    if (const CMORFL* pFile = GetRaceFile()) {
        const CString strDeviceType = g_pMPA_SubDevicesSet != nullptr
                                          ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType())
                                          : CString();
        for (int n = 1; n <= 4; ++n)
            m_nDevicePictureIds[n - 1] = GetRaceDeviceBitmapId(strDeviceType, n);
    }
    return TRUE;
}

BOOL CRFL_Document::IsModified()
{
    return m_pObjectTree != nullptr && m_pObjectTree->IsModified(TRUE) ? TRUE : FALSE;
}

// TRUE means the close may go on, which includes the answer No. m_bSaveAnswered is set before the
// question, so a second call during the same close does not ask again; after a failed save it is
// taken back.
BOOL CRFL_Document::SaveModified()
{
    if (m_bSaveAnswered || !IsModified())
        return TRUE;
    // A race that runs is stopped first: nothing is saved half-way.
    StopOwnRaces();
    m_bSaveAnswered = TRUE;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pParent = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    if (AskQuestionById(IDS_RFL_SAVE_CHANGES, FALSE, FALSE, pParent, FALSE) != IDOK)
        return TRUE;
    try {
        m_pObjectTree->Save();
    } catch (CException* e) {
        // The file keeps its last save; the race stays open to be saved again.
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        m_bSaveAnswered = FALSE;
        return FALSE;
    }
    return TRUE;
}

// Each race view reacts by marking the race finished and joining its timing thread. That thread
// works with a plain pointer to the race file, so this has to be done before the file list is
// deleted.
void CRFL_Document::StopOwnRaces()
{
    // The document's own pages, whichever frame is active.
    for (CRFL_View* pView : RaceViewsOf(*this))
        pView->OnBroadcast(UPD_RACE_DOCUMENT_CLOSING, 0, 0, 0, 0, 0);
    if (CMorvexCldFrm* pFrame = FrameOfFirstView(*this))
        pFrame->BroadcastToBars(static_cast<DWORD>(-1), static_cast<DWORD>(-1), UPD_RACE_DOCUMENT_CLOSING);
}

// The order matters: stop the threads, save, remove the tree item, detach, delete. The tree item
// is looked up through the list, so it has to go while the list still exists. A second call
// returns at once because the pointer is null.
void CRFL_Document::CloseFiles()
{
    if (m_pObjectTree == nullptr)
        return;
    StopOwnRaces();
    CChildFrameHost* pHost = CChildFrameHost::Get();
    SaveModified();
    CTreeCtrl* pTree = pHost != nullptr ? pHost->GetRaceDirectoriesTreeCtrl() : nullptr;
    if (pTree != nullptr && pTree->GetSafeHwnd() != nullptr && m_pObjectTree->GetTreeItem() != nullptr)
        pTree->DeleteItem(m_pObjectTree->GetTreeItem());
    if (CMorvexObj* pParent = m_pObjectTree->GetParent())
        pParent->DetachFromParent(m_pObjectTree, FALSE);
    delete m_pObjectTree;
    m_pObjectTree = nullptr;
    if (pHost != nullptr)
        pHost->RefillRaceDirectoriesTree();
}

void CRFL_Document::OnCloseDocument()
{
    m_bClosing = TRUE;
    // Done before the base class closes the document, as StopOwnRaces reaches the timing threads
    // through the views.
    CloseFiles();
    CMorvexDocument::OnCloseDocument();
}

// ---- Report ------------------------------------------------------------------------

void CRFL_Document::DrawReportPage(CDC* pDC, int nOffsetX, int nOffsetY)
{
    m_report.DrawPage(pDC, nOffsetX, nOffsetY);
}

int CRFL_Document::SetReportPage(int nPage)
{
    return m_report.SetCurrentPage(nPage);
}

int CRFL_Document::GetReportPageCount() const
{
    return m_report.GetPageCount();
}

int CRFL_Document::GetDevicePictureId(int nSize) const
{
    return nSize >= 1 && nSize <= 4 ? m_nDevicePictureIds[nSize - 1] : -1;
}

// Fills the mutable member anew on each call and returns its address. The pointer belongs to the
// document, and a later call overwrites what it shows, so a caller who needs two states must copy.
const CRaceReportFile* CRFL_Document::GetRaceReportFile() const
{
    const CMORFL* pFile = GetRaceFile();
    if (pFile == nullptr)
        return nullptr;
    m_reportFile.strSubDeviceType = pFile->GetSubDeviceType();
    m_reportFile.dateTime = pFile->GetDate();
    m_reportFile.strFileName = pFile->m_strFileName.IsEmpty() ? pFile->GetName() : pFile->m_strFileName;
    m_reportFile.strTown = pFile->m_strTown;
    m_reportFile.strCountry = pFile->m_strCountry;
    m_reportFile.strGender = pFile->m_strSex;
    m_reportFile.strCompetition = pFile->m_strCompetitionName;
    m_reportFile.strRace = pFile->m_strRaceName;
    m_reportFile.strClass = pFile->m_strClassName;
    m_reportFile.dDistance = pFile->m_dValue;
    m_reportFile.strComment = pFile->m_strComment;
    return &m_reportFile;
}

// Starts from the view's finishers and appends the racers not yet in the list, in child order.
// With children A, B, C, D and C then A finished, the result is C, A, B, D. Without a race view it
// is plain child order; disqualified racers are included.
std::vector<CRaceReportRacer> CRFL_Document::GetRankedRacers() const
{
    std::vector<CRaceReportRacer> ranked;
    const CMORFL* pFile = GetRaceFile();
    if (pFile == nullptr)
        return ranked;
    std::vector<const CMORFL_Person*> order;
    if (const CRFL_View* pView = GetRaceView())
        order.assign(pView->GetFinished().begin(), pView->GetFinished().end());
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (const auto* pRacer = dynamic_cast<const CMORFL_Person*>(pFile->ChildAt(i)))
            if (std::find(order.begin(), order.end(), pRacer) == order.end())
                order.push_back(pRacer);
    for (const CMORFL_Person* pRacer : order) {
        CRaceReportRacer racer;
        racer.strFirstName = pRacer->m_strFirstName;
        racer.strLastName = pRacer->m_strLastName;
        racer.crColor = Gdiplus::Color(pRacer->m_dwColor).ToCOLORREF();
        // A final time of zero or less counts as none, and the racer then goes in with empty
        // splitTimes.
        if (pRacer->m_nFinalTime > 0)
            racer.splitTimes.push_back(static_cast<double>(pRacer->m_nFinalTime));
        ranked.push_back(racer);
    }
    return ranked;
}

// ---- The forms ------------------------------------------------------------------

CRFL_Document_Monitor::CRFL_Document_Monitor()
{
    m_nDocumentKind = kMonitorKind;
}

CRFL_Document_Recall::CRFL_Document_Recall()
{
    m_nDocumentKind = kRecallKind;
}
