/*
 * Hosts two search pages, by name and by date, and routes keys and menu commands to whichever is
 * showing. The pages do the work on the files; this class asks the current one what is possible in
 * IsCommandEnabled and tells it to act in RunCommand. Commands for the whole personal database go
 * to the main frame or to the maintenance functions instead.
 */
#include "dialogs/find/CDlgMAI_FindFile.h"

#include "db/DatabaseMaintenance.h"
#include "model/CMainFrameAccess.h"
#include "model/FileTypes.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/afx/DDX.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

namespace {

// The dialog's own pop-up of the working mode's context menu.
constexpr int kFindMenu = 51;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_FindFile, CMorvexFindDlg)

CDlgMAI_FindFile::CDlgMAI_FindFile(int nFileKind, CWnd* pParent)
    : CMorvexFindDlg(IDD_MAI_FINDFILE, kFindMenu, pParent), m_namePage(this), m_datePage(this), m_nFileKind(nFileKind)
{
}

CDlgMAI_FindFile::~CDlgMAI_FindFile() = default;

CString CDlgMAI_FindFile::GetFileTypeKey() const
{
    return GetFileTypeName(m_nFileKind);
}

INT_PTR CDlgMAI_FindFile::DoModal()
{
    // The pages are members and are added only on the first call, so running the same dialog
    // object again does not add them twice. They get their link to this dialog before the base
    // call shows anything.
    if (GetPageCount() == 0) {
        AddPage(&m_namePage, 0, GetResourceString(IDS_MAI_FF_BY_NAME));
        AddPage(&m_datePage, 1, GetResourceString(IDS_MAI_FF_BY_DATE));
        m_namePage.SetFindDialog(this);
        m_datePage.SetFindDialog(this);
        m_namePage.SetOwnerDialog(this);
        m_datePage.SetOwnerDialog(this);
    }
    return CMorvexMultipageDlg::DoModal();
}

// Gives null when there is no current page or it is of another type, so callers have to test the
// result.
CMAI_FindFileSubDlg* CDlgMAI_FindFile::CurrentFindPage() const
{
    return dynamic_cast<CMAI_FindFileSubDlg*>(GetCurrentPage());
}

void CDlgMAI_FindFile::OnOK()
{
    // A page that fails its check keeps the dialog open.
    if (CheckPages())
        EndDialog(IDOK);
}

// ---- Keys -------------------------------------------------------------------

BOOL CDlgMAI_FindFile::PreTranslateMessage(MSG* pMsg)
{
    // Enter opens the selected files instead of pressing the default button. It is swallowed even
    // if nothing can be opened, so it does not close the dialog by accident. The window test
    // limits this to the dialog and its children.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        CMAI_FindFileSubDlg* pPage = CurrentFindPage();
        if (pPage != nullptr && pPage->CanOpenFiles())
            pPage->OpenSelectedFiles();
        return TRUE;
    }
    return CMorvexFindDlg::PreTranslateMessage(pMsg);
}

// ---- Commands ---------------------------------------------------------------

BOOL CDlgMAI_FindFile::IsCommandEnabled(UINT nId)
{
    // With no current page the page commands are disabled; commands not listed here count as
    // enabled.
    CMAI_FindFileSubDlg* pPage = CurrentFindPage();
    switch (nId) {
    case ID_MAI_FF_CALL_FILES:
        return pPage != nullptr && pPage->CanOpenFiles();
    case IDC_MAI_FF_DELETE:
    case ID_MAI_FF_DELETE_FILES:
        return pPage != nullptr && pPage->CanDelete();
    case ID_MAI_FF_EDIT_FILE:
        return pPage != nullptr && pPage->CanEditFile();
    case ID_TEST_PERSONAL_FILE:
        return pPage != nullptr && pPage->CanTestFile();
    case ID_PFL_PROPERTIES:
        return pPage != nullptr && pPage->CanShowFileProperties();
    case ID_MAI_FF_COMPACT_FILES:
        return pPage != nullptr && pPage->CanCompactFiles();
    case ID_MAI_FF_SEND_TRAININGPEAKS:
        return pPage != nullptr && pPage->CanUploadToTrainingPeaks();
    case ID_MAI_FF_EXPORT_TRAININGPEAKS:
        return pPage != nullptr && pPage->CanExportForTrainingPeaks();
    case ID_MAI_FF_EXPORT_FILES:
        return pPage != nullptr && pPage->CanExportFiles();
    case ID_COMPACT_PERSONAL_FILES:
        // A file open in a window would be compacted under it.
        return CMainFrameAccess::Get() == nullptr || CMainFrameAccess::Get()->GetChildFrameCount() == 0;
    default:
        return TRUE;
    }
}

