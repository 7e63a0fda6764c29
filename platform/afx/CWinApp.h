#pragma once
// The application object: start-up, the message loop with its idle work,
// the profile and the process-wide look-ups (AfxGetApp, AfxGetMainWnd).
//
// One application object lives per process, on the GUI thread. Making it
// installs the window services (real message boxes) and the framework's
// PreTranslateMessage walk into every message loop, modal ones included;
// destroying it takes both away again.

#include "platform/afx/CCmdTarget.h"
#include "platform/base/CString.h"
#include "platform/user/UserTypes.h"

class CWnd;
class CDocManager;

// The framework's help messages: the help-mode hit test (lParam the client
// point; the answer is a help context, 0 for none) and the help command
// (F1; TRUE when handled).
inline constexpr UINT WM_COMMANDHELP = 0x0365;
inline constexpr UINT WM_HELPHITTEST = 0x0366;
// HtmlHelp's command for a context number.
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
class CDocTemplate;
class CDocument;
class CPrintDialog;
struct PRINTDLG;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()
public:
    // NULL takes the name from the string table (AFX_IDS_APP_TITLE), else "Morvex".
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication();
    // FALSE ends the program: AfxRunApplication then calls ExitInstance.
    virtual BOOL InitInstance();
    // The exit code: the PostQuitMessage code of the message that ended Run.
    virtual int ExitInstance();
    // The message loop; returns ExitInstance() once WM_QUIT arrives.
    virtual int Run();
    // One round of the loop that never blocks: every queued message, then
    // the idle work that is due. FALSE once WM_QUIT came (in m_msgCur).
    BOOL PumpPendingMessages();
    // lCount counts the idle calls since the last message: 0 updates the
    // command user interface of the main window, 1 deletes the temporary
    // window wrappers. TRUE asks for another call.
    virtual BOOL OnIdle(LONG lCount);
    // Messages that restart idle processing: all but repeated mouse moves
    // at the same place and paints.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Idle messages that come in streams (timers here; an application adds
    // its own): after them the idle pass waits until kIdlePacing ms of the
    // message clock have gone by since the last one, so a stream pays for
    // five passes a second rather than one per message (a pass walks every
    // window of the frame, a ride streams for hours). Any other idle
    // message (a key, a click, a command) has its pass as soon as the queue
    // is empty.
    virtual BOOL IsPacedIdleMessage(const MSG* pMsg);
    static constexpr DWORD kIdlePacing = 200;
    // The idle passes the loop ran (its OnIdle(0) calls).
    unsigned long GetIdlePassCount() const { return m_nIdlePasses; }
    // The framework's walk (AfxInternalPreTranslateMessage).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // One GetMessage and its dispatch; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    // Profile under HKEY_CURRENT_USER\Software\<key>\<application>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is new[]; the caller delete[]s it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // ---- Help ----
    // The program ships no help file: the request is kept (what a caller
    // asked last) and nothing opens.
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT);
    DWORD_PTR m_dwLastHelpData = 0;
    UINT m_nLastHelpCommand = 0;
    int m_nHelpRequests = 0;

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    // ---- Documents ----
    // The manager is made on the first template and deleted by ExitInstance
    // (or the destructor) with its templates.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // bEndSession is passed on to the templates.
    void CloseAllDocuments(BOOL bEndSession);
    // FALSE when a save question was cancelled.
    virtual BOOL SaveAllModified();
    int GetOpenDocumentCount() const;
    CDocManager* m_pDocManager = nullptr;

    // Command handlers an application maps itself (ID_FILE_NEW, ID_FILE_OPEN);
    // ID_APP_EXIT is in this class's map.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();

    // ---- Printer defaults ----
    // The printer the application prints on: DEVNAMES and DEVMODE blocks it
    // owns (freed with it). Made from the system's default printer on first
    // need. ID_FILE_PRINT_SETUP is mapped by the application itself.
    afx_msg void OnFilePrintSetup();
    // Points hDevNames/hDevMode at the application's blocks (still its own);
    // FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // Takes the blocks as the application's printer; the old ones are freed
    // when bFreeOld and they are not the new ones.
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    // The dialog shown with the application's blocks; on OK they are its new
    // printer.
    INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // Fills in the system default printer when there is none yet (or always
    // with bForceDefaults).
    void UpdatePrinterSelection(BOOL bForceDefaults);
    HANDLE m_hDevMode = nullptr;
    HANDLE m_hDevNames = nullptr;

    // Owned copies (freed by the destructor); assign only through the calls above.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // The CWinThread side of the object.
    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

