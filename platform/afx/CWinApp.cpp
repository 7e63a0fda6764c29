/*
 * Keeps the one application object, pumps its messages and hands out idle time between them. The
 * constructor registers the object in g_pApp and installs process-wide hooks; the destructor takes
 * these out while it is still the registered object. AfxRunApplication stores the command line,
 * runs the two Init calls and then Run, which alternates PumpPendingMessages with WaitMessage
 * until WM_QUIT leads to ExitInstance. PumpMessage offers a message to the pre-translate walk
 * before it dispatches it. Document and profile calls are thin forwards, and the printer calls
 * manage two owned handles.
 */
#include "platform/afx/CWinApp.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CStatusProgressBar.h"
#include "platform/afx/CWnd.h"
#include "platform/base/KernelObject.h"
#include "platform/base/Profile.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/CWindowUiServices.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <cerrno>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {

// Set by the constructor and cleared by the destructor of the same object. A second application
// object would replace the first here, so the look-ups answer with the latest one made.
CWinApp* g_pApp = nullptr;

// Turns the framework's BOOL into the bool the hook returns. The destructor compares this address
// to see whether the installed hook is still this one.
bool PreTranslateHook(MSG* pMsg)
{
    return AfxPreTranslateMessage(pMsg) != FALSE;
}

}  // namespace

LPTSTR CWinApp::Duplicate(LPCTSTR lpsz)
{
    // Null stays null, so a name that was never set can be told from one that was. Any other
    // result is new[] memory that Free releases.
    if (lpsz == nullptr)
        return nullptr;
    std::size_t n = std::strlen(lpsz) + 1;
    auto* copy = new char[n];
    std::memcpy(copy, lpsz, n);
    return copy;
}

void CWinApp::Free(LPCTSTR& lpsz)
{
    // delete[] of null does nothing and the pointer is nulled afterwards, so freeing twice is
    // harmless.
    delete[] lpsz;
    lpsz = nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // A null name and an empty one take the same path: the string table first, the literal only
    // when that has no title.
    CString name = lpszAppName != nullptr ? CString(lpszAppName) : CString();
    if (name.IsEmpty() && !name.LoadString(AFX_IDS_APP_TITLE))
        name = "Morvex";
    m_pszAppName = Duplicate(name);
    // glibc's name of the running program without its directory: /usr/bin/tool gives tool.
    m_pszExeName = Duplicate(program_invocation_short_name);
    m_hInstance = AfxGetInstanceHandle();
    m_nThreadID = GetCurrentThreadId();
    // Set before the hooks go in, because the walk they start finds the application through
    // AfxGetApp.
    g_pApp = this;
    AfxSetProfileAppName(m_pszAppName);
    // Boxes now show as windows, progress in the main window's status bar,
    // and every loop walks PreTranslateMessage.
    user::InstallWindowUiServices();
    AfxInstallStatusBarProgressSink();
    user::SetPreTranslateHook(&PreTranslateHook);
}

CWinApp::~CWinApp()
{
    // The timer belongs to no window, so no window's end would stop it.
    if (m_nIdlePaceTimer != 0)
        ::KillTimer(nullptr, m_nIdlePaceTimer);
    // Null already when ExitInstance has run.
    delete m_pDocManager;
    m_pDocManager = nullptr;
    // Selecting null with bFreeOld set is how the owned printer blocks are freed.
    SelectPrinter(nullptr, nullptr, TRUE);
    // The process-wide settings are undone only by the registered object, so the end of an older
    // one leaves those of a newer one in place.
    if (g_pApp == this) {
        g_pApp = nullptr;
        if (user::GetPreTranslateHook() == &PreTranslateHook)
            user::SetPreTranslateHook(nullptr);
        if (&AfxGetUiServices() == static_cast<CUiServices*>(&user::InstallWindowUiServices()))
            AfxSetUiServices(nullptr);
        // The profile functions were given strings that are freed below, so they are reset first.
        AfxSetRegistryKey(nullptr);
        AfxSetProfileAppName(nullptr);
    }
    Free(m_pszAppName);
    Free(m_pszRegistryKey);
    Free(m_pszProfileName);
    Free(m_pszExeName);
    Free(m_pszHelpFilePath);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The pointer is nulled so that the destructor does not delete the manager again. m_msgCur
    // still holds the message that ended the loop: PostQuitMessage(3) gives 3, while a start-up
    // refused before any message was pumped gives 0.
    delete m_pDocManager;
    m_pDocManager = nullptr;
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

// ---- Documents ----

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // Null without a manager, as for an empty list, so a loop that tests the position never
    // reaches GetNextDocTemplate.
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // Precondition: pos came from GetFirstDocTemplatePosition and is not null. That implies a
    // manager, so it is not tested here.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager nothing can be unsaved, so the answer is TRUE and closing may go on.
    return m_pDocManager != nullptr ? m_pDocManager->SaveAllModified() : TRUE;
}

