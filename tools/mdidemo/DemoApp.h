#pragma once
// The demo's application: one document kind (shapes) in an MDI frame that
// opens with two documents side by side.

#include "platform/afx/CWinApp.h"

class CDemoMainFrame;
class CMultiDocTemplate;

class CDemoApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    // Where the main frame starts, in screen pixels.
    static constexpr int kFrameLeft = 40;
    static constexpr int kFrameTop = 30;
    static constexpr int kFrameWidth = 1024;
    static constexpr int kFrameHeight = 720;

    CDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    CDemoMainFrame* MainFrame() const;
    CMultiDocTemplate* DocTemplate() const { return m_pDocTemplate; }

protected:
    afx_msg void OnAppAbout();
    afx_msg BOOL OnTrace(UINT nID);

private:
    CMultiDocTemplate* m_pDocTemplate = nullptr;   // owned by the document manager
    HINSTANCE m_hPreviousResources = nullptr;
};
