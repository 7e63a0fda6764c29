#pragma once
// The progress pane: a message and a progress control (msctls_progress32)
// shown in a pane of the main frame's status bar, beside the message, and
// kept in place when the bar is sized. Code below the framework reports
// progress through the user-interface services (platform/base/CProgressBar);
// the sink installed by the application turns those calls into one of these.

#include "platform/afx/CProgressCtrl.h"
#include "platform/base/CString.h"
#include "platform/user/CWindowUiServices.h"

#include <vector>

class CStatusBar;

class CStatusProgressBar : public CProgressCtrl {
    DECLARE_DYNAMIC(CStatusProgressBar)
public:
    CStatusProgressBar();
    // nSize is the control's share of the status bar's width in percent.
    CStatusProgressBar(LPCTSTR lpszMessage, int nSize = 100, int nMaxValue = 100, BOOL bSmooth = FALSE,
                       int nPane = 0);
    // Clears: the control goes and the pane shows the idle message again.
    ~CStatusProgressBar() override;

    using CProgressCtrl::Create;
    // FALSE when the main window has no status bar (nothing is shown then).
    BOOL Create(LPCTSTR lpszMessage, int nSize = 100, int nMaxValue = 100, BOOL bSmooth = FALSE,
                int nPane = 0);

    BOOL SetRange(int nLower, int nUpper, int nStep = 1);
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    int GetPos() const;
    // The message in front of the bar.
    void SetText(LPCTSTR lpszMessage);
    BOOL SetSize(int nSize);
    // Hides the bar and puts the idle message in the pane.
    void Clear();

    const CString& GetText() const { return m_strMessage; }
    int GetSize() const { return m_nSize; }
    int GetPane() const { return m_nPane; }
    CStatusBar* GetStatusBar() const;
    // Moves the control next to the message in its pane.
    BOOL Resize();

private:
    static void OnPaneLayout(CStatusBar* pBar, void* pContext);

    CString m_strMessage;
    int m_nSize = 100;
    int m_nPane = 0;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 1;
    HWND m_hStatusBar = nullptr;
};

// The services' progress shown in the main window's status bar. Nested
// Begin/End pairs keep the outer one's state and give it back at the inner End.
class CStatusBarProgressSink : public CProgressSink {
public:
    ~CStatusBarProgressSink() override;
    void ProgressBegin(const CString& text, int maximum, int widthPercent) override;
    void ProgressSetPos(int pos) override;
    void ProgressStep() override;
    void ProgressSetText(const CString& text) override;
    void ProgressEnd() override;

    // The bar shown now (null when none, or no status bar).
    CStatusProgressBar* GetBar() const { return m_pBar; }
    int GetDepth() const { return static_cast<int>(m_stack.size()); }

private:
    struct State {
        CString text;
        int maximum = 0;
        int pos = 0;
        int widthPercent = 20;
    };
    void Show(const State& state);

    std::vector<State> m_stack;
    CStatusProgressBar* m_pBar = nullptr;
};

// The process's sink, installed into the window services by the application.
CStatusBarProgressSink& AfxGetStatusBarProgressSink();
void AfxInstallStatusBarProgressSink();
