#pragma once
// What the start-up intros of the working modes share: one picture with
// picture buttons placed on it, each returning its task's code ("Exit"
// returns 10 and cancels), no key but Esc, and "Show next time...", which
// switches the intro off for later starts the moment it is clicked.

#include "controls/button/CGdipButton.h"
#include "controls/windows/CRgnButton.h"
#include "platform/afx/CDialog.h"
#include "platform/gdi/CGdiObject.h"

#include <array>
#include <span>

// A picture button: its control, its two pictures, its place and size in
// client pixels, and the code it returns.
struct CIntroImageButton {
    UINT nId;
    UINT nImage;
    UINT nAltImage;
    int x, y, cx, cy;
    int nResult;
};

class CMorvexIntroDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kExitResult = 10;
    static constexpr int kMaxButtons = 8;

    // IDOK with the code of every button but "Exit"; IDCANCEL for "Exit"
    // (code 10) and Esc (code 0).
    int GetResult() const { return m_nResult; }

    // One of the picture buttons, by control id.
    CGdipButton* GetImageButton(UINT nId);
    CGdipButton& GetBackground() { return m_background; }

protected:
    CMorvexIntroDlg(UINT nIDTemplate, std::span<const CIntroImageButton> buttons, UINT nBackgroundImage,
                    CWnd* pParent);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

private:
    void OnImageButton(const CIntroImageButton& button);
    void OnShowNextTime();

    std::span<const CIntroImageButton> m_table;
    UINT m_nBackgroundImage;
    int m_nResult = 0;
    int m_bShowNextTime = 0;
    CGdipButton m_background;
    std::array<CGdipButton, kMaxButtons> m_buttons;
    CRgnButton m_showNextTime;
    CBrush m_checkBack;
};
