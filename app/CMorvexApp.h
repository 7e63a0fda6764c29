#pragma once
// The application object: start-up in two stages (InitInstance prepares
// the process and the main frame; ContinueStartup opens and checks the
// system databases, builds the object tree, selects the device, applies
// the working mode and language, starts the communications and shows the
// frame), shut-down with rescue copies and compaction of both system
// databases, the document templates, the about box and the maker's page.

#include "app/CMorvexDocTemplate.h"
#include "app/CRescueCopies.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CString.h"

#include <future>
#include <map>
#include <memory>

class CMainFrame;
class CMORuntimeClasses;
class COpenFileHelper;
class CDocument;

// The integer value of the setting "Setup_Tooltips", read at start-up.
extern int TooltipsSwitch;

// A setting's integer value; nDefault while there is no parameters set or
// the setting is empty.
int ReadSettingInt(LPCTSTR lpszKey, int nDefault);

// Memory and processor figures of the machine; a query that fails answers
// FALSE and its test is skipped.
class CSystemInfoSource {
public:
    virtual ~CSystemInfoSource() = default;
    virtual BOOL GetTotalPhysicalMemory(ULONGLONG& nBytes) = 0;
    virtual BOOL GetAvailablePhysicalMemory(ULONGLONG& nBytes) = 0;
    // The processor type number (386, 486, 586, ...) and its clock in MHz.
    virtual BOOL GetProcessor(DWORD& dwType, DWORD& dwMHz) = 0;
};

class CMorvexApp : public CWinAppEx {
    DECLARE_DYNAMIC(CMorvexApp)
    DECLARE_MESSAGE_MAP()
public:
    CMorvexApp();
    ~CMorvexApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The first idle pass after a start-up, when the frame has painted,
    // does what the frame need not show (RunAfterFirstPaint).
    BOOL OnIdle(LONG lCount) override;
    // A streaming bike's packets pace the idle pass as timers do.
    BOOL IsPacedIdleMessage(const MSG* pMsg) override;
    // The templates are not in the framework's list: their documents are
    // asked here, so closing the main frame offers to save them.
    BOOL SaveAllModified() override;
    // Closes the documents of the program's templates (not in the
    // framework's list) and the framework's, without asking first.
    void CloseAllFileDocuments();

    BOOL ContinueStartup();
    // Fills the hidden tree bar's trees and checks the machine; left by the
    // start-up for its first idle pass.
    void RunAfterFirstPaint();
    BOOL IsAfterFirstPaintPending() const { return m_bAfterFirstPaintPending; }
    BOOL SelectCurrentDevice();
    BOOL CheckSystem();
    void OpenWebPage();

    // The template of an id of the template table (created on first use
    // and kept), or null for an unknown id or a class not in the program.
    CMorvexDocTemplate* GetDocTemplate(int nTemplateId);
    // Opens entry 0 of the list with the template; null when it could not.
    CDocument* OpenFileDocument(int nTemplateId, COpenFileHelper* pFiles);

    // Null once the frame is gone.
    CMainFrame* GetMorvexMainFrame() const;
    BOOL IsStartupComplete() const { return m_bStartupComplete; }
    UINT GetLastKey() const { return m_nLastKey; }

    // Stands in for the machine's figures (tests); null puts the real
    // source back. Not owned.
    void SetSystemInfoSource(CSystemInfoSource* pSource);

    // Stands in for the file steps of the rescue at exit (tests); null puts
    // the real ones back. Not owned.
    void SetRescueOperations(CRescueOperations* pOperations);
    // What the last exit's rescue did.
    const RescueResult& GetLastRescueResult() const { return m_lastRescue; }

    static CString GetProcessorName(DWORD dwType);

protected:
    afx_msg void OnAppAbout();
    // The intro of the working mode and the command of its choice.
    void RunIntro();
    // The rides a cut-off program left behind: the files that hold a saved
    // part are kept and named in one box, the empty ones removed.
    void SettleCutOffRides();
    // The class of a template row by its name; null while that part of
    // the program is not built in.
    virtual CRuntimeClass* FindTemplateClass(LPCSTR lpszClassName);

    BOOL m_bStartupComplete = FALSE;
    BOOL m_bAfterFirstPaintPending = FALSE;
    CMainFrame* m_pMainFrame = nullptr;
    std::map<int, std::unique_ptr<CMorvexDocTemplate>> m_templates;
    ULONG_PTR m_gdiplusToken = 0;
    // The parsing of the control styles' record texts, begun at the start
    // of InitInstance; waited for (at the latest) when the object goes.
    std::future<void> m_styleTexts;
    UINT m_nLastKey = 0;
    CSystemInfoSource* m_pSystemInfo = nullptr;
    CRescueOperations* m_pRescueOperations = nullptr;
    RescueResult m_lastRescue;
    // The registry made here when none existed.
    std::unique_ptr<CMORuntimeClasses> m_pTypeRegistry;
    char m_chPreviousSeparator = '.';
    BOOL m_bSeparatorChanged = FALSE;
    BOOL m_bOwnsErrors = FALSE;   // the global error list was made here
    // A failed start-up runs ExitInstance itself; the framework's call
    // after it does nothing more.
    BOOL m_bExitDone = FALSE;
    int m_nExitCode = 0;
};

// The process's application object, or null.
CMorvexApp* GetMorvexApp();

// The frame's client-area procedure: the background colour behind the
// child frames.
LRESULT MdiClientWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
