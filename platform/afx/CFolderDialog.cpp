/*
 * Lets the user pick a folder, through the display's own chooser when that gives an answer and
 * otherwise through a window built from a template in memory. m_folder carries the state all the
 * way: the start folder, then the folder shown, then the choice. Double click, look-in combo and
 * Up all go through EnterFolder, which refills combo, list and path edit together. OnOK looks at
 * the edit and m_folder, not at the list, so OnListSelChange has to keep the edit in step with the
 * selection.
 */
#include "platform/afx/CFolderDialog.h"

#include "platform/user/DialogManager.h"

#include "platform/afx/FileChooserDetail.h"
#include "platform/base/PathHelpers.h"
#include "platform/display/NativeDialogs.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <string>

IMPLEMENT_DYNAMIC(CFolderDialog, CDialog)

BEGIN_MESSAGE_MAP(CFolderDialog, CDialog)
    ON_LBN_SELCHANGE(AFX_IDC_FOLDER_LIST, &CFolderDialog::OnListSelChange)
    ON_LBN_DBLCLK(AFX_IDC_FOLDER_LIST, &CFolderDialog::OnListDblClk)
    ON_CBN_SELCHANGE(AFX_IDC_FOLDER_LOOKIN, &CFolderDialog::OnLookInChange)
    ON_BN_CLICKED(AFX_IDC_FOLDER_UP, &CFolderDialog::OnUp)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessage(hwnd, message, wParam, lParam);
}

}  // namespace

CFolderDialog::CFolderDialog(LPCTSTR lpszTitle, LPCTSTR lpszStartFolder, CWnd* pParentWnd)
    : m_title(lpszTitle != nullptr ? lpszTitle : ""), m_folder(lpszStartFolder != nullptr ? lpszStartFolder : "")
{
    m_pParentWnd = pParentWnd;
}

INT_PTR CFolderDialog::DoModal()
{
    // An empty answer here means no usable start folder, and the current folder takes its place,
    // so both choosers below begin with the same m_folder.
    CString start = filechooser::ExistingFolder(m_folder);
    if (start.IsEmpty())
        start = filechooser::CurrentFolder();
    m_folder = start;

    if (display::CNativeDialogs* native = display::GetNativeDialogs()) {
        display::FolderChooserRequest request;
        request.owner = GetModalOwner();
        request.title = m_title;
        request.initialFolder = m_folder;
        CString chosen;
        display::ChooserResult result = display::ChooserResult::NotAvailable;
        {
            // The inner braces end this guard's life as soon as the chooser returns, before the
            // result is acted on.
            const filechooser::CDisabledOwner modal(request.owner);
            result = native->ChooseFolder(request, chosen);
        }
        if (result == display::ChooserResult::Chosen) {
            m_folder = chosen;
            return IDOK;
        }
        if (result == display::ChooserResult::Cancelled)
            return IDCANCEL;
    }

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 220;
    t.cy = 200;
    t.caption = "Browse for Folder";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // SS_NOPREFIX shows an ampersand in the caller's title as it is instead of underlining the
    // next letter. The owner-drawn list needs LBS_HASSTRINGS to keep the names that
    // SelectedSubfolder reads back.
    t.items = {
        DialogControl("STATIC", m_title.GetString(), AFX_IDC_FOLDER_TITLE, SS_LEFT | SS_NOPREFIX, 7, 7, 206, 18),
        DialogControl("COMBOBOX", "", AFX_IDC_FOLDER_LOOKIN, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP, 7, 28, 160,
                150),
        DialogControl("BUTTON", "&Up", AFX_IDC_FOLDER_UP, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 171, 27, 42, 14),
        DialogControl("LISTBOX", "", AFX_IDC_FOLDER_LIST,
                LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
                    WS_TABSTOP,
                7, 45, 206, 110),
        DialogControl("STATIC", "Folder:", 0xFFFF, SS_LEFT, 7, 161, 30, 8),
        DialogControl("EDIT", "", AFX_IDC_FOLDER_PATH, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 40, 159, 173, 13),
        DialogControl("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 107, 179, 50, 14),
        DialogControl("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 163, 179, 50, 14),
    };
    // Browsing in the window overwrites m_folder, so the start is kept here and put back when the
    // user cancels.
    const CString startFolder = m_folder;
    InitModalIndirect(t, m_pParentWnd);
    const INT_PTR result = CDialog::DoModal();
    if (result != IDOK) {
        m_folder = startFolder;
        // -1, a window that could not be made, is passed on; every other result but IDOK becomes
        // IDCANCEL.
        return result == -1 ? -1 : IDCANCEL;
    }
    return IDOK;
}

BOOL CFolderDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnterFolder(m_folder);
    ::SetFocus(::GetDlgItem(m_hWnd, AFX_IDC_FOLDER_LIST));
    // FALSE keeps the focus set above; TRUE would let the dialog manager give it to its default
    // control.
    return FALSE;
}

void CFolderDialog::EnterFolder(const CString& folder)
{
    m_folder = AfxLexicalAbsolutePath(folder);
    const HWND lookIn = ::GetDlgItem(m_hWnd, AFX_IDC_FOLDER_LOOKIN);
    Send(lookIn, CB_RESETCONTENT);
    const std::vector<CString> chain = filechooser::FolderChain(m_folder);
    for (const CString& f : chain)
        Send(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.GetString()));
    // The chain ends with the folder shown, so a chain of three entries selects index 2.
    Send(lookIn, CB_SETCURSEL, chain.size() - 1);

    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FOLDER_LIST);
    // Drawing is off while the list fills, so a long folder is painted once at the end and not row
    // by row.
    Send(list, WM_SETREDRAW, FALSE);
    Send(list, LB_RESETCONTENT);
    for (const filechooser::Entry& e : filechooser::ReadFolder(m_folder, CString(), false)) {
        const LRESULT index = Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.GetString()));
        if (index >= 0)
            Send(list, LB_SETITEMDATA, static_cast<WPARAM>(index), 1);
    }
    Send(list, WM_SETREDRAW, TRUE);
    ::InvalidateRect(list, nullptr, TRUE);
    SetDlgItemText(AFX_IDC_FOLDER_PATH, m_folder);
}

