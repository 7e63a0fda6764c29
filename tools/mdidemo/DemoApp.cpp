/*
 * Starts the demo and handles its application-level commands. InitInstance installs the resources
 * first, then registers the document template, creates the main frame and only after that opens
 * two documents through OnFileNew. The ruler flag is kept here: OnRuler flips it and has the views
 * of the open documents update, while OnUpdateRuler shows it as a check mark.
 */
#include "tools/mdidemo/DemoApp.h"

#include "tools/mdidemo/DemoDoc.h"
#include "tools/mdidemo/DemoFrames.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"
#include "tools/mdidemo/DemoViews.h"

#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CFileDialog.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CDemoApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CDemoApp::OnOpenShapes)
    ON_COMMAND(ID_APP_ABOUT, &CDemoApp::OnAppAbout)
    ON_COMMAND(ID_DEMO_RULER, &CDemoApp::OnRuler)
    ON_UPDATE_COMMAND_UI(ID_DEMO_RULER, &CDemoApp::OnUpdateRuler)
    ON_UPDATE_COMMAND_UI(ID_DEMO_SEND, &CDemoApp::OnUpdateSend)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoApp::OnTrace)
END_MESSAGE_MAP()

CDemoApp::CDemoApp()
    : CWinApp("MDI Demo")
{
}

CDemoApp* DemoApp()
{
    return static_cast<CDemoApp*>(AfxGetApp());
}

BOOL CDemoApp::InitInstance()
{
    m_hPreviousResources = DemoInstallResources();
    SetRegistryKey(kRegistryKey);

    m_pDocTemplate = new CMultiDocTemplate(IDR_DEMOTYPE, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoChildFrame),
                                           RUNTIME_CLASS(CDemoDrawView));
    // The Edit menu's colour swatches draw themselves.
    DemoMakeSwatchesOwnerDrawn(m_pDocTemplate->m_hMenuShared);
    AddDocTemplate(m_pDocTemplate);

    auto* pMainFrame = new CDemoMainFrame;
    // A frame whose creation failed has destroyed its window and with it
    // itself (PostNcDestroy): nothing to delete here.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
        return FALSE;
    // MainFrame() casts this pointer, so it has no frame to return before this line.
    m_pMainWnd = pMainFrame;
    pMainFrame->MoveWindow(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);

    // Two documents, each in its own child frame; the second one is active.
    OnFileNew();
    OnFileNew();

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

int CDemoApp::ExitInstance()
{
    const int code = CWinApp::ExitInstance();
    // The handle saved by InitInstance goes back last, after the base class has done its own exit
    // work.
    AfxSetResourceHandle(m_hPreviousResources);
    return code;
}

CDemoMainFrame* CDemoApp::MainFrame() const
{
    return static_cast<CDemoMainFrame*>(m_pMainWnd);
}

void CDemoApp::OnAppAbout()
{
    CString text;
    text.LoadString(IDS_ABOUT_TEXT);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CDemoApp::OnOpenShapes()
{
    CFileDialog dialog(TRUE, "pdb", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kShapeFilter, m_pMainWnd);
    if (!m_strOpenFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = m_strOpenFolder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    DemoTrace().Add("open " + std::string(dialog.GetFileName()));
    // A null result means no document was opened, and then nothing is logged in the frame.
    if (OpenDocumentFile(path) != nullptr && MainFrame() != nullptr)
        MainFrame()->Log("Opened " + dialog.GetFileName());
}

void CDemoApp::OnRuler()
{
    // The flag flips even when there is no template yet; only the update of the views is skipped.
    m_bRuler = !m_bRuler;
    if (m_pDocTemplate == nullptr)
        return;
    // GetNextDoc returns the document at pos and moves pos on; it becomes null after the last one.
    // The null sender means that no view is left out of the update.
    POSITION pos = m_pDocTemplate->GetFirstDocPosition();
    while (pos != nullptr)
        m_pDocTemplate->GetNextDoc(pos)->UpdateAllViews(nullptr);
}

void CDemoApp::OnUpdateRuler(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bRuler ? 1 : 0);
}

void CDemoApp::OnUpdateSend(CCmdUI* pCmdUI)
{
    // Sending is not part of the demo: the button and the items stay grey.
    pCmdUI->Enable(FALSE);
}

BOOL CDemoApp::OnTrace(UINT)
{
    DemoTrace().Add("app");
    // TRUE ends the routing of the command here, FALSE lets it go on, so the app's bit in m_stopAt
    // decides.
    return (DemoTrace().m_stopAt & DemoLevelApp) != 0;
}
