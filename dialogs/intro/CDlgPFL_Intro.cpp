/*
 * Shows a screen of picture buttons and turns a click into a result code for the caller. The table
 * kImageButtons drives it: OnInitDialog sets up m_buttons[i] from row i, GetImageButton relies on
 * the same index, and OnImageButton finds the clicked id's row to get its code. The check box
 * works apart from this: it is filled from one stored setting, and a click writes that setting
 * back while the screen stays open.
 */
#include "dialogs/intro/CDlgPFL_Intro.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/EscapeOnlyPreTranslateMessage.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"

#include <iterator>

namespace {

// Where each picture button lies, in client pixels, its two pictures and
// the code it returns.
struct ImageButton {
    UINT nId;
    UINT nImage;
    UINT nAltImage;
    int x, y, cx, cy;
    int nResult;
};
// The six task buttons form a row from y 25 to 296, with Exit and the logo below it at 297. From x
// 130 on, each starts where its neighbour ends (130 + 118 = 248, 248 + 118 = 366), so a new width
// shifts all those to its right.
constexpr ImageButton kImageButtons[] = {
    {IDC_PFL_INTRO_MONITOR, IDR_PFL_INTRO_MONITOR_PNG, IDR_PFL_INTRO_MONITOR_ALT_PNG, 17, 25, 111, 271,
     CDlgPFL_Intro::kMonitor},
    {IDC_PFL_INTRO_RECALL_DATABASE, IDR_PFL_INTRO_RECALL_DATABASE_PNG, IDR_PFL_INTRO_RECALL_DATABASE_ALT_PNG, 130,
     25, 118, 271, CDlgPFL_Intro::kRecallFromDatabase},
    {IDC_PFL_INTRO_RECALL_FILE, IDR_PFL_INTRO_RECALL_FILE_PNG, IDR_PFL_INTRO_RECALL_FILE_ALT_PNG, 248, 25, 118, 271,
     CDlgPFL_Intro::kRecallFromFile},
    {IDC_PFL_INTRO_RACE, IDR_PFL_INTRO_RACE_PNG, IDR_PFL_INTRO_RACE_ALT_PNG, 366, 25, 118, 271, CDlgPFL_Intro::kRace},
    {IDC_PFL_INTRO_RECALL_RACE, IDR_PFL_INTRO_RECALL_RACE_PNG, IDR_PFL_INTRO_RECALL_RACE_ALT_PNG, 484, 25, 119, 271,
     CDlgPFL_Intro::kRecallRace},
    {IDC_PFL_INTRO_TRANSFER, IDR_PFL_INTRO_TRANSFER_PNG, IDR_PFL_INTRO_TRANSFER_ALT_PNG, 603, 25, 129, 271,
     CDlgPFL_Intro::kTransfer},
    {IDC_PFL_INTRO_EXIT, IDR_PFL_INTRO_EXIT_PNG, IDR_PFL_INTRO_EXIT_ALT_PNG, 16, 297, 139, 65, CDlgPFL_Intro::kExit},
    {IDC_PFL_INTRO_LOGO, IDR_PFL_INTRO_LOGO_PNG, IDR_PFL_INTRO_LOGO_ALT_PNG, 587, 297, 147, 65,
     CDlgPFL_Intro::kWebPage},
};
// Rows and m_buttons share an index, so a changed number of rows has to stop the build until the
// array is checked too.
static_assert(std::size(kImageButtons) == 8);

// CMorvexIntroDlg uses the same key, so one stored switch covers the intros of all working modes.
constexpr LPCTSTR kShowIntroSetting = "Setup_IntroDialog";

// The picture's navy round the check box, and the light text on it.
constexpr COLORREF kFootNavy = RGB(34, 56, 86);
constexpr COLORREF kCheckInk = RGB(220, 226, 235);

}  // namespace

