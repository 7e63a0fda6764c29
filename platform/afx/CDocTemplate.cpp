/*
 * Opens documents through templates that pair a document class with frame and view classes, and
 * keeps track of the open ones. CDocManager asks its templates how well a path fits and hands it
 * to the best; that template creates the document, then the frame with its views, and
 * OpenIntoNewFrame loads and shows them. The base class walks documents through the virtual
 * GetFirstDocPosition and GetNextDoc, so one set of loops serves a list or a single pointer.
 * AddDocument and RemoveDocument keep the document's m_pDocTemplate and the template's own record
 * in step.
 */
#include "platform/afx/CDocTemplate.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"
#include "platform/user/Accelerators.h"
#include "platform/user/Menus.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace {

// The frame that shows pDoc (its first view's), or null.
CFrameWnd* FrameOf(CDocument* pDoc)
{
    // A view without a parent frame is passed over, so the answer may come from a later view. A
    // document with no views gives null, which the callers allow for.
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr) {
        if (CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame())
            return pFrame;
    }
    return nullptr;
}

// Part nIndex of a '\n' separated string; FALSE past the last part.
BOOL ExtractPart(CString& rString, const CString& full, int nIndex)
{
    rString.Empty();
    int start = 0;
    // Each pass steps over one newline. For "Win\nDoc\nNew" and part 1, the newline at 3 sets
    // start to 4, the next is at 7, and Mid(4, 3) gives "Doc". Part 3 runs out of newlines and
    // returns FALSE with rString empty.
    for (int i = 0; i < nIndex; ++i) {
        const int nl = full.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    const int end = full.Find('\n', start);
    rString = end < 0 ? full.Mid(start) : full.Mid(start, end - start);
    return TRUE;
}

}   // namespace

// ---- CDocTemplate ----

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // CreateNewFrame lends these same handles to MDI child frames, so the template has to outlive
    // the frames that use them.
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CDocTemplate::LoadTemplate()
{
    // Each resource is loaded only while its member is still empty, so a second call neither leaks
    // nor replaces a handle that frames already hold.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);   // missing: no document string
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nIDResource));
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nIDResource));
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // An empty part counts as missing: with "Win\n\nNew", part 1 is found but empty, so the result
    // is FALSE.
    return ExtractPart(rString, m_strDocStrings, static_cast<int>(index)) && !rString.IsEmpty();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const CString path = AfxLexicalAbsolutePath(lpszPathName);
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // An untitled document has an empty path and is skipped, so it cannot match. Both sides go
        // through the same path conversion before they are compared.
        if (!pDoc->GetPathName().IsEmpty() && AfxLexicalAbsolutePath(pDoc->GetPathName()) == path) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    // The filter may list several extensions: ".abc;.def".
    CString strFilterExt;
    const CString ext = AfxPathExtension(lpszPathName);
    if (GetDocString(strFilterExt, filterExt) && !ext.IsEmpty()) {
        // Newlines in place of semicolons let ExtractPart do the splitting. "*.abc;.def" yields
        // "*.abc", which loses its star and becomes ".abc", and then ".def"; the comparison with
        // ext ignores case.
        strFilterExt.Replace(';', '\n');
        CString one;
        for (int i = 0; ExtractPart(one, strFilterExt, i); ++i) {
            one.Trim();
            if (one.GetLength() > 0 && one[0] == '*')
                one = one.Mid(1);
            if (!one.IsEmpty() && one.CompareNoCase(ext) == 0)
                return yesAttemptNative;
        }
    }
    // noAttempt is not returned here, so a template with this matching stays a candidate for files
    // of any extension.
    return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // The cast below is valid only for a CDocument. An object of another class has no other owner
    // yet, so it is deleted here.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    auto* pDoc = static_cast<CDocument*>(pObject);
    // This virtual call reaches the derived template's record, so the document is already counted
    // by GetFirstDocPosition before it has a frame or content.
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context is a local that lives only as long as this call; whatever the frame or its views
    // need from it later must be copied during LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pFrame = static_cast<CFrameWnd*>(pObject);
    // An MDI child shows the template's menu and keys while it is active;
    // the template keeps owning them.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        static_cast<CMDIChildWnd*>(pFrame)->m_hMenuShared = m_hMenuShared;
        // A null table is skipped so that it cannot wipe out one the frame already has; a null
        // menu is stored as it is.
        if (m_hAccelTable != nullptr)
            pFrame->m_hAccelTable = m_hAccelTable;
    }
    // A failed LoadFrame has deleted the frame (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenIntoNewFrame(CDocument* pDocument, CFrameWnd* pFrame, LPCTSTR lpszPathName,
                                          BOOL bMakeVisible)
{
    BOOL bOpened;
    if (lpszPathName == nullptr) {
        // The default title comes before OnNewDocument, so an override of that method can still
        // replace it.
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        bOpened = pDocument->OnNewDocument();
    } else {
        CWaitCursor wait;
        bOpened = pDocument->OnOpenDocument(lpszPathName);
    }
    if (!bOpened) {
        // The frame's views must not take the document with them: it is
        // deleted here, after its frame, whatever views it had.
        pDocument->m_bAutoDelete = FALSE;
        // The frame goes while the document still exists, because its views may refer to the
        // document as they are destroyed.
        pFrame->DestroyWindow();
        delete pDocument;
        return nullptr;
    }
    // The path is set only after a successful open, so a failed load does not reach this step.
    if (lpszPathName != nullptr)
        pDocument->SetPathName(lpszPathName);
    // The initial update comes last, so the views first draw content that is already loaded.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // The first document that refuses stops the walk; those handled before it stay saved, and
        // the later ones are not asked.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing one document may close others: close from a snapshot, each
    // only while it is still ours.
    std::vector<CDocument*> docs;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
        docs.push_back(GetNextDoc(pos));
    // A snapshot pointer is only compared until it turns up in the current walk, so a document
    // that went away with an earlier one is not called.
    for (CDocument* pDoc : docs) {
        BOOL bStillOurs = FALSE;
        pos = GetFirstDocPosition();
        while (pos != nullptr && !bStillOurs)
            bStillOurs = GetNextDoc(pos) == pDoc;
        if (bStillOurs)
            pDoc->OnCloseDocument();
    }
}

