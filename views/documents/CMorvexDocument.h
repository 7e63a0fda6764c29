#pragma once
// The base of the person-file and race documents: the document's object
// tree, the menu its frames show and the hooks the derived documents fill.
// Every document counts as open on the main frame from its construction;
// the derived documents release the count in their destructors.

#include "platform/afx/CDocument.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"

class CMorvexObj;
class CNewMenu;
class COpenFileHelper;

class CMorvexDocument : public CDocument {
    DECLARE_DYNCREATE(CMorvexDocument)
public:
    CMorvexDocument();
    ~CMorvexDocument() override;

    // The own menu's handle; none without own menu.
    HMENU GetDefaultMenu() override;
    // Takes ownership; the previous own menu is destroyed and deleted.
    virtual void SetDocumentMenu(CNewMenu* pMenu);
    // Filled by the derived documents: read the files to open, close them.
    virtual BOOL OpenFiles(COpenFileHelper& openFiles);
    virtual void CloseFiles();
    // Three texts a derived document may react to; the base ignores them.
    virtual void NotifyTexts(LPCTSTR lpszText1, LPCTSTR lpszText2, LPCTSTR lpszText3);

    // The type ids of the file objects of personal, race and activity
    // files, monitored, recalled or compared.
    static constexpr int FileObjectFirstTypeId = 3100;
    static constexpr int FileObjectLastTypeId = 3298;

    // The first object of the tree with a file-object type id: null
    // without one.
    CMorvexObj* GetFileObject() const;

    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;

    CNewMenu* GetDocumentMenu() const { return m_pOwnMenu; }
    // The framework's modified flag, which the derived documents read and
    // write directly.
    BOOL& ModifiedFlag() { return m_bModified; }

    CString m_strTitleText;
    CStringArray m_textList;
    DWORD m_dwReserved = 0;
    // Set by the derived documents while they close.
    BOOL m_bClosing = FALSE;
    // The window type of the document (16, 32, 256, 512); 0 in the base.
    ULONGLONG m_nDocumentKind = 0;
    // The document's object model; the derived documents own and set it.
    CMorvexObj* m_pObjectTree = nullptr;

protected:
    CNewMenu* m_pOwnMenu = nullptr;
};