// The range entry takes every id from the monitor button to the logo, so the ids of all table rows
// must lie between these two. An id in the range without a row is ignored by OnImageButton.
BEGIN_MESSAGE_MAP(CDlgPFL_Intro, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PFL_INTRO_MONITOR, IDC_PFL_INTRO_LOGO, &CDlgPFL_Intro::OnImageButton)
    ON_BN_CLICKED(IDC_PFL_INTRO_SHOW_NEXT_TIME, &CDlgPFL_Intro::OnShowNextTime)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgPFL_Intro::CDlgPFL_Intro(CWnd* pParent)
    : CDialog(IDD_PFL_INTRO, pParent)
{
}

// Null for an id outside the table. The object belongs to the dialog and has a window only once
// OnInitDialog has run.
CGdipButton* CDlgPFL_Intro::GetImageButton(UINT nId)
{
    for (std::size_t i = 0; i < std::size(kImageButtons); ++i) {
        if (kImageButtons[i].nId == nId)
            return &m_buttons[i];
    }
    return nullptr;
}

BOOL CDlgPFL_Intro::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_background.SubclassDlgItem(IDC_PFL_INTRO_BACKGROUND, this)) {
        m_background.LoadImage(IDR_PFL_INTRO_BACKGROUND_PNG);
        m_background.CoverParent();
    }
    for (std::size_t i = 0; i < std::size(kImageButtons); ++i) {
        const ImageButton& button = kImageButtons[i];
        CGdipButton& wnd = m_buttons[i];
        // A control missing from the template costs only its own button; the other rows are still
        // set up.
        if (!wnd.SubclassDlgItem(button.nId, this))
            continue;
        wnd.SetButtonStyle(BS_OWNERDRAW, FALSE);
        wnd.LoadImage(button.nImage);
        wnd.LoadAltImage(button.nAltImage);
        // Places the button in pixels so that it fits the background picture, whatever the
        // template says in font-dependent dialog units.
        wnd.SetWindowPos(nullptr, button.x, button.y, button.cx, button.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_showNextTime.SubclassDlgItem(IDC_PFL_INTRO_SHOW_NEXT_TIME, this);
    // Without the settings the box shows off and clicking it stores nothing.
    m_bShowNextTime = g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool(kShowIntroSetting);
    CheckDlgButton(IDC_PFL_INTRO_SHOW_NEXT_TIME, m_bShowNextTime ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CDlgPFL_Intro::PreTranslateMessage(MSG* pMsg)
{
    return EscapeOnlyPreTranslateMessage(this, pMsg);
}

void CDlgPFL_Intro::OnImageButton(UINT nId)
{
    for (const ImageButton& button : kImageButtons) {
        if (button.nId != nId)
            continue;
        // Kept in the dialog because EndDialog's value says only IDOK or IDCANCEL. The monitor
        // button gives 1 with IDOK, Exit 10 with IDCANCEL.
        m_nResult = button.nResult;
        EndDialog(button.nResult == kExit ? IDCANCEL : IDOK);
        return;
    }
}

void CDlgPFL_Intro::OnShowNextTime()
{
    // Stored at once: whatever ends the screen afterwards, Esc included,
    // the next start sees the choice.
    m_bShowNextTime = IsDlgButtonChecked(IDC_PFL_INTRO_SHOW_NEXT_TIME) == BST_CHECKED;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(kShowIntroSetting, m_bShowNextTime);
}

// Windows paints with the returned brush after this handler has returned, so the brush is a
// member, made on the first call and reused, and not a local.
HBRUSH CDlgPFL_Intro::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != IDC_PFL_INTRO_SHOW_NEXT_TIME)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Printed on the picture's foot rather than on a grey patch.
    if (m_checkBack.GetSafeHandle() == nullptr)
        m_checkBack.CreateSolidBrush(kFootNavy);
    pDC->SetTextColor(kCheckInk);
    // Fills the cells behind the letters; the same navy as the brush keeps them from showing as a
    // box.
    pDC->SetBkColor(kFootNavy);
    return static_cast<HBRUSH>(m_checkBack.GetSafeHandle());
}
