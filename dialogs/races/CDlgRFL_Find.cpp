#include "dialogs/races/CDlgRFL_Find.h"

#include "model/CMainFrameAccess.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

namespace {

// The dialog's own pop-up of the working mode's context menu.
constexpr int kFindRaceMenu = 54;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgRFL_Find, CMorvexFindDlg)

CDlgRFL_Find::CDlgRFL_Find(CWnd* pParent)
    : CMorvexFindDlg(IDD_RFL_FIND, kFindRaceMenu, pParent), m_namePage(this), m_datePage(this)
{
}

CDlgRFL_Find::~CDlgRFL_Find() = default;

INT_PTR CDlgRFL_Find::DoModal()
{
    if (GetPageCount() == 0) {
        AddPage(&m_namePage, 0, GetResourceString(IDS_MAI_FF_BY_NAME));
        AddPage(&m_datePage, 1, GetResourceString(IDS_MAI_FF_BY_DATE));
        m_namePage.SetOwnerDialog(this);
        m_datePage.SetOwnerDialog(this);
    }
    return CMorvexMultipageDlg::DoModal();
}

CRFL_FindSubDlg* CDlgRFL_Find::CurrentFindPage() const
{
    return dynamic_cast<CRFL_FindSubDlg*>(GetCurrentPage());
}

void CDlgRFL_Find::OnOK()
{
    // The default button is "Call", which the command table runs.
    RunCommand(IDC_RFL_FIND_CALL);
}

// ---- Keys -------------------------------------------------------------------

BOOL CDlgRFL_Find::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        CRFL_FindSubDlg* pPage = CurrentFindPage();
        if (pPage != nullptr && pPage->CanCallFiles())
            pPage->CallFiles();
        return TRUE;
    }
    return CMorvexFindDlg::PreTranslateMessage(pMsg);
}

// ---- Commands ---------------------------------------------------------------

BOOL CDlgRFL_Find::IsCommandEnabled(UINT nId)
{
    CRFL_FindSubDlg* pPage = CurrentFindPage();
    switch (nId) {
    case IDC_RFL_FIND_CALL:
    case ID_RFL_FIND_CALL_FILES:
        return pPage != nullptr && pPage->CanCallFiles();
    case ID_RFL_FIND_DELETE_FILES:
        return pPage != nullptr && pPage->CanDeleteFiles();
    case ID_RFL_FIND_EDIT_FILE:
        return pPage != nullptr && pPage->CanEditFile();
    case ID_RFL_PROPERTIES:
        return pPage != nullptr && pPage->CanShowFileProperties();
    case ID_TEST_RACE_FILE:
        return pPage != nullptr && pPage->CanTestFiles();
    case ID_RFL_FIND_COMPACT_FILES:
        return pPage != nullptr && pPage->CanCompactFiles();
    case ID_RFL_FIND_EXPORT_FILES:
        return pPage != nullptr && pPage->CanExportFiles();
    default:
        return TRUE;
    }
}

BOOL CDlgRFL_Find::RunCommand(UINT nId)
{
    CRFL_FindSubDlg* pPage = CurrentFindPage();
    switch (nId) {
    case IDC_RFL_FIND_CALL:
    case ID_RFL_FIND_CALL_FILES:
        // With nothing selected the dialog ends with an empty list.
        if (pPage != nullptr)
            pPage->CallFiles();
        return TRUE;
    case ID_RFL_FIND_DELETE_FILES:
        if (pPage != nullptr)
            pPage->DeleteFiles();
        return TRUE;
    case ID_RFL_FIND_EDIT_FILE:
        if (pPage != nullptr)
            pPage->EditFile();
        return TRUE;
    case ID_RFL_PROPERTIES:
        if (pPage != nullptr)
            pPage->ShowFileProperties();
        return TRUE;
    case ID_TEST_RACE_FILE:
        if (pPage != nullptr)
            pPage->TestFiles();
        return TRUE;
    case ID_RFL_FIND_COMPACT_FILES:
        if (pPage != nullptr)
            pPage->CompactFiles();
        return TRUE;
    case ID_RFL_FIND_EXPORT_FILES:
        if (pPage != nullptr)
            pPage->ExportFiles(m_strExportFolder);
        return TRUE;
    case ID_IMPORT_RACE_FILES:
    case ID_REFRESH_RACE_DATABASE:
        // The main frame's own commands; the pages show what they left.
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain != this)
            pMain->SendMessage(WM_COMMAND, nId, 0);
        SendCommandToPages(0);
        return TRUE;
    default:
        return FALSE;
    }
}
