#pragma once
// The picture-button screen that greets the rider after start-up in the
// standard and scientific working modes: one large button per main task,
// "Exit", the maker's logo and "Show next time...", which switches the
// screen off for later starts the moment it is clicked.

#include "controls/button/CGdipButton.h"
#include "controls/windows/CRgnButton.h"
#include "platform/afx/CDialog.h"
#include "platform/gdi/CGdiObject.h"

#include <array>

class CDlgPFL_Intro : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    // The codes the buttons return; start-up runs the matching command.
    enum Result {
        kNone = 0,
        kMonitor = 1,
        kRecallFromDatabase = 2,
        kRecallFromFile = 3,
        kRace = 4,
        kRecallRace = 5,
        kTransfer = 6,
        kExit = 10,
        kWebPage = 11,
    };

    explicit CDlgPFL_Intro(CWnd* pParent = nullptr);

    // IDOK with the code of every button but "Exit"; IDCANCEL for "Exit"
    // (code 10) and Esc (code 0).
    int GetResult() const { return m_nResult; }

    // One of the task, "Exit" and logo buttons, by control id.
    CGdipButton* GetImageButton(UINT nId);
    CGdipButton& GetBackground() { return m_background; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Every picture button: the task's code and OK, or 10 and Cancel.
    afx_msg void OnImageButton(UINT nId);
    afx_msg void OnShowNextTime();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

private:
    int m_nResult = kNone;
    int m_bShowNextTime = 0;
    CGdipButton m_background;
    // Monitor, the two recalls, race, recalled race, transfer, exit, logo.
    std::array<CGdipButton, 8> m_buttons;
    CRgnButton m_showNextTime;
    CBrush m_checkBack;
};
