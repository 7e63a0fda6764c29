#pragma once
// Document templates: what a kind of document is made of (document, frame
// and view classes, and the menu, accelerators and strings of one resource
// id), and how one is opened: the document first, then its frame with the
// views, then OnOpenDocument, then the initial update and the showing.
// CDocManager is the application's list of templates.

#include "platform/afx/CCmdTarget.h"
#include "platform/base/CList.h"
#include "platform/base/CString.h"

struct CRuntimeClass;
class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // The parts of the document string, '\n' separated, in this order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    // FALSE (rString empty) when the part is missing.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };
    // yesAlreadyOpen when a document of this template has the path,
    // yesAttemptNative when the extension matches the filter, else
    // yesAttemptForeign.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    // The menu (missing allowed), accelerators (missing allowed) and
    // document string of the resource id. The CMultiDocTemplate and
    // CSingleDocTemplate constructors call it.
    virtual void LoadTemplate();

    // ---- Documents ----
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

    // A new document of the template's class, added to the template.
    virtual CDocument* CreateNewDocument();
    // A frame of the template's class for pDoc, its views made from the
    // view class (pOther: a frame to copy from, unused here).
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // lpszPathName null: a new document.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // "Untitled", or the document name with a number.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    virtual BOOL SaveAllModified();
    // Closes every document of the template without asking (bEndSession is
    // not looked at: documents close the same way either way).
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT GetResourceID() const { return m_nIDResource; }
    CRuntimeClass* GetDocClass() const { return m_pDocClass; }
    CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }

    // Shared by every frame of the template. The template destroys it in its
    // destructor; a subclass that hands it to another owner sets it null.
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;

    // Opens into pDocument with pFrame already made: the common tail of
    // OpenDocumentFile. On failure the frame and the document are gone.
    CDocument* OpenIntoNewFrame(CDocument* pDocument, CFrameWnd* pFrame, LPCTSTR lpszPathName,
                                BOOL bMakeVisible);
};

// Any number of documents, each in its own MDI child frame.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CPtrList m_docList;
    // The number the next untitled document gets (1 first).
    UINT m_nUntitledCount = 0;
};

// One document at a time, reused in one frame.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    CDocument* m_pOnlyDoc = nullptr;
};

// The application's templates; it deletes them.
class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;

    // The template whose MatchDocType fits best opens it; an open document
    // of that path is activated instead. None: a message, null.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;
    // The first template's new document (there is no selection dialog).
    virtual void OnFileNew();
    // Seam for the file dialog (next issue): opens nothing yet.
    virtual void OnFileOpen();

protected:
    CPtrList m_templateList;
};