// TRUE means that the command belongs to this dialog, even when there was no page to carry it out.
// FALSE is returned only for an unknown id.
BOOL CDlgMAI_FindFile::RunCommand(UINT nId)
{
    CMAI_FindFileSubDlg* pPage = CurrentFindPage();
    switch (nId) {
    case IDC_MAI_FF_CALL:
    case ID_MAI_FF_CALL_FILES:
        if (pPage != nullptr)
            pPage->OpenSelectedFiles();
        return TRUE;
    case IDC_MAI_FF_DELETE:
    case ID_MAI_FF_DELETE_FILES:
        if (pPage != nullptr)
            pPage->DeleteSelected();
        return TRUE;
    case ID_MAI_FF_EDIT_FILE:
        if (pPage != nullptr)
            pPage->EditFile();
        return TRUE;
    case ID_TEST_PERSONAL_FILE:
        if (pPage != nullptr)
            pPage->TestFile();
        return TRUE;
    case ID_PFL_PROPERTIES:
        if (pPage != nullptr)
            pPage->ShowFileProperties();
        return TRUE;
    case ID_MAI_FF_COMPACT_FILES:
        if (pPage != nullptr)
            pPage->CompactSelectedFiles();
        return TRUE;
    case ID_MAI_FF_SEND_TRAININGPEAKS:
        if (pPage != nullptr)
            pPage->UploadToTrainingPeaks();
        return TRUE;
    case ID_MAI_FF_EXPORT_TRAININGPEAKS:
        if (pPage != nullptr)
            pPage->ExportForTrainingPeaks();
        return TRUE;
    case ID_MAI_FF_EXPORT_FILES:
        // The folder is held by the dialog, so both pages are given the same one.
        if (pPage != nullptr)
            pPage->ExportFiles(m_strExportFolder);
        return TRUE;
    case ID_CLEAR_PERSONAL_DATABASE:
    case ID_CLEAR_PERSONAL_DATABASE_FILES:
    case ID_IMPORT_PERSONAL_FILES:
    case ID_REFRESH_PERSONAL_DATABASE:
        // The main frame's own commands; the pages show what they left.
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain != this)
            pMain->SendMessage(WM_COMMAND, nId, 0);
        // SendMessage returns only after the main frame has handled the command, so the pages are
        // told when the database has already changed. The test against this above keeps the dialog
        // from sending the command to itself.
        SendCommandToPages(0);
        return TRUE;
    case ID_TEST_PERSONAL_FILES:
        // Starts with an empty list; the user picks the folder to scan in the dialog that opens.
        if (CMaintenanceDialogs::Get() != nullptr)
            CMaintenanceDialogs::Get()->ShowBadFiles({}, BadFilesKindPersonal);
        return TRUE;
    case ID_COMPACT_PERSONAL_FILES:
        // Asks again here, because a command can arrive without its menu item having been checked
        // first.
        if (IsCommandEnabled(nId))
            CompactAllPersonalFiles();
        return TRUE;
    case ID_DATABASE_PROPERTIES:
        ShowDatabaseProperties();
        return TRUE;
    default:
        return FALSE;
    }
}
