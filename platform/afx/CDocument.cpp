/*
 * Keeps a document linked to its views in both directions, moves its data to and from disk through
 * Serialize, and runs the close sequence that can end in delete this. A save command goes through
 * DoFileSave and DoSave to OnSaveDocument, which clears the modified flag once the file is in
 * place. Closing by command asks through SaveModified first and then calls OnCloseDocument.
 * Removing the last view also leads there while m_bAutoDelete is set, so a caller must not use the
 * document after RemoveView or OnCloseDocument unless it knows that flag is off.
 */
#include "platform/afx/CDocument.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/DDX.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"

#include <unistd.h>

#include <cstdio>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views that outlive the document must not call back into it.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    // Derived parts are already destroyed here, so the template can use this pointer only as a
    // plain CDocument.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

// ---- Title and path ----

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    // Each frame once, though it may hold several views of the document.
    CPtrList frames;
    // Frames are gathered first and updated in a second pass, so OnUpdateFrameTitle never runs
    // while the view list is being walked.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = static_cast<CView*>(m_viewList.GetNext(pos))->GetParentFrame();
        if (pFrame != nullptr && frames.Find(pFrame) == nullptr)
            frames.AddTail(pFrame);
    }
    pos = frames.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CFrameWnd*>(frames.GetNext(pos))->OnUpdateFrameTitle(TRUE);
}

// The second argument is ignored. The path is stored before SetTitle runs, so frames refreshing
// their captions already see the new one; "/work/plan.txt" gives the title "plan.txt".
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName != nullptr ? lpszPathName : "";
    m_bEmbedded = FALSE;
    SetTitle(AfxPathFileName(m_strPathName));
}

// ---- Modified flag ----

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

// ---- Views ----

void CDocument::AddView(CView* pView)
{
    // A view is listed at most once, so the single RemoveAt in RemoveView is enough to unlink it.
    if (pView == nullptr || m_viewList.Find(pView) != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    // Both links are cut before OnChangedViewList, because that call may delete this document;
    // nothing here may touch a member after it.
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// AddView calls this too, but then the list is not empty, so only a removal can close the
// document. OnCloseDocument clears m_bAutoDelete while it works, which keeps this from calling it
// again.
void CDocument::OnChangedViewList()
{
    if (m_bAutoDelete && m_viewList.IsEmpty())
        OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(const_cast<void*>(m_viewList.GetNext(rPosition)));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // GetNextView has already moved pos on when OnUpdate runs, so a view may unlink itself
        // there. A null pSender updates every view.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

// ---- Life cycle ----

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // The path is emptied directly, since SetPathName would also replace a title the template has
    // set. With no path, DoFileSave has to ask for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    // A template names its documents before this; a lone document is untitled.
    if (m_strTitle.IsEmpty()) {
        CString untitled;
        untitled.LoadString(AFX_IDS_UNTITLED);
        SetTitle(untitled);
    }
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    // The file is opened before DeleteContents, so a file that cannot be opened leaves the present
    // data alone. A failure later, while reading, leaves the document emptied.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);   // dirty while half read
    try {
        CWaitCursor wait;
        // The archive lives inside the try block, so it is gone before the handler aborts the
        // file, and bNoFlushOnDelete keeps its destructor from flushing during that unwinding.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        // A zero-length file opens as an empty document; Serialize would otherwise run into the
        // end of the file at its first read.
        if (file.GetLength() != 0)
            Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CString target = lpszPathName != nullptr ? lpszPathName : "";
    // Beside the target, so the rename stays on one file system.
    CString temp;
    // The process id keeps two processes saving the same target apart: "/work/plan.txt" in process
    // 4711 goes through "/work/plan.txt.4711.tmp".
    temp.Format("%s.%ld.tmp", static_cast<LPCTSTR>(target), static_cast<long>(::getpid()));
    CFile file;
    CFileException fe;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(target, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CWaitCursor wait;
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        // Closing the archive writes out what it still buffers, so a full disk can throw here,
        // while the target is still untouched.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ::DeleteFile(temp);
        ReportSaveLoadException(target, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // The rename comes after both closes, when the data is complete. It fails without an
    // exception, hence the null passed on, which selects the default message.
    if (!::MoveFileEx(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFile(temp);
        ReportSaveLoadException(target, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views go with their frames; the document must outlive them.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, removing the last view inside the loop cannot re-enter this method or
    // delete the document under it.
    m_bAutoDelete = FALSE;
    // The head is read afresh on each pass, because destroying one frame may take several views
    // off the list.
    while (!m_viewList.IsEmpty()) {
        auto* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd != nullptr) {
            pView->DestroyWindow();
        }
        // A view that did not go with its window is let go of here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    // The caller's choice is restored before it is tested: a document with the flag off survives,
    // without views and with DeleteContents run.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, UINT nIDPDefault)
{
    // A user exception was already reported by whoever threw it.
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    // The exception's own text is preferred; a null exception or an empty text falls back to the
    // default message.
    CString text = e != nullptr ? e->GetErrorMessageText() : CString();
    if (text.IsEmpty())
        AfxMessageBox(nIDPDefault, MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text, MB_ICONEXCLAMATION, nIDPDefault);
}

// ---- Closing ----

BOOL CDocument::SaveModified()
{
    // TRUE means the caller may go on, not that anything was saved.
    if (!IsModified())
        return TRUE;
    CString name;
    if (m_strPathName.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty())
            name.LoadString(AFX_IDS_UNTITLED);
    } else {
        name = AfxPathFileName(m_strPathName);
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is cancelled returns FALSE and so stops the close just as Cancel
        // does.
        return DoFileSave();
    default:
        return TRUE;
    }
}

// With views in frames A and B, closing A returns TRUE at B's view without a question; closing B
// afterwards reaches SaveModified. Views without a frame do not count.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pViewFrame = GetNextView(pos)->GetParentFrame();
        if (pViewFrame != nullptr && pViewFrame != pFrame)
            return TRUE;   // another frame keeps the document open
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

HMENU CDocument::GetDefaultMenu()
{
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

// The document's handlers come first, so they take precedence over the template's for the same
// command.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Saving ----

BOOL CDocument::PromptForSaveFileName(CString&)
{
    return FALSE;   // no file dialog yet: as if cancelled
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName != nullptr ? lpszPathName : "";
    if (newName.IsEmpty() && !PromptForSaveFileName(newName))
        return FALSE;
    if (!OnSaveDocument(newName))
        return FALSE;
    // With bReplace FALSE the file is written as a copy, and the document keeps its path and
    // title.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A never-saved or read-only document asks for a name.
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    DWORD dwAttrib = ::GetFileAttributes(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has all bits set, the read-only one included, so it is ruled out
    // first. A file that has vanished is then written again under its old path.
    if (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY) != 0)
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