int CWinApp::GetOpenDocumentCount() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetOpenDocumentCount() : 0;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    // The comparisons protect a block that is handed in again: the same names with a new mode free
    // only the old mode.
    if (bFreeOld) {
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // The names alone decide whether a printer is chosen; the mode is not tested.
    if (!bForceDefaults && m_hDevNames != nullptr)
        return;
    // The system default: the dialog's defaults while the application has none.
    SelectPrinter(nullptr, nullptr, TRUE);
    CPrintDialog pd(TRUE, PD_ALLPAGES_DEFAULT);
    // Only the two handles are wanted, not a printer DC.
    pd.m_pd.Flags &= ~static_cast<DWORD>(PD_RETURNDC);
    // Nothing is left to free here, hence FALSE. Without a default printer both handles stay null
    // and the next call looks again.
    if (pd.GetDefaults())
        SelectPrinter(pd.m_pd.hDevNames, pd.m_pd.hDevMode, FALSE);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    UpdatePrinterSelection(FALSE);
    // On FALSE the handles in pPrintDlg are left as they were.
    if (m_hDevNames == nullptr || pPrintDlg == nullptr)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(FALSE);
    // Handles already in pPD are overwritten, so a caller must not keep its only reference to a
    // block there.
    pPD->m_pd.hDevNames = m_hDevNames;
    pPD->m_pd.hDevMode = m_hDevMode;
    const INT_PTR result = pPD->DoModal();
    // The dialog updates the mode in place and may replace the names:
    // whatever it holds now is the application's, on OK or not.
    SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
    return result;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}

void CWinApp::OnAppExit()
{
    // Sends WM_CLOSE instead of quitting, so the main window's handler can still refuse.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::PumpMessage()
{
    // Blocks on an empty queue; PumpPendingMessages therefore peeks before it calls this.
    BOOL got = ::GetMessage(&m_msgCur, nullptr, 0, 0);
    // 0 is WM_QUIT and -1 a failure; both end the loop. A failure clears m_msgCur, so ExitInstance
    // finds no WM_QUIT there and returns 0.
    if (got == 0 || got == -1) {
        if (got == -1)
            m_msgCur = MSG{};
        return FALSE;
    }
    // A message the walk ate is neither turned into characters nor dispatched.
    if (!AfxPreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    // Two WM_MOUSEMOVE in a row at (10, 20) restart idle work once; a WM_NCMOUSEMOVE at the same
    // place after them counts again.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Only a move to a new place (or a different kind of move) counts.
        if (pMsg->message == m_nMsgLast && pMsg->pt.x == m_ptCursorLast.x && pMsg->pt.y == m_ptCursorLast.y)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // Paints and the caret's blink come with every idle pass.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinApp::IsPacedIdleMessage(const MSG* pMsg)
{
    // Asked only after IsIdleMessage said yes, so FALSE here means a pass without delay.
    return pMsg->message == WM_TIMER;
}

void CWinApp::OnIdlePaceTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    // One-shot: its message only wakes the loop for the pass it put off.
    ::KillTimer(nullptr, nIDEvent);
    // A timer procedure gets no object, hence g_pApp. The id is compared so that a timer other
    // than the stored one does not clear the record.
    if (g_pApp != nullptr && g_pApp->m_nIdlePaceTimer == nIDEvent)
        g_pApp->m_nIdlePaceTimer = 0;
}

BOOL CWinApp::PumpPendingMessages()
{
    // m_bIdle says that a pass is owed and m_lIdleCount which step of it comes next. Both are
    // members, so a pass put off in one round is still owed in the next.
    MSG peek{};
    for (;;) {
        // PM_NOREMOVE leaves the message for PumpMessage, which an application may override, and
        // makes sure that its GetMessage finds one.
        while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!PumpMessage())
                return FALSE;
            if (IsIdleMessage(&m_msgCur)) {
                // One unpaced message is enough: a timer followed by a key makes the pass prompt,
                // and the flag holds until a pass begins.
                if (!IsPacedIdleMessage(&m_msgCur))
                    m_bIdlePromptly = true;
                m_bIdle = TRUE;
                m_lIdleCount = 0;
            }
        }
        if (!m_bIdle)
            return TRUE;
        // Pacing is decided at step 0 only; once begun, a pass runs its later steps without
        // waiting.
        if (m_lIdleCount == 0) {
            const ULONGLONG now = user::MessageClockNow();
            const ULONGLONG since = now - m_ullLastIdlePass;
            // With the last pass at 1000 and a timer at 1050, since is 50, so a 150 ms timer is
            // set and the round ends; at 1200 the pass would run at once. m_bIdlePassed keeps the
            // initial 0 in m_ullLastIdlePass from counting as a pass.
            if (!m_bIdlePromptly && m_bIdlePassed && since < kIdlePacing) {
                // One pending timer serves all paced messages that arrive before it fires.
                if (m_nIdlePaceTimer == 0)
                    m_nIdlePaceTimer = ::SetTimer(nullptr, 0, static_cast<UINT>(kIdlePacing - since), &OnIdlePaceTimer);
                return TRUE;
            }
            // The pass runs now, so the wake-up that was waiting for it is no longer needed.
            if (m_nIdlePaceTimer != 0) {
                ::KillTimer(nullptr, m_nIdlePaceTimer);
                m_nIdlePaceTimer = 0;
            }
            m_bIdlePromptly = false;
            m_bIdlePassed = true;
            m_ullLastIdlePass = now;
            ++m_nIdlePasses;
        }
        // With the base OnIdle, step 0 answers TRUE and step 1 answers FALSE, which ends the pass.
        // The queue is drained between steps, so input does not wait for the whole pass.
        if (!OnIdle(m_lIdleCount++))
            m_bIdle = FALSE;
    }
}