// ---- CMultiDocTemplate ----

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Called here and not in the base constructor, yet a virtual call in a constructor still stops
    // at this class: an override of LoadTemplate in a further subclass does not run.
    LoadTemplate();
}

// The loop ends because RemoveDocument takes the head out of the list. It has to happen in this
// destructor, since in the base one the call would no longer reach this class's version.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents that outlive their template forget it.
    while (!m_docList.IsEmpty())
        RemoveDocument(static_cast<CDocument*>(m_docList.GetHead()));
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(const_cast<void*>(m_docList.GetNext(rPos)));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // Adding a document twice leaves one entry, so walks and counts see it once.
    if (m_docList.Find(pDoc) == nullptr)
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // The back pointer is cleared even if the document is not in the list.
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr)
        return nullptr;
    // The frame's views join the document while it is made; a failure there
    // must not delete it under us.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // The flag gets its old value back once the frame exists, so that closing the last view later
    // treats the document as it normally would.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        delete pDocument;
        return nullptr;
    }
    CDocument* pOpened = OpenIntoNewFrame(pDocument, pFrame, lpszPathName, bMakeVisible);
    // The number advances only after success. With a count of 2 the title ends in 3; if that open
    // fails, the next attempt uses 3 again.
    if (pOpened != nullptr && lpszPathName == nullptr)
        ++m_nUntitledCount;
    return pOpened;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, docName)) {
        CString number;
        number.Format("%u", m_nUntitledCount + 1);
        strDocName += number;
    } else {
        // Without a document name the title is the plain resource string, with no number added.
        strDocName.LoadString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

// ---- CSingleDocTemplate ----

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != nullptr)
        RemoveDocument(m_pOnlyDoc);
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The value 1 is a token for "the one document", not an address. GetNextDoc turns it into the
    // document and a null position, so the usual loop runs once; it must not be handed to a list.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == reinterpret_cast<POSITION>(1) ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Removing a document other than the held one leaves the held one in place.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // The first open builds the document and frame; later opens reuse both. The auto-delete flag
    // is held off during frame creation for the same reason as in CMultiDocTemplate.
    if (m_pOnlyDoc == nullptr) {
        CDocument* pDocument = CreateNewDocument();
        if (pDocument == nullptr)
            return nullptr;
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;
        CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            delete pDocument;
            return nullptr;
        }
        CDocument* pOpened = OpenIntoNewFrame(pDocument, pFrame, lpszPathName, bMakeVisible);
        if (pOpened != nullptr) {
            CWinApp* pApp = AfxGetApp();
            // The first frame becomes the main window unless the application has already chosen
            // one.
            if (pApp != nullptr && pApp->m_pMainWnd == nullptr)
                pApp->m_pMainWnd = pFrame;
        }
        return pOpened;
    }

    // The one document is reused in its frame.
    CDocument* pDocument = m_pOnlyDoc;
    // If saving is refused, nothing has changed yet and the current document stays open.
    if (!pDocument->SaveModified())
        return nullptr;
    CFrameWnd* pFrame = FrameOf(pDocument);
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
            return nullptr;
    } else {
        CWaitCursor wait;
        const BOOL bWasModified = pDocument->IsModified();
        // The flag is cleared to serve as a probe: if it is set after a failed open, loading has
        // changed the contents. A modified document whose open fails early still reads FALSE here
        // and gets its TRUE back.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            // Contents untouched: keep the old state; else start afresh.
            if (!pDocument->IsModified()) {
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // The views are updated again because the same document object now holds other content.
    if (pFrame != nullptr)
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName))
        strDocName.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(strDocName);
}

// ---- CDocManager ----

CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A duplicate would be deleted twice by the destructor, so it is ignored, as is null.
    if (pTemplate != nullptr && m_templateList.Find(pTemplate) == nullptr)
        m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(const_cast<void*>(m_templateList.GetNext(pos)));
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pMatch);
        // The strict comparison lets the earlier template win a tie: if two templates both answer
        // yesAttemptForeign, the one added first opens the file.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument != nullptr) {
        // Already open: bring its frame forward instead of opening it twice.
        if (CFrameWnd* pFrame = FrameOf(pOpenDocument)) {
            pFrame->ActivateFrame();
            CWinApp* pApp = AfxGetApp();
            CWnd* pMain = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
            // An MDI child has a parent, so its main frame is activated too; a frame that is
            // itself the main window needs just the first call.
            if (pFrame->GetParent() != nullptr && pMain != nullptr && pMain != pFrame &&
                pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                static_cast<CFrameWnd*>(pMain)->ActivateFrame();
        }
        return pOpenDocument;
    }
    // Reached when no template scored above noAttempt, for instance with an empty template list.
    if (pBestTemplate == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(lpszFileName);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        // One refusal ends the walk, so a caller can abandon the shutdown.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() const
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr) {
            // The call is made only to advance posDoc; the returned document is not needed.
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    // The file dialog comes later; until then there is nothing to open.
}
