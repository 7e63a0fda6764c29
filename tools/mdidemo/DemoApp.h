#pragma once
// The demo's application: one document kind (shapes) in an MDI frame with
// bars round it, opening with two documents side by side.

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
    // The company the profile (the bars' state) is kept under.
    static constexpr const char* kRegistryKey = "Morvex Demos";
    // The filter of File Open.
    static constexpr const char* kShapeFilter = "Shape files (*.pdb)|*.pdb||";

    CDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    CDemoMainFrame* MainFrame() const;
    CMultiDocTemplate* DocTemplate() const { return m_pDocTemplate; }

    // Whether the drawings show their ruler (ID_DEMO_RULER).
    bool RulerShown() const { return m_bRuler; }
    // The folder File Open starts in (empty: the current one).
    CString m_strOpenFolder;

protected:
    afx_msg void OnAppAbout();
    afx_msg void OnOpenShapes();
    afx_msg void OnRuler();
    afx_msg void OnUpdateRuler(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSend(CCmdUI* pCmdUI);
    afx_msg BOOL OnTrace(UINT nID);

private:
    CMultiDocTemplate* m_pDocTemplate = nullptr;   // owned by the document manager
    HINSTANCE m_hPreviousResources = nullptr;
    bool m_bRuler = true;
};

CDemoApp* DemoApp();