private:
    friend int AfxRunApplication(CWinApp& app, int argc, char** argv);
    static LPTSTR Duplicate(LPCTSTR lpsz);
    static void Free(LPCTSTR& lpsz);

    static void OnIdlePaceTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD);

    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
    // The loop's idle state between rounds.
    BOOL m_bIdle = TRUE;
    LONG m_lIdleCount = 0;
    bool m_bIdlePromptly = true;
    bool m_bIdlePassed = false;
    ULONGLONG m_ullLastIdlePass = 0;
    UINT_PTR m_nIdlePaceTimer = 0;
    unsigned long m_nIdlePasses = 0;
    CString m_strCmdLine;
};

// The Feature Pack's application object: its managers have nothing to set
// up here, so the Init calls succeed and remember nothing.
class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE);

    BOOL InitContextMenuManager() { return TRUE; }
    BOOL InitKeyboardManager() { return TRUE; }
    BOOL InitMouseManager() { return TRUE; }
    BOOL InitShellManager() { return TRUE; }
    BOOL InitTooltipManager() { return TRUE; }
    void EnableTaskbarInteraction(BOOL = TRUE) {}
    void EnableLoadWindowPlacement(BOOL = TRUE) {}
    // The workspace section under the application's key.
    LPCTSTR SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
    LPCTSTR GetRegistryBase() const { return m_strRegSection; }
    BOOL CleanState(LPCTSTR = nullptr) { return TRUE; }

protected:
    BOOL m_bResourceSmartUpdate;

private:
    CString m_strRegSection = "Workspace";
};

CWinApp* AfxGetApp();
// The main window of the application (NULL without one).
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// The whole walk: the target window and its parents up to the main window
// (CWnd::WalkPreTranslateTree), then the main window for messages of other
// top-level windows. TRUE when the message was eaten.
BOOL AfxInternalPreTranslateMessage(MSG* pMsg);
// Through the application's PreTranslateMessage when there is one.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// The program's entry: InitApplication, InitInstance, then Run; a refused
// start-up runs ExitInstance and returns its code (0 when it answers 0:
// the caller decides how a refused start-up ends the process).
int AfxRunApplication(CWinApp& app, int argc = 0, char** argv = nullptr);
// The same with the application made by the program (AfxGetApp()).
int AfxWinMain(int argc, char** argv);

// Libraries the program starts: nothing to start here, so they succeed.
BOOL AfxOleInit();
void AfxOleTerm(BOOL bJustRevoke = FALSE);
void AfxEnableControlContainer();
BOOL AfxInitRichEdit2();

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
enum : DWORD {
    ICC_LISTVIEW_CLASSES = 0x00000001,
    ICC_TREEVIEW_CLASSES = 0x00000002,
    ICC_BAR_CLASSES = 0x00000004,
    ICC_TAB_CLASSES = 0x00000008,
    ICC_UPDOWN_CLASS = 0x00000010,
    ICC_PROGRESS_CLASS = 0x00000020,
    ICC_HOTKEY_CLASS = 0x00000040,
    ICC_ANIMATE_CLASS = 0x00000080,
    ICC_WIN95_CLASSES = 0x000000FF,
    ICC_DATE_CLASSES = 0x00000100,
    ICC_USEREX_CLASSES = 0x00000200,
    ICC_COOL_CLASSES = 0x00000400,
    ICC_STANDARD_CLASSES = 0x00004000,
    ICC_LINK_CLASS = 0x00008000,
};
// The standard classes register themselves on first use.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
void InitCommonControls();

// The application title's string id.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
