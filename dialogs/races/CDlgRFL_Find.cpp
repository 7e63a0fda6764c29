/*
 * Runs two search pages behind a tab strip and routes commands to the page shown. DoModal
 * registers the pages, OnInitDialog creates their windows and shows the first, and a tab change is
 * posted back to the dialog, which then switches pages. Clicks and menu items go through OnCommand
 * to RunCommand, while Return goes straight to the page. IsCommandEnabled serves both to grey menu
 * items and to stop a disabled one that arrives anyway. Finish lets the created pages read their
 * controls before the dialog ends.
 */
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

// Seven blanks either side of a tab's caption.
CString TabText(const CString& caption)
{
    return "       " + caption + "       ";
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgRFL_Find, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CDlgRFL_Find, CMorvexMultipageDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_RFL_FIND_TAB, &CDlgRFL_Find::OnSelchangeTab)
    ON_MESSAGE(WM_RFL_FIND_SHOW_PAGE, &CDlgRFL_Find::OnShowPage)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CDlgRFL_Find::CDlgRFL_Find(CWnd* pParent)
    : CMorvexMultipageDlg(IDD_RFL_FIND, pParent, FALSE), m_namePage(this), m_datePage(this)
{
    SetCentredOverOwner();
}

CDlgRFL_Find::~CDlgRFL_Find() = default;

// The pages have to be registered before the base class opens the window, because OnInitDialog
// loops over the page count. The test for 0 keeps a second DoModal from adding pages that are
// still registered.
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

void CDlgRFL_Find::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RFL_FIND_TAB, m_tab);
    DDX_Control(pDX, IDC_RFL_FIND_MENU, m_menuButton);
}

BOOL CDlgRFL_Find::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    if (m_menuBitmap.LoadBitmap(IDB_CALIB_MENU))
        m_menuButton.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_menuBitmap.GetSafeHandle()));
    // Tab i and page i must stay in step: OnSelchangeTab sends the tab index on as the page
    // number.
    for (int i = 0; i < GetPageCount(); ++i) {
        CreatePage(i);
        m_tab.InsertItem(i, TabText(GetPageRecord(i)->strCaption));
    }
    // The strip lies under the pages and must not take their clicks.
    m_tab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Selecting a tab from code sends no TCN_SELCHANGE, so the first page is shown here directly.
    m_tab.SetCurSel(0);
    ShowPage(0);
    m_nCurrentPage = 0;
    return TRUE;
}

// Gives null when there is no current page or it is not a find page, so callers test the result
// before using it.
CRFL_FindSubDlg* CDlgRFL_Find::CurrentFindPage() const
{
    return dynamic_cast<CRFL_FindSubDlg*>(GetCurrentPage());
}

// ---- Pages ------------------------------------------------------------------

void CDlgRFL_Find::OnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    // Posting instead of calling lets the tab control finish its own notification before the pages
    // are switched.
    PostMessage(WM_RFL_FIND_SHOW_PAGE, static_cast<WPARAM>(m_tab.GetCurSel()), 0);
    *pResult = 0;
}

LRESULT CDlgRFL_Find::OnShowPage(WPARAM wParam, LPARAM)
{
    const int nPage = static_cast<int>(wParam);
    // The current page number changes only when ShowPage succeeds; otherwise the old one stays.
    if (ShowPage(nPage))
        m_nCurrentPage = nPage;
    return 0;
}

void CDlgRFL_Find::SendCommandToPages(int nCommand)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        // A page that is registered but has no window yet is passed over.
        if (pRecord != nullptr && pRecord->pPage != nullptr && pRecord->pPage->GetSafeHwnd() != nullptr)
            pRecord->pPage->OnOwnerCommand(nCommand, 0);
    }
}

void CDlgRFL_Find::Finish(int nCode)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        // UpdateData works on the page's controls and so needs its window. Its result is not used
        // here, so the dialog ends whatever a page returns.
        if (pRecord != nullptr && pRecord->pPage != nullptr && pRecord->pPage->GetSafeHwnd() != nullptr)
            pRecord->pPage->UpdateData(TRUE);
    }
    EndDialog(nCode);
}

void CDlgRFL_Find::OnOK()
{
    // The default button is "Call", which the command table runs.
    RunCommand(IDC_RFL_FIND_CALL);
}

// ---- Keys -------------------------------------------------------------------

BOOL CDlgRFL_Find::PreTranslateMessage(MSG* pMsg)
{
    // Return is caught here before the dialog's default button handling sees it, for the dialog
    // and all windows below it, such as a page's grid. It is swallowed even when the page has
    // nothing to call; the dialog then simply stays open, whereas a click on the button calls the
    // files without this check.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        CRFL_FindSubDlg* pPage = CurrentFindPage();
        if (pPage != nullptr && pPage->CanCallFiles())
            pPage->CallFiles();
        return TRUE;
    }
    return CMorvexMultipageDlg::PreTranslateMessage(pMsg);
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
        // Commands without a condition of their own, such as the import and the refresh, stay
        // enabled even when no page is shown.
        return TRUE;
    }
}

// TRUE says that the id belongs to this dialog, not that anything was done: without a page the
// command is still used up. FALSE makes OnCommand pass the id on to the base class.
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
        // SendMessage returns only when the main frame has handled the command, so the pages
        // refill afterwards. The main window is compared with this dialog first, since a command
        // sent to itself would come back here again and again.
        SendCommandToPages(0);
        return TRUE;
    case IDC_RFL_FIND_MENU:
        ShowMenu();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDlgRFL_Find::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0 too, so the code does not tell a button from a menu item. lParam does: a
    // button sends its window handle, a menu item 0. IDOK and IDCANCEL are left to the base class.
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

// Runs each time a popup is about to open, so the greying follows the selection of that moment.
// The system menu is left alone.
void CDlgRFL_Find::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    const UINT nCount = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < nCount; ++i) {
        const UINT nId = pPopupMenu->GetMenuItemID(static_cast<int>(i));
        // 0 is a separator and -1 an item that opens a submenu; neither has a command id to
        // enable.
        if (nId == 0 || nId == static_cast<UINT>(-1))
            continue;
        pPopupMenu->EnableMenuItem(nId, MF_BYCOMMAND | (IsCommandEnabled(nId) ? MF_ENABLED : MF_GRAYED));
    }
}

void CDlgRFL_Find::ShowMenu()
{
    if (CMainFrameAccess::Get() == nullptr)
        return;
    CRect rc;
    m_menuButton.GetWindowRect(&rc);
    // The menu is placed at the button's lower left corner, in the screen coordinates that
    // GetWindowRect delivers.
    CMainFrameAccess::Get()->TrackContextMenu(kFindRaceMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}
