/*
 * Runs any intro screen from a table that the derived class passes in. OnInitDialog sets up one
 * button per row, and OnCommand matches clicked ids against the same rows, so a new intro needs a
 * table and a template but no message map of its own. A picture button records its code and ends
 * the dialog; the check box only stores its state.
 */
#include "dialogs/intro/CMorvexIntroDlg.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/EscapeOnlyPreTranslateMessage.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"

#include <cassert>

namespace {

// The intros' shared controls: the picture under the buttons and the box.
constexpr UINT kBackgroundId = 2001;
// These ids are fixed here, so the template of each derived intro has to give its background and
// check box the same numbers.
constexpr UINT kShowNextTimeId = 7804;

constexpr LPCTSTR kShowIntroSetting = "Setup_IntroDialog";

// The picture's navy round the check box, and the light text on it.
constexpr COLORREF kFootNavy = RGB(34, 56, 86);
constexpr COLORREF kCheckInk = RGB(220, 226, 235);

}  // namespace

BEGIN_MESSAGE_MAP(CMorvexIntroDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMorvexIntroDlg::CMorvexIntroDlg(UINT nIDTemplate, std::span<const CIntroImageButton> buttons, UINT nBackgroundImage,
                                 CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_table(buttons), m_nBackgroundImage(nBackgroundImage)
{
    // Row i uses m_buttons[i], and the array has kMaxButtons (8) places. The check is gone in
    // builds with NDEBUG, where a ninth row would index past the array.
    assert(m_table.size() <= m_buttons.size());
}

CGdipButton* CMorvexIntroDlg::GetImageButton(UINT nId)
{
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i].nId == nId)
            return &m_buttons[i];
    }
    return nullptr;
}

BOOL CMorvexIntroDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_background.SubclassDlgItem(kBackgroundId, this)) {
        m_background.LoadImage(m_nBackgroundImage);
        m_background.CoverParent();
    }
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        const CIntroImageButton& button = m_table[i];
        CGdipButton& wnd = m_buttons[i];
        // Rows whose control is not in the template are skipped, and their entry in m_buttons
        // stays without a window.
        if (!wnd.SubclassDlgItem(button.nId, this))
            continue;
        wnd.SetButtonStyle(BS_OWNERDRAW, FALSE);
        wnd.LoadImage(button.nImage);
        wnd.LoadAltImage(button.nAltImage);
        wnd.SetWindowPos(nullptr, button.x, button.y, button.cx, button.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_showNextTime.SubclassDlgItem(kShowNextTimeId, this);
    // Without the settings the box shows off and clicking it stores nothing.
    m_bShowNextTime = g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool(kShowIntroSetting);
    CheckDlgButton(kShowNextTimeId, m_bShowNextTime ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CMorvexIntroDlg::PreTranslateMessage(MSG* pMsg)
{
    return EscapeOnlyPreTranslateMessage(this, pMsg);
}

// Clicks are matched at run time because the ids differ from table to table and a message map
// would need them fixed. TRUE marks the click as handled; an id that is neither the box nor in the
// table goes on to CDialog.
BOOL CMorvexIntroDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT nId = LOWORD(wParam);
        if (nId == kShowNextTimeId) {
            OnShowNextTime();
            return TRUE;
        }
        for (const CIntroImageButton& button : m_table) {
            if (button.nId == nId) {
                OnImageButton(button);
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMorvexIntroDlg::OnImageButton(const CIntroImageButton& button)
{
    // Stored before the dialog ends, for GetResult to read afterwards. It stays 0 if no picture
    // button was clicked, which tells Esc from Exit (10) although both give IDCANCEL.
    m_nResult = button.nResult;
    EndDialog(button.nResult == kExitResult ? IDCANCEL : IDOK);
}

void CMorvexIntroDlg::OnShowNextTime()
{
    // Stored at once: whatever ends the screen afterwards, Esc included,
    // the next start sees the choice.
    m_bShowNextTime = IsDlgButtonChecked(kShowNextTimeId) == BST_CHECKED;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(kShowIntroSetting, m_bShowNextTime);
}

HBRUSH CMorvexIntroDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the check box gets the navy look; the colours of all other controls are left to
    // CDialog.
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != static_cast<int>(kShowNextTimeId))
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Printed on the picture's foot rather than on a grey patch.
    if (m_checkBack.GetSafeHandle() == nullptr)
        m_checkBack.CreateSolidBrush(kFootNavy);
    pDC->SetTextColor(kCheckInk);
    pDC->SetBkColor(kFootNavy);
    // The dialog keeps ownership of the brush: m_checkBack holds it for later calls, so whoever
    // receives the handle must not delete it.
    return static_cast<HBRUSH>(m_checkBack.GetSafeHandle());
}
