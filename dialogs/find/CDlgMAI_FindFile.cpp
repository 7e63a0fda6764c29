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

// Seven blanks either side of a tab's caption.
CString TabText(const CString& caption)
{
    return "       " + caption + "       ";
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_FindFile, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CDlgMAI_FindFile, CMorvexMultipageDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_MAI_FF_TAB, &CDlgMAI_FindFile::OnSelchangeTab)
    ON_MESSAGE(WM_FIND_SHOW_PAGE, &CDlgMAI_FindFile::OnShowPage)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CDlgMAI_FindFile::CDlgMAI_FindFile(int nFileKind, CWnd* pParent)
    : CMorvexMultipageDlg(IDD_MAI_FINDFILE, pParent, FALSE),
      m_namePage(this),
      m_datePage(this),
      m_nFileKind(nFileKind)
{
    SetCentredOverOwner();
}

CDlgMAI_FindFile::~CDlgMAI_FindFile() = default;

CString CDlgMAI_FindFile::GetFileTypeKey() const
{
    return GetFileTypeName(m_nFileKind);
}

INT_PTR CDlgMAI_FindFile::DoModal()
{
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

void CDlgMAI_FindFile::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAI_FF_TAB, m_tab);
    DDX_Control(pDX, IDC_MAI_FF_MENU, m_menuButton);
}

BOOL CDlgMAI_FindFile::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    if (m_menuBitmap.LoadBitmap(IDB_CALIB_MENU))
        m_menuButton.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_menuBitmap.GetSafeHandle()));
    for (int i = 0; i < GetPageCount(); ++i) {
        CreatePage(i);
        m_tab.InsertItem(i, TabText(GetPageRecord(i)->strCaption));
    }
    // The strip lies under the pages (made just now) and must not take
    // their clicks.
    m_tab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_tab.SetCurSel(0);
    ShowPage(0);
    m_nCurrentPage = 0;
    return TRUE;
}

CMAI_FindFileSubDlg* CDlgMAI_FindFile::CurrentFindPage() const
{
    return dynamic_cast<CMAI_FindFileSubDlg*>(GetCurrentPage());
}

// ---- Pages ------------------------------------------------------------------

void CDlgMAI_FindFile::OnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    PostMessage(WM_FIND_SHOW_PAGE, static_cast<WPARAM>(m_tab.GetCurSel()), 0);
    *pResult = 0;
}

LRESULT CDlgMAI_FindFile::OnShowPage(WPARAM wParam, LPARAM)
{
    const int nPage = static_cast<int>(wParam);
    if (ShowPage(nPage))
        m_nCurrentPage = nPage;
    return 0;
}

void CDlgMAI_FindFile::SendCommandToPages(int nCommand)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        if (pRecord != nullptr && pRecord->pPage != nullptr && pRecord->pPage->GetSafeHwnd() != nullptr)
            pRecord->pPage->OnOwnerCommand(nCommand, 0);
    }
}

BOOL CDlgMAI_FindFile::CheckPages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        if (pRecord == nullptr || pRecord->pPage == nullptr || pRecord->pPage->GetSafeHwnd() == nullptr)
            continue;
        if (!pRecord->pPage->UpdateData(TRUE)) {
            if (m_nCurrentPage >= 0)
                ShowPage(m_nCurrentPage);
            return FALSE;
        }
    }
    return TRUE;
}

void CDlgMAI_FindFile::Finish(int nCode, BOOL bCheck)
{
    if (bCheck)
        CheckPages();
    EndDialog(nCode);
}

void CDlgMAI_FindFile::OnOK()
{
    if (CheckPages())
        EndDialog(IDOK);
}

// ---- Keys -------------------------------------------------------------------

BOOL CDlgMAI_FindFile::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        CMAI_FindFileSubDlg* pPage = CurrentFindPage();
        if (pPage != nullptr && pPage->CanOpenFiles())
            pPage->OpenSelectedFiles();
        return TRUE;
    }
    return CMorvexMultipageDlg::PreTranslateMessage(pMsg);
}

// ---- Commands ---------------------------------------------------------------

BOOL CDlgMAI_FindFile::IsCommandEnabled(UINT nId)
{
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
        SendCommandToPages(0);
        return TRUE;
    case ID_TEST_PERSONAL_FILES:
        if (CMaintenanceDialogs::Get() != nullptr)
            CMaintenanceDialogs::Get()->ShowBadFiles({}, BadFilesKindPersonal);
        return TRUE;
    case ID_COMPACT_PERSONAL_FILES:
        if (IsCommandEnabled(nId))
            CompactAllPersonalFiles();
        return TRUE;
    case ID_DATABASE_PROPERTIES:
        ShowDatabaseProperties();
        return TRUE;
    case IDC_MAI_FF_MENU:
        ShowMenu();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDlgMAI_FindFile::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // Buttons click, menu items come with code 0.
    if ((nCode == BN_CLICKED || nCode == 0) && nId != IDOK && nId != IDCANCEL) {
        // A menu item that was shown greyed may still come by a key.
        if (lParam == 0 && !IsCommandEnabled(nId))
            return TRUE;
        if (RunCommand(nId))
            return TRUE;
    }
    return CMorvexMultipageDlg::OnCommand(wParam, lParam);
}

void CDlgMAI_FindFile::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    const UINT nCount = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < nCount; ++i) {
        const UINT nId = pPopupMenu->GetMenuItemID(static_cast<int>(i));
        if (nId == 0 || nId == static_cast<UINT>(-1))
            continue;
        pPopupMenu->EnableMenuItem(nId, MF_BYCOMMAND | (IsCommandEnabled(nId) ? MF_ENABLED : MF_GRAYED));
    }
}

void CDlgMAI_FindFile::ShowMenu()
{
    if (CMainFrameAccess::Get() == nullptr)
        return;
    CRect rc;
    m_menuButton.GetWindowRect(&rc);
    CMainFrameAccess::Get()->TrackContextMenu(kFindMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}
