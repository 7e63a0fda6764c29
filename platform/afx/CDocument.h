#pragma once
// CDocument: the data one or more views show. It keeps its views, its
// title and path, a modified flag, and the template that made it; it asks
// to save only while the modified flag is set, and when its last view goes
// (or OnCloseDocument is called) it closes its frames and deletes itself.

#include "platform/afx/CCmdTarget.h"
#include "platform/base/CList.h"
#include "platform/base/CString.h"

class CArchive;
class CDocTemplate;
class CException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    DECLARE_MESSAGE_MAP()
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // ---- Title and path ----
    const CString& GetTitle() const { return m_strTitle; }
    // Updates the caption of every frame that shows this document.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file's name. There is no recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // ---- Modified flag ----
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // ---- Views ----
    void AddView(CView* pView);
    // Closes the document (OnCloseDocument) when the last view goes and
    // m_bAutoDelete is set.
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

    // ---- Life cycle ----
    // DeleteContents, modified cleared, the default title.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a failure is reported and FALSE returned.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes through Serialize into a temporary file next to the target and
    // renames it over the target, so a failure leaves the old file as it was.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys every frame of the document, then (m_bAutoDelete) the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                         UINT nIDPDefault);

    // ---- Closing ----
    // Asks "Save changes to <title>?" only while modified: Yes saves, No
    // goes on, Cancel stops (FALSE).
    virtual BOOL SaveModified();
    // SaveModified only when pFrame holds the last view of the document.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);

    // ---- Menus and accelerators the document brings (none by default) ----
    virtual HMENU GetDefaultMenu();
    virtual HACCEL GetDefaultAccelerator();

    // Its own map, then the template's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Saving ----
    // An empty lpszPathName (or bReplace) would ask for a file name: that
    // dialog is not there yet, so the save fails quietly (FALSE).
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    // The view list changed: closes the document once the last view went.
    virtual void OnChangedViewList();
    // Seam for the file dialog: the name to save under, or FALSE (cancelled).
    virtual BOOL PromptForSaveFileName(CString& rPathName);

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;   // sets m_pDocTemplate
};