CString CFolderDialog::SelectedSubfolder() const
{
    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FOLDER_LIST);
    const LRESULT sel = Send(list, LB_GETCURSEL);
    return sel >= 0 ? AfxPathCombine(m_folder, filechooser::ListText(list, static_cast<int>(sel))) : CString();
}

void CFolderDialog::OnOK()
{
    // The edit follows the list's selection; a path typed there wins, one
    // that does not exist is refused.
    CString typed;
    GetDlgItemText(AFX_IDC_FOLDER_PATH, typed);
    typed.Trim();
    // An edit that was cleared means the folder shown. A relative name is taken from that folder.
    const CString choice = !typed.IsEmpty() ? AfxNativePath(AfxPathCombine(m_folder, typed)) : m_folder;
    if (!filechooser::IsFolder(choice)) {
        ::MessageBeep(MB_ICONWARNING);
        return;
    }
    m_folder = AfxLexicalAbsolutePath(choice);
    EndDialog(IDOK);
}

void CFolderDialog::OnListSelChange()
{
    const CString selected = SelectedSubfolder();
    // With nothing selected the edit goes back to the folder shown, and OK then picks that one.
    SetDlgItemText(AFX_IDC_FOLDER_PATH, selected.IsEmpty() ? m_folder : selected);
}

void CFolderDialog::OnListDblClk()
{
    const CString selected = SelectedSubfolder();
    if (!selected.IsEmpty())
        EnterFolder(selected);
}

void CFolderDialog::OnLookInChange()
{
    const LRESULT sel = Send(::GetDlgItem(m_hWnd, AFX_IDC_FOLDER_LOOKIN), CB_GETCURSEL);
    // The chain is built again from the same m_folder that EnterFolder filled the combo from, so
    // the combo's index fits it. Picking the folder already shown changes nothing.
    const std::vector<CString> chain = filechooser::FolderChain(m_folder);
    if (sel >= 0 && static_cast<size_t>(sel) < chain.size() && chain[static_cast<size_t>(sel)] != m_folder)
        EnterFolder(chain[static_cast<size_t>(sel)]);
}

void CFolderDialog::OnUp()
{
    EnterFolder(filechooser::ParentFolder(m_folder));
}

void CFolderDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!filechooser::DrawListEntry(AFX_IDC_FOLDER_LIST, nIDCtl, *lpDrawItemStruct))
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CFolderDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!filechooser::MeasureListEntry(AFX_IDC_FOLDER_LIST, nIDCtl, *lpMeasureItemStruct))
        CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}
