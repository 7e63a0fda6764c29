#include "tools/mdidemo/DemoApp.h"

#include "tools/mdidemo/DemoDoc.h"
#include "tools/mdidemo/DemoFrames.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"
#include "tools/mdidemo/DemoViews.h"

#include "platform/afx/CDocTemplate.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CDemoApp::OnFileNew)
    ON_COMMAND(ID_APP_ABOUT, &CDemoApp::OnAppAbout)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoApp::OnTrace)
END_MESSAGE_MAP()

CDemoApp::CDemoApp()
    : CWinApp("MDI Demo")
{
}

BOOL CDemoApp::InitInstance()
{
    m_hPreviousResources = DemoInstallResources();

    m_pDocTemplate = new CMultiDocTemplate(IDR_DEMOTYPE, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoChildFrame),
                                           RUNTIME_CLASS(CDemoDrawView));
    AddDocTemplate(m_pDocTemplate);

    auto* pMainFrame = new CDemoMainFrame;
    // A frame whose creation failed has destroyed its window and with it
    // itself (PostNcDestroy): nothing to delete here.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
        return FALSE;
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

BOOL CDemoApp::OnTrace(UINT)
{
    DemoTrace().Add("app");
    return (DemoTrace().m_stopAt & DemoLevelApp) != 0;
}