int CWinApp::Run()
{
    // Each loop starts with a pass, as a fresh loop would.
    m_bIdle = TRUE;
    m_lIdleCount = 0;
    m_bIdlePromptly = true;
    MSG peek{};
    for (;;) {
        if (!PumpPendingMessages())
            return ExitInstance();
        // Idle work may have posted a message, so the queue is looked at once more before the
        // thread blocks.
        if (!::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
    }
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        // A missing or hidden main window skips the update, but TRUE is still returned so that
        // step 1 gets its turn.
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && ::IsWindowVisible(pMainWnd->m_hWnd)) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // After this step a pointer from CWnd::FromHandle to a temporary wrapper is dead, so handlers
    // must not store one.
    if (lCount == 1)
        AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return AfxInternalPreTranslateMessage(pMsg);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The old copy goes before the new one is made, so the argument must not be m_pszRegistryKey
    // itself.
    Free(m_pszRegistryKey);
    m_pszRegistryKey = Duplicate(lpszRegistryKey);
    Free(m_pszProfileName);
    m_pszProfileName = Duplicate(m_pszAppName);
    AfxSetRegistryKey(m_pszRegistryKey);
    AfxSetProfileAppName(m_pszProfileName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    return AfxGetAppRegistryKey();
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    return AfxGetSectionKey(lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    // This and the other profile calls work under the names last given to AfxSetRegistryKey and
    // AfxSetProfileAppName.
    return AfxGetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return AfxWriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return AfxGetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return AfxWriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return AfxGetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return AfxWriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    m_dwLastHelpData = dwData;
    m_nLastHelpCommand = nCmd;
    ++m_nHelpRequests;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    // A null instance asks for one of the system's icons instead of the program's resources;
    // LoadStandardCursor does the same for cursors.
    return ::LoadIcon(nullptr, lpszIconName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(nullptr, lpszCursorName);
}

CWinAppEx::CWinAppEx(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate)
{
}

LPCTSTR CWinAppEx::SetRegistryBase(LPCTSTR lpszSectionName)
{
    // The returned pointer belongs to m_strRegSection and holds until the next call changes it.
    m_strRegSection = lpszSectionName != nullptr && *lpszSectionName != '\0' ? lpszSectionName : "Workspace";
    return m_strRegSection;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr ? g_pApp->m_pszAppName : "";
}

BOOL AfxInternalPreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // Without a main window the stop handle is null and the walk climbs to the end of the parent
    // chain.
    if (CWnd::WalkPreTranslateTree(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, pMsg))
        return TRUE;
    // A modeless window of its own still gets the main window's keys
    // (its accelerators) as a last chance.
    if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr && pMsg->hwnd != nullptr) {
        // When the message's root is the main window, the walk above has already asked it; asking
        // again would run its filters twice.
        HWND hTop = ::GetAncestor(pMsg->hwnd, GA_ROOT);
        if (hTop != pMainWnd->GetSafeHwnd())
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // The virtual call lets an application class put its own filter in front; the base version
    // comes back to AfxInternalPreTranslateMessage.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->PreTranslateMessage(pMsg);
    return AfxInternalPreTranslateMessage(pMsg);
}

int AfxRunApplication(CWinApp& app, int argc, char** argv)
{
    std::string cmdLine;
    // argv[0] is left out and the rest is joined by single spaces without quotes: prog -x file
    // gives -x file.
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (!cmdLine.empty())
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    app.m_strCmdLine = cmdLine;
    // Points into m_strCmdLine, so it holds only as long as that string is not changed.
    app.m_lpCmdLine = const_cast<LPTSTR>(app.m_strCmdLine.GetString());
    // InitInstance does not run when InitApplication refuses.
    if (!app.InitApplication() || !app.InitInstance()) {
        // A main window left behind by a refused start-up goes with it.
        if (app.m_pMainWnd != nullptr && app.m_pMainWnd->GetSafeHwnd() != nullptr)
            app.m_pMainWnd->DestroyWindow();
        return app.ExitInstance();
    }
    return app.Run();
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* pApp = AfxGetApp();
    // -1 means that no application object had been constructed by now.
    return pApp != nullptr ? AfxRunApplication(*pApp, argc, argv) : -1;
}

BOOL AfxOleInit()
{
    return TRUE;
}

void AfxOleTerm(BOOL)
{
}

void AfxEnableControlContainer()
{
}

BOOL AfxInitRichEdit2()
{
    return TRUE;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // Only the structure's size is checked; dwICC is not looked at.
    return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void InitCommonControls()
{
}
