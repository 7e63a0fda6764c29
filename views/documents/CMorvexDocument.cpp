/*
 * Counts the document as open on the main frame, owns the menu its frames show and finds the file
 * object in the object tree. Opening, closing and text notices are empty hooks, and saving and
 * closing go straight to CDocument.
 */
#include "views/documents/CMorvexDocument.h"

#include "model/CMOID.h"
#include "model/CMorvexObj.h"
#include "model/COpenFileHelper.h"
#include "platform/afx/CNewMenu.h"
#include "views/CChildFrameHost.h"

IMPLEMENT_DYNCREATE(CMorvexDocument, CDocument)

CMorvexDocument::CMorvexDocument()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->AddOpenDocument();
}

CMorvexDocument::~CMorvexDocument()
{
    SetDocumentMenu(nullptr);
}

HMENU CMorvexDocument::GetDefaultMenu()
{
    return m_pOwnMenu != nullptr ? m_pOwnMenu->GetSafeHmenu() : nullptr;
}

void CMorvexDocument::SetDocumentMenu(CNewMenu* pMenu)
{
    // Without this test, setting the same menu again would delete it and then store the dead
    // pointer.
    if (m_pOwnMenu == pMenu)
        return;
    if (m_pOwnMenu != nullptr) {
        m_pOwnMenu->DestroyMenu();
        delete m_pOwnMenu;
    }
    m_pOwnMenu = pMenu;
}

BOOL CMorvexDocument::OpenFiles(COpenFileHelper& openFiles)
{
    return TRUE;
}

void CMorvexDocument::CloseFiles()
{
}

void CMorvexDocument::NotifyTexts(LPCTSTR lpszText1, LPCTSTR lpszText2, LPCTSTR lpszText3)
{
}

CMorvexObj* CMorvexDocument::GetFileObject() const
{
    if (m_pObjectTree == nullptr)
        return nullptr;
    // The second argument is the distance from the first id, not the last id itself: 3298 - 3100 =
    // 198.
    const CMOID fileObjects(FileObjectFirstTypeId, FileObjectLastTypeId - FileObjectFirstTypeId);
    return m_pObjectTree->FindDescendant(&fileObjects);
}

BOOL CMorvexDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    return CDocument::OnSaveDocument(lpszPathName);
}

void CMorvexDocument::OnCloseDocument()
{
    CDocument::OnCloseDocument();
}
